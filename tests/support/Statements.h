#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Trace;
}

// Statements compared as the server reads them: letter case aside.
namespace Statements {

// The traced statements that begin with the prefix, in the order sent.
QStringList startingWith(const db::Trace& trace, const QString& prefix);
// The last traced statement that begins with the prefix; empty when none does.
QString lastStartingWith(const db::Trace& trace, const QString& prefix);

} // namespace Statements
