/*
 * Checks that saves on the embedded hospital stay whole when several processes share its folder,
 * when a process is killed in the middle of a two-database save, and when the disk fills up, and
 * that opening a folder left in WAL mode switches its files to rollback journals. Worker runs the
 * hospital worker program as a child process and exchanges one line per command with it over its
 * standard input and output. FillingDisk installs a SQLite VFS as the default, so files opened
 * after it count their growth against a byte budget that the test lowers and lifts. Each test
 * builds its own TestHospital, and the full-disk test creates the disk before the hospital so that
 * the hospital's files are opened through it.
 */
#include "TestHospital.h"
#include "db/Error.h"
#include "db/tsql/EmbeddedFolder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <sqlite3.h>

// Saves on the embedded hospital made by several programs at once.
class TestEmbeddedSaves : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsKeepEverySaveOfBoth();
    void aKilledProgramLeavesEachSaveWholeOrAbsent();
    void aFullDiskLeavesEachSaveWholeOrAbsent();
    void aFolderInWalModeTakesRollbackJournals();
};

namespace {

// A worker program on the hospital, answering one line for each command line.
class Worker {
public:
    // The folder is always the worker's first argument and the mode, e.g. {"tally"}, follows it;
    // if the program fails to start, qFatal aborts the whole test run rather than letting tests
    // hang waiting for answers.
    explicit Worker(const QString& folder, const QStringList& mode = {})
    {
        process_.start(QStringLiteral(HOSPITAL_WORKER), QStringList{folder} + mode);
        if (!process_.waitForStarted())
            qFatal("The hospital worker does not start: %s", qPrintable(process_.errorString()));
    }
    // Closing the write channel ends the worker's input, so its read loop finishes and it exits; a
    // worker that is still running after waitForFinished's default wait is killed. Tally workers
    // are killed by the test before this point.
    ~Worker()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished())
            process_.kill();
    }

    // The worker answers each command with exactly one line, so ask blocks until that line
    // arrives.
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
    // Waits up to 30 seconds for each chunk of output until a whole line has arrived. On a timeout
    // it returns "no answer: " followed by the worker's standard error, so the comparison that
    // follows fails and shows why instead of hanging.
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
    // "saved 12" gives 12 and "error ..." gives -1; the bare "saved" that the tally mode prints
    // also gives -1, since it has no space after it.
    return answer.startsWith(QLatin1String("saved ")) ? answer.mid(6).toInt() : -1;
}

// A disk that fills up: while installed, writes that grow the files by more than the room left
// fail as on a full disk. Every other call goes to the default file system of SQLite.
class FillingDisk {
public:
    // The default VFS is copied whole, so every entry except xOpen stays the real one. szOsFile
    // grows by the wrapper's header so that SQLite allocates room for the real file directly
    // behind it. The second argument 1 makes this VFS the default for every connection opened
    // afterwards.
    FillingDisk()
    {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "filling-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // After unregistering, files opened later go through SQLite's default file system again.
    ~FillingDisk() { sqlite3_vfs_unregister(&vfs_); }

    // Bytes the files may still grow by; -1 for no limit.
    void setRoom(qint64 bytes) { room_ = bytes; }

private:
    // Layout of the block of szOsFile bytes SQLite allocates for each file: the wrapper's base
    // comes first and the real file's own structure starts right after it, at this + 1.
    struct File {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

    // pMethods is cleared before the real open, so that when the open fails SQLite finds no
    // methods and makes no close call through the wrapper.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out)
    {
        file->pMethods = nullptr;
        const int result = real_->xOpen(real_, name, real(file), flags, out);
        if (result == SQLITE_OK)
            file->pMethods = &methods_;
        return result;
    }

    // Only bytes written past the current end of the file count as growth. Example: a 4096-byte
    // write at offset 8192 into a 10000-byte file grows it by 2288; with 2000 bytes of room it
    // fails with SQLITE_FULL before anything is written, and with 3000 bytes it leaves 712.
    // Overwrites inside the file and a room of -1 are never limited.
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
    {
        sqlite3_file* target = real(file);
        sqlite3_int64 size = 0;
        target->pMethods->xFileSize(target, &size);
        const qint64 growth = std::max<qint64>(0, offset + amount - size);
        if (growth > 0 && room_ >= 0) {
            if (growth > room_)
                return SQLITE_FULL;
            room_ -= growth;
        }
        return target->pMethods->xWrite(target, data, amount, offset);
    }

    // The state is static because the method table holds capture-free lambdas that carry no
    // instance, so two FillingDisks alive at once would share it.
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    // -1 means no limit, which is the value both at start and after the test lifts the limit.
    static inline std::atomic<qint64> room_{-1};
    // A version 3 method table, so the shared-memory and fetch entries used by WAL mode and
    // memory-mapped reads also reach the real file. Each entry forwards to the real file's own
    // method through real(); write is the only one that checks the room.
    static inline const sqlite3_io_methods methods_ = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        },
        write,
        [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* held) {
            return real(f)->pMethods->xCheckReservedLock(real(f), held);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** memory) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, memory);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** page) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, page);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        },
    };
};

