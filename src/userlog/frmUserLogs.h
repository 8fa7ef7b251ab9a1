#pragma once

#include <QDialog>

namespace db {
class RowSet;
}
class AppContext;
class PatientGrid;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "User Logs Viewer": the department's runs of the program with their activity trails, found
// by user ID or log-in date, and printed.
class frmUserLogs : public QDialog {
    Q_OBJECT

public:
    enum PrintOption { AllUserLogs, UserLogs, SelectedUserLog };

    explicit frmUserLogs(AppContext& context, QWidget* parent = nullptr);

    // Writes the opening to the activity trail and lists every log row.
    void load();
    void SearchID();
    void SearchDate();
    void ShowDetails(int row);
    void PrintLogs(PrintOption option);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearch();
    QWidget* buildDetails();
    QGroupBox* buildPrintingOptions();
    void showRows(const QString& statement);
    void searchBoxFocused();
    // The key's code as the filters see it; false when the box is to take the key unchanged.
    bool keyTyped(QKeyEvent* key);
    void locate(int keyCode);
    void clearDetails();
    void log(const QString& activity);

    AppContext& context_;
    QLineEdit* txtUserID_ = nullptr;
    QPushButton* cmdSearchID_ = nullptr;
    QPushButton* cmdSearchDate_ = nullptr;
    QDateEdit* dtpFrom_ = nullptr;
    QDateEdit* dtpTo_ = nullptr;
    PatientGrid* grdLogs_ = nullptr;
    QList<QLineEdit*> details_;
    QPlainTextEdit* txtActivities_ = nullptr;
    QGroupBox* fraPrinting_ = nullptr;
    QButtonGroup* printOptions_ = nullptr;
};
