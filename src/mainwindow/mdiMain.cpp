/*
 * Builds the program's main frame: a background MDI area, the menus and a toolbar whose actions
 * are each registered in actions_ under a Command and start disabled. setOpener later stores the
 * opener for a command and enables every action registered under it, so a menu item and a toolbar
 * button that share a command are switched on together. Plain command actions call open directly.
 * The handler actions first run a stored procedure through preCheck and open only when it returns
 * rows. Database work runs inside DatabaseBoundary::run, and closeEvent closes all child windows
 * before it logs out.
 */
#include "mdiMain.h"

#include "AppContext.h"
#include "BackgroundArea.h"
#include "DeferredIcon.h"
#include "DepartmentNotifications.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "modHeartStart.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Title of the message boxes the frame raises itself: the empty-result notices of preCheck and the
// exit question.
const QString messageTitle = QStringLiteral("Message");

} // namespace

mdiMain::mdiMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(QStringLiteral("Velmora - Eye Instrument Center "));
    // The BackgroundArea is stored as the QMdiArea, so it both hosts the child windows and shows
    // the picture loaded at the end of construction.
    auto* area = new BackgroundArea(this);
    area->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_ = area;
    setCentralWidget(area);
    buildMenus();
    buildToolbar();
    area->loadPicture(ProgramFolder::file(QStringLiteral("\\Main Menu1.jpg")));
    setWindowState(Qt::WindowMaximized);
}

void mdiMain::buildMenus()
{
    buildDataEntryMenu();
    // The Result Inquiry menu exists but is hidden. Its item is still registered under
    // Command::ResultInquiry, so the toolbar's Result Inquiry button is the visible way in once
    // that command has an opener.
    QMenu* inquiry = menuBar()->addMenu(QStringLiteral("&Result Inquiry"));
    inquiry->setObjectName(QStringLiteral("mnuResultInquiry"));
    inquiry->menuAction()->setVisible(false);
    addCommand(inquiry, "mnuEditViewResults", QStringLiteral("Editing/Viewing of Results"),
               Command::ResultInquiry);
    buildFileMaintenanceMenu();
    QMenu* reports = menuBar()->addMenu(QStringLiteral("R&eports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    addCommand(reports, "mnuDailyAudit", QStringLiteral("Daily Audit Report"),
               Command::DailyAuditReport);
    // Log User is an action placed directly on the menu bar rather than a menu, so clicking the
    // bar entry itself triggers the command.
    QAction* logUser = menuBar()->addAction(QStringLiteral("Log User"));
    logUser->setObjectName(QStringLiteral("mnuLogUser"));
    bindCommand(logUser, Command::LogUser);
    QMenu* quit = menuBar()->addMenu(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("mnuQuit"));
    // Exit is connected straight to its slot and never enters actions_, so, unlike the command
    // entries, it is enabled from the start and needs no opener.
    QAction* exit =
        quit->addAction(QStringLiteral("&Exit Application"), this, &mdiMain::mnuExit_Click);
    exit->setObjectName(QStringLiteral("mnuExit"));
}

void mdiMain::buildDataEntryMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Data Entry"));
    menu->setObjectName(QStringLiteral("mnuDataEntry"));
    addCommand(menu, "mnuTreatments", QStringLiteral("Treatments"), Command::Treatments);
    menu->addSeparator();
    addCommand(menu, "mnuAssessment", QStringLiteral("&Assessment Entry (OPD Rate)"),
               Command::AssessmentEntry);
    QMenu* request = menu->addMenu(QStringLiteral("&Request Entry"));
    request->setObjectName(QStringLiteral("mnuRequestEntry"));
    QMenu* outPatient = request->addMenu(QStringLiteral("OutPatient Request Entry"));
    outPatient->setObjectName(QStringLiteral("mnuOutPatientRequest"));
    // Cash Entry goes through its slot, which checks for data before opening. The toolbar's cash
    // button is registered under the same command, so one setOpener call enables both.
    addHandler(outPatient, "mnuCashEntry", QStringLiteral("Cash Entry"), Command::CashEntry,
               &mdiMain::mnuCashEntry_Click);
    addCommand(outPatient, "mnuChargeEntry", QStringLiteral("Charge Entry"), Command::ChargeEntry);
    addCommand(request, "mnuInPatientRequest", QStringLiteral("InPatient Request Entry"),
               Command::InPatientRequestEntry);
    // Result Entry is hidden from the menu but stays registered, and the toolbar button under the
    // same command remains visible.
    addHandler(menu, "mnuResultEntry", QStringLiteral("R&esult Entry"), Command::ResultEntry,
               &mdiMain::mnuResultEntry_Click)
        ->setVisible(false);
    menu->addSeparator();
    addCommand(menu, "mnuReceivableEntry", QStringLiteral("Receivable Entry"),
               Command::ReceivableEntry);
}

