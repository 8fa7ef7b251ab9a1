/*
 * Drives the department notification strip on the main toolbar and two announcer characters from
 * seven timers. The timers are created idle, start on the main window's Show event and stop on its
 * Close event. Every tick, click and double click goes through guarded, so each handler runs
 * inside DatabaseBoundary::run. Pending requests show the communication button and label, make the
 * button fade and have Genie announce. Waiting print requests show a blinking banner, and
 * discharge notices have Merlin announce every 20 s. Double clicks open the matching windows, and
 * the pause and resume helpers do nothing once the notifications have stopped.
 */
#include "DepartmentNotifications.h"

#include "Announcer.h"
#include "AppContext.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "frmClearPatient.h"
#include "frmCommunication.h"
#include "frmDischargeNotice.h"
#include "frmRequestPrinting.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>
#include <QToolBar>
#include <array>

namespace {

// The communication button fades to dark and back, a step every 50 ms.
const std::array<QColor, 6> buttonFade = {QColor(255, 255, 192), QColor(255, 255, 128),
                                          QColor(255, 255, 0),   QColor(192, 192, 0),
                                          QColor(128, 128, 0),   QColor(64, 64, 0)};

// A style sheet, since the toolbar's style paints neither a label's nor a flat button's palette.
void paint(QWidget* widget, const QColor& colour)
{
    widget->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}

// Restarting an active QTimer resets its countdown, so the frequent checks use this to keep a
// running fade, blink or announcement on its own rhythm.
void startIfStopped(QTimer* timer)
{
    if (!timer->isActive())
        timer->start();
}

} // namespace

// A widget placed in a toolbar is shown or hidden through its action, so only a widget outside a
// toolbar has its own visibility set.
void setStripWidgetShown(QWidget* widget, bool shown)
{
    if (auto* strip = qobject_cast<QToolBar*>(widget->parentWidget()))
        for (QAction* action : strip->actions())
            if (strip->widgetForAction(action) == widget) {
                action->setVisible(shown);
                return;
            }
    widget->setVisible(shown);
}

DepartmentNotifications::DepartmentNotifications(AppContext& context, QWidget& mainWindow,
                                                 const Strip& strip)
    : QObject(&mainWindow)
    , context_(context)
    , mainWindow_(mainWindow)
    , strip_(strip)
{
    // The timers are only created here. Timer4 starts with the first PrintingRequestCheck, and the
    // others start in start().
    Timer1_ = addTimer("Timer1", 15000, &DepartmentNotifications::PendingRequestCheck);
    Timer2_ = addTimer("Timer2", 50, &DepartmentNotifications::ColourCycle);
    Timer3_ = addTimer("Timer3", 30000, &DepartmentNotifications::GenieAnnouncement);
    Timer4_ = addTimer("Timer4", 300, &DepartmentNotifications::PrintingRequestCheck);
    Timer5_ = addTimer("Timer5", 300, &DepartmentNotifications::BannerBlink);
    tmrNotice_ = addTimer("tmrNotice", 60000, &DepartmentNotifications::DischargeNoticeCheck);
    tmrMerlin_ = addTimer("tmrMerlin", 20000, &DepartmentNotifications::MerlinAnnouncement);
    connect(qobject_cast<QAbstractButton*>(strip_.communication), &QAbstractButton::clicked, this,
            [this] { guarded(&DepartmentNotifications::cmdCommunication_Click); });
    // The banner is watched for double clicks and for the pointer entering or leaving it; the main
    // window is watched for Show and Close.
    strip_.banner->installEventFilter(this);
    mainWindow_.installEventFilter(this);
}

DepartmentNotifications::~DepartmentNotifications() = default;

QTimer* DepartmentNotifications::addTimer(const char* name, int milliseconds,
                                          void (DepartmentNotifications::*tick)())
{
    // Each timer is parented to this object, so stop() finds every one of them as a direct child.
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(milliseconds);
    connect(timer, &QTimer::timeout, this, [this, tick] { guarded(tick); });
    return timer;
}

void DepartmentNotifications::guarded(void (DepartmentNotifications::*handler)())
{
    DatabaseBoundary::run(context_.prompt(), [this, handler] { (this->*handler)(); });
}

bool DepartmentNotifications::eventFilter(QObject* watched, QEvent* event)
{
    // Show can arrive again, for example after a restore, so only the first one starts. Close
    // reaches this filter before the frame's closeEvent, so the timers stop even when the close is
    // then refused, and the frame restarts them in that case. Events are passed on, never
    // consumed.
    if (watched == &mainWindow_ && event->type() == QEvent::Show && !started_)
        start();
    else if (watched == &mainWindow_ && event->type() == QEvent::Close)
        stop();
    else if (watched == strip_.banner && event->type() == QEvent::MouseButtonDblClick)
        guarded(&DepartmentNotifications::picRequestPrinting_DblClick);
    else if (watched == strip_.banner && event->type() == QEvent::Enter)
        showHint();
    else if (watched == strip_.banner && event->type() == QEvent::Leave)
        strip_.hint->hide();
    return QObject::eventFilter(watched, event);
}

