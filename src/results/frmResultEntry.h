#pragma once

#include "ui/ActivatedWindow.h"

#include <QWidget>

class AppContext;
class PatientGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class RowSet;
}

// "List of Patients ": charged exams waiting for their written result. Opens the result form
// of the picked exam, or, while the main window serves request cancellation, its cancellation.
class frmResultEntry : public QWidget, public ActivatedWindow {
    Q_OBJECT

public:
    enum SearchKind { LastName, AdmissionNo, HospitalNo };

    explicit frmResultEntry(AppContext& context, QWidget* parent = nullptr);

    // The statement a search sends.
    static QString searchStatement(SearchKind kind, const QString& text, bool cancellation);

    // The whole list; false when it is empty. Throws db::Error.
    bool LoadWorkList(bool refresh = false);
    void Search();
    void Process();
    void OpenExam(const QString& requestNum, const QString& hospNum, const QString& idNum);
    void setSearch(SearchKind kind, const QString& text);

    void Form_Activate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void show(db::RowSet& rows);
    void log(const QString& activity) const;

    AppContext& context_;
    QComboBox* cboSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    PatientGrid* grdPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    bool closing_ = false;
};
