/*
 * Pick-list dialog: a filter line edit over a two-column grid of entries. Entries are copied into
 * an item model, and the RankedEntries proxy filters and orders it by how well each entry matches
 * the filter text. Each text change re-ranks the list and highlights the first row shown. An event
 * filter on the line edit and the grid sends Down, Enter and typed characters where they belong.
 * pick accepts only while a row is highlighted, and the caller reads chosenCode afterwards.
 */
#include "ListingDialog.h"

#include "KeyPress.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The search starts at position 1 because a hit at 0 is the Begins case. A hit counts only after a
// character that is not a letter or digit. For example, "LASER" in "BARRIER LASER" is found at 8
// after a space, which is true; "ASER" is found at 9 after 'L', so the search goes on.
bool aWordBegins(const QString& field, const QString& text)
{
    for (qsizetype at = field.indexOf(text, 1, Qt::CaseInsensitive); at > 0;
         at = field.indexOf(text, at + 1, Qt::CaseInsensitive))
        if (!field.at(at - 1).isLetterOrNumber())
            return true;
    return false;
}

} // namespace

// Begins on either field is checked first, so it outranks a word match in the other. The enum's
// order, Begins < WordBegins < None, is the rank that lessThan compares.
ListingEntry::Match ListingEntry::match(const QString& text) const
{
    if (code.startsWith(text, Qt::CaseInsensitive) ||
        description.startsWith(text, Qt::CaseInsensitive))
        return Match::Begins;
    if (aWordBegins(code, text) || aWordBegins(description, text))
        return Match::WordBegins;
    return Match::None;
}

// The entries that answer the filter text, best answers first, each kind in listing order.
class ListingDialog::RankedEntries : public QSortFilterProxyModel {
public:
    // Holds a reference to the dialog's entries; source row n is entry n because buildGrid fills
    // the model in list order.
    RankedEntries(const QList<ListingEntry>& entries, QObject* parent)
        : QSortFilterProxyModel(parent)
        , entries_(entries)
    {}

    void setText(const QString& text)
    {
        text_ = text;
        // invalidate re-runs both the filter and the sort for the new text.
        invalidate();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        return entries_[row].matches(text_);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto leftMatch = entries_[left.row()].match(text_);
        const auto rightMatch = entries_[right.row()].match(text_);
        // Ties fall back to the source row, so each match kind keeps listing order; for example,
        // two WordBegins entries at rows 7 and 3 show 3 first.
        return leftMatch != rightMatch ? leftMatch < rightMatch : left.row() < right.row();
    }

private:
    const QList<ListingEntry>& entries_;
    QString text_;
};

ListingDialog::ListingDialog(const QString& title, QList<ListingEntry> entries,
                             const QString& filter, QWidget* parent)
    : QDialog(parent)
    , entries_(std::move(entries))
    , filter_(new QLineEdit(this))
    , grid_(new QTableView(this))
{
    setObjectName(QStringLiteral("ListingDialog"));
    setWindowTitle(title);
    filter_->setObjectName(QStringLiteral("txtFilter"));
    grid_->setObjectName(QStringLiteral("grdListing"));
    // The grid and proxy are built before the filter text is applied, because applyFilter uses
    // ranked_.
    buildGrid();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ListingDialog::pick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* label = new QLabel(tr("&Search:"), this);
    label->setBuddy(filter_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(filter_);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    resize(560, 420);

    (new KeyPress(this))->capitalise(filter_);
    filter_->installEventFilter(this);
    grid_->installEventFilter(this);
    // The text is set before textChanged is connected, and applyFilter is then called once
    // directly.
    filter_->setText(filter);
    applyFilter(filter);
    connect(filter_, &QLineEdit::textChanged, this, &ListingDialog::applyFilter);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &ListingDialog::pick);
    filter_->setFocus();
}

void ListingDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Showing selects the filter's text; the clerk narrows what was typed rather than retyping.
    if (visible)
        filter_->end(false);
}

void ListingDialog::buildGrid()
{
    // One row per entry, in the order of entries_, which RankedEntries relies on.
    auto* model = new QStandardItemModel(int(entries_.size()), 2, this);
    model->setHorizontalHeaderLabels({tr("Code"), tr("Description")});
    for (int row = 0; row < entries_.size(); ++row) {
        model->setItem(row, 0, new QStandardItem(entries_[row].code));
        model->setItem(row, 1, new QStandardItem(entries_[row].description));
    }
    ranked_ = new RankedEntries(entries_, this);
    ranked_->setSourceModel(model);
    // Turns sorting on; lessThan ignores the column, and each invalidate sorts again.
    ranked_->sort(0);
    grid_->setModel(ranked_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the buttons instead of moving between cells.
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
}

QString ListingDialog::chosenCode() const
{
    // The proxy index is mapped back to its source row, which indexes entries_; it is invalid when
    // the filter leaves no rows.
    const QModelIndex current = ranked_->mapToSource(grid_->currentIndex());
    return current.isValid() ? entries_[current.row()].code : QString();
}

void ListingDialog::applyFilter(const QString& text)
{
    ranked_->setText(text);
    // When nothing matches, index(0, 0) is invalid and the current index is cleared, so chosenCode
    // becomes empty.
    grid_->setCurrentIndex(ranked_->index(0, 0));
}

void ListingDialog::pick()
{
    // With no entry highlighted, Enter or OK leaves the dialog open.
    if (!chosenCode().isEmpty())
        accept();
}

bool ListingDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == filter_)
        return filterKey(*key);
    if (watched == grid_)
        return gridKey(key);
    return false;
}

bool ListingDialog::filterKey(const QKeyEvent& key)
{
    switch (key.key()) {
    // The grid's current row is already the first match, so Down lands on it.
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        grid_->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick();
        return true;
    default:
        return false;
    }
}

bool ListingDialog::gridKey(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        pick();
        return true;
    }
    // Letters typed in the grid go on narrowing the list.
    const QString typed = key->text();
    // Backspace and printable characters edit the filter; space, arrows and other keys with no
    // text stay with the grid.
    const bool editsFilter = key->key() == Qt::Key_Backspace ||
                             (!typed.isEmpty() && typed.at(0).isPrint() && typed != u" ");
    if (!editsFilter)
        return false;
    filter_->setFocus();
    // The same key event is sent on to the line edit, so the typed character or Backspace acts on
    // the filter text.
    QCoreApplication::sendEvent(filter_, key);
    return true;
}
