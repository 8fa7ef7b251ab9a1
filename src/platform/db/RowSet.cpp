/*
 * Gives front-to-back access to a statement's rows through a Data block that every copy of a
 * RowSet shares. A client cursor reads every row into a list in fromQuery and moves an index. A
 * server cursor keeps the PreparedStatement and reads one row ahead into current. It hands the
 * statement back when it reaches the end, hits an error, or its Data is destroyed. Connection may
 * make a set updatable: setField edits the current row and records the column. update then turns
 * the recorded columns and the key columns into one UPDATE statement for Connection::writeBack.
 */
#include "RowSet.h"

#include "Connection.h"
#include "Dialect.h"
#include "Error.h"
#include "PreparedStatement.h"

namespace db {

namespace {

const std::shared_ptr<const Columns>& noColumns()
{
    // One empty Columns shared by all; its empty names make isOpen false.
    static const auto none = std::make_shared<const Columns>();
    return none;
}

} // namespace

struct RowSet::Data {
    QString statement;
    std::shared_ptr<const Columns> columns = noColumns();

    QList<Row> rows; // client cursor
    qsizetype position = 0;

    bool serverCursor = false;
    std::shared_ptr<PreparedStatement> prepared; // server cursor, until its last row
    Row current;
    // True by default, so a set with no server cursor that has read nothing reports eof.
    bool atEnd = true;

    // Null means the set is read-only; setField and update throw.
    Connection* connection = nullptr; // set when updatable
    QString baseTable;
    QStringList keyColumns;
    // Field names in the rows, matched to keyColumns by position, that supply each key's value.
    QStringList keyFields;
    // Changed column indices in order of first change, without repeats; cleared by moveNext and
    // after update.
    QList<int> changed;

    Data() = default;
    // Copies of a RowSet share this block through a shared_ptr, so the block itself is never
    // copied.
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() { release(); }

    // The statement goes back to the connection's cache, holding no rows (and so no locks).
    void release()
    {
        if (!prepared)
            return;
        prepared->finish();
        prepared.reset();
    }

