// The in-patient request save of 50 lines and the cash assessment save of 20 lines on the bench
// hospital, each against the same SQLite statements sent straight to sqlite3 (each text prepared
// once, as the gateway keeps it prepared), and the item listing's look-up of one exact code.
#include "AppContext.h"
#include "AssessmentSave.h"
#include "BenchHospital.h"
#include "RatioReporter.h"
#include "RequestSave.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/ServerClock.h"
#include "db/SqliteStatement.h"
#include "db/tsql/ProcedureLibrary.h"
#include "db/tsql/Translator.h"
#include "modHeartStart.h"
#include "ui/Dialogs.h"
#include "ui/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

namespace {

// Runs one or more statements through sqlite3_exec and turns a failure into an exception carrying
// SQLite's message followed by the text. The message SQLite allocated is freed before the throw,
// and a failure without a message reads "unknown error".
void exec(sqlite3* handle, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in " + sql.toStdString());
    }
}

// Every row of a query as text, column by column. A NULL column comes out as a null QString. A
// text that does not prepare throws with the connection's message.
QList<QStringList> rawRows(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    QList<QStringList> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        // The count is read for each column, so every row has as many entries as the statement has
        // columns.
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
        rows << row;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The bench hospital with user 1001 logged in by the start-up routine, its dialogs scripted.
class BenchSession {
public:
    // The answer to the next dialog is queued before Main runs, so the log-in dialog that Main
    // shows is filled with code 1001 and password demo and confirmed. The callback handed to Main
    // points the user at this folder.
    explicit BenchSession(const QString& folder)
        : folder_(folder)
    {
        dialogs_.onNext([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText("1001");
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText("demo");
            dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        });
        session_ = modHeartStart::Main(context_,
                                       [&](clsCurrentUser& user) { user.setDemoFolder(folder); });
        // Main returns no session when the log-in does not go through.
        if (!session_)
            throw std::runtime_error("The log-in to the bench hospital failed.");
        // The context only gets the session once the log-in has succeeded, so the saves built from
        // context() write through this logged-in session.
        context_.setSession(session_.get());
    }

    const QString& folder() const { return folder_; }
    AppContext& context() { return context_; }
    SessionState& session() { return *session_; }
    db::Connection& connection() { return *session_->connection; }

private:
    QString folder_;
    ScriptedPrompt prompt_;
    ScriptedDialogs dialogs_;
    Clock clock_;
    // Members are built in the order they are declared, so the prompt, dialogs and clock already
    // exist when the context takes them.
    AppContext context_{prompt_, dialogs_, clock_};
    std::unique_ptr<SessionState> session_;
};

// Lives until main resets it explicitly, so the session ends while the QApplication still exists.
std::unique_ptr<BenchSession> theSession;

// Built on first call. That first call also creates the bench hospital if its folder is not
// usable.
BenchSession& benchSession()
{
    if (!theSession)
        theSession = std::make_unique<BenchSession>(benchHospital());
    return *theSession;
}

// Appends one line per item, numbering the rows on from the lines already in the list. Each item
// is code, description and price, in that order. For example, a price of 150 at quantity 2 gives
// an amount of 300.
void addLines(ChargeLines& lines, const QList<QStringList>& items, const QString& deptId,
              int quantity, const QString& revenue)
{
    for (const QStringList& item : items)
        lines.append({.row = static_cast<int>(lines.size()) + 1,
                      .deptId = deptId,
                      .code = item[0],
                      .description = item[1],
                      .type = QStringLiteral("STATION"),
                      .quantity = double(quantity),
                      .price = item[2].toDouble(),
                      .amount = item[2].toDouble() * quantity,
                      .revenue = revenue});
}

// The first count stock items of a location by ItemID, as code, drug name and SellingPriceIn,
// which is the column order addLines reads.
QList<QStringList> medicines(sqlite3* handle, const QString& location, int count)
{
    return rawRows(handle, QStringLiteral("select i.ItemID, m.DrugName, i.SellingPriceIn from "
                                          "Build_File.tbInvent i join Build_File.tbInvMaster m "
                                          "on m.ItemID = i.ItemID where i.LocationID = '%1' "
                                          "order by i.ItemID limit %2")
                               .arg(location)
                               .arg(count));
}

// 24 procedures, 15 medicines from location 161, 10 supplies from 28 and the attending
// doctor's fee, for the first admitted patient.
RequestDraft fiftyLineDraft(sqlite3* handle)
{
    // The patient with no DcrDate and the lowest IdNum, with the attending doctor's name as
    // "LastName,FirstName". value(0) gives an empty list when no row matches.
    const QStringList patient =
        rawRows(handle, "select p.IdNum, p.HospNum, p.RoomID, p.AttendingDr1, "
                        "d.LastName || ',' || d.FirstName from Patient_Data.tbPatient p join "
                        "Build_File.tbCoDoctor d on d.DoctorID = p.AttendingDr1 "
                        "where p.DcrDate is null order by p.IdNum limit 1")
            .value(0);
    if (patient.isEmpty())
        throw std::runtime_error("The bench hospital has no admitted patient.");
    RequestDraft draft;
    draft.idNum = draft.patIdNum = patient[0];
    draft.hospNum = patient[1];
    draft.room = patient[2];
    draft.doctorId = patient[3];
    draft.doctor = patient[4];
    // Procedures at quantity 1, each charged under LR for department and revenue.
    addLines(draft.lines,
             rawRows(handle, "select OtherRevenueID, OtherRevenue, RateA from "
                             "Build_File.tbcoOtherRevenue where OtherSectionID = 'LR' and "
                             "Active = 'Y' order by OtherRevenueID limit 24"),
             QStringLiteral("LR"), 1, QStringLiteral("LR"));
    // Medicines go to department LM and supplies to LC, with no revenue code.
    addLines(draft.lines, medicines(handle, QStringLiteral("161"), 15), QStringLiteral("LM"), 2,
             QString());
    addLines(draft.lines, medicines(handle, QStringLiteral("28"), 10), QStringLiteral("LC"), 3,
             QString());
    // The attending doctor is added as one line, with the doctor's ID as its code and a fixed
    // price of 2500.
    addLines(draft.lines, {{draft.doctorId, draft.doctor, QStringLiteral("2500")}},
             QStringLiteral("MD"), 1, QStringLiteral("MD"));
    // 24 + 15 + 10 + 1 = 50. Any query that returns fewer rows makes the count fall short.
    if (draft.lines.size() != 50)
        throw std::runtime_error("The bench hospital lacks items for a 50-line save.");
    return draft;
}

using RawValue = std::variant<std::monostate, qlonglong, double, QByteArray>;

// One SQLite statement as sent, with its values in parameter order.
struct RawStatement {
    QByteArray sql;
    std::vector<RawValue> values;
};

// Maps a gateway value to the type it is bound with. Null becomes monostate and is bound as NULL.
// Int, LongLong and Bool become integers, so true binds as 1. Double stays a double. Anything else
// is bound as its string form in UTF-8.
RawValue rawValue(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString().toUtf8();
    }
}

