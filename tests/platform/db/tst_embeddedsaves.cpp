#include "TestHospital.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

// Saves on the embedded hospital made by several programs at once.
class TestEmbeddedSaves : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsKeepEverySaveOfBoth();
};

namespace {

// A worker program on the hospital, answering one line for each command line.
class Worker {
public:
    explicit Worker(const QString& folder, const QStringList& mode = {})
    {
        process_.start(QStringLiteral(HOSPITAL_WORKER), QStringList{folder} + mode);
        if (!process_.waitForStarted())
            qFatal("The hospital worker does not start: %s", qPrintable(process_.errorString()));
    }
    ~Worker()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished())
            process_.kill();
    }

    QString ask(const QString& command)
    {
        process_.write(command.toUtf8() + '\n');
        return answer();
    }
    // Sends the commands and leaves the answers to be read, for a worker that has to wait.
    void send(const QStringList& commands)
    {
        for (const QString& command : commands)
            process_.write(command.toUtf8() + '\n');
    }
    QString answer()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return QStringLiteral("no answer: ") + process_.readAllStandardError();
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// The number of a "saved N" answer, or -1 for any other answer.
int savedNumber(const QString& answer)
{
    return answer.startsWith(QLatin1String("saved ")) ? answer.mid(6).toInt() : -1;
}

} // namespace

// Program A keeps connections open and saves while program B opens, saves and closes the hospital;
// a save of either is never lost, and no number is drawn twice.
void TestEmbeddedSaves::twoProgramsKeepEverySaveOfBoth()
{
    TestHospital hospital;
    QList<int> saved;
    const auto expectSaved = [&](const QString& answer) {
        saved << savedNumber(answer);
        QVERIFY2(saved.last() > 0, qPrintable(answer));
    };
    const auto runB = [&] {
        Worker b(hospital.folder());
        QCOMPARE(b.ask("connect"), QString("connected 0"));
        expectSaved(b.ask("save 0 B"));
    };
    {
        Worker a(hospital.folder());
        QCOMPARE(a.ask("connect"), QString("connected 0"));
        expectSaved(a.ask("save 0 A"));
        QCOMPARE(a.ask("connect"), QString("connected 1"));
        QCOMPARE(a.ask("connect"), QString("connected 2"));
        runB();
        expectSaved(a.ask("save 1 A"));
        expectSaved(a.ask("save 0 A"));
        runB();

        // B has to wait for A's open save, also when A opens a connection meanwhile.
        QCOMPARE(a.ask("begin 2"), QString("begun"));
        const QString drawn = a.ask("draw 2 A");
        QVERIFY2(drawn.startsWith("drawn "), qPrintable(drawn));
        saved << drawn.mid(6).toInt();
        QCOMPARE(a.ask("connect"), QString("connected 3"));
        Worker waiting(hospital.folder());
        waiting.send({"connect", "save 0 B"});
        waiting.process().waitForFinished(1500);
        QCOMPARE(a.ask("commit 2"), QString("committed"));
        QCOMPARE(waiting.answer(), QString("connected 0"));
        expectSaved(waiting.answer());

        runB();
        for (const char* command : {"save 0 A", "save 1 A", "save 2 A", "save 3 A"})
            expectSaved(a.ask(command));
    }

    auto connection = hospital.connect();
    db::RowSet drawn = connection->open("SELECT Value FROM Clinical_Area..tbDrawn ORDER BY Value");
    QList<int> stored;
    for (; !drawn.eof(); drawn.moveNext())
        stored << drawn.field("Value").toInt();
    std::sort(saved.begin(), saved.end());
    QCOMPARE(stored, saved);
    QCOMPARE(QSet<int>(saved.begin(), saved.end()).size(), saved.size());
    QCOMPARE(connection->open("SELECT LastValue FROM Clinical_Area..tbCounter")
                 .field("LastValue")
                 .toInt(),
             saved.size());
}

QTEST_GUILESS_MAIN(TestEmbeddedSaves)
#include "tst_embeddedsaves.moc"
