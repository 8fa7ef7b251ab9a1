#pragma once

#include <QString>

namespace db {
class Connection;
}

// A walk-in cash patient as typed, every text as it is sent.
struct CashPatient {
    QString lastName{};
    QString firstName{};
    QString middleName{};
    QString house{};
    QString barangay{};
    QString zipCode{};
    QString sex{};         // "M" or "F"
    QString birthDate{};   // "mm/dd/yyyy", or empty
    QString civilStatus{}; // the civil status code
    QString age{};
};

// Registers walk-in patients under the walk-in counter's next hospital number.
class WalkInRegistration {
public:
    explicit WalkInRegistration(db::Connection& connection)
        : connection_(connection)
    {}

    // The counter is advanced and the patient stored in one transaction; the new hospital
    // number. Throws db::Error with nothing written.
    QString save(const CashPatient& patient);

private:
    QString nextHospitalNumber();

    db::Connection& connection_;
};