void DepartmentNotifications::showHint()
{
    // The hint is sized to its text, moved to the banner's lower-left corner in frame coordinates
    // and raised above the MDI area; with a banner 24 px high, it sits 24 px below the banner's
    // top.
    strip_.hint->adjustSize();
    strip_.hint->move(strip_.banner->mapTo(&mainWindow_, QPoint(0, strip_.banner->height())));
    strip_.hint->show();
    strip_.hint->raise();
}

void DepartmentNotifications::start()
{
    started_ = true;
    // The announcers are reloaded on every start because stop() destroys them. Either may fail to
    // load and stay null, which announce and the Hide calls allow for.
    merlin_ = Announcer::load(ProgramFolder::file(QStringLiteral("\\merlin.acs")));
    genie_ = Announcer::load(ProgramFolder::file(QStringLiteral("\\Genie.acs")));
    if (merlin_)
        connect(merlin_.get(), &Announcer::doubleClicked, this,
                [this] { guarded(&DepartmentNotifications::Merlin_DblClick); });
    if (genie_)
        connect(genie_.get(), &Announcer::doubleClicked, this,
                [this] { guarded(&DepartmentNotifications::Genie_DblClick); });
    // Timer4 is left out of this list because the printing check below starts it.
    for (QTimer* timer : {Timer1_, Timer2_, Timer3_, Timer5_, tmrNotice_, tmrMerlin_})
        timer->start();
    // Both checks run immediately instead of waiting for their first timeout, which for notices
    // would be a full minute.
    guarded(&DepartmentNotifications::PrintingRequestCheck);
    guarded(&DepartmentNotifications::DischargeNoticeCheck);
}

