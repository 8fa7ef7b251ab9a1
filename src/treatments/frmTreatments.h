#pragma once

#include "SessionExams.h"
#include "TreatmentSessions.h"

#include <QDialog>

class AppContext;
class ExamGrid;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Treatment Session Entry": one session of a treatment charge, its posted exam, diagnosis and
// remarks; adds sessions, opens earlier ones, saves and prints the patient's log book.
class frmTreatments : public QDialog {
    Q_OBJECT

public:
    explicit frmTreatments(AppContext& context, QWidget* parent = nullptr);

    // Writes the opening to the activity trail.
    void load();
    // Empties every box and shows the charge and session.
    void showInfo(const TreatmentInfo& info);
    // Reads the exams that may be posted and those posted in the current session. Throws
    // db::Error.
    void loadExams(bool fromPatientList);

    int SessionNum() const { return sessionNum_; }
    bool AddNew() const { return addNew_; }

    // The handlers of the buttons; each tells a database failure itself.
    void OtherSessions();
    void Add();
    void PrintSave();
    void Save();
    void Ignore();
    void Exit();
    void PostExam();
    void TakeBackExam();
    void SearchDoctor();

    void done(int result) override;

private:
    void build();
    QLineEdit* box(const char* name, bool locked);
    QPushButton* button(const char* name, const QString& caption, const QString& tip);
    void log(const QString& activity) const;
    void showExams();
    void reloadChoices();
    // False when the management was blank (told). Throws db::Error.
    bool saveSession();
    void print();
    void openSession(const QString& refNum, const QString& sessionNum);
    TreatmentCharge charge() const;

    AppContext& context_;
    TreatmentSessions sessions_;
    SessionExams exams_;
    int sessionNum_ = 0;
    bool addNew_ = false;
    bool exitLogged_ = false;
    QString code_;
    QString address_;
    QString age_;
    QString telephone_;
    QString occupation_;
    QString employerAddress_;

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtRefNum = nullptr;
    QDateTimeEdit* dtpTransDate = nullptr;
    QDateTimeEdit* dtpPostedDate = nullptr;
    QLabel* lblTest = nullptr;
    QPlainTextEdit* txtDiagnosis = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    ExamGrid* grdExams = nullptr;
    ExamGrid* grdPosted = nullptr;
    QPushButton* cmdOtherSessions = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;
};
