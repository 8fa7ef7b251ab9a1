#pragma once

#include <QDialog>

class AppContext;
class QLineEdit;

// "Password Entry": guards the user log behind the hospital's department password.
class frmPassEntry : public QDialog {
    Q_OBJECT

public:
    // The password entry, then the log viewer when the password was right.
    static void open(AppContext& context, QWidget* parent);

    explicit frmPassEntry(AppContext& context, QWidget* parent = nullptr);
    void Ok();

private:
    AppContext& context_;
    QLineEdit* txtPassword_ = nullptr;
};