// Reads the first field of the first row as an int; the tests use it for count(*) and for
// single-value selects.
int valueOf(db::Connection& connection, const QString& statement)
{
    return connection.open(statement).field(0).toInt();
}

} // namespace

// Program A keeps connections open and saves while program B opens, saves and closes the hospital;
// a save of either is never lost, and no number is drawn twice.
void TestEmbeddedSaves::twoProgramsKeepEverySaveOfBoth()
{
    // saved collects every number either program reported, including one drawn inside an open
    // transaction; at the end it is compared with the rows of tbDrawn and with the counter.
    TestHospital hospital;
    QList<int> saved;
    const auto expectSaved = [&](const QString& answer) {
        saved << savedNumber(answer);
        QVERIFY2(saved.last() > 0, qPrintable(answer));
    };
    // Each call starts a new process that opens its own connection, saves once and exits when b is
    // destroyed, so the hospital is opened and closed while A keeps its connections open.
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
        // The number drawn counts as saved even though its transaction is still open, because the
        // commit below makes it permanent.
        const QString drawn = a.ask("draw 2 A");
        QVERIFY2(drawn.startsWith("drawn "), qPrintable(drawn));
        saved << drawn.mid(6).toInt();
        QCOMPARE(a.ask("connect"), QString("connected 3"));
        // Both commands are sent without waiting for answers. waitForFinished(1500) only pauses
        // for 1.5 seconds, since the worker cannot exit while its input stays open; this gives the
        // connect time to happen and the save time to block on A's open transaction before A
        // commits.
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

    // Once every worker has exited, the stored numbers must be exactly the saved ones in order and
    // none may repeat. The counter must equal the number of saves, since each save advances it by
    // one from the fresh hospital's 0.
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

// A program killed at any moment of its two-database saves: each is in both files or in neither.
void TestEmbeddedSaves::aKilledProgramLeavesEachSaveWholeOrAbsent()
{
    // The tally table is created through the raw QSqlDatabase with SQLite's one-dot schema syntax,
    // and seeded with 0 to match the counter's starting value, because the tally worker updates it
    // in every save.
    TestHospital hospital;
    {
        auto connection = hospital.connect();
        QSqlQuery query(connection->database());
        QVERIFY(query.exec("CREATE TABLE Patient_Data.tbTally (Value INTEGER)"));
        QVERIFY(query.exec("INSERT INTO Patient_Data.tbTally VALUES (0)"));
    }
    // The fixed seed 11 makes the waits and kill moments the same on every run.
    QRandomGenerator random(11);
    QStringList torn;
    int told = 0;
    int saves = 0;
    for (int kill = 0; kill < 200; ++kill) {
        {
            Worker worker(hospital.folder(), {"tally"});
            QCOMPARE(worker.answer(), QString("ready"));
            // Reads 0 to 2 "saved" lines, adding them to told, then sleeps up to 30 ms, so that
            // kills fall at varied points of the loop, including during a commit.
            for (int wait = random.bounded(3); wait > 0; --wait, ++told)
                QCOMPARE(worker.answer(), QString("saved"));
            QThread::usleep(random.bounded(30000));
            worker.process().kill();
            worker.process().waitForFinished();
        }
        // A fresh connection after each kill must see the counter and the tally equal; each
        // mismatch is listed as "counter/tally" in the failure message.
        auto connection = hospital.connect();
        saves = valueOf(*connection, "SELECT LastValue FROM Clinical_Area..tbCounter");
        const int tally = valueOf(*connection, "SELECT Value FROM Patient_Data..tbTally");
        if (saves != tally)
            torn << QStringLiteral("%1/%2").arg(saves).arg(tally);
    }
    QVERIFY2(torn.isEmpty(), qPrintable(torn.join(", ")));
    // saves holds the last round's counter, which includes the committed saves of all 200 rounds;
    // every save that was told came after its commit, so it must be counted there.
    QVERIFY(saves >= told);
}

// A disk that fills at any point of a two-database save: the save is whole and reported saved,
// or absent and reported failed.
void TestEmbeddedSaves::aFullDiskLeavesEachSaveWholeOrAbsent()
{
    // The disk is created before the hospital, so the connection opened below writes its files
    // through the filling VFS.
    FillingDisk disk;
    TestHospital hospital;
    auto connection = hospital.connect();
    // 6000 characters go into each of the two inserts, so every save has to grow both database
    // files.
    const QString text(6000, QLatin1Char('x'));
    int saved = 0;
    int refused = 0;
    // The room goes from 0 to 40000 in steps of 500, which makes 81 rounds; each round uses its
    // own id, e.g. a room of 1500 gives id 103, so rows left over from earlier rounds never match.
    for (int room = 0; room <= 40000; room += 500) {
        const int id = 100 + room / 500;
        disk.setRoom(room);
        bool reported = false;
        try {
            db::Transaction transaction(*connection);
            connection->execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (NoteID, Owner, "
                                               "Body) VALUES (%1, 'DISK', '%2')")
                                    .arg(id)
                                    .arg(text));
            connection->execute(QStringLiteral("INSERT INTO Patient_Data..tbMaster (HospNum, "
                                               "LastName) VALUES ('%1', '%2')")
                                    .arg(id)
                                    .arg(text));
            transaction.commit();
            reported = true;
        } catch (const db::Error&) {
        }
        // The limit is lifted before reading back, so the checks themselves cannot fail for lack
        // of room.
        disk.setRoom(-1);
        auto reader = hospital.connect();
        const int notes = valueOf(
            *reader,
            QStringLiteral("SELECT count(*) FROM Clinical_Area..tbNote WHERE NoteID = %1").arg(id));
        const int patients = valueOf(
            *reader,
            QStringLiteral("SELECT count(*) FROM Patient_Data..tbMaster WHERE HospNum = '%1'")
                .arg(id));
        const QByteArray round = QStringLiteral("with room for %1 bytes").arg(room).toUtf8();
        // The note and the patient must both be present or both absent, and present exactly when
        // commit returned without throwing.
        QVERIFY2(notes == patients, round.constData());
        QVERIFY2(notes == (reported ? 1 : 0), round.constData());
        ++(reported ? saved : refused);
    }
    // The range of room has to produce both outcomes; otherwise a full disk was never hit, or was
    // never escaped.
    QVERIFY(saved > 0);
    QVERIFY(refused > 0);
}

