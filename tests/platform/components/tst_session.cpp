// The session component clsCurrentUser and its log-in dialog frmLogin, driven through
// ScriptedDialogs: every action fills the dialog, presses its own buttons and reads what it shows.

#include "HospitalCreator.h"
#include "LoginDialog.h"
#include "PasswordHash.h"
#include "clsCurrentUser.h"
#include "db/Connection.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks up a control of the dialog by object name and widget type. A control that is missing, or
// is of another type, stops the whole run with qFatal, so a renamed control fails at once instead
// of leaving a null pointer to crash on later.
template <typename Widget> Widget* child(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("frmLogin has no control %s", name);
    return widget;
}

// What a script types into the dialog. Tests fill it positionally with braces, so field order
// matters. {code, password} alone leaves the rest at their defaults: the embedded hospital, no
// connection string, and the trace off.
struct Typed {
    QString code{};
    QString password{};
    bool sqlServer = false;
    QString connectionString{};
    bool trace = false;
    QString traceFile{};
};

// Types a Typed into the dialog the way a user would. The radio button and check box are clicked
// rather than set, so the dialog's own toggle handlers run; dialogShape shows that these clicks
// switch the dependent text boxes on and off.
void fill(QDialog& dialog, const Typed& typed)
{
    child<QLineEdit>(dialog, "txtEmployeeCode")->setText(typed.code);
    child<QLineEdit>(dialog, "txtPassword")->setText(typed.password);
    QTest::mouseClick(child<QRadioButton>(dialog, typed.sqlServer ? "optSqlServer" : "optEmbedded"),
                      Qt::LeftButton);
    // The connection string is typed only for a SQL Server attempt, so an embedded attempt leaves
    // whatever string the dialog already shows untouched.
    if (typed.sqlServer)
        child<QLineEdit>(dialog, "txtConnectionString")->setText(typed.connectionString);
    auto* trace = child<QCheckBox>(dialog, "chkTrace");
    // A click toggles the box, so it is clicked only when its state differs from the wanted one.
    // An unconditional click would switch the trace off on a second fill that already had it on.
    if (trace->isChecked() != typed.trace)
        QTest::mouseClick(trace, Qt::LeftButton);
    if (typed.trace)
        child<QLineEdit>(dialog, "txtTraceFile")->setText(typed.traceFile);
}

// The click is handled synchronously, so the dialog's check has run by the time this returns. Its
// message and result can be read right after.
void pressOK(QDialog& dialog)
{
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
}

// Returns the dialog's result, which has the same int(QDialog&) shape as a ScriptedDialogs action.
// That is why newLogInEndsTheEarlierSession can hand pressCancel over as an action by itself.
int pressCancel(QDialog& dialog)
{
    QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    return dialog.result();
}

QString messageOf(QDialog& dialog)
{
    return child<QLabel>(dialog, "lblMessage")->text();
}

// Fills, presses OK and hands back the dialog's result.
ScriptedDialogs::Action logIn(const Typed& typed)
{
    // Captures typed by value, because the action runs later inside ShowMain, after the caller's
    // temporary Typed is gone.
    return [typed](QDialog& dialog) {
        fill(dialog, typed);
        pressOK(dialog);
        return dialog.result();
    };
}

// The single text shown for a wrong password, an unknown, empty or inactive code, and an employee
// of another department. failingAttempts expects this same text for every one of those rows, so
// the message never tells which part was wrong.
const QString refusedText = QStringLiteral("The employee code or password is not correct.");

// A port on this machine whose connections the system accepts and nobody ever answers.
class SilentServer {
public:
    // sin_port stays zero from the value-initialisation, so bind lets the system choose a free
    // loopback port, and getsockname reads the chosen port back. listen lets the system complete
    // handshakes up to its backlog, but nothing ever calls accept or writes, so a client connects
    // and then waits for an answer that never comes.
    SilentServer()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket_, 8) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("cannot listen on the loopback");
        port_ = ntohs(address.sin_port);
    }
    // Copying is deleted so that only one object owns the descriptor and it is closed exactly
    // once.
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

} // namespace

// Each test builds its own clsCurrentUser through makeUser and scripts the dialog it will show.
// The hospital database is shared by all tests, while the settings file and trace file are fresh
// for every test.
class TestSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoLogInSucceeds();
    void dialogShape();
    void firstUseCreatesTheDemoHospital();
    void failingAttempts_data();
    void failingAttempts();
    void retryAfterFailureLogsIn();
    void departmentIsNotCheckedWhenUnset();
    void cancelLeavesNoConnection();
    void newLogInEndsTheEarlierSession();
    void rememberedChoiceComesBack();
    void failedChoiceIsNotRemembered();
    void unchangedChoiceIsNotWrittenAgain();
    void logonDataFromTheConnectionString();
    void traceFileReceivesStatements();
    void traceFileIsPrivateAndBounded();
    void passwordIsNeverKept_data();
    void passwordIsNeverKept();
    void passwordKeptEarlierIsWiped();
    void serverPasswordIsAskedEachTime();
    void outdatedHashIsReplacedAtLogIn();
    void silentServerGivesUpAndTellsWhy();
    void longMessageIsShownWhole();
    void enterInEmployeeCodeMovesToPassword();

