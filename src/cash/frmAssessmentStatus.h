#pragma once

#include <QDialog>

class AppContext;
class PatientGrid;
class QLineEdit;

// Assessment Status: the department's assessments with their payment state, searched on every
// keystroke; the way to the credit memo of a paid one.
class frmAssessmentStatus : public QDialog {
    Q_OBJECT

public:
    explicit frmAssessmentStatus(AppContext& context, QWidget* parent = nullptr);

    // Lists every assessment; run once before the window is shown.
    void load();
    void cmdRefresh_Click();
    void cmdCreditMemo_Click();

private:
    void fill(const QString& statement);
    void setColumnWidths();

    AppContext& context_;
    QLineEdit* txtSearch = nullptr;
    PatientGrid* grdAssessmentStatus = nullptr;
};
