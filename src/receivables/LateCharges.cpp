/*
 * Tells an admission from an out-patient visit by whether its number parses as a number, and reads
 * the Latecharges flag from the matching patient table.
 */
#include "LateCharges.h"

#include "ChargePricing.h"
#include "db/Connection.h"
#include "db/Sql.h"

namespace LateCharges {

bool isAdmission(const QString& idNum)
{
    return ChargePricing::number(idNum).has_value();
}

QString patientType(const QString& idNum)
{
    return isAdmission(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

bool isSet(const db::Value& value)
{
    const QString text = value.toString().trimmed();
    // Trimmed first, so a padded " 1" counts; "TRUE" or "True" also count, and anything else,
    // including empty or 0, is false.
    return text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<bool> allowed(db::Connection& connection, const QString& idNum)
{
    const QString table = isAdmission(idNum) ? QStringLiteral("Patient_data..tbPatient")
                                             : QStringLiteral("Patient_data..tboutPatient");
    const db::RowSet account =
        connection.open(QStringLiteral("Select Latecharges from ") + table +
                            QStringLiteral(" where idnum = ") + db::Sql::quote(idNum),
                        db::Cursor::Client);
    // With no row for the number the result is none, so the caller can tell a missing account from
    // a closed one.
    if (account.eof())
        return std::nullopt;
    return isSet(account.field(QStringLiteral("latecharges")));
}

} // namespace LateCharges
