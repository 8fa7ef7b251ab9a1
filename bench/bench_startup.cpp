// Start-up to the main window shown, against a bare Qt Widgets program showing one window:
// both as whole processes, in one run. The log-in's password derivation is slow on purpose; the
// start-up program times its own and each run leaves exactly that out. Each start-up runs next
// to a bare window, so that the ratio sets two programs against each other under the same load.
#include "BenchHospital.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <map>
#include <sys/resource.h>

namespace {

// Seconds of every run of a program, per benchmark, and how many runs.
struct Spent {
    double cpu = 0;
    double real = 0;
};
struct ProcessRuns {
    Spent process;    // without the derivation
    Spent derivation; // as the program timed it
    long runs = 0;
};
std::map<std::string, ProcessRuns> processRuns;
// The bare windows run next to the start-ups.
ProcessRuns pairedBareWindows;

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The derivation the program reports on its last line of output; none when it reports nothing.
Spent reportedDerivation(QProcess& process)
{
    static const QByteArray label = QByteArrayLiteral("password derivation ns: ");
    const QByteArray output = process.readAllStandardOutput();
    const qsizetype at = output.lastIndexOf(label);
    if (at < 0)
        return {};
    const QList<QByteArray> figures = output.mid(at + label.size()).trimmed().split(' ');
    return {figures.value(0).toDouble() * 1e-9, figures.value(1).toDouble() * 1e-9};
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// One whole run of the program, without its derivation; false when it did not start and end
// cleanly.
bool runOnce(const QString& program, const QStringList& arguments, ProcessRuns& runs)
{
    QProcess process;
    process.setProcessEnvironment(offscreen());
    const double before = childCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    const double real = secondsSince(start);
    const double cpu = childCpuSeconds() - before;
    const Spent derivation = reportedDerivation(process);
    runs.process.cpu += cpu - derivation.cpu;
    runs.process.real += real - derivation.real;
    runs.derivation.cpu += derivation.cpu;
    runs.derivation.real += derivation.real;
    ++runs.runs;
    return true;
}

// The iteration's time is the program's own. A paired program, when given, runs next to it:
// before it in every other iteration, after it in the others.
void runProgram(benchmark::State& state, const std::string& name, const QString& program,
                const QStringList& arguments, const QString& paired = {})
{
    ProcessRuns& runs = processRuns[name];
    const auto runPaired = [&] {
        return paired.isEmpty() || runOnce(paired, {}, pairedBareWindows);
    };
    bool pairedFirst = false;
    for (auto _ : state) {
        const double realBefore = runs.process.real;
        const bool clean = pairedFirst ? runPaired() && runOnce(program, arguments, runs)
                                       : runOnce(program, arguments, runs) && runPaired();
        if (!clean) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(runs.process.real - realBefore);
        pairedFirst = !pairedFirst;
    }
}

void StartUpToMainWindow(benchmark::State& state)
{
    runProgram(state, "StartUpToMainWindow", QStringLiteral(STARTUP_PROBE),
               {benchHospital(QStringLiteral("startup"), hospitaldb::DemoSize::Demo)},
               QStringLiteral(BARE_WINDOW));
}

void BareQtWindow(benchmark::State& state)
{
    runProgram(state, "BareQtWindow", QStringLiteral(BARE_WINDOW), {});
}

// Medians of several repetitions: on a shared machine one stretch of load would otherwise
// decide the difference of two real times. The time of a run is the process's without the
// derivation.
BENCHMARK(StartUpToMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareQtWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The mean per run.
Spent perRun(const ProcessRuns& runs, Spent ProcessRuns::*which)
{
    const Spent& spent = runs.*which;
    return {spent.cpu / double(runs.runs), spent.real / double(runs.runs)};
}

void summary(const RatioReporter& reporter)
{
    const ProcessRuns& startUps = processRuns.at("StartUpToMainWindow");
    const Spent derivation = perRun(startUps, &ProcessRuns::derivation);
    const Spent startUp = perRun(startUps, &ProcessRuns::process);
    const Spent bare = perRun(processRuns.at("BareQtWindow"), &ProcessRuns::process);
    const Spent paired = perRun(pairedBareWindows, &ProcessRuns::process);
    std::cout << "\npassword derivation of the log-in (deliberately slow, timed by each start-up "
                 "and left out below), mean: "
              << derivation.real * 1e3 << " ms real, " << derivation.cpu * 1e3 << " ms CPU\n"
              << "start-up without it, mean: " << startUp.real * 1e3 << " ms real, "
              << startUp.cpu * 1e3
              << " ms CPU; the bare windows run next to the start-ups: " << paired.real * 1e3
              << " ms real, " << paired.cpu * 1e3
              << " ms CPU; the bare windows run on their own: " << bare.real * 1e3 << " ms real, "
              << bare.cpu * 1e3 << " ms CPU\n"
              << "ratio start-up to main window / bare Qt window, whole processes without the "
                 "derivation: real (medians, runs on their own) "
              << reporter.ratio("StartUpToMainWindow", "BareQtWindow") << ", CPU (means) "
              << startUp.cpu / bare.cpu
              << "; against the bare windows run next to the start-ups (means): real "
              << startUp.real / paired.real << ", CPU " << startUp.cpu / paired.cpu
              << " (goal <= 2)\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter;
    if (runAllBenchmarks(argc, argv, reporter))
        summary(reporter);
    return 0;
}
