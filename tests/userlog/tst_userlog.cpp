/*
 * Tests the user log viewer of the main window. Each test function, and each data row, gets a new
 * WindowFixture from init, which opens the window, and loses it in cleanup. Tests reach the viewer
 * either through the main window's menu action or by building frmUserLogs directly with
 * openViewer. They then check what it did against the grid, the prompts the fixture records, modal
 * dialogs caught with dialogs.onNext, and the SQL statements the session's connection traced. The
 * database is queried directly through scalar and fixture rows to get the expected counts and
 * fields.
 */
#include "KeyFilters.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "WindowFixture.h"
#include "frmReportViewer.h"
#include "frmUserLogs.h"
#include "mdiMain.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The user log book on the demo hospital: the password, the viewer's searches, its key filters
// and its printouts.
class TestUserLog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before, and cleanup after, every test function and every row of its data,
    // so no test sees another's window, prompts or statement trace.
    void init();
    void cleanup();
    // Each _data slot fills the table of rows for the test slot of the same name, which reads the
    // current row with QFETCH.
    void passwordGuardsTheViewer_data();
    void passwordGuardsTheViewer();
    void keyFilters_data();
    void keyFilters();
    void userIdBoxTyping_data();
    void userIdBoxTyping();
    void typingMovesToTheFirstMatchingUser();
    void viewerListsAndShowsDetails();
    void searchDateIncludesBothDays();
    void printingOptions_data();
    void printingOptions();

private:
    // Runs the query on a connection from the fixture and returns the first field as text; used
    // for counts and single lookups.
    QString scalar(const QString& sql) const;
    // QStringList::contains matches whole entries, so the statement must equal a traced one apart
    // from letter case, including its blanks and quotes.
    bool ran(const QString& statement) const;
    std::unique_ptr<frmUserLogs> openViewer();

    // Dereferenced by every helper, so helpers are only valid between init and cleanup.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestUserLog::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    // Prompts raised while opening the window are dropped, so tests can compare the exact number
    // of prompts their own actions raised.
    fixture_->prompt.clear();
}

void TestUserLog::cleanup()
{
    fixture_.reset();
}

QString TestUserLog::scalar(const QString& sql) const
{
    return fixture_->connect()->open(sql).field(0).toString();
}

bool TestUserLog::ran(const QString& statement) const
{
    return fixture_->session->connection->trace().statements().contains(statement,
                                                                        Qt::CaseInsensitive);
}

std::unique_ptr<frmUserLogs> TestUserLog::openViewer()
{
    auto viewer = std::make_unique<frmUserLogs>(fixture_->context);
    // Tests rely on load doing the opening work: writing the log entry and running the full
    // search, as viewerListsAndShowsDetails checks.
    viewer->load();
    return viewer;
}

void TestUserLog::passwordGuardsTheViewer_data()
{
    QTest::addColumn<QStringList>("attempts"); // typed before each Ok
    // Number of Invalid Password prompts expected, which is also the number of refused attempts.
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("opened");
    QTest::newRow("right at once") << QStringList({"LASER"}) << 0 << true;
    QTest::newRow("wrong, then right") << QStringList({"laser", "LASER"}) << 1 << true;
    // The only attempt is refused and the list ends, so the handler falls through to Cancel.
    QTest::newRow("wrong, then cancelled") << QStringList({"LASE"}) << 1 << false;
    QTest::newRow("empty") << QStringList({""}) << 1 << false;
}

void TestUserLog::passwordGuardsTheViewer()
{
    QFETCH(QStringList, attempts);
    QFETCH(int, refusals);
    QFETCH(bool, opened);
    QStringList boxAfterRefusal;
    // Catches the next modal dialog, the password box. A box whose echo mode is not Password is
    // rejected at once, so the opened and refusal checks fail. Each attempt is typed and sent with
    // Enter; an accepted dialog ends the loop. After a refusal, the box's text is saved to prove
    // it was cleared. When every attempt is refused, Cancel is clicked and its result returned.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        if (box->echoMode() != QLineEdit::Password)
            return int(QDialog::Rejected);
        for (const QString& attempt : attempts) {
            QTest::keyClicks(box, attempt);
            QTest::keyClick(box, Qt::Key_Return); // Enter in the box is Ok
            if (dialog.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            boxAfterRefusal.append(box->text());
        }
        dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return dialog.result();
    });
    fixture_->window->findChild<QAction*>(QStringLiteral("mnuLogUser"))->trigger();
    QCOMPARE(fixture_->prompt.shown().size(), refusals);
    for (const Prompt::Shown& box : fixture_->prompt.shown()) {
        QCOMPARE(box.text, QStringLiteral("Invalid Password!"));
        QCOMPARE(box.title, QStringLiteral("Critical Error"));
    }
    // Expects one empty string per refusal; for "wrong, then right" that is a list with a single
    // empty string.
    QCOMPARE(boxAfterRefusal, QStringList(QList<QString>(refusals, QString())));
    // dialogs.ran names the dialogs that were run, so the viewer appears only when a password was
    // accepted.
    QCOMPARE(fixture_->dialogs.ran().contains(QStringLiteral("frmUserLogs")), opened);
    QVERIFY(ran("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo"));
}