private:
    std::unique_ptr<clsCurrentUser> makeUser(ScriptedDialogs& dialogs);

    // Lives for the whole run and holds the demo hospital and the foreign folder that initTestCase
    // creates once.
    QTemporaryDir dir_;
    QString hospital_;
    QString foreign_;
    // Recreated by init before each test, so that the settings file and the trace file start out
    // absent every time.
    std::unique_ptr<QTemporaryDir> perTest_;
    std::unique_ptr<QSettings> settings_;
};

// Test mode sends QStandardPaths to test locations, so nothing the code under test stores there
// reaches the real user's folders.
void TestSession::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir_.isValid());
    hospital_ = dir_.filePath(QStringLiteral("hospital"));
    // Builds the demo hospital a single time. Tests that change it, such as
    // outdatedHashIsReplacedAtLogIn, leave their changes in place for the tests that run after
    // them.
    hospitaldb::HospitalCreator::create(hospital_, hospitaldb::DemoSize::Demo, false);
    // Employee 1002 of the laser department leaves: inactive from now on.
    auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(hospital_));
    connection->execute(
        QStringLiteral("UPDATE Password..tbEmployee SET Active = 'N' WHERE EmployeeCode = '1002'"));

    // A folder that holds a file of a hospital database's name that is not one.
    foreign_ = dir_.filePath(QStringLiteral("foreign"));
    // Holds one file that bears a hospital database file's name but contains plain text. It lets a
    // test check that such a folder is refused and never written to.
    QVERIFY(QDir().mkpath(foreign_));
    QFile file(foreign_ + QStringLiteral("/Clinical_Area.db"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("these are somebody else's notes\n");
}

void TestSession::init()
{
    perTest_ = std::make_unique<QTemporaryDir>();
    QVERIFY(perTest_->isValid());
    // An INI file inside the per-test folder, so a choice remembered by one test cannot reach
    // another.
    settings_ = std::make_unique<QSettings>(perTest_->filePath(QStringLiteral("session.ini")),
                                            QSettings::IniFormat);
}

void TestSession::cleanup()
{
    // The settings object is destroyed first, because QSettings writes unsaved changes when it is
    // destroyed. Doing so after the folder were removed would write into a folder that no longer
    // exists.
    settings_.reset();
    perTest_.reset();
}

std::unique_ptr<clsCurrentUser> TestSession::makeUser(ScriptedDialogs& dialogs)
{
    // Binds the user to the scripted dialogs and to this test's settings. The preparer builds a
    // demo hospital in a folder that has none yet, which is what firstUseCreatesTheDemoHospital
    // relies on. The department code LR means employee 2001 of another department is refused
    // unless a test clears it.
    auto user = std::make_unique<clsCurrentUser>(dialogs, settings_.get());
    user->setDemoFolder(hospital_);
    user->setDemoFolderPreparer([](const QString& folder) {
        hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, false);
    });
    user->setTraceFile(perTest_->filePath(QStringLiteral("trace.txt")));
    user->setPasswordDeptCode(QStringLiteral("LR"));
    return user;
}

void TestSession::demoLogInSucceeds()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    // Before ShowMain there is no session and no connection.
    QVERIFY(!user->Connected());
    QVERIFY(!user->sqlconnection());

    dialogs.onNext(logIn({QStringLiteral("1001"), QStringLiteral("demo")}));
    user->ShowMain();

    // Exactly one dialog ran, so a successful first attempt needed no second dialog.
    QCOMPARE(dialogs.ran(), QStringList{QStringLiteral("frmLogin")});
    QVERIFY(user->Connected());
    QCOMPARE(user->EmployeeCode(), QStringLiteral("1001"));
    QCOMPARE(user->employeename(), QStringLiteral("MARISOL T. GATCHALIAN, RN"));
    QCOMPARE(user->ServerName(), hospital_);
    // An embedded log-in has no user ID and no server password.
    QCOMPARE(user->UserID(), QString());
    QCOMPARE(user->serverpassword(), QString());
    QVERIFY(user->sqlconnection());
    db::RowSet rows = user->sqlconnection()->open(
        QStringLiteral("Select Company from Patient_Data..tbHospitalInfo"));
    QCOMPARE(rows.count(), 1);
    QVERIFY(!rows[QStringLiteral("Company")].toString().isEmpty());
    // The trace was left off, so its file is never created.
    QVERIFY(!QFile::exists(perTest_->filePath(QStringLiteral("trace.txt"))));
}

