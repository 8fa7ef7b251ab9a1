/*
 * Keeps every cell as text, captions included, and shows the view only the data cells, shifting
 * indexes by the fixed row and column counts. Captions reach the view through headerData. The
 * view's edits come through setData, which writes with setText and then emits edited. The
 * program's own setText calls only announce the change, so edited marks the clerk's edits alone.
 */
#include "GridModel.h"

void GridModel::layOut(int rows, int columns, int fixedRows, int fixedColumns)
{
    // A reset, because rows, columns and fixed counts change together; resizing keeps the texts of
    // cells that remain and leaves new cells empty.
    beginResetModel();
    columns_ = qMax(0, columns);
    cells_.resize(qMax(0, rows));
    for (QStringList& row : cells_)
        row.resize(columns_);
    // One caption row and one caption column at most: the view shows them as its headers.
    fixedRows_ = qBound(0, fixedRows, qMin(1, cellRows()));
    // With no columns there is no caption column: qBound(0, 1, 0) gives 0.
    fixedColumns_ = qBound(0, fixedColumns, qMin(1, columns_));
    endResetModel();
}

void GridModel::appendRow()
{
    // The new cell row lands at the end, and its view row is the current rowCount. For example, 6
    // cell rows with 1 fixed gives rowCount 5, so view row 5 is cell row 6.
    const int viewRow = rowCount();
    beginInsertRows({}, viewRow, viewRow);
    cells_.append(QStringList(columns_));
    endInsertRows();
}

void GridModel::removeCellRow(int row)
{
    // Only the row is tested. Caption rows, rows out of range and grids without data columns are
    // ignored.
    if (!isDataCell(row, fixedColumns_))
        return;
    const int viewRow = row - fixedRows_;
    beginRemoveRows({}, viewRow, viewRow);
    cells_.removeAt(row);
    endRemoveRows();
}

bool GridModel::isCell(int row, int column) const
{
    return row >= 0 && row < cellRows() && column >= 0 && column < columns_;
}

bool GridModel::isDataCell(int row, int column) const
{
    return isCell(row, column) && row >= fixedRows_ && column >= fixedColumns_;
}

QString GridModel::text(int row, int column) const
{
    // Out-of-range cells read as empty text.
    return isCell(row, column) ? cells_[row][column] : QString();
}

void GridModel::setText(int row, int column, const QString& text)
{
    if (!isCell(row, column))
        return;
    cells_[row][column] = text;
    // Caption cells are written too, and the view is told through headers instead of data.
    announceCell(row, column);
}

QModelIndex GridModel::indexOf(int row, int column) const
{
    // Caption and out-of-range cells have no view index, so they get an invalid one.
    return isDataCell(row, column) ? index(row - fixedRows_, column - fixedColumns_)
                                   : QModelIndex();
}

ColumnRule GridModel::ruleOf(int column) const
{
    // Lookup only, unlike rule(), which inserts a default rule for an unseen column.
    const auto found = rules_.find(column);
    return found == rules_.end() ? ColumnRule() : found->second;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cellRows() - fixedRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_ - fixedColumns_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = cellColumn(index);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(cellRow(index), column);
    if (role == Qt::TextAlignmentRole && ruleOf(column).numeric)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The horizontal header reads the caption row; with one fixed column, section 0 is text(0, 1).
    if (orientation == Qt::Horizontal)
        return fixedRows_ > 0 ? text(0, section + fixedColumns_) : QVariant();
    return fixedColumns_ > 0 ? text(section + fixedRows_, 0) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const ColumnRule rule = ruleOf(cellColumn(index));
    // A list column is closed to typing, yet its list still offers the choices.
    const bool editable = rule.editor == ColumnRule::Editor::List || !rule.closed;
    return editable ? flags | Qt::ItemIsEditable : flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = cellRow(index);
    const int column = cellColumn(index);
    const QString text = value.toString();
    // An unchanged value is accepted without any signal, so re-entering the same text emits no
    // edited.
    if (cells_[row][column] == text)
        return true;
    setText(row, column, text);
    // Emitted after the write, so listeners read the new text.
    emit edited(row, column);
    return true;
}

void GridModel::announceCell(int row, int column)
{
    if (row < fixedRows_ && column < fixedColumns_)
        return; // the corner shows nothing
    // A caption-row cell is a horizontal header section; a caption-column cell is a vertical one.
    if (row < fixedRows_)
        emit headerDataChanged(Qt::Horizontal, column - fixedColumns_, column - fixedColumns_);
    else if (column < fixedColumns_)
        emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
    else {
        const QModelIndex cell = indexOf(row, column);
        emit dataChanged(cell, cell);
    }
}
