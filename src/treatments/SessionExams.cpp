/*
 * Keeps the two exam lists so that neither is left empty: setting a list, or removing its only
 * row, leaves one blank exam instead. post moves an exam from the choices into the posted list,
 * and takeBack removes a posted one. A blank first posted row stands for nothing posted.
 */
#include "SessionExams.h"

namespace {

void keepOneRow(QList<TreatmentExam>& rows)
{
    if (rows.isEmpty())
        rows.append(TreatmentExam());
}

} // namespace

void SessionExams::setChoices(QList<TreatmentExam> exams)
{
    choices_ = std::move(exams);
    keepOneRow(choices_);
}

void SessionExams::setPosted(QList<TreatmentExam> exams)
{
    posted_ = std::move(exams);
    keepOneRow(posted_);
}

void SessionExams::remove(QList<TreatmentExam>& rows, int row)
{
    if (rows.size() == 1)
        rows[0] = TreatmentExam();
    else
        rows.removeAt(row);
}

SessionExams::Posting SessionExams::post(int choiceRow)
{
    // An index out of range, or a blank row with no code, posts nothing and changes neither list.
    if (choiceRow < 0 || choiceRow >= choices_.size() || choices_.at(choiceRow).code.isEmpty())
        return Posting::NothingToPost;
    keepOneRow(posted_);
    const TreatmentExam exam = choices_.at(choiceRow);
    // A single real posted exam refuses another. When the posted list holds several rows, as
    // setPosted may give it, the exam is appended.
    if (!posted_.first().code.isEmpty()) {
        if (posted_.size() == 1)
            return Posting::Refused;
        posted_.append(exam);
    } else {
        posted_[0] = exam;
    }
    remove(choices_, choiceRow);
    return Posting::Posted;
}

bool SessionExams::takeBack(int postedRow)
{
    if (postedRow < 0 || postedRow >= posted_.size() || posted_.at(postedRow).code.isEmpty())
        return false;
    remove(posted_, postedRow);
    return true;
}

bool SessionExams::blankManagement() const
{
    return posted_.size() == 1 && posted_.first().code.isEmpty();
}

QString SessionExams::postedCode() const
{
    // The result is empty while only the blank row is posted.
    return posted_.isEmpty() ? QString() : posted_.last().code;
}
