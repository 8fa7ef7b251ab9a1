/*
 * PatientGridModel keeps every cell text in one flat row-major list and keeps colours, icons,
 * alignment and user values only for the cells that carry them, in a hash keyed by the packed row
 * and column. PatientGrid is the QTableView over that model: it forwards counts, texts and
 * headings to it and turns brushes and icons into marks, where an empty brush or a null icon
 * becomes an invalid value that clears the mark. Every change of row or column count goes through
 * the model's begin/end insert or remove calls, so the view stays in step. fill reads a whole
 * RowSet into one list and hands it to appendRows, so the view sees a single insertion. Enter or a
 * double click emits picked only while the grid has rows.
 */
#include "PatientGrid.h"

#include "db/RowSet.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <algorithm>

// The texts of the grid row by row, and marks only on the few cells that carry one, so that a
// fill costs one string per cell and a single insertion.
class PatientGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: only the invisible root has children, so any valid parent reports none.
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columns_;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Cells can be selected but never edited, because ItemIsEditable is left out of the flags.
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setRowCount(int rows);
    void setColumnCount(int columns);
    // `texts` holds `rows` whole rows.
    void appendRows(int rows, QList<QString> texts);

    QString text(int row, int column) const
    {
        // A cell's text sits at row times column count plus column; in a 3-column grid, cell (2,
        // 1) is entry 7.
        return contains(row, column) ? texts_.at(row * columns_ + column) : QString();
    }
    void setText(int row, int column, const QString& text);
    void setHeading(int column, const QString& text, bool keepAlignment);
    void setHeadingAlignment(int column, Qt::Alignment alignment);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // An invalid value clears the mark.
    void setMark(int row, int column, int role, const QVariant& value);
    QVariant mark(int row, int column, int role) const
    {
        return marks_.value(key(row, column)).value(role);
    }

private:
    // `set` tells an explicit heading, even a blank one, from none. An invalid `alignment` lets
    // the header use its default alignment.
    struct Heading {
        bool set = false;
        QString text;
        QVariant alignment;
    };

    bool contains(int row, int column) const
    {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    static quint64 key(int row, int column)
    {
        // The row goes in the high 32 bits and the column in the low 32 bits, so (2, 5) becomes
        // 0x0000000200000005. setMark checks the address first, so only cells inside the grid get
        // stored.
        return quint64(quint32(row)) << 32 | quint32(column);
    }
    // rowOf and columnOf undo the packing, so removeIf can drop the marks of rows or columns that
    // are cut off.
    static int rowOf(quint64 key) { return int(key >> 32); }
    static int columnOf(quint64 key) { return int(key & 0xffffffffu); }

    int rows_ = 0;
    int columns_ = 0;
    QList<QString> texts_;
    QList<Heading> headings_;
    QHash<int, Qt::Alignment> columnAlignments_;
    // Only marked cells have an entry here; each inner hash maps an item role to its value.
    QHash<quint64, QHash<int, QVariant>> marks_;
};

QVariant PatientGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Display and edit share the stored text; every other role comes from the marks.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    const QVariant marked = mark(index.row(), index.column(), role);
    // A cell's own alignment mark wins; the column alignment applies only where the cell has none.
    if (role == Qt::TextAlignmentRole && !marked.isValid() &&
        columnAlignments_.contains(index.column()))
        return QVariant::fromValue(columnAlignments_.value(index.column()));
    return marked;
}