void mdiMain::buildFileMaintenanceMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&File Maintenance"));
    menu->setObjectName(QStringLiteral("mnuFileMaintenance"));
    // Request Cancellation shares the result-entry check but puts the context into cancellation
    // mode before it opens.
    addHandler(menu, "mnuRequestCancellation", QStringLiteral("&Request Cancellation"),
               Command::RequestCancellation, &mdiMain::mnuRequestCancellation_Click);
    addCommand(menu, "mnuRePrint", QStringLiteral("R&e-Print Charge Slip"),
               Command::RePrintChargeSlip);
    addCommand(menu, "mnuPatientLedger", QStringLiteral("&Patient's Ledger"),
               Command::PatientLedger);
    addCommand(menu, "mnuChargeSlipNumber", QStringLiteral("Charge Slip Number Entry"),
               Command::ChargeSlipNumberEntry)
        ->setVisible(false);
    addHandler(menu, "mnuRevokeAssessment", QStringLiteral("Revoke Assessment"),
               Command::RevokeAssessment, &mdiMain::mnuRevokeAssessment_Click);
    addCommand(menu, "mnuAssessmentStatus", QStringLiteral("Assessment Status"),
               Command::AssessmentStatus);
    QMenu* census = menu->addMenu(QStringLiteral("Inpatient C&ensus"));
    census->setObjectName(QStringLiteral("mnuCensus"));
    addCommand(census, "mnuCensusByStation", QStringLiteral("Census By &Station"),
               Command::CensusByStation);
    addCommand(census, "mnuAllPatientCensus", QStringLiteral("&All Patient Census"),
               Command::AllPatientCensus);
    addCommand(menu, "mnuDefaultMarkUp", QStringLiteral("Default Mark-Up Value"),
               Command::DefaultMarkUp);
}

void mdiMain::buildToolbar()
{
    QToolBar* strip = addToolBar(QStringLiteral("Commands"));
    strip->setObjectName(QStringLiteral("tlbMain"));
    strip->setMovable(false);
    strip->setIconSize(QSize(32, 32));
    // Each button's caption is also set as its tooltip. The icon is a standard style pixmap handed
    // to DeferredIcon together with this window.
    const auto button = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        QAction* action = strip->addAction(DeferredIcon::of(*this, icon), tip);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(tip);
        return action;
    };
    bindCommand(button("tlbRequestEntry", QStyle::SP_FileDialogDetailedView,
                       QStringLiteral("InPatient Request Entry")),
                Command::InPatientRequestEntry);
    // This button has its own command, so its opener can differ from the one behind the menu's
    // Charge Entry.
    bindCommand(button("tlbOutRequestEntry", QStyle::SP_FileDialogListView,
                       QStringLiteral("OutPatient Charge Entry")),
                Command::ToolbarChargeEntry);
    // The cash and result buttons skip bindCommand so that they run the same data checks as their
    // menu items. They are put into actions_ by hand so setOpener still enables them, and they are
    // not disabled at this point.
    QAction* cash = button("tlbCashLinkEntry", QStyle::SP_DialogSaveButton,
                           QStringLiteral("Cash Request Entry"));
    connect(cash, &QAction::triggered, this, &mdiMain::tlbCashLinkEntry_Click);
    actions_.insert(Command::CashEntry, cash);
    QAction* result =
        button("tlbResultEntry", QStyle::SP_FileDialogContentsView, QStringLiteral("Result Entry"));
    connect(result, &QAction::triggered, this, &mdiMain::mnuResultEntry_Click);
    actions_.insert(Command::ResultEntry, result);
    bindCommand(
        button("tlbResultInquiry", QStyle::SP_FileDialogInfoView, QStringLiteral("Result Inquiry")),
        Command::ResultInquiry);
    buildNotificationStrip(strip);
    // Disables every registered action, including the two buttons inserted by hand above. Each one
    // stays off until setOpener supplies an opener for its command.
    for (QAction* action : std::as_const(actions_))
        action->setEnabled(false);
}