void TestUserLog::keyFilters_data()
{
    QTest::addColumn<int>("filter"); // 0 FilterKeyToSet, 1 FilterCommaBlank
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    // The key code the filter returns, or 0 when it drops the key.
    QTest::addColumn<int>("kept");
    const QString allowed = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ,.-/ ";
    // The key is capitalised before it is checked against the set, so 'q' comes back as 'Q'.
    QTest::newRow("lower case becomes capital") << 0 << allowed << int('q') << int('Q');
    QTest::newRow("digit") << 0 << allowed << int('7') << int('7');
    QTest::newRow("slash") << 0 << allowed << int('/') << int('/');
    QTest::newRow("other punctuation") << 0 << allowed << int('!') << 0;
    QTest::newRow("apostrophe") << 0 << allowed << int('\'') << 0;
    // The set given is only digits, so even the capitalised letter is refused.
    QTest::newRow("letter outside a set of digits") << 0 << "0123" << int('a') << 0;
    // These control codes come back unchanged though they are not in the set.
    for (int control : {8, 9, 13, 27})
        QTest::addRow("control %d", control) << 0 << allowed << control << control;
    // FilterCommaBlank refuses a comma or blank while the text is empty or only blanks, allows a
    // first comma after text, and refuses a second one.
    QTest::newRow("comma first") << 1 << "" << int(',') << 0;
    QTest::newRow("blank first") << 1 << "  " << int(' ') << 0;
    QTest::newRow("letter first") << 1 << "" << int('A') << int('A');
    QTest::newRow("first comma") << 1 << "DELA CRUZ" << int(',') << int(',');
    QTest::newRow("second comma") << 1 << "DELA, CRUZ" << int(',') << 0;
    QTest::newRow("blank after text") << 1 << "DELA" << int(' ') << int(' ');
}

void TestUserLog::keyFilters()
{
    QFETCH(int, filter);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, kept);
    QCOMPARE(filter == 0 ? KeyFilters::FilterKeyToSet(text, key)
                         : KeyFilters::FilterCommaBlank(text, key),
             kept);
}

void TestUserLog::userIdBoxTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Typing goes through the box's own key handling, so both filters apply per key; ", a" loses
    // the comma and blank and gives "A", and "a,b,c" keeps only the first comma: "A,BC".
    QTest::newRow("lower case shows as capitals") << "ab1"
                                                  << "AB1";
    QTest::newRow("comma or blank into an empty box") << ", a"
                                                      << "A";
    QTest::newRow("second comma") << "a,b,c"
                                  << "A,BC";
    QTest::newRow("punctuation outside the set") << "a!?'b"
                                                 << "AB";
    QTest::newRow("the set's punctuation") << "a.-/ b"
                                           << "A.-/ B";
}

void TestUserLog::userIdBoxTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto viewer = openViewer();
    auto* box = viewer->findChild<QLineEdit*>(QStringLiteral("txtUserID"));
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), shown);
}

void TestUserLog::typingMovesToTheFirstMatchingUser()
{
    auto viewer = openViewer();
    auto* grid = viewer->findChild<PatientGrid*>(QStringLiteral("grdLogs"));
    auto* box = viewer->findChild<QLineEdit*>(QStringLiteral("txtUserID"));
    // Needs a filled grid, so that the last row and the search for its user are meaningful.
    QVERIFY(grid->rowCount() > 2);
    // Column 1 holds the user ID and column 0 the log sequence. The scan below always stops,
    // because the last row itself matches.
    const QString last = grid->text(grid->rowCount() - 1, 1);
    int first = 0;
    while (grid->text(first, 1) != last)
        ++first;
    const QString firstLog = grid->text(first, 0);
    QTest::keyClicks(box, last);
    // The whole ID typed must select the first row with that user, not the last.
    QCOMPARE(grid->currentText(0), firstLog);
    // Every key searched the log by the text typed before it.
    QVERIFY(ran("Clinical_Area..sp_Laser_Search_User '1','" + last.chopped(1) + "',''"));
    // A prefix that matches no row leaves the current row where it was, though the search by
    // the typed text listed fewer rows.
    QTest::keyClicks(box, QStringLiteral("Z"));
    // After "Z", no row matches the typed text, so both columns of the current row must be
    // unchanged.
    QCOMPARE(grid->currentText(0), firstLog);
    QCOMPARE(grid->currentText(1), last);
}

