#include "ServerClock.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <limits>

namespace db {

namespace {

// The system's offset from UTC in the given second. Qt asks the time-zone database (a file
// check) at every local conversion, and a save reads the clock many times a second; an offset
// changes only on a whole second, so one answer serves the whole second.
int localOffsetIn(qint64 second)
{
    thread_local qint64 askedFor = std::numeric_limits<qint64>::min();
    thread_local int offset = 0;
    if (second != askedFor) {
        offset = QDateTime::fromSecsSinceEpoch(second).offsetFromUtc();
        askedFor = second;
    }
    return offset;
}

} // namespace

std::shared_ptr<ServerClock> ServerClock::forFolder(const QString& folder)
{
    static QHash<QString, std::weak_ptr<ServerClock>> clocks;
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString key = QDir(folder).canonicalPath();
    std::shared_ptr<ServerClock> clock = clocks.value(key).lock();
    if (!clock) {
        clock = std::make_shared<ServerClock>();
        clocks.insert(key, clock);
    }
    return clock;
}

QDateTime localNow()
{
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, localOffsetIn(second));
}

QDateTime ServerClock::now() const
{
    return fixed_.isValid() ? fixed_ : localNow();
}

} // namespace db
