/*
 * A Qt Test program that drives the result-entry, result-inquiry and report windows against a
 * fresh WindowFixture for each test function. Each test calls a window directly and lets the
 * fixture's scripted dialogs and prompt stand in for modal forms and message boxes. It then checks
 * the SQL text in the session connection's trace, the prompts shown, the dialogs run, and rows
 * read back from the hospital. onForm and captureViewer only queue a handler for the next modal
 * dialog, so each test calls them before the call that opens that dialog. The viewer fields are
 * shared state: captureViewer fills them and init clears them.
 */
#include "PatientGrid.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "clsHeartViewer.h"
#include "db/Connection.h"
#include "db/Trace.h"
#include "frmReportViewer.h"
#include "frmResultEntry.h"
#include "frmResultInq.h"
#include "frmResultInquiry.h"
#include "frmVisualField.h"
#include "mdiMain.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The demo hospital on Friday 12/11/2026 10:30:15. Waiting for a result: 1000594 (visual
// fields of CASTRO, AURORA), 1000597 (angiography), 1000589 (form type C). Resulted: 1000560
// (visual fields of PANGILINAN, DANILO) and 1000557 (angiography of FAJARDO, EVANGELINE).
class TestResultWindows : public QObject {
    Q_OBJECT

private slots:
    // A new fixture for each test function keeps triggers, saved rows and queued dialog handlers
    // from leaking between tests.
    void init();
    void cleanup();
    void commandsOpenTheirWindows();
    void workListSearches_data();
    void workListSearches();
    void openingAnExam_data();
    void openingAnExam();
    void cancellationGoesThroughTheNavigator();
    void refusedTimeKeepsTheWindow();
    void failedSaveKeepsWindowAndTexts();
    void printOnlyAfterASuccessfulSave();
    void resultDateByCalendarDay_data();
    void resultDateByCalendarDay();
    void inquiryFlagFollowsTheLastSearch();
    void inquiryOpensAnExistingResult();
    void existingResultFillsItsBoxes_data();
    void existingResultFillsItsBoxes();
    void inquiryWithoutPatients();
    void reportFromTheRequestAlone_data();
    void reportFromTheRequestAlone();

private:
    QString lastStatement(const QString& prefix) const;
    // Runs the next form through the script: `act` works on the shown form.
    void onForm(std::function<void(QDialog&)> act);
    // Queues a handler that records the next dialog's caption, plain text and PDF page count, if
    // that dialog is a frmReportViewer.
    void captureViewer();
    void breakNurseLogBook() const;

    // Owns the hospital, session, scripted prompt, dialogs and clock for one test function;
    // cleanup destroys it.
    std::unique_ptr<WindowFixture> fixture_;
    QString viewerCaption_;
    QString viewerText_;
    int viewerPages_ = 0;
    // Holds the PDF that captureViewer writes; the directory lasts as long as the test object.
    QTemporaryDir pdfs_;
};

void TestResultWindows::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    // If the fixture cannot open, QVERIFY fails init, and the test function does not run.
    QVERIFY(fixture_->open());
    viewerCaption_.clear();
    viewerText_.clear();
    // Reset so that a test which never opens the viewer sees an empty caption and zero pages.
    viewerPages_ = 0;
}

void TestResultWindows::cleanup()
{
    fixture_.reset();
}

QString TestResultWindows::lastStatement(const QString& prefix) const
{
    // Reads the trace of the session's own connection, so only statements the program sent through
    // it are seen.
    return Statements::lastStartingWith(fixture_->session->connection->trace(), prefix);
}

void TestResultWindows::onForm(std::function<void(QDialog&)> act)
{
    // The form is shown first so that isVisible afterwards tells whether `act` made it close
    // itself.
    fixture_->dialogs.onNext([act](QDialog& dialog) {
        dialog.show();
        act(dialog);
        // A form still shown after `act` neither accepted nor rejected, for example after a
        // refused save, so it counts as Rejected; otherwise the form's own result is passed back.
        const int result = dialog.isVisible() ? QDialog::Rejected : dialog.result();
        // Hidden in every case so that no window is left open for the next test.
        dialog.hide();
        return result;
    });
}

