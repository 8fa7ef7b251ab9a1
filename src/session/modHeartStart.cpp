/*
 * Small look-ups on a database connection, plus an age worked out from a birth date. Each look-up
 * sends one statement with its argument quoted by Sql::quote and reads one field of the first row.
 * When no row comes back, a look-up gives empty text, and the yes/no ones give false.
 */
#include "modHeartStart.h"

#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

namespace modHeartStart {

namespace {

// The first row's field as text, or empty text when there is no row.
QString firstField(db::Connection& connection, const QString& statement, const QString& field)
{
    db::RowSet rows = connection.open(statement, db::Cursor::Client);
    // Only the first row is read. Any further rows are ignored.
    return rows.count() > 0 ? rows.field(field).toString() : QString();
}

} // namespace

int AgeFromBirthDate(const QString& birthDate, const QDate& today)
{
    const QDateTime born = Sql::parseDateTime(birthDate);
    // Only the years are subtracted, so a birthday later in the year still counts. For example,
    // born 12/31/2000 with today 1/1/2001 gives 1.
    return born.isValid() ? today.year() - born.date().year() : 0;
}

QString CompanyByAccount(db::Connection& connection, const QString& accountNumber)
{
    return firstField(
        connection,
        QStringLiteral("Select Company From Build_File..tbCoCompany Where AccountNum = ") +
            Sql::quote(accountNumber),
        QStringLiteral("Company"));
}

QString ExecutivePackage(db::Connection& connection, const QString& admissionNumber)
{
    return firstField(connection,
                      QStringLiteral("Build_File..sp_Build_GetExecutivePackage ") +
                          Sql::quote(admissionNumber),
                      QStringLiteral("Package"));
}

bool IsFixedRate(db::Connection& connection, const QString& itemCode)
{
    // Only the exact text "Y" counts, so any other value or a missing row gives false.
    return firstField(
               connection,
               QStringLiteral(
                   "Select FixRate From Build_File..tbcoOtherRevenue Where OtherRevenueID = ") +
                   Sql::quote(itemCode),
               QStringLiteral("Fixrate")) == QLatin1String("Y");
}

bool IsCleared(db::Connection& connection, const QString& admissionNumber)
{
    // Only the exact text "1" counts as cleared.
    return firstField(connection,
                      QStringLiteral("Clinical_area..sp_Laser_CheckClearance ") +
                          Sql::quote(admissionNumber),
                      QStringLiteral("RecordStatus")) == QLatin1String("1");
}

QString NextLogSequence(db::Connection& connection)
{
    // The sequence is one more than the highest in the log, so a highest of 41 gives "42".
    return firstField(
        connection,
        QStringLiteral(
            "Select Max(logsequence) + 1  as LogSequence from Clinical_Area..tbLaser_UserLogin"),
        QStringLiteral("LogSequence"));
}

} // namespace modHeartStart
