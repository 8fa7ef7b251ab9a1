/*
 * Writes a receivable entry inside one transaction. save computes the per-entry values once in
 * Fixed, reads the server clock and takes a reference number. For each line, saveLine then takes a
 * request number and sends that department's statements. Last, save updates the account's
 * receivable info and commits. saveAndTell wraps save with the busy pointer, the save buttons and
 * the outcome message. takeNumber reads a counter and then advances it on the same connection, so
 * the numbers are taken inside the transaction.
 */
#include "ReceivableSave.h"

#include "AppContext.h"
#include "LateCharges.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"

#include <QMessageBox>
#include <QWidget>

using db::Sql;

namespace {

// The receivable statements space their arguments in groups, as the server has always
// received them.
const QString nextGroup = QStringLiteral(",  ");

} // namespace

// Values computed once per save and shared by the statements of every line.
struct ReceivableSave::Fixed {
    QString patientType{}; // T: "I" for an admission, "O" for a visit
    QString hospNum{};     // trimmed
    QString idNum{};       // trimmed
    // The number as typed, untrimmed; only sp_addbill receives it, while the other statements get
    // the trimmed idNum.
    QString idNumShown{};
    QString serverTime{};
    QString refNum{};
    QString doctorId{};
    QString doctorName{};
    QString employee{};
};

namespace {

// An MD line is a professional fee: doctor flag "1" and charge type "P"; any other line gets "0"
// and "D".
bool isFee(const ChargeLine& line)
{
    return line.deptId == u"MD";
}

QString doctorFlag(const ChargeLine& line)
{
    return isFee(line) ? QStringLiteral("1") : QStringLiteral("0");
}

QString chargeType(const ChargeLine& line)
{
    return isFee(line) ? QStringLiteral("P") : QStringLiteral("D");
}

} // namespace

ReceivableSave::ReceivableSave(AppContext& context)
    : context_(context)
    , posting_(context)
{}

QString ReceivableSave::save(const ReceivableDraft& draft)
{
    db::Connection& connection = *context_.session().connection;
    Fixed fixed{
        .patientType = LateCharges::patientType(draft.idNum),
        .hospNum = draft.hospNum.trimmed(),
        .idNum = draft.idNum.trimmed(),
        .idNumShown = draft.idNum,
        .doctorId = draft.doctorId.trimmed(),
        .employee = context_.session().EmployeeCode,
    };
    // The typed name is sent only with doctor ID "0"; for any other ID the name goes out empty.
    fixed.doctorName = fixed.doctorId == u"0" ? draft.doctor : QString();

    // Everything from the clock read to the receivable update runs under this transaction, and
    // commit is reached only when no statement threw.
    db::Transaction transaction(connection);
    const db::RowSet clock =
        connection.open(QStringLiteral("select getdate() as [server date]"), db::Cursor::Client);
    // The server's own time is parsed and re-formatted, so every bill of this save carries the
    // same timestamp.
    fixed.serverTime =
        Sql::dateTime(Sql::parseDateTime(clock.field(QStringLiteral("server date")).toString()));
    // A counter reading of 1234 gives the reference C1234R, shared by all lines and returned to
    // the caller.
    fixed.refNum =
        QStringLiteral("C") +
        takeNumber(QStringLiteral("Cardio..sp_hrtgetrefnum"), QStringLiteral("ChargeSlip"),
                   QStringLiteral("Cardio..sp_hrtincrefnum")) +
        QStringLiteral("R");
    // Lines are saved in draft order, each taking the next request number.
    for (const ChargeLine& line : draft.lines)
        saveLine(draft, fixed, line);
    // Runs once per save, after all lines, with the trimmed number and "0".
    connection.execute(QStringLiteral("Billing..sp_Pars_UpdateReceivableOtherInfo ") +
                       Sql::quoteList({fixed.idNum, QStringLiteral("0")}, QStringLiteral(", ")));
    transaction.commit();
    return fixed.refNum;
}

std::optional<QString> ReceivableSave::saveAndTell(const ReceivableDraft& draft,
                                                   const QList<QWidget*>& saveButtons)
{
    // The buttons are disabled before the save and enabled again only on db::Error, so after a
    // success they stay off.
    for (QWidget* button : saveButtons)
        button->setEnabled(false);
    std::optional<QString> refNum;
    try {
        // Scoped to the try block, so the busy pointer ends before any message box appears.
        const BusyPointer busy;
        refNum = save(draft);
    } catch (const db::Error&) {
        context_.prompt().tell(QStringLiteral("Data Not Successfully Saved!"),
                               QStringLiteral("Warning"), QMessageBox::Warning);
        for (QWidget* button : saveButtons)
            button->setEnabled(true);
        return std::nullopt;
    }
    context_.prompt().tell(QStringLiteral("Data Successfully Saved!"), QStringLiteral("Message"));
    return refNum;
}

QString ReceivableSave::takeNumber(const QString& read, const QString& column,
                                   const QString& advance)
{
    db::Connection& connection = *context_.session().connection;
    // The value is read before the counter is advanced, so the returned number is the one in use
    // before this call.
    const db::RowSet row = connection.open(read, db::Cursor::Client);
    const QString number = Sql::plainNumber(row.field(column).toDouble());
    connection.execute(advance);
    return number;
}

