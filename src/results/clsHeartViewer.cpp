/*
 * Shows a saved result's report from its request number alone. The tbLaserMaster row chooses the
 * template by its form type, and the request number is the only parameter the report gets.
 */
#include "clsHeartViewer.h"

#include "AppContext.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/ProgramFolder.h"

void clsHeartViewer::ViewHeartResult(const QString& requestNum)
{
    db::RowSet row = context_.session().connection->open(
        QStringLiteral("SELECT * FROM Clinical_area..tbLaserMaster WHERE RequestNum =") +
        db::Sql::quote(requestNum));
    if (row.eof())
        return;
    const QString formType = row.field(QStringLiteral("FormType")).toString();
    QString file;
    QString title;
    // Form type A selects the visual fields template and B the angiography one; any other form
    // type shows nothing.
    if (formType == u"A") {
        file = QStringLiteral("\\VisualFields.rpt");
        title = QStringLiteral("Visual Fields Report");
    } else if (formType == u"B") {
        file = QStringLiteral("\\Fluorescein.rpt");
        title = QStringLiteral("Fluorescein Angiography");
    } else {
        return;
    }
    ReportRunner& reports = context_.reports();
    if (reports.PrepareReport(ProgramFolder::file(file), {requestNum}))
        reports.ShowReport(false, title, false);
}
