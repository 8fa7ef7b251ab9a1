// The gateway against raw SQLite on the same translated SQL, and a last-name search on the
// bench-size hospital. Reports ratios measured in this one run.
#include "BenchHospital.h"
#include "RatioReporter.h"
#include "db/Connection.h"
#include "db/tsql/Translator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A single patient of the demo hospital. It is the same text on every call.
const QString oneRow =
    QStringLiteral("SELECT * FROM Patient_Data..tbMaster WHERE HospNum = '00100001'");
// With no WHERE, this advances ChargeSlip on every row of the table.
const QString advance =
    QStringLiteral("Update Clinical_Area..tbLaserSlip set ChargeSlip = ChargeSlip + 1");
const QString lastName =
    QStringLiteral("SELECT top 100 * FROM Patient_Data..tbMaster WHERE LastName "
                   "LIKE 'SANTOS%' ORDER BY LastName, FirstName");

std::unique_ptr<db::Connection> connect(const QString& folder)
{
    return db::Connection::connect(db::Connection::embeddedConnectionString(folder));
}

// The number of distinct statement texts cycled through, so the gateway sees more texts than it
// keeps translated.
constexpr int patients = 2000;

// The HospNum is 100000 plus the patient, padded to eight digits. For example, patient 1 gives
// '00100001', which is oneRow's number, and patient 2000 gives '00102000'.
QString oneRowFor(int patient)
{
    return QStringLiteral("SELECT * FROM Patient_Data..tbMaster WHERE HospNum = '%1'")
        .arg(100000 + patient, 8, 10, QLatin1Char('0'));
}

// Translated at the current time.
db::tsql::Translation translated(const QString& statement)
{
    return db::tsql::Translator::translate(statement, QDateTime::currentDateTime(), false);
}

// The translation's values, all text here, bound as the gateway binds them.
void bindText(sqlite3_stmt* statement, const QVariantList& values)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, because the local QByteArray is gone before the
    // statement runs.
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray text = values[i].toString().toUtf8();
        sqlite3_bind_text(statement, i + 1, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
}

int stepThrough(sqlite3_stmt* statement)
{
    // Returns the number of rows read.
    int rows = 0;
    for (; sqlite3_step(statement) == SQLITE_ROW; ++rows)
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
    return rows;
}

void readAll(sqlite3* handle, const db::tsql::Translation& translation, benchmark::State& state)
{
    // The statement is prepared and finalized on every call, so each iteration pays for preparing
    // it.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, translation.sql.toUtf8().constData(), -1, &statement, nullptr);
    bindText(statement, translation.values);
    state.counters["rows"] = stepThrough(statement);
    sqlite3_finalize(statement);
}

void readAll(db::RowSet rows)
{
    // Every field of every row is converted to a string, to match the raw side's column text.
    for (; !rows.eof(); rows.moveNext())
        for (int i = 0; i < rows.fieldCount(); ++i)
            benchmark::DoNotOptimize(rows.field(i).toString());
}

void Gateway_OneRowSelect(benchmark::State& state)
{
    auto connection = connect(benchHospital(QStringLiteral("demo"), hospitaldb::DemoSize::Demo));
    for (auto _ : state)
        readAll(connection->open(oneRow));
}

void Raw_OneRowSelect(benchmark::State& state)
{
    sqlite3* handle =
        rawConnection(benchHospital(QStringLiteral("demo"), hospitaldb::DemoSize::Demo));
    const db::tsql::Translation translation = translated(oneRow);
    for (auto _ : state)
        readAll(handle, translation, state);
    sqlite3_close(handle);
}

