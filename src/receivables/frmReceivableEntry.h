#pragma once

#include "RequestForm.h"

class QFrame;

// Receivable Entry: late charges to an admission or out-patient visit whose bill has already
// been made. Opened modally by the receivable search for one account.
class frmReceivableEntry : public RequestForm {
    Q_OBJECT

public:
    explicit frmReceivableEntry(AppContext& context, QWidget* parent = nullptr);

    // Runs the entry for the account over the parent and returns when it has closed. A failing
    // statement while it opens escapes as db::Error.
    static void open(AppContext& context, const QString& idnumber, QWidget* parent);

    // Set by the caller before the form is shown: the admission or visit number.
    const QString& Idnumber() const { return idNumber_; }
    void setIdnumber(const QString& value) { idNumber_ = value; }

    // Fills the form for the account; run once before it is shown.
    void load();

    bool Save_Data();

signals:
    // The window closed; the dialog it runs in ends.
    void closed();

protected:
    bool saveRequest() override;
    void printCharge() override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmdClose_Click();

private:
    void loadPatient();
    void checkSeniorCitizen();
    void grossAfterAmountEdit();

    QString idNumber_;
    QString accountNum_;
    QString company_;
    bool closingAfterSave_ = false;
    bool exitPressed_ = false;
    QFrame* fmSenior = nullptr;
};
