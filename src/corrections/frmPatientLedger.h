#pragma once

#include <QWidget>

class AppContext;
class QComboBox;
class QLabel;
class QLineEdit;

// The patient's ledger: identifies an admission or out-patient visit and prints everything
// charged to it.
class frmPatientLedger : public QWidget {
    Q_OBJECT

public:
    explicit frmPatientLedger(AppContext& context, QWidget* parent = nullptr);

    // Enter in the admission number box: finds the patient and prints the ledger.
    void txtRequestEntry_Enter();

private:
    void printInPatient();
    void printOutPatient();
    void print(const QStringList& values);

    AppContext& context_;
    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry = nullptr;
    QLabel* lblHospNum = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblRoom = nullptr;
    QLabel* lblDoctor = nullptr;
};
