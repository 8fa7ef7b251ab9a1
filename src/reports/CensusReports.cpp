/*
 * Shows census reports in two steps: a stored procedure is run with today's date to prepare the
 * report data, then the report template is prepared with today's date and shown. A database error
 * from the first step is shown to the user and stops the report.
 */
#include "CensusReports.h"

#include "AppContext.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "ui/ProgramFolder.h"

void CensusReports::AllPatientCensus()
{
    show("Patient_Data..sp_adm_censusallpatient", "\\GrandCensus.RPT", "All Patient Census");
}

void CensusReports::CensusByStation()
{
    show("Patient_Data..sp_adm_censusbystation", "\\CensusByStation.RPT", "Census by Station");
}

// Both steps take today from the context's clock. The procedure gets it year-first and quoted,
// followed by an empty quoted second argument, while the template gets it in the Sql::date form.
void CensusReports::show(const char* procedure, const char* templateName, const char* caption)
{
    const QDate today = context_.clock().now().date();
    try {
        // Run on every command, even when the report is then closed unseen.
        context_.session().connection->execute(QLatin1String(procedure) + QLatin1Char(' ') +
                                               db::Sql::quote(db::Sql::yearFirstDate(today)) +
                                               QStringLiteral(",''"));
    } catch (const db::Error& error) {
        context_.prompt().tell(error.message(), QStringLiteral("Message"), QMessageBox::Critical);
        return;
    }
    ReportRunner& reports = context_.reports();
    // ShowReport runs only when PrepareReport returns true, so a template that can't be prepared
    // shows nothing further here.
    if (reports.PrepareReport(ProgramFolder::file(QLatin1String(templateName)),
                              {db::Sql::date(today)}))
        reports.ShowReport(false, QLatin1String(caption), false);
}
