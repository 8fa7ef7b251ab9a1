/*
 * Checks the T-SQL translator with Qt Test's data-driven slots: each `_data` slot fills rows that
 * its paired slot reads with QFETCH. The rows go through `Translator::translate`, `parameterise`
 * or `withValues`, and the results are compared with expected SQLite text, bound values, procedure
 * calls, base tables or the error raised. Most test slots also call `verifyScanAgrees`, which
 * checks the fast literal scan (`scanLiterals` with `ScannedShape`) against the lexer's
 * parameterised shape. It does this for the statement itself and for variants with its literals
 * rewritten. One fixed server clock is shared by every call, so statements that read the clock
 * translate to predictable text.
 */
#include "db/Error.h"
#include "db/tsql/Translator.h"

#include <QtTest>

using db::tsql::LiteralScan;
using db::tsql::Parameterised;
using db::tsql::ScannedShape;
using db::tsql::Translation;
using db::tsql::Translator;

// Registers QVariantList so it can be the type of a test-data column and be read back with QFETCH.
Q_DECLARE_METATYPE(QVariantList)

namespace {

// A fixed instant passed as the server's "now" to every translate call, so that `getdate()`
// expands to the same quoted text in every expected row.
const QDateTime serverNow(QDate(2026, 12, 11), QTime(19, 5, 9, 250));

// Stricter than comparing the two lists directly: sizes, values and each element's metatype must
// all match. So a lifted whole number must be a `qlonglong` like the expected `12LL`, not merely
// equal to it.
void compareValues(const QVariantList& values, const QVariantList& expected)
{
    // On failure, QCOMPARE returns only from this helper. Callers that must stop afterwards check
    // `QTest::currentTestFailed()` themselves.
    QCOMPARE(values.size(), expected.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        QCOMPARE(values[i].typeId(), expected[i].typeId());
        QCOMPARE(values[i], expected[i]);
    }
}

// `statement` with one of its literals written as `text`.
QString withLiteral(QString statement, const db::tsql::Lexeme& literal, const QString& text)
{
    // Replaces exactly the literal's span, from `start` for `size` characters, in a copy (the
    // statement is taken by value). The offsets refer to the text the scan read, so they stay
    // valid only while no earlier span has changed length.
    return statement.replace(literal.start, literal.size, text);
}

// Statements that read as `statement` apart from its literals: itself, each literal in turn
// written as other text, as a number and as a number that is not whole, and all at once.
QStringList otherLiterals(const QString& statement, const LiteralScan& scan)
{
    // Replacement literals: plain, empty and doubled-apostrophe text; a non-ASCII letter; whole
    // numbers including one with leading zeros; numbers with a fraction or a trailing dot; and a
    // twenty-digit number, too large for a 64-bit integer. The list is static, so it is built
    // once.
    static const QStringList texts = {"'x'", "''",  "'O''B'", "'\u00f1'", "0",
                                      "42",  "007", "2.5",    "1.",       "99999999999999999999"};
    // The unchanged statement comes first, so the filed shape is also tried against its own text.
    QStringList others{statement};
    // Each literal is swapped, one at a time, for each of the ten texts. A statement with two
    // literals gives 1 + 2×10 + 1 = 22 candidates, counting the all-at-once variant added below.
    for (const db::tsql::Lexeme& literal : scan.literals)
        for (const QString& text : texts)
            others << withLiteral(statement, literal, text);
    // Every literal is rewritten together: text literals become `'y'` and all other kinds become
    // `9`.
    QString all = statement;
    // Walks from the last literal back to the first, so each replacement only shifts text after
    // the spans still to be replaced.
    for (qsizetype i = scan.literals.size() - 1; i >= 0; --i)
        all = withLiteral(all, scan.literals[i],
                          scan.literals[i].kind == db::tsql::Token::Kind::String ? "'y'" : "9");
    return others << all;
}

// A statement recognised by its scan translates as its own text does.
void verifyTranslatesAlike(const QString& filed, const QString& other, const QVariantList& values,
                           bool updatable)
{
    // Default-constructed so that it can be assigned inside the try block.
    Translation base;
    // The filed statement may lie outside the translated subset, which throws `db::Error`. Then
    // there is no translation to share and nothing to compare, so the check ends quietly.
    try {
        base = Translator::translate(filed, serverNow, updatable);
    } catch (const db::Error&) {
        return;
    }
    // Rebinds the other statement's scanned values onto the filed statement's translation. The
    // result must equal translating the other text directly, in SQL, values, procedure arguments
    // and base table.
    const Translation shared = Translator::withValues(base, values);
    // Not guarded by try: a text recognised as the filed shape is expected to translate just as
    // the filed one did.
    const Translation own = Translator::translate(other, serverNow, updatable);
    // The shared SQL comes from the filed text, so equality shows that every literal differing
    // between the two was lifted out of the SQL rather than written into it.
    QCOMPARE(shared.sql, own.sql);
    compareValues(shared.values, own.values);
    QCOMPARE(shared.call.arguments, own.call.arguments);
    QCOMPARE(shared.baseTable, own.baseTable);
}

// Whatever the literal scan recognises as of a filed statement's shape has that shape and the
// values lexing and lifting it would give; the scan finds the literals the lexer finds.
void verifyScanAgrees(const QString& statement, bool updatable)
{
    // The scan reads literals without full lexing. When it does not report the text as `plain`,
    // the text is left to the lexer and there is nothing to cross-check.
    const LiteralScan scan = db::tsql::scanLiterals(statement);
    if (!scan.plain)
        return;
    // Pairs the lexer's parameterised shape with the scan's literals. An empty result means the
    // two found different literals, which the next line reports.
    const std::optional<ScannedShape> filed =
        ScannedShape::of(Translator::parameterise(statement), scan);
    QVERIFY2(filed, "the scan and the lexer found different literals");
    // The filed shape must at least accept the very statement it was made from.
    QVERIFY2(filed->valuesOf(statement, scan), "a statement not recognised as its own shape");
    // Candidates may be rejected freely, for instance when a rewritten literal sits where literals
    // stay written, such as after `top`. Only a candidate that is accepted has to agree with the
    // lexer.
    for (const QString& other : otherLiterals(statement, scan)) {
        const LiteralScan otherScan = db::tsql::scanLiterals(other);
        const std::optional<QVariantList> values = filed->valuesOf(other, otherScan);
        // `nullopt` means the scan did not recognise this text as the filed shape.
        if (!values)
            continue;
        const Parameterised own = Translator::parameterise(other);
        // Acceptance must mean the lexer gives the same shape, the scan gives the same hash, and
        // the values carry the lexer's types.
        QVERIFY2(filed->shape() == own.shape, qPrintable(other));
        QCOMPARE(otherScan.hash, scan.hash);
        compareValues(*values, own.values);
        verifyTranslatesAlike(statement, other, *values, updatable);
        // Stops at the first failing candidate, because failures inside the helpers return only
        // from those helpers and would otherwise repeat for every later candidate.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

// Qt Test runs each slot once per row added by its `_data` slot of the same name.
class TestTranslator : public QObject {
    Q_OBJECT

private slots:
    void statements_data();
    void statements();
    void statementsOfOneShape_data();
    void statementsOfOneShape();
    void liftedValues_data();
    void liftedValues();
    void procedureCalls_data();
    void procedureCalls();
    void outsideTheSubset_data();
    void outsideTheSubset();
    void updatableSelectsCarryTheirRowIdentity_data();
    void updatableSelectsCarryTheirRowIdentity();
    void scanOfTrickyTexts_data();
    void scanOfTrickyTexts();
    void statementsRecognisedByTheirScan_data();
    void statementsRecognisedByTheirScan();
};

// Rows pair a statement with its expected SQLite text, the values bound to its `?` marks in order,
// and whether translating it reads the clock. All rows translate as not updatable.
void TestTranslator::statements_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("readsClock");

    // `database..table` becomes `database.table`, and the quoted comparand becomes `?` with its
    // text as the bound value.
    QTest::newRow("two dots") << "SELECT * FROM Clinical_Area..tbLaserMaster WHERE RefNum = 'C1E'"
                              << "SELECT * FROM Clinical_Area.tbLaserMaster WHERE RefNum = ?"
                              << QVariantList{"C1E"} << false;
    // An owner part of `dbo` between database and table is dropped.
    QTest::newRow("dbo owner") << "select * from Billing.dbo.tbAssessmentNum"
                               << "select * from Billing.tbAssessmentNum" << QVariantList{}
                               << false;
    QTest::newRow("qualified column")
        << "select Clinical_Area..tbLaserMaster.RefNum from Clinical_Area..tbLaserMaster"
        << "select Clinical_Area.tbLaserMaster.RefNum from Clinical_Area.tbLaserMaster"
        << QVariantList{} << false;
    // Bracketed names become backtick-quoted, and `getdate()` becomes the quoted server time with
    // milliseconds, which sets `readsClock`.
    QTest::newRow("brackets")
        << "SELECT *, getdate() as [Server Date] FROM Clinical_area..tbLaserMaster"
        << "SELECT *, '2026-12-11 19:05:09.250' as `Server Date` FROM "
           "Clinical_area.tbLaserMaster"
        << QVariantList{} << true;
    QTest::newRow("getdate alias")
        << "SELECT getdate() as serverdate"
        << "SELECT '2026-12-11 19:05:09.250' as serverdate" << QVariantList{} << true;
    // Spaces inside the call do not stop `getdate` being recognised.
    QTest::newRow("getdate spaced")
        << "select getdate ( ) as Time"
        << "select '2026-12-11 19:05:09.250' as Time" << QVariantList{} << true;
    // `convert` with style 108 yields only the time of day, without milliseconds.
    QTest::newRow("time of day") << "select convert(varchar,getdate(),108) as Time"
                                 << "select '19:05:09' as Time" << QVariantList{} << true;
    QTest::newRow("time of day spaced") << "select CONVERT( varchar(8), GETDATE(), 108) as Time"
                                        << "select '19:05:09' as Time" << QVariantList{} << true;
    // `isnull` becomes `ifnull`. The `'N'` inside its argument list stays written, while both
    // comparands are lifted.
    QTest::newRow("isnull")
        << "Select * from Patient_Data..tbOPDCommunicationFile where RevenueID = "
           "'LR' and isnull(Printed,'N') = 'N'"
        << "Select * from Patient_Data.tbOPDCommunicationFile where RevenueID = "
           "? and ifnull(Printed,'N') = ?"
        << QVariantList{"LR", "N"} << false;
    // `top N` is removed and `LIMIT N` is appended at the end of the same select, after any `order
    // by`. The count is not a bound value.
    QTest::newRow("top") << "Select top 1 ChargeSlip from Clinical_Area..tbLaserSlip"
                         << "Select ChargeSlip from Clinical_Area.tbLaserSlip LIMIT 1"
                         << QVariantList{} << false;
    QTest::newRow("top with order")
        << "Select top 5 * from tbX order by A desc"
        << "Select * from tbX order by A desc LIMIT 5" << QVariantList{} << false;
    QTest::newRow("top in brackets")
        << "select distinct top (2) A from tbX"
        << "select distinct A from tbX LIMIT 2" << QVariantList{} << false;
    // The `LIMIT` stays inside the subquery's parentheses. The outer `B = 1` is lifted as `1LL`,
    // the type every lifted whole number takes.
    QTest::newRow("top in a subquery")
        << "select * from tbX where A = (select top 1 A from tbY) and B = 1"
        << "select * from tbX where A = (select A from tbY LIMIT 1) and B = ?" << QVariantList{1LL}
        << false;
    // `TRUNCATE TABLE` becomes an unconditional `DELETE FROM`.
    QTest::newRow("truncate") << "TRUNCATE TABLE Clinical_area..tbLaserChargeSlip"
                              << "DELETE FROM Clinical_area.tbLaserChargeSlip" << QVariantList{}
                              << false;
    // The double space before `as` comes out as one, and the `1` in the select list stays written.
    QTest::newRow("max plus one")
        << "Select Max(logsequence) + 1  as LogSequence from Clinical_Area..tbLaser_UserLogin"
        << "Select Max(logsequence) + 1 as LogSequence from Clinical_Area.tbLaser_UserLogin"
        << QVariantList{} << false;
    // The trailing semicolon is dropped; `is null` has no literal to lift.
    QTest::newRow("trailing semicolon")
        << "Select Remarks From Clinical_Area..tbLaser_Userlogin Where "
           "EmployeeID = '1001' and LogOutDate is null;"
        << "Select Remarks From Clinical_Area.tbLaser_Userlogin Where "
           "EmployeeID = ? and LogOutDate is null"
        << QVariantList{"1001"} << false;
    // The bound value has its doubled apostrophe undoubled, since it no longer sits inside SQL
    // quotes.
    QTest::newRow("apostrophes bound undoubled")
        << "Update Clinical_Area..tbX set Name = 'O''BRIEN' where Code = '1'"
        << "Update Clinical_Area.tbX set Name = ? where Code = ?" << QVariantList{"O'BRIEN", "1"}
        << false;
    // A `like` pattern stays in the SQL, so its apostrophe stays doubled; the plain comparand
    // after it is still lifted.
    QTest::newRow("like pattern stays written, doubled")
        << "select * from tbX where Name like 'O''B%' and Code = 'x'"
        << "select * from tbX where Name like 'O''B%' and Code = ?" << QVariantList{"x"} << false;
    // Text that looks like keywords, brackets or dots inside quotes is lifted whole and left
    // unrewritten.
    QTest::newRow("keywords inside text are text")
        << "select * from tbX where A = 'getdate() top 1 [x] isnull( ..'"
        << "select * from tbX where A = ?" << QVariantList{"getdate() top 1 [x] isnull( .."}
        << false;
    // The `N` prefix is dropped and the value is bound as ordinary text.
    QTest::newRow("unicode text") << "select * from tbX where A = N'Ñoño'"
                                  << "select * from tbX where A = ?" << QVariantList{"Ñoño"}
                                  << false;
    // Empty text is lifted like any other text.
    QTest::newRow("empty text") << "select * from tbX where A = ''"
                                << "select * from tbX where A = ?" << QVariantList{""} << false;
    // Both line and block comments vanish from the output.
    QTest::newRow("comments") << "select A -- the code\nfrom tbX /* all */"
                              << "select A from tbX" << QVariantList{} << false;
    QTest::newRow("counter update")
        << "Update Billing..tbAssessmentNum set CMAdviseNum = CMAdviseNum + 1"
        << "Update Billing.tbAssessmentNum set CMAdviseNum = CMAdviseNum + 1" << QVariantList{}
        << false;
    // In a values list, the text and the whole number are lifted, the clock is written in, and the
    // negative `-3` stays written.
    QTest::newRow("values list, clock written in")
        << "Insert into Billing..tbX (A, B, C, D) values ('a', 12, getdate(), -3)"
        << "Insert into Billing.tbX (A, B, C, D) values (?, ?, '2026-12-11 19:05:09.250', -3)"
        << QVariantList{"a", 12LL} << true;
    QTest::newRow("in list and between")
        << "select * from tbX where A in ('a', 'b') and D between '2026-01-01' and '2026-01-31'"
        << "select * from tbX where A in (?, ?) and D between ? and ?"
        << QVariantList{"a", "b", "2026-01-01", "2026-01-31"} << false;
    // Literals in the select list, including the one inside `case`, and the `order by` positions
    // stay written. Only the `where` comparand is bound.
    QTest::newRow("select list and order positions stay")
        << "select 'LR' as R, case when A = 'x' then 1 end as F from tbX where B <> 'y' "
           "order by 2, 1"
        << "select 'LR' as R, case when A = 'x' then 1 end as F from tbX where B <> ? "
           "order by 2, 1"
        << QVariantList{"y"} << false;
    // Inside parentheses in the select list, even a subquery's `where` literal stays written; the
    // outer `where` value is lifted.
    QTest::newRow("parentheses in the select list stay")
        << "select (select count(*) from tbY where B = 'x'), ifnull(A, C = 'y') from tbX "
           "where D = 'z'"
        << "select (select count(*) from tbY where B = 'x'), ifnull(A, C = 'y') from tbX "
           "where D = ?"
        << QVariantList{"z"} << false;
    // A subquery inside an `in` list has its comparand lifted; its positions and its `LIMIT` stay
    // inside its parentheses.
    QTest::newRow("subquery in a list")
        << "select * from tbX where A in (select top 2 A from tbY where B >= 'z' order by 2, 1)"
        << "select * from tbX where A in (select A from tbY where B >= ? order by 2, 1 LIMIT 2)"
        << QVariantList{"z"} << false;
    // Operands of arithmetic and signed numbers are not lifted, so nothing is bound here.
    QTest::newRow("arithmetic and signs stay")
        << "update tbX set M = 2 * N where A = 3 - B and C = -1 and D < 4 / E"
        << "update tbX set M = 2 * N where A = 3 - B and C = -1 and D < 4 / E" << QVariantList{}
        << false;
    // Decimal, exponent, hexadecimal and over-long whole numbers stay written as they are.
    QTest::newRow("numbers other than whole stay")
        << "select * from tbX where A = 2.50 and B = 1e5 and C = 0x1F and D = 99999999999999999999"
        << "select * from tbX where A = 2.50 and B = 1e5 and C = 0x1F and D = 99999999999999999999"
        << QVariantList{} << false;
}

void TestTranslator::statements()
{
    QFETCH(QString, statement);
    QFETCH(QString, sqlite);
    QFETCH(QVariantList, values);
    QFETCH(bool, readsClock);
    // `false` means not updatable, so no row identity is added to selects.
    const Translation translation = Translator::translate(statement, serverNow, false);
    // Every row here is an ordinary statement, never a procedure call.
    QVERIFY(!translation.isProcedure);
    QCOMPARE(translation.sql, sqlite);
    QCOMPARE(translation.values, values);
    // Repeats the comparison by type, since list equality compares the QVariants alone.
    for (qsizetype i = 0; i < values.size(); ++i)
        QCOMPARE(translation.values[i].typeId(), values[i].typeId());
    QCOMPARE(translation.readsClock, readsClock);
    verifyScanAgrees(statement, false);
}

// `sameShape` states whether `parameterise` gives the two statements equal shapes. Lifted values
// may differ freely, but anything that stays written must match.
void TestTranslator::statementsOfOneShape_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameShape");

    QTest::newRow("other value")
        << "SELECT * FROM Patient_Data..tbMaster WHERE HospNum = '00100109'"
        << "SELECT * FROM Patient_Data..tbMaster WHERE HospNum = '00100110'" << true;
    // A text and a number in the same lifted position do not change the shape.
    QTest::newRow("text and number") << "select * from tbX where A = '1' and B in (1, 'b')"
                                     << "select * from tbX where A = 2 and B in ('c', 3)" << true;
    QTest::newRow("updatable") << "select a.* from Billing..tbX a where a.X = 1"
                               << "select a.* from Billing..tbX a where a.X = 2" << true;
    // Quoted procedure arguments belong to the values, whatever their contents.
    QTest::newRow("procedure") << "Clinical_area..sp_Laser_Save_LogBook '123','C5E', 0, '1'"
                               << "Clinical_area..sp_Laser_Save_LogBook 'O''B','', 0, 'x'" << true;
    // A bare number passed to a procedure is part of the shape, so 0 and 1 differ.
    QTest::newRow("procedure number") << "Clinical_area..sp_X 'a', 0"
                                      << "Clinical_area..sp_X 'a', 1" << false;
    QTest::newRow("like pattern") << "select * from tbX where A like 'SANTOS%'"
                                  << "select * from tbX where A like 'CRUZ%'" << false;
    QTest::newRow("top") << "select top 1 * from tbX"
                         << "select top 2 * from tbX" << false;
    QTest::newRow("order position") << "select A, B from tbX order by 1"
                                    << "select A, B from tbX order by 2" << false;
    QTest::newRow("select list") << "select 'a' from tbX"
                                 << "select 'b' from tbX" << false;
    QTest::newRow("list length") << "select * from tbX where A in ('a')"
                                 << "select * from tbX where A in ('a', 'b')" << false;
    // Leading and trailing space, comments and the semicolon are not part of the shape.
    QTest::newRow("space, comment and semicolon around")
        << "  -- who\n select * from tbX where A = 'a' ;  "
        << "select * from tbX where A = 'b'" << true;
    QTest::newRow("national text, doubled apostrophes")
        << "select * from tbX where A = N'O''B' and B = 'x'"
        << "select * from tbX where A = '''' and B = N'\u00d1'" << true;
}

// Rows give the exact values `parameterise` lifts, in order and with their types.
void TestTranslator::liftedValues_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("values");

