#pragma once

#include <QDialog>

class AppContext;
class QLineEdit;
class QTableWidget;

// "List of Results": one patient's saved results; opens one in its form or shows its report.
class frmResultInq : public QDialog {
    Q_OBJECT

public:
    explicit frmResultInq(AppContext& context, QWidget* parent = nullptr);

    void setPatHospNum(const QString& hospNum) { patHospNum_ = hospNum; }
    void setCashPatient(const QString& cash) { cashPatient_ = cash; }

    // False when the patient has no results (the list then does not show). Throws db::Error.
    bool load();
    void ViewExam();
    void ViewReport();
    // The request number of the selected result row.
    QString selectedRequest() const;
    void selectRow(int row);

signals:
    void nextPatient();

private:
    AppContext& context_;
    QString patHospNum_;
    QString cashPatient_;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QTableWidget* grdExams = nullptr;
};
