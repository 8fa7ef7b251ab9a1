/*
 * Exercises the cash windows the way a clerk would and checks what reaches the database. Each test
 * gets a freshly opened WindowFixture. The fixture supplies the session, the main window and
 * navigator, scripted answers for message boxes (prompt), handlers that run whichever dialog opens
 * next (dialogs.onNext), and a trace of every statement sent. The helpers sent() and shown() turn
 * that trace and the shown message boxes into string lists, so each test can compare the exact
 * statements and messages with QCOMPARE. The last test draws numbers from two threads, each on its
 * own connection, to check that the counters hand out distinct values.
 */
#include "CreditMemoAdvice.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "Statements.h"
#include "WalkInRegistration.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "db/Connection.h"
#include "frmAssesment.h"
#include "frmAssessmentStatus.h"
#include "frmCreditMemo.h"
#include "frmListAssessment.h"
#include "frmPatientList.h"
#include "frmPatients.h"
#include "frmReportViewer.h"
#include "mdiMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QThread>
#include <QtTest>

// Walk-in registration, revocation, status and credit memos on the demo hospital. Assessment
// 30056LR of BAUTISTA is open, 30051LR of TOMAS paid (OR0412051), 30058LR of LACSON revoked;
// 30047LR (OR0412047, VERGARA) has LR17 waiting at the cashier as advice LR102 and LR15, LR04
// not raised; the next advice is LR103, the last walk-in T500060.
class TestCashWindows : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a newly opened fixture. The prompt is cleared after opening, so
    // shown() counts only messages raised by the test itself.
    void init();
    void cleanup();
    void walkInRegistered();
    void birthDateMustBeReal_data();
    void birthDateMustBeReal();
    void failedRegistrationLeavesNothing();
    void zipCodeSentIsTheTownSearchs_data();
    void zipCodeSentIsTheTownSearchs();
    void walkInHandedToTheOpenAssessment();
    void revokeDecidesByStatus_data();
    void revokeDecidesByStatus();
    void revokeNotConfirmedSendsNothing();
    void statusSearchesOnEveryKeystroke();
    void creditMemoOnlyForAPaidAssessment_data();
    void creditMemoOnlyForAPaidAssessment();
    void creditMemoMarksAndRaises();
    void creditMemoFailureKeepsTheNumber();
    void twoWorkstationsNeverShareANumber_data();
    void twoWorkstationsNeverShareANumber();

private:
    void fillPatient(frmPatients& dialog, const QString& birthDate);
    frmListAssessment* openRevokeList(const QString& name);
    std::unique_ptr<frmCreditMemo> openMemo();
    QStringList sent(const QString& prefix) const;
    QStringList shown() const;

    // Owned here. It is created in init and destroyed in cleanup, so no window, connection or
    // scripted answer outlives one test.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestCashWindows::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    fixture_->prompt.clear();
}

void TestCashWindows::cleanup()
{
    fixture_.reset();
}

QStringList TestCashWindows::sent(const QString& prefix) const
{
    // The trace keeps growing from the moment the fixture opens. Tests that need only the
    // statements of one step clear it first, as openRevokeList and openMemo do.
    return Statements::startingWith(fixture_->session->connection->trace(), prefix);
}

QStringList TestCashWindows::shown() const
{
    // Each box becomes "title: text", so a box titled Warning reads "Warning: ...", which is the
    // form the expected strings below use.
    QStringList texts;
    for (const Prompt::Shown& box : fixture_->prompt.shown())
        texts << box.title + ": " + box.text;
    return texts;
}

// The dialog is shown and activated first because the key clicks and focus changes below go to an
// active window. The names are typed in lower case, and the tests expect them back upper-cased
// (D'ANGELO). Moving the cursor home before typing the digits fills the birth date mask from its
// first position. Leaving the birth date for txtBarangay is the last step before the tests read
// txtAge or the warning.
void TestCashWindows::fillPatient(frmPatients& dialog, const QString& birthDate)
{
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(dialog.findChild<QLineEdit*>("txtLastName"), "d'angelo");
    QTest::keyClicks(dialog.findChild<QLineEdit*>("txtFirstName"), "rosa");
    auto* born = dialog.findChild<QLineEdit*>("mskBirthDate");
    born->setFocus();
    born->home(false);
    QTest::keyClicks(born, birthDate);
    dialog.findChild<QLineEdit*>("txtBarangay")->setFocus();
    QTest::keyClicks(dialog.findChild<QLineEdit*>("txtBarangay"), "san roque");
}