// The same, with the statement prepared once as the gateway's statement cache does.
void Raw_OneRowSelectPreparedOnce(benchmark::State& state)
{
    sqlite3* handle =
        rawConnection(benchHospital(QStringLiteral("demo"), hospitaldb::DemoSize::Demo));
    const db::tsql::Translation translation = translated(oneRow);
    // The statement is prepared and bound once. sqlite3_reset keeps the bindings, so every
    // iteration reruns the same look-up.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, translation.sql.toUtf8().constData(), -1, &statement, nullptr);
    bindText(statement, translation.values);
    for (auto _ : state) {
        stepThrough(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}

// One patient after another of the bench hospital, each statement its own text as the program
// writes it; more texts than the gateway keeps translated.
void Gateway_OneRowSelectOtherPatients(benchmark::State& state)
{
    auto connection = connect(benchHospital(QStringLiteral("bench"), hospitaldb::DemoSize::Bench));
    QStringList statements;
    for (int patient = 1; patient <= patients; ++patient)
        statements << oneRowFor(patient);
    qsizetype next = 0;
    // Cycles through the texts with a modulo, so the benchmark may run any number of iterations.
    for (auto _ : state)
        readAll(connection->open(statements[next++ % statements.size()]));
}

// The same patients with the statement prepared once and each number bound to it.
void Raw_OneRowSelectPreparedOnceOtherPatients(benchmark::State& state)
{
    sqlite3* handle =
        rawConnection(benchHospital(QStringLiteral("bench"), hospitaldb::DemoSize::Bench));
    // The values are computed before timing starts.
    QList<QVariantList> values;
    for (int patient = 1; patient <= patients; ++patient)
        values << translated(oneRowFor(patient)).values;
    sqlite3_stmt* statement = nullptr;
    // oneRow's translation serves as the text for every patient, because only the bound HospNum
    // differs between patients.
    sqlite3_prepare_v2(handle, translated(oneRow).sql.toUtf8().constData(), -1, &statement,
                       nullptr);
    qsizetype next = 0;
    int rows = 0;
    for (auto _ : state) {
        bindText(statement, values[next++ % values.size()]);
        rows = stepThrough(statement);
        sqlite3_reset(statement);
    }
    // The row count of the last iteration only.
    state.counters["rows"] = rows;
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}

void Gateway_CounterTransaction(benchmark::State& state)
{
    auto connection = connect(benchHospital(QStringLiteral("demo"), hospitaldb::DemoSize::Demo));
    for (auto _ : state) {
        // Each iteration commits its own transaction, matching the raw side's BEGIN IMMEDIATE and
        // COMMIT.
        db::Transaction transaction(*connection);
        connection->execute(advance);
        transaction.commit();
    }
}

void Raw_CounterTransaction(benchmark::State& state)
{
    sqlite3* handle =
        rawConnection(benchHospital(QStringLiteral("demo"), hospitaldb::DemoSize::Demo));
    // Translated once, outside the loop. The raw side runs this text with no bound values.
    const std::string sql = translated(advance).sql.toStdString();
    for (auto _ : state) {
        sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
}

void Gateway_LastNameSearchOnBenchHospital(benchmark::State& state)
{
    auto connection = connect(benchHospital(QStringLiteral("bench"), hospitaldb::DemoSize::Bench));
    for (auto _ : state)
        readAll(connection->open(lastName));
}

BENCHMARK(Gateway_OneRowSelect);
BENCHMARK(Raw_OneRowSelect);
BENCHMARK(Raw_OneRowSelectPreparedOnce);
BENCHMARK(Gateway_OneRowSelectOtherPatients);
BENCHMARK(Raw_OneRowSelectPreparedOnceOtherPatients);
BENCHMARK(Gateway_CounterTransaction);
BENCHMARK(Raw_CounterTransaction);
// The 15 repetitions give the median that main reports in milliseconds.
BENCHMARK(Gateway_LastNameSearchOnBenchHospital)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // A QCoreApplication is enough here, because nothing in this file shows a dialog.
    QCoreApplication app(argc, argv);
    RatioReporter reporter;
    // Without the full run, the ratios would look up benchmarks that never ran.
    if (!runAllBenchmarks(argc, argv, reporter))
        return 0;
    std::cout << "\nratio gateway/raw, one-row SELECT:        "
              << reporter.ratio("Gateway_OneRowSelect", "Raw_OneRowSelect") << " (goal <= 1.5)\n"
              << "  against raw with the statement prepared once: "
              << reporter.ratio("Gateway_OneRowSelect", "Raw_OneRowSelectPreparedOnce") << "\n"
              << "  in CPU time:                                  "
              << reporter.cpuRatio("Gateway_OneRowSelect", "Raw_OneRowSelectPreparedOnce")
              << " (goal <= 1.3)\n"
              << "  one patient after another, each its own text: "
              << reporter.ratio("Gateway_OneRowSelectOtherPatients",
                                "Raw_OneRowSelectPreparedOnceOtherPatients")
              << " (goal <= 1.3)\n"
              << "  in CPU time:                                  "
              << reporter.cpuRatio("Gateway_OneRowSelectOtherPatients",
                                   "Raw_OneRowSelectPreparedOnceOtherPatients")
              << " (goal <= 1.3)\n"
              << "ratio gateway/raw, counter transaction:   "
              << reporter.ratio("Gateway_CounterTransaction", "Raw_CounterTransaction")
              << " (goal <= 1.5)\n"
              << "last-name search on the bench hospital:   "
              << reporter.seconds("Gateway_LastNameSearchOnBenchHospital") * 1e3
              << " ms median (goal < 5 ms)\n";
    return 0;
}
