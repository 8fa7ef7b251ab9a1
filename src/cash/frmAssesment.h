#pragma once

#include "AssessmentSave.h"

#include <QDialog>
#include <memory>

class AppContext;
class ChargeGrid;
class EntryGrid;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Assesment Entry - OPD Rate: lists what a cash patient is to pay at the cashier, priced at
// the out-patient rate, under a new assessment number; optionally prints the assessment slip.
class frmAssesment : public QDialog {
    Q_OBJECT

public:
    explicit frmAssesment(AppContext& context, QWidget* parent = nullptr);
    ~frmAssesment() override;

    // A walk-in registered while the form is open, to be looked up at once.
    bool SearchNow() const { return searchNow_; }
    void setSearchNow(bool value) { searchNow_ = value; }
    const QString& HospitalNumber() const { return hospitalNumber_; }
    void setHospitalNumber(const QString& value) { hospitalNumber_ = value; }

    // Sets the form up before it is shown.
    void load();
    void cmdFind_Click();
    void AssignBatchNo();
    bool SaveAssessment();
    void Print_AssessmentSlip();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QGroupBox* buildPatientFrame();
    QGroupBox* buildChargesFrame();
    QGroupBox* buildLegend();
    void findPatient();
    bool pickFromList(int kind, const QString& caption);
    void txtPatName_Changed();
    void txtPatName_Enter();
    void txtDoctorID_Enter();
    void patientKindChosen();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void log(const QString& activity);

    AppContext& context_;
    bool searchNow_ = false;
    QString hospitalNumber_;
    AssessmentSave::Saved saved_;
    bool saving_ = false;

    QRadioButton* optConfined = nullptr;
    QRadioButton* optReg = nullptr;
    QRadioButton* optWalkin = nullptr;
    QLineEdit* txtPatName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdnumber = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtAssesNo = nullptr;
    QCheckBox* chkHoliday = nullptr;
    QGroupBox* fraMarkup = nullptr;
    QLineEdit* txtMarkUp = nullptr;
    QPushButton* cmdApply = nullptr;
    QLineEdit* txtGross = nullptr;
    EntryGrid* grdInput = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::unique_ptr<ChargeGrid> lines_;
};
