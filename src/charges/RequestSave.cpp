/*
 * Writes a charge draft to the database inside one transaction. It first reads the server time
 * and, unless the draft is cash-based, takes a reference number; then, for each line with a code,
 * it takes a request number and calls stored procedures for the request, stock, nurse log or nurse
 * records, and the bill or cash row. Wording chooses the procedure names and three cash behaviours
 * by patient type. Fixed carries the values worked out once per save and shared by every line.
 * formType_ carries from line to line within one save. saveAndTell wraps save for the forms,
 * disabling their buttons and telling the clerk the outcome.
 */
#include "RequestSave.h"

#include "AppContext.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"

#include <QMessageBox>
#include <QWidget>

using db::Sql;

namespace {

QString lineNumbers(double value)
{
    // Used for every number sent to the server: counters, amounts and quantities.
    return Sql::plainNumber(value);
}

// Nothing of the save is kept when another workstation held the data too long.
const QString busyRetry =
    QStringLiteral("Another workstation is saving at this moment, so nothing was saved.\n"
                   "Please click Save again.");

QString procedureCall(const QString& procedure, const QStringList& values)
{
    return procedure + QLatin1Char(' ') + Sql::quoteList(values);
}

} // namespace

// How the in-patient and out-patient forms word the same save; the server reads both alike.
struct RequestSave::Wording {
    QString counterDatabase;
    QString procedureRequest;
    QString drugRequest;
    QString addNurseLogBook;
    QString checkCommunication;
    QString checkLogBook;
    QString addBill;
    QString updateCash;
    // Passed last to Save_StockPharmaCSRItem for LM and LC lines.
    QString stockRevenue;
    // Whether a cash-basis request call also gets the line's deptId appended.
    bool cashSendsDeptId = false;
    // Whether a cash-basis line at the nurse station also writes a nurse log book entry.
    bool cashWritesNurseLogBook = true;
    // Whether updateCash gets the line's own revenue or a fixed "LR".
    bool cashKeepsLineRevenue = true;

    static const Wording& of(const RequestDraft& draft);
};

const RequestSave::Wording& RequestSave::Wording::of(const RequestDraft& draft)
{
    static const Wording inPatient{
        .counterDatabase = QStringLiteral("Clinical_Area"),
        .procedureRequest = QStringLiteral("Clinical_Area..sp_Laser_AddRequest"),
        .drugRequest = QStringLiteral("Clinical_Area..sp_Laser_AddRequest"),
        .addNurseLogBook = QStringLiteral("Cardio..sp_AddNurseLogBook"),
        .checkCommunication = QStringLiteral("Cardio..sp_CheckNurseCommunicationFile"),
        .checkLogBook = QStringLiteral("Cardio..sp_CheckNurseLogBook"),
        .addBill = QStringLiteral("Cardio..sp_AddBill"),
        .updateCash = QStringLiteral("Cardio..sp_UpdateCash"),
        .stockRevenue = QStringLiteral("LR"),
        .cashSendsDeptId = false,
        .cashWritesNurseLogBook = true,
        .cashKeepsLineRevenue = true,
    };
    static const Wording outPatient{
        .counterDatabase = QStringLiteral("Clinical_area"),
        .procedureRequest = QStringLiteral("Clinical_area..sp_Laser_AddRequest"),
        .drugRequest = QStringLiteral("Clinical_Area..sp_Laser_AddRequest"),
        .addNurseLogBook = QStringLiteral("Cardio..sp_addnurselogbook"),
        .checkCommunication = QStringLiteral("Cardio..sp_checknursecommunicationfile"),
        .checkLogBook = QStringLiteral("Cardio..sp_checknurselogbook"),
        .addBill = QStringLiteral("Cardio..sp_addbill"),
        .updateCash = QStringLiteral("Cardio..sp_updatecash"),
        .stockRevenue = QStringLiteral("OL"),
        .cashSendsDeptId = true,
        .cashWritesNurseLogBook = false,
        .cashKeepsLineRevenue = false,
    };
    // Only exactly "O" selects the out-patient wording; any other value, empty included, gets the
    // in-patient one.
    return draft.patientType == u"O" ? outPatient : inPatient;
}

struct RequestSave::Fixed {
    explicit Fixed(const Wording& wordingOfForm)
        : wording(wordingOfForm)
    {}

