#pragma once

#include "RequestRevoke.h"

#include <QDateTime>
#include <QWidget>

class AppContext;
class QLineEdit;

// Request Cancellation: one charged line of a patient, and its revoke.
class frmCancel : public QWidget {
    Q_OBJECT

public:
    explicit frmCancel(AppContext& context, QWidget* parent = nullptr);

    void setPatHospNum(const QString& value) { patHospNum_ = value; }
    void setPatIdNum(const QString& value) { patIdNum_ = value; }
    void setPatRequestNum(const QString& value) { patRequestNum_ = value; }

    // Fills the window from the patient and the line; run once the properties are set.
    void load();
    // What the pick list's row says of the line, over what load found: columns 1 to 12.
    void showPickedRow(const QStringList& row);
    void showAdmissionDate(const QDateTime& date);

    void cmdRevoke_Click();
    void cmCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* box(const char* name);
    void loadPatient();
    bool loadLine(const QString& statement);
    QString examName(bool readerFee, const QString& itemId);
    RequestRevoke::Line line() const;
    void finish(const QString& activity);
    void log(const QString& activity);

    AppContext& context_;
    QString patHospNum_;
    QString patIdNum_;
    QString patRequestNum_;
    QString itemId_;
    QString revenueId_;
    QString chargeType_;
    QString nurseRequestNum_;
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtRequestNum = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtCslip = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtPrice = nullptr;
    QLineEdit* txtRevenueID = nullptr;
    QLineEdit* txtItemID = nullptr;
};
