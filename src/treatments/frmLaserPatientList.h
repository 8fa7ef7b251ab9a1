#pragma once

#include <QDialog>
#include <QPixmap>

class AppContext;
class PatientGrid;
class QLabel;
class QLineEdit;
class QTimer;

// "Patient List" of the treatment sessions: the treatment charges, searched by family name. A
// pick (a double click, or any key typed in the grid) opens the session form on that charge.
class frmLaserPatientList : public QDialog {
    Q_OBJECT

public:
    explicit frmLaserPatientList(AppContext& context, QWidget* parent = nullptr);

    // The main window's "Treatments": the list of recent charges, run as a dialog. Throws
    // db::Error when the list cannot be read.
    static void open(AppContext& context, QWidget* parent);

    // Throws db::Error.
    void load();
    void Search();
    void Pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void blink();

    AppContext& context_;
    QLineEdit* txtSearch = nullptr;
    PatientGrid* grdPatient = nullptr;
    QLabel* picGuide = nullptr;
    QTimer* tmrGuide = nullptr;
    QPixmap guides_[2];
    int guideShown_ = 0;
};
