/*
 * Exercises the connection's procedure runner and the procedure library with Qt data-driven tests.
 * init builds a new TestHospital and a connection from it for every test function and row, and
 * cleanup drops both in reverse order, so each call starts from the same notes table. Calls go
 * through Connection::open as plain statement text. Results are read from the returned row set,
 * and the note a call inserts is read straight from Clinical_Area.tbNote through storedNoted. The
 * library tests load procedure files from TEST_PROCEDURES_DIR and check the parsed header and
 * bound values without running anything.
 */
#include "TestHospital.h"
#include "db/Error.h"
#include "db/tsql/ProcedureLibrary.h"

#include <QSqlQuery>
#include <QtTest>
#include <bit>

// The stand-in procedure runner: arguments bound in order to the declared parameters, with
// defaults and the server's conversions, the last result with columns returned.
class TestProcedures : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void argumentsTakeTheirParametersTypes_data();
    void argumentsTakeTheirParametersTypes();
    void badCallsFailNamingTheProblem_data();
    void badCallsFailNamingTheProblem();
    void headerDeclaresParametersAndBaseTable();
    void moneyArgumentsConvertExactly_data();
    void moneyArgumentsConvertExactly();

private:
    QString storedNoted(int noteId) const;

    std::unique_ptr<TestHospital> hospital_;
    // Opened from hospital_; cleanup resets it first so it never outlives the hospital it came
    // from.
    std::unique_ptr<db::Connection> connection_;
};

void TestProcedures::init()
{
    hospital_ = std::make_unique<TestHospital>();
    connection_ = hospital_->connect();
}

void TestProcedures::cleanup()
{
    connection_.reset();
    hospital_.reset();
}

// Returns the Noted column of one note as text, or "<no row>" when no note has that id, so a call
// that inserted nothing cannot pass against an expected empty date.
QString TestProcedures::storedNoted(int noteId) const
{
    QSqlQuery query(connection_->database());
    query.exec(
        QStringLiteral("SELECT Noted FROM Clinical_Area.tbNote WHERE NoteID = %1").arg(noteId));
    return query.next() ? query.value(0).toString() : QStringLiteral("<no row>");
}

// Each row is one call of sp_Test_AddNote for note 10. It gives the Body and Amount expected in
// the single result row, the Noted text then stored in the table, and whether Body comes back as
// SQL null.
void TestProcedures::argumentsTakeTheirParametersTypes_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("body");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("bodyIsNull");

    // Only @NoteID and @Owner are passed, so @Body, @Amount and @Noted take their declared
    // defaults: "none", 0 and an empty date-time.
    QTest::newRow("defaults for missing trailing arguments")
        << "Clinical_Area..sp_Test_AddNote '10','A'"
        << "none" << 0.0 << "" << false;
    // Upper-case names still find the procedure. The grouped money text reads as 1500.25, and the
    // 12-hour text is stored in 24-hour form, 07:30 PM becoming 19:30.
    QTest::newRow("names without letter case, money with commas, date-time text")
        << "CLINICAL_AREA..SP_TEST_ADDNOTE '10','B','x','1,500.25','12/11/2026 07:30:00 PM'"
        << "x" << 1500.25 << "2026-12-11 19:30:00.000" << false;
    QTest::newRow("date alone, bare number")
        << "Clinical_Area..sp_Test_AddNote 10,'C','y',-2,'12/01/2026'"
        << "y" << -2.0 << "2026-12-01 00:00:00.000" << false;
    // Without a database prefix the procedure is still found. Empty text stays empty for @Body,
    // while empty money reads as 0 and an empty date stores nothing.
    QTest::newRow("empty text, money and date") << "sp_Test_AddNote '10','D','','',''"
                                                << "" << 0.0 << "" << false;
    // An explicit NULL is bound as null instead of taking the "none" default.
    QTest::newRow("explicit null") << "Clinical_Area..sp_Test_AddNote '10','E',NULL"
                                   << "" << 0.0 << "" << true;
}

void TestProcedures::argumentsTakeTheirParametersTypes()
{
    QFETCH(QString, call);
    QFETCH(QString, body);
    QFETCH(double, amount);
    QFETCH(QString, stored);
    QFETCH(bool, bodyIsNull);
    db::RowSet row = connection_->open(call);
    // Null is checked separately because a null Body and an empty one both read "" through
    // toString.
    QCOMPARE(row.field("Body").isNull(), bodyIsNull);
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.field("Body").toString(), body);
    QCOMPARE(row.field("Amount").toDouble(), amount);
    QCOMPARE(storedNoted(10), stored);
}

