#pragma once

#include <QDialog>
#include <QHash>

class AppContext;
class DepartmentNotifications;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Clear Patient": a discharge notice of one admission, with the department's clearance. An
// admission not cleared yet takes remarks and is cleared by Save; a cleared one is shown
// read-only with who cleared it and when.
class frmClearPatient : public QDialog {
    Q_OBJECT

public:
    frmClearPatient(AppContext& context, DepartmentNotifications& notifications,
                    QWidget* parent = nullptr);

    void setIdNum(const QString& idNum) { idNum_ = idNum; }
    void load();
    void Save();

    void done(int result) override;

private:
    QLineEdit* addBox(const char* name);
    void fill();
    void log(const QString& activity);

    AppContext& context_;
    DepartmentNotifications& notifications_;
    QString idNum_;
    QHash<QString, QLineEdit*> boxes_;
    QPlainTextEdit* txtRemarks_ = nullptr;
    QPlainTextEdit* txtClearRemarks_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdIgnore_ = nullptr;
};
