#pragma once

#include <QObject>
#include <memory>

class Announcer;
class AppContext;
class QTimer;
class QWidget;

// What the main window tells the department while it runs: pending requests of the wards (the
// Genie, the blinking communication button and "Pending Requests"), discharge notices (Merlin)
// and out-patient requests waiting to be printed (the blinking banner). Seven timers poll the
// database; every handler that reaches it goes through the database boundary.
class DepartmentNotifications : public QObject {
    Q_OBJECT

public:
    // The main window's strip: the communication button, the label and the printing banner.
    struct Strip {
        QWidget* communication = nullptr;
        QWidget* pendingLabel = nullptr;
        QWidget* banner = nullptr;
    };

    DepartmentNotifications(AppContext& context, QWidget& mainWindow, const Strip& strip);
    ~DepartmentNotifications() override;

    // The main window opened: characters loaded, the checks run once and the timers started.
    void start();
    // The main window is closing: no timer reaches the connection after the log-out.
    void stop();

    void PendingRequestCheck();
    void PrintingRequestCheck();
    void DischargeNoticeCheck();

    // The communication list and the discharge dialogs silence what they are handling.
    void stopPendingRequestTimers();
    void startPendingRequestTimers();
    void stopNoticeTimers();
    void startNoticeTimers();
    void resumeNoticeCheck();

    void cmdCommunication_Click();
    void picRequestPrinting_DblClick();
    void Merlin_DblClick();
    void Genie_DblClick();

    // Null when the character file could not be read.
    Announcer* merlin() const { return merlin_.get(); }
    Announcer* genie() const { return genie_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* addTimer(const char* name, int milliseconds, void (DepartmentNotifications::*tick)());
    void guarded(void (DepartmentNotifications::*handler)());
    void announce(Announcer* character, int x, int y, const QString& first, const QString& second);
    void GenieAnnouncement();
    void MerlinAnnouncement();
    void ColourCycle();
    void BannerBlink();
    void openCommunicationList();

    AppContext& context_;
    QWidget& mainWindow_;
    Strip strip_;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QTimer* Timer3_ = nullptr;
    QTimer* Timer4_ = nullptr;
    QTimer* Timer5_ = nullptr;
    QTimer* tmrNotice_ = nullptr;
    QTimer* tmrMerlin_ = nullptr;
    int colourStep_ = 0;
    int bannerStep_ = 0;
    bool started_ = false;
    std::unique_ptr<Announcer> merlin_;
    std::unique_ptr<Announcer> genie_;
};

// Shows or hides a widget of the main window, also one standing on a toolbar.
void setStripWidgetShown(QWidget* widget, bool shown);