// Shown and driven by the department notifications; hidden until they have something to say.
void mdiMain::buildNotificationStrip(QToolBar* strip)
{
    auto* banner = new QLabel(QStringLiteral("REQUEST FOR  PRINTING"), strip);
    banner->setObjectName(QStringLiteral("picRequestPrinting"));
    auto* pending = new QLabel(QStringLiteral("Pending Requests"), strip);
    pending->setObjectName(QStringLiteral("lblPendingRequests"));
    auto* communication = new QToolButton(strip);
    communication->setObjectName(QStringLiteral("cmdCommunication"));
    communication->setFixedSize(20, 20);
    // A widget in a toolbar is shown through the QAction that addWidget returns, so it is that
    // action that gets hidden. setStripWidgetShown later toggles the same action.
    for (QWidget* widget : {static_cast<QWidget*>(banner), static_cast<QWidget*>(pending),
                            static_cast<QWidget*>(communication)})
        strip->addWidget(widget)->setVisible(false);
    // The hint is a child of the frame, not of the toolbar, so it can float below the banner over
    // the MDI area.
    auto* hint = new QLabel(QStringLiteral("Double Click to Print"), this);
    hint->setObjectName(QStringLiteral("lblDoubleClickToPrint"));
    hint->hide();
    // The notifications object takes the frame as its QObject parent and watches the frame's Show
    // and Close events, so none of its timers runs before the window is shown.
    notifications_ = new DepartmentNotifications(
        context_, *this,
        {.communication = communication, .pendingLabel = pending, .banner = banner, .hint = hint});
}

// Plain command entry: triggering it calls open directly, with no data check.
QAction* mdiMain::addCommand(QMenu* menu, const char* name, const QString& caption, Command command)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    bindCommand(action, command);
    return action;
}

// Entry whose slot decides whether to open. It is disabled and registered like a plain command, so
// setOpener still controls whether it can be clicked.
QAction* mdiMain::addHandler(QMenu* menu, const char* name, const QString& caption, Command command,
                             void (mdiMain::*handler)())
{
    QAction* action = menu->addAction(caption, this, handler);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(false);
    actions_.insert(command, action);
    return action;
}

void mdiMain::bindCommand(QAction* action, Command command)
{
    // The command is captured rather than an opener, so the lookup happens at trigger time and an
    // opener set after binding still applies.
    connect(action, &QAction::triggered, this, [this, command] { open(command); });
    action->setEnabled(false);
    actions_.insert(command, action);
}

void mdiMain::setOpener(Command command, std::function<void()> opener)
{
    // A second opener for the same command replaces the first. Every action of the command becomes
    // enabled; for example, CashEntry enables both the menu's Cash Entry and the toolbar's cash
    // button.
    openers_.insert(command, std::move(opener));
    for (QAction* action : actions_.values(command))
        action->setEnabled(true);
}

void mdiMain::open(Command command)
{
    // A command that has no opener is ignored.
    const auto opener = openers_.constFind(command);
    if (opener != openers_.constEnd())
        DatabaseBoundary::run(context_.prompt(), *opener);
}

