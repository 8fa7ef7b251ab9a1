/*
 * Tests that creating the embedded demo hospital gives a believable, repeatable set of data and
 * never writes over or beside a folder that belongs to something else. initTestCase() builds one
 * reference demo and keeps a connection to it for the read-only checks. dump() reduces every row
 * of every database to one SHA-256 digest, so that any later creation can be compared with the
 * reference. startWorker() runs creation in a separate process, the CREATOR_WORKER program, so
 * that a test can kill a creation half-way or race two of them into the same folder.
 */
#include "HospitalCreator.h"
#include "PasswordHash.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/tsql/EmbeddedFolder.h"
#include "db/tsql/ProcedureLibrary.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using db::tsql::EmbeddedFolder;

// Creating the embedded hospital: a believable demo, the same every time, and never over a
// folder that holds something else.
class TestHospitalCreator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void demoHoldsEveryKindOfPatient_data();
    void demoHoldsEveryKindOfPatient();
    void demoLogInIsStoredAsSaltedHash();
    void demoIsTheSameEveryTime();
    void lastNameSearchUsesAnIndex();
    void lastNameSearchReadsPatientsFromTheNameIndex();
    void refusesAnExistingHospitalUnlessReset();
    void leavesForeignFilesUntouched();
    void connectingToAFolderThatIsNoHospitalFails_data();
    void connectingToAFolderThatIsNoHospitalFails();
    void killedCreationLeavesTheFolderFree();
    void twoCreationsAtOnceLeaveOneHospital();
    void createsBesideOtherFiles();

private:
    static QByteArray dump(const QString& folder);
    static std::unique_ptr<QProcess> startWorker(const QString& folder);

    // One temporary directory holds the reference demo and each test's own subfolders, and it is
    // removed when the test object is destroyed.
    QTemporaryDir dir_;
    QString demo_;
    // Connection to the reference demo, opened once and shared by the checks that only read.
    std::unique_ptr<db::Connection> connection_;
};

void TestHospitalCreator::initTestCase()
{
    demo_ = dir_.filePath("demo");
    hospitaldb::HospitalCreator::create(demo_, hospitaldb::DemoSize::Demo, false);
    // An empty problem() means the new folder is accepted as a complete hospital.
    QVERIFY(EmbeddedFolder::problem(demo_).isEmpty());
    connection_ = db::Connection::connect(db::Connection::embeddedConnectionString(demo_));
}

void TestHospitalCreator::demoHoldsEveryKindOfPatient_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("atLeast");
    // Each statement names its count N, which the test reads. The numbers are lower bounds, so a
    // larger demo still passes.
    QTest::newRow("in-patients") << "select count(*) as N from Patient_Data..tbPatient" << 50;
    QTest::newRow("out-patient visits")
        << "select count(*) as N from Patient_Data..tbOutpatient" << 100;
    QTest::newRow("walk-ins") << "select count(*) as N from Patient_Data..tbCashPatient" << 30;
    QTest::newRow("rooms of every class")
        << "select count(distinct RoomClassID) as N from Build_File..tbCoroom" << 5;
    QTest::newRow("laser procedures with a form type")
        << "select count(*) as N from Build_File..tbcoOtherRevenue where FormType in ('A','B')"
        << 2;
    QTest::newRow("request master rows")
        << "select count(*) as N from Clinical_Area..tbLaserMaster" << 100;
    QTest::newRow("hospital information")
        << "select count(*) as N from Patient_Data..tbHospitalInfo" << 1;
    QTest::newRow("names with an apostrophe")
        << "select count(*) as N from Patient_Data..tbMaster where LastName like '%''%'" << 1;
}

void TestHospitalCreator::demoHoldsEveryKindOfPatient()
{
    QFETCH(QString, statement);
    QFETCH(int, atLeast);
    const int count = connection_->open(statement).field("N").toInt();
    // On failure the message shows the count that was actually found.
    QVERIFY2(count >= atLeast, qPrintable(QString::number(count)));
}

void TestHospitalCreator::demoLogInIsStoredAsSaltedHash()
{
    db::RowSet employee =
        connection_->open("select * from Password..tbEmployee where EmployeeCode = '1001'");
    QCOMPARE(employee.count(), 1);
    const QString stored = employee.field("PasswordHash").toString();
    // The stored value must not contain the password itself, yet must still verify it. The match
    // is case-sensitive, so "Demo" is rejected.
    QVERIFY(!stored.contains("demo"));
    QVERIFY(PasswordHash::matches("demo", stored));
    QVERIFY(!PasswordHash::matches("Demo", stored));
}

