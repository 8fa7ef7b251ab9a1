/*
 * Runs SqlConsole in process, on string-backed streams, against a fresh hospital folder for each
 * test function. run gives the console the three streams and the arguments, flushes output and
 * error, and returns the exit code with both texts, so a test sees what a user would see. The exit
 * code tells the outcomes apart: 0 for success, 1 when a statement fails, 2 for an unknown
 * argument.
 */
#include "SqlConsole.h"
#include "TestHospital.h"

#include <QtTest>

// The console as a support person uses it: one statement or a stream of them, a table or CSV,
// and a clear failure that leaves the data folder as it was.
class TestSqlConsole : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so changes such as the counter update never
    // carry into the next test.
    void init();
    void runs_data();
    void runs();
    void readsStatementsFromStandardInput();
    void refusesToOverwriteAFolder_data();
    void refusesToOverwriteAFolder();
    void tellsHowToUseIt_data();
    void tellsHowToUseIt();

private:
    struct Outcome {
        int code;
        QString out;
        QString err;
    };
    Outcome run(const QStringList& arguments, const QString& input = {});

    std::unique_ptr<TestHospital> hospital_;
};

void TestSqlConsole::init()
{
    hospital_ = std::make_unique<TestHospital>();
}

TestSqlConsole::Outcome TestSqlConsole::run(const QStringList& arguments, const QString& input)
{
    // The reader needs a QString it can point at, so the const input is copied first.
    QString inText = input;
    QString outText;
    QString errText;
    QTextStream in(&inText);
    QTextStream out(&outText);
    QTextStream err(&errText);
    SqlConsole console(in, out, err);
    const int code = console.run(arguments);
    // QTextStream buffers its writes. Without these flushes the strings could be missing the
    // console's last lines.
    out.flush();
    err.flush();
    return {code, outText, errText};
}

void TestSqlConsole::runs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString select = "SELECT NoteID, Owner, Body FROM Clinical_Area..tbNote ORDER BY NoteID";
    // Each column is padded to its widest cell and a NULL prints as nothing. The last column gets
    // no trailing blanks, so row 2 ends at its bar.
    QTest::newRow("aligned table") << QStringList{"-Q", select} << 0
                                   << "NoteID | Owner  | Body\n"
                                      "-------+--------+------\n"
                                      "1      | SANTOS | first\n"
                                      "2      | REYES  |\n"
                                      "3      | CRUZ   | third\n"
                                      "(3 rows)\n"
                                   << "";
    // The unqualified tbNote is found in Clinical_Area. The field that holds a comma and quotes is
    // wrapped in quotes, with its own quotes doubled.
    QTest::newRow("csv")
        << QStringList{"--csv", "-Q", "select Owner, 'a,\"b\"' as Odd from tbNote where NoteID = 1"}
        << 0 << "Owner,Odd\nSANTOS,\"a,\"\"b\"\"\"\n"
        << "";
    // A statement with no result set prints (done) instead of a table.
    QTest::newRow("statement without rows")
        << QStringList{"-Q", "Update tbCounter set LastValue = 3"} << 0 << "(done)\n"
        << "";
    QTest::newRow("failing statement") << QStringList{"-Q", "select * from tbNowhere"} << 1 << ""
                                       << "no such table";
    // len is refused with code 1, and the error quotes the call.
    QTest::newRow("outside the subset")
        << QStringList{"-Q", "select len(Owner) from tbNote"} << 1 << ""
        << "len(";
    QTest::newRow("unknown argument") << QStringList{"--frobnicate"} << 2 << ""
                                      << "usage:";
}

void TestSqlConsole::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Outcome outcome = run(QStringList{"--data", hospital_->folder()} + arguments);
    QCOMPARE(outcome.code, code);
    // An empty expected output on success skips the output check. On failure the output must be
    // empty.
    if (!out.isEmpty() || code != 0)
        QCOMPARE(outcome.out, out);
    // Any text contains an empty expected error, so success rows check no error text.
    QVERIFY2(outcome.err.contains(err), qPrintable(outcome.err));
}

void TestSqlConsole::readsStatementsFromStandardInput()
{
    // Each line is one statement, and blank lines are skipped. The stream stops at the first
    // failure, so the last select never runs.
    const Outcome outcome = run({"--data", hospital_->folder(), "--csv"},
                                "Update tbCounter set LastValue = 7\n\n"
                                "select LastValue from Clinical_Area..tbCounter\n"
                                "select * from tbBroken\n"
                                "select 'never reached' as X\n");
    QCOMPARE(outcome.code, 1);
    // With --csv the update prints nothing, which leaves only the select's result.
    QCOMPARE(outcome.out, QString("LastValue\n7\n"));
    QVERIFY(outcome.err.contains("Statement: select * from tbBroken"));
}

void TestSqlConsole::refusesToOverwriteAFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    // An existing hospital is not overwritten without --reset, and the message names that option.
    QTest::newRow("existing hospital") << QStringList{"--create"} << "--reset";
    // Even with --reset, an unknown size is refused, and the message names --size.
    QTest::newRow("unknown size") << QStringList{"--create", "--size", "huge", "--reset"}
                                  << "--size";
}

void TestSqlConsole::refusesToOverwriteAFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Outcome outcome = run(QStringList{"--data", hospital_->folder()} + arguments);
    QVERIFY(outcome.code != 0);
    QVERIFY2(outcome.err.contains(err), qPrintable(outcome.err));
    // The three fixture notes are still there, so the refused run left the files as they were.
    QCOMPARE(
        run({"--data", hospital_->folder(), "--csv", "-Q", "select count(*) as N from tbNote"}).out,
        QString("N\n3\n"));
}

void TestSqlConsole::tellsHowToUseIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown"); // patterns
    QTest::newRow("help") << QStringList{"--help"}
                          << QStringList{"usage:", "--data <DIR>", "-Q <statement>", "--csv"};
    QTest::newRow("short help") << QStringList{"-h"} << QStringList{"usage:", "--create"};
    // The version line must start the output: a name, a blank, then digits, a dot and digits.
    QTest::newRow("version") << QStringList{"--version"}
                             << QStringList{"^eyecenter-sql \\d+\\.\\d+"};
}

// Neither needs a data folder.
void TestSqlConsole::tellsHowToUseIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shown);
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.code, 0);
    // Help and version write only to standard output.
    QCOMPARE(outcome.err, QString());
    for (const QString& pattern : shown)
        QVERIFY2(outcome.out.contains(QRegularExpression(pattern)), qPrintable(outcome.out));
}

QTEST_GUILESS_MAIN(TestSqlConsole)
#include "tst_sqlconsole.moc"
