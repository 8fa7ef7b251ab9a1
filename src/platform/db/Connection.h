#pragma once

#include "Dialect.h"
#include "Error.h"
#include "RowSet.h"
#include "Trace.h"

#include <QCache>
#include <QSqlDatabase>
#include <memory>

struct sqlite3;

namespace db {

class ServerClock;
class PreparedStatement;
class OpenStatements;

// The one connection of a run. Sends the department's statements through the dialect of its
// database, throws db::Error on any failure and records every statement in its trace.
class Connection {
public:
    // "Provider=EmbeddedHospital;Data Source=<folder>[;Driver=QODBC]" opens the embedded hospital
    // (through the SQLite ODBC driver with Driver=QODBC); anything else is an ODBC connection
    // string for SQL Server.
    static std::unique_ptr<Connection> connect(const QString& connectionString);
    static QString embeddedConnectionString(const QString& folder, bool throughOdbc = false);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends a statement; its rows, if any, are read front to back.
    RowSet execute(const QString& statement);
    RowSet open(const QString& statement, Cursor cursor = Cursor::Client,
                Access access = Access::ReadOnly);

    // Transactions nest: only the outermost commit writes; a rollback at any depth undoes all,
    // and every statement and commit then fails until the outermost level has rolled back too.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    const QString& connectionString() const { return connectionString_; }
    void setDefaultDatabase(const QString& name);
    ServerClock* serverClock() const { return dialect_->serverClock(); }
    Trace& trace() { return trace_; }
    QSqlDatabase database() const { return database_; }

private:
    friend class RowSet;
    Connection(const QString& connectionString, QSqlDatabase database,
               std::unique_ptr<Dialect> dialect);
    static std::unique_ptr<Connection> connectEmbedded(const QString& connectionString,
                                                       const QString& folder, bool throughOdbc);
    static bool changesRows(const QString& sql);
    std::shared_ptr<PreparedStatement> prepare(const QString& sql, const QString& statement,
                                               bool reuse);
    std::shared_ptr<PreparedStatement> send(const Step& step, const QString& statement, bool reuse);
    RowSet runSteps(const Plan& plan, const QString& statement, Cursor cursor);
    void sendControl(const QString& statement);
    std::shared_ptr<PreparedStatement> sendOnce(const Step& step);
    template <typename Work> auto traced(const QString& statement, Work work);
    void writeBack(const QString& sql, const QVariantList& values);
    void refuseAfterRollback(const QString& statement) const;

    QString connectionString_;
    QSqlDatabase database_;
    std::unique_ptr<Dialect> dialect_;
    sqlite3* sqlite_ = nullptr; // the embedded hospital through Qt's SQLite driver
    std::shared_ptr<OpenStatements> openStatements_;
    Trace trace_;
    int depth_ = 0;
    bool rolledBack_ = false;
    // Statements prepared once and run again, as the same texts come back all day; one that a
    // server cursor still reads from is in use by it.
    static constexpr qsizetype preparedLimit = 128;
    // The least recently used text goes first; a row set still reading it keeps its statement.
    QCache<QString, std::shared_ptr<PreparedStatement>> prepared_{preparedLimit};
};

// Rolls back on destruction unless committed: a save that throws leaves nothing behind.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

} // namespace db