void TestResultWindows::captureViewer()
{
    fixture_->dialogs.onNext([this](QDialog& dialog) {
        // For any other dialog the cast yields null; nothing is recorded, and the dialog still
        // counts as rejected.
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        if (viewer) {
            viewerCaption_ = viewer->windowTitle();
            viewerText_ = viewer->report().plainText();
            // writePdf's return value is kept as the page count that the tests require to be at
            // least 1.
            viewerPages_ = viewer->report().writePdf(pdfs_.filePath("result.pdf"));
        }
        // The viewer is never shown; returning Rejected ends its modal run at once.
        return int(QDialog::Rejected);
    });
}

void TestResultWindows::breakNurseLogBook() const
{
    // A SQLite trigger that aborts every update of tbNurseLogBook with 'injected', so any save
    // that touches the log book fails; tests remove it by the name Station.fail.
    fixture_->alter("CREATE TRIGGER Station.fail BEFORE UPDATE ON tbNurseLogBook BEGIN "
                    "SELECT RAISE(ABORT, 'injected'); END");
}

void TestResultWindows::commandsOpenTheirWindows()
{
    // Each toolbar command, found by object name, must leave a child window whose class name the
    // navigator can find.
    fixture_->window->findChild<QAction*>("tlbResultEntry")->trigger();
    QVERIFY(fixture_->navigator->findChildWindow("frmResultEntry"));
    fixture_->window->findChild<QAction*>("tlbResultInquiry")->trigger();
    QVERIFY(fixture_->navigator->findChildWindow("frmResultInquiry"));
}

void TestResultWindows::workListSearches_data()
{
    // The search kind is stored as an int and cast back to frmResultEntry::SearchKind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cancellation");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("found");
    using K = frmResultEntry::SearchKind;
    // A last name without a comma goes to the last-name procedure; the quoted text is the search
    // text as typed.
    QTest::newRow("last name") << int(K::LastName) << "CAST" << false
                               << "Clinical_Area..sp_Laser_getpatientbylastname 'CAST'" << true;
    // A comma splits the text at the first comma: 'CASTRO,' (the comma kept) becomes the last name
    // and 'AUR' the first name.
    QTest::newRow("last name with comma")
        << int(K::LastName) << "CASTRO,AUR" << false
        << "Clinical_Area..sp_Laser_getpatientbyfirstname 'CASTRO,','AUR'" << true;
    QTest::newRow("comma last") << int(K::LastName) << "CASTRO," << false
                                << "Clinical_Area..sp_Laser_getpatientbyfirstname 'CASTRO,',''"
                                << true;
    // Only the first comma splits, so 'A,B' becomes the first name; no demo patient matches, and
    // the prompt is expected.
    QTest::newRow("two commas") << int(K::LastName) << "CASTRO,A,B" << false
                                << "Clinical_Area..sp_Laser_getpatientbyfirstname 'CASTRO,','A,B'"
                                << false;
    QTest::newRow("admission") << int(K::AdmissionNo) << "400080" << false
                               << "Clinical_Area..sp_Laser_getpatientbyidnum '400080'" << true;
    QTest::newRow("hospital") << int(K::HospitalNo) << "00100109" << false
                              << "Clinical_Area..sp_Laser_getpatientbyhospnum '00100109'" << true;
    // The apostrophe is doubled inside the quoted argument; there is no such patient.
    QTest::newRow("apostrophe") << int(K::LastName) << "O'HARA" << false
                                << "Clinical_Area..sp_Laser_getpatientbylastname 'O''HARA'"
                                << false;
    // In cancellation mode a plain last name uses the same procedure as the normal search; only
    // the casing of the expected text differs, and the comparison ignores case.
    QTest::newRow("cancel last name")
        << int(K::LastName) << "CAST" << true
        << "Clinical_Area..sp_Laser_GetPatientByLastName 'CAST'" << true;
    QTest::newRow("cancel with comma")
        << int(K::LastName) << "CASTRO,AUR" << true
        << "Clinical_Area..sp_Laser_GetCancelByFirstName 'CASTRO,','AUR'" << true;
    QTest::newRow("cancel admission")
        << int(K::AdmissionNo) << "400080" << true
        << "Clinical_Area..sp_Laser_GetCancelByIdNum '400080'" << true;
    QTest::newRow("cancel hospital")
        << int(K::HospitalNo) << "00100109" << true
        << "Clinical_area..sp_Laser_GetCancelByHospNum '00100109'" << true;
}