void TestSession::dialogShape()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext([](QDialog& dialog) {
        // Activating the layout applies its size constraint now, so minimumSize and maximumSize
        // are compared as the dialog will show them.
        dialog.layout()->activate();
        [&] {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmLogin"));
            QCOMPARE(dialog.metaObject()->className(), "frmLogin");
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize()); // fixed size
            QCOMPARE(child<QLineEdit>(dialog, "txtPassword")->echoMode(), QLineEdit::Password);
            QVERIFY(child<QRadioButton>(dialog, "optEmbedded")->isChecked()); // the default
            QCOMPARE(child<QRadioButton>(dialog, "optEmbedded")->text().remove(QLatin1Char('&')),
                     QStringLiteral("Embedded demo hospital"));
            QCOMPARE(child<QRadioButton>(dialog, "optSqlServer")->text().remove(QLatin1Char('&')),
                     QStringLiteral("SQL Server (ODBC)"));
            auto* connection = child<QLineEdit>(dialog, "txtConnectionString");
            QVERIFY(!connection->isEnabled());
            QTest::mouseClick(child<QRadioButton>(dialog, "optSqlServer"), Qt::LeftButton);
            QVERIFY(connection->isEnabled());
            QTest::mouseClick(child<QRadioButton>(dialog, "optEmbedded"), Qt::LeftButton);
            QVERIFY(!connection->isEnabled());
            auto* traceFile = child<QLineEdit>(dialog, "txtTraceFile");
            QVERIFY(!child<QCheckBox>(dialog, "chkTrace")->isChecked());
            QVERIFY(!traceFile->isEnabled());
            // The trace file box is prefilled with a path even before the trace is switched on.
            QVERIFY(!traceFile->text().isEmpty());
            QTest::mouseClick(child<QCheckBox>(dialog, "chkTrace"), Qt::LeftButton);
            QVERIFY(traceFile->isEnabled());
            QCOMPARE(messageOf(dialog), QString());
            const QSize size = dialog.size();
            // A wrong password brings up a message, which is used to check that the dialog's fixed
            // size holds.
            fill(dialog, {QStringLiteral("1001"), QStringLiteral("wrong")});
            pressOK(dialog);
            dialog.layout()->activate();
            QCOMPARE(dialog.minimumSize(), size); // a message does not resize the dialog
        }();
        return pressCancel(dialog);
    });
    user->ShowMain();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!user->Connected());
}

void TestSession::firstUseCreatesTheDemoHospital()
{
    // The folder does not exist yet, so the log-in can only succeed if the preparer builds the
    // hospital there.
    const QString folder = perTest_->filePath(QStringLiteral("data/demo-hospital"));
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    user->setDemoFolder(folder);
    dialogs.onNext(logIn({QStringLiteral("1003"), QStringLiteral("clerk")}));
    user->ShowMain();
    QVERIFY(user->Connected());
    QCOMPARE(user->EmployeeCode(), QStringLiteral("1003"));
    QCOMPARE(user->ServerName(), folder);
    QVERIFY(QFile::exists(folder + QStringLiteral("/Password.db")));

    // The second use opens what the first created.
    ScriptedDialogs again;
    auto second = makeUser(again);
    second->setDemoFolder(folder);
    again.onNext(logIn({QStringLiteral("1001"), QStringLiteral("demo")}));
    second->ShowMain();
    QVERIFY(second->Connected());
}

void TestSession::failingAttempts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("demoFolder"); // "hospital", "foreign", or a path under the test dir
    QTest::addColumn<bool>("sqlServer");
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<QString>("message"); // the text, or its beginning when it ends in "..."
    QTest::addColumn<bool>("passwordCleared");

    // Refused rows expect the password box to be cleared. Rows where the connection fails expect
    // the password to stay, so the user only has to change the server part.
    const QString refused = refusedText;
    // Ends in "...", so it is matched as a prefix and the driver's own text may follow it.
    const QString unreachable = QStringLiteral("Cannot reach the server: ...");
    QTest::newRow("wrong password") << "1001"
                                    << "Demo"
                                    << "hospital" << false << "" << refused << true;
    QTest::newRow("empty password") << "1001"
                                    << ""
                                    << "hospital" << false << "" << refused << true;
    QTest::newRow("unknown code") << "9999"
                                  << "demo"
                                  << "hospital" << false << "" << refused << true;
    QTest::newRow("empty code") << ""
                                << "demo"
                                << "hospital" << false << "" << refused << true;
    // A code carrying quotes that would widen an unescaped WHERE clause must still be refused like
    // any unknown code.
    QTest::newRow("apostrophe in code") << "1001' OR '1'='1"
                                        << "demo"
                                        << "hospital" << false << "" << refused << true;
    QTest::newRow("inactive employee") << "1002"
                                       << "tech"
                                       << "hospital" << false << "" << refused << true;
    QTest::newRow("other department") << "2001"
                                      << "heart"
                                      << "hospital" << false << "" << refused << true;
    QTest::newRow("demo folder not a hospital")
        << "1001"
        << "demo"
        << "foreign" << false << ""
        << "Cannot reach the server: The folder \"" + foreign_ + "\" is not a hospital database..."
        << false;
    QTest::newRow("no ODBC driver")
        << "1001"
        << "demo"
        << "hospital" << true << "Driver={No Such ODBC Driver};Server=nowhere;UID=sa;PWD=secret"
        << unreachable << false;
    QTest::newRow("embedded provider on a missing folder")
        << "1001"
        << "demo"
        << "hospital" << true
        << db::Connection::embeddedConnectionString(dir_.filePath(QStringLiteral("missing")))
        << "Cannot reach the server: The data folder \"" +
               dir_.filePath(QStringLiteral("missing")) + "\" does not exist."
        << false;
    // An empty string gets its own message, without the "Cannot reach the server" prefix.
    QTest::newRow("empty connection string")
        << "1001"
        << "demo"
        << "hospital" << true << ""
        << "Type the ODBC connection string of the SQL Server." << false;
}

