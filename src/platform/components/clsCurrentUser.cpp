/*
 * Runs the log-in for the session. ShowMain fills the dialog from the remembered settings and
 * gives it attempt as its check. Each attempt opens a connection, optionally sets a statement
 * trace and checks the employee row, and it parks the result in pending_ only when all of that
 * succeeds. When the dialog closes accepted, ShowMain moves the pending connection and employee
 * into the component and writes back the server choice and the connection string without its
 * password. A connection from an attempt that is not taken over is destroyed with its Pending.
 */
#include "clsCurrentUser.h"

#include "PasswordHash.h"
#include "db/Connection.h"
#include "db/ConnectionString.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "db/tsql/EmbeddedFolder.h"
#include "ui/BusyPointer.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <exception>

namespace {

// Keys and values of the settings group; any stored server value other than sqlServerValue starts
// the dialog on the embedded demo.
const QString settingsGroup = QStringLiteral("clsCurrentUser");
const QString serverKey = QStringLiteral("Server");
const QString connectionStringKey = QStringLiteral("ConnectionString");
const QString embeddedValue = QStringLiteral("EmbeddedDemo");
const QString sqlServerValue = QStringLiteral("SqlServer");

QString refusedText()
{
    return QStringLiteral("The employee code or password is not correct.");
}

// A refused outcome always carries the same text, whether the code is empty or unknown, the
// password is wrong, the employee is inactive or belongs to another department.
frmLogin::Outcome refused()
{
    return {frmLogin::Outcome::Refused, refusedText()};
}

frmLogin::Outcome failed(const QString& message)
{
    return {frmLogin::Outcome::Failed, message};
}

// The "key=value" parts of a connection string as written, braces kept.
QStringList writtenParts(const QString& text)
{
    // Starts with one empty part, so an empty string gives one empty part and each ';' outside
    // braces opens the next one.
    QStringList parts(1);
    bool braced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside a braced value, a doubled "}}" is an escaped brace and the value goes on, while a
        // single '}' ends it: "PWD={a;b}}c};UID=u" gives the parts "PWD={a;b}}c}" and "UID=u".
        if (braced && c == QLatin1Char('}')) {
            const bool doubled = i + 1 < text.size() && text[i + 1] == QLatin1Char('}');
            parts.last() += doubled ? QStringLiteral("}}") : QStringLiteral("}");
            i += doubled ? 1 : 0;
            braced = doubled;
            continue;
        }
        if (!braced && c == QLatin1Char(';')) {
            parts.append(QString());
            continue;
        }
        // A '{' opens a braced value only straight after the '=' of its part; elsewhere braces are
        // ordinary characters.
        if (!braced && c == QLatin1Char('{') && parts.last().trimmed().endsWith(QLatin1Char('=')))
            braced = true;
        parts.last() += c;
    }
    return parts;
}