    // A reference to one of the two static Wordings above, so it stays valid for the whole save.
    const Wording& wording;
    QDateTime serverDate;
    QString refNum;
    QString doctorId;
    QString doctorName;
    QString employee;
};

RequestSave::RequestSave(AppContext& context)
    : context_(context)
    , posting_(context)
{}

QString RequestSave::save(const RequestDraft& draft)
{
    db::Connection& connection = *context_.session().connection;
    // The transaction is opened before any counter moves, and commit is reached only after every
    // line is written. An exception on the way leaves it uncommitted and reaches the caller.
    db::Transaction transaction(connection);
    // Cleared so that a form type found in an earlier save does not carry into this one.
    formType_.clear();

    Fixed fixed(Wording::of(draft));
    fixed.doctorId = draft.doctorId.trimmed();
    // A doctor name is sent only for the typed-in doctor, code "0"; for any other code an empty
    // string goes instead.
    fixed.doctorName = fixed.doctorId == u"0" ? draft.doctor : QString();
    fixed.employee = context_.session().EmployeeCode;
    // Every line and nurse record of this save shares this one server time, not the workstation's
    // clock.
    const db::RowSet clock =
        connection.open(QStringLiteral("select getdate() as [server date]"), db::Cursor::Client);
    fixed.serverDate = Sql::parseDateTime(clock.field(QStringLiteral("server date")).toString());
    // A cash-basis save takes no reference number: refNum stays empty, is returned empty, and the
    // OR number stands in its place in the request calls.
    if (!draft.cashBasis)
        fixed.refNum = takeReference(fixed.wording);

    // Lines with an empty code, such as blank grid rows, are skipped and take no request number.
    for (const ChargeLine& line : draft.lines)
        if (!line.code.isEmpty())
            saveLine(draft, fixed, line);
    transaction.commit();
    return fixed.refNum;
}

std::optional<QString> RequestSave::saveAndTell(const RequestDraft& draft,
                                                const QList<QWidget*>& saveButtons)
{
    // The buttons are re-enabled only on failure; after a successful save they stay disabled.
    for (QWidget* button : saveButtons)
        button->setEnabled(false);
    std::optional<QString> refNum;
    try {
        const BusyPointer busy;
        refNum = save(draft);
    } catch (const db::Error& error) {
        // A busy error asks the clerk to save again; any other database error gets the general
        // message. Either way nothing is returned.
        context_.prompt().tell(error.busy() ? busyRetry
                                            : QStringLiteral("Data Not Successfully Saved."),
                               QStringLiteral("Warning"), QMessageBox::Warning);
        for (QWidget* button : saveButtons)
            button->setEnabled(true);
        return std::nullopt;
    }
    context_.prompt().tell(QStringLiteral("Data Successfully Saved!"), QStringLiteral("Message"));
    return refNum;
}

// Returns the counter as read, then advances it: a counter reading 1005 yields "1005", and the
// advance procedure runs after it. The caller's transaction covers both calls.
QString RequestSave::takeNumber(const QString& read, const QString& column, const QString& advance)
{
    db::Connection& connection = *context_.session().connection;
    const db::RowSet row = connection.open(read, db::Cursor::Client);
    const QString number = lineNumbers(row.field(column).toDouble());
    connection.execute(advance);
    return number;
}

// The counter may have been set below numbers already used (the slip sequence window only
// refuses a used number itself): numbers a stored charge carries are passed over, and the
// counter moves past them with the charge.
QString RequestSave::takeReference(const Wording& wording)
{
    // Each pass both takes and advances the counter. If the counter reads 41 and C41E and C42E are
    // already in tbLaserMaster, the first two passes find them used and the third returns C43E,
    // with the counter moved past 43.
    const QString counters = wording.counterDatabase;
    for (;;) {
        const QString refNum = QStringLiteral("C") +
                               takeNumber(counters + QStringLiteral("..sp_Laser_GetRefNum"),
                                          QStringLiteral("ChargeSlip"),
                                          counters + QStringLiteral("..sp_Laser_UpdateRefNum")) +
                               QStringLiteral("E");
        const db::RowSet used = context_.session().connection->open(
            QStringLiteral("Select top 1 RefNum from ") + counters +
                QStringLiteral("..tbLaserMaster where RefNum = ") + Sql::quote(refNum),
            db::Cursor::Client);
        if (used.eof())
            return refNum;
    }
}

