#pragma once

#include "CreditMemoAdvice.h"

#include <QDialog>

class AppContext;
class PatientGrid;
class QLabel;

// The credit memo of a paid assessment: its lines with the state of their advice (waiting at
// the cashier, processed, not raised), and Save/Print, which raises and prints the advice of
// the selected line.
class frmCreditMemo : public QDialog {
    Q_OBJECT

public:
    explicit frmCreditMemo(AppContext& context, QWidget* parent = nullptr);

    // Set by the opener before load().
    const QString& RefNum() const { return refNum_; }
    void setRefNum(const QString& value) { refNum_ = value; }
    const QString& ORNumber() const { return orNumber_; }
    void setORNumber(const QString& value) { orNumber_ = value; }

    void load();
    void fltSave_Click();
    // The advice of a grid row (from 0), read from the advices raised.
    CreditMemoAdvice::State adviceOf(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadLines();
    void markLines();
    void selectLine(int row);
    void lineClicked(int row, int column);
    void setColumnWidths();
    void printSlip(const QString& adviceNo);

    AppContext& context_;
    QString refNum_;
    QString orNumber_;
    CreditedLine selected_;
    QLabel* LblName = nullptr;
    QLabel* lblOR = nullptr;
    PatientGrid* grdTable = nullptr;
};
