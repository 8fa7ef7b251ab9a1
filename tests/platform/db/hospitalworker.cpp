// A second program on a test hospital, driven by the tests through its standard input: one
// command a line, one answer a line. "tally" instead saves two-database transactions until killed,
// telling each.
#include "db/Connection.h"
#include "db/Error.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>
#include <vector>

namespace {

using Connections = std::vector<std::unique_ptr<db::Connection>>;

// Advances the counter and records the number drawn, as a save does.
int draw(db::Connection& connection, const QString& workstation)
{
    // The counter row is opened client-side and updatable so it can be read, changed and written
    // back through the same row set; callers put this inside a transaction, whole ("save") or
    // spread over "begin", "draw" and "commit".
    db::RowSet counter = connection.open(
        QStringLiteral("SELECT * FROM Clinical_Area..tbCounter WHERE Name = 'slip'"),
        db::Cursor::Client, db::Access::Updatable);
    // Worked example: a stored LastValue of 4 gives 5, which is written back and then recorded in
    // tbDrawn together with the workstation word from the command.
    const int next = counter.field("LastValue").toInt() + 1;
    counter.setField("LastValue", next);
    counter.update();
    connection.execute(QStringLiteral("INSERT INTO Clinical_Area..tbDrawn VALUES (%1, '%2')")
                           .arg(next)
                           .arg(workstation));
    return next;
}

// A command line is split on single spaces: word 0 is the verb, word 1 the index of a connection
// opened earlier, and word 2 the workstation. "connect" answers with the new connection's index,
// so the first is 0, the next 1, and so on.
QString answer(Connections& connections, const QString& folder, const QStringList& command)
{
    const QString verb = command.value(0);
    if (verb == QLatin1String("connect")) {
        connections.push_back(
            db::Connection::connect(db::Connection::embeddedConnectionString(folder)));
        return QStringLiteral("connected %1").arg(connections.size() - 1);
    }
    // Every verb except "connect" needs an index; a missing or non-numeric word reads as 0 through
    // toUInt, and at() throws for an index that has no connection.
    db::Connection& connection = *connections.at(command.value(1).toUInt());
    if (verb == QLatin1String("save")) {
        db::Transaction transaction(connection);
        const int number = draw(connection, command.value(2));
        transaction.commit();
        return QStringLiteral("saved %1").arg(number);
    }
    // "begin", "draw" and "commit" split one save over three commands, so a test can hold a
    // transaction open while another program tries to save.
    if (verb == QLatin1String("begin")) {
        connection.begin();
        return QStringLiteral("begun");
    }
    if (verb == QLatin1String("draw"))
        return QStringLiteral("drawn %1").arg(draw(connection, command.value(2)));
    if (verb == QLatin1String("commit")) {
        connection.commit();
        return QStringLiteral("committed");
    }
    return QStringLiteral("error unknown command %1").arg(verb);
}

// Runs until the process is killed. "ready" tells the test that the connection is open, and each
// "saved" is written only after its commit returned, so the number of lines the test has read is
// never more than the number of committed saves.
[[noreturn]] void tally(const QString& folder)
{
    auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    for (;;) {
        // The counter in one database and the tally in the other move in the same transaction, so
        // a kill at any point must leave them equal.
        db::Transaction transaction(*connection);
        connection->execute(QStringLiteral(
            "UPDATE Clinical_Area..tbCounter SET LastValue = LastValue + 1 WHERE Name = 'slip'"));
        connection->execute(QStringLiteral("UPDATE Patient_Data..tbTally SET Value = Value + 1"));
        transaction.commit();
        out << "saved" << Qt::endl;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString folder = arguments.value(1);
    // In tally mode standard input is never read and the function never returns.
    if (arguments.value(2) == QLatin1String("tally"))
        tally(folder);
    Connections connections;
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString line;
    // Each command gets exactly one answer line, flushed by endl so the test can block on it; a
    // db::Error becomes an "error" line whose message is simplified so that it stays on a single
    // line.
    while (in.readLineInto(&line)) {
        try {
            out << answer(connections, folder, line.split(QLatin1Char(' '))) << Qt::endl;
        } catch (const db::Error& error) {
            out << "error " << error.message().simplified() << Qt::endl;
        }
    }
    return 0;
}
