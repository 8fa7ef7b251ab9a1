/*
 * Drives the receivable search and entry windows through their widgets against the fixture's
 * database. Each test checks what the user is shown and the SQL each step sends, read back from
 * the connection's trace. init gives each test a fresh WindowFixture at a fixed server time. The
 * entry runs as a modal dialog, so runEntry hands the scenario to the fixture's dialog hook, which
 * plays it while the dialog runs. Prompt answers are queued beforehand with answerNext and read
 * back afterwards from the scripted prompt.
 */
#include "EntryGrid.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "frmReceivableEntry.h"
#include "frmReceivableSearch.h"
#include "frmRequest.h"
#include "mdiMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

// The receivable search and entry on the demo hospital. Admission 400029 (CASTRO, VIRGINIA
// ANDRADA, room 213) is billed and still takes late charges; admission 400002 and visit
// OP1000050 are billed and closed.
class TestReceivableWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandOpensTheSearch();
    void searchListsBilledPatients();
    void selectChecksTheAccount_data();
    void selectChecksTheAccount();
    void entryShowsTheAccount();
    void lineAmounts_data();
    void lineAmounts();
    void itemLookUpKeepsTheSection();
    void requestFormsLookUpTheirOwnSection();
    void missingDoctorWritesNothing();
    void failedSaveKeepsTheLines();
    void saveAndPrintFillsTheSlip();
    void exitAsksToSaveChanges();

private:
    using Scenario = std::function<void(frmReceivableEntry&)>;
    // Opens the entry for the account and plays the scenario on it while it runs.
    void runEntry(const QString& idNum, const Scenario& scenario);
    // Builds a fresh search window, types text into txtSearch and presses Return to run the
    // search; returns the window, which search_ still owns.
    frmReceivableSearch* search(const QString& text);
    static void addLine(frmReceivableEntry& entry, int row, const QString& dept,
                        const QString& code);
    static void supplyDoctor(frmReceivableEntry& entry, const QString& code);
    QStringList shownTexts() const;
    QStringList sent(const QString& prefix) const;

    std::unique_ptr<WindowFixture> fixture_;
    // Kept as a member so the search window outlives the test body and can be destroyed in
    // cleanup, before the fixture.
    std::unique_ptr<frmReceivableSearch> search_;
};

void TestReceivableWindows::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    // A fixed server time keeps what the windows stamp and log the same from run to run.
    fixture_->setServerTime(QDateTime({2026, 12, 11}, {10, 30, 15}));
}

void TestReceivableWindows::cleanup()
{
    // The search window is a child of the fixture's main window, so it is destroyed first;
    // resetting the fixture first would delete it under search_.
    search_.reset();
    fixture_.reset();
}

void TestReceivableWindows::runEntry(const QString& idNum, const Scenario& scenario)
{
    bool ran = false;
    // onNext takes over the next dialog only. The lambda shows it, waits until it is active and
    // plays the scenario on the frmReceivableEntry found inside. It then hands back the dialog's
    // result as the dialog's outcome.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        ran = true;
        dialog.show();
        dialog.activateWindow();
        // A warning rather than QVERIFY, because QVERIFY returns without a value and cannot be
        // used in this lambda, which returns the dialog result.
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the entry did not become active");
        auto* entry = dialog.findChild<frmReceivableEntry*>("frmReceivableEntry");
        if (entry)
            scenario(*entry);
        return dialog.result();
    });
    // Clearing the trace here means sent() afterwards sees only what opening and using the entry
    // issued.
    fixture_->session->connection->trace().clear();
    frmReceivableEntry::open(fixture_->context, idNum, fixture_->window.get());
    // Fails the test when open returned without running any dialog, so a scenario that never ran
    // cannot pass unnoticed.
    QVERIFY(ran);
}

frmReceivableSearch* TestReceivableWindows::search(const QString& text)
{
    // Assigning search_ destroys any earlier search window before the new one is kept.
    search_ = std::make_unique<frmReceivableSearch>(fixture_->context, fixture_->window.get());
    search_->show();
    auto* box = search_->findChild<QLineEdit*>("txtSearch");
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
    return search_.get();
}

void TestReceivableWindows::addLine(frmReceivableEntry& entry, int row, const QString& dept,
                                    const QString& code)
{
    // Column 1 is the section; the code in column 2 goes through WindowFixture::enter so the
    // grid's own entry handling looks it up. The look-up fills description (3), amount (7) and
    // section (8), as the later checks read.
    auto* grid = entry.findChild<EntryGrid*>("grdInput");
    grid->setCellText(row, 1, dept);
    WindowFixture::enter(grid, row, 2, code);
}

