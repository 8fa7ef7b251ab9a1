/*
 * Saves a cash assessment. save opens one transaction and draws the assessment number. It then
 * walks the lines that recorded keeps and asks a check procedure about each one under the code
 * checkCode gives. Each line the check returns no rows for goes to record. The assessment number
 * and each line's request number both come from nextNumber, which advances a column of the same
 * counter row. The transaction is opened before the first draw, so a failure leaves neither
 * counter advanced and no line written.
 */
#include "AssessmentSave.h"

#include "AppContext.h"
#include "ChargePricing.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

ChargeLines AssessmentSave::recorded(const ChargeLines& lines)
{
    ChargeLines kept;
    for (const ChargeLine& line : lines) {
        // Rows must run 1, 2, 3 without a gap: rows 1, 2, 4 keep only the first two, and a first
        // line with amount 0 keeps none.
        if (line.row != int(kept.size()) + 1 || line.amount <= 0)
            break;
        kept.append(line);
    }
    return kept;
}

QString AssessmentSave::checkCode(const QString& revenue)
{
    // Any other revenue code, such as "LC", is checked under "MD".
    return revenue == u"LR" || revenue == u"LM" ? revenue : QStringLiteral("MD");
}

AssessmentSave::Saved AssessmentSave::save(const AssessmentDraft& draft)
{
    db::Connection& connection = *context_.session().connection;
    db::Transaction transaction(connection);
    Saved saved;
    // The server date comes from the same read as the counter, so the stored date is the database
    // server's, not the workstation's.
    saved.assessmentNum = nextNumber(QStringLiteral("SELECT *, getdate() as [server date] FROM "
                                                    "Billing..tbAssessmentNum"),
                                     QStringLiteral("AssessmentNum"), &saved.serverDate);
    for (const ChargeLine& line : recorded(draft.lines)) {
        const QString check =
            QStringLiteral("Clinical_Area..sp_Laser_CheckCashAsses ") +
            Sql::quoteList({checkCode(line.revenue), line.code, saved.assessmentNum});
        // Any row from the check makes the save skip that line without a message, while the
        // assessment number stays drawn.
        if (connection.open(check, db::Cursor::Client).count() == 0)
            record(draft, saved, line);
    }
    transaction.commit();
    return saved;
}

// The counter's value plus one, written back to the row before the number is used.
QString AssessmentSave::nextNumber(const QString& statement, const QString& column,
                                   QDateTime* serverDate)
{
    db::RowSet counter =
        context_.session().connection->open(statement, db::Cursor::Client, db::Access::Updatable);
    // A stored 41 is written back as 42 and returned as "42LR"; the request number gets the same
    // suffix.
    const qlonglong next = counter.field(column).toLongLong() + 1;
    counter.setField(column, next);
    counter.update();
    if (serverDate)
        *serverDate = counter.field(QStringLiteral("server date")).toDateTime();
    return QString::number(next) + QStringLiteral("LR");
}

// A cash patient is recorded under the hospital number. The line's amount is sent once: it
// already counts the quantity.
void AssessmentSave::record(const AssessmentDraft& draft, const Saved& saved,
                            const ChargeLine& line)
{
    const QString requestNum = nextNumber(QStringLiteral("Select * From Billing..tbAssessmentNum"),
                                          QStringLiteral("RequestNum"), nullptr);
    // A walk-in's "CASH" matches whatever its case or surrounding spaces, and the patient is then
    // stored under the trimmed hospital number.
    const QString idNum = draft.idNum.trimmed().toUpper() == u"CASH" ? draft.hospNum.trimmed()
                                                                     : draft.idNum.trimmed();
    const QString name = draft.lastName.trimmed() + QStringLiteral(", ") +
                         draft.firstName.trimmed() + QLatin1Char(' ') + draft.middleName.trimmed();
    const bool ownCodes = line.revenue == u"LR" || line.revenue == u"LM";
    // An "LR" or "LM" line sends its own code twice; any other line sends "MD" and then "LR".
    const QString codeA = ownCodes ? line.revenue : QStringLiteral("MD");
    const QString codeB = ownCodes ? line.revenue : QStringLiteral("LR");
    context_.session().connection->execute(
        QStringLiteral("Clinical_Area..sp_Laser_AddCashAsses ") +
        Sql::quoteList({idNum, name, Sql::dateTime(saved.serverDate)}) + QStringLiteral(",  ") +
        Sql::quoteList({requestNum, line.code, Sql::plainNumber(line.amount)}) +
        QStringLiteral(", ") +
        Sql::quoteList({context_.session().EmployeeCode, saved.assessmentNum, codeA, codeB}) +
        QStringLiteral(", ") + Sql::quote(draft.hospNum.trimmed()) + QStringLiteral(", ") +
        Sql::quote(ChargePricing::quantityText(line.quantity)) +
        (ownCodes ? QStringLiteral(" ") : QString()));
}