RawStatement rawStatement(const db::Step& step)
{
    RawStatement raw{step.sql.toUtf8(), {}};
    for (const QVariant& value : step.values)
        raw.values.push_back(rawValue(value));
    return raw;
}

// An updatable row set's write-back is traced without its values ("SET Col = ? WHERE rowid =
// ?"); the counters the saves write back this way are advanced by one, so the raw side advances
// the same column of the same row.
std::optional<db::Step> counterWriteBack(const QString& statement)
{
    static const QString set = QStringLiteral(" SET ");
    static const QString tail = QStringLiteral(" = ? WHERE rowid = ?");
    if (!statement.startsWith(u"UPDATE ") || !statement.endsWith(tail))
        return std::nullopt;
    // For example, "UPDATE T SET C = ? WHERE rowid = ?" gives table T, the text from index 7 up to
    // " SET ", and column C, the text between " SET " and the tail. The step becomes "UPDATE T SET
    // C = C + 1 WHERE rowid = (SELECT min(rowid) FROM T)".
    const qsizetype setAt = statement.indexOf(set);
    const QString table = statement.mid(7, setAt - 7);
    const QString column =
        statement.mid(setAt + set.size(), statement.size() - tail.size() - setAt - set.size());
    return db::Step{QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE rowid = (SELECT min(rowid) "
                                   "FROM %1)")
                        .arg(table, column),
                    {}};
}

