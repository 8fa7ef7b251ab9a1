#pragma once

#include <QDialog>

namespace db {
class RowSet;
}
class AppContext;
class PatientGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Request for Printing": the clinics' out-patient requests to the department. PRINT marks a
// request printed and prints it; printed requests stay hidden unless asked for.
class frmRequestPrinting : public QDialog {
    Q_OBJECT

public:
    explicit frmRequestPrinting(AppContext& context, QWidget* parent = nullptr);

    void load();
    void Search();
    void Print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(db::RowSet& rows);
    void showPrinted();
    bool filterKey(QKeyEvent* key);

    AppContext& context_;
    QComboBox* cboSearchBy_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    PatientGrid* grdRequest_ = nullptr;
    QCheckBox* chkShowPrinted_ = nullptr;
};
