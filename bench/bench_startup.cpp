// Start-up to the main window shown, against a bare Qt Widgets program showing one window:
// both as whole processes, in one run. The log-in's password derivation is slow on purpose; it is
// measured on its own and left out of the ratios.
#include "BenchHospital.h"
#include "PasswordHash.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <sys/resource.h>

namespace {

// CPU seconds of every run of a program, per benchmark, and how many runs.
struct ProcessCpu {
    double seconds = 0;
    long runs = 0;
};
std::map<std::string, ProcessCpu> processCpu;

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runProgram(benchmark::State& state, const std::string& name, const QString& program,
                const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ProcessCpu& cpu = processCpu[name];
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        const double before = childCpuSeconds();
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        cpu.seconds += childCpuSeconds() - before;
        ++cpu.runs;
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

// What one log-in spends deriving the key of the typed password at current strength.
void PasswordDerivation(benchmark::State& state)
{
    const QString stored = PasswordHash::make(QStringLiteral("demo"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordHash::matches(QStringLiteral("demo"), stored));
}

// Medians of several repetitions: on a shared machine one stretch of load would otherwise
// decide the difference of two real times.
BENCHMARK(StartUpToMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareQtWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PasswordDerivation)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

double perRun(const std::string& name)
{
    const ProcessCpu& cpu = processCpu.at(name);
    return cpu.seconds / double(cpu.runs);
}

void summary(const RatioReporter& reporter)
{
    const double derivation = reporter.seconds("PasswordDerivation");
    const double derivationCpu = reporter.cpuSeconds("PasswordDerivation");
    const double startUp = reporter.seconds("StartUpToMainWindow") - derivation;
    const double startUpCpu = perRun("StartUpToMainWindow") - derivationCpu;
    std::cout << "\npassword derivation of the log-in (deliberately slow, left out below): "
              << derivation * 1e3 << " ms real, " << derivationCpu * 1e3 << " ms CPU\n"
              << "ratio start-up to main window / bare Qt window, whole processes without the "
                 "derivation: real "
              << startUp / reporter.seconds("BareQtWindow") << " (goal <= 2), CPU "
              << startUpCpu / perRun("BareQtWindow") << "\n";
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