void TestResultWindows::workListSearches()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, cancellation);
    QFETCH(QString, statement);
    QFETCH(bool, found);
    frmResultEntry list(fixture_->context);
    fixture_->context.setCancellationMode(cancellation);
    list.setSearch(static_cast<frmResultEntry::SearchKind>(kind), text);
    // Cleared so that only messages from this Search are checked.
    fixture_->prompt.clear();
    list.Search();
    // The prefix "Clinical_" and the lower-case comparison are needed because the procedures are
    // traced as both Clinical_Area and Clinical_area.
    QCOMPARE(lastStatement("Clinical_").toLower(), statement.toLower());
    // found means no prompt at all; otherwise the first prompt must read "No Patient Found.".
    QCOMPARE(fixture_->prompt.shown().isEmpty(), found);
    if (!found)
        QCOMPARE(fixture_->prompt.shown().first().text, QString("No Patient Found."));
}

void TestResultWindows::openingAnExam_data()
{
    // opened is the class name of the one dialog expected to run, empty for none; message is the
    // expected prompt, empty for none.
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("visual fields") << "1000594"
                                   << "frmVisualField"
                                   << "";
    QTest::newRow("angiography") << "1000597"
                                 << "frmFlourescein"
                                 << "";
    // A request of form type C opens no form, only the message.
    QTest::newRow("form type C") << "1000589"
                                 << ""
                                 << "No result required for this exam.";
    // A request that already has a result is not offered for entry again.
    QTest::newRow("already resulted") << "1000560"
                                      << ""
                                      << "No data found.";
}

void TestResultWindows::openingAnExam()
{
    QFETCH(QString, requestNum);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    frmResultEntry list(fixture_->context);
    // ran() accumulates over the fixture, so this snapshot and mid() keep only the dialogs this
    // OpenExam ran; for example, with 3 earlier entries, mid(3).
    const QStringList ranBefore = fixture_->dialogs.ran();
    fixture_->prompt.clear();
    list.OpenExam(requestNum, "00100109", "400080");
    const QStringList ran = fixture_->dialogs.ran().mid(ranBefore.size());
    QCOMPARE(ran, opened.isEmpty() ? QStringList() : QStringList({opened}));
    if (message.isEmpty())
        QVERIFY(fixture_->prompt.shown().isEmpty());
    else
        QCOMPARE(fixture_->prompt.shown().first().text, message);
}

void TestResultWindows::cancellationGoesThroughTheNavigator()
{
    frmResultEntry list(fixture_->context);
    fixture_->context.setCancellationMode(true);
    fixture_->prompt.clear();
    // Counts the earlier matching selects so that value(sentBefore) below is the first one this
    // call sends; value() gives an empty string if none was sent, and the comparison then fails.
    const int sentBefore = Statements::startingWith(fixture_->session->connection->trace(),
                                                    "SELECT * FROM Clinical_Area..tbLaserMaster")
                               .size();
    // The request number carries a trailing space; the expected statement has '1000589' without
    // it.
    list.OpenExam("1000589 ", "00100214", "OP1000233");
    const QStringList sent = Statements::startingWith(fixture_->session->connection->trace(),
                                                      "SELECT * FROM Clinical_Area..tbLaserMaster");
    QCOMPARE(sent.value(sentBefore).toLower(),
             QString("select * from clinical_area..tblasermaster where requestnum = '1000589' and "
                     "requeststatus = 'x'"));
    // In cancellation mode the exam opens a frmCancel child window through the navigator, not a
    // modal result form.
    QWidget* form = fixture_->navigator->findChildWindow("frmCancel");
    QVERIFY(form);
    QCOMPARE(form->findChild<QLineEdit*>("txtItemID")->text(), QString("LR08"));
}

void TestResultWindows::refusedTimeKeepsTheWindow()
{
    bool stayed = false;
    // An out-of-range time; the save click must leave the form shown, and `stayed` is read before
    // onForm hides it.
    onForm([&](QDialog& form) {
        form.findChild<QLineEdit*>("txtTime")->setText("25:61");
        form.findChild<QPushButton*>("cmdSave")->click();
        stayed = form.isVisible();
    });
    // OpenExam runs the queued handler before it returns, so the results below are already set.
    frmResultEntry(fixture_->context).OpenExam("1000594", "00100109", "400080");
    QVERIFY(stayed);
    QCOMPARE(fixture_->prompt.shown().last().title, QString("Invalid time"));
    // No AddLogBook statement in the trace means the refused time stopped the save before any
    // write.
    QVERIFY(lastStatement("Clinical_area..sp_Laser_AddLogBook").isEmpty());
}