    QTest::newRow("text") << "select * from tbX where A = 'O''B''' and B = N'x'"
                          << QVariantList{"O'B'", "x"};
    QTest::newRow("empty text") << "select * from tbX where A = ''" << QVariantList{""};
    // `007` is lifted as `7LL`, while the signed `-1` stays written and is not lifted.
    QTest::newRow("whole numbers")
        << "select * from tbX where A between 007 and -1" << QVariantList{7LL};
    QTest::newRow("not whole") << "select * from tbX where A = 2.5" << QVariantList{};
    // In a procedure call, quoted arguments are lifted, undoubled and with the `N` dropped; the
    // bare `3` is not.
    QTest::newRow("procedure") << "Db..sp_X 'a''', '', 3, N'b'" << QVariantList{"a'", "", "b"};
}

// Values keep their type, and empty text stays text: bound as NULL, it would match nothing.
void TestTranslator::liftedValues()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    const QVariantList lifted = Translator::parameterise(statement).values;
    QCOMPARE(lifted.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        QCOMPARE(lifted[i].typeId(), values[i].typeId());
        QCOMPARE(lifted[i], values[i]);
        // `isNull` separates a null QString from an empty one; an expected `""` holds an empty,
        // non-null string.
        if (lifted[i].typeId() == QMetaType::QString)
            QCOMPARE(lifted[i].toString().isNull(), false);
    }
    verifyScanAgrees(statement, false);
}

