/*
 * Tests of the start-up routine modHeartStart::Main and of the user-log trail kept by
 * clsFunction::Update_LogFile and modHeartStart::LogOut. Each test gets its own SessionFixture,
 * whose clock is fixed at 12/11/2026 07:05:09, so log-in times are known. The tests check the
 * order of the start-up statements, the log row written at log-in, the single critical prompt when
 * start-up fails, and which rows are open or closed afterwards. logRows sees only rows written
 * since the fixture was built.
 */
#include "SessionFixture.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "modHeartStart.h"

#include <QtTest>

// The start-up routine and the activity trail, on a demo hospital of their own.
class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    // Fixing the clock here makes the login time string and the log row's date predictable in
    // every test.
    void init();
    void cleanup();
    void logsInInOrderAndWritesTheLogInRow();
    void refusedLogInRowLeavesTheLogAsItWas();
    void cancelledLogInLeavesNoRowAndNoSession();
    void stopsWithItsMessageAndNoLogRow_data();
    void stopsWithItsMessageAndNoLogRow();
    void patientSearchFailureEndsSilentlyWithTheRowOpen();
    void emptyUserLogSendsAnEmptySequence();
    void activitiesFollowLogInDirectly();
    void activityWithoutOpenRowSendsEmptyRemarks();
    void logOutClosesTheRow();
    void aRunLeftOpenDoesNotMixIntoTheNextTrail();

private:
    std::unique_ptr<SessionFixture> fixture_;
};

void TestStartUp::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->clock.setFixed(QDateTime(QDate(2026, 12, 11), QTime(7, 5, 9)));
}

void TestStartUp::cleanup()
{
    fixture_.reset();
}

