#pragma once

#include <QWidget>

class AppContext;
class PatientGrid;
class QLineEdit;

// List of Assessment Entries: the unpaid assessments, searched by patient name, and the revoke
// of one that has not been paid.
class frmListAssessment : public QWidget {
    Q_OBJECT

public:
    explicit frmListAssessment(AppContext& context, QWidget* parent = nullptr);

    // Lists the open assessments; run once before the window is shown.
    void load();
    void Search();
    void cmdRevoke_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool list(const QString& statement);
    void log(const QString& activity);

    AppContext& context_;
    QLineEdit* txtAssesNo = nullptr; // takes a patient name
    PatientGrid* mfgrdPatient = nullptr;
};
