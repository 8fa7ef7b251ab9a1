/*
 * Opens either an ODBC connection or the embedded SQLite emulation, chosen by the Provider part of
 * the string, and runs every statement through a dialect. The dialect plans each statement as
 * steps. Each step is prepared, with prepared statements cached by their SQL text, then run with
 * its values. Its result is then either handed to a RowSet or finished. traced wraps the entry
 * points so that each statement, and any error it raised, goes to the trace. begin, commit and
 * rollback keep depth_ and rolledBack_. After an inner rollback, open, writeBack and commit all
 * refuse until the outermost level has rolled back too.
 */
#include "Connection.h"

#include "ConnectionString.h"
#include "Error.h"
#include "QueryStatement.h"
#include "SqliteStatement.h"
#include "tsql/ProcedureLibrary.h"
#include "tsql/SqliteEmulation.h"
#include "tsql/TsqlPassThrough.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSqlError>

namespace db {

namespace {

const QString embeddedProvider = QStringLiteral("EmbeddedHospital");

QString uniqueConnectionName()
{
    // Each call yields a new name ("eyecenter-0", "eyecenter-1", ...), so no two Connection
    // objects share a Qt connection, even when they are made on different threads.
    static QAtomicInt counter;
    return QStringLiteral("eyecenter-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Stand-in procedures from a folder other than the built-in ones; kept for the whole run.
const tsql::ProcedureLibrary& proceduresAt(const QString& root)
{
    // An empty procedures part uses the built-in library.
    if (root.isEmpty())
        return tsql::ProcedureLibrary::standard();
    static QHash<QString, std::shared_ptr<tsql::ProcedureLibrary>> libraries;
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    // One library is built per folder on first request, under the mutex, and never freed, so the
    // returned reference stays valid for the whole run.
    auto& library = libraries[root];
    if (!library)
        library = std::make_shared<tsql::ProcedureLibrary>(root);
    return *library;
}

QSqlDatabase openDatabase(const QString& driver, const QString& name,
                          const QString& options = QString())
{
    QSqlDatabase database = QSqlDatabase::addDatabase(driver, uniqueConnectionName());
    database.setDatabaseName(name);
    database.setConnectOptions(options);
    if (!database.open()) {
        const QString message = database.lastError().text();
        const QString connection = database.connectionName();
        // The handle is emptied before removeDatabase so that no QSqlDatabase still refers to the
        // named connection when it is removed.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        throw Error(QStringLiteral("Cannot connect to the database: %1").arg(message), name);
    }
    return database;
}

// A server that accepts the connection and never answers must not hold the log-in for good:
// the attempt gives up after the string's LoginTimeout seconds, 15 when it sets none.
QString loginTimeoutOptions(const QString& connectionString)
{
    // "LoginTimeout=30" gives 30, while "0", a negative number or non-numeric text falls back to
    // 15.
    bool set = false;
    const int seconds =
        ConnectionString::part(connectionString, QStringLiteral("logintimeout")).toInt(&set);
    return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
        .arg(set && seconds > 0 ? seconds : 15);
}

// FreeTDS left to guess the protocol tries one version after another, each waiting its full
// timeout; the hospital's servers all speak 7.4.
QString withProtocolVersion(const QString& connectionString)
{
    const QString driver = ConnectionString::part(connectionString, QStringLiteral("driver"));
    const bool freeTds = driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
                         driver.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
    // A string that already names a TDS_Version, or any driver other than FreeTDS, is returned
    // unchanged.
    if (!freeTds ||
        !ConnectionString::part(connectionString, QStringLiteral("tds_version")).isEmpty())
        return connectionString;
    return connectionString + QStringLiteral(";TDS_Version=7.4");
}

// The test suite collects the statements it sends, for the list of the database objects the
// program uses, when EYECENTER_TRACE_FOLDER names a folder: one file per connection.
QString suiteTraceFile()
{
    // Without the variable the name is empty and the constructor sets no trace file.
    const QString folder = qEnvironmentVariable("EYECENTER_TRACE_FOLDER");
    if (folder.isEmpty())
        return QString();
    static QAtomicInt counter;
    // The file is named "<process id>-<n>.trace", with n counting this process's connections from
    // 0.
    return QDir(folder).filePath(QStringLiteral("%1-%2.trace")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(counter.fetchAndAddRelaxed(1)));
}

} // namespace

QString Connection::embeddedConnectionString(const QString& folder, bool throughOdbc)
{
    // embeddedConnectionString("hosp", true) gives "Provider=EmbeddedHospital;Data
    // Source=hosp;Driver=QODBC".
    return QStringLiteral("Provider=%1;Data Source=%2%3")
        .arg(embeddedProvider, folder, throughOdbc ? QStringLiteral(";Driver=QODBC") : QString());
}

std::unique_ptr<Connection> Connection::connect(const QString& connectionString)
{
    const auto part = [&](const char* key) {
        return ConnectionString::part(connectionString, QLatin1String(key));
    };
    // The provider is compared without case, and only a driver of QODBC sends the embedded
    // database through ODBC.
    if (part("provider").compare(embeddedProvider, Qt::CaseInsensitive) == 0)
        return connectEmbedded(
            connectionString, part("data source"),
            part("driver").compare(QLatin1String("QODBC"), Qt::CaseInsensitive) == 0);
    // Any other string is opened through QODBC with the pass-through dialect.
    return std::unique_ptr<Connection>(
        new Connection(connectionString,
                       openDatabase(QStringLiteral("QODBC"), withProtocolVersion(connectionString),
                                    loginTimeoutOptions(connectionString)),
                       std::make_unique<tsql::TsqlPassThrough>()));
}

std::unique_ptr<Connection> Connection::connectEmbedded(const QString& connectionString,
                                                        const QString& folder, bool throughOdbc)
{
    auto emulation = std::make_unique<tsql::SqliteEmulation>(
        folder,
        proceduresAt(ConnectionString::part(connectionString, QStringLiteral("procedures"))));
    const QString mainFile = emulation->mainFile();
    // The connection is built with no dialect because the emulation can attach only to the
    // database once it is open and held by the connection; the dialect is moved in afterwards.
    std::unique_ptr<Connection> connection(new Connection(
        connectionString,
        throughOdbc ? openDatabase(QStringLiteral("QODBC"),
                                   QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(mainFile))
                    : openDatabase(QStringLiteral("QSQLITE"), mainFile),
        nullptr));
    emulation->attach(connection->database_);
    connection->dialect_ = std::move(emulation);
    return connection;
}

Connection::Connection(const QString& connectionString, QSqlDatabase database,
                       std::unique_ptr<Dialect> dialect)
    : connectionString_(connectionString)
    , database_(std::move(database))
    , dialect_(std::move(dialect))
    , openStatements_(std::make_shared<OpenStatements>())
{
    // A null handle, as over ODBC, makes prepare use QueryStatement in place of SqliteStatement.
    sqlite_ = sqliteHandle(database_);
    if (const QString file = suiteTraceFile(); !file.isEmpty())
        trace_.setFile(file);
}

Connection::~Connection()
{
    const QString name = database_.connectionName();
    // The cached statements are released and those still held by row sets are closed before the
    // database closes, so no statement outlives it.
    prepared_.clear();
    openStatements_->closeAll();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

// INSERT, UPDATE or DELETE: a statement that returns no rows to read later.
bool Connection::changesRows(const QString& sql)
{
    // Leading space is trimmed and only the first space-separated word is checked: "  update tbX
    // set ..." gives "update", which matches.
    const QString first = sql.trimmed().section(QLatin1Char(' '), 0, 0);
    return first.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 ||
           first.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0 ||
           first.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<PreparedStatement> Connection::prepare(const QString& sql, const QString& statement,
                                                       bool reuse)
{
    if (reuse) {
        const auto* cached = prepared_.object(sql);
        // A cached statement is reused only when the cache holds its sole reference. If a row set
        // still reads from it, a fresh one is prepared and replaces the cache entry, while the row
        // set keeps the old one.
        if (cached && cached->use_count() == 1)
            return *cached;
    }
    std::shared_ptr<PreparedStatement> prepared;
    if (sqlite_)
        prepared = std::make_shared<SqliteStatement>(openStatements_, sqlite_, sql,
                                                     changesRows(sql), statement);
    else
        prepared = std::make_shared<QueryStatement>(openStatements_, database_, sql,
                                                    changesRows(sql), statement);
    if (reuse)
        prepared_.insert(sql, new std::shared_ptr<PreparedStatement>(prepared));
    return prepared;
}

std::shared_ptr<PreparedStatement> Connection::send(const Step& step, const QString& statement,
                                                    bool reuse)
{
    std::shared_ptr<PreparedStatement> prepared = prepare(step.sql, statement, reuse);
    try {
        prepared->run(step.values, statement);
    } catch (const Error&) {
        // A failed statement is dropped from the cache, so the next send of that text prepares it
        // anew.
        prepared_.remove(step.sql);
        throw;
    }
    return prepared;
}

RowSet Connection::runSteps(const Plan& plan, const QString& statement, Cursor cursor)
{
    // A client cursor reads every row at once, and a change returns none, so their prepared
    // statements are free again after; a server cursor holds its own while it reads rows.
    const bool serverCursor = cursor == Cursor::Server && plan.steps.size() == 1;
    RowSet result;
    for (const Step& step : plan.steps) {
        std::shared_ptr<PreparedStatement> prepared = send(step, statement, true);
        // A server cursor is kept only for a single-step plan that returns columns and changes no
        // rows; continue skips finish because the row set now owns the statement.
        if (serverCursor && prepared->returnsColumns() && !prepared->changesRows()) {
            result = RowSet::withServerCursor(std::move(prepared), statement, *dialect_);
            continue;
        }
        // With several steps, the result is the last step that returned columns, or an empty
        // RowSet when none did.
        if (prepared->returnsColumns())
            result = RowSet::fromQuery(*prepared, statement, *dialect_);
        prepared->finish();
    }
    return result;
}

RowSet Connection::execute(const QString& statement)
{
    // execute always reads read-only through a server cursor.
    return open(statement, Cursor::Server, Access::ReadOnly);
}

template <typename Work> auto Connection::traced(const QString& statement, Work work)
{
    try {
        // A success is recorded after the work returns, and a failure is recorded with its message
        // before it is rethrown.
        auto result = work();
        trace_.record(statement);
        return result;
    } catch (const Error& error) {
        trace_.record(statement, error.message());
        throw;
    }
}

void Connection::refuseAfterRollback(const QString& statement) const
{
    if (rolledBack_)
        throw Error(QStringLiteral("The transaction was rolled back; nothing of it was saved."),
                    statement);
}

RowSet Connection::open(const QString& statement, Cursor cursor, Access access)
{
    return traced(statement, [&] {
        // Refused before planning, so nothing reaches the database after an inner rollback.
        refuseAfterRollback(statement);
        const bool updatable = access == Access::Updatable;
        const Plan plan = dialect_->plan(statement, updatable, database_);
        RowSet rows = runSteps(plan, statement, cursor);
        // Only a row set that is still open is made updatable, and it is given this connection and
        // the plan.
        if (updatable && rows.isOpen())
            rows.makeUpdatable(this, plan);
        return rows;
    });
}

void Connection::writeBack(const QString& sql, const QVariantList& values)
{
    QVariantList stored;
    // Each value is converted by the dialect before it is bound.
    for (const QVariant& value : values)
        stored.append(dialect_->toDatabase(value));
    traced(sql, [&] {
        refuseAfterRollback(sql);
        return sendOnce({sql, stored});
    });
}

void Connection::sendControl(const QString& statement)
{
    // Control statements skip refuseAfterRollback so that the outer rollback can still be sent.
    traced(statement, [&] { return sendOnce({statement, {}}); });
}

// A statement that returns no rows. SQLite keeps it prepared like any other; over ODBC it is
// prepared each time, as it always was.
std::shared_ptr<PreparedStatement> Connection::sendOnce(const Step& step)
{
    // Only SQLite reuses a cached statement here; over ODBC reuse is off, so nothing is cached.
    std::shared_ptr<PreparedStatement> sent = send(step, step.sql, sqlite_ != nullptr);
    sent->finish();
    return sent;
}

void Connection::begin()
{
    // Only the outermost begin reaches the database; inner levels just count.
    if (depth_ == 0)
        sendControl(dialect_->beginStatement());
    ++depth_;
}

void Connection::commit()
{
    if (depth_ == 0)
        throw Error(QStringLiteral("There is no transaction to commit."),
                    dialect_->commitStatement());
    // Checked before depth_ changes, so a refused commit leaves the depth as it was.
    refuseAfterRollback(dialect_->commitStatement());
    if (depth_ == 1)
        sendControl(dialect_->commitStatement());
    --depth_;
}

void Connection::rollback()
{
    // Rolling back with no transaction open does nothing.
    if (depth_ == 0)
        return;
    --depth_;
    // Depth 2, inner rollback: depth becomes 1, rolledBack_ becomes true and the rollback is sent.
    // Outer rollback: depth becomes 0, undone is true, so nothing is sent and rolledBack_ becomes
    // false.
    const bool undone = rolledBack_;
    // Until the outermost level ends, what its caller sends next must not autocommit.
    rolledBack_ = depth_ > 0;
    if (!undone)
        sendControl(dialect_->rollbackStatement());
}

void Connection::setDefaultDatabase(const QString& name)
{
    dialect_->setDefaultDatabase(database_, name);
}

Transaction::Transaction(Connection& connection)
    : connection_(connection)
{
    // If begin throws, no Transaction exists and no destructor runs.
    connection_.begin();
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    // Swallowing the Error keeps the destructor from throwing while a save's own exception
    // unwinds.
    try {
        connection_.rollback();
    } catch (const Error&) {
        // The database may already have ended the transaction itself after the failure.
    }
}

void Transaction::commit()
{
    connection_.commit();
    // open_ is cleared only after commit succeeds, so a commit that throws is still rolled back by
    // the destructor.
    open_ = false;
}

} // namespace db
