#pragma once

#include <QDialog>

class AppContext;
class PatientGrid;
class QComboBox;
class QLabel;
class QLineEdit;

// Re-printing of a charge slip: the patient's slips are listed and the chosen one printed again.
class frmRePrinting : public QDialog {
    Q_OBJECT

public:
    explicit frmRePrinting(AppContext& context, QWidget* parent = nullptr);

    // Runs the window as a dialog over the parent.
    static void open(AppContext& context, QWidget* parent);

    // Writes the opening activity; run before the window is shown.
    void load();
    void cmdBrowse_Click();
    void cmdRePrint_Click();
    void cmdCancel_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Search();
    // Finds the typed admission or visit; false when the in-patient search found none.
    bool findPatient();
    void showNoCharges();
    void log(const QString& activity);

    AppContext& context_;
    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry0 = nullptr;
    QLabel* lblHospNum = nullptr;
    QLabel* lblRoom = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblDoctor = nullptr;
    PatientGrid* grdInput = nullptr;
};