    void readServerRow()
    {
        // next appends values, so the previous row must go first.
        current.clear();
        try {
            // Reads one row ahead: current is the row the set stands on, and false from next means
            // the set is at its end.
            atEnd = !prepared->next(current, statement);
        } catch (const Error&) {
            // An error leaves the set at its end with the statement given back, then passes the
            // error on.
            atEnd = true;
            release();
            throw;
        }
        if (atEnd)
            release();
    }
};

RowSet::RowSet()
{
    // Nothing changes a row set without columns, so all of them share one.
    static const std::shared_ptr<Data> none = std::make_shared<Data>();
    // setField and update throw on this shared block because its connection is null.
    d = none;
}

RowSet RowSet::fromQuery(PreparedStatement& prepared, const QString& statement,
                         const Dialect& dialect)
{
    RowSet rows;
    rows.d = std::make_shared<Data>();
    rows.d->statement = statement;
    rows.d->columns = prepared.currentColumns(dialect);
    // Assigning a fresh Row after each move gives every call to next an empty row to fill.
    for (Row row; prepared.next(row, statement); row = Row())
        rows.d->rows.append(std::move(row));
    return rows;
}

RowSet RowSet::withServerCursor(std::shared_ptr<PreparedStatement> prepared,
                                const QString& statement, const Dialect& dialect)
{
    RowSet rows;
    rows.d = std::make_shared<Data>();
    rows.d->statement = statement;
    rows.d->columns = prepared->currentColumns(dialect);
    rows.d->serverCursor = true;
    rows.d->prepared = std::move(prepared);
    // The first row is read at once, so eof is known before any moveNext. With zero rows, the
    // statement is given back here.
    rows.d->readServerRow();
    return rows;
}

void RowSet::makeUpdatable(Connection* connection, const Plan& plan)
{
    d->connection = connection;
    d->baseTable = plan.baseTable;
    d->keyColumns = plan.keyColumns;
    d->keyFields = plan.keyFields;
    // Every key field must be among the row set's fields, or update could not supply its key
    // values.
    for (const QString& field : plan.keyFields)
        if (!hasField(field))
            throw Error(QStringLiteral("The rows do not carry their key %1.").arg(field),
                        d->statement);
}

bool RowSet::isOpen() const
{
    // A statement that returns no columns gives a set that is not open.
    return !d->columns->names.isEmpty();
}

bool RowSet::eof() const
{
    return !d->serverCursor ? d->position >= d->rows.size() : d->atEnd;
}

void RowSet::moveNext()
{
    if (eof())
        throw Error(QStringLiteral("Either BOF or EOF is True: there is no current row."),
                    d->statement);
    // Edits not yet written are no longer pending; in a client cursor the edited values stay in
    // the stored row.
    d->changed.clear();
    if (!d->serverCursor)
        ++d->position;
    else
        d->readServerRow();
}

int RowSet::count() const
{
    return !d->serverCursor ? static_cast<int>(d->rows.size()) : -1;
}

void RowSet::close()
{
    // Only this copy moves to the shared empty block. Other copies keep the old one, and a server
    // statement is given back when the last of them goes.
    d = RowSet().d;
}

int RowSet::fieldCount() const
{
    // Only visible columns are counted or reachable by number; indexOf by name does not check
    // visible.
    return d->columns->visible;
}

QString RowSet::fieldName(int index) const
{
    // Out of range gives an empty string rather than an error.
    return d->columns->names.value(index);
}

bool RowSet::hasField(const QString& name) const
{
    return d->columns->indexByName.contains(name.toLower());
}

int RowSet::indexOf(const QString& name) const
{
    const auto found = d->columns->indexByName.constFind(name.toLower());
    if (found == d->columns->indexByName.constEnd())
        throw Error(QStringLiteral("The row set has no field named %1.").arg(name), d->statement);
    return *found;
}

inline const QList<Value>& RowSet::currentRow() const
{
    if (eof())
        throw Error(QStringLiteral("Either BOF or EOF is True: there is no current row."),
                    d->statement);
    return !d->serverCursor ? d->rows.at(d->position) : d->current;
}

Value RowSet::field(const QString& name) const
{
    return currentRow().at(indexOf(name));
}

Value RowSet::field(int index) const
{
    const Row& row = currentRow();
    if (index < 0 || index >= d->columns->visible)
        throw Error(QStringLiteral("The row set has no field number %1.").arg(index), d->statement);
    return row.at(index);
}

void RowSet::setField(const QString& name, const QVariant& value)
{
    if (!d->connection)
        throw Error(QStringLiteral("The row set was not opened for update."), d->statement);
    const int index = indexOf(name);
    // Called only for its throw when there is no current row.
    currentRow();
    Row& row = !d->serverCursor ? d->rows[d->position] : d->current;
    row[index] = Value(value);
    // A field set twice keeps its first place in the SET list.
    if (!d->changed.contains(index))
        d->changed.append(index);
}

void RowSet::update()
{
    if (!d->connection)
        throw Error(QStringLiteral("The row set was not opened for update."), d->statement);
    // With no changes, no statement is sent.
    if (d->changed.isEmpty())
        return;
    const Row& row = currentRow();
    QStringList assignments;
    QVariantList values;
    // Values follow placeholder order, assignments first and then keys. For example, changing name
    // and amount with key id gives "UPDATE t SET name = ?, amount = ? WHERE id = ?" with values
    // name, amount, id.
    for (int index : std::as_const(d->changed)) {
        assignments.append(d->columns->names[index] + QStringLiteral(" = ?"));
        values.append(row[index].variant());
    }
    QStringList conditions;
    for (qsizetype k = 0; k < d->keyColumns.size(); ++k) {
        conditions.append(d->keyColumns[k] + QStringLiteral(" = ?"));
        values.append(row[indexOf(d->keyFields[k])].variant());
    }
    d->connection->writeBack(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                 .arg(d->baseTable, assignments.join(QStringLiteral(", ")),
                                      conditions.join(QStringLiteral(" AND "))),
                             values);
    // Cleared only after writeBack returns, so changes stay pending if it throws.
    d->changed.clear();
}

} // namespace db
