#pragma once

#include <QDialog>
#include <QList>

class QKeyEvent;
class QLineEdit;
class QTableView;

// One entry of a pick list: the code the caller receives and the text the clerk reads.
struct ListingEntry {
    QString code;
    QString description;

    // How an entry answers typed text, letter case aside; empty text is begun by every entry.
    enum class Match { Begins, WordBegins, None };
    // Begins: the code or the description begins with the text; WordBegins: a later word of
    // either does ("LASER" in "BARRIER LASER RETINOPEXY").
    Match match(const QString& text) const;
    bool matches(const QString& text) const { return match(text) != Match::None; }
};

// The pick list of the components (codes, doctors, drugs ...): a filter box above a code and
// description grid. Typing filters (the entries that begin with the text first, then those with
// a word that does) and lands on the first entry shown, Down moves into the grid, Enter or a
// double click picks, Esc cancels.
class ListingDialog : public QDialog {
    Q_OBJECT

public:
    ListingDialog(const QString& title, QList<ListingEntry> entries, const QString& filter,
                  QWidget* parent = nullptr);

    // The code of the highlighted entry; empty when no entry is shown.
    QString chosenCode() const;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void applyFilter(const QString& text);
    void pick();
    bool filterKey(const QKeyEvent& key);
    bool gridKey(QKeyEvent* key);

    class RankedEntries;

    QList<ListingEntry> entries_;
    RankedEntries* ranked_ = nullptr;
    QLineEdit* filter_;
    QTableView* grid_;
};
