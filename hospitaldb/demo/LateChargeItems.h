#pragma once

#include <QSqlDatabase>

namespace hospitaldb {

// The items that receivable entry looks up by section (medicines, supplies and the heart
// station's items charged as late charges) and the late-charge stock they post to at location
// 197. Fixed rows that draw nothing from the demo's random sequence, so the rest of the demo
// hospital stays as it is. Throws std::runtime_error like generateDemoHospital.
void addLateChargeItems(QSqlDatabase& db);

} // namespace hospitaldb