// What the embedded dialect sends to SQLite for one traced statement at the given server time.
QList<db::Step> sqliteSteps(const QString& statement, const QDateTime& serverNow)
{
    using namespace db::tsql;
    // Write-backs are matched first, because their traced text carries no values to translate.
    if (const std::optional<db::Step> writeBack = counterWriteBack(statement))
        return {*writeBack};
    // Translated at the same held time as the capture, so time values come out as they were sent.
    const Translation translation = Translator::translate(statement, serverNow, false);
    if (!translation.isProcedure)
        return {{translation.sql, translation.values}};
    // A procedure call becomes the library's bound steps, which may be more than one statement for
    // a single traced call.
    const auto procedure = ProcedureLibrary::standard().find(translation.call, statement);
    return ProcedureLibrary::bind(*procedure, translation.call, serverNow, statement);
}

// gatewayStatements counts traced statements other than transaction control. statements counts
// what SQLite ran, which is more where a procedure expands.
struct CapturedSave {
    std::vector<RawStatement> statements; // between BEGIN IMMEDIATE and COMMIT
    qsizetype gatewayStatements = 0;
    QStringList insertedTables;
};

bool isControl(const QString& statement)
{
    return statement == u"BEGIN IMMEDIATE" || statement == u"COMMIT" || statement == u"ROLLBACK";
}

// The table an INSERT names, up to the first space after "INSERT INTO ". For example, "INSERT INTO
// a.b (x) VALUES (?)" gives "a.b". Any other statement gives an empty string.
QString insertedTable(const QByteArray& sql)
{
    static const QByteArray insertInto("INSERT INTO ");
    const QByteArray statement = sql.trimmed();
    if (!statement.startsWith(insertInto))
        return {};
    const QByteArray rest = statement.mid(insertInto.size());
    return QString::fromUtf8(rest.left(rest.indexOf(' ')));
}

// One save as the gateway sent it to SQLite, bound values included. It runs inside an outer
// transaction that is rolled back, so it leaves nothing behind, and with the server clock held,
// so that translating its traced statements again gives exactly what was sent.
CapturedSave captureSave(BenchSession& bench, const std::function<void()>& save)
{
    db::Connection& connection = bench.connection();
    const auto clock = db::ServerClock::forFolder(bench.folder());
    const QDateTime serverNow = clock->now();
    // Held from here until useSystemTime, so every time value in the save equals serverNow.
    clock->setFixed(serverNow);
    // Cleared so the trace holds only this save's statements.
    connection.trace().clear();
    connection.begin();
    save();
    // Undoes everything the save wrote, so capturing leaves the hospital as it was.
    connection.rollback();
    clock->useSystemTime();

    CapturedSave captured;
    for (const db::TraceEntry& entry : connection.trace().entries()) {
        // A capture with any failed statement would replay something the gateway could not run.
        if (!entry.ok())
            throw std::runtime_error(entry.error.toStdString());
        // Replay issues its own BEGIN IMMEDIATE and COMMIT, so control statements are dropped
        // here.
        if (isControl(entry.statement))
            continue;
        ++captured.gatewayStatements;
        for (const db::Step& step : sqliteSteps(entry.statement, serverNow)) {
            captured.statements.push_back(rawStatement(step));
            const QString table = insertedTable(captured.statements.back().sql);
            // Tables are kept once each, in the order they are first inserted into, and RowMarks
            // later trims them.
            if (!table.isEmpty() && !captured.insertedTables.contains(table))
                captured.insertedTables << table;
        }
    }
    // A capture that inserts nothing gives RowMarks no tables and makes the comparison empty.
    if (captured.insertedTables.isEmpty())
        throw std::runtime_error("The captured save inserts nothing.");
    return captured;
}

const RequestDraft& draft()
{
    // Built once through a separate raw connection that is closed after use, so the gateway and
    // raw benchmarks save the same draft.
    static const RequestDraft draft = [] {
        sqlite3* handle = rawConnection(benchSession().folder());
        RequestDraft made = fiftyLineDraft(handle);
        sqlite3_close(handle);
        return made;
    }();
    return draft;
}