void RequestSave::saveLine(const RequestDraft& draft, const Fixed& fixed, const ChargeLine& line)
{
    const Wording& wording = fixed.wording;
    // Every line with a code takes a request number first, whatever its department, including a
    // line the department check below then skips.
    const QString requestNum =
        takeNumber(wording.counterDatabase + QStringLiteral("..sp_Laser_GetRequestNum"),
                   QStringLiteral("RequestNum"),
                   wording.counterDatabase + QStringLiteral("..sp_Laser_UpdateRequestNum"));
    // LM and LC lines go in as drug requests with their deptId, then are posted to stock at a
    // location chosen by department. The return skips the nurse, bill and cash steps for them.
    if (line.deptId == u"LM" || line.deptId == u"LC") {
        addRequest(wording.drugRequest, draft, fixed, line, requestNum, fixed.refNum, QString(),
                   true);
        const QString location =
            line.deptId == u"LM" ? QStringLiteral("161") : QStringLiteral("28");
        posting_.Save_StockPharmaCSRItem(line.deptId, draft.hospNum.trimmed(),
                                         draft.idNum.trimmed(), line.code, fixed.refNum,
                                         line.quantity, line.amount, fixed.employee, location,
                                         draft.room.trimmed(), requestNum, wording.stockRevenue);
        return;
    }
    // A line of any other department leaves behind only the request number it consumed.
    if (line.deptId != u"LR" && line.deptId != u"MD")
        return;

    const QString& nurseRequestNum = line.nurseRequestNum;
    // formType_ changes only when the code is found among the LR other revenues; otherwise it
    // keeps the last type found. A line whose code is not found therefore sends the type of the
    // line before it.
    formType_ = formType(line.code.trimmed()).value_or(formType_);
    const QString& request = wording.procedureRequest;
    // The 8th and 10th request values depend on the case. Cash sends the OR number and an empty
    // string, with deptId only if the wording sends it. Nurse communication sends the reference
    // number and the nurse's request number. Any other case sends the reference number and this
    // line's own request number.
    if (draft.cashBasis)
        addRequest(request, draft, fixed, line, requestNum, draft.cashOrNum, QString(),
                   wording.cashSendsDeptId);
    else if (draft.nurseCommunication)
        addRequest(request, draft, fixed, line, requestNum, fixed.refNum, nurseRequestNum, true);
    else
        addRequest(request, draft, fixed, line, requestNum, fixed.refNum, requestNum, true);

    // Only LR or MD revenue counts as the nurse station. For a nurse-communication charge, the
    // existing nurse records are closed instead of a log entry being added.
    const bool nurseStation = line.revenue == u"LR" || line.revenue == u"MD";
    if (draft.cashBasis) {
        if (nurseStation && wording.cashWritesNurseLogBook)
            addNurseLogBook(draft, fixed, line, requestNum);
    } else if (nurseStation && draft.nurseCommunication) {
        closeNurseRecords(draft, fixed, line, nurseRequestNum);
    } else if (nurseStation) {
        addNurseLogBook(draft, fixed, line, requestNum);
    }

    // A cash-basis line updates the receipt's cash record; any other line is billed.
    if (draft.cashBasis)
        context_.session().connection->execute(
            wording.updateCash + QLatin1Char(' ') +
            Sql::quoteList({draft.cashOrNum, line.code.trimmed(),
                            wording.cashKeepsLineRevenue ? line.revenue : QStringLiteral("LR"),
                            QString()}));
    else
        addBill(draft, fixed, line);
}

std::optional<QString> RequestSave::formType(const QString& code)
{
    const db::RowSet item = context_.session().connection->open(
        QStringLiteral("Select top 1 * from Build_File..tbcoOtherRevenue where OtherRevenueID = ") +
            Sql::quote(code) + QStringLiteral(" and OtherSectionID = 'LR'"),
        db::Cursor::Client);
    // No matching row gives none, and the caller keeps the previous form type.
    if (item.eof())
        return std::nullopt;
    return item.field(QStringLiteral("FormType")).toString();
}

