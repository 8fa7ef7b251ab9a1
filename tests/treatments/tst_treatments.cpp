/*
 * Drives the laser treatment screens end to end against a WindowFixture: the charge list, the
 * session entry form, the session picker and the log book viewer. The dialogs are modal, so each
 * test first queues a handler with dialogs.onNext and then performs the action that opens the next
 * dialog. The handler acts on that dialog and returns its result. Checks read the statement trace
 * through Statements, the rows of tbLaserTreatment through sessionRows and the message boxes
 * through prompt.shown(). init builds a fresh fixture and clears what captureViewer recorded, and
 * cleanup drops the fixture.
 */
#include "ExamGrid.h"
#include "PatientGrid.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "db/Connection.h"
#include "db/Trace.h"
#include "frmLaserPatientList.h"
#include "frmPreviousTreatments.h"
#include "frmReportViewer.h"
#include "frmTreatments.h"
#include "mdiMain.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The demo's fixed treatment charges, with the server at 12/11/2026 10:30:15 AM: TOLENTINO,
// JUAN DATU (00100282), visit OP9900101, slip C990101E of LR11 panretinal photocoagulation
// with sessions 1 (posted 11/30/2026 09:45 AM), 2 (12/03/2026 10:00 AM) and 3 (12/08/2026
// 10:15 AM); O'BRIEN, SEAN PATRICK DELA CRUZ (00100000), admission 400031 in room 402, slip
// C990102E of LR14 laser peripheral iridotomy without a session.
class TestTreatments : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandOpensTheChargeList();
    void searchByFamilyName();
    void pickOpensTheSession_data();
    void pickOpensTheSession();
    void arrowsDoNotPick();
    void sessionNumbering_data();
    void sessionNumbering();
    void saveModes_data();
    void saveModes();
    void newSessionSentAgainStaysOne();
    void addsAtOnceTakeConsecutiveNumbers();
    void oneExamPerSession();
    void blankManagementIsNotSaved();
    void failedSaveIsToldAndNotPrinted();
    void logBookPrinted_data();
    void logBookPrinted();
    void activityTrail();

private:
    using FormAction = std::function<void(frmTreatments&)>;
    // Opens the session form on the charge of that document from the patient list.
    void openCharge(const QString& refNum, FormAction act, int key = Qt::Key_Return);
    // Scripts the session list's next run: picks the row of that session number with Enter.
    void pickSession(const QString& sessionNum);
    // Queues a handler for the next dialog. If that dialog is the report viewer, the handler keeps
    // its caption, its plain text and the page count of the PDF it writes. Whatever the dialog, it
    // is then rejected.
    void captureViewer();
    static void post(frmTreatments& form, const QString& code);
    static QStringList codes(const ExamGrid* grid);
    QString last(const QString& prefix) const;
    // The saved treatment rows of a visit, each given as its fields joined by bars.
    QStringList sessionRows(const QString& idNum) const;

    std::unique_ptr<WindowFixture> fixture_;
    // Filled by captureViewer's handler and cleared in init, so no test sees an earlier test's
    // report.
    QString viewerCaption_;
    QString viewerText_;
    int viewerPages_ = 0;
    // The log book PDF is written here. The folder lasts as long as the test object.
    QTemporaryDir pdfs_;
};

namespace {

// The patient-info call each charge sends when it is opened from the list. Its last field is the
// session number, which is 1 here.
const QString tolentinoInfo =
    "CLINICAL_AREA..sp_Laser_Search_PatientInfo '00100282','OP9900101','C990101E','LR11','1'";
const QString obrienInfo =
    "CLINICAL_AREA..sp_Laser_Search_PatientInfo '00100000','400031','C990102E','LR14','1'";

QString cell(const PatientGrid* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// Searches rows in order for the first one whose displayed cell equals the text. Returns -1 when
// none does.
int rowOf(const PatientGrid* grid, int column, const QString& text)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (cell(grid, row, column) == text)
            return row;
    return -1;
}

QPushButton* button(QWidget& form, const char* name)
{
    return form.findChild<QPushButton*>(name);
}

QString boxText(QWidget& form, const char* name)
{
    return form.findChild<QLineEdit*>(name)->text();
}

} // namespace

