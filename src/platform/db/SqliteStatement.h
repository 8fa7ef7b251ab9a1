#pragma once

#include "PreparedStatement.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The SQLite connection under a database opened by Qt's SQLite driver, which links the same
// SQLite as this library; null for any other driver.
sqlite3* sqliteHandle(const QSqlDatabase& database);

// A statement stepped on the SQLite handle itself: values bound and read without Qt's driver,
// in the same types and with the same error texts.
class SqliteStatement : public PreparedStatement {
public:
    SqliteStatement(std::shared_ptr<OpenStatements> open, sqlite3* handle, const QString& sql,
                    bool changesRows, const QString& statement);
    ~SqliteStatement() override;

    void run(const QVariantList& values, const QString& statement) override;
    bool returnsColumns() const override;
    bool next(Row& row, const QString& statement) override;
    void finish() override;

protected:
    void close() override;
    bool sameColumnsAsBefore(const Columns& before) override;
    QStringList columnNames() const override;

private:
    void openedOrThrow(const QString& statement) const;
    void bind(const QVariantList& values, const QString& statement);
    void reset();
    bool step(const QString& statement);
    void readRow(Row& row) const;
    [[noreturn]] void refuse(int code, const QString& description, const QString& statement);

    sqlite3* handle_; // owned by Qt's driver, which the connection closes after its statements
    sqlite3_stmt* stmt_ = nullptr;
    // Bound values must live while the statement reads rows: it evaluates them again per row.
    QVariantList values_;
    QByteArray utf8_;         // the bound texts, one after another; kept from run to run
    bool pendingRow_ = false; // the row the run stepped to, not read yet
    bool done_ = true;
    bool stepped_ = false; // since it was last reset
    int reprepared_ = 0;
};

} // namespace db
