/*
 * Revokes one charged line inside a single database transaction. revoke() refuses a closed account
 * before opening it, then branches to admitted() or outPatient(). Each marks the master line
 * through markRevoked, then withdraws ward records, reverses stock or posts a negative bill,
 * depending on revenue and slip. A line already revoked makes markRevoked throw Refused, which
 * leaves the try before commit. A single server time read stamps the whole revoke.
 */
#include "RequestRevoke.h"

#include "AppContext.h"
#include "SessionState.h"
#include "StockPosting.h"
#include "clsAdmission.h"
#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

namespace {

// Thrown inside the transaction so that it rolls back before the refusal is told.
struct Refused {
    RequestRevoke::Outcome outcome;
};

// Matches the trimmed slip number and the item id as given.
QString lineOfSlip(const QString& chargeSlip, const QString& itemId)
{
    return QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE RefNum = ") +
           Sql::quote(chargeSlip.trimmed()) + QStringLiteral(" and  ItemID = ") +
           Sql::quote(itemId);
}

} // namespace

RequestRevoke::Outcome RequestRevoke::revoke(const Line& line)
{
    // The room text sets the bill type: OPD gives O, any other room gives I.
    const QString type = line.room == u"OPD" ? QStringLiteral("O") : QStringLiteral("I");
    clsAdmission& admission = *context_.session().admission;
    // An admission that opens with a valid billing date counts as closed, and nothing is written.
    const bool isAdmitted = admission.OpenAdmission(line.idNum.trimmed());
    if (isAdmitted && admission.BillingDate().isValid())
        return Outcome::AccountClosed;
    // Opened before any write, so every step below shares it.
    db::Transaction transaction(*context_.session().connection);
    try {
        // Read once, so every bill reversal in this revoke carries the same stamp.
        const QDateTime at = serverTime();
        if (isAdmitted)
            admitted(line, type, at);
        else
            outPatient(line, type, at);
    } catch (const Refused& refused) {
        return refused.outcome;
    }
    transaction.commit();
    return Outcome::Revoked;
}

QString RequestRevoke::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::AccountClosed:
        return QStringLiteral("Patient`s account has already been closed.\r\nIf you have charges "
                              "to adjust, pls. notify the billing for further instructions.");
    case Outcome::AlreadyRevoked:
        return QStringLiteral("This request has already been revoked.");
    case Outcome::Revoked:
        break;
    }
    // Revoked falls out of the switch to the success text.
    return QStringLiteral("Data Successfully Revoked.");
}

QDateTime RequestRevoke::serverTime()
{
    db::RowSet now = context_.session().connection->open(
        QStringLiteral("SELECT getdate() as [server date]"), db::Cursor::Client);
    // Taken from the database server's clock rather than the workstation's.
    return now.field(QStringLiteral("server date")).toDateTime();
}

// The first matching line becomes "R"; one already revoked refuses the whole revoke, so that
// its bill is never reversed twice.
bool RequestRevoke::markRevoked(const QString& statement)
{
    // Updatable client cursor; only the first row is read and changed.
    db::RowSet master =
        context_.session().connection->open(statement, db::Cursor::Client, db::Access::Updatable);
    // No matching row returns false, so the caller can try another lookup.
    if (master.eof())
        return false;
    // Trimmed and upper-cased before comparing, so " r " also counts as revoked.
    if (master.field(QStringLiteral("requeststatus")).toString().trimmed().toUpper() == u"R")
        throw Refused{Outcome::AlreadyRevoked};
    master.setField(QStringLiteral("requeststatus"), QStringLiteral("R"));
    master.update();
    return true;
}

void RequestRevoke::admitted(const Line& line, const QString& type, const QDateTime& at)
{
    // Admitted lines are found by slip and item; a missing row does not stop the revoke.
    markRevoked(lineOfSlip(line.chargeSlip, line.itemId));
    // Only LR lines are withdrawn from the nurses' files.
    if (line.revenueId == u"LR")
        withdrawFromWard(line, type);
    // Slips numbered OR get no bill reversal. The last argument is empty for LR and LR for any
    // other revenue. Example: an MD line posts revenue MD with LR as its last value.
    if (!line.chargeSlip.startsWith(u"OR"))
        reverseBill(line, type, at, line.itemId, line.revenueId,
                    line.revenueId == u"LR" ? QString() : QStringLiteral("LR"));
}

