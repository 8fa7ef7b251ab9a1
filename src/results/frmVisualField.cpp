/*
 * Sets up the Visual Fields Report form on the shared result form and prints it. The constructor
 * gives the form its caption, five result captions and the activities it logs on opening and exit,
 * and print fills a report from the session's company details and the form's exam data.
 */
#include "frmVisualField.h"

#include "AppContext.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "ui/ProgramFolder.h"

frmVisualField::frmVisualField(AppContext& context, QWidget* parent)
    : ResultForm(context, ResultKind::visualFields(),
                 {.caption = QStringLiteral("Visual Fields Report"),
                  .resultCaptions = {QStringLiteral("Indications"), QStringLiteral("OD"),
                                     QStringLiteral("OS"), QStringLiteral("Impression"),
                                     QStringLiteral("Interpretation")},
                  .openActivity = QStringLiteral("Open Visual Fields Report Form; "),
                  .exitActivity = QStringLiteral("Exit Visual Fields Report Form; "),
                  .logOpenFirst = true},
                 parent)
{
    setObjectName(QStringLiteral("frmVisualField"));
}

void frmVisualField::print()
{
    ReportRunner& reports = context_.reports();
    const SessionState& session = context_.session();
    // The subreport is prepared only after the main report succeeds, because the || stops at the
    // first failure. If either preparation fails, print returns without showing anything. The
    // subreport gets the form type "A" and the request number, and the main report gets six values
    // in a fixed order.
    if (!reports.PrepareReport(ProgramFolder::file(QStringLiteral("\\VisualFields.rpt")),
                               {session.Company, session.Address1, patientLine(), examName(),
                                doctorName(), transDate()}) ||
        !reports.PrepareSubreport(QStringLiteral("VisualFields_Sub.rpt"),
                                  {QStringLiteral("A"), PatRequestNum()}))
        return;
    reports.ShowReport(false, QStringLiteral("Visual Fields Report"), false);
}