void TestUserLog::viewerListsAndShowsDetails()
{
    auto viewer = openViewer();
    // The first log row must record that the viewer was opened.
    QVERIFY(fixture_->logRows().front().contains("Open User Logs;"));
    QVERIFY(ran("Clinical_Area..sp_Laser_Search_User '3','',''"));
    auto* grid = viewer->findChild<PatientGrid*>(QStringLiteral("grdLogs"));
    // After load the grid lists every login in the table.
    QCOMPARE(grid->rowCount(),
             scalar("SELECT count(*) FROM Clinical_Area.tbLaser_UserLogin").toInt());
    // These columns may be hidden or given zero width; column 0 is still read through text().
    for (int column : {0, 4, 5})
        QVERIFY(grid->isColumnHidden(column) || grid->columnWidth(column) == 0);
    for (const char* name : {"dtpFrom", "dtpTo"})
        QCOMPARE(viewer->findChild<QDateEdit*>(QLatin1String(name))->text(),
                 QStringLiteral("12/11/2026"));

    // Row 3 needs at least four rows in the grid.
    const int row = 3;
    const QString sequence = grid->text(row, 0);
    // Called directly with a row index; it runs search mode '2' with that row's sequence and fills
    // the detail fields.
    viewer->ShowDetails(row);
    QVERIFY(ran("Clinical_Area..sp_Laser_Search_User '2','" + sequence + "',''"));
    // Fixture rows come back with their fields joined by '|', so the split gives EmployeeID, then
    // Remarks. A sequence names exactly one login.
    const QStringList expected = fixture_->rows(
        "SELECT EmployeeID, Remarks FROM Clinical_Area.tbLaser_UserLogin WHERE LogSequence = " +
        sequence);
    QCOMPARE(expected.size(), 1);
    const QStringList fields = expected.front().split('|');
    QCOMPARE(viewer->findChild<QLineEdit*>(QStringLiteral("txtLogUserID"))->text(), fields[0]);
    QCOMPARE(viewer->findChild<QLineEdit*>(QStringLiteral("txtLogUserName"))->text(),
             scalar("SELECT EmployeeName FROM Password.tbEmployee WHERE EmployeeCode = '" +
                    fields[0] + "'"));
    QCOMPARE(viewer->findChild<QPlainTextEdit*>(QStringLiteral("txtActivities"))->toPlainText(),
             fields[1]);
    QCOMPARE(viewer->findChild<QLineEdit*>(QStringLiteral("txtLogLoginDate"))->text(),
             grid->text(row, 3));
    // Clear must empty the activities box that ShowDetails filled.
    viewer->findChild<QPushButton*>(QStringLiteral("cmdClear"))->click();
    QCOMPARE(viewer->findChild<QPlainTextEdit*>(QStringLiteral("txtActivities"))->toPlainText(),
             QString());
}

void TestUserLog::searchDateIncludesBothDays()
{
    auto viewer = openViewer();
    viewer->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate(2026, 12, 1));
    viewer->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(QDate(2026, 12, 2));
    viewer->findChild<QPushButton*>(QStringLiteral("cmdSearchDate"))->click();
    // Mode '4' gets both picker dates as month/day/year text.
    QVERIFY(ran("Clinical_Area..sp_Laser_Search_User '4','12/01/2026','12/02/2026'"));
    auto* grid = viewer->findChild<PatientGrid*>(QStringLiteral("grdLogs"));
    // The count ends before the day after the To date, so every login on the To day is included,
    // as the viewer's search must do.
    const int expected = scalar("SELECT count(*) FROM Clinical_Area.tbLaser_UserLogin WHERE "
                                "LoginDate >= '2026-12-01' AND LoginDate < '2026-12-03'")
                             .toInt();
    // At least two logins are needed, or the test could pass without telling the two days apart.
    QVERIFY(expected > 1);
    QCOMPARE(grid->rowCount(), expected);
    for (int row = 0; row < grid->rowCount(); ++row)
        QVERIFY(grid->text(row, 3).startsWith("12/01/2026") ||
                grid->text(row, 3).startsWith("12/02/2026"));
    // A Sunday without runs: said so, and nothing listed.
    viewer->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate(2026, 12, 6));
    viewer->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(QDate(2026, 12, 6));
    viewer->findChild<QPushButton*>(QStringLiteral("cmdSearchDate"))->click();
    QCOMPARE(grid->rowCount(), 0);
    // Counting exactly one prompt relies on init having cleared those raised while opening the
    // window.
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().front().text,
             QStringLiteral("No user logged in from 12/06/2026 to 12/06/2026."));
}