void TestResultWindows::failedSaveKeepsWindowAndTexts()
{
    // The trigger makes the log-book update fail, so the visual-field save fails.
    breakNurseLogBook();
    QString kept;
    bool stayed = false;
    onForm([&](QDialog& form) {
        // The apostrophe checks that the text survives quoting and is still in the box after the
        // failure.
        form.findChild<QPlainTextEdit*>("txtResult1")->setPlainText("patient's OD");
        form.findChild<QPushButton*>("cmdSave")->click();
        stayed = form.isVisible();
        kept = form.findChild<QPlainTextEdit*>("txtResult1")->toPlainText();
    });
    frmResultEntry(fixture_->context).OpenExam("1000594", "00100109", "400080");
    QVERIFY(stayed);
    QCOMPARE(kept, QString("patient's OD"));
    QCOMPARE(fixture_->prompt.shown().last().text, QString("Data Not Successfully Saved."));
    // The failed save must leave no result row for the request.
    QCOMPARE(fixture_->rows("SELECT count(*) FROM Clinical_Area..tbLaserVisual WHERE RefNum = "
                            "'1000594'"),
             QStringList({"0"}));
}

void TestResultWindows::printOnlyAfterASuccessfulSave()
{
    breakNurseLogBook();
    // The first print click, with the trigger still present, must not reach the viewer; the
    // trigger is then dropped and the second click must save and print.
    onForm([&](QDialog& form) {
        form.findChild<QPlainTextEdit*>("txtResult1")->setPlainText("patient's OD\nSECOND LINE");
        form.findChild<QPlainTextEdit*>("txtResult2")->setPlainText("CLEAR FIELD");
        form.findChild<QPushButton*>("cmdPrint")->click();
        QVERIFY(!fixture_->dialogs.ran().contains("frmReportViewer"));
        fixture_->alter("DROP TRIGGER Station.fail");
        // Queued only now, from inside the form's handler, so that it handles the viewer opened by
        // the second click and not an earlier dialog.
        captureViewer();
        form.findChild<QPushButton*>("cmdPrint")->click();
    });
    frmResultEntry(fixture_->context).OpenExam("1000594", "00100109", "400080");
    QCOMPARE(viewerCaption_, QString("Visual Fields Report"));
    // The report must carry the session's company, the patient with age and sex, the exam, the
    // doctor, the demo day, and both result boxes with their line breaks.
    for (const QString& part :
         {fixture_->session->Company, QString("CASTRO, AURORA 71/F"),
          QString("KINETIC VISUAL FIELD (OU)"), QString("DR. PATRICIA DE GUZMAN"),
          QString("12/11/2026"), QString("patient's OD\nSECOND LINE"), QString("CLEAR FIELD")})
        QVERIFY2(viewerText_.contains(part), qPrintable(part + " in " + viewerText_));
    QVERIFY(viewerPages_ >= 1);
    QFile pdf(pdfs_.filePath("result.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A written PDF starts with the "%PDF" header.
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void TestResultWindows::resultDateByCalendarDay_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<bool>("accepted");
    // The picked date is compared with the clock by calendar day: 00:00:01 on the same day is
    // accepted, while the next day at 23:59, one minute before midnight, is refused; the year rows
    // cross year's end both ways.
    QTest::newRow("today") << QDateTime({2026, 12, 11}, {0, 0, 1}) << QDate(2026, 12, 11) << true;
    QTest::newRow("tomorrow") << QDateTime({2026, 12, 11}, {23, 59}) << QDate(2026, 12, 12)
                              << false;
    QTest::newRow("last year") << QDateTime({2027, 1, 2}, {8, 0}) << QDate(2026, 12, 30) << true;
    QTest::newRow("next year") << QDateTime({2026, 12, 30}, {8, 0}) << QDate(2027, 1, 2) << false;
}

void TestResultWindows::resultDateByCalendarDay()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, picked);
    QFETCH(bool, accepted);
    frmVisualField form(fixture_->context);
    form.setPatHospNum("00100109");
    form.setPatIdNum("400080");
    form.setPatRequestNum("1000594");
    // The form is loaded before the clock is fixed for the row.
    form.load();
    fixture_->clock.setFixed(now);
    auto* date = form.findChild<QDateEdit*>("dtpResultDate");
    date->setDate(picked);
    QCOMPARE(form.CheckResultDate(), accepted);
    // A refused date is replaced by 12/11/2026, the demo day, even when `now` is another day, such
    // as 12/30 in the next-year row.
    QCOMPARE(date->date(), accepted ? picked : QDate(2026, 12, 11));
    if (!accepted)
        QCOMPARE(fixture_->prompt.shown().last().text,
                 QString("Date should not be later than the current date ..."));
}

