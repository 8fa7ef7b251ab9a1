/*
 * Wires a GridModel, a GridView and a GridDelegate into one widget whose cursor lives in row_ and
 * column_, in the program's cell numbering. Key presses on the view pass through eventFilter to
 * gridKey, while keys in an open editor reach editorKey through the callback handed to the
 * delegate. Program moves push the cursor to the view through showCursor without raising
 * cellEntered. Row and column counts are only requests until rebuild lays the model out and reads
 * them back. A focus change leaving the grid for its own window raises validateRequested.
 */
#include "EntryGrid.h"

#include "GridDelegate.h"
#include "GridModel.h"
#include "GridView.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The virtual-key code of Enter; reportEnter sends it by reference through keyPressed.
constexpr int enterKeyCode = 13;
// applyWidths divides the logical DPI by this: at 96 dpi a width of 1440 twips becomes 96 pixels.
constexpr int twipsPerInch = 1440;

// The Qt key of a classic Windows virtual-key code; 0 for codes the grid does not know.
int qtKey(int keyCode)
{
    // Codes 112 to 135 map in order onto Qt's consecutive F keys, so 115 gives Qt::Key_F4.
    if (keyCode >= 112 && keyCode <= 135)
        return Qt::Key_F1 + (keyCode - 112);
    // Digits and capital letters have the same value as a virtual-key code and as a Qt key.
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return keyCode;
    switch (keyCode) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    case 45:
        return Qt::Key_Insert;
    case 46:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

// A code of 0 or one qtKey does not know never matches, which is how a key set to 0 is turned off.
bool isKey(const QKeyEvent& key, int keyCode)
{
    const int wanted = qtKey(keyCode);
    if (wanted == 0)
        return false;
    // Return also accepts the keypad's Enter.
    if (wanted == Qt::Key_Return)
        return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return key.key() == wanted;
}

bool isEnter(const QKeyEvent& key)
{
    return isKey(key, enterKeyCode);
}

bool asksForList(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F4 ||
           (key.key() == Qt::Key_Down && key.modifiers().testFlag(Qt::AltModifier));
}

// "A\r\nB\r\n" splits into "A", "B" and a trailing empty piece, giving the two choices A and B.
QStringList listLines(const QString& listText)
{
    QStringList choices;
    for (QString line : listText.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The list text ends each entry with a line break; that makes no empty choice.
        if (!line.isEmpty())
            choices << line;
    }
    return choices;
}

} // namespace

// The delegate gets a callback into editorKey, so the grid's keys still work while an editor is
// open.
EntryGrid::EntryGrid(QWidget* parent)
    : QWidget(parent)
    , model_(new GridModel(this))
    , view_(new GridView(this))
    , delegate_(new GridDelegate(
          *model_, [this](QWidget* editor, QKeyEvent* key) { return editorKey(editor, key); },
          this))
{
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->verticalHeader()->setSectionsClickable(false);
    // Every key press on the view reaches eventFilter before the view handles it.
    view_->installEventFilter(this);
    setFocusProxy(view_);
    auto* removeLine = new QAction(tr("Delete Line"), view_);
    removeLine->setObjectName(QStringLiteral("actDeleteLine"));
    removeLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The shortcut fires only while the view itself has the focus.
    removeLine->setShortcutContext(Qt::WidgetShortcut);
    view_->addAction(removeLine);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(removeLine, &QAction::triggered, this, &EntryGrid::rowRemoveRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &EntryGrid::onViewCursorMoved);
    connect(view_, &GridView::editStarting, this, &EntryGrid::onEditStarting);
    connect(model_, &GridModel::edited, this, &EntryGrid::onEdited);
    // This application-wide connection is dropped again in the destructor.
    connect(qApp, &QApplication::focusChanged, this, &EntryGrid::onFocusChanged);
    // The first layout uses the zero counts the members start with.
    rebuild();
}

// The editors die with the base class, after this part of the grid: the focus they give up
// must not reach a grid that is already half gone.
EntryGrid::~EntryGrid()
{
    disconnect(qApp, &QApplication::focusChanged, this, &EntryGrid::onFocusChanged);
}

void EntryGrid::setInitialSettings(int lookupKey, QWidget* afterGrid, int leaveKey, bool appendRows)
{
    lookupKey_ = lookupKey;
    afterGrid_ = afterGrid;
    leaveKey_ = leaveKey;
    appendRows_ = appendRows;
}

