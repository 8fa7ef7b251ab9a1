#pragma once

#include <QString>

namespace db {
class Connection;
}

// A paid assessment line to credit back, as the credit memo shows it.
struct CreditedLine {
    QString refNum{};
    QString orNumber{};
    QString adviseNo{}; // of the line's advice, empty while none was raised
    QString itemId{};
    double amount = 0; // of one item
    int quantity = 0;
    QString employeeCode{};
};

// Credit memo advices of paid assessment lines: their state, and raising one under the next
// advice number.
class CreditMemoAdvice {
public:
    enum class State { NotRaised, Waiting, Processed };

    explicit CreditMemoAdvice(db::Connection& connection)
        : connection_(connection)
    {}

    // Waiting while the advice has no status, processed once the cashier marked it "R".
    State stateOf(const QString& adviseNo, const QString& itemId) const;
    QString patientName(const QString& orNumber, const QString& refNum) const;
    // Checks the line, reads and advances the counter and saves the advice in one transaction;
    // the advice number, or empty when the line has an advice already. Throws db::Error with
    // nothing written and the number not used.
    QString raise(const CreditedLine& line);

private:
    db::Connection& connection_;
};
