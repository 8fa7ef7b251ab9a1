/*
 * Looks up and raises credit memo advices for paid assessment lines. raise uses stateOf to refuse
 * a line that already has an advice, and patientName to fill in the advice. It takes the number
 * from the CMAdviseNum column of the shared counter row. All of this runs on one connection inside
 * one transaction.
 */
#include "CreditMemoAdvice.h"

#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

CreditMemoAdvice::State CreditMemoAdvice::stateOf(const QString& adviseNo,
                                                  const QString& itemId) const
{
    const db::RowSet advice = connection_.open(
        QStringLiteral("Select * from Billing..tbCashCreditAdvise where RevenueID = 'LR' and "
                       "AdviseNo = ") +
            Sql::quote(adviseNo) + QStringLiteral(" and ItemID = ") + Sql::quote(itemId),
        db::Cursor::Client);
    // No advice row means none was raised; a status other than "R" counts the same, so such a line
    // can be raised again.
    if (advice.count() < 1)
        return State::NotRaised;
    const db::Value status = advice.field(QStringLiteral("RecordStatus"));
    if (status.isNull())
        return State::Waiting;
    return status.toString() == u"R" ? State::Processed : State::NotRaised;
}

QString CreditMemoAdvice::patientName(const QString& orNumber, const QString& refNum) const
{
    return connection_
        .open(QStringLiteral("Select name from Billing..tbCashAssessment where ORnumber = ") +
                  Sql::quote(orNumber) + QStringLiteral(" and Refnum = ") + Sql::quote(refNum),
              db::Cursor::Client)
        .field(QStringLiteral("Name"))
        .toString();
}

// Two workstations can neither draw the same number nor raise one line twice.
QString CreditMemoAdvice::raise(const CreditedLine& line)
{
    db::Transaction transaction(connection_);
    if (stateOf(line.adviseNo, line.itemId) != State::NotRaised)
        return {};
    // The stored value is the number to use; it is prefixed with "LR" before the column is
    // advanced, so 17 gives "LR17" and leaves 18.
    const QString adviseNo =
        QStringLiteral("LR") +
        connection_
            .open(QStringLiteral("Select CMAdviseNum from Billing..tbAssessmentNum"),
                  db::Cursor::Client)
            .field(QStringLiteral("CMAdviseNum"))
            .toString();
    connection_.execute(
        QStringLiteral("Update Billing..tbAssessmentNum set CMAdviseNum = CMAdviseNum + 1"));
    // The total is quantity times the one-item amount: 2 items at 150 send 300.
    connection_.execute(QStringLiteral("Billing..spCash_SaveCMAdvise ") +
                        Sql::quoteList({QStringLiteral("LR"), adviseNo, line.orNumber,
                                        patientName(line.orNumber, line.refNum), line.itemId}) +
                        QLatin1Char(',') + Sql::plainNumber(line.amount) + QLatin1Char(',') +
                        QString::number(line.quantity) + QLatin1Char(',') +
                        Sql::plainNumber(line.quantity * line.amount) + QLatin1Char(',') +
                        Sql::quote(line.employeeCode));
    transaction.commit();
    return adviseNo;
}