void TestResultWindows::inquiryFlagFollowsTheLastSearch()
{
    // Search(true) goes to the Cardio cash-patient procedure and Search(false) to the laser
    // procedure with a comma-split name; cashPatients() follows whichever ran last.
    frmResultInquiry inquiry(fixture_->context);
    inquiry.setSearch(frmResultInquiry::LastName, "FERNANDEZ");
    inquiry.Search(true);
    QCOMPARE(lastStatement("Cardio..sp_HrtCashGetPatient"),
             QString("Cardio..sp_HrtCashGetPatient 'L','FERNANDEZ','',''"));
    QVERIFY(inquiry.cashPatients());
    inquiry.setSearch(frmResultInquiry::LastName, "PANGILINAN,DAN");
    inquiry.Search(false);
    QCOMPARE(lastStatement("Clinical_area..sp_Laser_GetPatient_WithResult"),
             QString("Clinical_area..sp_Laser_GetPatient_WithResult 'L','PANGILINAN','DAN',''"));
    QVERIFY(!inquiry.cashPatients());
    auto* grid = inquiry.findChild<PatientGrid*>("grdPatient");
    // Process acts on the selected row, so the first row is selected before each call; the result
    // query sends 'N' or 'Y' after the last search and that row's hospital number.
    grid->setCurrentCell(0, 0);
    inquiry.Process();
    QCOMPARE(lastStatement("Clinical_area..sp_Laser_GetPatientResult"),
             QString("Clinical_area..sp_Laser_GetPatientResult 'N','00100076'"));
    inquiry.setSearch(frmResultInquiry::HospNo, "T500004");
    inquiry.Search(true);
    grid->setCurrentCell(0, 0);
    inquiry.Process();
    QCOMPARE(lastStatement("Clinical_area..sp_Laser_GetPatientResult"),
             QString("Clinical_area..sp_Laser_GetPatientResult 'Y','T500004'"));
    // Each Process call runs one frmResultInq dialog, so the last two dialogs run are both
    // frmResultInq.
    QCOMPARE(fixture_->dialogs.ran().mid(fixture_->dialogs.ran().size() - 2),
             QStringList({"frmResultInq", "frmResultInq"}));
}

// Opened from the inquiry, a saved result keeps its request's status and result date.
void TestResultWindows::inquiryOpensAnExistingResult()
{
    // The master row is read before and after, on a separate connection, to show that saving an
    // existing result leaves its status and result date alone.
    const QString master = "SELECT RequestStatus, ResultDate FROM Clinical_Area..tbLaserMaster "
                           "WHERE RequestNum = '1000560'";
    const QStringList before = fixture_->rows(master);
    QString shown;
    // The handler reads a result box and saves; the save prompt is checked after ViewExam returns.
    onForm([&](QDialog& form) {
        shown = form.findChild<QPlainTextEdit*>("txtResult3")->toPlainText();
        form.findChild<QPushButton*>("cmdSave")->click();
    });
    frmResultInq list(fixture_->context);
    list.setPatHospNum("00100076");
    list.setCashPatient("N");
    // load() must succeed for a patient with results; its selection starts at request 1000560.
    QVERIFY(list.load());
    QCOMPARE(list.selectedRequest(), QString("1000560"));
    list.ViewExam();
    QCOMPARE(shown, QString("BITEMPORAL HEMIANOPIA"));
    QCOMPARE(fixture_->prompt.shown().last().text, QString("Data Successfully Saved."));
    QCOMPARE(fixture_->rows(master), before);
}