// A column without a heading shows its number, counted from 1.
QVariant PatientGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // value() gives an unset Heading for a section past the list, so that case falls through to
    // the base class.
    const Heading heading = headings_.value(section);
    if (orientation == Qt::Horizontal && heading.set && role == Qt::DisplayRole)
        return heading.text;
    // The alignment is returned even for an unset heading; an invalid value keeps the header's
    // default.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return heading.alignment;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PatientGridModel::setRowCount(int rows)
{
    // A negative count is treated as 0.
    rows = std::max(rows, 0);
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        // In row-major order the removed rows sit at the end, so truncating the list is enough.
        // Their marks are dropped too, so growing the grid again brings back no old colours.
        texts_.resize(qsizetype(rows_) * columns_);
        marks_.removeIf([rows](const auto& mark) { return rowOf(mark.key()) >= rows; });
        endRemoveRows();
    } else if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        // The new rows get empty strings from the resize.
        texts_.resize(qsizetype(rows_) * columns_);
        endInsertRows();
    }
}

void PatientGridModel::setColumnCount(int columns)
{
    columns = std::max(columns, 0);
    // An unchanged count emits no signals.
    if (columns == columns_)
        return;
    if (columns < columns_)
        beginRemoveColumns({}, columns, columns_ - 1);
    else
        beginInsertColumns({}, columns_, columns - 1);
    // A new column count changes the row stride, so the list is rebuilt. Kept columns are copied
    // and new ones are padded with blanks. Example: going from 3 columns to 2 over 2 rows keeps
    // old entries 0, 1, 3 and 4.
    QList<QString> texts;
    texts.reserve(qsizetype(rows_) * columns);
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns; ++column)
            texts.append(column < columns_ ? texts_.at(row * columns_ + column) : QString());
    texts_ = std::move(texts);
    // This is captured before columns_ changes, so the end call matches the begin call made above.
    const bool removing = columns < columns_;
    columns_ = columns;
    // Shrinking drops the headings of removed columns; growing adds unset ones that show their
    // numbers.
    headings_.resize(columns_);
    marks_.removeIf([columns](const auto& mark) { return columnOf(mark.key()) >= columns; });
    if (removing)
        endRemoveColumns();
    else
        endInsertColumns();
}

void PatientGridModel::appendRows(int rows, QList<QString> texts)
{
    if (rows <= 0)
        return;
    beginInsertRows({}, rows_, rows_ + rows - 1);
    rows_ += rows;
    // After clearRows the list is empty, which is the case in fill, so the incoming list is moved
    // instead of copied.
    if (texts_.isEmpty())
        texts_ = std::move(texts);
    else
        texts_.append(texts);
    // The resize pads or truncates, so the list always holds exactly rows_ times columns_ texts,
    // even if `texts` had the wrong size.
    texts_.resize(qsizetype(rows_) * columns_);
    endInsertRows();
}

void PatientGridModel::setText(int row, int column, const QString& text)
{
    if (!contains(row, column))
        return;
    texts_[row * columns_ + column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
}

void PatientGridModel::setHeading(int column, const QString& text, bool keepAlignment)
{
    if (column < 0 || column >= columns_)
        return;
    Heading& heading = headings_[column];
    heading.set = true;
    heading.text = text;
    // setHeadings passes true and keeps any alignment; fill passes false and resets it.
    if (!keepAlignment)
        heading.alignment = QVariant();
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void PatientGridModel::setHeadingAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= columns_)
        return;
    headings_[column].alignment = QVariant::fromValue(alignment);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void PatientGridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // The alignment is stored even for a column that does not exist yet, so it also applies to
    // columns that later fills create. Only a column inside the grid triggers a repaint.
    columnAlignments_.insert(column, alignment);
    if (rows_ > 0 && column >= 0 && column < columns_)
        emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::TextAlignmentRole});
}

void PatientGridModel::setMark(int row, int column, int role, const QVariant& value)
{
    if (!contains(row, column))
        return;
    const quint64 cell = key(row, column);
    // A valid value sets the role. An invalid one removes it, and the cell's entry is dropped once
    // it has no roles left.
    if (value.isValid()) {
        marks_[cell].insert(role, value);
    } else if (marks_.contains(cell)) {
        QHash<int, QVariant>& marks = marks_[cell];
        marks.remove(role);
        if (marks.isEmpty())
            marks_.remove(cell);
    }
    // The signal is sent even when nothing changed.
    emit dataChanged(index(row, column), index(row, column), {role});
}