void TestStartUp::logsInInOrderAndWritesTheLogInRow()
{
    // The log-in script must be queued before startUp, which runs the log-in dialog.
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    SessionState& session = *fixture_->session;
    QCOMPARE(session.EmployeeCode, QString("1001"));
    QCOMPARE(session.LoginTime, QString("12/11/2026 07:05:09 AM"));
    QCOMPARE(session.Company, QString("SAN ISIDRO VALLEY MEDICAL CENTER"));
    QCOMPARE(session.Address1, QString("88 KALAYAAN AVENUE, DILIMAN, QUEZON CITY"));
    QVERIFY(session.admission && session.patientMaster && session.codeSearch && session.drug);

    // Positions in the trace prove the order: hospital info, then the sequence, then exactly one
    // log-in call.
    const QStringList sent = session.connection->trace().statements();
    const qsizetype info = sent.indexOf("Select * from Patient_Data..tbHospitalInfo");
    const qsizetype sequence = sent.indexOf(
        "Select Max(logsequence) + 1  as LogSequence from Clinical_Area..tbLaser_UserLogin");
    const QStringList logIns = sent.filter("SP_Laser_UserLogin");
    QVERIFY(info >= 0);
    QVERIFY(sequence > info);
    QCOMPARE(logIns.size(), 1);
    QVERIFY(sent.indexOf(logIns.first()) > sequence);
    QCOMPARE(logIns.first(), QString("Clinical_Area..SP_Laser_UserLogin '24','1001', 'LogIn:', "
                                     "'12/11/2026 07:05:09 AM', ''"));
    // The sequence is drawn under the write lock of the transaction that writes the row.
    QCOMPARE(sent.mid(sequence - 1, 4).join('\n').toLower(),
             QString("BEGIN IMMEDIATE\n"
                     "Select Max(logsequence) + 1  as LogSequence from "
                     "Clinical_Area..tbLaser_UserLogin\n"
                     "Clinical_Area..SP_Laser_UserLogin '24','1001', 'LogIn:', "
                     "'12/11/2026 07:05:09 AM', ''\n"
                     "COMMIT")
                 .toLower());
    // Log-in leaves one open row for employee 1001 whose remarks start as "LogIn:".
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:|open"});
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

void TestStartUp::refusedLogInRowLeavesTheLogAsItWas()
{
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // function was built on the session's connection, so it is destroyed before the session.
    fixture_->function.reset();
    fixture_->session.reset();
    // The second start-up must fail when it inserts its log row.
    fixture_->alter("CREATE TRIGGER Clinical_Area.refuseLogIn BEFORE INSERT ON tbLaser_UserLogin "
                    "BEGIN SELECT RAISE(ABORT, 'log-in refused'); END");

    fixture_->scriptLogIn();
    QVERIFY(!fixture_->startUp());
    // Exactly one prompt, carrying the fixed prefix and the database's error text.
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const QString shown = fixture_->prompt.shown().first().text;
    QVERIFY2(shown.startsWith("The program cannot start: ") && shown.contains("log-in refused"),
             qPrintable(shown));
    // The run left open stays open: closing it belongs to the row that was refused.
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:|open"});
}

void TestStartUp::cancelledLogInLeavesNoRowAndNoSession()
{
    // Rejecting the log-in dialog ends start-up before anything else runs or is written.
    fixture_->dialogs.onNext([](QDialog&) { return QDialog::Rejected; });
    QVERIFY(!fixture_->startUp());
    QCOMPARE(fixture_->dialogs.ran(), QStringList{"frmLogin"});
    QVERIFY(fixture_->logRows().isEmpty());
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

void TestStartUp::stopsWithItsMessageAndNoLogRow_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("message");
    // Each row breaks one thing that start-up reads and gives the message it must show.
    QTest::newRow("drug list") << "DROP TABLE Build_File.tbInvMaster"
                               << "Cannot load supplies list.";
    QTest::newRow("drug") << "DROP TABLE Build_File.tbInvent"
                          << "Cannot load supplies information.";
    QTest::newRow("hospital information")
        << "DELETE FROM Patient_Data.tbHospitalInfo"
        << "The hospital information (Patient_Data..tbHospitalInfo) "
           "is missing; the program cannot start.";
}

void TestStartUp::stopsWithItsMessageAndNoLogRow()
{
    QFETCH(QString, breakage);
    QFETCH(QString, message);
    // The hospital is broken before the log-in is scripted and start-up runs.
    fixture_->alter(breakage);
    fixture_->scriptLogIn();
    QVERIFY(!fixture_->startUp());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const Prompt::Shown& shown = fixture_->prompt.shown().first();
    QCOMPARE(shown.text, message);
    // The failure prompt is critical and offers only OK.
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(fixture_->logRows().isEmpty());
}

void TestStartUp::patientSearchFailureEndsSilentlyWithTheRowOpen()
{
    // A missing patient table makes start-up fail after the log row is written; no prompt is
    // shown, and the row stays open.
    fixture_->alter("DROP TABLE Patient_Data.tbPatient");
    fixture_->scriptLogIn();
    QVERIFY(!fixture_->startUp());
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:|open"});
}

void TestStartUp::emptyUserLogSendsAnEmptySequence()
{
    // With the log table empty, Max(logsequence) + 1 is NULL, so the log-in call sends '' as its
    // sequence.
    fixture_->connect()->execute("TRUNCATE TABLE Clinical_Area..tbLaser_UserLogin");
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    QVERIFY(fixture_->session->connection->trace().statements().contains(
        "Clinical_Area..SP_Laser_UserLogin '','1001', 'LogIn:', '12/11/2026 07:05:09 AM', ''"));
}

void TestStartUp::activitiesFollowLogInDirectly()
{
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // Each activity is appended to the remarks of the employee's open row, after "LogIn:".
    fixture_->function->Update_LogFile("1001", "Open Request Entry Form; ");
    fixture_->function->Update_LogFile("1001", "Click Save; ");
    QCOMPARE(fixture_->logRows(),
             QStringList{"1001|LogIn:Open Request Entry Form; Click Save; |open"});
}

void TestStartUp::activityWithoutOpenRowSendsEmptyRemarks()
{
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // Employee 9999 has no open row, so the remarks call is sent with an empty text.
    fixture_->function->Update_LogFile("9999", "Click Save; ");
    QCOMPARE(fixture_->session->connection->trace().statements().last(),
             QString("Clinical_Area..sp_Laser_UpdateLogRemarks '9999', ''"));
}

void TestStartUp::logOutClosesTheRow()
{
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // LogOut adds "Exit program;", closes the row and drops the session's codeSearch and user.
    modHeartStart::LogOut(fixture_->context);
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:Exit program;|closed"});
    QVERIFY(!fixture_->session->codeSearch && !fixture_->session->user);
}

void TestStartUp::aRunLeftOpenDoesNotMixIntoTheNextTrail()
{
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    fixture_->function->Update_LogFile("1001", "Open Request Entry Form; ");
    fixture_->function.reset();
    fixture_->session.reset();

    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    fixture_->function->Update_LogFile("1001", "Click Save; ");
    modHeartStart::LogOut(fixture_->context);
    QCOMPARE(fixture_->logRows(), QStringList({"1001|LogIn:Open Request Entry Form; |closed",
                                               "1001|LogIn:Click Save; Exit program;|closed"}));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