void TestUserLog::printingOptions_data()
{
    // Selects the radio button optPrint0, optPrint1 or optPrint2.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("userId");  // typed into the search box
    QTest::addColumn<int>("detailRow");   // -1: no row's details shown
    QTest::addColumn<QString>("refusal"); // empty: printed
    // A %1 in it is replaced by the sequence of the shown row. These print statements have blanks
    // after the commas, unlike the viewer's searches, and ran compares whole strings.
    QTest::addColumn<QString>("statement");
    QTest::newRow("all") << 0 << "" << -1 << ""
                         << "Clinical_Area..sp_Laser_Search_User '3', '', ''";
    QTest::newRow("one user") << 1 << "1001" << -1 << ""
                              << "Clinical_Area..sp_Laser_Search_User '1', '1001', ''";
    QTest::newRow("one user, blank")
        << 1 << "" << -1 << "Cannot Print Your Request because the User ID is blank."
        << "";
    QTest::newRow("selected log") << 2 << "" << 1 << ""
                                  << "Clinical_Area..sp_Laser_Search_User '2', '%1', ''";
    QTest::newRow("selected log, none shown")
        << 2 << "" << -1 << "Cannot Print Your Request because you did not choose any user."
        << "";
}

void TestUserLog::printingOptions()
{
    QFETCH(int, option);
    QFETCH(QString, userId);
    QFETCH(int, detailRow);
    QFETCH(QString, refusal);
    QFETCH(QString, statement);
    auto viewer = openViewer();
    auto* grid = viewer->findChild<PatientGrid*>(QStringLiteral("grdLogs"));
    viewer->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(userId);
    QString sequence;
    // Option 2 prints the log whose details are shown, so the row is made current, its details are
    // shown, and its sequence is kept for the expected statement.
    if (detailRow >= 0) {
        grid->setCurrentCell(detailRow, 1);
        viewer->ShowDetails(detailRow);
        sequence = grid->text(detailRow, 0);
    }
    auto* panel = viewer->findChild<QGroupBox*>(QStringLiteral("fraPrinting"));
    // The printing panel stays hidden until Print is clicked, and a finished print hides it again.
    QVERIFY(panel->isHidden());
    viewer->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(!panel->isHidden());
    QString caption;
    QString text;
    int pages = 0;
    QTemporaryDir pdfs;
    // Catches the report viewer, keeps its caption and text, writes it to a PDF file, whose page
    // count writePdf returns, and then rejects it to close it.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        auto* report = qobject_cast<frmReportViewer*>(&dialog);
        caption = report->windowTitle();
        text = report->report().plainText();
        pages = report->report().writePdf(pdfs.filePath("logs.pdf"));
        return int(QDialog::Rejected);
    });
    fixture_->prompt.clear();
    // Only prompts and statements raised by the print option count from here on.
    fixture_->session->connection->trace().clear();
    viewer->findChild<QRadioButton*>(QStringLiteral("optPrint%1").arg(option))->setChecked(true);
    viewer->findChild<QPushButton*>(QStringLiteral("cmdPrintOption"))->click();
    // A refused request shows one "Message" prompt, never opens the report, so caption stays
    // empty, and writes no print entry to the log.
    if (!refusal.isEmpty()) {
        QCOMPARE(fixture_->prompt.shown().size(), 1);
        QCOMPARE(fixture_->prompt.shown().front().text, refusal);
        QCOMPARE(fixture_->prompt.shown().front().title, QStringLiteral("Message"));
        QVERIFY(caption.isEmpty());
        QVERIFY(!fixture_->logRows().front().contains("Click print User Logs;"));
        return;
    }
    QVERIFY(fixture_->logRows().front().contains(" Print User Logs;Click print User Logs;"));
    // On failure, every traced statement is printed so the query actually sent can be seen.
    QVERIFY2(ran(sequence.isEmpty() ? statement : statement.arg(sequence)),
             qPrintable(fixture_->session->connection->trace().statements().join('\n')));
    QCOMPARE(caption, QStringLiteral("User Logs"));
    const SessionState& session = *fixture_->session;
    QVERIFY(text.contains(session.Company) && text.contains(session.Address1));
    QVERIFY(text.contains("USER LOGS"));
    // Matches each option's rows: all logins, user 1001's, or the single selected sequence. For
    // option 2 the report must then say "1 log(s)".
    const QString where = option == 0   ? QStringLiteral("1 = 1")
                          : option == 1 ? QStringLiteral("EmployeeID = '1001'")
                                        : "LogSequence = " + sequence;
    const int logs =
        scalar("SELECT count(*) FROM Clinical_Area.tbLaser_UserLogin WHERE " + where).toInt();
    QVERIFY2(text.contains(QString::number(logs) + " log(s)"), qPrintable(text));
    QVERIFY(pages >= 1);
    QFile pdf(pdfs.filePath("logs.pdf"));
    // A PDF file starts with the five bytes "%PDF-".
    QVERIFY(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
    QVERIFY(panel->isHidden());
}

// Creates the application and runs every private slot in declaration order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUserLog)
#include "tst_userlog.moc"