void DepartmentNotifications::stop()
{
    started_ = false;
    // Stops every timer, Timer4 included, and destroys the announcers together with their
    // double-click connections.
    for (QTimer* timer : findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        timer->stop();
    merlin_.reset();
    genie_.reset();
}

void DepartmentNotifications::PendingRequestCheck()
{
    db::RowSet pending = context_.session().connection->execute(
        QStringLiteral("Clinical_area..sp_Laser_CheckPending"));
    // Only a first row with TotalPending above zero counts; an empty result hides the strip just
    // as a zero does.
    if (!pending.eof() && pending.field(QStringLiteral("TotalPending")).toInt() > 0) {
        setStripWidgetShown(strip_.communication, true);
        setStripWidgetShown(strip_.pendingLabel, true);
        startIfStopped(Timer2_);
        // Timer1 is restarted so the next check is a full 15 s away. Timer3 is started only if
        // stopped, so its 30 s repeats are not pushed back, and Genie speaks at once.
        Timer1_->start();
        startIfStopped(Timer3_);
        GenieAnnouncement();
        return;
    }
    // The label is hidden here even while print requests wait, but the 300 ms printing check shows
    // it again in that case.
    Timer2_->stop();
    Timer3_->stop();
    setStripWidgetShown(strip_.pendingLabel, false);
    setStripWidgetShown(strip_.communication, false);
}

void DepartmentNotifications::ColourCycle()
{
    // colourStep_ runs from 0 to 11 and picks a fade index that rises and falls: steps 0 to 5 give
    // 0 to 5, step 6 gives 5 and step 11 gives 0, so one full cycle takes 600 ms.
    paint(strip_.communication, buttonFade[colourStep_ < 6 ? colourStep_ : 11 - colourStep_]);
    colourStep_ = (colourStep_ + 1) % 12;
}

void DepartmentNotifications::PrintingRequestCheck()
{
    const int waiting =
        context_.session()
            .connection
            ->open(QStringLiteral("Select * from Patient_Data..tbOPDCommunicationFile where "
                                  "RevenueID = 'LR' and isnull(Printed,'N') = 'N'"),
                   db::Cursor::Client)
            .count();
    setStripWidgetShown(strip_.banner, waiting > 0);
    if (waiting > 0) {
        setStripWidgetShown(strip_.pendingLabel, true);
        startIfStopped(Timer5_);
    } else {
        Timer5_->stop();
    }
    // The check keeps its own timer running: the call from start() launches Timer4, and later
    // calls leave it alone.
    startIfStopped(Timer4_);
}

void DepartmentNotifications::BannerBlink()
{
    // Alternates the two colours every 300 ms; when Timer5 stops, the banner keeps the last colour
    // it had.
    paint(strip_.banner, bannerStep_ == 0 ? QColor(238, 238, 32) : QColor(187, 227, 236));
    bannerStep_ = 1 - bannerStep_;
}

void DepartmentNotifications::DischargeNoticeCheck()
{
    // The notice timer stays stopped during the check and any announcement, and it restarts with a
    // full minute afterwards only if stop() has not run in between.
    tmrNotice_->stop();
    db::RowSet notices = context_.session().connection->execute(
        QStringLiteral("Clinical_area..sp_Laser_LoadDischargeNoticeCount"));
    if (!notices.eof() && notices.field(QStringLiteral("recCount")).toInt() > 0) {
        // Merlin speaks at once, and its 20 s timer restarts so the next repeat comes a full
        // interval later.
        tmrMerlin_->stop();
        MerlinAnnouncement();
        tmrMerlin_->start();
    } else {
        tmrMerlin_->stop();
        if (merlin_)
            merlin_->Hide();
    }
    if (started_)
        tmrNotice_->start();
}

void DepartmentNotifications::announce(Announcer* character, int x, int y, const QString& first,
                                       const QString& second)
{
    // A character that failed to load is skipped, so its announcements stay silent.
    if (!character)
        return;
    character->Show();
    character->MoveTo(x, y);
    character->Play(QStringLiteral("announce"));
    character->Speak(first);
    character->Speak(second);
    character->Play(QStringLiteral("idle1_1"));
}

void DepartmentNotifications::GenieAnnouncement()
{
    announce(genie_.get(), 10, 450, QStringLiteral("You have a pending request!"),
             QStringLiteral("Double Click Genie."));
}

void DepartmentNotifications::MerlinAnnouncement()
{
    announce(merlin_.get(), 650, 450, QStringLiteral("You have a discharge notice!"),
             QStringLiteral("Double Click on the wizard."));
}

void DepartmentNotifications::stopPendingRequestTimers()
{
    if (genie_)
        genie_->Hide();
    for (QTimer* timer : {Timer1_, Timer2_, Timer3_})
        timer->stop();
}

void DepartmentNotifications::startPendingRequestTimers()
{
    // Does nothing once stop() has run, so a window that closes during program exit cannot revive
    // the timers.
    if (!started_)
        return;
    for (QTimer* timer : {Timer1_, Timer2_, Timer3_})
        timer->start();
}

void DepartmentNotifications::stopNoticeTimers()
{
    if (merlin_)
        merlin_->Hide();
    tmrMerlin_->stop();
    tmrNotice_->stop();
}

void DepartmentNotifications::startNoticeTimers()
{
    if (!started_)
        return;
    tmrMerlin_->start();
    tmrNotice_->start();
}

// Restarts only the notice check and leaves the Merlin repeat stopped.
void DepartmentNotifications::resumeNoticeCheck()
{
    if (started_)
        tmrNotice_->start();
}

void DepartmentNotifications::cmdCommunication_Click()
{
    // The list opens only when the procedure returns rows; Genie's double click opens it without
    // this check.
    if (context_.session()
            .connection->execute(QStringLiteral("Clinical_area..sp_Laser_Communication"))
            .eof()) {
        context_.prompt().tell(QStringLiteral("No data found."), QStringLiteral("Message"));
        return;
    }
    openCommunicationList();
}

void DepartmentNotifications::openCommunicationList()
{
    frmCommunication::open(context_, *this);
}

void DepartmentNotifications::Genie_DblClick()
{
    openCommunicationList();
    if (genie_)
        genie_->Hide();
}

void DepartmentNotifications::Merlin_DblClick()
{
    // The notice check stays off while the modal dialogs run, so it cannot announce over them.
    tmrNotice_->stop();
    frmDischargeNotice notices(context_, *this, &mainWindow_);
    notices.load();
    context_.dialogs().run(notices);
    // The clearance dialog follows only when the notice dialog is valid, and it opens for that
    // notice's IdNum.
    if (notices.Valid()) {
        frmClearPatient clearance(context_, *this, &mainWindow_);
        clearance.setIdNum(notices.IdNum());
        clearance.load();
        context_.dialogs().run(clearance);
    }
    // Checks again at once, which hides Merlin when no notices remain and restarts the minute-long
    // check if the notifications are still started.
    DischargeNoticeCheck();
}

void DepartmentNotifications::picRequestPrinting_DblClick()
{
    // The banner is left as it is; the next 300 ms printing check hides it once nothing remains
    // unprinted.
    frmRequestPrinting printing(context_, &mainWindow_);
    printing.load();
    context_.dialogs().run(printing);
}