void TestReceivableWindows::supplyDoctor(frmReceivableEntry& entry, const QString& code)
{
    auto* doctorId = entry.findChild<QLineEdit*>("txtDoctorID");
    doctorId->setText(code);
    // Return in the doctor ID box makes the entry act on the code, as a user pressing Enter would.
    QTest::keyClick(doctorId, Qt::Key_Return);
}

QStringList TestReceivableWindows::shownTexts() const
{
    QStringList texts;
    // Title and text are joined into one string, for example "Warning: Data Not Successfully
    // Saved!", so a single comparison checks both.
    for (const ScriptedPrompt::Shown& shown : fixture_->prompt.shown())
        texts << shown.title + ": " + shown.text;
    return texts;
}

QStringList TestReceivableWindows::sent(const QString& prefix) const
{
    // Returns the traced statements that begin with prefix, in the order they were sent.
    return Statements::startingWith(fixture_->session->connection->trace(), prefix);
}

void TestReceivableWindows::commandOpensTheSearch()
{
    QAction* command = fixture_->window->findChild<QAction*>("mnuReceivableEntry");
    QVERIFY(command->isEnabled());
    // Only dialogs run after this point are compared, so any dialogs run during start-up do not
    // count.
    const qsizetype before = fixture_->dialogs.ran().size();
    command->trigger();
    QCOMPARE(fixture_->dialogs.ran().mid(before), QStringList{"frmReceivableSearch"});
}

void TestReceivableWindows::searchListsBilledPatients()
{
    frmReceivableSearch* list = search("400029");
    // The search text goes quoted as the procedure's only argument.
    QCOMPARE(sent("LABORATORY..spGlobal_BilledPatients"),
             QStringList{"LABORATORY..spGlobal_BilledPatients '400029'"});
    auto* grid = list->findChild<PatientGrid*>("grdTable");
    QCOMPARE(grid->columnCount(), 24);
    QStringList captions;
    for (int column = 1; column <= 8; ++column)
        captions << grid->heading(column);
    QCOMPARE(captions, QStringList({"Hosp. #", "Adm. #", "Last Name", "First Name", "Middle Name",
                                    "Room #", "Adm. Date", "Dcr. Date"}));
    // Widths are set in twips and converted by the grid; the last-name column is 2000 twips wide.
    QCOMPARE(grid->columnWidth(3), grid->pixelsFromTwips(2000));
    // Columns 9 to 23 hold data the user does not see; either hidden or zero width is accepted.
    for (int column = 9; column < 24; ++column)
        QVERIFY(grid->isColumnHidden(column) || grid->columnWidth(column) == 0);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->text(0, 1), QString("00100104"));
    QCOMPARE(grid->text(0, 2), QString("400029"));
    QCOMPARE(grid->text(0, 3), QString("CASTRO"));
    QVERIFY(list->findChild<QPushButton*>("cmdSelect")->isEnabled());

    QTest::keyClicks(list->findChild<QLineEdit*>("txtSearch"), "zz");
    // Letters are uppercased as they are typed, so the search sends 400029ZZ, finds no row, and
    // cmdSelect is disabled with nothing to select.
    QCOMPARE(list->findChild<QLineEdit*>("txtSearch")->text(), QString("400029ZZ"));
    QTest::keyClick(list->findChild<QLineEdit*>("txtSearch"), Qt::Key_Return);
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(!list->findChild<QPushButton*>("cmdSelect")->isEnabled());
}

void TestReceivableWindows::selectChecksTheAccount_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("breaking");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("opened");

    // Compared exactly, so the backquote and the CRLF in the closed message matter.
    const QString closed = "Message: Patient`s account has already been closed.\r\nIf you have "
                           "charges to make, pls. notify the Credit/Collections for further "
                           "instructions.";
    // The idNum chooses the table checked: a numeric admission is read from tbPatient, an OP visit
    // from tboutPatient.
    QTest::newRow("open admission")
        << "400029" << QString()
        << "Select Latecharges from Patient_data..tbPatient where idnum = '400029'" << QStringList()
        << true;
    QTest::newRow("closed admission")
        << "400002" << QString()
        << "Select Latecharges from Patient_data..tbPatient where idnum = '400002'"
        << QStringList{closed} << false;
    QTest::newRow("closed visit")
        << "OP1000050" << QString()
        << "Select Latecharges from Patient_data..tboutPatient where idnum = 'OP1000050'"
        << QStringList{closed} << false;
    // breaking runs after the search has listed the account but before Select, so the row is in
    // the list yet gone when its late-charges flag is read.
    QTest::newRow("account nobody can find")
        << "400029"
        << "DELETE FROM Patient_Data.tbPatient WHERE IdNum = '400029'"
        << "Select Latecharges from Patient_data..tbPatient where idnum = '400029'"
        << QStringList{"Message: Patient's account cannot be found."} << false;
}