void TestTreatments::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    viewerCaption_.clear();
    viewerText_.clear();
    viewerPages_ = 0;
}

void TestTreatments::cleanup()
{
    fixture_.reset();
}

QString TestTreatments::last(const QString& prefix) const
{
    // Returns empty when the statement was never sent; several tests use that to show a call did
    // not happen.
    return Statements::lastStartingWith(fixture_->session->connection->trace(), prefix);
}

QStringList TestTreatments::sessionRows(const QString& idNum) const
{
    // Ordered by session and then by treatment id, so expected lists compare in a stable order.
    return fixture_->rows(
        "SELECT SessionNum, RefNum, ItemID, ExamID, Diagnosis, Remarks, UserID, PostedDate FROM "
        "Clinical_Area.tbLaserTreatment WHERE IdNum = '" +
        idNum + "' ORDER BY SessionNum, TreatmentID");
}

void TestTreatments::openCharge(const QString& refNum, FormAction act, int key)
{
    // Queued before the list opens the form, so this handler receives the treatment form as its
    // dialog.
    fixture_->dialogs.onNext([act](QDialog& dialog) {
        dialog.show();
        act(static_cast<frmTreatments&>(dialog));
        // A form that act left open counts as closed by the user, which gives Rejected. A form
        // that closed itself keeps its own result.
        const int result = dialog.isVisible() ? QDialog::Rejected : dialog.result();
        dialog.hide();
        return result;
    });
    frmLaserPatientList list(fixture_->context);
    list.load();
    list.show();
    auto* grid = list.findChild<PatientGrid*>("grdPatient");
    // Column 7 of the patient grid holds the charge's document number.
    const int row = rowOf(grid, 7, refNum);
    QVERIFY2(row >= 0, qPrintable(refNum));
    grid->selectRow(row);
    // The key arrives as an int, so data rows can try Enter, a letter or space.
    QTest::keyClick(grid, Qt::Key(key));
    // Fails the test if the key did not open the form.
    QVERIFY(fixture_->dialogs.ran().contains("frmTreatments"));
}

void TestTreatments::pickSession(const QString& sessionNum)
{
    fixture_->dialogs.onNext([sessionNum](QDialog& dialog) {
        dialog.show();
        auto* grid = dialog.findChild<PatientGrid*>("grdSessions");
        // Column 1 of the session grid holds the session number.
        grid->selectRow(rowOf(grid, 1, sessionNum));
        QTest::keyClick(grid, Qt::Key_Return);
        return dialog.result();
    });
}

void TestTreatments::captureViewer()
{
    fixture_->dialogs.onNext([this](QDialog& dialog) {
        if (auto* viewer = qobject_cast<frmReportViewer*>(&dialog)) {
            viewerCaption_ = viewer->windowTitle();
            viewerText_ = viewer->report().plainText();
            viewerPages_ = viewer->report().writePdf(pdfs_.filePath("logbook.pdf"));
        }
        return int(QDialog::Rejected);
    });
}

void TestTreatments::post(frmTreatments& form, const QString& code)
{
    auto* exams = form.findChild<ExamGrid*>("grdExams");
    // Column 1 holds the exam code. The row with that code becomes current before Post is clicked.
    exams->setCurrentCell(codes(exams).indexOf(code), 1);
    button(form, "cmdPost")->click();
}

QStringList TestTreatments::codes(const ExamGrid* grid)
{
    QStringList codes;
    // A blank row yields an empty string, which is why an empty posted grid reads as {""}.
    for (int row = 0; row < grid->rowCount(); ++row)
        codes << grid->item(row, 1)->text();
    return codes;
}

