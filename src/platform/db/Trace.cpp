#include "Trace.h"

#include <QDateTime>

namespace db {

namespace {

// The file holds patient data: readable by its owner alone, and bounded.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr qint64 fileLimit = 4 * 1024 * 1024;

// Past its limit the file keeps its newest half, cut at a line's start.
void keepNewest(QFile& file)
{
    if (file.size() <= fileLimit)
        return;
    QFile reader(file.fileName());
    if (!reader.open(QIODevice::ReadOnly) || !reader.seek(file.size() - fileLimit / 2))
        return;
    QByteArray newest = reader.readAll();
    newest.remove(0, newest.indexOf('\n') + 1);
    file.resize(0);
    file.write(newest);
    file.flush();
}

} // namespace

void Trace::record(const QString& statement, const QString& error)
{
    entries_.append({statement, error});
    if (!file_.isOpen())
        return;
    const QString when = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    const QString outcome =
        error.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error: ") + error;
    file_.write(
        (when + QLatin1Char('\t') + statement + QLatin1Char('\t') + outcome + QLatin1Char('\n'))
            .toUtf8());
    file_.flush();
    keepNewest(file_);
}

QList<TraceEntry> Trace::entries() const
{
    QList<TraceEntry> list;
    list.reserve(entries_.size());
    for (qsizetype i = entries_.firstIndex(); i <= entries_.lastIndex(); ++i)
        list.append(entries_.at(i));
    return list;
}

QStringList Trace::statements() const
{
    QStringList list;
    list.reserve(entries_.size());
    for (qsizetype i = entries_.firstIndex(); i <= entries_.lastIndex(); ++i)
        list.append(entries_.at(i).statement);
    return list;
}

bool Trace::setFile(const QString& path)
{
    file_.close();
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    // Opening keeps the permissions of a file that exists; they are narrowed as well.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, ownerOnly) ||
        !file_.setPermissions(ownerOnly)) {
        file_.close();
        return false;
    }
    keepNewest(file_);
    return true;
}

} // namespace db
