#pragma once

#include "Value.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <set>

namespace db {

class Dialect;
class PreparedStatement;

// A connection's statements still alive, closed before the connection closes, even those a row
// set still holds: the database's own statements must not outlive it.
class OpenStatements {
public:
    void closeAll();

private:
    friend class PreparedStatement;
    std::set<PreparedStatement*> live_;
};

// A row's fields, in the order of its columns.
using Row = QList<Value>;

// The fields of a statement's rows.
struct Columns {
    QStringList names;
    QHash<QString, int> indexByName; // lower-case name -> column
    int visible = 0;                 // the fields before the first hidden one
};

// A statement prepared once and sent again with other values; what does not depend on the
// values is worked out once for it. Failures throw db::Error with the database's message and
// the department's statement.
class PreparedStatement {
public:
    PreparedStatement(std::shared_ptr<OpenStatements> open, bool changesRows);
    virtual ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Sends it with these values bound in order.
    virtual void run(const QVariantList& values, const QString& statement) = 0;
    // What it sent returns columns, even if no rows.
    virtual bool returnsColumns() const = 0;
    // The next row's fields into row; false after the last.
    virtual bool next(Row& row, const QString& statement) = 0;
    // Holds no rows after, and so no locks; safe once the connection is gone.
    virtual void finish() = 0;

    // INSERT, UPDATE or DELETE: it returns no rows to read later.
    bool changesRows() const { return changesRows_; }
    // The fields of the rows it returned now: those of the last time while they are the same
    // (they change only with the tables).
    std::shared_ptr<const Columns> currentColumns(const Dialect& dialect);

protected:
    friend class OpenStatements;
    // Lets go of the database's statement for good; what is sent or read after fails.
    virtual void close() = 0;
    virtual bool sameColumnsAsBefore(const Columns& before) = 0;
    virtual QStringList columnNames() const = 0;

private:
    std::shared_ptr<OpenStatements> open_;
    bool changesRows_;
    std::shared_ptr<const Columns> columns_;
};

} // namespace db
