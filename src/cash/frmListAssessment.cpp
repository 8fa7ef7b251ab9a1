/*
 * A child window that lists assessments in a grid and lets the user revoke the current one. load()
 * logs the opening and lists all entries. Search lists by the patient name typed. Revoke asks for
 * confirmation, checks the row's status, runs the revoke procedure and closes the window. Each
 * action and the close are written to the log file under the session's employee code through
 * log().
 */
#include "frmListAssessment.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using db::Sql;

namespace {

const QString messageTitle = QStringLiteral("Message");
// The assessment number is shown 1500 twips wide and the status 2000 twips wide.
constexpr int assessmentColumn = 3;
constexpr int statusColumn = 5;

} // namespace

frmListAssessment::frmListAssessment(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmListAssessment"));
    setWindowTitle(QStringLiteral("List of Assessment Entries"));
    // The window is deleted when it closes, so each opening needs a new instance and a new load().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QGridLayout(this);
    txtAssesNo = new QLineEdit;
    txtAssesNo->setObjectName(QStringLiteral("txtAssesNo"));
    context_.session().keyPress->capitalise(txtAssesNo);
    auto* cmdSearch = new QPushButton(QStringLiteral("..."));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    mfgrdPatient = new PatientGrid;
    mfgrdPatient->setObjectName(QStringLiteral("mfgrdPatient"));
    mfgrdPatient->setMinimumSize(700, 300);
    auto* cmdRevoke = new QPushButton(QStringLiteral("&Revoke"));
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(new QLabel(QStringLiteral("PATIENT NAME :")), 0, 0);
    layout->addWidget(txtAssesNo, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(mfgrdPatient, 1, 0, 1, 5);
    layout->addWidget(cmdRevoke, 2, 3);
    layout->addWidget(cmdCancel, 2, 4);

    Prompt& prompt = context_.prompt();
    // One guarded callable serves both Enter in the name box and the "..." button.
    const auto search = DatabaseBoundary::guarded(prompt, [this] { Search(); });
    connect(txtAssesNo, &QLineEdit::returnPressed, this, search);
    connect(cmdSearch, &QPushButton::clicked, this, search);
    const auto revoke = DatabaseBoundary::guarded(prompt, [this] { cmdRevoke_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, revoke);
    // Picking a grid row starts the same confirmation and revoke as the button.
    connect(mfgrdPatient, &PatientGrid::picked, this, revoke);
    connect(cmdCancel, &QPushButton::clicked, this, DatabaseBoundary::guarded(prompt, [this] {
                log(QStringLiteral("Click Cancel; "));
                closeChildWindow(this);
            }));
}

void frmListAssessment::log(const QString& activity)
{
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

void frmListAssessment::load()
{
    log(QStringLiteral("Open List of Assessment Entries Form; "));
    list(QStringLiteral("Clinical_area..sp_Laser_Assessment"));
}

// A statement without rows leaves the rows shown.
bool frmListAssessment::list(const QString& statement)
{
    db::RowSet rows = context_.session().connection->open(statement, db::Cursor::Client);
    // A search with no match keeps the previous list instead of emptying the grid.
    if (rows.count() < 1)
        return false;
    mfgrdPatient->clearRows();
    mfgrdPatient->fill(rows);
    mfgrdPatient->setColumnWidthsTwips({3500, 1000, 2500, 1500, 1200, 2000});
    // Row 0 is made current so Revoke has a row to act on.
    mfgrdPatient->setCurrentCell(0, 0);
    return true;
}

void frmListAssessment::Search()
{
    list(QStringLiteral("Clinical_area..sp_Laser_AssessmentByName ") +
         Sql::quote(txtAssesNo->text()));
}

// The status is compared exactly: only "PAID", "REVOKED" and a receipt number beginning with
// capital "OR" refuse.
void frmListAssessment::cmdRevoke_Click()
{
    log(QStringLiteral("Click Revoke; "));
    // The question is asked first, because || evaluates left to right, so it appears even when the
    // grid has no current row.
    if (context_.prompt().ask(QStringLiteral("Revoke Assessment. Are You Sure?"), messageTitle,
                              QMessageBox::NoIcon,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes ||
        mfgrdPatient->currentRow() < 0)
        return;
    const QString status = mfgrdPatient->currentText(statusColumn);
    if (status == u"PAID" || status.startsWith(u"OR")) {
        context_.prompt().tell(QStringLiteral("Entry is already Paid."), messageTitle);
        return;
    }
    if (status == u"REVOKED") {
        context_.prompt().tell(QStringLiteral("Entry is already Revoked."), messageTitle);
        return;
    }
    // The assessment number from the current row is quoted as the procedure's only argument. On
    // success the window closes without reloading the list.
    context_.session().connection->execute(
        QStringLiteral("Clinical_Area..sp_Laser_AssessmentByAssessNum ") +
        Sql::quote(mfgrdPatient->currentText(assessmentColumn)));
    context_.prompt().tell(QStringLiteral("Data is Successfully Revoked."), messageTitle);
    closeChildWindow(this);
}

void frmListAssessment::closeEvent(QCloseEvent* event)
{
    // The close path logs the exit too, so Cancel writes "Click Cancel" followed by this entry.
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Exit List of Assessment Entries Form; "));
    });
    QWidget::closeEvent(event);
}
