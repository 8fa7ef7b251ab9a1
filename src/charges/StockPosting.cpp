/*
 * Writes a request line's medicine or supply movement to two places: the stock card, through the
 * session's drug component, and the cardio database's request items, through a stored procedure on
 * the session connection. storeCode_ keeps the stock-card store between calls, so one posting's
 * department code decides the store of later postings whose codes are neither LM nor LC.
 * SaveRequestItems and RecordRequestItem send the same statement and differ only in whether a
 * database error is shown or thrown.
 */
#include "StockPosting.h"

#include "AppContext.h"
#include "SessionState.h"
#include "clsDrug.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"

using db::Sql;

void StockPosting::Save_StockPharmaCSRItem(const QString& strDepCode, const QString& strHospNum,
                                           const QString& strIdNum, const QString& strItemID,
                                           const QString& strRefnum, double dblQuantity,
                                           double dblAmount, const QString& strRequestedByID,
                                           const QString& strLocationID, const QString& strRoomID,
                                           const QString& strRequestnum,
                                           const QString& strHRevenueID)
{
    // Only these two codes set the store; for any other department an empty storeCode_ is written
    // until some earlier call has set it.
    if (strDepCode == u"LM")
        storeCode_ = QStringLiteral("PH");
    else if (strDepCode == u"LC")
        storeCode_ = QStringLiteral("CS");
    // Minute precision, as the stock card has always been written.
    const QDateTime now = context_.clock().now();
    // Seconds and milliseconds are cut while the date, time spec and UTC offset are kept:
    // 14:37:52.120 is written as 14:37:00.
    const QDateTime postedAt(now.date(), QTime(now.time().hour(), now.time().minute()),
                             now.timeSpec(), now.offsetFromUtc());
    // The return and free flags are always zero and the frequency always PRN; the same store goes
    // in both store fields, with no lot number or expiry date.
    context_.session().drug->Drug().AppendStockCard({
        .hospitalNumber = strHospNum,
        .idNumber = strIdNum,
        .itemId = strItemID,
        .transactionDate = postedAt,
        .referenceNumber = strRefnum,
        .quantity = dblQuantity,
        .isReturn = 0,
        .amount = dblAmount,
        .userId = context_.session().EmployeeCode,
        .frequency = QStringLiteral("PRN"),
        .requestedBy = strRequestedByID,
        .locationId = strLocationID,
        .remarks = QString(),
        .roomId = strRoomID,
        .isFree = 0,
        .storeId = storeCode_,
        .chargeStoreId = storeCode_,
        .revenueId = strHRevenueID,
        .lotNumber = QString(),
        .expiryDate = QDateTime(),
        .requestNumber = strRequestnum,
    });
}

void StockPosting::SaveRequestItems(const QString& strRequestnum, const QString& strHospNum,
                                    const QString& strIdNum, const QString& strTransdate,
                                    const QString& strItemID, double dblQuantity, double dblAmount,
                                    const QString& strRefnum, const QString& strNurseRequest,
                                    const QString& strDoctorsID, const QString& strRoomID,
                                    const QString& strLocationID, const QString& strRevenueID)
{
    try {
        RecordRequestItem(strRequestnum, strHospNum, strIdNum, strTransdate, strItemID, dblQuantity,
                          dblAmount, strRefnum, strNurseRequest, strDoctorsID, strRoomID,
                          strLocationID, strRevenueID);
    } catch (const db::Error& error) {
        // Only db::Error is caught here, and the message box is informational; whatever the caller
        // has already posted is not undone here.
        context_.prompt().tell(QStringLiteral("ERROR : ") + error.message(),
                               QStringLiteral("Message"), QMessageBox::Information);
    }
}

void StockPosting::RecordRequestItem(const QString& strRequestnum, const QString& strHospNum,
                                     const QString& strIdNum, const QString& strTransdate,
                                     const QString& strItemID, double dblQuantity, double dblAmount,
                                     const QString& strRefnum, const QString& strNurseRequest,
                                     const QString& strDoctorsID, const QString& strRoomID,
                                     const QString& strLocationID, const QString& strRevenueID)
{
    // The procedure takes its arguments by position, in an order unlike this method's parameters
    // (revenue second, transaction date third, item after location); the returned rows are not
    // read.
    context_.session().connection->open(
        QStringLiteral("Cardio.dbo.spHrt_SaveRequestItems  ") +
            Sql::quoteList({strRequestnum, strRevenueID, strTransdate, strHospNum, strIdNum,
                            strLocationID, strItemID, Sql::plainNumber(dblQuantity),
                            Sql::plainNumber(dblAmount), strRoomID, strRefnum, strNurseRequest,
                            strDoctorsID},
                           QStringLiteral(", ")),
        db::Cursor::Client);
}
