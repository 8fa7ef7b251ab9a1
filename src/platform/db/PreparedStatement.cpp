/*
 * Every statement registers itself with its connection's OpenStatements in its constructor and
 * leaves in its destructor, so closeAll can close whatever is still alive. Column metadata is
 * rebuilt only when the columns differ from the last run.
 */
#include "PreparedStatement.h"

#include "Dialect.h"

namespace db {

namespace {

Columns columnsOf(const QStringList& names, const Dialect& dialect)
{
    Columns columns;
    columns.names = names;
    for (int i = 0; i < names.size(); ++i)
        columns.indexByName.insert(names[i].toLower(), i);
    // For names A, B, a hidden field, then C, visible is 2.
    while (columns.visible < columns.names.size() &&
           !dialect.isHiddenField(columns.names[columns.visible]))
        ++columns.visible;
    return columns;
}

} // namespace

void OpenStatements::closeAll()
{
    for (PreparedStatement* statement : live_)
        statement->close();
    live_.clear();
}

PreparedStatement::PreparedStatement(std::shared_ptr<OpenStatements> open, bool changesRows)
    : open_(std::move(open))
    , changesRows_(changesRows)
{
    open_->live_.insert(this);
}

PreparedStatement::~PreparedStatement()
{
    open_->live_.erase(this);
}

std::shared_ptr<const Columns> PreparedStatement::currentColumns(const Dialect& dialect)
{
    // A cached Columns is shared with earlier row sets, so a new one is made in place of changing
    // it.
    if (!columns_ || !sameColumnsAsBefore(*columns_))
        columns_ = std::make_shared<const Columns>(columnsOf(columnNames(), dialect));
    return columns_;
}

} // namespace db
