#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class AppContext;

// The log book record: the header of one exam result.
struct LogBookRecord {
    QString RequestNum;
    QDateTime TransDate;
    QDateTime ResultDate;
    QString ExamCode;
    QString ExamName;
    QString DoctorID;
    QString Doctor;
    QString FormType;
    QString PatientType;
    QString NurseRequestNum;
};

// The patient part of a result form's header, as shown.
struct ResultPatient {
    QString hospNum;
    QString idNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString birthDate;
    QString age;
    QString sex;
    QString admissionDate;
    QString room;
    QString houseStreet;
    QString barangay;
    QString town;
    QString zipCode;
};

// What tells the two result forms apart in their save and look-ups.
struct ResultKind {
    QString resultTable;
    QString resultProcedure;
    // Result columns of sp_Laser_SearchResult, in the order of the form's boxes.
    QStringList columns;
    // Indexes of the procedure's values (after the mode) preceded by "', '" instead of "','".
    QList<int> spacedValues;

    static const ResultKind& visualFields();
    static const ResultKind& angiography();
};

// What one save of a result form sends.
struct ResultDraft {
    LogBookRecord record;
    QString hospNum;
    QString idNum;
    QString openedIdNum;
    QString doctorCode;
    QString readerCode;
    QDateTime resultDateTime;
    QStringList texts;
    bool newResult = true;
};

// Header loading and saving shared by the visual fields and fluorescein angiography forms.
class ResultLogBook {
public:
    ResultLogBook(AppContext& context, const ResultKind& kind);

    // Registered patients with their admission or visit; others are cash patients.
    ResultPatient loadPatient(const QString& hospNum, const QString& idNum) const;
    // The exam header of a new result (server date as result date) or of an existing one.
    LogBookRecord loadExam(const QString& requestNum, bool showRecord) const;
    // The stored result texts in the order of the kind's columns; empty when none is stored.
    QStringList loadResult(const QString& formType, const QString& requestNum) const;

    // One transaction: log book entry, result row, and for a new result the status changes.
    // Throws db::Error after rolling everything back.
    void save(const ResultDraft& draft) const;
    // The save with its messages; true when it was saved.
    bool saveAndTell(const ResultDraft& draft) const;

    void AddLogBook(const ResultDraft& draft) const;
    void UpdateResultStatus(const ResultDraft& draft) const;

private:
    void saveResult(const ResultDraft& draft) const;
    QString doctorName(const QString& doctorId) const;

    AppContext& context_;
    const ResultKind& kind_;
};