// Every line takes a request number, whatever its department writes.
void ReceivableSave::saveLine(const ReceivableDraft& draft, const Fixed& fixed,
                              const ChargeLine& line)
{
    const QString requestNum =
        takeNumber(QStringLiteral("Cardio..sp_hrtgetrequestnum"), QStringLiteral("RequestNum"),
                   QStringLiteral("Cardio..sp_hrtincrequestnum"));
    const QString& deptId = line.deptId;
    // LR sends the department request, then a bill typed "O". MD bills first, then sends the
    // shared request. HK does the same two in the opposite order. LM, LC and HN post a stock card
    // with "197" passed as is. Any other department has used up its request number but writes
    // nothing.
    if (deptId == u"LR") {
        addDepartmentRequest(fixed, line, requestNum);
        addBill(fixed, line, QStringLiteral("O"), deptId);
    } else if (deptId == u"MD") {
        addBill(fixed, line, fixed.patientType, deptId);
        addSharedRequest(fixed, line, requestNum);
    } else if (deptId == u"HK") {
        addSharedRequest(fixed, line, requestNum);
        addBill(fixed, line, fixed.patientType, deptId);
    } else if (deptId == u"LM" || deptId == u"LC" || deptId == u"HN") {
        posting_.Save_StockPharmaCSRItem(deptId, fixed.hospNum, fixed.idNum, line.code.trimmed(),
                                         fixed.refNum, line.quantity, line.amount, fixed.employee,
                                         QStringLiteral("197"), draft.room.trimmed(), requestNum,
                                         QString());
    }
}

// The department's request master line; its patient type is always "I".
void ReceivableSave::addDepartmentRequest(const Fixed& fixed, const ChargeLine& line,
                                          const QString& requestNum)
{
    // The arguments go in groups joined by nextGroup, and the patient type slot is fixed at "I"
    // whatever the account is.
    const QString statement =
        QStringLiteral("Clinical_Area..sp_Laser_AddRequest ") +
        Sql::quoteList({fixed.hospNum, fixed.idNum, requestNum}) + nextGroup +
        Sql::quoteList({line.code.trimmed(), Sql::plainNumber(line.amount), fixed.doctorId,
                        QStringLiteral("I")}) +
        nextGroup +
        Sql::quoteList({fixed.refNum, fixed.employee, requestNum, QString(),
                        Sql::plainNumber(line.quantity)}) +
        nextGroup + Sql::quoteList({doctorFlag(line), QString()}) + QStringLiteral(", ") +
        Sql::quoteList({QStringLiteral("0"), fixed.doctorName, line.deptId}, QStringLiteral(", ")) +
        QLatin1Char(' ');
    context_.session().connection->execute(statement);
}

void ReceivableSave::addSharedRequest(const Fixed& fixed, const ChargeLine& line,
                                      const QString& requestNum)
{
    // Unlike the department request, this one carries the account's patient type, three empty
    // values and a trailing "N" after the department.
    const QString statement =
        QStringLiteral("Cardio..sp_hrtaddrequest ") +
        Sql::quoteList({fixed.hospNum, fixed.idNum, requestNum}) + nextGroup +
        Sql::quoteList({line.code.trimmed(), Sql::plainNumber(line.amount), fixed.doctorId,
                        fixed.patientType}) +
        nextGroup +
        Sql::quoteList({fixed.refNum, fixed.employee, requestNum, QString(),
                        Sql::plainNumber(line.quantity)}) +
        nextGroup +
        Sql::quoteList({doctorFlag(line), QString(), QStringLiteral("0"), fixed.doctorName},
                       QStringLiteral(", ")) +
        QStringLiteral(", ") + Sql::quoteList({QString(), QString(), QString()}) +
        QStringLiteral(", ") + Sql::quoteList({line.deptId, QStringLiteral("N")}) +
        QLatin1Char(' ');
    context_.session().connection->execute(statement);
}

// A procedure is billed as an out-patient charge of its department; a fee or heart station
// supply by the account's patient type, through "HS".
void ReceivableSave::addBill(const Fixed& fixed, const ChargeLine& line, const QString& patientType,
                             const QString& revenue)
{
    // An LR bill leaves the sixth charge argument empty; every other revenue sends "HS" there.
    const bool department = revenue == u"LR";
    const QString charge =
        Sql::quoteList({line.code.trimmed(), Sql::plainNumber(line.amount), revenue, fixed.employee,
                        Sql::plainNumber(line.quantity),
                        department ? QString() : QStringLiteral("HS"), chargeType(line)});
    // Both forms append the doctor ID and name; for MD they are quoted one by one after a bare
    // comma, for the rest as one list.
    const QString doctor =
        revenue == u"MD" ? QStringLiteral(",") + Sql::quote(fixed.doctorId) + QStringLiteral(", ") +
                               Sql::quote(fixed.doctorName)
                         : QStringLiteral(", ") + Sql::quoteList({fixed.doctorId, fixed.doctorName},
                                                                 QStringLiteral(", "));
    // The caller chooses the patient type: "O" for LR, and the account's type for MD and HK.
    context_.session().connection->execute(
        QStringLiteral("Cardio..sp_addbill ") +
        Sql::quoteList({patientType, fixed.idNumShown, fixed.serverTime, fixed.refNum}) +
        nextGroup + charge + doctor);
}