void TestCashWindows::walkInRegistered()
{
    // Two saves in a row should take the two numbers after the last walk-in, T500060. The first
    // save carries a birth date and the second leaves it blank.
    for (const QString expected : {"T500061", "T500062"}) {
        frmPatients dialog(fixture_->context);
        fillPatient(dialog, expected == "T500061" ? "02031990" : "");
        QVERIFY(dialog.findChild<QPushButton*>("cmdSave")->isEnabled());
        // Answers the confirmation the dialog asks before it saves. Without it the save would not
        // be confirmed.
        fixture_->prompt.answerNext(QMessageBox::Yes);
        dialog.findChild<QPushButton*>("cmdSave")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.HospitalNumber(), expected);
    }
    // The apostrophe in the name is sent doubled, as 'D''ANGELO'. With a blank birth date, the
    // save sends '' for both the date and the age.
    QCOMPARE(sent("Cardio..sp_addcashpatient"),
             QStringList({"Cardio..sp_addcashpatient '0','T500061','D''ANGELO','ROSA','',  '',"
                          "'SAN ROQUE','','M','02/03/1990','','36'",
                          "Cardio..sp_addcashpatient '0','T500062','D''ANGELO','ROSA','',  '',"
                          "'SAN ROQUE','','M','','',''"}));
    // The counter row keeps the last number twice, as the code and as its numeric part. After two
    // saves both read 500062.
    QCOMPARE(fixture_->rows("select lastopd, transnum from Patient_Data..tbLastWalkInNum"),
             QStringList{"T500062|500062"});
    // The stored birth date carries a midnight time. The second patient has neither a birth date
    // nor an age.
    QCOMPARE(fixture_->rows("select HospNum, LastName, BirthDate, Age from "
                            "Patient_Data..tbCashPatient where HospNum > 'T500060' order by 1"),
             QStringList({"T500061|D'ANGELO|02/03/1990 12:00:00 AM|36", "T500062|D'ANGELO||"}));
}

void TestCashWindows::birthDateMustBeReal_data()
{
    // An age of "0" marks the rows that are not real dates: there is no 30 February, no month 13,
    // and "0228" has only four of the eight digits.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("age");
    QTest::newRow("a real date") << "02281990"
                                 << "36";
    QTest::newRow("no such day") << "02301990"
                                 << "0";
    QTest::newRow("no such month") << "13011990"
                                   << "0";
    QTest::newRow("half typed") << "0228"
                                << "0";
}