void TestReceivableWindows::selectChecksTheAccount()
{
    QFETCH(QString, idNum);
    QFETCH(QString, breaking);
    QFETCH(QString, check);
    QFETCH(QStringList, told);
    QFETCH(bool, opened);

    frmReceivableSearch* list = search(idNum);
    if (!breaking.isEmpty())
        fixture_->alter(breaking);
    // Clearing the trace again isolates the statements sent by the click alone.
    fixture_->session->connection->trace().clear();
    const qsizetype before = fixture_->dialogs.ran().size();
    list->findChild<QPushButton*>("cmdSelect")->click();
    QCOMPARE(sent("Select Latecharges"), QStringList{check});
    QCOMPARE(shownTexts(), told);
    QCOMPARE(fixture_->dialogs.ran().mid(before),
             opened ? QStringList{"dlgReceivableEntry"} : QStringList());
    // The search closes Accepted only when the entry opened; a closed or missing account leaves it
    // Rejected.
    QCOMPARE(list->result(), opened ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (opened)
        QCOMPARE(sent("LABORATORY..spGlobal_BilledPatients").last(),
                 QString("LABORATORY..spGlobal_BilledPatients '400029'"));
}

void TestReceivableWindows::entryShowsTheAccount()
{
    // SeniorCitizen = 1 on the patient's master row is what makes fmSenior visible.
    fixture_->alter(
        "UPDATE Patient_Data.tbMaster SET SeniorCitizen = 1 WHERE HospNum = '00100104'");
    runEntry("400029", [this](frmReceivableEntry& entry) {
        QCOMPARE(entry.windowTitle(), QString("Receivable Entry"));
        const QStringList boxes{"txtHospNum", "txtIdNum", "txtAdmDate", "txtRoom",
                                "txtLname",   "txtFname", "txtMname",   "txtDoctorID"};
        QStringList shown;
        for (const QString& box : boxes)
            shown << entry.findChild<QLineEdit*>(box)->text();
        QCOMPARE(shown, QStringList({"00100104", "400029", "11/27/2026", "213", "CASTRO",
                                     "VIRGINIA", "ANDRADA", ""}));
        QVERIFY(entry.findChild<QFrame*>("fmSenior")->isVisible());
        QVERIFY(entry.findChild<QCheckBox*>("chkPortable")->isVisible());
        QCOMPARE(entry.findChild<QPushButton*>("cmdSavePrint")->text(), QString("Save and &Print"));
        auto* grid = entry.findChild<EntryGrid*>("grdInput");
        QCOMPARE(grid->columnCount(), 12);
        QCOMPARE(grid->rowCount(), 2);
        // With no line entered the gross total reads 0.00.
        QCOMPARE(entry.findChild<QLineEdit*>("txtGross")->text(), QString("0.00"));
        entry.close();
    });
    // The section choices come from revenue codes flagged LRActive, with HS left out.
    QCOMPARE(sent("Select RevenueID"),
             QStringList{"Select RevenueID from Build_File..tbcorevenuecode where LRActive = 'Y' "
                         "and revenueid <> 'HS' "});
    // Opening the form is written to the activity log as its latest entry.
    QVERIFY(fixture_->logRows().last().contains("Open Receivable Entry Form; "));
}

// With Portable ticked an item of RateA 1000 enters at 1500.00; a STAT/BEDSIDE line of 100 x 2
// comes to 250.00; an empty price reads as 0.
void TestReceivableWindows::lineAmounts_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");

    QTest::newRow("as found") << false << QString() << QString() << QString() << "1000.00";
    QTest::newRow("portable") << true << QString() << QString() << QString() << "1500.00";
    QTest::newRow("stat bedside") << false << "STAT/BEDSIDE"
                                  << "100"
                                  << "2"
                                  << "250.00";
    QTest::newRow("station") << false << "STATION"
                             << "100"
                             << "2"
                             << "200.00";
}