const CapturedSave& captured()
{
    // The first call runs one rolled-back gateway save of the draft and keeps its statements for
    // the raw side.
    static const CapturedSave save =
        captureSave(benchSession(), [] { RequestSave(benchSession().context()).save(draft()); });
    return save;
}

// 12 procedures and 8 medicines at two each for the first walk-in, at the OPD rate.
AssessmentDraft twentyLineAssessment(sqlite3* handle)
{
    // The walk-in with the lowest HospNum.
    const QStringList patient =
        rawRows(handle, "select HospNum, LastName, FirstName, MiddleName from "
                        "Patient_Data.tbCashPatient order by HospNum limit 1")
            .value(0);
    if (patient.isEmpty())
        throw std::runtime_error("The bench hospital has no walk-in patient.");
    // Walk-ins take "CASH" as their idNum.
    AssessmentDraft assessment{.lastName = patient[1],
                               .firstName = patient[2],
                               .middleName = patient[3],
                               .hospNum = patient[0],
                               .idNum = QStringLiteral("CASH")};
    // Procedures at quantity 1 under LR.
    addLines(assessment.lines,
             rawRows(handle, "select OtherRevenueID, OtherRevenue, RateA from "
                             "Build_File.tbcoOtherRevenue where OtherSectionID = 'LR' and "
                             "Active = 'Y' order by OtherRevenueID limit 12"),
             QStringLiteral("LR"), 1, QStringLiteral("LR"));
    // The medicines go under department LR with revenue LM, unlike the request's LM department
    // with no revenue code.
    addLines(assessment.lines, medicines(handle, QStringLiteral("161"), 8), QStringLiteral("LR"), 2,
             QStringLiteral("LM"));
    // 12 + 8 = 20.
    if (assessment.lines.size() != 20)
        throw std::runtime_error("The bench hospital lacks items for a 20-line assessment.");
    return assessment;
}

const AssessmentDraft& assessment()
{
    // Built once, the same way as draft(), so the gateway and raw benchmarks save the same
    // assessment.
    static const AssessmentDraft made = [] {
        sqlite3* handle = rawConnection(benchSession().folder());
        AssessmentDraft draft = twentyLineAssessment(handle);
        sqlite3_close(handle);
        return draft;
    }();
    return made;
}

const CapturedSave& capturedAssessment()
{
    // The first call runs one rolled-back gateway save of the assessment and keeps its statements
    // for the raw side.
    static const CapturedSave save = captureSave(
        benchSession(), [] { AssessmentSave(benchSession().context()).save(assessment()); });
    return save;
}

// Takes away the rows a save appended, so that every iteration saves into a hospital of the
// same size; the counters and the stock on hand keep advancing. New rows take the rowids after
// the largest, so the rows beyond the marks are exactly the save's.
class RowMarks {
public:
    // Each mark is the table's largest rowid as text, or "0" for an empty table, in which case the
    // removal clears the table.
    RowMarks(sqlite3* handle, const QStringList& tables)
        : handle_(handle)
    {
        for (const QString& table : tables)
            marks_[table] =
                rawRows(handle, QStringLiteral("select coalesce(max(rowid), 0) from %1").arg(table))
                    .value(0)
                    .value(0);
    }

    void removeRowsBeyond() const
    {
        // All removals run in one immediate transaction. For example, a mark of 1200 deletes rows
        // 1201 and beyond.
        exec(handle_, QStringLiteral("BEGIN IMMEDIATE"));
        for (const auto& [table, mark] : marks_)
            exec(handle_, QStringLiteral("DELETE FROM %1 WHERE rowid > %2").arg(table, mark));
        exec(handle_, QStringLiteral("COMMIT"));
    }

private:
    sqlite3* handle_;
    std::map<QString, QString> marks_;
};