void TestCashWindows::birthDateMustBeReal()
{
    QFETCH(QString, typed);
    QFETCH(QString, age);
    frmPatients dialog(fixture_->context);
    fillPatient(dialog, typed);
    QCOMPARE(dialog.findChild<QLineEdit*>("txtAge")->text(), age);
    // Whether the date was real is read back from the age. A date that is not real leaves the age
    // at "0" and shows exactly one warning.
    const bool real = age != "0";
    QCOMPARE(shown().size(), real ? 0 : 1);
    if (!real) {
        QCOMPARE(shown().first(),
                 QString("Warning: The birth date must be a real date, written mm/dd/yyyy."));
        // After clearing, Save produces exactly one message, sends no insert and leaves the dialog
        // un-accepted. No Yes answer is scripted here.
        fixture_->prompt.clear();
        dialog.findChild<QPushButton*>("cmdSave")->click();
        QCOMPARE(shown().size(), 1);
        QVERIFY(sent("Cardio..sp_addcashpatient").isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

void TestCashWindows::failedRegistrationLeavesNothing()
{
    // The trigger makes every insert into tbCashPatient abort with 'injected'. The test then
    // checks that this text reaches the warning, that the dialog stays open with what was typed,
    // and that the walk-in counter is still T500060, so the drawn number goes back with the failed
    // insert.
    fixture_->alter("CREATE TRIGGER Patient_Data.refused BEFORE INSERT ON tbCashPatient "
                    "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    frmPatients dialog(fixture_->context);
    fillPatient(dialog, "02031990");
    fixture_->prompt.answerNext(QMessageBox::Yes);
    dialog.findChild<QPushButton*>("cmdSave")->click();
    QVERIFY(shown().last().startsWith("Warning: Data Not Successfully Saved!"));
    QVERIFY(shown().last().contains("injected"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLineEdit*>("txtLastName")->text(), QString("D'ANGELO"));
    QCOMPARE(fixture_->rows("select lastopd, transnum from Patient_Data..tbLastWalkInNum"),
             QStringList{"T500060|500060"});
}

void TestCashWindows::zipCodeSentIsTheTownSearchs_data()
{
    QTest::addColumn<bool>("byTown");
    QTest::addColumn<bool>("byZip");
    QTest::addColumn<bool>("ignored");
    QTest::addColumn<QString>("town"); // what the box shows
    QTest::addColumn<QString>("sent"); // the zip code sent
    // A town search shows "town - zip" and sends that zip. Enter in the zip box shows only the
    // town and sends ''. Ignore after a town search empties the box and sends ''.
    QTest::newRow("town search") << true << false << false << "QUEZON CITY, METRO MANILA - 1100"
                                 << "1100";
    QTest::newRow("zip box only") << false << true << false << "QUEZON CITY, METRO MANILA"
                                  << "";
    QTest::newRow("town search, then Ignore") << true << false << true << ""
                                              << "";
}

// The zip box only shows a town; the code sent is the one the town search chose last.
void TestCashWindows::zipCodeSentIsTheTownSearchs()
{
    QFETCH(bool, byTown);
    QFETCH(bool, byZip);
    QFETCH(bool, ignored);
    QFETCH(QString, town);
    QFETCH(QString, sent);
    frmPatients dialog(fixture_->context);
    dialog.show();
    auto* townBox = dialog.findChild<QLineEdit*>("txtTown");
    if (byTown) {
        townBox->setText("QUEZON CITY");
        dialog.findChild<QPushButton*>("cmdTown")->click();
    }
    if (byZip) {
        auto* zip = dialog.findChild<QLineEdit*>("txtZipCode");
        zip->setText("1100");
        QTest::keyClick(zip, Qt::Key_Return);
    }
    if (ignored)
        dialog.findChild<QPushButton*>("cmdIgnore")->click();
    QCOMPARE(townBox->text(), town);
    QTest::keyClicks(dialog.findChild<QLineEdit*>("txtLastName"), "cruz");
    fixture_->prompt.answerNext(QMessageBox::Yes);
    dialog.findChild<QPushButton*>("cmdSave")->click();
    // section(',', 7, 7) takes the eighth comma-separated field of the last save. In
    // "'0','T500061','D''ANGELO','ROSA','',  '','SAN ROQUE','',..." that field is the '' right
    // after 'SAN ROQUE'.
    QCOMPARE(Statements::lastStartingWith(fixture_->session->connection->trace(),
                                          "Cardio..sp_addcashpatient")
                 .section(',', 7, 7),
             "'" + sent + "'");
}

// The pick list's walk-in button registers the patient, whom the open assessment then finds.
void TestCashWindows::walkInHandedToTheOpenAssessment()
{
    // The handlers are used in the order the dialogs open. The second and third run inside the
    // first one's Enter key, which is why found, read after that key, already holds the newly
    // registered patient. Returning Rejected closes the assessment without saving it.
    QString found;
    fixture_->dialogs.onNext([&](QDialog& form) {
        form.findChild<QRadioButton*>("optWalkin")->click();
        auto* name = form.findChild<QLineEdit*>("txtPatName");
        name->setText("NOBODY");
        QTest::keyClick(name, Qt::Key_Return);
        found = form.findChild<QLineEdit*>("txtHospNum")->text() + "|" +
                form.findChild<QLineEdit*>("txtPatName")->text() + "|" +
                form.findChild<QLineEdit*>("txtIdnumber")->text();
        return int(QDialog::Rejected);
    });
    fixture_->dialogs.onNext([](QDialog& list) {
        list.findChild<QPushButton*>("cmdAddWalkin")->click();
        // The pick list reports whatever result the walk-in button left it with.
        return list.result();
    });
    fixture_->dialogs.onNext([this](QDialog& dialog) {
        fillPatient(static_cast<frmPatients&>(dialog), "02031990");
        fixture_->prompt.answerNext(QMessageBox::Yes);
        dialog.findChild<QPushButton*>("cmdSave")->click();
        return dialog.result();
    });
    // ran() accumulates over the whole fixture, so mid(before) keeps only the dialogs this menu
    // command opened.
    const qsizetype before = fixture_->dialogs.ran().size();
    fixture_->window->findChild<QAction*>("mnuAssessment")->trigger();
    QCOMPARE(fixture_->dialogs.ran().mid(before),
             QStringList({"frmAssesment", "frmPatientList", "frmPatients"}));
    QCOMPARE(found, QString("T500061|D'ANGELO|CASH"));
}

// Returns null if the window did not open. The trace and prompts are cleared after the search, so
// the revoke checks see only what the revoke step itself sent and showed.
frmListAssessment* TestCashWindows::openRevokeList(const QString& name)
{
    fixture_->window->findChild<QAction*>("mnuRevokeAssessment")->trigger();
    auto* list =
        qobject_cast<frmListAssessment*>(fixture_->navigator->findChildWindow("frmListAssessment"));
    if (list && !name.isEmpty()) {
        auto* search = list->findChild<QLineEdit*>("txtAssesNo");
        search->setText(name);
        QTest::keyClick(search, Qt::Key_Return);
    }
    fixture_->session->connection->trace().clear();
    fixture_->prompt.clear();
    return list;
}

void TestCashWindows::revokeDecidesByStatus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("open") << "BAUTISTA"
                          << "UNPAID"
                          << "Data is Successfully Revoked.";
    QTest::newRow("paid") << "TOMAS"
                          << "OR0412051"
                          << "Entry is already Paid.";
    QTest::newRow("revoked") << "LACSON"
                             << "REVOKED"
                             << "Entry is already Revoked.";
}

void TestCashWindows::revokeDecidesByStatus()
{
    QFETCH(QString, name);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QPointer<frmListAssessment> list = openRevokeList(name);
    QVERIFY(list);
    auto* grid = list->findChild<PatientGrid*>("mfgrdPatient");
    // The loop scans from the bottom up, and every match moves the current cell. The topmost row
    // with the wanted status in column 5 is the one left selected.
    for (int row = grid->rowCount() - 1; row >= 0; --row)
        if (grid->text(row, 5) == status)
            grid->setCurrentCell(row, 0);
    QCOMPARE(grid->currentText(5), status);
    const QString assessment = grid->currentText(3);
    fixture_->prompt.answerNext(QMessageBox::Yes);
    list->findChild<QPushButton*>("cmdRevoke")->click();

    QCOMPARE(shown(),
             QStringList({"Message: Revoke Assessment. Are You Sure?", "Message: " + message}));
    // Only the success message starts with "Data". A successful revoke sends exactly one procedure
    // call with the assessment number from column 3 and closes the window. A paid or already
    // revoked entry sends nothing and stays open.
    const bool revoked = message.startsWith("Data");
    QCOMPARE(sent("Clinical_Area..sp_Laser_AssessmentByAssessNum"),
             revoked
                 ? QStringList{"Clinical_Area..sp_Laser_AssessmentByAssessNum '" + assessment + "'"}
                 : QStringList{});
    // QTRY_COMPARE is used because the window goes away through a deferred delete, not at once.
    QTRY_COMPARE(bool(list), !revoked);
    if (revoked) {
        // Reopening the list and searching again shows the same row now marked REVOKED.
        QCOMPARE(openRevokeList(name)->findChild<PatientGrid*>("mfgrdPatient")->currentText(5),
                 QString("REVOKED"));
    }
}

void TestCashWindows::revokeNotConfirmedSendsNothing()
{
    frmListAssessment* list = openRevokeList(QString());
    // With no search typed, the list shows all three assessments.
    QCOMPARE(list->findChild<PatientGrid*>("mfgrdPatient")->rowCount(), 3);
    fixture_->prompt.answerNext(QMessageBox::No);
    list->findChild<QPushButton*>("cmdRevoke")->click();
    QCOMPARE(shown(), QStringList{"Message: Revoke Assessment. Are You Sure?"});
    QVERIFY(sent("Clinical_Area..sp_Laser_AssessmentByAssessNum").isEmpty());
    // Declining still leaves a log row for the Revoke click.
    QVERIFY(fixture_->logRows().last().endsWith(
        "Open List of Assessment Entries Form; Click Revoke; |open"));
}

void TestCashWindows::statusSearchesOnEveryKeystroke()
{
    frmAssessmentStatus status(fixture_->context);
    // load fills the grid before the window is shown. The trace is cleared after load, so only the
    // searches sent by typing are compared.
    status.load();
    status.show();
    auto* grid = status.findChild<PatientGrid*>("grdAssessmentStatus");
    QVERIFY(grid->rowCount() > 10);
    fixture_->session->connection->trace().clear();
    QTest::keyClicks(status.findChild<QLineEdit*>("txtSearch"), "bau");
    // Every keystroke sends a search with all the text typed so far, upper-cased: "b", then "ba",
    // then "bau" become 'B', 'BA' and 'BAU'.
    QCOMPARE(sent("Clinical_Area..sp_Laser_AssessmentStatus"),
             QStringList({"Clinical_Area..sp_Laser_AssessmentStatus 'B'",
                          "Clinical_Area..sp_Laser_AssessmentStatus 'BA'",
                          "Clinical_Area..sp_Laser_AssessmentStatus 'BAU'"}));
    QCOMPARE(grid->rowCount(), 1);
    // In this grid column 5 holds the assessment number. In the revoke list, column 5 holds the
    // status.
    QCOMPARE(grid->currentText(5), QString("30056LR"));
    status.findChild<QPushButton*>("cmdRefresh")->click();
    // Refresh sends the procedure with no argument but keeps the search text.
    QCOMPARE(sent("Clinical_Area..sp_Laser_AssessmentStatus").last(),
             QString("Clinical_Area..sp_Laser_AssessmentStatus"));
    QCOMPARE(status.findChild<QLineEdit*>("txtSearch")->text(), QString("BAU"));
}

void TestCashWindows::creditMemoOnlyForAPaidAssessment_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("receipt"); // altered into the row first, when given
    QTest::addColumn<bool>("opens");
    // The lower-case row writes "or777" into BAUTISTA's rows. The memo then opens with that
    // receipt, so a lower-case receipt is enough for the memo to open.
    QTest::newRow("unpaid") << "BAUTISTA"
                            << "" << false;
    QTest::newRow("paid") << "TOMAS"
                          << "" << true;
    QTest::newRow("receipt in lower case") << "BAUTISTA"
                                           << "or777" << true;
}

void TestCashWindows::creditMemoOnlyForAPaidAssessment()
{
    QFETCH(QString, search);
    QFETCH(QString, receipt);
    QFETCH(bool, opens);
    if (!receipt.isEmpty())
        fixture_->alter("UPDATE Billing.tbCashAssessment SET ORNumber = '" + receipt +
                        "' WHERE Name LIKE '" + search + "%'");
    frmAssessmentStatus status(fixture_->context);
    status.load();
    QTest::keyClicks(status.findChild<QLineEdit*>("txtSearch"), search);
    QString memo;
    // The handler records the receipt label and the reference number, then closes the memo. If no
    // memo opens, memo stays empty.
    fixture_->dialogs.onNext([&memo](QDialog& dialog) {
        memo = dialog.findChild<QLabel*>("lblOR")->text() + "|" +
               static_cast<frmCreditMemo&>(dialog).RefNum();
        return int(QDialog::Rejected);
    });
    status.findChild<QPushButton*>("cmdCreditMemo")->click();
    if (!opens) {
        QCOMPARE(shown(), QStringList{"Eye Instrument Center: Cannot proceed, Request Status "
                                      "is still pending!"});
        QVERIFY(memo.isEmpty());
        return;
    }
    QVERIFY(shown().isEmpty());
    // With no receipt altered in, the paid row opens with its own receipt, OR0412051 in TOMAS's
    // case.
    QVERIFY2(memo.startsWith(receipt.isEmpty() ? "OR" : receipt), qPrintable(memo));
}

std::unique_ptr<frmCreditMemo> TestCashWindows::openMemo()
{
    // The reference and receipt are set before load, which then fills the memo with VERGARA's
    // three lines for 30047LR. The trace is cleared after load, so sent() sees only what a save
    // sends.
    auto memo = std::make_unique<frmCreditMemo>(fixture_->context);
    memo->setRefNum("30047LR");
    memo->setORNumber("OR0412047");
    memo->load();
    memo->show();
    fixture_->session->connection->trace().clear();
    return memo;
}

void TestCashWindows::creditMemoMarksAndRaises()
{
    // Amount 150.5 at quantity 2 gives a line total of 301. That total appears in the statement as
    // 301 and on the slip as "301.00".
    fixture_->alter("UPDATE Billing.tbCashAssessment SET Amount = 150.5, Quantity = 2 "
                    "WHERE RefNum = '30047LR' AND ItemID = 'LR04'");
    std::unique_ptr<frmCreditMemo> memo = openMemo();
    const qsizetype ranBefore = fixture_->dialogs.ran().size();
    QCOMPARE(memo->findChild<QLabel*>("LblName")->text(), QString("VERGARA, MA. LOURDES MANALO"));
    auto* grid = memo->findChild<PatientGrid*>("grdTable");
    QStringList lines;
    for (int row = 0; row < grid->rowCount(); ++row)
        lines << grid->text(row, 2) + "|" + grid->text(row, 8) + "|" +
                     grid->cellBackground(row, 0).color().name();
    // Each entry is item code (column 2) | advice number (column 8) | colour of column 0. LR17
    // already waits as LR102 in #167c92, which is the same colour as QColor(22, 124, 146). The two
    // lines not yet raised are black and have no advice number.
    QCOMPARE(lines, QStringList({"LR17|LR102|#167c92", "LR15||#000000", "LR04||#000000"}));

    // Saving on LR17, which already has an advice, sends nothing and opens no dialog.
    grid->setCurrentCell(0, 2);
    memo->fltSave_Click();
    QVERIFY(sent("Billing..spCash_SaveCMAdvise").isEmpty());
    QCOMPARE(fixture_->dialogs.ran().size(), ranBefore);

    QString slip;
    // The handler takes the plain text of the report the viewer shows, so the printed slip can be
    // checked.
    fixture_->dialogs.onNext([&slip](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        slip = viewer ? viewer->report().plainText() : QString();
        return int(QDialog::Rejected);
    });
    grid->setCurrentCell(2, 2);
    memo->fltSave_Click();
    // The arguments are the department, the next advice number LR103, the receipt, the name, the
    // item, the amount, the quantity, the total (150.5 × 2 = 301) and the employee code. The
    // counter then moves on to 104.
    QCOMPARE(sent("Billing..spCash_SaveCMAdvise"),
             QStringList{"Billing..spCash_SaveCMAdvise 'LR','LR103','OR0412047','VERGARA, MA. "
                         "LOURDES MANALO','LR04',150.5,2,301,'1001'"});
    QCOMPARE(fixture_->rows("select CMAdviseNum from Billing..tbAssessmentNum"),
             QStringList{"104"});
    for (const char* printed : {"LR103", "OR0412047", "VERGARA, MA. LOURDES MANALO", "301.00"})
        QVERIFY2(slip.contains(QString::fromUtf8(printed)), printed);
    // The saved line takes the new number and the waiting colour, the same colour LR17 has.
    QCOMPARE(grid->text(2, 8), QString("LR103"));
    QCOMPARE(memo->adviceOf(2), CreditMemoAdvice::State::Waiting);
    QCOMPARE(grid->cellBackground(2, 3).color(), QColor(22, 124, 146));
}

void TestCashWindows::creditMemoFailureKeepsTheNumber()
{
    // With inserts into tbCashCreditAdvise aborted, the save shows a single warning that carries
    // the error, leaves the counter at 103 and opens no report viewer.
    fixture_->alter("CREATE TRIGGER Billing.refused BEFORE INSERT ON tbCashCreditAdvise "
                    "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    std::unique_ptr<frmCreditMemo> memo = openMemo();
    const qsizetype ranBefore = fixture_->dialogs.ran().size();
    memo->findChild<PatientGrid*>("grdTable")->setCurrentCell(1, 2);
    memo->fltSave_Click();
    QCOMPARE(shown().size(), 1);
    QVERIFY(shown().first().startsWith("Warning: The credit memo advice was not saved"));
    QVERIFY(shown().first().contains("injected"));
    QCOMPARE(fixture_->rows("select CMAdviseNum from Billing..tbAssessmentNum"),
             QStringList{"103"});
    QCOMPARE(fixture_->dialogs.ran().size(), ranBefore);
}

void TestCashWindows::twoWorkstationsNeverShareANumber_data()
{
    QTest::addColumn<QString>("counter");
    // The test tells the two counters apart by whether the query names the WalkIn table.
    QTest::newRow("walk-in") << "select transnum from Patient_Data..tbLastWalkInNum";
    QTest::newRow("advice") << "select CMAdviseNum from Billing..tbAssessmentNum";
}

// Each workstation draws through its own connection at the same time.
void TestCashWindows::twoWorkstationsNeverShareANumber()
{
    QFETCH(QString, counter);
    constexpr int drawsEach = 40;
    const bool walkIn = counter.contains("WalkIn");
    const qlonglong before = fixture_->rows(counter).first().toLongLong();
    // Errors are caught into failure and then checked on the test thread. QVERIFY cannot be used
    // from the worker threads, and an exception must not escape the thread function.
    const auto workstation = [&](QStringList* drawn, QString* failure) {
        try {
            std::unique_ptr<db::Connection> connection = fixture_->connect();
            for (int i = 0; i < drawsEach; ++i) {
                if (walkIn) {
                    *drawn << WalkInRegistration(*connection).save({.lastName = "TWIN"});
                    continue;
                }
                *drawn << CreditMemoAdvice(*connection)
                              .raise({.refNum = "30047LR",
                                      .orNumber = "OR0412047",
                                      .itemId = "LR15",
                                      .amount = 100,
                                      .quantity = 1,
                                      .employeeCode = "1001"});
            }
        } catch (const std::exception& error) {
            *failure = QString::fromUtf8(error.what());
        }
    };
    QStringList first;
    QStringList second;
    QString firstFailure;
    QString secondFailure;
    // Both threads are started before either is waited for, so their draws overlap. Waiting on
    // both before reading first and second keeps the lists from being read while they are still
    // being written.
    std::unique_ptr<QThread> one(QThread::create([&] { workstation(&first, &firstFailure); }));
    std::unique_ptr<QThread> two(QThread::create([&] { workstation(&second, &secondFailure); }));
    one->start();
    two->start();
    one->wait();
    two->wait();
    QVERIFY2(firstFailure.isEmpty(), qPrintable(firstFailure));
    QVERIFY2(secondFailure.isEmpty(), qPrintable(secondFailure));
    const QStringList drawn = first + second;
    // 80 distinct values, together with a counter that moved by exactly 80, means no number was
    // handed out twice and none was skipped.
    QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 2 * drawsEach);
    QCOMPARE(fixture_->rows(counter).first().toLongLong(), before + 2 * drawsEach);
}

QTEST_MAIN(TestCashWindows)
#include "tst_cashwindows.moc"