// A folder of an earlier version, its files in WAL mode, where each file would commit on its own.
void TestEmbeddedSaves::aFolderInWalModeTakesRollbackJournals()
{
    using db::tsql::EmbeddedFolder;
    TestHospital hospital;
    for (const QString& name : EmbeddedFolder::databaseNames()) {
        {
            // The file is opened directly under its own connection name and switched to WAL mode.
            // The inner scope destroys the QSqlDatabase handle before removeDatabase, which Qt
            // requires for the connection to be removed while no handle to it is left.
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "earlier");
            file.setDatabaseName(EmbeddedFolder::filePath(hospital.folder(), name));
            QVERIFY(file.open());
            QVERIFY(QSqlQuery(file).exec("PRAGMA journal_mode = WAL"));
        }
        QSqlDatabase::removeDatabase("earlier");
    }
    // Opening the hospital has to switch every file back to the "truncate" journal mode and leave
    // no -wal file beside it.
    auto connection = hospital.connect();
    for (const QString& name : EmbeddedFolder::databaseNames()) {
        QSqlQuery query(connection->database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA %1.journal_mode").arg(name)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("truncate"));
        QVERIFY(!QFile::exists(EmbeddedFolder::filePath(hospital.folder(), name) + "-wal"));
    }
}

QTEST_GUILESS_MAIN(TestEmbeddedSaves)
#include "tst_embeddedsaves.moc"
