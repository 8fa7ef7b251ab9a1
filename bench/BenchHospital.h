#pragma once

#include "HospitalCreator.h"
#include "db/tsql/EmbeddedFolder.h"

#include <QDir>
#include <QString>
#include <iostream>
#include <sqlite3.h>

// The hospital a benchmark runs on, in bench-data/<name>, created on first use (the bench size
// takes about a minute) and never committed.
inline QString benchHospital(const QString& name = QStringLiteral("bench"),
                             hospitaldb::DemoSize size = hospitaldb::DemoSize::Bench)
{
    const QString folder = QDir(QStringLiteral(BENCH_DATA_DIR)).filePath(name);
    if (!db::tsql::EmbeddedFolder::problem(folder).isEmpty()) {
        std::cerr << "Creating the " << name.toStdString() << " hospital in "
                  << folder.toStdString() << " ...\n";
        hospitaldb::HospitalCreator::create(folder, size, true);
    }
    return folder;
}

// A raw SQLite connection with the nine databases attached as the gateway attaches them.
inline sqlite3* rawConnection(const QString& folder)
{
    sqlite3* handle = nullptr;
    sqlite3_open(db::tsql::EmbeddedFolder::mainFilePath(folder).toUtf8().constData(), &handle);
    sqlite3_busy_timeout(handle, db::tsql::EmbeddedFolder::busyTimeoutMs);
    for (const QString& name : db::tsql::EmbeddedFolder::databaseNames()) {
        const std::string sql =
            QStringLiteral("ATTACH DATABASE '%1' AS %2; PRAGMA %2.journal_mode = TRUNCATE; "
                           "PRAGMA %2.synchronous = FULL; PRAGMA %2.cache_size = %3")
                .arg(db::tsql::EmbeddedFolder::filePath(folder, name), name)
                .arg(-db::tsql::EmbeddedFolder::pageCacheKiB)
                .toStdString();
        sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
    }
    return handle;
}
