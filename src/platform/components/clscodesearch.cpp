/*
 * Looks a code up in one of four fixed listings read over a connection the caller sets.
 * SearchListing empties every record, picks the statement for the kind and hands it to search.
 * search reads the whole listing through load, turns each record into a ListingEntry and lets
 * choose settle on an index: an exact code first, then a single match, and only then the pick
 * list. Items first try a direct read of the typed code through ItemByCode. The cancelled_ flag is
 * shared by all these steps and tells an unknown kind or a dismissed list apart from a code that
 * was not found.
 */
#include "clscodesearch.h"

#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"
#include "ui/Dialogs.h"

#include <QApplication>

namespace {

// Returns the first entry whose code equals the text, ignoring case, or -1 when none does; an
// empty list always gives -1.
int indexOfCode(const QList<ListingEntry>& entries, const QString& code)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].code.compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The entries that begin with the text, or when none does, those with a word that does.
QList<int> matching(const QList<ListingEntry>& entries, const QString& text)
{
    // For the text "san", an entry "Santos" lands in begin and "Del Santo" lands in wordBegins, so
    // only Santos is returned.
    QList<int> begin;
    QList<int> wordBegins;
    for (int i = 0; i < entries.size(); ++i) {
        const ListingEntry::Match match = entries[i].match(text);
        if (match == ListingEntry::Match::Begins)
            begin.append(i);
        else if (match == ListingEntry::Match::WordBegins)
            wordBegins.append(i);
    }
    return begin.isEmpty() ? wordBegins : begin;
}

} // namespace

clscodesearch::clscodesearch(Dialogs& dialogs)
    : dialogs_(dialogs)
{}

void clscodesearch::Initialize_Classes()
{
    // Clearing at the start of each search means a false result never leaves a record from an
    // earlier search.
    cancelled_ = false;
    address_ = {};
    doctor_ = {};
    civilStatus_ = {};
    item_ = {};
}

bool clscodesearch::SearchListing(QString& searchText, int kind)
{
    Initialize_Classes();
    switch (kind) {
    case AddressListing:
        return search(searchText,
                      QStringLiteral("Select ZipCode, Town, Province from Build_File..tbCoZipCode "
                                     "order by Town, ZipCode"),
                      QStringLiteral("Addresses"), address_);
    case DoctorListing:
        return search(searchText,
                      QStringLiteral("Select DoctorID, LastName, FirstName, MiddleName from "
                                     "Build_File..tbCoDoctor where Active = 'Y' "
                                     "order by LastName, FirstName"),
                      QStringLiteral("Doctors"), doctor_);
    case CivilStatusListing:
        return search(searchText,
                      QStringLiteral("Select CivilStatusID, CivilStatus from "
                                     "Build_File..tbCoCivilStatus order by CivilStatus"),
                      QStringLiteral("Civil Status"), civilStatus_);
    case ItemListing:
        // An exact item code is read on its own, so the full section is loaded only when that read
        // finds nothing.
        return findItem(searchText) ||
               search(searchText, itemStatement(), QStringLiteral("Items"), item_);
    default:
        // An unknown kind reads nothing and reports itself as cancelled, not as not found.
        cancelled_ = true;
        return false;
    }
}

QString clscodesearch::itemStatement(const QString& narrowing) const
{
    // The narrowing goes before the ordering: " and OtherRevenueID = 'X'" gives "... and Active =
    // 'Y' and OtherRevenueID = 'X' order by OtherRevenue".
    return QStringLiteral("Select * from Build_File..tbcoOtherRevenue where OtherSectionID = ") +
           db::Sql::quote(otherSectionId_) + QStringLiteral(" and Active = 'Y'") + narrowing +
           QStringLiteral(" order by OtherRevenue");
}

std::optional<codesearch::OtherRevenueRecord> clscodesearch::ItemByCode(const QString& code) const
{
    // Blank or all-space text returns nothing without touching the database.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const QList<codesearch::OtherRevenueRecord> found = load<codesearch::OtherRevenueRecord>(
        itemStatement(QStringLiteral(" and OtherRevenueID = ") + db::Sql::quote(code.trimmed())));
    // Nothing counts as found unless exactly one row comes back; zero rows or several both give
    // none.
    if (found.size() != 1)
        return std::nullopt;
    return found.first();
}

// A code typed in full is read alone; the whole section is read only to match or list.
bool clscodesearch::findItem(QString& code)
{
    const std::optional<codesearch::OtherRevenueRecord> found = ItemByCode(code);
    if (!found)
        return false;
    item_ = *found;
    // On success the caller's text is replaced by the item's result code.
    code = item_.ResultCode();
    return true;
}

template <typename Record>
bool clscodesearch::search(QString& searchText, const QString& statement, const QString& title,
                           Record& chosen)
{
    const QList<Record> records = load<Record>(statement);
    QList<ListingEntry> entries;
    for (const Record& record : records)
        entries.append(record.listingEntry());
    // Only the copy passed to choose is trimmed; searchText itself changes only when a record is
    // chosen.
    const int index = choose(entries, searchText.trimmed(), title);
    if (index < 0)
        return false;
    // The entries were built from the records in the same order, so an entry's index is also its
    // record's index.
    chosen = records[index];
    searchText = chosen.ResultCode();
    return true;
}

template <typename Record> QList<Record> clscodesearch::load(const QString& statement) const
{
    // Q_ASSERT_X checks only in debug builds; in a release build a missing connection is not
    // caught here.
    Q_ASSERT_X(connection_, "clscodesearch", "SearchListing before setConnection");
    const BusyPointer busy;
    QList<Record> records;
    // The rows are read through to eof, and Record::fromRow builds one record from each row.
    for (db::RowSet rows = connection_->open(statement); !rows.eof(); rows.moveNext())
        records.append(Record::fromRow(rows));
    return records;
}

int clscodesearch::choose(const QList<ListingEntry>& entries, const QString& text,
                          const QString& title)
{
    // An exact code wins even when other entries also begin with the text.
    const int exact = indexOfCode(entries, text);
    if (exact >= 0)
        return exact;
    const QList<int> found = matching(entries, text);
    if (found.size() == 1)
        return found.first();
    // No match returns -1 with cancelled_ still false, which means not found. Several matches with
    // SearchMode off also return -1.
    if (found.isEmpty() || !searchMode_)
        return -1;
    return pickFromList(entries, text, title);
}

int clscodesearch::pickFromList(const QList<ListingEntry>& entries, const QString& text,
                                const QString& title)
{
    // For example "Doctors - " followed by the company name, or just "Doctors" when no company
    // name is set.
    const QString caption =
        companyName_.isEmpty() ? title : title + QStringLiteral(" - ") + companyName_;
    ListingDialog list(caption, entries, text, QApplication::activeWindow());
    // The dialog counts as a choice only when it is accepted and its chosen code is not empty; the
    // index is then looked up again by that code.
    const bool picked = dialogs_.run(list) == QDialog::Accepted && !list.chosenCode().isEmpty();
    cancelled_ = !picked;
    return picked ? indexOfCode(entries, list.chosenCode()) : -1;
}
