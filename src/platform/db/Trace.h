#pragma once

#include <QContiguousCache>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct TraceEntry {
    QString statement;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Every statement a connection sends, with its outcome. Keeps the last 5,000 in memory for tests
// and support (a ring, oldest first: the entries are read in order, never looked up, so a cache
// keyed by statement would not fit); optionally appends each one to a file.
class Trace {
public:
    void record(const QString& statement, const QString& error = {});
    QList<TraceEntry> entries() const;
    QStringList statements() const;
    void clear() { entries_.clear(); }
    // Empty path switches the file off. Returns false when the file cannot be opened.
    bool setFile(const QString& path);

private:
    static constexpr qsizetype memoryLimit = 5000;
    QContiguousCache<TraceEntry> entries_{memoryLimit};
    QFile file_;
};

} // namespace db