void TestSession::failingAttempts()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, demoFolder);
    QFETCH(bool, sqlServer);
    QFETCH(QString, connectionString);
    QFETCH(QString, message);
    QFETCH(bool, passwordCleared);

    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    // Only "foreign" selects the foreign folder; every other value uses the shared hospital.
    user->setDemoFolder(demoFolder == QLatin1String("foreign") ? foreign_ : hospital_);

    QStringList shown;
    QStringList passwordsLeft;
    QList<bool> stillOpen;
    bool passwordFocused = false;
    dialogs.onNext([&](QDialog& dialog) {
        // The trace stays off for these rows, since Typed's trace fields keep their defaults.
        const Typed typed{code, password, sqlServer, connectionString};
        // Each attempt fills the whole dialog again, so the second attempt puts the cleared
        // password back and meets the same failure once more.
        for (int attempt = 0; attempt < 2; ++attempt) { // the dialog lets the user try again
            fill(dialog, typed);
            pressOK(dialog);
            shown.append(messageOf(dialog));
            passwordsLeft.append(child<QLineEdit>(dialog, "txtPassword")->text());
            // Records true while the dialog has not been accepted, that is, while it stays open
            // for another try.
            stillOpen.append(dialog.result() != QDialog::Accepted);
            if (attempt == 0)
                passwordFocused = dialog.focusWidget() == child<QLineEdit>(dialog, "txtPassword");
        }
        return pressCancel(dialog);
    });
    user->ShowMain();

    QCOMPARE(shown.size(), 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Prefix check: "Cannot reach the server: ..." loses its three dots, and the text shown
        // must begin with what remains.
        if (message.endsWith(QLatin1String("..."))) {
            const QString start = message.chopped(3);
            QVERIFY2(shown[attempt].startsWith(start), qPrintable(shown[attempt]));
            // When the prefix ends in ": ", some text must follow it. A bare "Cannot reach the
            // server: " fails here because its size equals the prefix's. The foreign row's prefix
            // ends in "database", so it passes by the second clause.
            QVERIFY(shown[attempt].size() > start.size() || !start.endsWith(QLatin1String(": ")));
        } else {
            QCOMPARE(shown[attempt], message);
        }
        QVERIFY(stillOpen[attempt]);
        QCOMPARE(passwordsLeft[attempt], passwordCleared ? QString() : password);
    }
    // Focus matters only where the password was cleared.
    if (passwordCleared)
        QVERIFY(passwordFocused);
    QVERIFY(!user->Connected());
    QVERIFY(!user->sqlconnection());
    QCOMPARE(user->EmployeeCode(), QString());
    QCOMPARE(user->employeename(), QString());
    QCOMPARE(user->ServerName(), QString());
    // A folder that is not a hospital is never written to.
    QCOMPARE(QDir(foreign_).entryList(QDir::Files),
             QStringList{QStringLiteral("Clinical_Area.db")});
}

void TestSession::retryAfterFailureLogsIn()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    QString first;
    QString afterSuccess;
    dialogs.onNext([&](QDialog& dialog) {
        fill(dialog, {QStringLiteral("1001"), QStringLiteral("nope")});
        pressOK(dialog);
        first = messageOf(dialog);
        // Only the password is retyped; the code and the rest of the dialog keep what the first
        // fill typed.
        child<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("demo"));
        pressOK(dialog);
        afterSuccess = messageOf(dialog);
        return dialog.result();
    });
    user->ShowMain();
    QCOMPARE(first, refusedText);
    // A successful check leaves no message behind, so the earlier refusal text is gone.
    QCOMPARE(afterSuccess, QString());
    QVERIFY(user->Connected());
    QCOMPARE(user->EmployeeCode(), QStringLiteral("1001"));
}

void TestSession::departmentIsNotCheckedWhenUnset()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    // An empty department code turns the department check off, so employee 2001, refused in
    // failingAttempts, is admitted here.
    user->setPasswordDeptCode(QString());
    dialogs.onNext(logIn({QStringLiteral("2001"), QStringLiteral("heart")}));
    user->ShowMain();
    QVERIFY(user->Connected());
    QCOMPARE(user->employeename(), QStringLiteral("EDGARDO L. SORIANO"));
}

void TestSession::cancelLeavesNoConnection()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext([](QDialog& dialog) {
        fill(dialog, {QStringLiteral("1001"), QStringLiteral("demo")});
        return pressCancel(dialog); // typed right, but gave up
    });
    user->ShowMain();
    QVERIFY(!user->Connected());
    QVERIFY(!user->sqlconnection());

    // A dialog closed without any action (no script left) is a cancel as well.
    user->ShowMain();
    QVERIFY(!user->Connected());
    // Both ShowMain calls showed a dialog, including the one that had no script left.
    QCOMPARE(dialogs.ran().size(), 2);

    // Closed as accepted without a successful check: still not logged in.
    dialogs.onNext([](QDialog&) { return int(QDialog::Accepted); });
    user->ShowMain();
    QVERIFY(!user->Connected());
}

