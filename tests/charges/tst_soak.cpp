/*
 * Builds a fresh demo hospital in a temporary folder, records its two slip counters and its count
 * of charge lines, then starts eight SOAK_WORKER processes that all save at once. Each worker
 * prints one line per save, either "busy" or the reference number it was given. Once every worker
 * has exited, the test checks that the numbers are unique and complete, that both counters
 * advanced by exactly the work done, and that every line is stored under its number.
 */
#include "HospitalCreator.h"
#include "db/Connection.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

// Eight workstations save in-patient charges on one embedded hospital at once, each through the
// real save. EYECENTER_SOAK_SAVES sets the saves of each (scripts/soak.sh runs 200).
class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void eightWorkstationsKeepEveryNumberAndEverySave();
};

namespace {

constexpr int workstations = 8;
constexpr int linesPerSave = 3;

// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so zero,
// negative or missing values all mean 10 saves per workstation.
int savesEach()
{
    const int configured = qEnvironmentVariableIntValue("EYECENTER_SOAK_SAVES");
    return configured > 0 ? configured : 10;
}

// Returns the first field of the first row as an int, read through a client-side cursor.
int scalar(db::Connection& connection, const QString& statement)
{
    return connection.open(statement, db::Cursor::Client).field(0).toInt();
}

struct Counters {
    int refNum = 0;
    int requestNum = 0;
};

// Each save is expected to advance refNum by one and requestNum by one per line, which the
// comparisons after the run check.
Counters counters(db::Connection& connection)
{
    return {.refNum = scalar(connection, "select ChargeSlip from Clinical_Area..tbLaserSlip"),
            .requestNum = scalar(connection, "select RequestNum from Clinical_Area..tbLaserSlip")};
}

} // namespace

void TestSoak::eightWorkstationsKeepEveryNumberAndEverySave()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("hospital");
    hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, false);
    // The connection and the counts before the run are taken before any worker starts, so later
    // differences count only the workers' saves.
    auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
    const Counters before = counters(*connection);
    const int lineRowsBefore =
        scalar(*connection, "select count(*) from Clinical_Area..tbLaserMaster");

    std::vector<std::unique_ptr<QProcess>> running;
    // Every worker is started before any is waited for, so their saves overlap on the one
    // hospital.
    for (int i = 0; i < workstations; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(SOAK_WORKER, {folder, QString::number(savesEach())});
        QVERIFY2(process->waitForStarted(), qPrintable(process->errorString()));
        running.push_back(std::move(process));
    }
    QStringList refNums;
    int busy = 0;
    for (auto& process : running) {
        // A timeout of -1 waits with no limit; a worker that exits non-zero fails the test with
        // its standard error as the message.
        QVERIFY(process->waitForFinished(-1));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        for (const QString& told :
             QString::fromUtf8(process->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            told == u"busy" ? ++busy : (refNums << told, 0);
    }
    qInfo("%d saves, %d told to try again", int(refNums.size()), busy);

    const int saves = workstations * savesEach();
    QCOMPARE(refNums.size(), saves);
    // A set of the numbers is smaller than the list whenever two workstations were given the same
    // number.
    QCOMPARE(QSet<QString>(refNums.begin(), refNums.end()).size(), saves);
    const Counters after = counters(*connection);
    // With 10 saves each there are 80 saves, so ChargeSlip must rise by 80, and RequestNum and the
    // line rows by 240 each.
    QCOMPARE(after.refNum - before.refNum, saves);
    QCOMPARE(after.requestNum - before.requestNum, saves * linesPerSave);
    QCOMPARE(scalar(*connection, "select count(*) from Clinical_Area..tbLaserMaster") -
                 lineRowsBefore,
             saves * linesPerSave);
    // Every saved charge is stored whole, under the number its workstation was given.
    QCOMPARE(
        scalar(*connection, "select count(*) from Clinical_Area..tbLaserMaster where RefNum in ('" +
                                refNums.join("','") + "')"),
        saves * linesPerSave);
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
