/*
 * Reads a saved charge's lines by reference number, copies them row by row into the print table,
 * and hands the report runner the slip template with the heading values. department() builds the
 * default Slip, whose read and save procedures sit in the given database and whose values function
 * sets the order of the heading fields for the template. Print_ChargeSlip wraps print so that a
 * database error becomes a warning. Emptying the table, refilling it and filling the report all
 * happen inside one transaction, which is committed only when the report filled; the viewer opens
 * after it.
 */
#include "ChargeSlipPrint.h"

#include "AppContext.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "ui/ProgramFolder.h"

#include <QMessageBox>

using db::Sql;

// The database name prefixes only the read and save procedures; the print table and template are
// fixed. The values function gives the template six heading strings in this order: slip number,
// patient name, company, ID number, employee, transaction date; userName is not among them.
ChargeSlipPrint::Slip ChargeSlipPrint::department(const QString& database)
{
    return {
        .readLines = database + QStringLiteral("..sp_Laser_GetChargeSlipByRefNum"),
        .printTable = QStringLiteral("Clinical_area..tbLaserChargeSlip"),
        .saveLine = database + QStringLiteral("..sp_Laser_SaveChargeSlip"),
        .reportFile = QStringLiteral("/ChargeSlip.RPT"),
        .caption = QStringLiteral("Charge slip printing"),
        .directPrint = false,
        .values =
            [](const Heading& heading) {
                return QStringList{heading.slipNumber,      heading.patient.name,
                                   heading.patient.company, heading.patient.idNum,
                                   heading.employeeName,    heading.transDate};
            },
    };
}

// The print table is shared by every workstation: it is emptied, refilled and read for one slip
// inside one transaction, so two slips printed at once never mix their lines. The viewer shows
// the slip as read, after the transaction has ended.
void ChargeSlipPrint::Print_ChargeSlip(const QString& refNum, const Patient& patient)
{
    // Only db::Error is caught here; any other exception reaches the caller.
    try {
        print(refNum, patient);
    } catch (const db::Error& error) {
        context_.prompt().tell(QStringLiteral("The charge slip could not be printed.\n\n") +
                                   error.message(),
                               QStringLiteral("Message"), QMessageBox::Warning);
    }
}

void ChargeSlipPrint::print(const QString& refNum, const Patient& patient)
{
    db::Connection& connection = *context_.session().connection;
    // The reference number is quoted and appended as the procedure's single argument.
    db::RowSet lines = connection.open(slip_.readLines + QLatin1Char(' ') + Sql::quote(refNum),
                                       db::Cursor::Client);
    // No lines means no heading can be read, so nothing is printed and no message is shown.
    if (lines.eof())
        return;
    // The slip number and date come from the first row, read before the loop below moves past it;
    // UserName is read only when the procedure returns that column.
    const Heading heading{
        .slipNumber = lines.field(QStringLiteral("charge slip no.")).toString().trimmed(),
        .patient = patient,
        .employeeName = context_.session().user->employeename(),
        .transDate = lines.field(QStringLiteral("trans. date")).toString(),
        .userName = lines.hasField(QStringLiteral("UserName"))
                        ? lines.field(QStringLiteral("UserName")).toString()
                        : QString(),
    };

    ReportRunner& reports = context_.reports();
    {
        db::Transaction transaction(connection);
        // Leaving this block through the return below skips commit(), so the emptied and refilled
        // table is not committed.
        connection.execute(QStringLiteral("Delete from ") + slip_.printTable);
        for (; !lines.eof(); lines.moveNext())
            connection.execute(
                slip_.saveLine + QLatin1Char(' ') +
                Sql::quoteList(
                    {lines.field(QStringLiteral("Code")).toString(),
                     lines.field(QStringLiteral("Examination")).toString() + QLatin1Char(' '),
                     lines.field(QStringLiteral("Quantity")).toString(),
                     lines.field(QStringLiteral("Amount")).toString()}));
        // Each step must succeed in turn: preparing from the template in the program folder, then
        // filling. Either failure returns before the viewer is shown.
        if (!reports.PrepareReport(ProgramFolder::file(slip_.reportFile), slip_.values(heading)) ||
            !reports.fillNow())
            return;
        transaction.commit();
    }
    // Runs after the block, so the transaction has already ended.
    reports.ShowReport(false, slip_.caption, slip_.directPrint);
}
