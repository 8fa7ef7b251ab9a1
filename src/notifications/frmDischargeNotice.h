#pragma once

#include <QDialog>

class AppContext;
class DepartmentNotifications;
class QTreeWidget;

// "Discharge Notice": the wards' discharge notices, cleared or not. A patient with requests
// still pending in the department cannot be selected for clearance.
class frmDischargeNotice : public QDialog {
    Q_OBJECT

public:
    frmDischargeNotice(AppContext& context, DepartmentNotifications& notifications,
                       QWidget* parent = nullptr);

    void load();
    void Select();

    // A patient was selected and may be cleared.
    bool Valid() const { return valid_; }
    // The selected admission number; empty when closed without a selection.
    const QString& IdNum() const { return idNum_; }

    void done(int result) override;

private:
    AppContext& context_;
    DepartmentNotifications& notifications_;
    QTreeWidget* lvwRequest_ = nullptr;
    bool valid_ = false;
    QString idNum_;
};

// True when the admission has requests of the wards still waiting for the department.
bool HasPendingRequests(AppContext& context, const QString& idNum);
