#pragma once

#include <QDialog>

class AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;

// Walk-In Patients: registers a cash patient under the next walk-in hospital number.
class frmPatients : public QDialog {
    Q_OBJECT

public:
    explicit frmPatients(AppContext& context, QWidget* parent = nullptr);

    // The hospital number the last save gave; empty until a save succeeded.
    const QString& HospitalNumber() const { return hospitalNumber_; }

    void cmdSave_Click();
    void cmdIgnore_Click();
    // The birth date's text as it is sent: empty for the empty mask, else "mm/dd/yyyy".
    QString birthDate() const;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLineEdit* addBox(const char* name, const QString& caption, int row, int column, bool capitals);
    void fieldChanged(const QString& text);
    bool birthDateLeft();
    bool birthDateIsReal() const;
    void searchTown();
    void searchZipCode(bool moveOn);
    void searchCivilStatus();
    void save();
    void log(const QString& activity);

    AppContext& context_;
    QString zipCode_;
    QString civilStatusCode_;
    bool changedFlag_ = false;
    QString hospitalNumber_;

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* mskBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtTown = nullptr;
    QPushButton* cmdTown = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLineEdit* txtCivilStatus = nullptr;
    QPushButton* cmdCivilStatus = nullptr;
    QComboBox* cboSex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;
};
