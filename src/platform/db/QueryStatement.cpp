/*
 * Wraps one QSqlQuery that is prepared forward-only when the object is built; a failed prepare
 * throws, so the object never exists unprepared. run binds values by position, executes, and steps
 * past results that are not selects. It records the width of the result it reaches. next copies
 * that many values into a row. finish lets go of the results but keeps the query prepared, while
 * close drops the query and makes later run or next calls throw. Each driver failure becomes an
 * Error whose kind tells a lock held by another session apart from any other refusal.
 */
#include "QueryStatement.h"

#include "Error.h"

#include <QSqlError>
#include <QSqlRecord>

namespace db {

namespace {

// SQLite's busy and locked codes as the SQLite ODBC driver words them; SQL Server's lock
// time-out and deadlock victim.
bool heldByAnother(const QSqlError& error)
{
    // The native code is text; toInt gives 0 when it is not a number, so the message text is
    // checked as well.
    const int code = error.nativeErrorCode().toInt();
    return code == 1222 || code == 1205 ||
           error.text().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

Error refusal(const QSqlError& error, const QString& statement)
{
    return Error(error.text(), statement,
                 heldByAnother(error) ? Error::Kind::Busy : Error::Kind::Refused);
}

} // namespace

QueryStatement::QueryStatement(std::shared_ptr<OpenStatements> open, const QSqlDatabase& database,
                               const QString& sql, bool changesRows, const QString& statement)
    : PreparedStatement(std::move(open), changesRows)
    , query_(database)
{
    // Rows are read only front to back, so the driver need not keep rows already passed.
    query_.setForwardOnly(true);
    if (!query_.prepare(sql))
        throw refusal(query_.lastError(), statement);
}

void QueryStatement::openedOrThrow(const QString& statement) const
{
    if (closed_)
        throw Error(QStringLiteral("The connection is closed."), statement);
}

void QueryStatement::run(const QVariantList& values, const QString& statement)
{
    openedOrThrow(statement);
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, values[i]);
    if (!query_.exec())
        throw refusal(query_.lastError(), statement);
    // A server procedure that writes before it selects returns row counts first.
    while (!query_.isSelect() && query_.nextResult()) {
    }
    // Zero when no select result was reached, so next then copies no values.
    width_ = query_.record().count();
}

bool QueryStatement::next(Row& row, const QString& statement)
{
    openedOrThrow(statement);
    if (!query_.next()) {
        // A read that fails part-way must not pass for the last row.
        if (query_.lastError().isValid())
            throw refusal(query_.lastError(), statement);
        return false;
    }
    // Values are appended, so the caller must pass an empty row.
    row.reserve(width_);
    for (int i = 0; i < width_; ++i)
        row.emplaceBack(query_.value(i));
    return true;
}

void QueryStatement::finish()
{
    // After close, query_ is an empty QSqlQuery with nothing to finish.
    if (!closed_)
        query_.finish();
}

void QueryStatement::close()
{
    // Replacing the query releases the driver's statement; closed_ then stops run and next from
    // using the empty query.
    query_ = QSqlQuery();
    closed_ = true;
}

bool QueryStatement::sameColumnsAsBefore(const Columns& before)
{
    const QSqlRecord record = query_.record();
    // Names are compared in order and with exact case; a differing count fails at once.
    if (before.names.size() != record.count())
        return false;
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i) != before.names[i])
            return false;
    return true;
}

QStringList QueryStatement::columnNames() const
{
    const QSqlRecord record = query_.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

} // namespace db
