#include "HospitalCreator.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/tsql/EmbeddedFolder.h"
#include "db/tsql/Tokenizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace hospitaldb {

namespace {

using db::tsql::EmbeddedFolder;

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

void run(QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        fail(QStringLiteral("%1\nStatement: %2").arg(query.lastError().text(), sql));
}

QString schemaText(const QString& database)
{
    QFile file(QStringLiteral(":/hospitaldb/schema/%1.sql").arg(database));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("The schema of %1 is missing from the program.").arg(database));
    return QString::fromUtf8(file.readAll());
}

// A sibling of the folder to make the hospital in, under a name no other program uses; made with
// the usual permissions, unlike a temporary folder, so that a shared hospital stays readable to
// the department once moved into place. Removed unless it was moved.
class Staging {
public:
    explicit Staging(const QString& target)
    {
        for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
            const QString candidate =
                target + QStringLiteral(".creating-%1")
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            if (QDir().mkdir(candidate))
                path_ = candidate;
        }
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging()
    {
        if (!path_.isEmpty())
            QDir(path_).removeRecursively();
    }
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace

void HospitalCreator::create(const QString& folder, DemoSize size, bool reset)
{
    if (EmbeddedFolder::holdsForeignFile(folder))
        fail(QStringLiteral("The folder \"%1\" holds files that are not a hospital database; it is "
                            "left untouched.")
                 .arg(folder));
    if (EmbeddedFolder::holdsAnyFile(folder)) {
        if (!reset)
            fail(QStringLiteral("The folder \"%1\" already holds a hospital database; give --reset "
                                "to replace it.")
                     .arg(folder));
        removeFiles(folder);
    }
    // Made beside the folder and moved in whole: a run killed half-way leaves no partial hospital
    // in the folder, which every later log-in would refuse.
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QDir().mkpath(QFileInfo(target).path()))
        fail(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    const Staging staging(target);
    if (staging.path().isEmpty())
        fail(QStringLiteral("Cannot create a folder beside \"%1\".").arg(folder));
    for (const QString& database : EmbeddedFolder::databaseNames())
        createSchema(staging.path(), database);
    fill(staging.path(), size);
    moveInto(staging.path(), target);
}

// Another program making the hospital at the same time may place its own first: that one is kept
// and this one leaves with its staging folder.
void HospitalCreator::moveInto(const QString& staging, const QString& folder)
{
    // Succeeds only on an empty folder, which then makes room for the one atomic rename.
    QDir().rmdir(folder);
    if (QDir().rename(staging, folder))
        return;
    if (!QFileInfo(folder).isDir())
        fail(QStringLiteral("Cannot move the new hospital into \"%1\".").arg(folder));
    // The folder holds other files too: the first database file claims it, the rest follow.
    const QString claim =
        QFileInfo(EmbeddedFolder::filePath(staging, EmbeddedFolder::databaseNames().first()))
            .fileName();
    QStringList names = QDir(staging).entryList(QDir::Files);
    names.removeOne(claim);
    names.prepend(claim);
    for (const QString& name : std::as_const(names)) {
        if (QFile::rename(QDir(staging).filePath(name), QDir(folder).filePath(name)))
            continue;
        if (name == claim && EmbeddedFolder::holdsAnyFile(folder))
            return;
        if (name != claim)
            removeFiles(folder);
        fail(QStringLiteral("Cannot move %1 into \"%2\".").arg(name, folder));
    }
}

void HospitalCreator::createSchema(const QString& folder, const QString& database)
{
    const QString name = QStringLiteral("create-") + database;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(EmbeddedFolder::filePath(folder, database));
        if (!file.open())
            fail(file.lastError().text());
        run(file, QStringLiteral("PRAGMA application_id = %1").arg(EmbeddedFolder::applicationId));
        const auto statements = db::tsql::splitStatements(db::tsql::tokenize(schemaText(database)));
        for (const auto& statement : statements)
            run(file, db::tsql::render(statement).trimmed());
        file.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void HospitalCreator::fill(const QString& folder, DemoSize size)
{
    auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
    QSqlDatabase database = connection->database();
    for (const QString& name : EmbeddedFolder::databaseNames()) {
        run(database, QStringLiteral("PRAGMA %1.synchronous = OFF").arg(name));
        run(database, QStringLiteral("PRAGMA %1.cache_size = -65536").arg(name));
    }
    db::Transaction transaction(*connection);
    generateDemoHospital(database, size);
    transaction.commit();
}

void HospitalCreator::removeFiles(const QString& folder)
{
    QStringList paths = {EmbeddedFolder::mainFilePath(folder)};
    for (const QString& database : EmbeddedFolder::databaseNames())
        paths << EmbeddedFolder::filePath(folder, database);
    for (const QString& path : std::as_const(paths))
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")})
            QFile::remove(path + suffix);
}

} // namespace hospitaldb