// named is a fragment the error message must contain, compared without letter case: the bad
// procedure, the offending parameter or the value that failed to convert.
void TestProcedures::badCallsFailNamingTheProblem_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown procedure") << "Clinical_Area..sp_Nowhere 'a'"
                                       << "Clinical_Area..sp_Nowhere";
    QTest::newRow("wrong database") << "Cardio..sp_Test_AddNote '1','A'"
                                    << "Cardio..sp_Test_AddNote";
    QTest::newRow("too many arguments") << "sp_Test_NotesOf 'A','B'"
                                        << "too many arguments";
    QTest::newRow("missing argument") << "sp_Test_NotesOf"
                                      << "@Owner";
    QTest::newRow("not a number") << "sp_Test_AddNote 'ten','A'"
                                  << "'ten' to data type int";
    QTest::newRow("not a date") << "sp_Test_AddNote '1','A','b',0,'13/45/2026'"
                                << "'13/45/2026'";
}

void TestProcedures::badCallsFailNamingTheProblem()
{
    QFETCH(QString, call);
    QFETCH(QString, named);
    try {
        connection_->open(call);
        QFAIL("the call succeeded");
    } catch (const db::Error& error) {
        QVERIFY2(error.message().contains(named, Qt::CaseInsensitive), qPrintable(error.message()));
        QCOMPARE(error.statement(), call);
    }
    // Reached only after the expected error. The notes table must still hold its three rows, so a
    // failed call, even one whose earlier arguments bound, inserts nothing.
    QCOMPARE(connection_->open("SELECT * FROM Clinical_Area..tbNote").count(), 3);
}

void TestProcedures::headerDeclaresParametersAndBaseTable()
{
    const db::tsql::ProcedureLibrary library(QStringLiteral(TEST_PROCEDURES_DIR));
    // Database and procedure names are given in a different letter case from their declarations,
    // so find must match them without case.
    db::tsql::ProcedureCall call{"clinical_area", "SP_TEST_NOTESOF", {}};
    const auto notes = library.find(call, "x");
    QCOMPARE(notes->baseTable, QString("Clinical_Area.tbNote"));
    QCOMPARE(notes->parameters.size(), 1);
    QCOMPARE(notes->statements.size(), 1);

    call.name = "sp_Test_AddNote";
    const auto add = library.find(call, "x");
    QStringList declared;
    for (const auto& p : add->parameters)
        declared << p.name + ":" + p.type + (p.hasDefault ? "=" + p.defaultValue.toString() : "");
    QCOMPARE(declared, QStringList({"@NoteID:int", "@Owner:text", "@Body:text=none",
                                    "@Amount:money=0", "@Noted:datetime="}));
    QCOMPARE(add->statements.size(), 3);
    // sp_Test_AddNote declares no base table, unlike sp_Test_NotesOf, and an empty baseTable
    // stands for that.
    QVERIFY(add->baseTable.isEmpty());
}

// The money text must convert to exactly the double the compiler makes from the same digits, ties
// included. "9007199254740993" lies halfway between two doubles and goes to the even one,
// 9007199254740992, and "-0" keeps its sign.
void TestProcedures::moneyArgumentsConvertExactly_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("expected"); // the compiler's reading of the same digits

    QTest::newRow("tenth") << "0.1" << 0.1;
    QTest::newRow("three tenths") << "0.3" << 0.3;
    QTest::newRow("grouped") << "1,234.57" << 1234.57;
    QTest::newRow("padded negative") << "  -1,500.25 " << -1500.25;
    QTest::newRow("whole") << "150" << 150.0;
    QTest::newRow("leading zeros") << "0012.50" << 12.5;
    QTest::newRow("just below its decimal") << "2.675" << 2.675;
    QTest::newRow("fifteen digits") << "123456789012.345" << 123456789012.345;
    QTest::newRow("fifteen digits, fourteen decimals") << "1.23456789012345" << 1.23456789012345;
    QTest::newRow("sixteen digits") << "99999999999999.99" << 99999999999999.99;
    QTest::newRow("seventeen digits") << "0.30000000000000004" << 0.30000000000000004;
    QTest::newRow("beyond 2^53") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("negative zero") << "-0" << -0.0;
    QTest::newRow("no whole digits") << ".5" << 0.5;
    QTest::newRow("comma after the point") << "1.,5" << 1.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("plus sign") << "+2.5" << 2.5;
}

void TestProcedures::moneyArgumentsConvertExactly()
{
    QFETCH(QString, amount);
    QFETCH(double, expected);
    const db::tsql::ProcedureLibrary library(QStringLiteral(TEST_PROCEDURES_DIR));
    // Only four arguments are given, so @Noted is left to its default.
    const db::tsql::ProcedureCall call{"", "sp_Test_AddNote", {"10", "A", "b", amount}};
    const auto bound =
        db::tsql::ProcedureLibrary::bind(*library.find(call, "x"), call, QDateTime(), "x");
    const QVariant value = bound.first().values.at(3); // @Amount in the INSERT
    // The bound money must be a double, not the text it was passed as.
    QCOMPARE(value.typeId(), QMetaType::Double);
    // Bit patterns are compared because QCOMPARE on doubles allows a small relative difference and
    // treats -0.0 as equal to 0.0; here a one-bit miss fails.
    QCOMPARE(std::bit_cast<quint64>(value.toDouble()), std::bit_cast<quint64>(expected));
}

QTEST_GUILESS_MAIN(TestProcedures)
#include "tst_procedures.moc"
