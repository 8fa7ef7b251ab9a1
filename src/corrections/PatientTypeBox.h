#pragma once

#include <functional>

class QComboBox;

// The patient type drop-down of the re-printing and ledger windows. The clerk chooses a type by
// picking it in the list or by pressing Enter on the box.
namespace PatientTypeBox {

enum Index { Inpatient = 0, Outpatient = 1 };

QComboBox* create();
void onChosen(QComboBox* box, std::function<void()> chosen);

} // namespace PatientTypeBox
