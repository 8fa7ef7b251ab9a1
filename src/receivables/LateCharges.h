#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
class Value;
} // namespace db

// What decides whether an account takes late charges.
namespace LateCharges {

// Admission numbers are numeric, out-patient visit numbers are not.
bool isAdmission(const QString& idNum);
// "I" for an admission, "O" for a visit.
QString patientType(const QString& idNum);
// A yes/no column as the server returns it: 1 or true.
bool isSet(const db::Value& value);
// Whether the account still takes late charges; none when the admissions or visits hold no
// such account.
std::optional<bool> allowed(db::Connection& connection, const QString& idNum);

} // namespace LateCharges
