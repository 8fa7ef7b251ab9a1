#pragma once

#include "SessionExams.h"

#include <QDateTime>
#include <QString>
#include <optional>

class AppContext;

namespace db {
class RowSet;
}

// A treatment charge with its patient and one of its sessions, as the patient information
// procedure gives them for the session form.
struct TreatmentInfo {
    QString lastName;
    QString firstName;
    QString middleName;
    QString hospNum;
    QString idNum;
    QString doctorName;
    QString room;
    QString refNum;
    QDateTime transDate;
    QDateTime postedDate;
    QString procedure;
    QString code;
    QString address;
    QString age;
    QString telephone;
    QString occupation;
    QString employerAddress;
    QString diagnosis;
    QString remarks;
    int sessionNum = 0;
};

// Which charge a session belongs to, with the numbers as the session form shows them.
struct TreatmentCharge {
    QString hospNum;
    QString idNum;
    QString refNum;
    QString code;
};

// What one save of a session sends.
struct SessionDraft {
    TreatmentCharge charge;
    QString postedCode;
    int sessionNum = 0;
    QString diagnosis;
    QString remarks;
    QDateTime posted;
    bool newSession = false;
};

// The statements of the treatment session windows: the charges, a charge's information and
// sessions, the exams, the session numbering and the save.
class TreatmentSessions {
public:
    enum class ExamList { First, Reload };

    explicit TreatmentSessions(AppContext& context)
        : context_(context)
    {}

    db::RowSet allPatients() const;
    db::RowSet searchPatients(const QString& lastName) const;
    // Arguments: hospital number, admission number, document, treatment code, session number.
    std::optional<TreatmentInfo> patientInfo(const QStringList& arguments) const;
    db::RowSet sessions(const QString& idNum, const QString& hospNum) const;

    QList<TreatmentExam> examChoices(ExamList list) const;
    // The exams posted in a session. The patient list asks for the first session with the
    // number written bare; the session list quotes it.
    QList<TreatmentExam> management(const TreatmentCharge& charge, int sessionNum,
                                    bool fromPatientList) const;

    // The admission's last session number plus one, or 1 before its first session.
    int nextSessionNum(const QString& idNum, const QString& hospNum) const;

    // One transaction; throws db::Error after the rollback.
    void save(const SessionDraft& draft) const;

private:
    QList<TreatmentExam> exams(const QString& statement) const;

    AppContext& context_;
};
