#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db::tsql {

// The embedded hospital on disk: one SQLite file per hospital database in one folder, each
// marked with the program's application id so that a foreign folder is never mistaken for it.
class EmbeddedFolder {
public:
    static constexpr int applicationId = 0x45594543; // "EYEC"
    // How long a connection waits for another program's save before it fails.
    static constexpr int busyTimeoutMs = 10000;
    // Makes a SQLite connection wait that long, retrying in short steps: a program saving again
    // and again leaves the files free only for moments, which longer sleeps would miss.
    static void waitForLocks(sqlite3* handle);
    // Per file and connection, in KiB: a search through a large hospital touches thousands of
    // pages and SQLite's default of 2 MiB read them from the file again at every search.
    static constexpr int pageCacheKiB = 16 * 1024;

    // In ATTACH order: the first is the default database for unqualified names.
    static const QStringList& databaseNames();
    static QString filePath(const QString& folder, const QString& database);
    // The main database of every connection, holding no tables: SQLite keeps the record of a
    // commit that spans several of the nine files beside it, which makes that commit atomic.
    static QString mainFilePath(const QString& folder);
    // Empty when the folder holds a hospital database, else why it does not.
    static QString problem(const QString& folder);
    // True when any of the hospital's files is present.
    static bool holdsAnyFile(const QString& folder);
    // True when a file of the hospital's names is present that is not one of its databases.
    static bool holdsForeignFile(const QString& folder);
};

} // namespace db::tsql