// A statement translated from the shape of another carries its own values and is the same as
// its own translation.
void TestTranslator::statementsOfOneShape()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameShape);
    const auto shapeOf = [](const QString& s) { return Translator::parameterise(s).shape; };
    QCOMPARE(shapeOf(first) == shapeOf(second), sameShape);
    // Only the row tagged "updatable" runs as updatable, so its aliased select gains a row
    // identity on both sides.
    const bool updatable = QTest::currentDataTag() == QLatin1String("updatable");
    verifyScanAgrees(first, updatable);
    verifyScanAgrees(second, updatable);
    // Differing shapes cannot share a translation, so only the scan checks apply to them.
    if (!sameShape)
        return;
    const Translation own = Translator::translate(second, serverNow, updatable);
    // Translates the first statement, then swaps in the second's lifted values, as a cache keyed
    // by shape would.
    const Translation shared =
        Translator::withValues(Translator::translate(first, serverNow, updatable),
                               Translator::parameterise(second).values);
    QCOMPARE(shared.sql, own.sql);
    QCOMPARE(shared.values, own.values);
    QCOMPARE(shared.baseTable, own.baseTable);
    QCOMPARE(shared.call.name, own.call.name);
    QCOMPARE(shared.call.arguments, own.call.arguments);
}

// Rows give the database named before `..` or `.dbo.` (empty when none is written), the procedure
// name, and the arguments. Numbers and bare words are kept as their written text, `NULL` as a null
// QVariant, and quoted text undoubled.
void TestTranslator::procedureCalls_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("arguments");

    QTest::newRow("quoted arguments")
        << "Clinical_area..sp_Laser_Get_Patientbylastname 'I','DELA CRUZ'"
        << "Clinical_area"
        << "sp_Laser_Get_Patientbylastname" << QVariantList{"I", "DELA CRUZ"};
    QTest::newRow("bare number among quoted")
        << "CLINICAL_AREA..sp_Laser_Save_LogBook '123','C5E', 0, '1'"
        << "CLINICAL_AREA"
        << "sp_Laser_Save_LogBook" << QVariantList{"123", "C5E", "0", "1"};
    QTest::newRow("negative number and null") << "Cardio..sp_X -2.5, NULL, ''"
                                              << "Cardio"
                                              << "sp_X" << QVariantList{"-2.5", QVariant(), ""};
    QTest::newRow("apostrophes") << "Cardio..sp_X 'O''BRIEN'"
                                 << "Cardio"
                                 << "sp_X" << QVariantList{"O'BRIEN"};
    QTest::newRow("no arguments") << "Clinical_Area..sp_Laser_GetRefNum"
                                  << "Clinical_Area"
                                  << "sp_Laser_GetRefNum" << QVariantList{};
    QTest::newRow("dbo owner") << "Cardio.dbo.Cardio_GetRoomClass '1234'"
                               << "Cardio"
                               << "Cardio_GetRoomClass" << QVariantList{"1234"};
    // A leading `EXEC` and the trailing semicolon are both dropped.
    QTest::newRow("exec and semicolon") << "EXEC Station..sp_Y 'a' ;"
                                        << "Station"
                                        << "sp_Y" << QVariantList{"a"};
    QTest::newRow("default database") << "sp_Laser_Assessment"
                                      << ""
                                      << "sp_Laser_Assessment" << QVariantList{};
    // A bare word argument is passed as its text.
    QTest::newRow("bare word argument") << "Billing..sp_Z LR, 'x'"
                                        << "Billing"
                                        << "sp_Z" << QVariantList{"LR", "x"};
}

