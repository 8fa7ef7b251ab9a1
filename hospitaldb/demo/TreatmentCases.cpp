/*
 * Writes two fixed laser-treatment cases straight into the patient, clinical and billing tables,
 * using literal ids, slips and amounts that match the demo tables, such as LR11 at 9000 and LR14
 * at 7000 in examData. The first case builds an out-patient visit with its charge, its bill line
 * and three sessions. The second attaches a charge to whatever open admission a patient already
 * has. Each statement goes through run, which prepares a new query, binds values by position and
 * throws std::runtime_error carrying the SQL and the driver error.
 */
#include "TreatmentCases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace hospitaldb {
namespace {

// Prepares a fresh query on every call; values defaults to empty for statements whose values are
// all written inline.
void run(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw std::runtime_error((sql + u'\n' + query.lastError().text()).toStdString());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error((sql + u'\n' + query.lastError().text()).toStdString());
}

// Visit OP9900101 of registered patient 00100282, invoiced the same day, with panretinal
// photocoagulation charged on slip C990101E.
void visitWithSessions(QSqlDatabase& db)
{
    run(db, QStringLiteral(
                "INSERT INTO Patient_Data.tbOutpatient (IdNum, HospNum, AdmDate, DcrDate, "
                "PatientType, AccountNum, DoctorID1, ClinicID, Complaint, Age, InvoiceNumber, "
                "InvoiceDate, UserID) VALUES ('OP9900101', '00100282', '2026-11-30 08:30:00.000', "
                "'2026-11-30 11:00:00.000', 'O', '00100282', '1104', 'EYE', "
                "'DIABETIC RETINOPATHY OU', '53', 'SI26990101', '2026-11-30 16:00:00.000', "
                "'OPD01')"));
    run(db, QStringLiteral(
                "INSERT INTO Clinical_Area.tbLaserMaster (RequestNum, RefNum, HospNum, IdNum, "
                "ItemID, RevenueID, Amount, Quantity, DoctorID, PatientType, TransDate, UserID, "
                "NurseRequestNum, RequestStatus) VALUES ('9900101', 'C990101E', '00100282', "
                "'OP9900101', 'LR11', 'LR', 9000, 1, '1104', 'O', '2026-11-30 09:10:00.000', "
                "'1001', '9900101', 'X')"));
    // The charge appears once on the daily bill at 9000; the session rows below carry Amount 0, so
    // the three sessions do not bill again.
    run(db, QStringLiteral("INSERT INTO Billing.tbBillDailyBill (PatientType, IdNum, TransDate, "
                           "RefNum, ItemID, Amount, RevenueID, UserID, Quantity, ChargeType) "
                           "VALUES ('O', 'OP9900101', '2026-11-30 09:10:00.000', 'C990101E', "
                           "'LR11', 9000, 'LR', '1001', 1, 'C')"));
    struct Session {
        int number;
        const char* posted;
        const char* diagnosis;
        const char* remarks;
    };
    constexpr Session sessions[] = {
        {1, "2026-11-30 09:45:00.000", "PROLIFERATIVE DIABETIC RETINOPATHY OD",
         "FIRST SESSION, INFERIOR HALF, 1200 BURNS"},
        {2, "2026-12-03 10:00:00.000", "PROLIFERATIVE DIABETIC RETINOPATHY OD",
         "SUPERIOR HALF, 1100 BURNS"},
        {3, "2026-12-08 10:15:00.000", "PROLIFERATIVE DIABETIC RETINOPATHY OD",
         "FILL-IN, NASAL PERIPHERY"},
    };
    for (const Session& session : sessions)
        run(db,
            QStringLiteral("INSERT INTO Clinical_Area.tbLaserTreatment (IdNum, HospNum, RefNum, "
                           "ItemID, SessionNum, ExamID, Amount, Diagnosis, Remarks, UserID, "
                           "PostedDate) VALUES ('OP9900101', '00100282', 'C990101E', 'LR11', ?, "
                           "'LR11', 0, ?, ?, '1001', ?)"),
            {session.number, QString::fromUtf8(session.diagnosis),
             QString::fromUtf8(session.remarks), QString::fromUtf8(session.posted)});
}

// O'BRIEN, SEAN PATRICK (00100000) is admitted; his iridotomy on slip C990102E goes on the
// current admission, whichever number the demo's size gave it.
void admissionWithoutSessions(QSqlDatabase& db)
{
    // Shared FROM clause that picks the patient's latest admission with no discharge date. If
    // there is none, the SELECT yields no rows and both inserts add nothing without an error, so
    // the admission must exist before this runs.
    const QString admission =
        QStringLiteral("FROM Patient_Data.tbPatient WHERE HospNum = '00100000' AND DcrDate IS NULL "
                       "ORDER BY AdmDate DESC LIMIT 1");
    run(db, QStringLiteral("INSERT INTO Clinical_Area.tbLaserMaster (RequestNum, RefNum, "
                           "HospNum, IdNum, ItemID, RevenueID, Amount, Quantity, DoctorID, "
                           "PatientType, TransDate, UserID, NurseRequestNum, RequestStatus) "
                           "SELECT '9900102', 'C990102E', HospNum, IdNum, 'LR14', 'LR', 7000, 1, "
                           "'1103', 'I', '2026-12-10 14:20:00.000', '1001', '9900102', 'X' ") +
                admission);
    // Reuses the same clause, so the bill line lands on the same IdNum as the laser charge.
    run(db, QStringLiteral("INSERT INTO Billing.tbBillDailyBill (PatientType, IdNum, TransDate, "
                           "RefNum, ItemID, Amount, RevenueID, UserID, Quantity, ChargeType) "
                           "SELECT 'I', IdNum, '2026-12-10 14:20:00.000', 'C990102E', 'LR14', "
                           "7000, 'LR', '1001', 1, 'C' ") +
                admission);
}

} // namespace

void addTreatmentCases(QSqlDatabase& db)
{
    // The two cases touch different patients, and neither reads rows the other writes.
    visitWithSessions(db);
    admissionWithoutSessions(db);
}

} // namespace hospitaldb