// Parameters are numbered from 1. Text is bound with SQLITE_STATIC, which needs the value's bytes
// to outlive the step. They do, because the statements belong to the captured saves kept in
// statics.
void bind(sqlite3_stmt* statement, const RawStatement& raw)
{
    for (int i = 0; i < static_cast<int>(raw.values.size()); ++i) {
        const RawValue& value = raw.values[i];
        if (const auto* number = std::get_if<qlonglong>(&value))
            sqlite3_bind_int64(statement, i + 1, *number);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, i + 1, *real);
        else if (const auto* text = std::get_if<QByteArray>(&value))
            sqlite3_bind_text(statement, i + 1, text->constData(), text->size(), SQLITE_STATIC);
        else
            sqlite3_bind_null(statement, i + 1);
    }
}

// Steps to the end, reading every value of every row as the gateway's row sets do.
int stepThrough(sqlite3_stmt* statement)
{
    // Returns the code that ended the stepping: SQLITE_DONE when every row was read, or an error
    // code otherwise. Each column is read by the storage type of its value.
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            }
        }
    return result;
}

// Each text prepared once and kept, as the gateway keeps its statements.
class PreparedOnce {
public:
    explicit PreparedOnce(sqlite3* handle)
        : handle_(handle)
    {}
    // Finalizes every kept statement. This must happen before the connection is closed.
    ~PreparedOnce()
    {
        for (const auto& [sql, statement] : statements_)
            sqlite3_finalize(statement);
    }
    PreparedOnce(const PreparedOnce&) = delete;
    PreparedOnce& operator=(const PreparedOnce&) = delete;

    // Null when the text does not prepare.
    sqlite3_stmt* operator()(const QByteArray& sql)
    {
        // operator[] adds a null entry on first sight of a text. A text that fails to prepare
        // stays null and is tried again on the next call.
        sqlite3_stmt*& statement = statements_[sql];
        if (!statement)
            sqlite3_prepare_v2(handle_, sql.constData(), static_cast<int>(sql.size()), &statement,
                               nullptr);
        return statement;
    }

private:
    sqlite3* handle_;
    std::map<QByteArray, sqlite3_stmt*> statements_;
};

// Binds and runs each statement in one transaction; on failure rolls it back and names the
// statement.
std::optional<std::string> replay(sqlite3* handle, PreparedOnce& prepared,
                                  const std::vector<RawStatement>& statements)
{
    sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const RawStatement& raw : statements) {
        sqlite3_stmt* statement = prepared(raw.sql);
        // Starting from SQLITE_ERROR makes a text that did not prepare count as a failure.
        int result = SQLITE_ERROR;
        if (statement) {
            bind(statement, raw);
            result = stepThrough(statement);
            // Resetting lets the kept statement run again on the next replay.
            sqlite3_reset(statement);
        }
        if (result != SQLITE_DONE) {
            // The message is read before the ROLLBACK, which could replace it.
            std::string failure = sqlite3_errmsg(handle) + (" in " + raw.sql.toStdString());
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
    }
    if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(handle);
    return std::nullopt;
}

void setCounters(benchmark::State& state, const CapturedSave& save, qsizetype lineCount)
{
    const double lines = static_cast<double>(lineCount);
    // For example, 100 traced statements for 50 lines give 2 statements per line.
    state.counters["stmts/line"] = static_cast<double>(save.gatewayStatements) / lines;
    state.counters["sqlite/line"] = static_cast<double>(save.statements.size()) / lines;
}

// The statements of a captured save replayed through sqlite3, each text prepared once as the
// gateway prepares it, the rows it appends removed untimed.
void replaySave(benchmark::State& state, const CapturedSave& save, qsizetype lineCount)
{
    sqlite3* handle = rawConnection(benchSession().folder());
    // The marks are taken before any iteration, so every iteration trims back to the same row
    // counts.
    const RowMarks marks(handle, save.insertedTables);
    {
        // Scoped so the kept statements are finalized before the connection closes below.
        PreparedOnce prepared(handle);
        for (auto _ : state) {
            if (const auto failure = replay(handle, prepared, save.statements)) {
                // Skipping with an error reports the benchmark as failed with the named statement,
                // and break leaves the loop.
                state.SkipWithError(failure->c_str());
                break;
            }
            // The removal runs untimed, so only the replay is measured.
            state.PauseTiming();
            marks.removeRowsBeyond();
            state.ResumeTiming();
        }
    }
    setCounters(state, save, lineCount);
    sqlite3_close(handle);
}