void TestTreatments::commandOpensTheChargeList()
{
    QStringList shown;
    fixture_->dialogs.onNext([&shown](QDialog& dialog) {
        auto* grid = dialog.findChild<PatientGrid*>("grdPatient");
        // Reads the first ten columns of the in-patient charge, writing hidden for each column not
        // shown, and then the window title.
        const int row = rowOf(grid, 7, "C990102E");
        for (int column = 0; row >= 0 && column < 10; ++column)
            shown << (grid->isColumnHidden(column) ? QString("hidden") : cell(grid, row, column));
        shown << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    fixture_->window->findChild<QAction*>("mnuTreatments")->trigger();
    // The list ran and nothing came after it: the handler rejected the list, so no treatment form
    // opened.
    QCOMPARE(fixture_->dialogs.ran(), QStringList({"frmLogin", "frmLaserPatientList"}));
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Get_AllPatient"),
             QString("CLINICAL_AREA..sp_Laser_Get_AllPatient"));
    QCOMPARE(shown, QStringList({"hidden", "O'BRIEN, SEAN PATRICK DELA CRUZ", "00100000",
                                 "LASER PERIPHERAL IRIDOTOMY", "400031", "402", "12/10/2026",
                                 "C990102E", "hidden", "hidden", "Patient List"}));
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

void TestTreatments::searchByFamilyName()
{
    frmLaserPatientList list(fixture_->context);
    list.load();
    list.show();
    auto* search = list.findChild<QLineEdit*>("txtSearch");
    // The typed prefix has an apostrophe and a trailing blank. The search sends it trimmed, with
    // the quote doubled, and the check ignores case.
    QTest::keyClicks(search, "o'br ");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Search_LaserPatient").toLower(),
             QString("CLINICAL_AREA..sp_Laser_Search_LaserPatient 'O''BR'").toLower());
    auto* grid = list.findChild<PatientGrid*>("grdPatient");
    // Only this charge matches the prefix.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(cell(grid, 0, 7), QString("C990102E"));
}

void TestTreatments::pickOpensTheSession_data()
{
    QTest::addColumn<int>("key");
    // Enter, a letter and space each open the selected charge. arrowsDoNotPick covers the keys
    // that must not.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("a letter") << int(Qt::Key_T);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void TestTreatments::pickOpensTheSession()
{
    QFETCH(int, key);
    openCharge(
        "C990101E",
        [&](frmTreatments& form) {
            QCOMPARE(form.windowTitle(), QString("Treatment Session Entry"));
            QCOMPARE(boxText(form, "txtLastName"), QString("TOLENTINO"));
            QCOMPARE(boxText(form, "txtFirstName"), QString("JUAN"));
            QCOMPARE(boxText(form, "txtHospNum"), QString("00100282"));
            QCOMPARE(boxText(form, "txtIdNum"), QString("OP9900101"));
            QCOMPARE(boxText(form, "txtDoctor"), QString("YAP ,ALBERT CHUA"));
            // The out-patient visit has no room in the box, and the log book prints OPD for it.
            QCOMPARE(boxText(form, "txtRoom"), QString());
            QCOMPARE(boxText(form, "txtRefNum"), QString("C990101E"));
            QCOMPARE(form.findChild<QLabel*>("lblTest")->text(),
                     QString("PANRETINAL PHOTOCOAGULATION (PER SESSION)"));
            QCOMPARE(form.findChild<QDateTimeEdit*>("dtpPostedDate")->dateTime(),
                     QDateTime({2026, 11, 30}, {9, 45}));
            QCOMPARE(form.findChild<QPlainTextEdit*>("txtRemarks")->toPlainText(),
                     QString("FIRST SESSION, INFERIOR HALF, 1200 BURNS"));
            QCOMPARE(codes(form.findChild<ExamGrid*>("grdPosted")), QStringList{"LR11"});
            QCOMPARE(codes(form.findChild<ExamGrid*>("grdExams")).size(), 7);
            // Opening from the list shows saved session 1, not a new session.
            QCOMPARE(form.SessionNum(), 1);
            QVERIFY(!form.AddNew());
        },
        key);
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Search_PatientInfo"), tolentinoInfo);
    // Here the session number is sent unquoted, while after a pick in saveModes it is sent quoted.
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Get_PatientManagement"),
             QString("CLINICAL_AREA..sp_Laser_Get_PatientManagement "
                     "'OP9900101','C990101E','LR11', 1"));
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

void TestTreatments::arrowsDoNotPick()
{
    frmLaserPatientList list(fixture_->context);
    list.load();
    list.show();
    auto* grid = list.findChild<PatientGrid*>("grdPatient");
    grid->selectRow(0);
    // Moving the selection with arrow keys opens nothing, so no patient-info call is traced.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Search_PatientInfo"), QString());
    QVERIFY(!fixture_->dialogs.ran().contains("frmTreatments"));
}

void TestTreatments::sessionNumbering_data()
{
    QTest::addColumn<QString>("refNum");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("next");
    // The next number is the last saved number plus one: three saved sessions give 4, and none
    // gives 1. The lookup passes the visit first, then the hospital number.
    QTest::newRow("after sessions 1 to 3")
        << "C990101E"
        << "Clinical_Area..sp_Laser_Get_PatientLastSessionNum 'OP9900101','00100282'" << 4;
    QTest::newRow("first session") << "C990102E"
                                   << "Clinical_Area..sp_Laser_Get_PatientLastSessionNum "
                                      "'400031','00100000'"
                                   << 1;
}

void TestTreatments::sessionNumbering()
{
    QFETCH(QString, refNum);
    QFETCH(QString, statement);
    QFETCH(int, next);
    openCharge(refNum, [&](frmTreatments& form) {
        // The diagnosis is filled first to show that Add clears it.
        form.findChild<QPlainTextEdit*>("txtDiagnosis")->setPlainText("OLD");
        button(form, "cmdAdd")->click();
        QCOMPARE(form.SessionNum(), next);
        QVERIFY(form.AddNew());
        QVERIFY(form.findChild<QPlainTextEdit*>("txtDiagnosis")->toPlainText().isEmpty());
        // The posted grid is reset to one blank row for the new session.
        QCOMPARE(codes(form.findChild<ExamGrid*>("grdPosted")), QStringList{""});
        // In add mode, Add is off until the session is saved, while Save and Print are on.
        QVERIFY(!button(form, "cmdAdd")->isEnabled());
        QVERIFY(button(form, "cmdSave")->isEnabled());
        QVERIFY(button(form, "cmdPrint")->isEnabled());
    });
    QCOMPARE(last("Clinical_Area..sp_Laser_Get_PatientLastSessionNum"), statement);
    // The list is read again under its name with a trailing blank.
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Get_OLExams"),
             QString("CLINICAL_AREA..sp_Laser_Get_OLExams "));
}

void TestTreatments::saveModes_data()
{
    QTest::addColumn<QString>("refNum");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("session"); // picked in the session list; empty for none
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("rows");
    // Fields follow sessionRows: session, document, charge item, exam, diagnosis, remarks, user
    // and posted time. Rows one to three are the stored sessions.
    const QString one = "1|C990101E|LR11|LR11|PROLIFERATIVE DIABETIC RETINOPATHY OD|FIRST "
                        "SESSION, INFERIOR HALF, 1200 BURNS|1001|11/30/2026 09:45:00 AM";
    const QString two = "2|C990101E|LR11|LR11|PROLIFERATIVE DIABETIC RETINOPATHY OD|SUPERIOR "
                        "HALF, 1100 BURNS|1001|12/03/2026 10:00:00 AM";
    const QString three = "3|C990101E|LR11|LR11|PROLIFERATIVE DIABETIC RETINOPATHY OD|FILL-IN, "
                          "NASAL PERIPHERY|1001|12/08/2026 10:15:00 AM";
    // Add numbers the session 4 and stamps it with the clock's time. ItemID stays the charge's
    // LR11, while ExamID takes the posted LR13. The call ends in '1' in add mode; the other rows
    // send '2'.
    QTest::newRow("new session")
        << "C990101E"
        << "OP9900101" << true << ""
        << "LR13"
        << "CLINICAL_AREA..sp_Laser_Save_LogBook 'OP9900101','C990101E','LR11','LR13', 0, "
           "'4','PATIENT''S OD','Seen by Dr. O''Hara','1001','12/11/2026 10:30:15 AM','1'"
        << QStringList{one, two, three,
                       "4|C990101E|LR11|LR13|PATIENT'S OD|Seen by Dr. O'Hara|1001|12/11/2026 "
                       "10:30:15 AM"};
    // Editing session 2 replaces its row in place and keeps that row's own posted time.
    QTest::newRow("session picked in the list")
        << "C990101E"
        << "OP9900101" << false << "2"
        << "LR12"
        << "CLINICAL_AREA..sp_Laser_Save_LogBook 'OP9900101','C990101E','LR11','LR12', 0, "
           "'2','PATIENT''S OD','Seen by Dr. O''Hara','1001','12/03/2026 10:00:00 AM','2'"
        << QStringList{one,
                       "2|C990101E|LR11|LR12|PATIENT'S OD|Seen by Dr. O'Hara|1001|12/03/2026 "
                       "10:00:00 AM",
                       three};
    // The in-patient charge has no saved session, so saving from the list writes session 1 at the
    // clock's time, even though the call ends in '2'.
    QTest::newRow("first session from the patient list")
        << "C990102E"
        << "400031" << false << ""
        << "LR14"
        << "CLINICAL_AREA..sp_Laser_Save_LogBook '400031','C990102E','LR14','LR14', 0, "
           "'1','PATIENT''S OD','Seen by Dr. O''Hara','1001','12/11/2026 10:30:15 AM','2'"
        << QStringList{"1|C990102E|LR14|LR14|PATIENT'S OD|Seen by Dr. O'Hara|1001|12/11/2026 "
                       "10:30:15 AM"};
}

void TestTreatments::saveModes()
{
    QFETCH(QString, refNum);
    QFETCH(QString, idNum);
    QFETCH(bool, add);
    QFETCH(QString, session);
    QFETCH(QString, exam);
    QFETCH(QString, statement);
    QFETCH(QStringList, rows);
    openCharge(refNum, [&](frmTreatments& form) {
        if (add)
            button(form, "cmdAdd")->click();
        if (!session.isEmpty()) {
            pickSession(session);
            button(form, "cmdOtherSessions")->click();
            QCOMPARE(form.SessionNum(), session.toInt());
            QCOMPARE(last("CLINICAL_AREA..sp_Laser_Search_PatientInfo"),
                     "CLINICAL_AREA..sp_Laser_Search_PatientInfo '00100282','OP9900101',"
                     "'C990101E','LR11','" +
                         session + "'");
            QCOMPARE(last("CLINICAL_AREA..sp_Laser_Get_PatientManagement"),
                     "CLINICAL_AREA..sp_Laser_Get_PatientManagement "
                     "'OP9900101','C990101E','LR11','" +
                         session + "'");
        }
        auto* posted = form.findChild<ExamGrid*>("grdPosted");
        // A session holds one exam, so any stored exam is taken back before posting.
        if (!codes(posted).first().isEmpty()) {
            posted->setCurrentCell(0, 1);
            button(form, "cmdTakeBack")->click();
        }
        post(form, exam);
        QCOMPARE(codes(posted), QStringList{exam});
        // The blanks and the newline show that diagnosis and remarks are trimmed before the save.
        form.findChild<QPlainTextEdit*>("txtDiagnosis")->setPlainText(" PATIENT'S OD ");
        form.findChild<QPlainTextEdit*>("txtRemarks")->setPlainText("Seen by Dr. O'Hara\n");
        button(form, "cmdSave")->click();
        QVERIFY(!button(form, "cmdSave")->isEnabled());
        QVERIFY(button(form, "cmdAdd")->isEnabled());
        // Saving leaves add mode as it was.
        QCOMPARE(form.AddNew(), add);
    });
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Save_LogBook").toLower(), statement.toLower());
    QCOMPARE(sessionRows(idNum), rows);
    // The save's transaction is closed by the time the form is gone.
    QVERIFY(!fixture_->session->connection->inTransaction());
}

// Print/Save after Save sends the new session again, as a new one; it stays one session.
void TestTreatments::newSessionSentAgainStaysOne()
{
    openCharge("C990101E", [&](frmTreatments& form) {
        button(form, "cmdAdd")->click();
        post(form, "LR11");
        button(form, "cmdSave")->click();
        // Add mode survives the save, so Print sends the same new-session call again.
        QVERIFY(form.AddNew());
        captureViewer();
        button(form, "cmdPrint")->click();
        QVERIFY(!button(form, "cmdPrint")->isEnabled());
        QVERIFY(button(form, "cmdAdd")->isEnabled());
    });
    const QStringList saves = Statements::startingWith(fixture_->session->connection->trace(),
                                                       "CLINICAL_AREA..sp_Laser_Save_LogBook");
    QCOMPARE(saves.size(), 2);
    QCOMPARE(saves.at(0), saves.at(1));
    // The repeat is still flagged '1', and four rows remain, not five.
    QVERIFY(saves.at(1).endsWith("','1'"));
    QCOMPARE(sessionRows("OP9900101").size(), 4);
    QCOMPARE(viewerCaption_, QString("Laser Patient's Ledger Report"));
}

// Two workstations add a session to the same visit before either saves: both are shown 4. The
// one saving second gets 5, is told so, and its Print/Save keeps 5.
void TestTreatments::addsAtOnceTakeConsecutiveNumbers()
{
    // A second SessionFixture on the same folder plays the other workstation. It is held at the
    // same clock time, so both saves carry equal stamps.
    SessionFixture other(fixture_->folder());
    other.clock.setFixed(fixture_->clock.now());
    other.scriptLogIn();
    QVERIFY(other.startUp());
    frmTreatments otherForm(other.context);
    // The other form is filled directly instead of through the charge list, so it stays open
    // beside the tested one.
    const std::optional<TreatmentInfo> info =
        TreatmentSessions(other.context)
            .patientInfo({"00100282", "OP9900101", "C990101E", "LR11", "1"});
    QVERIFY(info);
    otherForm.showInfo(*info);
    otherForm.loadExams(true);

    openCharge("C990101E", [&](frmTreatments& form) {
        button(form, "cmdAdd")->click();
        button(otherForm, "cmdAdd")->click();
        QCOMPARE(form.SessionNum(), 4);
        QCOMPARE(otherForm.SessionNum(), 4);

        post(otherForm, "LR13");
        otherForm.findChild<QPlainTextEdit*>("txtDiagnosis")->setPlainText("SAVED FIRST");
        button(otherForm, "cmdSave")->click();
        // The first workstation to save keeps the number it was shown.
        QCOMPARE(otherForm.SessionNum(), 4);

        post(form, "LR12");
        form.findChild<QPlainTextEdit*>("txtDiagnosis")->setPlainText("SAVED SECOND");
        button(form, "cmdSave")->click();
        // The second save finds 4 taken and moves to 5.
        QCOMPARE(form.SessionNum(), 5);
        QVERIFY(form.AddNew());
        captureViewer();
        button(form, "cmdPrint")->click();
        QCOMPARE(form.SessionNum(), 5);
    });
    QVERIFY(other.prompt.shown().isEmpty());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const ScriptedPrompt::Shown told = fixture_->prompt.shown().first();
    QCOMPARE(told.text, QString("Another workstation saved session 4 first, so this session was "
                                "saved as session 5."));
    QCOMPARE(told.title, QString("Message"));
    QCOMPARE(told.icon, QMessageBox::Information);

    // The number is read after the write lock is taken, and only for the first save.
    const QStringList sent = fixture_->session->connection->trace().statements();
    // lastIndexOf finds the position of that read in the full trace. read > 0 ensures there is a
    // statement before it, so mid takes four statements starting from the one before the read.
    const qsizetype read = sent.lastIndexOf(
        Statements::lastStartingWith(fixture_->session->connection->trace(),
                                     "Clinical_Area..sp_Laser_Get_PatientLastSessionNum"));
    QVERIFY(read > 0);
    QCOMPARE(sent.mid(read - 1, 4).join('\n').toLower(),
             QString("BEGIN IMMEDIATE\n"
                     "Clinical_Area..sp_Laser_Get_PatientLastSessionNum 'OP9900101','00100282'\n"
                     "CLINICAL_AREA..sp_Laser_Save_LogBook 'OP9900101','C990101E','LR11','LR12', "
                     "0, '5','SAVED SECOND','','1001','12/11/2026 10:30:15 AM','1'\n"
                     "COMMIT")
                 .toLower());
    const QStringList saves = Statements::startingWith(fixture_->session->connection->trace(),
                                                       "CLINICAL_AREA..sp_Laser_Save_LogBook");
    QCOMPARE(saves.size(), 2);
    QCOMPARE(saves.at(0), saves.at(1));
    // mid(3) skips the three stored sessions.
    QCOMPARE(sessionRows("OP9900101").mid(3),
             QStringList({"4|C990101E|LR11|LR13|SAVED FIRST||1001|12/11/2026 10:30:15 AM",
                          "5|C990101E|LR11|LR12|SAVED SECOND||1001|12/11/2026 10:30:15 AM"}));
}

void TestTreatments::oneExamPerSession()
{
    openCharge("C990102E", [&](frmTreatments& form) {
        auto* posted = form.findChild<ExamGrid*>("grdPosted");
        auto* exams = form.findChild<ExamGrid*>("grdExams");
        QCOMPARE(codes(posted), QStringList{""});
        // Posting LR14 takes it off the exam list.
        post(form, "LR14");
        QVERIFY(!codes(exams).contains("LR14"));
        // A second post shows a critical message and changes nothing.
        post(form, "LR13");
        QCOMPARE(fixture_->prompt.shown().size(), 1);
        QCOMPARE(fixture_->prompt.shown().first().text,
                 QString("You are only allowed to post 1 exam per session!"));
        QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
        QCOMPARE(fixture_->prompt.shown().first().icon, QMessageBox::Critical);
        QCOMPARE(codes(posted), QStringList{"LR14"});
        posted->setCurrentCell(0, 1);
        button(form, "cmdTakeBack")->click();
        QCOMPARE(codes(posted), QStringList{""});
        // Taking the exam back restores seven choices, and the next post raises no new message.
        QCOMPARE(codes(exams).size(), 7);
        post(form, "LR13");
        QCOMPARE(codes(posted), QStringList{"LR13"});
        QCOMPARE(fixture_->prompt.shown().size(), 1);
    });
}

// The refused save sends nothing; the printing goes on.
void TestTreatments::blankManagementIsNotSaved()
{
    openCharge("C990101E", [&](frmTreatments& form) {
        auto* posted = form.findChild<ExamGrid*>("grdPosted");
        posted->setCurrentCell(0, 1);
        // Taking back the only exam leaves a blank posted row.
        button(form, "cmdTakeBack")->click();
        button(form, "cmdSave")->click();
        QCOMPARE(fixture_->prompt.shown().size(), 1);
        QCOMPARE(fixture_->prompt.shown().first().text, QString("Can't Save Blank Management!."));
        QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
        QCOMPARE(fixture_->prompt.shown().first().icon, QMessageBox::Critical);
        QVERIFY(button(form, "cmdSave")->isEnabled());
        captureViewer();
        button(form, "cmdPrint")->click();
        // Print shows one more message but still opens the log book, as the caption check below
        // shows.
        QCOMPARE(fixture_->prompt.shown().size(), 2);
    });
    QCOMPARE(last("CLINICAL_AREA..sp_Laser_Save_LogBook"), QString());
    QCOMPARE(viewerCaption_, QString("Laser Patient's Ledger Report"));
    QCOMPARE(sessionRows("OP9900101").size(), 3);
}

void TestTreatments::failedSaveIsToldAndNotPrinted()
{
    // The trigger aborts every insert into tbLaserTreatment with a known text, so the save fails
    // in the database.
    fixture_->alter("CREATE TRIGGER Clinical_Area.fail BEFORE INSERT ON tbLaserTreatment BEGIN "
                    "SELECT RAISE(ABORT, 'injected'); END");
    openCharge("C990102E", [&](frmTreatments& form) {
        post(form, "LR14");
        // Print saves first. The failure shows a critical message carrying the database's text,
        // and Save and Print both stay enabled.
        button(form, "cmdPrint")->click();
        QCOMPARE(fixture_->prompt.shown().size(), 1);
        QCOMPARE(fixture_->prompt.shown().first().title, QString("Critical Error"));
        QVERIFY(fixture_->prompt.shown().first().text.contains("injected"));
        QVERIFY(button(form, "cmdSave")->isEnabled());
        QVERIFY(button(form, "cmdPrint")->isEnabled());
    });
    QVERIFY(!fixture_->dialogs.ran().contains("frmReportViewer"));
    QCOMPARE(sessionRows("400031"), QStringList());
    // No row was written, and no transaction is left open.
    QVERIFY(!fixture_->session->connection->inTransaction());
}

void TestTreatments::logBookPrinted_data()
{
    QTest::addColumn<QString>("refNum");
    QTest::addColumn<QString>("room"); // typed over the room box; null keeps it
    QTest::addColumn<QStringList>("parts");
    // Each part must appear in the report's plain text. A label and its value sit on consecutive
    // lines, as with Room and then OPD.
    QTest::newRow("out-patient with sessions")
        << "C990101E" << QString()
        << QStringList{"LASER TREATMENT LOG BOOK",
                       "TOLENTINO, JUAN DATU",
                       "OP9900101",
                       "C990101E",
                       "Room\nOPD",
                       "YAP ,ALBERT CHUA",
                       "525 SAMPAGUITA ST., UGONG, LAS PIÑAS CITY",
                       "09154325313",
                       "ACCOUNTANT",
                       "LAGUNA TECHNOPARK, BIÑAN, LAGUNA",
                       "11/30/2026",
                       "12/08/2026",
                       "FILL-IN, NASAL PERIPHERY",
                       "3 session(s)."};
    // Without a saved session, the log book says so and names the visit.
    QTest::newRow("in-patient without a session")
        << "C990102E" << QString()
        << QStringList{"O'BRIEN, SEAN PATRICK DELA CRUZ",
                       "400031",
                       "Room\n402",
                       "Age\n68",
                       "DE GUZMAN ,PATRICIA LUNA",
                       "No treatment session is saved for 400031."};
    // A room of only blanks prints OPD, just as an empty room does.
    QTest::newRow("room of blanks") << "C990102E"
                                    << "   " << QStringList{"Room\nOPD"};
}

void TestTreatments::logBookPrinted()
{
    QFETCH(QString, refNum);
    QFETCH(QString, room);
    QFETCH(QStringList, parts);
    openCharge(refNum, [&](frmTreatments& form) {
        // A null room keeps the loaded box; an empty or blank string would replace its text.
        if (!room.isNull())
            form.findChild<QLineEdit*>("txtRoom")->setText(room);
        captureViewer();
        button(form, "cmdPrint")->click();
    });
    QCOMPARE(viewerCaption_, QString("Laser Patient's Ledger Report"));
    for (const QString& part : parts)
        QVERIFY2(viewerText_.contains(part), qPrintable(part + " in " + viewerText_));
    // At least one page was written, and the file starts with the PDF header.
    QVERIFY(viewerPages_ >= 1);
    QFile pdf(pdfs_.filePath("logbook.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void TestTreatments::activityTrail()
{
    openCharge("C990101E", [&](frmTreatments& form) {
        button(form, "cmdAdd")->click();
        post(form, "LR11");
        button(form, "cmdSave")->click();
        button(form, "cmdIgnore")->click();
        pickSession("1");
        button(form, "cmdOtherSessions")->click();
        button(form, "cmdExit")->click();
    });
    // The trail is the second bar-separated field of the last log row. Each click, and opening or
    // leaving the form, adds an entry followed by a semicolon.
    const QString trail = fixture_->logRows().last().section('|', 1, 1);
    QVERIFY2(trail.endsWith("Open Treatment Session Entry Form; Click Add; Click Save; Click "
                            "Ignore; Click Other Session; Click Exit; Exit Treatment Session "
                            "Entry Form; "),
             qPrintable(trail));
}

QTEST_MAIN(TestTreatments)
#include "tst_treatments.moc"
