#pragma once

#include "ChargeLine.h"
#include "StockPosting.h"

#include <optional>

class AppContext;
class QWidget;

// Everything a receivable save needs from its form.
struct ReceivableDraft {
    QString hospNum;  // as shown
    QString idNum;    // the admission or visit number as shown
    QString room;     // as shown
    QString doctorId; // as typed
    QString doctor;   // the doctor's name as shown
    ChargeLines lines;
};

// Saves late charges in one transaction: a reference number and a request number per line from
// the Cardio counters, the department's request and the out-patient bill of a procedure, the
// bill and shared request of a professional fee or heart station supply, the stock card of a
// medicine or supply, and the account's receivable follow-up. A failure leaves nothing behind.
class ReceivableSave {
public:
    explicit ReceivableSave(AppContext& context);

    // Sends the statements; db::Error escapes with the transaction rolled back. Returns the
    // reference number.
    QString save(const ReceivableDraft& draft);

    // Saves under the busy pointer and tells the clerk how it went. The save buttons stay disabled
    // while it runs, and after a success. The reference number, or none when nothing was saved.
    std::optional<QString> saveAndTell(const ReceivableDraft& draft,
                                       const QList<QWidget*>& saveButtons);

private:
    struct Fixed;
    QString takeNumber(const QString& read, const QString& column, const QString& advance);
    void saveLine(const ReceivableDraft& draft, const Fixed& fixed, const ChargeLine& line);
    void addDepartmentRequest(const Fixed& fixed, const ChargeLine& line,
                              const QString& requestNum);
    void addSharedRequest(const Fixed& fixed, const ChargeLine& line, const QString& requestNum);
    void addBill(const Fixed& fixed, const ChargeLine& line, const QString& patientType,
                 const QString& revenue);

    AppContext& context_;
    StockPosting posting_;
};
