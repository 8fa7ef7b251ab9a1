/*
 * Looks drug items up in the inventory master at one location and posts stock-card movements
 * through a stored procedure on the run's shared connection. Both calls go through connection(),
 * which throws db::Error when no connection was set. SearchDrug resets its results first, so a
 * miss leaves them empty.
 */
#include "clsDrugItem.h"

#include "ComponentDb.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"

#include <QStringList>

using db::Sql;

namespace {

// Empty text is passed as an unquoted NULL, anything else as a quoted literal.
QString textOrNull(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("NULL") : Sql::quote(value);
}

// An invalid date-time is passed as NULL, a valid one as quoted Sql::dateTime text.
QString dateTimeOrNull(const QDateTime& value)
{
    return value.isValid() ? Sql::quote(Sql::dateTime(value)) : QStringLiteral("NULL");
}

} // namespace

db::Connection& clsDrugItem::connection() const
{
    if (!connection_)
        throw db::Error(QStringLiteral("The drug component is not connected."), QString());
    return *connection_;
}

bool clsDrugItem::SearchDrug(QString& itemCode, QString& location)
{
    // Cleared before the query, so a false return or a thrown error leaves no name or prices from
    // an earlier search.
    drugName_.clear();
    invent_ = {};
    // The inner join and the filters match only an active item with an inventory row at that
    // location; both codes are trimmed before quoting.
    db::RowSet row = connection().open(
        QStringLiteral("Select m.ItemID, m.DrugName, i.SellingPriceIn, i.SellingPriceOut "
                       "from Build_File..tbInvMaster m "
                       "inner join Build_File..tbInvent i on i.ItemID = m.ItemID "
                       "where m.ItemID = ") +
        Sql::quote(itemCode.trimmed()) + QStringLiteral(" and i.LocationID = ") +
        Sql::quote(location.trimmed()) + QStringLiteral(" and m.Active = 'Y'"));
    if (row.eof())
        return false;
    // The caller's item code is overwritten with the stored ItemID; location is left as passed.
    itemCode = ComponentDb::text(row, QStringLiteral("ItemID"));
    drugName_ = ComponentDb::text(row, QStringLiteral("DrugName"));
    invent_.sellingPriceIn_ = row.field(QStringLiteral("SellingPriceIn")).toDouble();
    invent_.sellingPriceOut_ = row.field(QStringLiteral("SellingPriceOut")).toDouble();
    return true;
}

void clsDrugItem::AppendStockCard(const StockCardMovement& movement)
{
    // Positional arguments in the procedure's parameter order, so reordering the list would feed
    // values into the wrong parameters. Numbers become plain number text and are quoted like the
    // rest; only the lot number and expiry date may go as NULL.
    const QStringList values = {Sql::quote(movement.hospitalNumber),
                                Sql::quote(movement.idNumber),
                                Sql::quote(movement.itemId),
                                Sql::quote(Sql::dateTime(movement.transactionDate)),
                                Sql::quote(movement.referenceNumber),
                                Sql::quote(Sql::plainNumber(movement.quantity)),
                                Sql::quote(QString::number(movement.isReturn)),
                                Sql::quote(Sql::plainNumber(movement.amount)),
                                Sql::quote(movement.userId),
                                Sql::quote(movement.frequency),
                                Sql::quote(movement.requestedBy),
                                Sql::quote(movement.locationId),
                                Sql::quote(movement.remarks),
                                Sql::quote(movement.roomId),
                                Sql::quote(QString::number(movement.isFree)),
                                Sql::quote(movement.storeId),
                                Sql::quote(movement.chargeStoreId),
                                Sql::quote(movement.revenueId),
                                textOrNull(movement.lotNumber),
                                dateTimeOrNull(movement.expiryDate),
                                Sql::quote(movement.requestNumber)};
    db::Connection& database = connection();
    // commit is reached only when execute returns without throwing.
    db::Transaction posting(database);
    database.execute(QStringLiteral("Build_File..sp_Inv_AppendStockCard ") +
                     values.join(QStringLiteral(", ")));
    posting.commit();
}
