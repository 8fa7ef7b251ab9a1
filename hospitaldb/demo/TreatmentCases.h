#pragma once

#include <QSqlDatabase>

namespace hospitaldb {

// Fixed treatment charges of demo patients: an out-patient visit whose charge has sessions 1 to
// 3, and a charge on the current admission of O'BRIEN, SEAN PATRICK that has no session yet.
// Like addCorrectionCases they draw nothing from the demo's random sequence. Throws
// std::runtime_error.
void addTreatmentCases(QSqlDatabase& db);

} // namespace hospitaldb
