#pragma once

#include "ChargeLine.h"

#include <QDateTime>
#include <QString>

class AppContext;

// What an assessment records: the patient as the form shows it and the lines on the grid.
struct AssessmentDraft {
    QString lastName{};
    QString firstName{};
    QString middleName{};
    QString hospNum{};
    QString idNum{}; // "CASH" for a walk-in
    ChargeLines lines{};
};

// Saves a cash assessment in one transaction: the assessment number, then per line a cash
// request number and the assessed line. Both counters are read and advanced on the counter row
// inside the transaction, so two workstations never draw the same number.
class AssessmentSave {
public:
    struct Saved {
        QString assessmentNum;
        QDateTime serverDate;
    };

    explicit AssessmentSave(AppContext& context)
        : context_(context)
    {}

    // Records the lines from the first down to the first without an amount; an assessment
    // without such lines still takes its number. Throws db::Error with nothing written.
    Saved save(const AssessmentDraft& draft);

    // The lines the save records: from the first line down, ending at a gap or a line whose
    // amount is not above zero.
    static ChargeLines recorded(const ChargeLines& lines);
    // "LR" and "LM" lines are checked under their own code, every other line under "MD".
    static QString checkCode(const QString& revenue);

private:
    QString nextNumber(const QString& statement, const QString& column, QDateTime* serverDate);
    void record(const AssessmentDraft& draft, const Saved& saved, const ChargeLine& line);

    AppContext& context_;
};