void TestSession::newLogInEndsTheEarlierSession()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext(logIn({QStringLiteral("1001"), QStringLiteral("demo")}));
    user->ShowMain();
    QVERIFY(user->Connected());
    // pressCancel already has the action's shape, so it is handed over as it is.
    dialogs.onNext(pressCancel);
    // Showing the dialog again ends the earlier session, even though this attempt is cancelled.
    user->ShowMain();
    QVERIFY(!user->Connected());
    QVERIFY(!user->sqlconnection());
    QCOMPARE(user->EmployeeCode(), QString());
}

void TestSession::rememberedChoiceComesBack()
{
    const QString connectionString = db::Connection::embeddedConnectionString(hospital_);
    {
        ScriptedDialogs dialogs;
        auto user = makeUser(dialogs);
        dialogs.onNext(
            logIn({QStringLiteral("1001"), QStringLiteral("demo"), true, connectionString}));
        user->ShowMain();
        QVERIFY(user->Connected());
        QCOMPARE(user->ServerName(), hospital_); // the Data Source of an embedded string
    }

    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    bool sqlServer = false;
    bool enabled = false;
    QString remembered;
    QString code;
    QString password;
    // Only reads what the dialog shows on opening; nothing is typed.
    dialogs.onNext([&](QDialog& dialog) {
        sqlServer = child<QRadioButton>(dialog, "optSqlServer")->isChecked();
        enabled = child<QLineEdit>(dialog, "txtConnectionString")->isEnabled();
        remembered = child<QLineEdit>(dialog, "txtConnectionString")->text();
        code = child<QLineEdit>(dialog, "txtEmployeeCode")->text();
        password = child<QLineEdit>(dialog, "txtPassword")->text();
        return pressCancel(dialog);
    });
    user->ShowMain();
    QVERIFY(sqlServer);
    QVERIFY(enabled);
    QCOMPARE(remembered, connectionString);
    // The employee's password is never filled in from earlier use.
    QCOMPARE(password, QString());

    // The settings hold the choice and the string, and never the password.
    settings_->sync();
    QCOMPARE(settings_->childGroups(), QStringList{QStringLiteral("clsCurrentUser")});
    settings_->beginGroup(QStringLiteral("clsCurrentUser"));
    QStringList keys = settings_->childKeys();
    keys.sort();
    // Exactly two keys are stored, the server choice and the connection string.
    QCOMPARE(keys, (QStringList{QStringLiteral("ConnectionString"), QStringLiteral("Server")}));
    settings_->endGroup();
    QFile ini(settings_->fileName());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The password "demo" appears nowhere in the file text.
    QVERIFY(!ini.readAll().contains("demo"));

    // Back to the embedded hospital: remembered too, the connection string kept for later.
    ScriptedDialogs third;
    auto user3 = makeUser(third);
    third.onNext(logIn({QStringLiteral("1001"), QStringLiteral("demo")}));
    user3->ShowMain();
    QVERIFY(user3->Connected());
    ScriptedDialogs fourth;
    auto user4 = makeUser(fourth);
    fourth.onNext([&](QDialog& dialog) {
        sqlServer = child<QRadioButton>(dialog, "optSqlServer")->isChecked();
        remembered = child<QLineEdit>(dialog, "txtConnectionString")->text();
        return pressCancel(dialog);
    });
    user4->ShowMain();
    QVERIFY(!sqlServer);
    // The embedded choice was remembered, but the SQL Server string stays for the next time that
    // option is picked.
    QCOMPARE(remembered, connectionString);
}

// A log-in that changes nothing does not rewrite the settings: QSettings writes a new file in the
// old one's place, so the file keeps its inode through a second log-in of the same choice and
// gets a new one with another choice.
void TestSession::unchangedChoiceIsNotWrittenAgain()
{
    // Every log-in uses a new user and a new dialog, as a fresh start of the program would.
    const auto logInWith = [this](const Typed& typed) {
        ScriptedDialogs dialogs;
        auto user = makeUser(dialogs);
        dialogs.onNext(logIn(typed));
        user->ShowMain();
        return user->Connected();
    };
    const auto inode = [this] {
        struct stat status {};
        return ::stat(QFile::encodeName(settings_->fileName()).constData(), &status) == 0
                   ? status.st_ino
                   : ino_t(0);
    };
    const Typed embedded{QStringLiteral("1001"), QStringLiteral("demo")};
    QVERIFY(logInWith(embedded));
    const ino_t written = inode();
    QVERIFY(written != 0);
    QVERIFY(logInWith(embedded));
    QCOMPARE(inode(), written);
    // The extra Server part makes a different connection string, so the choice changes and the
    // file has to be rewritten.
    const QString typed =
        db::Connection::embeddedConnectionString(hospital_) + QStringLiteral(";Server=DB01");
    QVERIFY(logInWith({QStringLiteral("1001"), QStringLiteral("demo"), true, typed}));
    QVERIFY(inode() != written);
}