void TestReceivableWindows::lineAmounts()
{
    QFETCH(bool, portable);
    QFETCH(QString, type);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);

    // Fixing LR17's RateA makes the amount found at look-up predictable for every row.
    fixture_->alter("UPDATE Build_File.tbcoOtherRevenue SET RateA = 1000 WHERE OtherRevenueID = "
                    "'LR17'");
    runEntry("400029", [&](frmReceivableEntry& entry) {
        // Portable is set before the line is entered, so it already applies when the price is
        // looked up.
        entry.findChild<QCheckBox*>("chkPortable")->setChecked(portable);
        addLine(entry, 1, "LR", "LR17");
        auto* grid = entry.findChild<EntryGrid*>("grdInput");
        QCOMPARE(grid->cellText(1, 3), QString("A-SCAN BIOMETRY (OU)"));
        QCOMPARE(grid->cellText(1, 8), QString("LR"));
        if (!type.isEmpty()) {
            grid->setCellText(1, 4, type);
            // Price goes in before quantity, and each entry recomputes column 7; the STATION row
            // ends at 100 x 2 = 200.00, plain price times quantity.
            WindowFixture::enter(grid, 1, 6, price);
            WindowFixture::enter(grid, 1, 5, quantity);
        }
        QCOMPARE(grid->cellText(1, 7), amount);
        // With a single line the gross equals that line's amount.
        QCOMPARE(entry.findChild<QLineEdit*>("txtGross")->text(), amount);
        entry.close();
    });
}

void TestReceivableWindows::itemLookUpKeepsTheSection()
{
    runEntry("400029", [this](frmReceivableEntry& entry) {
        addLine(entry, 1, "LM", "LM101");
        auto* grid = entry.findChild<EntryGrid*>("grdInput");
        QCOMPARE(grid->cellText(1, 3), QString("TROPICAMIDE 1% EYE DROPS 15ML"));
        QCOMPARE(grid->cellText(1, 7), QString("330.40"));
        // LM102 under section LR is not found: the prompt says so and the current column returns
        // to 1 so the section can be corrected.
        addLine(entry, 2, "LR", "LM102");
        QCOMPARE(shownTexts(), QStringList{"Message: Item Code does not exist."});
        QCOMPARE(grid->currentCol(), 1);
        addLine(entry, 2, "LM", "LM102");
        // Entered again under LM, the shared code search is left holding section LM.
        QCOMPARE(fixture_->session->codeSearch->OtherSectionID(), QString("LM"));
        entry.close();
    });
}

// The section a receivable look-up left set does not reach the request forms.
void TestReceivableWindows::requestFormsLookUpTheirOwnSection()
{
    runEntry("400029", [](frmReceivableEntry& entry) {
        addLine(entry, 1, "LM", "LM101");
        entry.close();
    });
    // The request entry opens for another admission after the receivable entry has left the shared
    // code search on LM.
    QVERIFY(fixture_->navigator->openRequestEntry({.PatIdNum = "400031", .PatientType = "I"}));
    auto* form = qobject_cast<frmRequest*>(fixture_->navigator->findChildWindow("frmRequest"));
    QVERIFY(form);
    // The main window is activated so that key entry reaches the MDI child form.
    fixture_->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture_->window.get()));
    auto* grid = form->findChild<EntryGrid*>("grdInput");
    grid->setCellText(1, 1, "LR");
    // LR17 is found under LR with no prompt, so the request form set its own section before
    // looking the code up.
    WindowFixture::enter(grid, 1, 2, "LR17");
    QCOMPARE(grid->cellText(1, 3), QString("A-SCAN BIOMETRY (OU)"));
    QCOMPARE(shownTexts(), QStringList());
}

void TestReceivableWindows::missingDoctorWritesNothing()
{
    runEntry("400029", [this](frmReceivableEntry& entry) {
        addLine(entry, 1, "LR", "LR17");
        // Saving with no doctor stops at the prompt and keeps the entry open.
        entry.findChild<QPushButton*>("cmdSave")->click();
        QCOMPARE(shownTexts(), QStringList{"Message: Pls. supply requesting doctor."});
        QVERIFY(entry.isVisible());
        entry.close();
    });
    // Neither a Cardio procedure nor a transaction start appears in the trace, so nothing was
    // written.
    QVERIFY(sent("Cardio..sp_hrt").isEmpty());
    QVERIFY(sent("BEGIN").isEmpty());
}

