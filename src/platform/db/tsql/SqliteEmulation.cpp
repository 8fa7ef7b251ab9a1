#include "SqliteEmulation.h"

#include "EmbeddedFolder.h"
#include "ProcedureLibrary.h"
#include "db/Error.h"
#include "db/Sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace db::tsql {

namespace {

void run(QSqlDatabase& database, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw Error(query.lastError().text(), sql);
}

void remember(QCache<QString, Translation>& cache, const QString& key,
              const Translation& translation)
{
    cache.insert(key, new Translation(translation));
}

// Per file and connection, in KiB: a search through a large hospital touches thousands of pages
// and SQLite's default of 2 MiB read them from the file again at every search.
constexpr int pageCacheKiB = 16 * 1024;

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
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        EmbeddedFolder::waitForLocks(*static_cast<sqlite3* const*>(handle.constData()));
    for (const QString& name : EmbeddedFolder::databaseNames()) {
        run(database, QStringLiteral("ATTACH DATABASE ? AS %1").arg(name),
            {EmbeddedFolder::filePath(folder_, name)});
        run(database, QStringLiteral("PRAGMA %1.journal_mode = TRUNCATE").arg(name));
        run(database, QStringLiteral("PRAGMA %1.synchronous = FULL").arg(name));
        run(database, QStringLiteral("PRAGMA %1.cache_size = %2").arg(name).arg(-pageCacheKiB));
    }
}

Translation SqliteEmulation::translated(const QString& statement, bool updatable)
{
    auto& byText = byText_[updatable ? 1 : 0];
    auto& byShape = byShape_[updatable ? 1 : 0];
    if (const Translation* cached = byText.object(statement))
        return *cached;
    const Parameterised parameterised = Translator::parameterise(statement);
    Translation translation;
    if (const Translation* cached = byShape.object(parameterised.shape)) {
        translation = Translator::withValues(*cached, parameterised.values);
    } else {
        translation = Translator::translate(parameterised, statement, clock_->now(), updatable);
        if (translation.readsClock)
            return translation;
        remember(byShape, parameterised.shape, translation);
    }
    remember(byText, statement, translation);
    return translation;
}

Plan SqliteEmulation::plan(const QString& statement, bool updatable, const QSqlDatabase&)
{
    const Translation translation = translated(statement, updatable);
    if (translation.isProcedure)
        return procedurePlan(translation, updatable, statement);
    Plan plan = updatable ? identityPlan(translation.baseTable) : Plan();
    plan.steps.append({translation.sql, translation.values});
    return plan;
}

Plan SqliteEmulation::procedurePlan(const Translation& translation, bool updatable,
                                    const QString& statement)
{
    const auto procedure = procedures_.find(translation.call, statement);
    if (updatable && procedure->baseTable.isEmpty())
        throw Error(
            QStringLiteral("The rows of procedure %1 cannot be updated.").arg(procedure->name),
            statement);
    Plan plan = updatable ? identityPlan(procedure->baseTable) : Plan();
    for (const BoundStatement& bound :
         ProcedureLibrary::bind(*procedure, translation.call, clock_->now(), statement))
        plan.steps.append({bound.sql, bound.values});
    return plan;
}

QVariant SqliteEmulation::toDatabase(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QDateTime)
        return Sql::storedDateTime(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return Sql::storedDateTime(value.toDate().startOfDay());
    return value;
}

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
