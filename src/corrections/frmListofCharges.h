#pragma once

#include <QWidget>

class AppContext;
class PatientGrid;
class QLineEdit;

// List Of Charges: the lines awaiting cancellation, searched by family name; a double click
// opens the chosen line in the cancellation window.
class frmListofCharges : public QWidget {
    Q_OBJECT

public:
    explicit frmListofCharges(AppContext& context, QWidget* parent = nullptr);

    // False when nothing was listed; the list is then not worth showing.
    bool Load_Grid();
    void mfgrdPatient_DblClick();

private:
    AppContext& context_;
    QLineEdit* txtLastName = nullptr;
    PatientGrid* mfgrdPatient = nullptr;
};