namespace {

QVariant markOf(const QBrush& brush)
{
    // NoBrush, which is also what a default QBrush has, is turned into an invalid value, which
    // clears the mark.
    return brush.style() == Qt::NoBrush ? QVariant() : QVariant(brush);
}

} // namespace

PatientGrid::PatientGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new PatientGridModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Each row is 6 pixels taller than a line of the font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        // The view sends doubleClicked only for a valid index; the row check keeps this in line
        // with Enter.
        if (rowCount() > 0)
            emit picked();
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& cell) { emit cellClicked(cell.row(), cell.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The previous row and column are -1 when there was no current cell.
                emit currentCellChanged(current.row(), current.column(), previous.row(),
                                        previous.column());
            });
}

void PatientGrid::setHeadings(const QString& barSeparated)
{
    // Split keeps empty fields, so "A||B" gives three headings with a blank one in the middle. A
    // leading '<' is only stripped; the left alignment comes from the header default set in the
    // constructor.
    QStringList headings = barSeparated.split(QLatin1Char('|'));
    for (QString& heading : headings)
        if (heading.startsWith(QLatin1Char('<')))
            heading.remove(0, 1);
    // The column count only grows here. Columns past the list keep their headings.
    if (columnCount() < headings.size())
        setColumnCount(int(headings.size()));
    for (int column = 0; column < headings.size(); ++column)
        model_->setHeading(column, headings[column], true);
}

