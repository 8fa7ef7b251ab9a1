// Start-up to the main window shown, against a bare Qt Widgets program showing one window:
// both as whole processes, in one run. The log-in's password derivation is slow on purpose; the
// start-up program times its own and each run leaves exactly that out.
#include "BenchHospital.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <limits>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

// Seconds of every run of a program, per benchmark.
struct Spent {
    double cpu = 0;
    double real = 0;
};
struct ProcessRuns {
    std::vector<Spent> process;    // without the derivation
    std::vector<Spent> derivation; // as the program timed it
};
std::map<std::string, ProcessRuns> processRuns;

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

// One whole run of the program, without its derivation; false when it did not start and end
// cleanly.
bool runOnce(const QString& program, const QStringList& arguments, ProcessRuns& runs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    const double before = childCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    const double real = secondsSince(start);
    const double cpu = childCpuSeconds() - before;
    const Spent derivation = reportedDerivation(process);
    runs.process.push_back({cpu - derivation.cpu, real - derivation.real});
    runs.derivation.push_back(derivation);
    return true;
}

// A program right after the other one costs more than right after itself (the bare window
// about 1.7 ms of CPU after a start-up): the first run of each block is not counted, so that
// every counted run follows a run of its own program.
void runProgram(benchmark::State& state, const std::string& name, const QString& program,
                const QStringList& arguments)
{
    const auto failed = [&state] {
        state.SkipWithError("the program did not start and end cleanly");
    };
    ProcessRuns& runs = processRuns[name];
    ProcessRuns notCounted;
    if (!runOnce(program, arguments, notCounted)) {
        failed();
        return;
    }
    for (auto _ : state) {
        if (!runOnce(program, arguments, runs)) {
            failed();
            break;
        }
        state.SetIterationTime(runs.process.back().real);
    }
}

void StartUpToMainWindow(benchmark::State& state)
{
    runProgram(state, "StartUpToMainWindow", QStringLiteral(STARTUP_PROBE),
               {benchHospital(QStringLiteral("startup"), hospitaldb::DemoSize::Demo)});
}

void BareQtWindow(benchmark::State& state)
{
    runProgram(state, "BareQtWindow", QStringLiteral(BARE_WINDOW), {});
}

// Blocks of start-ups and of bare windows take turns, so that a stretch of load on this shared
// machine weighs on both programs alike instead of on whichever block it met.
void registerBlocks()
{
    constexpr int blocks = 5;
    for (int block = 0; block < blocks; ++block) {
        benchmark::RegisterBenchmark("StartUpToMainWindow", StartUpToMainWindow)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(1);
        benchmark::RegisterBenchmark("BareQtWindow", BareQtWindow)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.5);
    }
}

// Not a number when the program never ran cleanly.
double median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The mean per run, and the median of the real times.
struct Summary {
    Spent mean;
    double medianReal = 0;
};
Summary summed(const std::vector<Spent>& runs)
{
    Summary result;
    std::vector<double> reals;
    for (const Spent& run : runs) {
        result.mean.cpu += run.cpu / double(runs.size());
        result.mean.real += run.real / double(runs.size());
        reals.push_back(run.real);
    }
    result.medianReal = median(reals);
    return result;
}

void summary()
{
    const ProcessRuns& startUps = processRuns.at("StartUpToMainWindow");
    const Spent derivation = summed(startUps.derivation).mean;
    const Summary startUp = summed(startUps.process);
    const Summary bare = summed(processRuns.at("BareQtWindow").process);
    std::cout << "\npassword derivation of the log-in (deliberately slow, timed by each start-up "
                 "and left out below), mean: "
              << derivation.real * 1e3 << " ms real, " << derivation.cpu * 1e3 << " ms CPU\n"
              << "start-up without it, mean of " << startUps.process.size()
              << " runs: " << startUp.mean.real * 1e3 << " ms real, " << startUp.mean.cpu * 1e3
              << " ms CPU; bare window: " << bare.mean.real * 1e3 << " ms real, "
              << bare.mean.cpu * 1e3 << " ms CPU\n"
              << "ratio start-up to main window / bare Qt window, whole processes without the "
                 "derivation: real (medians) "
              << startUp.medianReal / bare.medianReal << ", CPU (means) "
              << startUp.mean.cpu / bare.mean.cpu << " (goal <= 2)\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerBlocks();
    RatioReporter reporter;
    if (runAllBenchmarks(argc, argv, reporter))
        summary();
    return 0;
}
