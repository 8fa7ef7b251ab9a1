#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

namespace db {

class Dialect;

// The fields of a statement's rows.
struct Columns {
    QStringList names;
    QHash<QString, int> indexByName; // lower-case name -> column
    int visible = 0;                 // the fields before the first hidden one
};

// A statement prepared once and sent again with other values; what does not depend on the
// values is worked out once for it.
struct PreparedStatement {
    QSqlQuery query;
    bool changesRows = false; // INSERT, UPDATE or DELETE: it returns no rows to read later
    std::shared_ptr<const Columns> columns;

    // The fields of the rows it returned now: those of the last time while the names are the
    // same (they change only with the tables).
    std::shared_ptr<const Columns> currentColumns(const Dialect& dialect);
};

} // namespace db