void TestTranslator::procedureCalls()
{
    QFETCH(QString, statement);
    QFETCH(QString, database);
    QFETCH(QString, name);
    QFETCH(QVariantList, arguments);
    // Recognised as a call from its form alone, with no `exec` needed.
    const Translation translation = Translator::translate(statement, serverNow, false);
    QVERIFY(translation.isProcedure);
    QCOMPARE(translation.call.database, database);
    QCOMPARE(translation.call.name, name);
    QCOMPARE(translation.call.arguments, arguments);
    verifyScanAgrees(statement, false);
}

// `named` must appear in the error message, matched without regard to case.
void TestTranslator::outsideTheSubset_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("named");

    QTest::newRow("date function") << "select datediff(day, A, getdate()) from tbX"
                                   << "datediff(";
    // Only style 108 of `convert` is translated; other styles are refused.
    QTest::newRow("other convert") << "select convert(varchar, A, 101) from tbX"
                                   << "convert(varchar, A, 101)";
    QTest::newRow("variable") << "select * from tbX where A = @code"
                              << "@code";
    QTest::newRow("system variable") << "select @@identity"
                                     << "@@identity";
    QTest::newRow("temporary table") << "select * from #work"
                                     << "#work";
    QTest::newRow("table hint") << "select * from tbX with (nolock)"
                                << "(nolock)";
    // A semicolon between two statements is refused, while a single trailing one is accepted.
    QTest::newRow("two statements") << "delete from tbX; delete from tbY"
                                    << "several statements";
    // The message must name the backtick character. In this row, backticks enclose a quote and a
    // semicolon.
    QTest::newRow("backtick hiding a semicolon")
        << "delete from tbX where A = ` 'x` ; delete from tbY --'"
        << "the character `";
    QTest::newRow("text joined with plus") << "select 'C' + RefNum from tbX"
                                           << "joined with +";
    QTest::newRow("top percent") << "select top 10 percent * from tbX"
                                 << "PERCENT";
    QTest::newRow("declare") << "DECLARE @x int"
                             << "DECLARE";
    QTest::newRow("linked server") << "select * from Srv.Billing.dbo.tbX"
                                   << "Srv";
    // The doubled-apostrophe rule means the inner apostrophe ends the text, leaving a quotation
    // unclosed.
    QTest::newRow("unclosed text") << "select * from tbX where A = 'O'BRIEN'"
                                   << "quotation";
    QTest::newRow("unclosed name") << "select [A from tbX"
                                   << "delimiter";
    // Only space and a semicolon counts as an empty statement.
    QTest::newRow("empty") << "  ; "
                           << "empty";
    QTest::newRow("named procedure argument") << "Cardio..sp_X @a = '1'"
                                              << "@a";
    // Procedure arguments must each be a single literal or word; the message names the `+` token.
    QTest::newRow("procedure argument expression") << "Cardio..sp_X 'a' + 'b'"
                                                   << "'+'";
    QTest::newRow("truncate without table") << "TRUNCATE tbX"
                                            << "TRUNCATE";
}