void TestReceivableWindows::failedSaveKeepsTheLines()
{
    // The trigger aborts every insert into tbBillDailyBill, so the save fails partway through.
    fixture_->alter("CREATE TRIGGER Billing.fail BEFORE INSERT ON tbBillDailyBill BEGIN "
                    "SELECT RAISE(ABORT, 'injected'); END");
    runEntry("400029", [this](frmReceivableEntry& entry) {
        addLine(entry, 1, "LR", "LR17");
        supplyDoctor(entry, "0");
        // Doctor ID 0 is followed by a typed doctor name, here one containing an apostrophe.
        QTest::keyClicks(entry.findChild<QLineEdit*>("txtDoctor"), "dr. o'neil");
        entry.findChild<QPushButton*>("cmdSave")->click();
        QCOMPARE(shownTexts(), QStringList{"Warning: Data Not Successfully Saved!"});
        QVERIFY(entry.isVisible());
        QCOMPARE(entry.findChild<EntryGrid*>("grdInput")->cellText(1, 2), QString("LR17"));
        QVERIFY(entry.findChild<QPushButton*>("cmdSave")->isEnabled());
        entry.close();
    });
    // The counters still read slip 50003 and request 8000004: the failed save rolled back the
    // numbers it had taken.
    QCOMPARE(fixture_->rows("select ChargeSlip, RequestNum from Cardio..tbCardioSlip"),
             QStringList{"50003|8000004"});
}

void TestReceivableWindows::saveAndPrintFillsTheSlip()
{
    // No printer here, and no PDF instead.
    fixture_->prompt.answerNext(QMessageBox::Ok);
    // Queued answers are used in order: Ok acknowledges the saved message, No declines the PDF
    // offer.
    fixture_->prompt.answerNext(QMessageBox::No);
    runEntry("400029", [this](frmReceivableEntry& entry) {
        addLine(entry, 1, "LR", "LR17");
        addLine(entry, 2, "LM", "LM101");
        // Quantity 2 on LM101 doubles 330.40 to 660.80, so the gross is 1500 + 660.80 = 2160.80.
        WindowFixture::enter(entry.findChild<EntryGrid*>("grdInput"), 2, 5, "2");
        QCOMPARE(entry.findChild<QLineEdit*>("txtGross")->text(), QString("2160.80"));
        supplyDoctor(entry, "0");
        QTest::keyClicks(entry.findChild<QLineEdit*>("txtDoctor"), "dr. o'neil");
        entry.findChild<QPushButton*>("cmdSavePrint")->click();
        QVERIFY(!entry.isVisible());
        // The slip is the reference built from the Cardio counter, C50003R for this first save.
        QCOMPARE(entry.ChargeSlip(), QString("C50003R"));
    });
    QCOMPARE(shownTexts(),
             QStringList({"Message: Data Successfully Saved!",
                          "Print: No printer is installed on this workstation.\n\nSave the report "
                          "as a PDF file instead?"}));
    // Amounts go as plain numbers with no trailing zeros, 1500 and 660.8, and each description is
    // followed by a space.
    QCOMPARE(sent("Cardio..cardio_savechargeslip"),
             QStringList({"Cardio..cardio_savechargeslip 'LR17','A-SCAN BIOMETRY (OU) ','1','1500'",
                          "Cardio..cardio_savechargeslip 'LM101','TROPICAMIDE 1% EYE DROPS 15ML "
                          "','2','660.8'"}));
    QCOMPARE(fixture_->rows("select Code, Quantity, Amount from Cardio..tbCardioChargeSlip "
                            "order by LineID"),
             QStringList({"LR17|1|1500", "LM101|2|660.8"}));
    // The doctor name is stored uppercased, with its apostrophe kept inside the value.
    QCOMPARE(fixture_->rows("select DoctorID, DoctorName from Clinical_Area..tbLaserMaster where "
                            "RefNum = 'C50003R'"),
             QStringList{"0|DR. O'NEIL"});
    // The save-and-print click is the latest entry in the activity log.
    QVERIFY(fixture_->logRows().last().contains("Click Save and Print; "));
}

void TestReceivableWindows::exitAsksToSaveChanges()
{
    fixture_->prompt.answerNext(QMessageBox::Yes);
    fixture_->prompt.answerNext(QMessageBox::No);
    runEntry("400029", [this](frmReceivableEntry& entry) {
        // Answering Yes to "Save changes?" keeps the entry open; on the second click, No closes
        // it.
        entry.findChild<QPushButton*>("cmdClose")->click();
        QVERIFY(entry.isVisible());
        entry.findChild<QPushButton*>("cmdClose")->click();
        QVERIFY(!entry.isVisible());
    });
    QCOMPARE(shownTexts(), QStringList({"Message: Save changes?", "Message: Save changes?"}));
    // The log records each click as an exit, including the one answered Yes.
    QVERIFY(fixture_->logRows().last().contains(
        "Click Exit; Exit Receivable Entry Form; Click Exit; Exit Receivable Entry Form; "));
}

QTEST_MAIN(TestReceivableWindows)
#include "tst_frmreceivable.moc"
