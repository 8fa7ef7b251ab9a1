/*
 * Builds the fluorescein angiography result form on the shared ResultForm, with the angiography
 * result kind, its four result box captions and its open and exit log activities. It prints
 * through the Fluorescein.rpt template.
 */
#include "frmFlourescein.h"

#include "AppContext.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "ui/ProgramFolder.h"

frmFlourescein::frmFlourescein(AppContext& context, QWidget* parent)
    : ResultForm(context, ResultKind::angiography(),
                 {.caption = QStringLiteral("Fluorescein Angiography (FA)"),
                  .resultCaptions = {QStringLiteral("Color and Red Free Photographs  (OU)"),
                                     QStringLiteral("Fluorescein Angiography (OU)"),
                                     QStringLiteral("Assessment"), QStringLiteral("Suggestion")},
                  .openActivity = QStringLiteral("Open Fluorescein Angiography (FA) Form; "),
                  .exitActivity = QStringLiteral("Exit Fluorescein Angiography (FA) Form; "),
                  .logOpenFirst = false},
                 parent)
{
    setObjectName(QStringLiteral("frmFlourescein"));
}

void frmFlourescein::print()
{
    ReportRunner& reports = context_.reports();
    const SessionState& session = context_.session();
    // The parameters go in the template's order. The literal B is the same form type that
    // clsHeartViewer maps to this template, and the request number comes last.
    if (reports.PrepareReport(ProgramFolder::file(QStringLiteral("\\Fluorescein.rpt")),
                              {session.Company, session.Address1, patientLine(), examName(),
                               doctorName(), transDate(), QStringLiteral("B"), PatRequestNum()}))
        reports.ShowReport(false, QStringLiteral("Fluorescein Angiography Report"), false);
}
