/*
 * Declares a statement run through a QSqlQuery, with the shared statement interface that run, next
 * and finish serve.
 */
#pragma once

#include "PreparedStatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace db {

// A statement sent through Qt's driver: SQL Server, and the embedded hospital over ODBC.
class QueryStatement : public PreparedStatement {
public:
    QueryStatement(std::shared_ptr<OpenStatements> open, const QSqlDatabase& database,
                   const QString& sql, bool changesRows, const QString& statement);

    void run(const QVariantList& values, const QString& statement) override;
    // Reflects the result that run last reached, after it stepped past non-select results.
    bool returnsColumns() const override { return query_.isSelect(); }
    bool next(Row& row, const QString& statement) override;
    void finish() override;

protected:
    void close() override;
    bool sameColumnsAsBefore(const Columns& before) override;
    QStringList columnNames() const override;

private:
    void openedOrThrow(const QString& statement) const;

    QSqlQuery query_;
    // Width of the current result, taken from its record in run.
    int width_ = 0;
    // Set only by close; never cleared.
    bool closed_ = false;
};

} // namespace db
