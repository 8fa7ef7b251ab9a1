#pragma once

#include <QDialog>

class AppContext;
class PatientGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Picks a patient whose bill has been made, checks that the account still takes late charges
// and opens the receivable entry for it.
class frmReceivableSearch : public QDialog {
    Q_OBJECT

public:
    explicit frmReceivableSearch(AppContext& context, QWidget* parent = nullptr);

    // Runs the search as a dialog over the parent.
    static void open(AppContext& context, QWidget* parent);

    void Search();
    void Select();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOutColumns();
    void openEntry(const QString& idNum);

    AppContext& context_;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    PatientGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* chkCurrent = nullptr;
};
