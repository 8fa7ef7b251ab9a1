#pragma once

#include "ResultLogBook.h"

#include <QDialog>

class AppContext;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The result form both exam reports are built on: patient and exam header, doctor, reader and
// town look-ups, the result date and time, the result boxes, save and print.
class ResultForm : public QDialog {
    Q_OBJECT

public:
    struct Wording {
        QString caption;
        QStringList resultCaptions;
        QString openActivity;
        QString exitActivity;
        bool logOpenFirst = true;
    };

    ResultForm(AppContext& context, const ResultKind& kind, Wording wording,
               QWidget* parent = nullptr);

    void setShowRecord(bool show) { showRecord_ = show; }
    void setPatHospNum(const QString& hospNum) { patHospNum_ = hospNum; }
    void setPatIdNum(const QString& idNum) { patIdNum_ = idNum; }
    void setPatRequestNum(const QString& requestNum) { patRequestNum_ = requestNum; }
    const QString& PatRequestNum() const { return patRequestNum_; }

    // Fills the header (and the stored result of an existing one). Throws db::Error.
    void load();
    // True when saved; a refused time or a failed save keeps everything typed.
    bool Save();
    void SaveAndClose();
    void SaveAndPrint();
    void Cancel();
    void SearchDoctor();
    void SearchReader();
    void SearchTown();
    // False when the result date was refused.
    bool CheckResultDate();
    // False when the time box was refused.
    bool CheckTime();
    QStringList resultTexts() const;
    void setResultTexts(const QStringList& texts);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Prepares and shows the report of the saved result.
    virtual void print() = 0;
    // "family, given age/sex" as shown.
    QString patientLine() const;
    QString examName() const;
    QString doctorName() const;
    QString transDate() const;
    AppContext& context_;

private:
    void build();
    void showPatient(const ResultPatient& patient);
    void showExam(const LogBookRecord& record);
    ResultDraft draft() const;
    void log(const QString& activity) const;
    QLineEdit* box(const char* name, bool locked = true);

    ResultLogBook logBook_;
    Wording wording_;
    bool showRecord_ = false;
    QString patHospNum_;
    QString patIdNum_;
    QString patRequestNum_;
    LogBookRecord record_;

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtRequestNum = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtExamName = nullptr;
    QDateEdit* dtpResultDate = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtDoctorCode = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtReaderCode = nullptr;
    QLineEdit* txtReader = nullptr;
    QLineEdit* txtStreet = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLineEdit* txtTown = nullptr;
    QList<QPlainTextEdit*> txtResults;
    QLineEdit* txtTechnician = nullptr;
};
