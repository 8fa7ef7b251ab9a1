/*
 * Writes a fixed set of rows on top of the generated demo, so that later cancellation work finds
 * one case of each kind. addCorrectionCases runs encounters, chargedLines and
 * reprintAndLedgerLines in that order, so admissions 990001 and 990002 and visit OP9900001 exist
 * before any line names them. Every statement goes through run, which prepares it, binds values by
 * position, and turns a failed prepare or exec into std::runtime_error carrying the SQL and the
 * driver's message. Hospital numbers 00100293 and 00100299 are the generated registered patients
 * at indices 293 and 299, and T500001 is the first generated walk-in.
 */
#include "CorrectionCases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace hospitaldb {
namespace {

// The i-th value fills the i-th question mark, so each values list must match its statement's
// marks in count and order. A null QVariant binds as SQL NULL.
void run(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw std::runtime_error((sql + u'\n' + query.lastError().text()).toStdString());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error((sql + u'\n' + query.lastError().text()).toStdString());
}

// One charge moment shared by every charged line, its bill rows and the ward's request and log
// entries, so they all agree on TransDate and RequestDate.
const QString chargedAt = QStringLiteral("2026-12-10 09:15:00.000");

// Registered patients 00100293 and 00100299 of the generated demo, who have no admission of
// their own, and the walk-in T500001.
void encounters(QSqlDatabase& db)
{
    // Admission 990001 leaves DcrDate and BillingDate null, so it is still current; 990002 has
    // both set and is the closed account. AttendingDr1 and AdmType are fixed in the SQL, not
    // bound.
    const QString admission = QStringLiteral(
        "INSERT INTO Patient_Data.tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, Age, "
        "RoomID, AccountNum, AttendingDr1, AdmType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1101', 'R')");
    run(db, admission,
        {"990001", "00100293", "2026-12-08 14:00:00.000", QVariant(), QVariant(), "65", "401",
         "00100293"});
    run(db, admission,
        {"990002", "00100299", "2026-12-05 10:00:00.000", "2026-12-10 16:00:00.000",
         "2026-12-10 15:00:00.000", "71", "402", "00100299"});
    // The out-patient visit of 00100299; its IdNum OP9900001 is the one the out-patient lines
    // below carry.
    run(db,
        QStringLiteral("INSERT INTO Patient_Data.tbOutpatient (IdNum, HospNum, AdmDate, "
                       "PatientType, AccountNum, DoctorID1, Age) VALUES (?, ?, ?, 'O', ?, '1101', "
                       "'39')"),
        {"OP9900001", "00100299", "2026-12-10 08:30:00.000", "00100299"});
}

// One request master line. A null nurseRequest binds as NULL, and readerFee is bound as a bool.
struct Line {
    const char* requestNum;
    const char* refNum;
    const char* hospNum;
    const char* idNum;
    const char* itemId;
    const char* revenue;
    double amount;
    double quantity;
    const char* patientType;
    const char* nurseRequest;
    bool readerFee;
};

// Two lines of one slip of the admitted patient, one on the closed account, a receipted slip
// and a slip of a medicine and a supply of the out-patient, and the walk-in's exam.
constexpr Line lines[] = {
    {"9900001", "C990001E", "00100293", "990001", "LR01", "LR", 2400, 1, "I", "NR990001", false},
    {"9900002", "C990001E", "00100293", "990001", "1101", "MD", 1500, 1, "I", nullptr, true},
    {"9900003", "C990002E", "00100299", "990002", "LR02", "LR", 2400, 1, "I", nullptr, false},
    {"9900004", "OR990004", "00100299", "OP9900001", "LR03", "LR", 2200, 1, "O", nullptr, false},
    {"9900005", "C990005E", "00100299", "OP9900001", "100101", "LM", 590, 2, "O", nullptr, false},
    {"9900006", "C990005E", "00100299", "OP9900001", "200101", "LC", 24, 3, "O", nullptr, false},
    {"9900007", "C990007E", "T500001", "T500001", "LR04", "LR", 1800, 1, "O", nullptr, false},
};

void chargedLines(QSqlDatabase& db)
{
    // Every line is written with RequestStatus 'X'; UserID is fixed in the SQL.
    const QString master = QStringLiteral(
        "INSERT INTO Clinical_Area.tbLaserMaster (RequestNum, RefNum, HospNum, IdNum, ItemID, "
        "RevenueID, Amount, Quantity, PatientType, TransDate, UserID, NurseRequestNum, ReaderFee, "
        "RequestStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1001', ?, ?, 'X')");
    const QString bill = QStringLiteral(
        "INSERT INTO Billing.tbBillDailyBill (PatientType, IdNum, TransDate, RefNum, ItemID, "
        "Amount, RevenueID, UserID, Quantity, ChargeType) VALUES (?, ?, ?, ?, ?, ?, ?, '1001', ?, "
        "?)");
    // Example: 9900005 (revenue LM) gets only its master row, while 9900002 (MD, reader's fee)
    // gets a master row and a bill row with ChargeType 'P'.
    for (const Line& line : lines) {
        const QVariant nurse = line.nurseRequest ? QVariant(line.nurseRequest) : QVariant();
        run(db, master,
            {line.requestNum, line.refNum, line.hospNum, line.idNum, line.itemId, line.revenue,
             line.amount, line.quantity, line.patientType, chargedAt, nurse, line.readerFee});
        // Only procedure (LR) and doctor's-fee (MD) lines are billed here; medicine (LM) and
        // supply (LC) lines get no daily-bill row. ChargeType is 'P' for reader's-fee lines and
        // 'C' otherwise.
        if (QByteArray(line.revenue) == "LR" || QByteArray(line.revenue) == "MD")
            run(db, bill,
                {line.patientType, line.idNum, chargedAt, line.refNum, line.itemId, line.amount,
                 line.revenue, line.quantity, line.readerFee ? "P" : "C"});
    }
    // The ward asked for the admitted patient's procedure; the department charged it.
    run(db,
        QStringLiteral("INSERT INTO Station.tbNurseCommunicationFile (RequestNum, IdNum, "
                       "HospNum, PatientType, RevenueID, ItemID, Amount, StationID, RoomID, "
                       "RequestDate, RecordStatus) VALUES ('NR990001', '990001', '00100293', 'I', "
                       "'LR', 'LR01', 2400, '4P', '401', ?, 'X')"),
        {chargedAt});
    // The log-book entry ties request NR990001 to slip C990001E, the same pair the first charged
    // line carries.
    run(db,
        QStringLiteral("INSERT INTO Station.tbNurseLogBook (HospNum, IdNum, PatientType, "
                       "RevenueID, ItemID, Description, Amount, RequestNum, ReferenceNum, "
                       "TransDate, RecordStatus) VALUES ('00100293', '990001', 'I', 'LR', 'LR01', "
                       "'AUTOMATED VISUAL FIELD 24-2 (OU)', 2400, 'NR990001', 'C990001E', ?, "
                       "'X')"),
        {chargedAt});
}

// Slips to re-print and ledger lines. The admitted patient's second slip has three lines, a
// procedure, a medicine and a supply; the out-patient's receipted slip was revoked, which marks
// the line and posts no reversal, as the revoke does for receipted slips.
constexpr Line ledgerLines[] = {
    {"9901001", "C990008E", "00100293", "990001", "LR02", "LR", 2400, 1, "I", nullptr, false},
    {"9901002", "C990008E", "00100293", "990001", "100101", "LM", 295, 1, "I", nullptr, false},
    {"9901003", "C990008E", "00100293", "990001", "200101", "LC", 16, 2, "I", nullptr, false},
    {"9901004", "OR990009", "00100299", "OP9900001", "LR05", "LR", 6500, 1, "O", nullptr, false},
};

void reprintAndLedgerLines(QSqlDatabase& db)
{
    // Later in the day than chargedAt, so these slips come after the charged ones.
    const QString slipAt = QStringLiteral("2026-12-10 14:40:00.000");
    const QString master = QStringLiteral(
        "INSERT INTO Clinical_Area.tbLaserMaster (RequestNum, RefNum, HospNum, IdNum, ItemID, "
        "RevenueID, Amount, Quantity, PatientType, TransDate, UserID, RequestStatus) VALUES (?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, '1001', ?)");
    for (const Line& line : ledgerLines) {
        // Example: 9901004 on OR990009 is written with status 'R', and the three C990008E lines
        // get 'X'.
        const bool receipted = QByteArray(line.refNum).startsWith("OR");
        run(db, master,
            {line.requestNum, line.refNum, line.hospNum, line.idNum, line.itemId, line.revenue,
             line.amount, line.quantity, line.patientType, slipAt, receipted ? "R" : "X"});
    }
    // Only the procedure line of slip C990008E is billed. Its medicine and supply lines, and the
    // revoked receipted line, get no bill row.
    run(db,
        QStringLiteral("INSERT INTO Billing.tbBillDailyBill (PatientType, IdNum, TransDate, "
                       "RefNum, ItemID, Amount, RevenueID, UserID, Quantity, ChargeType) VALUES "
                       "('I', '990001', ?, 'C990008E', 'LR02', 2400, 'LR', '1001', 1, 'C')"),
        {slipAt});
}

} // namespace

// The order matters, because the lines name encounters that encounters() writes first.
void addCorrectionCases(QSqlDatabase& db)
{
    encounters(db);
    chargedLines(db);
    reprintAndLedgerLines(db);
}

} // namespace hospitaldb
