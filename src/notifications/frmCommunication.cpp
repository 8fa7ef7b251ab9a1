/*
 * Lists the patients with ward and clinic requests and opens the chosen one's request entry. open
 * builds the list and loads it; load stops the pending-request timers and fills the grid, and with
 * no rows the list closes at once. Choosing reads the number and the patient type from the current
 * row, opens the in-patient or out-patient entry, and closes the list. The timers restart when the
 * list closes, or, once an entry was opened from it, when that entry is destroyed.
 */
#include "frmCommunication.h"

#include "AppContext.h"
#include "DepartmentNotifications.h"
#include "Navigator.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using db::Sql;

namespace {

// Grid column holding the patient type, "I" or "O"; load gives it no width.
constexpr int patientTypeColumn = 8;

} // namespace

void frmCommunication::open(AppContext& context, DepartmentNotifications& notifications)
{
    auto* list = new frmCommunication(context, notifications);
    // An empty list is closed without being shown; closing runs closeEvent, which restarts the
    // timers stopped in load, and WA_DeleteOnClose frees the list.
    if (list->load())
        context.navigator().showChildWindow(list);
    else
        list->close();
}

frmCommunication::frmCommunication(AppContext& context, DepartmentNotifications& notifications,
                                   QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , notifications_(notifications)
{
    setObjectName(QStringLiteral("frmCommunication"));
    setWindowTitle(QStringLiteral("Communication File"));
    setAttribute(Qt::WA_DeleteOnClose);
    grdCommunication_ = new PatientGrid(this);
    grdCommunication_->setObjectName(QStringLiteral("grdCommunication"));
    cmdChoose_ = new QPushButton(QStringLiteral("&Choose"), this);
    cmdChoose_->setObjectName(QStringLiteral("cmdChoose"));
    cmdChoose_->setEnabled(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(grdCommunication_, 0, 0, 1, 3);
    layout->addWidget(
        new QLabel(QStringLiteral("Double click patient or Click button to choose."), this), 1, 0);
    layout->addWidget(cmdChoose_, 1, 1);
    layout->addWidget(cmdCancel, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(1000, 400);

    // Choose is enabled only while a row is current.
    connect(grdCommunication_, &PatientGrid::currentCellChanged, this,
            [this](int row) { cmdChoose_->setEnabled(row >= 0); });
    // One guarded handler serves both the grid's pick and the button, so Choose runs under the
    // database boundary either way.
    const auto choose = DatabaseBoundary::guarded(context_.prompt(), [this] { Choose(); });
    connect(grdCommunication_, &PatientGrid::picked, this, choose);
    connect(cmdChoose_, &QPushButton::clicked, this, choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
}

bool frmCommunication::load()
{
    notifications_.stopPendingRequestTimers();
    bool found = false;
    DatabaseBoundary::run(context_.prompt(), [this, &found] {
        db::RowSet rows = context_.session().connection->open(
            QStringLiteral("Clinical_area..sp_Laser_Communication"), db::Cursor::Client);
        found = rows.count() > 0;
        if (found)
            grdCommunication_->fill(rows);
    });
    // Eleven widths in twips; the last three, the patient type among them, are zero, so those
    // columns hold data without showing.
    grdCommunication_->setColumnWidthsTwips(
        {1000, 2500, 2500, 2500, 3000, 2000, 3000, 1500, 0, 0, 0});
    return found;
}

void frmCommunication::Choose()
{
    // Without a current row nothing happens and the list stays open.
    if (grdCommunication_->currentRow() < 0)
        return;
    const QString idNum = grdCommunication_->currentText(0).trimmed();
    const QString patientType = grdCommunication_->currentText(patientTypeColumn);
    // A type other than "I" or "O" opens nothing, but the list still closes.
    if (patientType == QLatin1String("I"))
        openInPatient(idNum);
    else if (patientType == QLatin1String("O"))
        openOutPatient(idNum);
    closeChildWindow(this);
}

// The request entry that opens keeps the pending-request timers silent until it closes.
void frmCommunication::openInPatient(const QString& idNum)
{
    // If the admission cannot be opened, only a message is shown and opened_ stays false, so
    // closing the list restarts the timers.
    if (!context_.session().admission->OpenAdmission(idNum)) {
        context_.prompt().tell(QStringLiteral("Admission ") + idNum +
                                   QStringLiteral(" no longer exists; nothing was opened."),
                               QStringLiteral("Message"), QMessageBox::Information);
        return;
    }
    // If the entry does not open, watchClosing is skipped and the timers restart when the list
    // closes.
    if (!context_.navigator().openRequestEntry({.PatIdNum = idNum,
                                                .CashBasis = false,
                                                .PatientType = QStringLiteral("I"),
                                                .NurseCommnunication = true}))
        return;
    watchClosing(QStringLiteral("frmRequest"));
}

void frmCommunication::openOutPatient(const QString& idNum)
{
    // An empty result from the out-patient search means the visit no longer exists.
    if (context_.session()
            .connection->execute(QStringLiteral("Cardio..sp_searchoutpatient ") + Sql::quote(idNum))
            .eof()) {
        context_.prompt().tell(QStringLiteral("Visit ") + idNum +
                                   QStringLiteral(" no longer exists; nothing was opened."),
                               QStringLiteral("Message"), QMessageBox::Information);
        return;
    }
    if (!context_.navigator().openOutRequestEntry({.Idnumber = idNum,
                                                   .CashBasis = false,
                                                   .CashOrNum = QString(),
                                                   .CashPrice = 0,
                                                   .NurseCommnunication = true}))
        return;
    watchClosing(QStringLiteral("frmOutRequest"));
}

void frmCommunication::watchClosing(const QString& formName)
{
    QWidget* form = context_.navigator().findChildWindow(formName);
    if (form)
        connect(form, &QObject::destroyed, &notifications_,
                &DepartmentNotifications::startPendingRequestTimers, Qt::UniqueConnection);
    opened_ = true;
}

// Closing restarts the pending-request timers, unless a request entry opened from the list
// holds them until it closes.
void frmCommunication::closeEvent(QCloseEvent* event)
{
    // Once an entry has been opened, the list leaves the timers stopped for that entry to restart.
    if (!opened_)
        notifications_.startPendingRequestTimers();
    event->accept();
}