QString PatientGrid::heading(int column) const
{
    // This reads through headerData, so a column without a heading returns its number.
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void PatientGrid::setHeadingAlignment(int column, Qt::Alignment alignment)
{
    model_->setHeadingAlignment(column, alignment);
}

void PatientGrid::fill(db::RowSet& rows, int firstColumn, bool keepHeadings)
{
    clearRows();
    const int fields = rows.fieldCount();
    // When headings are replaced, the column count is set to exactly firstColumn plus the field
    // count. When headings are kept, it only grows.
    if (columnCount() < firstColumn + fields || !keepHeadings)
        setColumnCount(firstColumn + fields);
    if (!keepHeadings)
        for (int field = 0; field < fields; ++field)
            model_->setHeading(firstColumn + field, rows.fieldName(field), false);
    const int columns = columnCount();
    QList<QString> texts;
    // The count is clamped at zero, so a negative count reserves nothing.
    texts.reserve(qsizetype(std::max(rows.count(), 0)) * columns);
    int read = 0;
    // Each record adds firstColumn blank cells, then its fields, then blanks up to the full row
    // width. Example: with firstColumn 1, 2 fields and 4 columns, row 0 takes entries 0 to 3, with
    // texts in 1 and 2.
    for (; !rows.eof(); rows.moveNext(), ++read) {
        texts.resize(texts.size() + firstColumn);
        for (int field = 0; field < fields; ++field)
            texts.append(rows.field(field).toString());
        texts.resize(qsizetype(read + 1) * columns);
    }
    // The row count comes from the records actually read until eof, not from count().
    model_->appendRows(read, std::move(texts));
}

void PatientGrid::setRowCount(int rows)
{
    model_->setRowCount(rows);
}

void PatientGrid::setColumnCount(int columns)
{
    model_->setColumnCount(columns);
}

int PatientGrid::rowCount() const
{
    return model_->rowCount();
}

int PatientGrid::columnCount() const
{
    return model_->columnCount();
}

void PatientGrid::setColumnWidthsTwips(const QList<int>& twips)
{
    for (int column = 0; column < twips.size(); ++column)
        setColumnWidthTwips(column, twips[column]);
}

void PatientGrid::setColumnWidthTwips(int column, int twips)
{
    // 0 hides the column. A positive width shows it and sets the width. A negative width leaves it
    // shown with its width unchanged.
    setColumnHidden(column, twips == 0);
    if (twips > 0)
        setColumnWidthShowingHeading(column, pixelsFromTwips(twips));
}

void PatientGrid::showAllColumns()
{
    for (int column = 0; column < columnCount(); ++column) {
        setColumnHidden(column, false);
        // Re-applying the current width widens any column that is narrower than its heading.
        setColumnWidthShowingHeading(column, columnWidth(column));
    }
}

// Never narrower than the heading, so that no caption is cut.
void PatientGrid::setColumnWidthShowingHeading(int column, int pixels)
{
    setColumnWidth(column, std::max(pixels, horizontalHeader()->sectionSizeHint(column)));
}

int PatientGrid::pixelsFromTwips(int twips) const
{
    // There are 1440 twips to an inch, so at 96 dpi 3500 twips give 336000 / 1440 = 233 pixels,
    // with the fraction cut off.
    return twips * logicalDpiX() / 1440;
}

QString PatientGrid::text(int row, int column) const
{
    return model_->text(row, column);
}

void PatientGrid::setText(int row, int column, const QString& text)
{
    model_->setText(row, column, text);
}

int PatientGrid::findRow(int column, const QString& text) const
{
    // A linear scan using an exact, case-sensitive comparison.
    for (int row = 0; row < rowCount(); ++row)
        if (model_->text(row, column) == text)
            return row;
    return -1;
}

int PatientGrid::currentRow() const
{
    // -1 when there is no current index.
    return currentIndex().row();
}

int PatientGrid::currentColumn() const
{
    return currentIndex().column();
}

void PatientGrid::setCurrentCell(int row, int column)
{
    // An address outside the grid gives an invalid index, which clears the current cell.
    setCurrentIndex(model_->index(row, column));
}

QString PatientGrid::currentText(int column) const
{
    // With no current row this reads row -1, which gives an empty text.
    return model_->text(currentRow(), column);
}

void PatientGrid::setCellForeground(int row, int column, const QBrush& brush)
{
    model_->setMark(row, column, Qt::ForegroundRole, markOf(brush));
}

void PatientGrid::setCellBackground(int row, int column, const QBrush& brush)
{
    model_->setMark(row, column, Qt::BackgroundRole, markOf(brush));
}

QBrush PatientGrid::cellForeground(int row, int column) const
{
    // An absent mark converts to a default QBrush, whose style is NoBrush.
    return model_->mark(row, column, Qt::ForegroundRole).value<QBrush>();
}

QBrush PatientGrid::cellBackground(int row, int column) const
{
    return model_->mark(row, column, Qt::BackgroundRole).value<QBrush>();
}

void PatientGrid::setCellIcon(int row, int column, const QIcon& icon)
{
    model_->setMark(row, column, Qt::DecorationRole, icon.isNull() ? QVariant() : QVariant(icon));
}

void PatientGrid::setCellData(int row, int column, const QVariant& value)
{
    model_->setMark(row, column, Qt::UserRole, value);
}

QVariant PatientGrid::cellData(int row, int column) const
{
    return model_->mark(row, column, Qt::UserRole);
}

void PatientGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    model_->setColumnAlignment(column, alignment);
}

void PatientGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken here even on an empty grid and never reaches QTableView.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (rowCount() > 0)
            emit picked();
        return;
    }
    QTableView::keyPressEvent(event);
}

void HighlightCurrentCell(PatientGrid& grid, bool on)
{
    const QModelIndex cell = grid.currentIndex();
    if (!cell.isValid())
        return;
    // These marks stick to the cell, so clear them with `on` false before the current cell moves,
    // or the old cell stays coloured. An empty brush brings back the normal palette colours.
    grid.setCellBackground(cell.row(), cell.column(),
                           on ? grid.palette().brush(QPalette::Highlight) : QBrush());
    grid.setCellForeground(cell.row(), cell.column(),
                           on ? grid.palette().brush(QPalette::HighlightedText) : QBrush());
}
