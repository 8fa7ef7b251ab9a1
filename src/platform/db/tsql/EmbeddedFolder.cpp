#include "EmbeddedFolder.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace db::tsql {

namespace {

// The application id of a SQLite file, 0 for another file, and in *failure why a SQLite file
// could not be read. Read through SQLite, never by opening the file another way: closing any
// other descriptor of the file would drop the locks that this process's connections hold on it.
int applicationIdOf(const QString& path, QString* failure = nullptr)
{
    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    int id = 0;
    // Read-write, so that a save cut short by a killed program is rolled back before reading.
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                 SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(handle, EmbeddedFolder::busyTimeoutMs);
        result = sqlite3_prepare_v2(handle, "PRAGMA application_id", -1, &statement, nullptr);
    }
    if (result == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        id = sqlite3_column_int(statement, 0);
    else if ((sqlite3_errcode(handle) & 0xff) != SQLITE_NOTADB && failure)
        *failure = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return id;
}

} // namespace

const QStringList& EmbeddedFolder::databaseNames()
{
    static const QStringList names = {
        QStringLiteral("Clinical_Area"), QStringLiteral("Patient_Data"),
        QStringLiteral("Build_File"),    QStringLiteral("Billing"),
        QStringLiteral("Cardio"),        QStringLiteral("Station"),
        QStringLiteral("Password"),      QStringLiteral("Reports"),
        QStringLiteral("Laboratory"),
    };
    return names;
}

QString EmbeddedFolder::filePath(const QString& folder, const QString& database)
{
    return QDir(folder).filePath(database + QStringLiteral(".db"));
}

QString EmbeddedFolder::mainFilePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Hospital.db"));
}

QString EmbeddedFolder::problem(const QString& folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return QStringLiteral("The data folder \"%1\" does not exist.").arg(folder);
    for (const QString& name : databaseNames()) {
        const QString path = filePath(folder, name);
        if (!QFile::exists(path))
            return QStringLiteral("The folder \"%1\" is not a hospital database: %2 is missing.")
                .arg(folder, QDir::toNativeSeparators(path));
        QString failure;
        const int id = applicationIdOf(path, &failure);
        if (!failure.isEmpty())
            return QStringLiteral("The folder \"%1\" cannot be read: %2: %3")
                .arg(folder, QDir::toNativeSeparators(path), failure);
        if (id != applicationId)
            return QStringLiteral(
                       "The folder \"%1\" is not a hospital database: %2 is not one of its files.")
                .arg(folder, QDir::toNativeSeparators(path));
    }
    return {};
}

bool EmbeddedFolder::holdsAnyFile(const QString& folder)
{
    for (const QString& name : databaseNames())
        if (QFile::exists(filePath(folder, name)))
            return true;
    return false;
}

bool EmbeddedFolder::holdsForeignFile(const QString& folder)
{
    for (const QString& name : databaseNames()) {
        const QString path = filePath(folder, name);
        if (QFile::exists(path) && applicationIdOf(path) != applicationId)
            return true;
    }
    return false;
}

} // namespace db::tsql