void Gateway_SaveRequest(benchmark::State& state)
{
    BenchSession& bench = benchSession();
    // Each side removes its rows through its own connection: a removal by another one would
    // make the next save find the files changed and read its pages from the file again, which
    // the raw side, removing through its own, never does.
    const RowMarks marks(db::sqliteHandle(bench.connection().database()),
                         captured().insertedTables);
    // One save object serves all iterations.
    RequestSave save(bench.context());
    for (auto _ : state) {
        const QString refNum = save.save(draft());
        benchmark::DoNotOptimize(refNum);
        state.PauseTiming();
        marks.removeRowsBeyond();
        state.ResumeTiming();
    }
    // Counted from the same capture as the raw side, so both benchmarks report equal per-line
    // numbers.
    setCounters(state, captured(), draft().lines.size());
}

void Raw_SaveRequest(benchmark::State& state)
{
    replaySave(state, captured(), draft().lines.size());
}

void Gateway_SaveAssessment(benchmark::State& state)
{
    BenchSession& bench = benchSession();
    // capturedAssessment() runs its rolled-back save before the marks are read, so the capture
    // does not move them.
    const RowMarks marks(db::sqliteHandle(bench.connection().database()),
                         capturedAssessment().insertedTables);
    AssessmentSave save(bench.context());
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.save(assessment()).assessmentNum);
        state.PauseTiming();
        marks.removeRowsBeyond();
        state.ResumeTiming();
    }
    setCounters(state, capturedAssessment(), assessment().lines.size());
}

void Raw_SaveAssessment(benchmark::State& state)
{
    replaySave(state, capturedAssessment(), assessment().lines.size());
}

// The look-up the charge grid makes when a code is typed on a procedure line.
void CodeSearch_ExactItemCode(benchmark::State& state)
{
    clscodesearch& search = *benchSession().session().codeSearch;
    search.setSearchMode(true);
    for (auto _ : state) {
        // Made inside the loop, so every look-up starts from the same text.
        QString code = QStringLiteral("LR13");
        if (!search.SearchListing(code, clscodesearch::ItemListing)) {
            state.SkipWithError("LR13 not found");
            break;
        }
    }
}

// With aggregates only, RatioReporter keeps the median of the 10 repetitions.
BENCHMARK(Gateway_SaveRequest)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_SaveRequest)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Gateway_SaveAssessment)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_SaveAssessment)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// Kept in the default unit. main converts the median seconds to milliseconds.
BENCHMARK(CodeSearch_ExactItemCode)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform, so the widgets of the scripted dialogs work without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RatioReporter reporter;
    // The summary needs every named benchmark, because the reporter's at() throws for a name that
    // did not run.
    if (runAllBenchmarks(argc, argv, reporter)) {
        // The per-line figures divide by the draft's 50 lines.
        const double lines = static_cast<double>(draft().lines.size());
        std::cout << "\nratio gateway/raw, 50-line request save: "
                  << reporter.ratio("Gateway_SaveRequest", "Raw_SaveRequest") << " (goal <= 1.5)\n"
                  << "  in CPU time:                           "
                  << reporter.cpuRatio("Gateway_SaveRequest", "Raw_SaveRequest")
                  << " (goal <= 1.3; raw prepares each text once)\n"
                  << "statements per line: "
                  << static_cast<double>(captured().gatewayStatements) / lines << " sent, "
                  << static_cast<double>(captured().statements.size()) / lines
                  << " SQLite statements\n"
                  << "ratio gateway/raw, 20-line assessment save: "
                  << reporter.ratio("Gateway_SaveAssessment", "Raw_SaveAssessment") << "\n"
                  << "  in CPU time:                              "
                  << reporter.cpuRatio("Gateway_SaveAssessment", "Raw_SaveAssessment") << "\n"
                  << "exact item code look-up:                 "
                  << reporter.seconds("CodeSearch_ExactItemCode") * 1e3
                  << " ms median (goal < 10 ms)\n";
    }
    // Ends the session before the QApplication goes out of scope.
    theSession.reset();
    return 0;
}
