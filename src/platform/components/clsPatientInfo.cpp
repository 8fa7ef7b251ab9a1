/*
 * Loads one registered patient by hospital number with a joined query and copies the row into the
 * name, sex, birth date and address fields. The age is worked out in whole years from the clock's
 * current date. clear keeps the connection and clock, so a failed or thrown look-up leaves empty
 * properties on the same connection.
 */
#include "clsPatientInfo.h"

#include "ComponentDb.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "ui/Clock.h"

namespace {

QString ageOn(const QDate& birthDate, const QDate& today)
{
    if (!birthDate.isValid())
        return {};
    // Counts calendar years, then takes one off when this year's birthday is still ahead: born on
    // 15 June, on 14 June 24 years later the age is 23. A birth date in the future gives 0.
    int years = today.year() - birthDate.year();
    if (today < birthDate.addYears(years))
        --years;
    return QString::number(std::max(years, 0));
}

} // namespace

bool clsPatientInfo::LoadPatient(const QString& hospitalNumber)
{
    clear();
    if (!connection_)
        throw db::Error(QStringLiteral("The patient component is not connected."), QString());
    db::RowSet row = connection_->open(
        QStringLiteral("Select m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, "
                       "m.HouseStreet, m.Barangay, m.ZipCode, z.Town, z.Province "
                       "from Patient_Data..tbMaster m "
                       "left join Build_File..tbCoZipCode z on z.ZipCode = m.ZipCode "
                       "where m.HospNum = ") +
        db::Sql::quote(hospitalNumber.trimmed()));
    if (row.eof())
        return false;
    fill(row);
    return true;
}

void clsPatientInfo::clear()
{
    clsPatientInfo empty;
    empty.connection_ = connection_;
    empty.clock_ = clock_;
    *this = empty;
}

void clsPatientInfo::fill(const db::RowSet& row)
{
    lastName_ = ComponentDb::text(row, QStringLiteral("LastName"));
    firstName_ = ComponentDb::text(row, QStringLiteral("FirstName"));
    middleName_ = ComponentDb::text(row, QStringLiteral("MiddleName"));
    sex_ = ComponentDb::text(row, QStringLiteral("Sex"));
    birthDate_ = row.field(QStringLiteral("BirthDate")).toDateTime().date();
    // Without a set clock, a default Clock is made just to read the current date.
    age_ = ageOn(birthDate_, (clock_ ? clock_->now() : Clock().now()).date());
    address_.houseStreet_ = ComponentDb::text(row, QStringLiteral("HouseStreet"));
    address_.barangay_ = ComponentDb::text(row, QStringLiteral("Barangay"));
    address_.zipCode_ = ComponentDb::text(row, QStringLiteral("ZipCode"));
    address_.town_ = ComponentDb::text(row, QStringLiteral("Town"));
    address_.province_ = ComponentDb::text(row, QStringLiteral("Province"));
}