void TestTranslator::outsideTheSubset()
{
    QFETCH(QString, statement);
    QFETCH(QString, named);
    try {
        Translator::translate(statement, serverNow, false);
        // Reached only when translate returns instead of throwing.
        QFAIL("the statement was translated");
    } catch (const db::Error& error) {
        QVERIFY2(error.message().contains(named, Qt::CaseInsensitive), qPrintable(error.message()));
        // The error carries the original statement text unchanged.
        QCOMPARE(error.statement(), statement);
    }
    // Rejected statements still go through the scan check: the shared-translation step returns
    // when the filed statement throws.
    verifyScanAgrees(statement, false);
}

// With updatable set, a select gains a `rowid AS __rowid` column after its select list. It is
// qualified by the alias if one is given, otherwise by the table, and `baseTable` names the table
// without brackets.
void TestTranslator::updatableSelectsCarryTheirRowIdentity_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("baseTable");

    QTest::newRow("table") << "SELECT * FROM Patient_Data..tbLastWalkInNum"
                           << "SELECT * , Patient_Data.tbLastWalkInNum.rowid AS __rowid FROM "
                              "Patient_Data.tbLastWalkInNum"
                           << "Patient_Data.tbLastWalkInNum";
    QTest::newRow("alias and condition")
        << "select a.* from Billing..tbAssessmentNum a where a.X = 1"
        << "select a.* , a.rowid AS __rowid from Billing.tbAssessmentNum "
           "a where a.X = ?"
        << "Billing.tbAssessmentNum";
    QTest::newRow("subquery in the list")
        << "select (select max(A) from tbY) as M, * from tbX"
        << "select (select max(A) from tbY) as M, * , tbX.rowid AS "
           "__rowid from tbX"
        << "tbX";
    // A bracketed alias becomes a single backtick-quoted name, semicolon and all, and is used as
    // the qualifier.
    QTest::newRow("bracketed alias holding SQL")
        << "select * from tbX [a; delete from tbY]"
        << "select * , `a; delete from tbY`.rowid AS __rowid from tbX `a; delete from tbY`"
        << "tbX";
    QTest::newRow("bracketed table holding SQL")
        << "select * from [x;delete from tbY]"
        << "select * , `x;delete from tbY`.rowid AS __rowid from `x;delete from tbY`"
        << "x;delete from tbY";
    // The database prefix joins the bracketed table with one dot in both the SQL and `baseTable`.
    QTest::newRow("bracketed table after a database")
        << "select * from Billing..[x;delete from tbY]"
        << "select * , Billing.`x;delete from tbY`.rowid AS __rowid from "
           "Billing.`x;delete from tbY`"
        << "Billing.x;delete from tbY";
}

