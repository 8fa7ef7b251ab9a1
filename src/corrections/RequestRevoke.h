#pragma once

#include <QDateTime>
#include <QString>

class AppContext;

// Revokes one charged line: marks it "R" in the request master, withdraws it from the nurses'
// files where the ward asked for it, and reverses the bill, or an out-patient's stock and
// request item. Everything runs in one transaction.
class RequestRevoke {
public:
    // What the cancellation window holds of the line, as it shows it.
    struct Line {
        QString hospNum;
        QString idNum;      // untrimmed, as shown
        QString requestNum; // as the opener handed it: a request or a reference number
        QString room;
        QString chargeSlip;
        QString itemId;      // of the line as read at load
        QString revenueId;   // "LR" or "MD", from the reader's fee flag
        QString chargeType;  // "C" or "P"
        QString shownItemId; // the out-patient's, as the pick list gave it
        QString shownRevenueId;
        QString nurseRequestNum;
        double price = 0;
        double quantity = 0;
    };

    enum class Outcome { Revoked, AccountClosed, AlreadyRevoked };

    explicit RequestRevoke(AppContext& context)
        : context_(context)
    {}

    // Nothing is written unless it returns Revoked. Failures throw db::Error after the
    // rollback.
    Outcome revoke(const Line& line);

    static QString message(Outcome outcome);

private:
    void admitted(const Line& line, const QString& type, const QDateTime& at);
    void outPatient(const Line& line, const QString& type, const QDateTime& at);
    bool markRevoked(const QString& statement);
    void withdrawFromWard(const Line& line, const QString& type);
    void reverseStock(const Line& line);
    void reverseBill(const Line& line, const QString& type, const QDateTime& at,
                     const QString& itemId, const QString& revenueId, const QString& tenth);
    QDateTime serverTime();

    AppContext& context_;
};
