/*
 * Runs T-SQL statements on the embedded hospital's SQLite files: it attaches the folder's
 * databases and turns each statement into a Plan of SQLite steps. Translations are cached three
 * ways: by literal-scan hash, by exact text and by parameterised shape. Each cache is split by
 * whether rows must be updatable, and statements that read the clock stay out of all of them. A
 * procedure call is cached only up to its lookup; its arguments and clock are bound anew for every
 * plan.
 */
#include "SqliteEmulation.h"

#include "EmbeddedFolder.h"
#include "ProcedureLibrary.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "db/SqliteStatement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db::tsql {

namespace {

// Values bind by position, and any failure surfaces as the driver's error text with the SQL
// attached.
void run(QSqlDatabase& database, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw Error(query.lastError().text(), sql);
}

// QCache owns the heap copy and evicts the least recently used entry when full, so a pointer from
// object() is used only before the next insert.
template <typename Key, typename Value>
void remember(QCache<Key, Value>& cache, const Key& key, const Value& value)
{
    cache.insert(key, new Value(value));
}

// Rows are identified by SQLite's rowid under rowIdColumn, which isHiddenField keeps out of the
// caller's fields.
Plan identityPlan(const QString& baseTable)
{
    Plan plan;
    plan.baseTable = baseTable;
    plan.keyColumns = {QStringLiteral("rowid")};
    plan.keyFields = {QLatin1String(rowIdColumn)};
    return plan;
}

} // namespace

SqliteEmulation::SqliteEmulation(const QString& folder, const ProcedureLibrary& procedures)
    : folder_(folder)
    , procedures_(procedures)
    , clock_(ServerClock::forFolder(folder))
{}

QString SqliteEmulation::mainFile() const
{
    const QString problem = EmbeddedFolder::problem(folder_);
    if (!problem.isEmpty())
        throw Error(problem, QStringLiteral("ATTACH DATABASE"));
    return EmbeddedFolder::mainFilePath(folder_);
}

// With rollback journals, a file as the main database and writes synchronous, SQLite commits
// the nine files as one; in WAL mode it would commit each file on its own, and a program killed
// or a disk filled in the middle of a commit could tear a save.
void SqliteEmulation::attach(QSqlDatabase& database) const
{
    run(database, QStringLiteral("PRAGMA busy_timeout = %1").arg(EmbeddedFolder::busyTimeoutMs));
    if (sqlite3* handle = sqliteHandle(database))
        EmbeddedFolder::waitForLocks(handle);
    for (const QString& name : EmbeddedFolder::databaseNames()) {
        run(database, QStringLiteral("ATTACH DATABASE ? AS %1").arg(name),
            {EmbeddedFolder::filePath(folder_, name)});
        run(database, QStringLiteral("PRAGMA %1.journal_mode = TRUNCATE").arg(name));
        run(database, QStringLiteral("PRAGMA %1.synchronous = FULL").arg(name));
        run(database, QStringLiteral("PRAGMA %1.cache_size = %2")
                          .arg(name)
                          .arg(-EmbeddedFolder::pageCacheKiB));
    }
}

SqliteEmulation::Shaped SqliteEmulation::shaped(Translation translation,
                                                const QString& statement) const
{
    Shaped result{std::move(translation), nullptr};
    if (result.translation.isProcedure)
        result.procedure = procedures_.find(result.translation.call, statement);
    return result;
}

// A procedure call gets no plan here because procedurePlan binds it each time; any other statement
// becomes a single step.
SqliteEmulation::Known SqliteEmulation::known(Shaped shaped, bool updatable) const
{
    Known result{.shaped = std::move(shaped), .plan = {}};
    if (result.shaped.procedure)
        return result;
    const Translation& translation = result.shaped.translation;
    result.plan = updatable ? identityPlan(translation.baseTable) : Plan();
    result.plan.steps.append({translation.sql, translation.values});
    return result;
}

// When the cached shape yields no values for this text, the caller falls back to a full parse.
std::optional<SqliteEmulation::Known>
SqliteEmulation::scannedShape(const QString& statement, const LiteralScan& scan, bool updatable)
{
    const Scanned* scanned = scan.plain ? byScan_[updatable ? 1 : 0].object(scan.hash) : nullptr;
    if (!scanned)
        return std::nullopt;
    std::optional<QVariantList> values = scanned->scannedShape.valuesOf(statement, scan);
    if (!values)
        return std::nullopt;
    return known({Translator::withValues(scanned->shaped.translation, std::move(*values)),
                  scanned->shaped.procedure},
                 updatable);
}