// What may be kept on disk and shown again: every part but the password.
QString withoutPassword(const QString& connectionString)
{
    QStringList kept;
    for (const QString& part : writtenParts(connectionString)) {
        // The key is the text before the first '=', trimmed and compared without case, so " PWD =
        // x " is dropped, as are empty parts from stray ';': "Server=s; PWD = x ;UID=u" becomes
        // "Server=s;UID=u".
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        if (part.trimmed().isEmpty() ||
            key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            continue;
        kept.append(part);
    }
    return kept.join(QLatin1Char(';'));
}

// The server password typed in its own box, added as the driver expects it.
QString withPassword(const QString& connectionString, const QString& password)
{
    // An empty server password leaves the string as it is, with no PWD part added.
    if (password.isEmpty())
        return connectionString;
    // The password is always braced with each '}' doubled, the form writtenParts reads back: "a}b"
    // becomes ";PWD={a}}b}".
    QString escaped = password;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return connectionString + QStringLiteral(";PWD={") + escaped + QLatin1Char('}');
}

// True when the value had to be written.
bool keep(QSettings& settings, const QString& key, const QString& value)
{
    // Compares with the stored text first, so an unchanged value is not set again.
    if (settings.contains(key) && settings.value(key).toString() == value)
        return false;
    settings.setValue(key, value);
    return true;
}

// Returns the value of the first listed key whose value is not empty, so the order of keys is the
// order of preference; it returns an empty string when none has a value.
QString firstPart(const QString& connectionString, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString value =
            db::ConnectionString::part(connectionString, QString::fromLatin1(key));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

// The results of one successful attempt, held apart from the component until the dialog is
// accepted; the entry is kept for remember.
struct clsCurrentUser::Pending {
    std::unique_ptr<db::Connection> connection;
    QString employeeCode;
    QString employeeName;
    QString serverName;
    QString userId;
    QString serverPassword;
    frmLogin::Entry entry;
};

clsCurrentUser::clsCurrentUser(Dialogs& dialogs, QSettings* settings)
    : dialogs_(dialogs)
    , settings_(settings)
{
    // Without given settings the component makes its own QSettings, owned through ownSettings_ and
    // living as long as the component.
    if (!settings_) {
        ownSettings_ = std::make_unique<QSettings>(QStringLiteral("EyeCenter"),
                                                   QStringLiteral("SessionComponent"));
        settings_ = ownSettings_.get();
    }
    // Defaults under the writable app-local data folder; both may be replaced through their
    // setters before ShowMain.
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    demoFolder_ = dataDir + QStringLiteral("/demo-hospital");
    traceFile_ = dataDir + QStringLiteral("/statement-trace.txt");
}

clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::clear()
{
    // Destroys the owned connection, so a pointer taken earlier from sqlconnection() no longer
    // refers to it.
    connection_.reset();
    employeeCode_.clear();
    employeeName_.clear();
    serverName_.clear();
    userId_.clear();
    serverPassword_.clear();
}

void clsCurrentUser::ShowMain()
{
    clear();
    // Drops any pending attempt left over, so only an attempt made in this dialog can be taken
    // over.
    pending_.reset();

    // The dialog's OK runs attempt through this lambda, which captures this; the dialog lives only
    // within this call.
    frmLogin dialog([this](const frmLogin::Entry& entry) { return attempt(entry); });
    settings_->beginGroup(settingsGroup);
    const bool sqlServer = settings_->value(serverKey).toString() == sqlServerValue;
    const QString stored = settings_->value(connectionStringKey).toString();
    const QString connectionString = withoutPassword(stored);
    // A password kept by an earlier version is wiped at once.
    if (connectionString != stored) {
        settings_->setValue(connectionStringKey, connectionString);
        settings_->sync();
    }
    settings_->endGroup();
    dialog.setServer(sqlServer ? frmLogin::Server::SqlServer : frmLogin::Server::EmbeddedDemo);
    dialog.setConnectionString(connectionString);
    dialog.setTraceFile(traceFile_);

    const int result = dialogs_.run(dialog);
    // Taken out of pending_ whatever the result, so anything not used is destroyed when this
    // function returns.
    std::unique_ptr<Pending> pending = std::move(pending_);
    if (result != QDialog::Accepted || !pending)
        return; // gave up: not connected, no connection left

    // The pending results fill the cleared fields only now, after the dialog closed accepted.
    connection_ = std::move(pending->connection);
    employeeCode_ = pending->employeeCode;
    employeeName_ = pending->employeeName;
    serverName_ = pending->serverName;
    userId_ = pending->userId;
    serverPassword_ = pending->serverPassword;
    remember(pending->entry);
}

// Writes only what changed: QSettings rewrites and syncs the whole file for any value set, and
// that wait on the disk would come at every log-in.
void clsCurrentUser::remember(const frmLogin::Entry& entry)
{
    const bool sqlServer = entry.server == frmLogin::Server::SqlServer;
    settings_->beginGroup(settingsGroup);
    bool changed = keep(*settings_, serverKey, sqlServer ? sqlServerValue : embeddedValue);
    // Only a SQL Server log-in touches the stored connection string; an embedded log-in keeps the
    // last one for the next time SQL Server is chosen. keep stands before || so that it is called
    // even when the server value has already changed.
    if (sqlServer)
        changed = keep(*settings_, connectionStringKey, withoutPassword(entry.connectionString)) ||
                  changed;
    settings_->endGroup();
    if (changed)
        settings_->sync();
}

frmLogin::Outcome clsCurrentUser::attempt(const frmLogin::Entry& entry)
{
    // A failed attempt leaves nothing pending, so an accepted dialog can only take over the
    // attempt that returned LoggedIn.
    pending_.reset();
    const BusyPointer busy;

    auto pending = std::make_unique<Pending>();
    pending->entry = entry;
    QString connectionString;
    if (entry.server == frmLogin::Server::EmbeddedDemo) {
        if (demoFolder_.isEmpty())
            return failed(QStringLiteral("No folder is set for the demo hospital."));
        // The preparer runs only when one is set and the folder holds no file yet. Any
        // std::exception it throws becomes a Failed outcome, so what was typed is kept.
        if (prepareDemoFolder_ && !db::tsql::EmbeddedFolder::holdsAnyFile(demoFolder_)) {
            try {
                prepareDemoFolder_(demoFolder_);
            } catch (const std::exception& error) {
                return failed(QStringLiteral("Cannot create the demo hospital: ") +
                              QString::fromUtf8(error.what()));
            }
        }
        connectionString = db::Connection::embeddedConnectionString(demoFolder_);
        pending->serverName = demoFolder_;
    } else {
        // The report fields below are read from the string with the typed server password already
        // added.
        connectionString = withPassword(entry.connectionString, entry.serverPassword);
        if (entry.connectionString.isEmpty())
            return failed(QStringLiteral("Type the ODBC connection string of the SQL Server."));
        pending->serverName =
            firstPart(connectionString, {"Server", "Address", "Addr", "Data Source"});
        pending->userId = firstPart(connectionString, {"UID", "User ID"});
        pending->serverPassword = firstPart(connectionString, {"PWD", "Password"});
    }

    try {
        // A server that cannot be reached is a Failed outcome, not a refusal, so the dialog keeps
        // the code and password.
        pending->connection = db::Connection::connect(connectionString);
    } catch (const db::Error& error) {
        return failed(QStringLiteral("Cannot reach the server: ") + error.message());
    }

    // The trace file's folder is created first; a file the connection cannot take fails the
    // attempt before the employee is checked.
    if (entry.trace) {
        const QString path = entry.traceFile;
        if (path.isEmpty())
            return failed(QStringLiteral("Type the path of the trace file."));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!pending->connection->trace().setFile(path))
            return failed(QStringLiteral("Cannot write the trace file \"%1\".")
                              .arg(QDir::toNativeSeparators(path)));
    }

    // An empty employee code is refused without a query.
    if (entry.employeeCode.isEmpty())
        return refused();
    try {
        if (!checkEmployee(entry, *pending))
            return refused();
    } catch (const db::Error& error) {
        return failed(QStringLiteral("Cannot check the log-in: ") + error.message());
    }
    // Only here does the attempt become pending, with its connection and employee filled.
    pending_ = std::move(pending);
    return {frmLogin::Outcome::LoggedIn, QString()};
}

// The password is checked whatever else refuses the employee, and against a hash nobody owns
// for an unknown code, so that the time taken tells nothing. A hash weaker than current
// guidance is replaced once the password is known to be right.
bool clsCurrentUser::checkEmployee(const frmLogin::Entry& entry, Pending& pending) const
{
    db::Connection& connection = *pending.connection;
    db::RowSet rows = connection.open(
        QStringLiteral("SELECT EmployeeCode, EmployeeName, DeptCode, PasswordHash, Active "
                       "FROM Password..tbEmployee WHERE EmployeeCode = ") +
        db::Sql::quote(entry.employeeCode));
    if (rows.count() <= 0) {
        PasswordHash::matchNobody(entry.password);
        return false;
    }
    const QString stored = rows[QStringLiteral("PasswordHash")].toString();
    const bool rightPassword = PasswordHash::matches(entry.password, stored);
    // Active only when the value trims to "Y" in either case: " y " is active, while "N" or empty
    // is not.
    const bool active = rows[QStringLiteral("Active")].toString().trimmed().compare(
                            QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    // A blank PasswordDeptCode admits any department; otherwise both sides are trimmed and
    // compared without case, so "lr " matches "LR".
    const bool ofDepartment = passwordDeptCode_.trimmed().isEmpty() ||
                              rows[QStringLiteral("DeptCode")].toString().trimmed().compare(
                                  passwordDeptCode_.trimmed(), Qt::CaseInsensitive) == 0;
    if (!rightPassword || !active || !ofDepartment)
        return false;
    // The code and name are taken as stored, which may differ in case from what was typed.
    pending.employeeCode = rows[QStringLiteral("EmployeeCode")].toString();
    pending.employeeName = rows[QStringLiteral("EmployeeName")].toString();
    // The row set is closed before the UPDATE runs on the same connection.
    rows.close();
    // Only a password already known to be right reaches rehash, so the new hash is made from it.
    if (PasswordHash::outdated(stored))
        rehash(connection, pending.employeeCode, entry.password);
    return true;
}

// Best effort: a hash that cannot be replaced now still lets the employee in, and is tried
// again at the next log-in.
void clsCurrentUser::rehash(db::Connection& connection, const QString& employeeCode,
                            const QString& password)
{
    try {
        // Both the new hash and the code go through Sql::quote. Only db::Error is caught; other
        // exceptions pass on.
        connection.execute(QStringLiteral("UPDATE Password..tbEmployee SET PasswordHash = ") +
                           db::Sql::quote(PasswordHash::make(password)) +
                           QStringLiteral(" WHERE EmployeeCode = ") + db::Sql::quote(employeeCode));
    } catch (const db::Error&) {
    }
}
