// The main window's notification checks on the bench hospital (the printing poll runs every
// 300 ms for the whole run), and the process's CPU time while the frame idles for 30 s with
// requests, printing requests and discharge notices waiting.
#include "AppContext.h"
#include "BenchHospital.h"
#include "DepartmentNotifications.h"
#include "RatioReporter.h"
#include "SessionState.h"
#include "db/Connection.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

std::unique_ptr<db::Connection> open()
{
    return db::Connection::connect(db::Connection::embeddedConnectionString(benchHospital()));
}

// Runs one statement per iteration on a single connection. With a client cursor, the result is the
// number of rows the cursor holds. Otherwise it is the first field of the result read as an
// integer. Only the last iteration's figure reaches the "result" counter.
void check(benchmark::State& state, const QString& statement, bool clientCursor)
{
    // The connection is opened before the loop, so connecting is never part of the timed work.
    auto connection = open();
    int rows = 0;
    for (auto _ : state) {
        if (clientCursor) {
            rows = connection->open(statement, db::Cursor::Client).count();
        } else {
            db::RowSet result = connection->execute(statement);
            rows = result.field(0).toInt();
        }
    }
    state.counters["result"] = rows;
}

void Notifications_PrintingPoll(benchmark::State& state)
{
    // Whole rows are selected and counted through the client cursor, so each iteration also pays
    // for fetching every matching row.
    check(state,
          QStringLiteral("Select * from Patient_Data..tbOPDCommunicationFile where RevenueID = "
                         "'LR' and isnull(Printed,'N') = 'N'"),
          true);
}

void Notifications_PendingRequestCheck(benchmark::State& state)
{
    check(state, QStringLiteral("Clinical_area..sp_Laser_CheckPending"), false);
}

void Notifications_DischargeNoticeCheck(benchmark::State& state)
{
    check(state, QStringLiteral("Clinical_area..sp_Laser_LoadDischargeNoticeCount"), false);
}

// Fifteen repetitions with only their aggregates reported; main prints the reporter's figures for
// these names as the medians per check.
BENCHMARK(Notifications_PrintingPoll)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(Notifications_PendingRequestCheck)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(Notifications_DischargeNoticeCheck)->Repetitions(15)->ReportAggregatesOnly(true);

// User plus system CPU of the whole process, every thread included. For example, 2 s and 300000 µs
// of user time with 0 s and 200000 µs of system time give 2 + 0.5 = 2.5 s.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// A frame with the notification strip, as the main window builds it, idling for 30 s.
double idleCpuShare()
{
    auto connection = open();
    SessionState session;
    // The session only borrows the connection; the connection is declared first, so it is
    // destroyed after the session.
    session.connection = connection.get();
    WidgetPrompt prompt;
    WidgetDialogs dialogs;
    Clock clock;
    AppContext context(prompt, dialogs, clock);
    context.setSession(&session);
    QMainWindow frame;
    QToolBar* strip = frame.addToolBar(QStringLiteral("Commands"));
    auto* banner = new QLabel(QStringLiteral("REQUEST FOR  PRINTING"), strip);
    auto* pending = new QLabel(QStringLiteral("Pending Requests"), strip);
    auto* communication = new QToolButton(strip);
    // addWidget returns the toolbar's action for the widget, and hiding that action hides the
    // widget in the strip.
    for (QWidget* widget : {static_cast<QWidget*>(banner), static_cast<QWidget*>(pending),
                            static_cast<QWidget*>(communication)})
        strip->addWidget(widget)->setVisible(false);
    // No pointer to it is kept; whatever it does happens inside the two event loops below.
    new DepartmentNotifications(
        context, frame,
        {.communication = communication,
         .pendingLabel = pending,
         .banner = banner,
         .hint = new QLabel(QStringLiteral("Double Click to Print"), &frame)});
    frame.resize(1024, 700);
    frame.show();
    // A one-second wait lets the first show, layout and checks finish before the CPU clock is
    // read, so they stay out of the idle figure.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double before = cpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(30000, &idle, &QEventLoop::quit);
    idle.exec();
    // CPU seconds spent over 30 s of wall time; dividing by 30 gives the share of one core. For
    // example, 0.15 s gives 0.005, printed as 0.5 %.
    const double used = cpuSeconds() - before;
    frame.close();
    session.connection = nullptr;
    return used / 30.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RatioReporter reporter;
    // When the benchmarks do not run to completion, the program ends with status 0 and skips the
    // idle measurement.
    if (!runAllBenchmarks(argc, argv, reporter))
        return 0;
    // Runs only after every benchmark and adds about 31 s to the program (1 s settle plus 30 s
    // idle).
    const double idle = idleCpuShare();
    std::cout << "\nmedian per check, real and CPU time (goal <= 0.2 ms each):\n";
    for (const char* name : {"Notifications_PrintingPoll", "Notifications_PendingRequestCheck",
                             "Notifications_DischargeNoticeCheck"})
        std::cout << "  " << name << ": " << reporter.seconds(name) * 1e3 << " ms real, "
                  << reporter.cpuSeconds(name) * 1e3 << " ms CPU\n";
    std::cout << "main window idling with notifications pending, 30 s: " << idle * 100
              << " % of one core (goal < 1 %)\n";
    return 0;
}
