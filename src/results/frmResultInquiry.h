#pragma once

#include "ui/ActivatedWindow.h"

#include <QWidget>

class AppContext;
class PatientGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// "List of Patients": finds a registered or cash patient with results and opens the list of
// the patient's results.
class frmResultInquiry : public QWidget, public ActivatedWindow {
    Q_OBJECT

public:
    enum SearchKind { LastName, HospNo };

    explicit frmResultInquiry(AppContext& context, QWidget* parent = nullptr);

    // The statement a search sends.
    static QString searchStatement(SearchKind kind, const QString& text, bool cash);

    void setSearch(SearchKind kind, const QString& text);
    void Search(bool cash);
    void Process();
    // True after a search of cash patients; follows the last search made.
    bool cashPatients() const { return cash_; }

    void Form_Activate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void log(const QString& activity) const;

    AppContext& context_;
    QComboBox* cboSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    PatientGrid* grdPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    bool cash_ = false;
    bool closing_ = false;
};