void EntryGrid::rebuild()
{
    // rows_ and columns_ are read back so they hold what the model laid out.
    model_->layOut(rows_, columns_, fixedRows_, fixedColumns_);
    rows_ = model_->cellRows();
    columns_ = model_->cellColumns();
    applyHeaders();
    applyWidths();
    // When the old cursor is not a data cell of the new layout, it goes to the first data cell, at
    // (fixedRows, fixedColumns).
    if (!model_->isDataCell(row_, column_)) {
        row_ = model_->fixedRows();
        column_ = model_->fixedColumns();
    }
    showCursor();
}

void EntryGrid::setCurrentRow(int row)
{
    moveCursor(row, column_);
}

void EntryGrid::setCurrentCol(int column)
{
    moveCursor(row_, column);
}

void EntryGrid::moveCursor(int row, int column)
{
    if (!model_->isCell(row, column))
        return;
    row_ = row;
    column_ = column;
    showCursor();
}

void EntryGrid::showCursor()
{
    const QModelIndex cell = model_->indexOf(row_, column_);
    if (!cell.isValid())
        return;
    // The flag makes onViewCursorMoved ignore the currentChanged this call raises, so program
    // moves raise no cellEntered.
    movingCursor_ = true;
    view_->setCurrentIndex(cell);
    movingCursor_ = false;
}

QString EntryGrid::currentText() const
{
    return cellText(row_, column_);
}

QString EntryGrid::cellText(int row, int column) const
{
    return model_->text(row, column);
}

void EntryGrid::setCellText(int row, int column, const QString& text)
{
    model_->setText(row, column, text);
}

double EntryGrid::columnTotal(int column, int firstRow, int lastRow) const
{
    double total = 0;
    // Rows are clamped to 0 and to the model's last row; a text that is not a number adds 0, so
    // "1.5", "x" and " 2 " total 3.5.
    for (int row = qMax(0, firstRow); row <= lastRow && row < model_->cellRows(); ++row)
        total += cellText(row, column).trimmed().toDouble();
    return total;
}

void EntryGrid::setColumnEditor(int column, int kind, const QString& listText)
{
    ColumnRule& rule = model_->rule(column);
    // Any kind other than ListEditor or LookupEditor, TextEditor included, gives a plain text
    // editor.
    switch (kind) {
    case ListEditor:
        rule.editor = ColumnRule::Editor::List;
        rule.choices = listLines(listText);
        break;
    case LookupEditor:
        rule.editor = ColumnRule::Editor::Lookup;
        rule.choices.clear();
        break;
    default:
        rule.editor = ColumnRule::Editor::Text;
        rule.choices.clear();
    }
}

void EntryGrid::setNumericColumn(int column, int kind)
{
    model_->rule(column).numeric = kind == DecimalNumbers;
}

void EntryGrid::setNumberRange(int column, const NumberRange& range)
{
    ColumnRule& rule = model_->rule(column);
    rule.numeric = true;
    rule.range = range;
}

void EntryGrid::setCapitals(int column)
{
    model_->rule(column).capitals = true;
}

void EntryGrid::removeRow(int row)
{
    // The check uses the first data column, so a fixed caption row is never removed.
    if (!model_->isDataCell(row, model_->fixedColumns()))
        return;
    model_->removeCellRow(row);
    rows_ = model_->cellRows();
    const int last = rows_ - 1;
    // A new empty line is added when no data row is left or the last row holds text, keeping one
    // empty line at the end.
    if (appendRows_ && (last < model_->fixedRows() || !isEmptyRow(last))) {
        model_->appendRow();
        rows_ = model_->cellRows();
    }
    // The cursor row is clamped to the new last row after the removal.
    moveCursor(qMin(row_, rows_ - 1), column_);
}

bool EntryGrid::isEmptyRow(int row) const
{
    // Fixed columns are skipped, so row-header text does not make a row count as filled.
    for (int column = model_->fixedColumns(); column < columns_; ++column)
        if (!cellText(row, column).isEmpty())
            return false;
    return true;
}

void EntryGrid::closeColumn(int column)
{
    model_->rule(column).closed = true;
}

void EntryGrid::openColumn(int column)
{
    model_->rule(column).closed = false;
}

void EntryGrid::setColumnWidthsTwips(const QList<int>& widths)
{
    widthsTwips_ = widths;
    applyWidths();
}

