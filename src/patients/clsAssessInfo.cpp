/*
 * Runs one stored procedure that takes two numeric options and a search text.
 * PatientInformationFound copies the fields of the result's current row into members, and
 * PatientList returns the whole result only when it has rows. Both go through search, so they send
 * the same call.
 */
#include "clsAssessInfo.h"

#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

clsAssessInfo::clsAssessInfo(db::Connection& connection)
    : connection_(connection)
{}

db::RowSet clsAssessInfo::search(int intOption1, int intOption2, const QString& strSearch)
{
    // The numbers are quoted as well, so all three arguments go as quoted literals.
    return connection_.open(QStringLiteral("Clinical_area..sp_Laser_CashAssessmentInfo ") +
                            Sql::quote(QString::number(intOption1)) + QStringLiteral(", ") +
                            Sql::quote(QString::number(intOption2)) + QStringLiteral(", ") +
                            Sql::quote(strSearch));
}

bool clsAssessInfo::PatientInformationFound(int intOption1, int intOption2,
                                            const QString& strSearch)
{
    db::RowSet found = search(intOption1, intOption2, strSearch);
    if (found.count() < 1)
        return false;
    // If nothing is found, the members keep their earlier values. Otherwise they are read from the
    // current row of the result.
    idNumber_ = found.field(QStringLiteral("IdNum")).toString();
    hospNumber_ = found.field(QStringLiteral("HospNum")).toString();
    lastName_ = found.field(QStringLiteral("LastName")).toString();
    firstName_ = found.field(QStringLiteral("FirstName")).toString();
    middleName_ = found.field(QStringLiteral("MiddleName")).toString();
    zipCode_ = found.field(QStringLiteral("ZipCode")).toString();
    barangay_ = found.field(QStringLiteral("Barangay")).toString();
    houseStreet_ = found.field(QStringLiteral("HouseStreet")).toString();
    address_ = found.field(QStringLiteral("Address")).toString();
    sex_ = found.field(QStringLiteral("Sex")).toString();
    // The time part is dropped, and the date is stored in the form Sql::date gives.
    birthDate_ = Sql::date(found.field(QStringLiteral("BirthDate")).toDateTime().date());
    civilStatus_ = found.field(QStringLiteral("CivilStatusId")).toString();
    return true;
}

std::optional<db::RowSet> clsAssessInfo::PatientList(int intOption1, int intOption2,
                                                     const QString& strSearch)
{
    db::RowSet found = search(intOption1, intOption2, strSearch);
    // An empty result gives nullopt, so callers never receive an empty set.
    if (found.count() > 0)
        return found;
    return std::nullopt;
}
