/*
 * Wraps one database connection for look-ups the windows share. These are: appending an activity
 * to the user's open log row, finding a patient with a search procedure and a picker as fallback,
 * and reading a room's class. A search that finds a row keeps that patient's fields in the object
 * for later reads. A search that finds nothing leaves the earlier values as they were.
 */
#include "clsFunction.h"

#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

clsFunction::clsFunction(db::Connection& connection)
    : connection_(connection)
{}

void clsFunction::Update_LogFile(const QString& employeeCode, const QString& activity)
{
    db::RowSet open = connection_.open(
        QStringLiteral("Select Remarks From Clinical_Area..tbLaser_Userlogin Where "
                       "EmployeeID = ") +
        Sql::quote(employeeCode) + QStringLiteral(" and LogOutDate is null;"));
    // With no open row the remarks become empty text, not just the activity. For example, remarks
    // "Open X; " and activity "Exit program;" give "Open X; Exit program;".
    const QString remarks =
        open.count() > 0 ? open.field(QStringLiteral("Remarks")).toString() + activity : QString();
    // The row set is closed before the update runs on the same connection.
    open.close();
    connection_.execute(QStringLiteral("Clinical_Area..sp_Laser_UpdateLogRemarks ") +
                        Sql::quote(employeeCode) + QStringLiteral(", ") + Sql::quote(remarks));
}

bool clsFunction::GetPatient(const QString& patientType, QString& search)
{
    // The loop searches until a row is found. Each miss asks the picker with the patient type, 1
    // and the current text, then searches again with the picked text. With no picker, or an empty
    // pick, the result is false. On success, search holds the text that found the patient.
    while (!fillFromSearch(patientType, search)) {
        const QString picked = picker_ ? picker_(patientType, 1, search) : QString();
        if (picked.isEmpty())
            return false;
        search = picked;
    }
    return true;
}

bool clsFunction::fillFromSearch(const QString& patientType, const QString& search)
{
    db::RowSet found =
        connection_.open(QStringLiteral("Clinical_area..sp_Laser_SearchPreviousPatient ") +
                         Sql::quote(patientType) + QStringLiteral(", 2, ") + Sql::quote(search));
    // Without a row, none of the stored fields change.
    if (found.count() < 1)
        return false;
    hospNum_ = found.field(QStringLiteral("HospNum")).toString();
    idNum_ = found.field(QStringLiteral("IdNum")).toString();
    roomId_ = found.field(QStringLiteral("RoomID")).toString();
    accountNum_ = found.field(QStringLiteral("AccountNum")).toString();
    fullName_ = found.field(QStringLiteral("FullName")).toString();
    requestDoctor_ = found.field(QStringLiteral("RequestDoctor")).toString();
    age_ = found.field(QStringLiteral("Age")).toString();
    return true;
}

QString clsFunction::getRoomClassID(const QString& room)
{
    db::RowSet found = connection_.open(
        QStringLiteral("Select RoomID, RoomClassID From Build_file..tbCoroom Where RoomID = ") +
        Sql::quote(room));
    // An unknown room gives empty text.
    return found.count() > 0 ? found.field(QStringLiteral("RoomClassID")).toString() : QString();
}

QString clsFunction::GetRoomClass(const QString& admissionNumber)
{
    db::RowSet found = connection_.open(QStringLiteral("Cardio.dbo.Cardio_GetRoomClass ") +
                                        Sql::quote(admissionNumber));
    // An admission with no row gives empty text.
    return found.count() > 0 ? found.field(QStringLiteral("RoomClassID")).toString() : QString();
}