void TestSession::failedChoiceIsNotRemembered()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext([](QDialog& dialog) {
        fill(dialog, {QStringLiteral("1001"), QStringLiteral("demo"), true,
                      QStringLiteral("Driver={No Such ODBC Driver};Server=nowhere")});
        pressOK(dialog);
        return pressCancel(dialog);
    });
    user->ShowMain();
    QVERIFY(!user->Connected());
    // A failed attempt stores nothing at all, not even the server choice.
    QVERIFY(settings_->allKeys().isEmpty());
}

void TestSession::logonDataFromTheConnectionString()
{
    // Extra parts of an embedded connection string are ignored by the gateway, so a working
    // "SQL Server" string with Server, UID and PWD parts can be tried without a server.
    const QString connectionString =
        db::Connection::embeddedConnectionString(hospital_) +
        QStringLiteral(";Server=VELMORA-DB01;UID=report_user;PWD={s3c;r}}t}");
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext(logIn({QStringLiteral("1004"), QStringLiteral("head"), true, connectionString}));
    user->ShowMain();
    QVERIFY(user->Connected());
    QCOMPARE(user->EmployeeCode(), QStringLiteral("1004"));
    // The server name comes from the Server part, not from the embedded hospital's folder.
    QCOMPARE(user->ServerName(), QStringLiteral("VELMORA-DB01"));
    QCOMPARE(user->UserID(), QStringLiteral("report_user"));
    QCOMPARE(user->serverpassword(), QStringLiteral("s3c;r}t"));
    // The connection receives the typed string exactly as it was typed.
    QCOMPARE(user->sqlconnection()->connectionString(), connectionString);
}

