/*
 * Filters a trace's statements by a prefix, ignoring case, and keeps them in order.
 * lastStartingWith reuses that list and returns its final entry, or an empty QString when nothing
 * matches.
 */
#include "Statements.h"

#include "db/Trace.h"

QStringList Statements::startingWith(const db::Trace& trace, const QString& prefix)
{
    QStringList matching;
    for (const QString& statement : trace.statements())
        if (statement.startsWith(prefix, Qt::CaseInsensitive))
            matching << statement;
    return matching;
}

QString Statements::lastStartingWith(const db::Trace& trace, const QString& prefix)
{
    const QStringList matching = startingWith(trace, prefix);
    return matching.isEmpty() ? QString() : matching.last();
}
