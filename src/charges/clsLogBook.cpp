/*
 * Warns the clerk when the reports database already holds a charge for this exam under the given
 * number and revenue, naming the exam and the date it was charged.
 */
#include "clsLogBook.h"

#include "AppContext.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"

#include <QMessageBox>

void clsLogBook::WarningAlreadyCharge(const QString& idNum, const QString& revenueId,
                                      const QString& examCode, const QString& examName)
{
    const db::RowSet charges = context_.session().connection->open(
        QStringLiteral("Reports..sp_Check_CurrentCharges ") +
            db::Sql::quoteList({idNum, revenueId, examCode}, QStringLiteral(", ")),
        db::Cursor::Client);
    // Only the first row is read; no row, or an amount of zero or less, means no warning.
    if (charges.eof() || charges.field(QStringLiteral("Amount")).toDouble() <= 0)
        return;
    context_.prompt().tell(QStringLiteral("Patient was already charged with (") + examCode +
                               QStringLiteral(") ") + examName + QStringLiteral(" at ") +
                               charges.field(QStringLiteral("DateCharge")).toString(),
                           QStringLiteral("WARNING!"), QMessageBox::Information);
}
