#pragma once

#include <QWidget>

class AppContext;
class DepartmentNotifications;
class PatientGrid;
class QPushButton;

// "Communication File": the patients with requests of the wards and clinics. Choosing one opens
// the in-patient or out-patient request entry with the nurse's requests loaded. While the list
// is open the pending-request timers are silent.
class frmCommunication : public QWidget {
    Q_OBJECT

public:
    // Opens the list as a child window of the frame; with nothing to show it closes at once.
    static void open(AppContext& context, DepartmentNotifications& notifications);

    frmCommunication(AppContext& context, DepartmentNotifications& notifications,
                     QWidget* parent = nullptr);
    // False when there is nothing to choose.
    bool load();
    void Choose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openInPatient(const QString& idNum);
    void openOutPatient(const QString& idNum);
    void watchClosing(const QString& formName);

    AppContext& context_;
    DepartmentNotifications& notifications_;
    PatientGrid* grdCommunication_ = nullptr;
    QPushButton* cmdChoose_ = nullptr;
    bool opened_ = false;
};
