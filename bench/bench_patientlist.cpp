// The patient list's last-name search on the bench hospital: from the statement to a filled
// grid of up to 500 rows.
#include "BenchHospital.h"
#include "PatientGrid.h"
#include "RatioReporter.h"
#include "db/Connection.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The connection and the grid are made once; each iteration runs the statement again and refills
// the same grid. The row counter therefore shows the last fill.
void search(benchmark::State& state, const QString& statement)
{
    auto connection =
        db::Connection::connect(db::Connection::embeddedConnectionString(benchHospital()));
    PatientGrid grid;
    for (auto _ : state) {
        db::RowSet found = connection->open(statement);
        grid.fill(found);
        // Setting the seven column widths is part of each timed iteration; the last two columns
        // are given zero width.
        grid.setColumnWidthsTwips({1200, 1200, 3500, 2500, 2500, 0, 0});
    }
    state.counters["rows"] = grid.rowCount();
}

// Shared by the grid benchmark and the texts-only floor, so the two differ only in the grid's
// work.
const QString outPatientsNamedSantos =
    QStringLiteral("Clinical_area..sp_Laser_Get_Patientbylastname 'O','SANTOS', 'N'");

void PatientList_OutPatientLastName(benchmark::State& state)
{
    search(state, outPatientsNamedSantos);
}

// The floor under the grid: the same statement with every value read as the grid shows it.
void PatientList_OutPatientLastNameTextsOnly(benchmark::State& state)
{
    auto connection =
        db::Connection::connect(db::Connection::embeddedConnectionString(benchHospital()));
    for (auto _ : state) {
        db::RowSet found = connection->open(outPatientsNamedSantos);
        QList<QString> texts;
        // Walks every row and field, reading each value as text, which stands in for the reading
        // the grid does.
        for (; !found.eof(); found.moveNext())
            for (int field = 0; field < found.fieldCount(); ++field)
                texts.append(found.field(field).toString());
        // Keeps the compiler from dropping the list and the reads that fill it.
        benchmark::DoNotOptimize(texts);
    }
}

void PatientList_InPatientLastName(benchmark::State& state)
{
    search(state, QStringLiteral("Clinical_area..sp_Laser_Get_Patientbylastname 'I','S',''"));
}

BENCHMARK(PatientList_OutPatientLastName)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(PatientList_InPatientLastName)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(PatientList_OutPatientLastNameTextsOnly)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RatioReporter reporter;
    if (!runAllBenchmarks(argc, argv, reporter))
        return 0;
    // The grid's share is the difference of the two CPU medians. For example, 6 ms for the full
    // search minus 4 ms for the texts gives 2 ms for the grid.
    const double outPatients = reporter.cpuSeconds("PatientList_OutPatientLastName") * 1e3;
    const double textsOnly = reporter.cpuSeconds("PatientList_OutPatientLastNameTextsOnly") * 1e3;
    std::cout << "\nout-patient last-name search to a filled grid of 500 rows: "
              << reporter.seconds("PatientList_OutPatientLastName") * 1e3 << " ms real, "
              << outPatients << " ms CPU median (goal < 8 ms)\n"
              << "  of which the statement and reading its values as text: " << textsOnly
              << " ms CPU, the grid: " << outPatients - textsOnly << " ms CPU\n"
              << "in-patient last-name search to a filled grid: "
              << reporter.seconds("PatientList_InPatientLastName") * 1e3 << " ms real, "
              << reporter.cpuSeconds("PatientList_InPatientLastName") * 1e3 << " ms CPU median\n";
    return 0;
}