// Produces a digest that changes with any value, row order or table order. Two folders therefore
// compare equal only when their contents match exactly.
QByteArray TestHospitalCreator::dump(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
    QSqlDatabase database = connection->database();
    for (const QString& name : EmbeddedFolder::databaseNames()) {
        QSqlQuery tables(database);
        // Tables are read in name order and rows in rowid order, so the digest does not depend on
        // the order in which SQLite lists them.
        tables.exec(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' ORDER BY name")
                .arg(name));
        while (tables.next()) {
            QSqlQuery rows(database);
            rows.exec(QStringLiteral("SELECT * FROM %1.%2 ORDER BY rowid")
                          .arg(name, tables.value(0).toString()));
            while (rows.next())
                for (int i = 0; i < 64 && rows.value(i).isValid(); ++i)
                    hash.addData(rows.value(i).toString().toUtf8() + '\x1f');
        }
    }
    return hash.result();
}

void TestHospitalCreator::demoIsTheSameEveryTime()
{
    const QString again = dir_.filePath("again");
    hospitaldb::HospitalCreator::create(again, hospitaldb::DemoSize::Demo, false);
    // Comparing hex strings makes a failure print both digests in readable form.
    QCOMPARE(dump(again).toHex(), dump(demo_).toHex());
}

void TestHospitalCreator::lastNameSearchUsesAnIndex()
{
    QSqlQuery plan(connection_->database());
    QVERIFY(plan.exec(
        "EXPLAIN QUERY PLAN SELECT * FROM Patient_Data.tbMaster WHERE LastName LIKE 'SAN%'"));
    QString steps;
    while (plan.next())
        steps += plan.value(3).toString() + "\n";
    QVERIFY2(steps.contains("USING INDEX"), qPrintable(steps));
}

// On a large hospital, reading each matching patient's row made the patient list's search slow:
// the name index holds all the search needs of tbMaster.
void TestHospitalCreator::lastNameSearchReadsPatientsFromTheNameIndex()
{
    const QString statement = QStringLiteral("x");
    const db::tsql::ProcedureCall call{
        QStringLiteral("Clinical_Area"),
        QStringLiteral("sp_Laser_Get_Patientbylastname"),
        {QStringLiteral("O"), QStringLiteral("SANTOS"), QStringLiteral("N")}};
    // Finds the same stored procedure the patient list calls and binds it to the given arguments.
    // The first statement it yields is the search itself.
    const auto procedure = db::tsql::ProcedureLibrary::standard().find(call, statement);
    const auto search = db::tsql::ProcedureLibrary::bind(*procedure, call, {}, statement).first();
    QSqlQuery plan(connection_->database());
    QVERIFY(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + search.sql));
    // Values are bound by position, in the order bind() returned them.
    for (const QVariant& value : search.values)
        plan.addBindValue(value);
    QVERIFY(plan.exec());
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    // A covering index means no row of tbMaster is read. The prefix search appears as the range
    // LastName>? AND LastName<?.
    QVERIFY2(steps.contains(QStringLiteral(
                 "SEARCH m USING COVERING INDEX ixMasterName (LastName>? AND LastName<?)")),
             qPrintable(steps.join(QLatin1Char('\n'))));
}

void TestHospitalCreator::refusesAnExistingHospitalUnlessReset()
{
    const QString folder = dir_.filePath("reset");
    hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, false);
    {
        auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
        connection->execute("Delete from Patient_Data..tbHospitalInfo");
    }
    // Creation still refuses after the hospital-information row has been deleted, so it does not
    // rely on that row alone to recognise an existing hospital.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, hospitaldb::HospitalCreator::create(
                                                     folder, hospitaldb::DemoSize::Demo, false));
    auto check = [&] {
        auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
        return connection->open("select count(*) as N from Patient_Data..tbHospitalInfo")
            .field("N")
            .toInt();
    };
    // The refused call wrote nothing, since the deleted row is still absent; only a reset puts it
    // back.
    QCOMPARE(check(), 0);
    hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, true);
    QCOMPARE(check(), 1);
}

void TestHospitalCreator::leavesForeignFilesUntouched()
{
    const QString folder = dir_.filePath("foreign");
    QDir().mkpath(folder);
    // A file that is not a database sits where the Billing database belongs.
    QFile foreign(EmbeddedFolder::filePath(folder, "Billing"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("the accounting department's own file");
    foreign.close();
    // The file is refused both with and without reset, so reset does not overwrite files it did
    // not create.
    for (bool reset : {false, true})
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, reset));
    QVERIFY(foreign.open(QIODevice::ReadOnly));
    QCOMPARE(foreign.readAll(), QByteArray("the accounting department's own file"));
    // No other database was started either, so the refusal comes before anything is written.
    QVERIFY(!QFile::exists(EmbeddedFolder::filePath(folder, "Clinical_Area")));
}

