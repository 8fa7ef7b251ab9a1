#pragma once

#include <QList>
#include <QString>

struct TreatmentExam {
    QString code;
    QString description;

    bool operator==(const TreatmentExam&) const = default;
};

// The two exam grids of a treatment session: the exams that may be posted ("Choose Exam Here")
// and those posted ("Exam Posted"). A grid without exams holds one blank row, as the clerk
// sees it; one exam is posted per session.
class SessionExams {
public:
    enum class Posting { Posted, Refused, NothingToPost };

    void setChoices(QList<TreatmentExam> exams);
    void setPosted(QList<TreatmentExam> exams);
    const QList<TreatmentExam>& choices() const { return choices_; }
    const QList<TreatmentExam>& posted() const { return posted_; }

    // Posts the exam of that row of the choices and takes it out of them; refused when an
    // exam is already posted.
    Posting post(int choiceRow);
    // Takes the posted exam of that row back; true when there was one (the choices are then
    // read again in full).
    bool takeBack(int postedRow);
    // One posted row without a code: nothing to save.
    bool blankManagement() const;
    // The code of the last posted row.
    QString postedCode() const;

private:
    // Removes the row, or blanks it when it is the grid's only one.
    static void remove(QList<TreatmentExam>& rows, int row);

    QList<TreatmentExam> choices_{TreatmentExam()};
    QList<TreatmentExam> posted_{TreatmentExam()};
};
