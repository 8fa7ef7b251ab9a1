/*
 * Reads and writes laser treatment data by building stored-procedure calls as text, with arguments
 * quoted through Sql::quote or Sql::quoteList, and running them on the session's connection. Reads
 * either return the raw RowSet for the caller to walk, or map the first row (patientInfo) or every
 * row (exams) into plain values. save reads the next session number and writes the log book inside
 * one transaction.
 */
#include "TreatmentSessions.h"

#include "AppContext.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

namespace {

// Looks the field up by name and converts it to text; dateTime parses that text with
// Sql::parseDateTime.
QString text(const db::RowSet& row, const char* field)
{
    return row.field(QLatin1String(field)).toString();
}

QDateTime dateTime(const db::RowSet& row, const char* field)
{
    return Sql::parseDateTime(text(row, field));
}

} // namespace

db::RowSet TreatmentSessions::allPatients() const
{
    return context_.session().connection->open(
        QStringLiteral("CLINICAL_AREA..sp_Laser_Get_AllPatient"));
}

db::RowSet TreatmentSessions::searchPatients(const QString& lastName) const
{
    // The last name is trimmed before it is quoted into the call.
    return context_.session().connection->open(
        QStringLiteral("CLINICAL_AREA..sp_Laser_Search_LaserPatient ") +
        Sql::quote(lastName.trimmed()));
}

std::optional<TreatmentInfo> TreatmentSessions::patientInfo(const QStringList& arguments) const
{
    db::RowSet row = context_.session().connection->open(
        QStringLiteral("CLINICAL_AREA..sp_Laser_Search_PatientInfo ") + Sql::quoteList(arguments));
    // Only the first row is read; a call that returns no rows gives nullopt.
    if (row.eof())
        return std::nullopt;
    // Fields are read by the names the procedure returns, spaces and dots included, as in "Hosp.
    // No.".
    return TreatmentInfo{.lastName = text(row, "LastName"),
                         .firstName = text(row, "FirstName"),
                         .middleName = text(row, "MiddleName"),
                         .hospNum = text(row, "Hosp. No."),
                         .idNum = text(row, "Adm. No."),
                         .doctorName = text(row, "DOCTORNAME"),
                         .room = text(row, "RoomID"),
                         .refNum = text(row, "RefNum"),
                         .transDate = dateTime(row, "TransDate"),
                         .postedDate = dateTime(row, "PostedDate"),
                         .procedure = text(row, "Procedure"),
                         .code = text(row, "Code"),
                         .address = text(row, "Address"),
                         .age = text(row, "Age"),
                         .telephone = text(row, "Telephone"),
                         .occupation = text(row, "Occupation"),
                         .employerAddress = text(row, "EmployerAddress"),
                         .diagnosis = text(row, "Diagnosis"),
                         .remarks = text(row, "Remarks"),
                         .sessionNum = row.field(QStringLiteral("SessionNum")).toInt()};
}

db::RowSet TreatmentSessions::sessions(const QString& idNum, const QString& hospNum) const
{
    return context_.session().connection->open(
        QStringLiteral("CLINICAL_AREA..sp_Laser_Get_PatientTreatmentSessions ") +
        Sql::quoteList({idNum, hospNum}));
}

QList<TreatmentExam> TreatmentSessions::exams(const QString& statement) const
{
    QList<TreatmentExam> exams;
    // Columns are read by position: 1 is the code and 2 the description, and column 0 is skipped.
    for (db::RowSet rows = context_.session().connection->open(statement); !rows.eof();
         rows.moveNext())
        exams.append({rows.field(1).toString(), rows.field(2).toString()});
    return exams;
}

// The list is read again under a name with a trailing blank.
QList<TreatmentExam> TreatmentSessions::examChoices(ExamList list) const
{
    return exams(list == ExamList::First ? QStringLiteral("CLINICAL_AREA..sp_Laser_Get_OLExams")
                                         : QStringLiteral("CLINICAL_AREA..sp_Laser_Get_OLExams "));
}

QList<TreatmentExam> TreatmentSessions::management(const TreatmentCharge& charge, int sessionNum,
                                                   bool fromPatientList) const
{
    // From the patient list the session number is passed bare, as ", 3"; otherwise it is passed as
    // a quoted string after a comma, for example session 3 quoted by Sql::quote.
    const QString session = fromPatientList ? QStringLiteral(", %1").arg(sessionNum)
                                            : u',' + Sql::quote(QString::number(sessionNum));
    return exams(QStringLiteral("CLINICAL_AREA..sp_Laser_Get_PatientManagement ") +
                 Sql::quoteList({charge.idNum, charge.refNum, charge.code}) + session);
}

int TreatmentSessions::nextSessionNum(const QString& idNum, const QString& hospNum) const
{
    db::RowSet last = context_.session().connection->open(
        QStringLiteral("Clinical_Area..sp_Laser_Get_PatientLastSessionNum ") +
        Sql::quoteList({idNum, hospNum}));
    // With no earlier session the patient starts at 1; otherwise the last number plus one, so 4
    // gives 5.
    return last.eof() ? 1 : last.field(QStringLiteral("SessionNum")).toInt() + 1;
}

int TreatmentSessions::save(const SessionDraft& draft) const
{
    db::Connection& connection = *context_.session().connection;
    // The session-number lookup and the log book write run on the same transaction, and commit is
    // reached only when execute returns.
    db::Transaction transaction(connection);
    // A draft that already carries a session number keeps it; only a draft without one gets the
    // next free number.
    const int sessionNum = draft.sessionNum
                               ? *draft.sessionNum
                               : nextSessionNum(draft.charge.idNum, draft.charge.hospNum);
    // Arguments in order: id, reference, code, posted code, a literal 0, session number, trimmed
    // diagnosis and remarks, the employee code, the posted time, and then 1 for a new session or 2
    // otherwise.
    connection.execute(
        QStringLiteral("CLINICAL_AREA..sp_Laser_Save_LogBook ") +
        Sql::quoteList(
            {draft.charge.idNum, draft.charge.refNum, draft.charge.code, draft.postedCode}) +
        QStringLiteral(", 0, ") +
        Sql::quoteList({QString::number(sessionNum), draft.diagnosis.trimmed(),
                        draft.remarks.trimmed(), context_.session().EmployeeCode,
                        Sql::dateTime(draft.posted),
                        draft.newSession ? QStringLiteral("1") : QStringLiteral("2")}));
    transaction.commit();
    return sessionNum;
}