void TestResultWindows::existingResultFillsItsBoxes_data()
{
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // Each row names the form expected for the request, one of its text boxes, and the text saved
    // for it in the demo hospital.
    QTest::newRow("visual fields") << "1000560"
                                   << "frmVisualField"
                                   << "txtResult0"
                                   << "PITUITARY ADENOMA, R/O CHIASMAL COMPRESSION";
    QTest::newRow("angiography")
        << "1000557"
        << "frmFlourescein"
        << "txtResult0"
        << "COLOR: DOT-BLOT HEMORRHAGES AND HARD EXUDATES OU. RED FREE: MICROANEURYSMS OU.";
    QTest::newRow("angiography assessment") << "1000557"
                                            << "frmFlourescein"
                                            << "txtResult2"
                                            << "PROLIFERATIVE DIABETIC RETINOPATHY OD";
}

void TestResultWindows::existingResultFillsItsBoxes()
{
    QFETCH(QString, requestNum);
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QString shown;
    QString resultDate;
    onForm([&](QDialog& dialog) {
        shown = dialog.findChild<QPlainTextEdit*>(box)->toPlainText();
        resultDate = dialog.findChild<QLineEdit*>("txtTime")->text();
    });
    frmResultInq list(fixture_->context);
    // Each request belongs to a different patient, so the hospital number is chosen from the
    // request.
    list.setPatHospNum(requestNum == u"1000560" ? "00100076" : "00100142");
    list.setCashPatient("N");
    QVERIFY(list.load());
    // Steps through up to 20 rows until the selection is the wanted request; if none matches, the
    // form comparison below fails.
    for (int row = 0; row < 20 && list.selectedRequest() != requestNum; ++row)
        list.selectRow(row);
    list.ViewExam();
    QCOMPARE(fixture_->dialogs.ran().last(), form);
    QCOMPARE(shown, text);
    // txtTime shows the saved result time from the demo data.
    QCOMPARE(resultDate, QString("10:15:00"));
}

void TestResultWindows::inquiryWithoutPatients()
{
    frmResultInquiry inquiry(fixture_->context);
    inquiry.setSearch(frmResultInquiry::LastName, "NOBODY");
    inquiry.Search(false);
    QCOMPARE(fixture_->prompt.shown().last().text, QString("No patient data."));
    // With no patients found, the search box is emptied after the prompt.
    QVERIFY(inquiry.findChild<QLineEdit*>("txtSearch")->text().isEmpty());
}

void TestResultWindows::reportFromTheRequestAlone_data()
{
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("caption");
    // parts lists the pieces of text that the report must contain, in any order.
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("visual fields") << "1000560"
                                   << "Visual Fields Report"
                                   << QStringList{"VISUAL FIELDS REPORT",
                                                  "PANGILINAN, DANILO 10/M",
                                                  "AUTOMATED VISUAL FIELD 10-2 (OU)",
                                                  "DR. ALBERT YAP",
                                                  "12/10/2026",
                                                  "BITEMPORAL HEMIANOPIA",
                                                  "GENERALIZED DEPRESSION, MD -6.2 DB."};
    QTest::newRow("angiography") << "1000557"
                                 << "Fluorescein Angiography"
                                 << QStringList{"FLUORESCEIN ANGIOGRAPHY REPORT",
                                                "FAJARDO, EVANGELINE 55/F",
                                                "INDOCYANINE GREEN ANGIOGRAPHY", "DR. LIZA OCAMPO",
                                                "12/10/2026"};
}

void TestResultWindows::reportFromTheRequestAlone()
{
    QFETCH(QString, requestNum);
    QFETCH(QString, caption);
    QFETCH(QStringList, parts);
    captureViewer();
    // The report is built from the request number alone, with no result window; captureViewer must
    // already be queued.
    clsHeartViewer(fixture_->context).ViewHeartResult(requestNum);
    QCOMPARE(viewerCaption_, caption);
    for (const QString& part : parts)
        QVERIFY2(viewerText_.contains(part), qPrintable(part + " in " + viewerText_));
    QVERIFY(viewerPages_ >= 1);
    // A report that opens normally shows no prompt.
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

// QTEST_MAIN runs every private slot as a test; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestResultWindows)
#include "tst_resultwindows.moc"