void RequestSave::addRequest(const QString& procedure, const RequestDraft& draft,
                             const Fixed& fixed, const ChargeLine& line, const QString& requestNum,
                             const QString& variant8, const QString& variant10, bool withDeptId)
{
    // Sixteen values in a fixed order: request number 3rd, the two variants 8th and 10th, form
    // type 11th, and "0" 13th for LR revenue or "1" for any other. withDeptId makes it seventeen.
    QStringList values{draft.hospNum.trimmed(),
                       draft.idNum.trimmed(),
                       requestNum,
                       line.code.trimmed(),
                       lineNumbers(line.amount),
                       fixed.doctorId,
                       draft.patientType,
                       variant8,
                       fixed.employee,
                       variant10,
                       formType_,
                       lineNumbers(line.quantity),
                       line.revenue == u"LR" ? QStringLiteral("0") : QStringLiteral("1"),
                       QString(),
                       QStringLiteral("0"),
                       fixed.doctorName};
    if (withDeptId)
        values.append(line.deptId);
    context_.session().connection->execute(procedureCall(procedure, values));
}

void RequestSave::addNurseLogBook(const RequestDraft& draft, const Fixed& fixed,
                                  const ChargeLine& line, const QString& requestNum)
{
    // Twelve values, with the employee code sent twice. hospNum is sent untrimmed here, unlike in
    // the request calls.
    context_.session().connection->execute(procedureCall(
        fixed.wording.addNurseLogBook,
        {draft.hospNum, draft.patIdNum, line.code.trimmed(), line.description.trimmed(),
         lineNumbers(line.amount), fixed.employee, fixed.employee, fixed.refNum,
         QStringLiteral("LR"), draft.patientType, requestNum, lineNumbers(line.quantity)}));
}

void RequestSave::closeNurseRecords(const RequestDraft& draft, const Fixed& fixed,
                                    const ChargeLine& line, const QString& nurseRequestNum)
{
    db::Connection& connection = *context_.session().connection;
    // Both rowsets are opened updatable. Only the current first row of each is stamped with the
    // reference number and status X, and nothing is written when a lookup finds no row.
    db::RowSet request =
        connection.open(procedureCall(fixed.wording.checkCommunication,
                                      {QStringLiteral("0"), draft.patientType, QStringLiteral("LR"),
                                       line.code.trimmed(), draft.patIdNum, nurseRequestNum}),
                        db::Cursor::Client, db::Access::Updatable);
    if (!request.eof()) {
        request.setField(QStringLiteral("referencenum"), fixed.refNum);
        request.setField(QStringLiteral("RecordStatus"), QStringLiteral("X"));
        request.update();
    }
    db::RowSet logBook =
        connection.open(procedureCall(fixed.wording.checkLogBook,
                                      {QStringLiteral("0"), draft.patientType, draft.idNum,
                                       QStringLiteral("LR"), line.code.trimmed(), nurseRequestNum}),
                        db::Cursor::Client, db::Access::Updatable);
    if (!logBook.eof()) {
        logBook.setField(QStringLiteral("referencenum"), fixed.refNum);
        logBook.setField(QStringLiteral("RecordStatus"), QStringLiteral("X"));
        logBook.setField(QStringLiteral("processby"), fixed.employee);
        // The process date is the server time read once at the start of the save.
        logBook.setField(QStringLiteral("processdate"), fixed.serverDate);
        logBook.update();
    }
}

void RequestSave::addBill(const RequestDraft& draft, const Fixed& fixed, const ChargeLine& line)
{
    // LR and MD lines send their own revenue and an empty 10th value; any other revenue sends "MD"
    // and then "LR". The 11th value is "D" for LR and "P" otherwise, so revenue "OL" sends "MD",
    // "LR" and "P".
    const bool shapeA = line.revenue == u"LR" || line.revenue == u"MD";
    context_.session().connection->execute(
        procedureCall(fixed.wording.addBill,
                      {draft.patientType, draft.idNum, Sql::dateTime(fixed.serverDate),
                       fixed.refNum, line.code.trimmed(), lineNumbers(line.amount),
                       shapeA ? line.revenue : QStringLiteral("MD"), fixed.employee,
                       lineNumbers(line.quantity), shapeA ? QString() : QStringLiteral("LR"),
                       line.revenue == u"LR" ? QStringLiteral("D") : QStringLiteral("P"),
                       fixed.doctorId, fixed.doctorName}));
}