void TestSession::traceFileReceivesStatements()
{
    // The support folder does not exist beforehand, so the file can only be read below if the
    // trace creates that folder.
    const QString path = perTest_->filePath(QStringLiteral("support/trace.txt"));
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext([&](QDialog& dialog) {
        // A refused attempt with the trace on, then the right password.
        fill(dialog, {QStringLiteral("1001"), QStringLiteral("wrong"), false, {}, true, path});
        pressOK(dialog);
        child<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("demo"));
        pressOK(dialog);
        return dialog.result();
    });
    user->ShowMain();
    QVERIFY(user->Connected());
    user->sqlconnection()->execute(
        QStringLiteral("Select Company from Patient_Data..tbHospitalInfo"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray content = file.readAll();
    const QStringList lines =
        QString::fromUtf8(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both log-in checks and the later statement, each with its outcome.
    QCOMPARE(lines.size(), 3);
    const QString check =
        QStringLiteral("SELECT EmployeeCode, EmployeeName, DeptCode, PasswordHash, Active FROM "
                       "Password..tbEmployee WHERE EmployeeCode = '1001'");
    QVERIFY2(lines[0].contains(check + QStringLiteral("\tok")), qPrintable(lines[0]));
    QVERIFY2(lines[1].contains(check + QStringLiteral("\tok")), qPrintable(lines[1]));
    QVERIFY2(
        lines[2].contains(QStringLiteral("Select Company from Patient_Data..tbHospitalInfo\tok")),
        qPrintable(lines[2]));
    // The typed password never reaches the trace, since the query selects the stored hash and
    // filters only by employee code.
    QVERIFY(!content.contains("'demo'"));
}

// The trace holds patient data: its owner alone may read it, even a file that was open to all,
// and it keeps its newest part within 4 MiB.
void TestSession::traceFileIsPrivateAndBounded()
{
    const QString path = perTest_->filePath(QStringLiteral("trace.txt"));
    // A trace file left from earlier, holding one old line and readable by group and others, so
    // the test can check that the log-in narrows its permissions.
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("2026-12-01T08:00:00.000\tSELECT 'oldest'\tok\n");
    earlier.close();
    QVERIFY(earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext(logIn({QStringLiteral("1001"), QStringLiteral("demo"), false, {}, true, path}));
    user->ShowMain();
    QVERIFY(user->Connected());
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The User flags describe the current user, who owns the file here, so they are masked away
    // before the result is compared with the owner bits.
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             ownerOnly);

    const QString padding(4000, QLatin1Char('x'));
    // 1200 records of a little over 4000 characters each come to about 4.8 million bytes, more
    // than the 4,194,304 bytes of 4 MiB, so the oldest lines have to be dropped.
    for (int i = 0; i < 1200; ++i)
        user->sqlconnection()->trace().record(QStringLiteral("SELECT %1 '%2'").arg(i).arg(padding));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY2(file.size() <= 4 * 1024 * 1024, qPrintable(QString::number(file.size())));
    const QByteArray content = file.readAll();
    QVERIFY(!content.contains("'oldest'"));
    QVERIFY(content.contains("SELECT 1199 '"));
    // The space and quote after the digit keep this from matching records such as 11 or 1199, so
    // it tests only an early record that must have been dropped.
    QVERIFY(!content.contains("SELECT 1 '"));
    // After trimming, the file still starts at the beginning of a whole line, not in the middle of
    // one.
    QVERIFY(content.startsWith("20")); // a whole line: the time it was sent
}

void TestSession::passwordIsNeverKept_data()
{
    QTest::addColumn<QString>("password"); // the part as typed
    // Each row spells the password part differently: upper, lower or mixed case, braced or plain,
    // with or without blanks around the "=".
    QTest::newRow("PWD") << QStringLiteral("PWD={s3c;r}}t}");
    QTest::newRow("pwd, plain") << QStringLiteral("pwd=s3cr3t");
    QTest::newRow("Password") << QStringLiteral("Password={s3c;r}}t}");
    QTest::newRow("PASSWORD, blanks") << QStringLiteral(" PASSWORD = s3cr3t");
}

void TestSession::passwordIsNeverKept()
{
    QFETCH(QString, password);
    // What must be stored: the typed string with its password part taken out and every other part
    // kept in order.
    const QString kept =
        db::Connection::embeddedConnectionString(hospital_) + QStringLiteral(";Server=DB01;UID=u");
    const QString typed = db::Connection::embeddedConnectionString(hospital_) +
                          QStringLiteral(";Server=DB01;") + password + QStringLiteral(";UID=u");
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext(logIn({QStringLiteral("1001"), QStringLiteral("demo"), true, typed}));
    user->ShowMain();
    QVERIFY(user->Connected());
    // The password still reaches the session. Only its start is compared because the rows' values
    // differ after "s3c".
    QVERIFY(user->serverpassword().startsWith(QStringLiteral("s3c")));

    settings_->sync();
    QFile ini(settings_->fileName());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    QVERIFY2(!written.contains("s3c"), written.constData());
    QCOMPARE(settings_->value(QStringLiteral("clsCurrentUser/ConnectionString")).toString(), kept);

    ScriptedDialogs next;
    auto again = makeUser(next);
    QString shown;
    next.onNext([&](QDialog& dialog) {
        shown = child<QLineEdit>(dialog, "txtConnectionString")->text();
        return pressCancel(dialog);
    });
    again->ShowMain();
    // The next dialog shows the stored string without the password.
    QCOMPARE(shown, kept);
}

void TestSession::passwordKeptEarlierIsWiped()
{
    // Settings written beforehand that still hold a password inside the connection string.
    settings_->setValue(QStringLiteral("clsCurrentUser/Server"), QStringLiteral("SqlServer"));
    settings_->setValue(QStringLiteral("clsCurrentUser/ConnectionString"),
                        QStringLiteral("Driver={FreeTDS};Server=DB01;UID=u;PWD=s3cr3t"));
    settings_->sync();
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    QString shown;
    dialogs.onNext([&](QDialog& dialog) {
        shown = child<QLineEdit>(dialog, "txtConnectionString")->text();
        return pressCancel(dialog);
    });
    user->ShowMain();
    // Merely showing the dialog, then cancelling, displays the string without its PWD part.
    QCOMPARE(shown, QStringLiteral("Driver={FreeTDS};Server=DB01;UID=u"));
    settings_->sync();
    QFile ini(settings_->fileName());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The file was also rewritten without the password, even though nobody logged in.
    QVERIFY(!ini.readAll().contains("s3cr3t"));
}

// The server password has a masked box of its own and reaches the driver from there.
void TestSession::serverPasswordIsAskedEachTime()
{
    const QString typed =
        db::Connection::embeddedConnectionString(hospital_) + QStringLiteral(";Server=DB01");
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    dialogs.onNext([&](QDialog& dialog) {
        fill(dialog, {QStringLiteral("1001"), QStringLiteral("demo"), true, typed});
        // A box of its own for the server password, apart from the connection string.
        auto* box = child<QLineEdit>(dialog, "txtServerPassword");
        echo = box->echoMode();
        box->setText(QStringLiteral("s3c;r}t"));
        pressOK(dialog);
        return dialog.result();
    });
    user->ShowMain();
    QVERIFY(user->Connected());
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(user->serverpassword(), QStringLiteral("s3c;r}t"));
    // The password is appended as a braced PWD part with its "}" doubled: s3c;r}t becomes
    // {s3c;r}}t}.
    QCOMPARE(user->sqlconnection()->connectionString(), typed + QStringLiteral(";PWD={s3c;r}}t}"));
    settings_->sync();
    QFile ini(settings_->fileName());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("s3c"));
}

// A hash of fewer iterations than current guidance still admits its employee and is replaced
// by a current one then; a wrong password leaves it as it is.
void TestSession::outdatedHashIsReplacedAtLogIn()
{
    // A hash of the right password made with 1000 iterations and a fixed salt, written over
    // employee 1003's hash in the shared hospital. Its password stays "clerk", so later log-ins as
    // 1003 still work.
    const QString outdated = PasswordHash::make(QStringLiteral("clerk"), "0123456789abcdef", 1000);
    auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(hospital_));
    connection->execute(QStringLiteral("UPDATE Password..tbEmployee SET PasswordHash = '") +
                        outdated + QStringLiteral("' WHERE EmployeeCode = '1003'"));
    // Reads the hash afresh on each call, so it reflects what any log-in wrote.
    const auto stored = [&] {
        return connection
            ->open(QStringLiteral(
                "SELECT PasswordHash FROM Password..tbEmployee WHERE EmployeeCode = '1003'"))
            .field(0)
            .toString();
    };

    ScriptedDialogs refused;
    auto wrong = makeUser(refused);
    refused.onNext([](QDialog& dialog) {
        // Differs from the right password only in case, so the check refuses it and the outdated
        // hash must stay as it was.
        fill(dialog, {QStringLiteral("1003"), QStringLiteral("Clerk")});
        pressOK(dialog);
        return pressCancel(dialog);
    });
    wrong->ShowMain();
    QVERIFY(!wrong->Connected());
    QCOMPARE(stored(), outdated);

    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    dialogs.onNext(logIn({QStringLiteral("1003"), QStringLiteral("clerk")}));
    user->ShowMain();
    QVERIFY(user->Connected());
    const QString replaced = stored();
    // The part between the first and second "$" is read as the iteration count and must equal the
    // current one.
    QCOMPARE(replaced.section(QLatin1Char('$'), 1, 1).toInt(), PasswordHash::currentIterations);
    QVERIFY(PasswordHash::matches(QStringLiteral("clerk"), replaced));
    // The new hash still separates the right password from one that differs only in case.
    QVERIFY(!PasswordHash::matches(QStringLiteral("Clerk"), replaced));
}