void TestTranslator::updatableSelectsCarryTheirRowIdentity()
{
    QFETCH(QString, statement);
    QFETCH(QString, sqlite);
    QFETCH(QString, baseTable);
    const Translation translation = Translator::translate(statement, serverNow, true);
    QCOMPARE(translation.sql, sqlite);
    QCOMPARE(translation.baseTable, baseTable);
    verifyScanAgrees(statement, true);
    // Updatable translation accepts only selects; an update asked for as updatable throws
    // `db::Error`. This is checked again on every row.
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             Translator::translate("Update tbX set A = 1", serverNow, true));
}

// Texts built to test the scan's edges: numbers against words, symbols against quotes, comments
// holding quotes, non-ASCII characters, unclosed text, and many literals.
void TestTranslator::scanOfTrickyTexts_data()
{
    QTest::addColumn<QString>("statement");

    QTest::newRow("doubled apostrophes") << "select * from tbX where A = 'a''b' and B = ''''";
    QTest::newRow("numbers") << "select * from tbX where A = 1 and B = 2.5 and C = .5 and D = 5. "
                                "and E = 1.2.3 and F = 12345678901234567890123 and G = -1";
    QTest::newRow("number against a word") << "select * from tbX where A=1and B = 1e5 or C = x1";
    QTest::newRow("symbols against text")
        << "select * from tbX where A<>'x' and B>=1 and C!=2 and D||'x' = 'y' and (E='z')";
    QTest::newRow("white space and semicolon") << "  select *\tfrom tbX\r\nwhere A = 'x'\v\f;  ";
    QTest::newRow("text beyond ASCII") << "select * from tbX where A = '\u00f1' and B = '\u65e5'";
    QTest::newRow("word beyond ASCII") << "select * from tbX where A\u00e9 = 'x' and B = 1";
    QTest::newRow("digit beyond ASCII") << "select * from tbX where A = 1\u0663 and B = 'x'";
    QTest::newRow("national text") << "select * from tbX where A = N'x' and B = n'y' and C = 'z'";
    QTest::newRow("word ending in N") << "select * from tbX where A IN'x' and B = 'y'";
    QTest::newRow("delimited names") << "select * from tbX where [A] = 'x' and \"B\" = 1";
    QTest::newRow("comments") << "select * from tbX /* 'c' */ where A = 'x' -- 'c'\n and B = 'y'";
    QTest::newRow("line comment") << "select * from tbX where A = 'x' -- 'c' 1\n and B = 'y'";
    QTest::newRow("dashes and slash") << "select A-1, A - -1, A/2 from tbX where B = 'x' - 1";
    QTest::newRow("variable") << "select * from tbX where A = @v and B = 'x'";
    QTest::newRow("unclosed text") << "select * from tbX where A = 'x' and B = 'y";
    QTest::newRow("select list and order")
        << "select 'a' as c, 1 from tbX where A = 'b' order by 1";
    QTest::newRow("top and like")
        << "select top 1 * from tbX where A like 'SA%' and B = 'x' and C in (select top (2) D "
           "from tbY where E = 3)";
    QTest::newRow("between") << "select * from tbX where A between 'a' and 'b' and C = 1";
    QTest::newRow("insert") << "insert into tbX (A, B) values ('a', 1), ('b', -2)";
    QTest::newRow("update") << "update tbX set A = 'a', B = 3, C = B + 1 where D = 'd'";
    QTest::newRow("delete with subquery")
        << "delete from tbX where A in (select B from tbY where C = 'c') and D = 4";
    QTest::newRow("truncate") << "truncate table tbX";
    QTest::newRow("clock") << "select getdate(), A from tbX where B = 'x' and C = 1";
    QTest::newRow("procedure") << "Clinical_area..sp_X 'a', 1, -2, NULL, 'b', 2.5";
    QTest::newRow("exec") << "exec Cardio..sp_Y 'a''', '' ;";
    QTest::newRow("other statement") << "set A = 'x'";
    QTest::newRow("dollar and hash") << "select A$1, #t from tbX where B = 'x'";
    // Forty passes each add a text and a number, for example `'v3', 3, ` when i is 3. Adding
    // `'end'` gives eighty-one literals in all.
    QString many = QStringLiteral("insert into tbX values (");
    for (int i = 0; i < 40; ++i)
        many += QStringLiteral("'v%1', %1, ").arg(i);
    QTest::newRow("eighty literals") << many + QStringLiteral("'end')");
    // `FUZZ_CORPUS_DIR` comes from the build. Each file in it becomes a row named after the file,
    // read as UTF-8.
    const QDir corpus(QStringLiteral(FUZZ_CORPUS_DIR));
    for (const QString& name : corpus.entryList(QDir::Files)) {
        QFile file(corpus.filePath(name));
        // A file that cannot be opened fails the data function rather than giving an empty row.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(QStringLiteral("corpus ") + name))
            << QString::fromUtf8(file.readAll());
    }
}

