#pragma once

#include <QSqlDatabase>

namespace hospitaldb {

// Fixed encounters of demo patients with lines awaiting cancellation in every way a revoke goes: an
// admitted patient's procedure and reader's fee, a closed account, a receipted ("OR") slip, an
// out-patient's medicine and supply, and a walk-in visit. Like addLateChargeItems they draw
// nothing from the demo's random sequence. Throws std::runtime_error.
void addCorrectionCases(QSqlDatabase& db);

} // namespace hospitaldb