// The pick list hands the reference number, not the request number: a line not found by the
// one is found by its slip and item, so that it is marked revoked all the same.
void RequestRevoke::outPatient(const Line& line, const QString& type, const QDateTime& at)
{
    if (!markRevoked(QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE "
                                    "requestnum = ") +
                     Sql::quote(line.requestNum.trimmed())))
        markRevoked(lineOfSlip(line.chargeSlip, line.shownItemId));
    // Lines whose admission number starts with T, and lines on an OR slip, stop once they are
    // marked.
    if (line.idNum.startsWith(u"T") || line.chargeSlip.startsWith(u"OR"))
        return;
    const QString& revenue = line.shownRevenueId;
    // LM and LC lines reverse stock. Every other revenue reverses the bill with the shown item and
    // revenue.
    if (revenue == u"LM" || revenue == u"LC")
        reverseStock(line);
    else
        reverseBill(line, type, at, line.shownItemId, revenue,
                    revenue == u"LR" ? QString() : QStringLiteral("LR"));
}

// The two procedures take their arguments in different orders.
void RequestRevoke::withdrawFromWard(const Line& line, const QString& type)
{
    db::Connection& connection = *context_.session().connection;
    const QString item = line.itemId.trimmed();
    // Both statements carry the same six values; idNum moves from fifth place to third for the
    // logbook procedure.
    for (const QString& statement :
         {QStringLiteral("Cardio..sp_CheckNurseCommunicationFile ") +
              Sql::quoteList({QStringLiteral("1"), type, QStringLiteral("LR"), item, line.idNum,
                              line.nurseRequestNum}),
          QStringLiteral("Cardio..sp_CheckNurseLogbook ") +
              Sql::quoteList({QStringLiteral("1"), type, line.idNum, QStringLiteral("LR"), item,
                              line.nurseRequestNum})}) {
        // The first row each procedure returns, if any, is set to R; no row means nothing to
        // withdraw.
        db::RowSet ward = connection.open(statement, db::Cursor::Client, db::Access::Updatable);
        if (!ward.eof()) {
            ward.setField(QStringLiteral("RecordStatus"), QStringLiteral("R"));
            ward.update();
        }
    }
}

void RequestRevoke::reverseStock(const Line& line)
{
    StockPosting posting(context_);
    const QString& revenue = line.shownRevenueId;
    const QString& employee = context_.session().EmployeeCode;
    // Negated quantity and price post the return. Code 161 is passed for LM and 28 for LC.
    posting.Save_StockPharmaCSRItem(revenue, line.hospNum.trimmed(), line.idNum.trimmed(),
                                    line.shownItemId.trimmed(), line.chargeSlip, -line.quantity,
                                    -line.price, employee,
                                    revenue == u"LM" ? QStringLiteral("161") : QStringLiteral("28"),
                                    line.room.trimmed(), QString(), QStringLiteral("OL"));
    // The request item keeps a positive quantity with a negated price and is dated by the context
    // clock, not by the server time.
    posting.RecordRequestItem(QString(), line.hospNum.trimmed(), line.idNum.trimmed(),
                              Sql::date(context_.clock().now().date()), line.shownItemId.trimmed(),
                              line.quantity, -line.price, line.chargeSlip, employee, QString(),
                              line.room.trimmed(), QStringLiteral("68"), revenue);
}

void RequestRevoke::reverseBill(const Line& line, const QString& type, const QDateTime& at,
                                const QString& itemId, const QString& revenueId,
                                const QString& tenth)
{
    // Example: price 500 and quantity 2 are sent as the negated price and the unchanged quantity
    // 2, under the trimmed slip.
    context_.session().connection->execute(
        QStringLiteral("Cardio..sp_addbill ") +
        Sql::quoteList({type, line.idNum, Sql::dateTime(at), line.chargeSlip.trimmed()}) +
        QStringLiteral(",  ") +
        Sql::quoteList({itemId.trimmed(), Sql::plainNumber(-line.price), revenueId,
                        context_.session().EmployeeCode, Sql::plainNumber(line.quantity), tenth,
                        line.chargeType}));
}