// A server that accepts the connection and never answers: the attempt gives up after its log-in
// timeout, says so, and the dialog takes another try.
void TestSession::silentServerGivesUpAndTellsWhy()
{
    const SilentServer silent;
    // LoginTimeout of 2 bounds each attempt, so the test ends instead of waiting without limit on
    // a server that never answers.
    const QString connectionString =
        QStringLiteral("Driver={FreeTDS};Server=127.0.0.1;Port=%1;UID=u;LoginTimeout=2")
            .arg(silent.port());
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    QStringList told;
    dialogs.onNext([&](QDialog& dialog) {
        fill(dialog, {QStringLiteral("1001"), QStringLiteral("demo"), true, connectionString});
        child<QLineEdit>(dialog, "txtServerPassword")->setText(QStringLiteral("secret"));
        // The second press after the timeout shows that the dialog stays usable for another try.
        for (int attempt = 0; attempt < 2; ++attempt) {
            pressOK(dialog);
            told << messageOf(dialog);
        }
        return pressCancel(dialog);
    });
    user->ShowMain();
    QVERIFY(!user->Connected());
    QCOMPARE(told.size(), 2);
    for (const QString& message : told) {
        QVERIFY2(message.startsWith(QStringLiteral("Cannot reach the server: ")),
                 qPrintable(message));
        // The server password typed in its box never appears in the message.
        QVERIFY(!message.contains(QStringLiteral("secret")));
    }
}

// The whole of a long driver message can be read: the label is as tall as its text, inside a
// box of fixed height that scrolls.
void TestSession::longMessageIsShownWhole()
{
    QStringList lines;
    for (int line = 1; line <= 12; ++line)
        lines << QStringLiteral("[driver] line %1 of the diagnostics").arg(line);
    const QString message = lines.join(QLatin1Char('\n'));
    // Built directly with a check callback that always fails with the long message, so no
    // clsCurrentUser or database is involved.
    frmLogin dialog([&](const frmLogin::Entry&) {
        return frmLogin::Outcome{frmLogin::Outcome::Failed, message};
    });
    // Shown, so the geometry compared below is the real one.
    dialog.show();
    const QSize before = dialog.size();
    pressOK(dialog);
    // Lets the layout requests raised by the new message be handled before sizes are read.
    QApplication::processEvents();
    auto* label = child<QLabel>(dialog, "lblMessage");
    QCOMPARE(label->text(), message);
    // The label is at least as tall as its text needs at its width, so every line can be reached
    // by scrolling.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(label->height())
                            .arg(label->heightForWidth(label->width()))));
    QCOMPARE(dialog.size(), before);
}

void TestSession::enterInEmployeeCodeMovesToPassword()
{
    ScriptedDialogs dialogs;
    auto user = makeUser(dialogs);
    // Starts at a value the dialog would never show, so a message left unread would not pass as
    // empty.
    QString message = QStringLiteral("unset");
    int result = -1;
    bool onPassword = false;
    dialogs.onNext([&](QDialog& dialog) {
        auto* code = child<QLineEdit>(dialog, "txtEmployeeCode");
        code->setText(QStringLiteral("1001"));
        code->setFocus();
        // Return in the code box must move on to the password box rather than press OK.
        QTest::keyClick(code, Qt::Key_Return);
        message = messageOf(dialog);
        result = dialog.result();
        onPassword = dialog.focusWidget() == child<QLineEdit>(dialog, "txtPassword");
        return pressCancel(dialog);
    });
    user->ShowMain();
    // An empty message shows that no check ran.
    QCOMPARE(message, QString()); // no attempt was made
    // Rejected is still the dialog's result, so Return did not close it as accepted.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(onPassword);
}

// Creates the application object the widgets need and runs every private slot, with init and
// cleanup around each test.
QTEST_MAIN(TestSession)
#include "tst_session.moc"