void EntryGrid::applyWidths()
{
    const double pixelsPerTwip = double(logicalDpiX()) / twipsPerInch;
    for (int column = 0; column < widthsTwips_.size() && column < model_->cellColumns(); ++column) {
        const int pixels = qRound(widthsTwips_[column] * pixelsPerTwip);
        // Fixed columns all set the one vertical-header width, so the last fixed width wins; data
        // column c sets view column c minus fixedColumns.
        if (column < model_->fixedColumns())
            view_->verticalHeader()->setFixedWidth(pixels);
        else
            view_->setColumnWidth(column - model_->fixedColumns(), pixels);
    }
}

void EntryGrid::applyHeaders()
{
    // Fixed rows are shown as the horizontal header, fixed columns as the vertical one.
    view_->horizontalHeader()->setVisible(model_->fixedRows() > 0);
    view_->verticalHeader()->setVisible(model_->fixedColumns() > 0);
}

bool EntryGrid::isListColumn(int column) const
{
    return model_->ruleOf(column).editor == ColumnRule::Editor::List;
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true from gridKey consumes the key; false lets the view handle it.
    if (watched == view_ && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool EntryGrid::gridKey(QKeyEvent* key)
{
    // The checks run in order: a key set as both look-up and leave key acts only as the look-up
    // key.
    if (isKey(*key, lookupKey_)) {
        emit lookupRequested();
        return true;
    }
    if (isKey(*key, leaveKey_)) {
        leaveGrid();
        return true;
    }
    const bool onList = isListColumn(column_);
    // On a list column Enter or F4 opens the editor instead of reporting Enter; openEditor's
    // result decides whether the view still sees the key.
    if (onList && (isEnter(*key) || asksForList(*key)))
        return view_->openEditor(view_->currentIndex());
    if (isEnter(*key)) {
        reportEnter();
        return true;
    }
    return false;
}

// When finish refuses a half-typed number, the editor stays open and nothing is reported, yet the
// key is still consumed.
bool EntryGrid::editorKey(QWidget* editor, QKeyEvent* key)
{
    if (isKey(*key, lookupKey_)) {
        if (delegate_->finish(editor))
            emit lookupRequested();
        return true;
    }
    if (isKey(*key, leaveKey_)) {
        if (delegate_->finish(editor))
            leaveGrid();
        return true;
    }
    if (isEnter(*key)) {
        if (delegate_->finish(editor))
            reportEnter();
        return true;
    }
    return false;
}

void EntryGrid::reportEnter()
{
    // The signal takes its code by reference, so it must be passed as a variable; what a receiver
    // writes back is not read.
    int keyCode = enterKeyCode;
    emit keyPressed(keyCode);
}

void EntryGrid::leaveGrid()
{
    // afterGrid_ is a QPointer, so a deleted target falls back to the next child in the tab order.
    if (afterGrid_)
        afterGrid_->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
}

void EntryGrid::onViewCursorMoved(const QModelIndex& current)
{
    // Program moves and an invalid index are ignored; only the clerk's moves update the cursor and
    // notify.
    if (movingCursor_ || !current.isValid())
        return;
    row_ = model_->cellRow(current);
    column_ = model_->cellColumn(current);
    emit cellEntered();
}

void EntryGrid::onEditStarting(const QModelIndex& index)
{
    // The signal goes out from editStarting, before the editor opens, so a receiver can open the
    // column in time.
    const ColumnRule rule = model_->ruleOf(model_->cellColumn(index));
    if (rule.numeric && rule.closed)
        emit amountRequested();
}

void EntryGrid::onEdited(int row, int column)
{
    // Filling the last row with text appends an empty line below it when appendRows is set.
    if (appendRows_ && row == model_->cellRows() - 1 && !cellText(row, column).isEmpty()) {
        model_->appendRow();
        rows_ = model_->cellRows();
    }
    // cellChanged is raised only for an edit of the current cell.
    if (row == row_ && column == column_)
        emit cellChanged();
}

// Fires only when the old focus was inside the grid and the new one is outside it but in the same
// window.
void EntryGrid::onFocusChanged(QWidget* old, QWidget* now)
{
    // A dialog opened over the form (a look-up, a message) does not take the clerk off the grid.
    if (now && now->window() == window() && contains(old) && !contains(now))
        emit validateRequested();
}

bool EntryGrid::contains(const QWidget* widget) const
{
    // Walks parents rather than isAncestorOf: a list's pop-up is a window of its own.
    for (; widget; widget = widget->parentWidget())
        if (widget == this)
            return true;
    return false;
}