// Texts the scan must read as the lexer does, or leave to it; the fuzz corpus among them.
void TestTranslator::scanOfTrickyTexts()
{
    QFETCH(QString, statement);
    // Runs both ways, because updatable translation adds a row identity and may accept or refuse
    // differently.
    verifyScanAgrees(statement, false);
    verifyScanAgrees(statement, true);
}

// `recognised` states whether the filed shape of the first statement accepts the second from its
// scan alone.
void TestTranslator::statementsRecognisedByTheirScan_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("recognised");

    QTest::newRow("procedure call")
        << "Clinical_Area..sp_Laser_AddRequest 'C1E','00100109','LR','I','LAS001','1','1500'"
        << "Clinical_Area..sp_Laser_AddRequest 'C2E','00100110','LM','O','X','2','15.50'" << true;
    QTest::newRow("look-up") << "Select top 1 * from Build_File..tbcoOtherRevenue where "
                                "OtherRevenueID = 'LR13' and OtherSectionID = 'LR'"
                             << "Select top 1 * from Build_File..tbcoOtherRevenue where "
                                "OtherRevenueID = 'O''B' and OtherSectionID = ''"
                             << true;
    QTest::newRow("whole numbers") << "update tbX set A = 1 where B = 2"
                                   << "update tbX set A = 30 where B = 007" << true;
    // A number with a fraction stays written, so it cannot take the place of a lifted whole
    // number.
    QTest::newRow("number not whole") << "update tbX set A = 1 where B = 2"
                                      << "update tbX set A = 1.5 where B = 2" << false;
    QTest::newRow("procedure number") << "Clinical_area..sp_X 'a', 0"
                                      << "Clinical_area..sp_X 'a', 1" << false;
    QTest::newRow("top") << "select top 1 * from tbX where A = 'a'"
                         << "select top 2 * from tbX where A = 'a'" << false;
    QTest::newRow("like pattern") << "select * from tbX where A like 'SANTOS%'"
                                  << "select * from tbX where A like 'CRUZ%'" << false;
    // Text between literals must match, so a different table name is not recognised.
    QTest::newRow("other text between") << "select * from tbX where A = 'a'"
                                        << "select * from tbY where A = 'a'" << false;
    // Text after the last literal must match in full; `A` is a prefix of `AB` and still differs.
    QTest::newRow("shorter text after") << "select * from tbX where A = 'a' order by AB"
                                        << "select * from tbX where A = 'a' order by A" << false;
}

// Statements of one shape are recognised by their scan, without lexing; those of another are not.
void TestTranslator::statementsRecognisedByTheirScan()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, recognised);
    // There is no `plain` check here: every row is expected to scan plainly, and the QVERIFY below
    // fails otherwise.
    const LiteralScan firstScan = db::tsql::scanLiterals(first);
    const std::optional<ScannedShape> filed =
        ScannedShape::of(Translator::parameterise(first), firstScan);
    QVERIFY(filed);
    const LiteralScan scan = db::tsql::scanLiterals(second);
    const std::optional<QVariantList> values = filed->valuesOf(second, scan);
    QCOMPARE(values.has_value(), recognised);
    if (recognised) {
        // Recognition implies that the two scans hash alike.
        QCOMPARE(scan.hash, firstScan.hash);
        compareValues(*values, Translator::parameterise(second).values);
    }
}

// Supplies a `main` that runs the tests with a non-GUI application object. The moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