bool mdiMain::returnsRows(const QString& statement, bool clientCursor) const
{
    // The session's connection is dereferenced directly, so the session must be connected before
    // any checked command runs.
    db::Connection& connection = *context_.session().connection;
    // A client cursor counts the rows it fetched; a plain execute only needs its first read not to
    // be at the end.
    if (clientCursor)
        return connection.open(statement, db::Cursor::Client).count() > 0;
    return !connection.execute(statement).eof();
}

void mdiMain::preCheck(const QString& statement, bool clientCursor, const QString& emptyMessage,
                       const std::function<void()>& opening)
{
    bool any = false;
    // When run reports failure, the method stops there, with neither the empty message nor the
    // opening.
    if (!DatabaseBoundary::run(context_.prompt(),
                               [&] { any = returnsRows(statement, clientCursor); }))
        return;
    if (!any) {
        context_.prompt().tell(emptyMessage, messageTitle);
        return;
    }
    opening();
}

void mdiMain::cashEntry(const QString& emptyMessage)
{
    // The menu item and the toolbar button share this check, and each passes its own wording of
    // the empty message.
    preCheck(QStringLiteral("Clinical_area..sp_Laser_CashLink"), false, emptyMessage,
             [this] { open(Command::CashEntry); });
}

void mdiMain::mnuCashEntry_Click()
{
    cashEntry(QStringLiteral("No Data to Process."));
}

void mdiMain::tlbCashLinkEntry_Click()
{
    cashEntry(QStringLiteral("No Data to process."));
}

void mdiMain::resultEntryCheck(const QString& statement, bool cancellationMode, Command command)
{
    preCheck(statement, false, QStringLiteral("No Patient Found."), [=, this] {
        // The mode is set only after rows were found, just before opening, so a check that finds
        // nothing leaves the previous mode unchanged. Result Entry sets false and Request
        // Cancellation sets true over the same procedure.
        context_.setCancellationMode(cancellationMode);
        open(command);
    });
}

void mdiMain::mnuResultEntry_Click()
{
    resultEntryCheck(QStringLiteral("Clinical_Area..sp_Laser_GetResultsEntry"), false,
                     Command::ResultEntry);
}

void mdiMain::mnuRequestCancellation_Click()
{
    resultEntryCheck(QStringLiteral("Clinical_area..sp_Laser_GetResultsEntry"), true,
                     Command::RequestCancellation);
}

void mdiMain::mnuRevokeAssessment_Click()
{
    // Unlike the other checks, this one counts rows through a client cursor.
    preCheck(QStringLiteral("Clinical_area..sp_Laser_Assessment"), true,
             QStringLiteral("No Data Found."), [this] { open(Command::RevokeAssessment); });
}

void mdiMain::mnuExit_Click()
{
    const auto answer = context_.prompt().ask(
        QStringLiteral("Are you sure you want to exit the program?"), messageTitle,
        QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No);
    // close() sends the close event, so an exit still has to pass closeEvent's check of the child
    // windows.
    if (answer == QMessageBox::Yes)
        close();
}

// The child windows close first, so that their closing activities still reach the trail; a
// child that refuses to close keeps the program running. Closing children open no others.
void mdiMain::closeEvent(QCloseEvent* event)
{
    // closing_ is true only while the children close, so through isClosing() they can tell a
    // program exit from a close of their own.
    closing_ = true;
    mdiArea_->closeAllSubWindows();
    closing_ = false;
    // A child that ignored its close stays in the list and visible; children that closed are not
    // counted.
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
    if (std::any_of(children.cbegin(), children.cend(),
                    [](const QMdiSubWindow* child) { return child->isVisible(); })) {
        // The notifications stopped as the close began; the run goes on, and so do they.
        notifications_->start();
        // Ignoring the event keeps the frame and the session open, and no log-out happens.
        event->ignore();
        return;
    }
    // Log-out runs only after every child has closed and finished its own closing work.
    modHeartStart::LogOut(context_);
    event->accept();
}