// Clock readers are not stored because translate baked the moment it was given into them.
SqliteEmulation::Known SqliteEmulation::translated(const QString& statement, bool updatable)
{
    const LiteralScan scan = scanLiterals(statement);
    std::optional<Known> found = scannedShape(statement, scan, updatable);
    Known result = found ? *std::move(found) : parsed(statement, scan, updatable);
    if (!result.shaped.translation.readsClock)
        remember(byText_[updatable ? 1 : 0], statement, result);
    return result;
}

// Lifting literals lets statements that differ only in their values share a shape and its
// translation. A clock reader returns before anything is stored.
SqliteEmulation::Known SqliteEmulation::parsed(const QString& statement, const LiteralScan& scan,
                                               bool updatable)
{
    auto& byShape = byShape_[updatable ? 1 : 0];
    Parameterised parameterised = Translator::parameterise(statement);
    const Shaped* cached = byShape.object(parameterised.shape);
    Known result = known(
        cached
            ? Shaped{Translator::withValues(cached->translation, std::move(parameterised.values)),
                     cached->procedure}
            : shaped(Translator::translate(parameterised, statement, clock_->now(), updatable),
                     statement),
        updatable);
    if (result.shaped.translation.readsClock)
        return result;
    if (!cached)
        remember(byShape, parameterised.shape, result.shaped);
    if (std::optional<ScannedShape> scanned =
            scan.plain ? ScannedShape::of(parameterised, scan) : std::nullopt)
        remember(byScan_[updatable ? 1 : 0], scan.hash, Scanned{*scanned, result.shaped});
    return result;
}

// The connection is not consulted; a text hit is used before any insert could evict it.
Plan SqliteEmulation::plan(const QString& statement, bool updatable, const QSqlDatabase&)
{
    if (const Known* known = byText_[updatable ? 1 : 0].object(statement))
        return planOf(*known, updatable, statement);
    return planOf(translated(statement, updatable), updatable, statement);
}

Plan SqliteEmulation::planOf(const Known& known, bool updatable, const QString& statement)
{
    return known.shaped.procedure ? procedurePlan(known.shaped, updatable, statement) : known.plan;
}

// A procedure without an "-- updates:" header can be read but not updated.
Plan SqliteEmulation::procedurePlan(const Shaped& shaped, bool updatable, const QString& statement)
{
    const Procedure& procedure = *shaped.procedure;
    if (updatable && procedure.baseTable.isEmpty())
        throw Error(
            QStringLiteral("The rows of procedure %1 cannot be updated.").arg(procedure.name),
            statement);
    Plan plan = updatable ? identityPlan(procedure.baseTable) : Plan();
    // Reading the clock costs more than binding a call: only for the procedures that use it.
    plan.steps =
        ProcedureLibrary::bindAt(procedure, shaped.translation.call,
                                 procedure.readsClock ? serverTime() : ServerTime(), statement);
    return plan;
}

// The calls of one save mostly read the clock within the same millisecond.
const ServerTime& SqliteEmulation::serverTime()
{
    // Formatting is redone only when the moment changes, and the reference holds until the next
    // call.
    const QDateTime now = clock_->now();
    if (!clockRead_.isValid() || now != clockRead_) {
        clockRead_ = now;
        clockWritten_ = ServerTime::at(now);
    }
    return clockWritten_;
}

// A date is stored as its local midnight.
QVariant SqliteEmulation::toDatabase(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QDateTime)
        return Sql::storedDateTime(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return Sql::storedDateTime(value.toDate().startOfDay());
    return value;
}

// The first name, in any letter case, is already the default, so nothing runs.
void SqliteEmulation::setDefaultDatabase(QSqlDatabase&, const QString& name)
{
    if (name.compare(EmbeddedFolder::databaseNames().first(), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("The embedded hospital's default database is %1.")
                        .arg(EmbeddedFolder::databaseNames().first()),
                    QStringLiteral("USE ") + name);
}

bool SqliteEmulation::isHiddenField(const QString& name) const
{
    return name == QLatin1String(rowIdColumn);
}

} // namespace db::tsql