void TestHospitalCreator::connectingToAFolderThatIsNoHospitalFails_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "no/such/folder"
                             << "does not exist";
    QTest::newRow("empty") << ""
                           << "does not exist";
    QTest::newRow("other files") << "others"
                                 << "is not a hospital database";
}

void TestHospitalCreator::connectingToAFolderThatIsNoHospitalFails()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    // An empty folder name stays empty instead of becoming the temporary directory itself.
    const QString path = folder.isEmpty() ? folder : dir_.filePath(folder);
    // Only the "others" case makes a real folder, and it leaves it empty.
    if (folder == "others")
        QDir().mkpath(path);
    try {
        db::Connection::connect(db::Connection::embeddedConnectionString(path));
        QFAIL("connected");
    } catch (const db::Error& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    // A failed connect must not leave a database file behind in the folder.
    QVERIFY(!EmbeddedFolder::holdsAnyFile(path));
}

std::unique_ptr<QProcess> TestHospitalCreator::startWorker(const QString& folder)
{
    auto worker = std::make_unique<QProcess>();
    // The worker's output goes straight to the test's own output, including the message it prints
    // before exiting with code 1.
    worker->setProcessChannelMode(QProcess::ForwardedChannels);
    worker->start(QStringLiteral(CREATOR_WORKER), {folder});
    // Under load its first file can appear before the event loop hears that it started.
    worker->waitForStarted();
    return worker;
}

namespace {

bool holdsADatabaseFile(const QString& root)
{
    // Searches the whole tree below root and returns at the first *.db file, so files that
    // creation places outside the target folder count too.
    QDirIterator files(root, {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext();
}

} // namespace

void TestHospitalCreator::killedCreationLeavesTheFolderFree()
{
    const QString root = dir_.filePath(QStringLiteral("killed"));
    const QString folder = root + QStringLiteral("/hospital");
    QVERIFY(QDir().mkpath(root));
    auto worker = startWorker(folder);
    // Waits up to 60 seconds for creation to write its first database file somewhere under root.
    QTRY_VERIFY_WITH_TIMEOUT(holdsADatabaseFile(root), 60000);
    // Still running here means the kill below interrupts creation instead of arriving after it has
    // finished.
    QCOMPARE(worker->state(), QProcess::Running);
    worker->kill();
    QVERIFY(worker->waitForFinished());

    // The interrupted run must not leave any hospital file in the target folder.
    QVERIFY(!EmbeddedFolder::holdsAnyFile(folder));
    // What the killed run left beside it does not stand in the way.
    hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, false);
    QCOMPARE(EmbeddedFolder::problem(folder), QString());
    QCOMPARE(dump(folder), dump(demo_));
    // Open to the department as any folder made here, not private like a temporary one.
    QCOMPARE(QFileInfo(folder).permissions(), QFileInfo(root).permissions());
}

void TestHospitalCreator::twoCreationsAtOnceLeaveOneHospital()
{
    const QString root = dir_.filePath(QStringLiteral("twice"));
    const QString folder = root + QStringLiteral("/hospital");
    QVERIFY(QDir().mkpath(root));
    auto first = startWorker(folder);
    auto second = startWorker(folder);
    for (QProcess* worker : {first.get(), second.get()}) {
        // Each worker may take up to 600000 ms (ten minutes) and must exit normally with code 0,
        // including the one that finds another creation under way.
        QVERIFY(worker->waitForFinished(600000));
        QCOMPARE(worker->exitStatus(), QProcess::NormalExit);
        QCOMPARE(worker->exitCode(), 0);
    }
    QCOMPARE(EmbeddedFolder::problem(folder), QString());
    QCOMPARE(dump(folder), dump(demo_));
    // The second one made leaves nothing behind.
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("hospital")});
}

void TestHospitalCreator::createsBesideOtherFiles()
{
    const QString folder = dir_.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    QFile notes(folder + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("kept");
    notes.close();
    // Creating into a folder that already holds an unrelated file must succeed.
    hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, false);
    QCOMPARE(EmbeddedFolder::problem(folder), QString());
    QCOMPARE(dump(folder), dump(demo_));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("kept"));
    // No other entry starting with "shared" may remain beside the folder after creation.
    QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("shared*")}, QDir::AllEntries),
             QStringList{QStringLiteral("shared")});
}

// Runs the tests without a GUI application, since nothing here shows a window.
QTEST_GUILESS_MAIN(TestHospitalCreator)
#include "tst_hospitalcreator.moc"
