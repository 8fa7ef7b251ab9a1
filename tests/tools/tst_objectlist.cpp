/*
 * Checks ObjectList, which reads statements and renders a markdown inventory of the tables,
 * operations, columns and procedures they touch. Most cases build a list over a small hand-made
 * schema, add statements one at a time and compare the rendered text. The last two cases read a
 * trace from a buffer and a schema from the real scripts. Table rows use the schema's spelling,
 * whatever case or qualifier the statement used.
 */
#include "ObjectList.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

// The list a hospital's database team compares with its server: which tables and columns the
// traced statements touch, and how procedures are called.
class TestObjectList : public QObject {
    Q_OBJECT

private slots:
    void tablesAndColumns_data();
    void tablesAndColumns();
    void proceduresWithArgumentShapesAndStandIn();
    void readsAcceptedStatementsOfATrace();
    void schemaComesFromTheScripts();

private:
    static ObjectList::Schema schema();
};

// Keys are lower-case database.table. An unqualified table such as tbx is listed under
// Clinical_Area, as the star row shows.
ObjectList::Schema TestObjectList::schema()
{
    return {
        {"billing.tbassessmentnum",
         {"Billing", "tbAssessmentNum", {"AssessmentNum", "RequestNum"}}},
        {"patient_data.tbpatient", {"Patient_Data", "tbPatient", {"HospNum", "IdNum", "RoomID"}}},
        {"build_file.tbcoroom", {"Build_File", "tbCoroom", {"RoomID", "RoomClassID"}}},
        {"clinical_area.tbx", {"Clinical_Area", "tbX", {"Code", "Amount"}}},
    };
}

void TestObjectList::tablesAndColumns_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("rows");

    // Only schema columns count, matched without regard to case, wherever they appear. IdNum is
    // listed for tbPatient even though only the ON clause uses it.
    QTest::newRow("aliases and a join")
        << QStringList{"SELECT a.RoomID, b.roomclassid FROM Patient_Data..tbPatient a LEFT JOIN "
                       "Build_File.dbo.tbCoroom AS b ON a.IdNum = b.RoomClassID"}
        << QStringList{"| `Build_File..tbCoroom` | SELECT | RoomClassID |",
                       "| `Patient_Data..tbPatient` | SELECT | IdNum, RoomID |"};
    // The quoted 'RoomID' is text, not a column, so only Code joins the star.
    QTest::newRow("star and the default database")
        << QStringList{"select * from tbx where code = 'RoomID'"}
        << QStringList{"| `Clinical_Area..tbX` | SELECT | all (`*`), Code |"};
    // Operations and columns from both statements merge into one row. rowid is not in the schema,
    // so it is dropped.
    QTest::newRow("changes add to reads")
        << QStringList{"SELECT AssessmentNum FROM Billing..tbAssessmentNum",
                       "UPDATE Billing.tbAssessmentNum SET RequestNum = ? WHERE rowid = ?"}
        << QStringList{
               "| `Billing..tbAssessmentNum` | SELECT, UPDATE | AssessmentNum, RequestNum |"};
    // An INSERT without a column list counts as all columns, and the subquery's table gets its own
    // SELECT row.
    QTest::newRow("insert without columns, and a subquery")
        << QStringList{"INSERT INTO Clinical_Area..tbX VALUES ('A', 1)",
                       "DELETE FROM tbX WHERE Code IN (SELECT HospNum FROM "
                       "Patient_Data..tbPatient)"}
        << QStringList{"| `Clinical_Area..tbX` | INSERT, DELETE | all (`*`), Code |",
                       "| `Patient_Data..tbPatient` | SELECT | HospNum |"};
    // TRUNCATE names no columns, so the last cell is empty.
    QTest::newRow("truncate is a delete") << QStringList{"TRUNCATE TABLE Clinical_area..tbX"}
                                          << QStringList{"| `Clinical_Area..tbX` | DELETE |  |"};
    QTest::newRow("unknown tables and control statements are left out")
        << QStringList{"SELECT Code FROM Billing..tbNone", "BEGIN IMMEDIATE", "COMMIT"}
        << QStringList{};
}

void TestObjectList::tablesAndColumns()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, rows);
    ObjectList list(schema());
    for (const QString& statement : statements)
        list.add(statement);
    const QString text = list.markdown();
    // Keeps the text after the header separator and drops its last two newline-separated sections,
    // which leaves the table body. SkipEmptyParts turns an empty body into an empty list.
    const QString tables = text.section(QStringLiteral("|---|---|---|\n"), 1).section('\n', 0, -3);
    QCOMPARE(tables.split('\n', Qt::SkipEmptyParts), rows);
}

void TestObjectList::proceduresWithArgumentShapesAndStandIn()
{
    QTemporaryDir procedures;
    QVERIFY(QDir(procedures.path()).mkpath("Cardio"));
    QFile file(procedures.filePath("Cardio/sp_GetRoom.sql"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("-- The room of an admission.\n-- @IdNum text\nSELECT 1;\n-- not this\n");
    file.close();

    ObjectList list(schema());
    list.setProcedures(procedures.path());
    // Calls with or without EXEC, written as database..name or database.dbo.name in any case, fold
    // into one entry. That is why 3 and 4 arguments show as "3 or 4".
    list.add("cardio..SP_GETROOM '400001', NULL, 12");
    list.add("EXEC Cardio.dbo.sp_GetRoom '03/01/2024', 'DELA CRUZ', -1, ''");
    list.add("Clinical_Area..sp_None");
    const QString text = list.markdown();
    // Each argument is recorded as a shape, not a value: a quoted date becomes 'mm/dd/yyyy',
    // quoted digits 'number', other quoted text 'text' and a bare number number. NULL and '' stay
    // as sent.
    QVERIFY2(text.contains("### `Cardio..sp_GetRoom`\n\nArguments sent: 3 or 4.\n\n"
                           "| argument | stand-in parameter | values sent |\n|---|---|---|\n"
                           "| 1 | @IdNum text | 'mm/dd/yyyy', 'number' |\n"
                           "| 2 |  | 'text', NULL |\n| 3 |  | number |\n| 4 |  | '' |\n\n"
                           "Stand-in:\n\n```\nThe room of an admission.\n@IdNum text\n```\n"),
             qPrintable(text));
    QVERIFY2(text.contains("### `Clinical_Area..sp_None`\n\nArguments sent: 0.\n\n"
                           "No stand-in procedure.\n"),
             qPrintable(text));
}

void TestObjectList::readsAcceptedStatementsOfATrace()
{
    // Each record is a tab-separated time, statement and outcome, and a statement may run over
    // several lines. Only records whose outcome is ok are returned.
    QByteArray trace = "2026-12-12T10:00:00.000+00:00\tSELECT 1\tok\n"
                       "2026-12-12T10:00:00.001+00:00\tSELECT a\nFROM b\tok\n"
                       "2026-12-12T10:00:00.002+00:00\tSELECT c\terror: no such column\n";
    QBuffer buffer(&trace);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(ObjectList::acceptedStatements(buffer), QStringList({"SELECT 1", "SELECT a\nFROM b"}));
}

void TestObjectList::schemaComesFromTheScripts()
{
    // CMAdviseNum is not in the hand-made schema, so finding it shows the columns were read from
    // the scripts.
    const ObjectList::Schema schema = ObjectList::schemaFromScripts(HOSPITALDB_SCHEMA_DIR);
    QCOMPARE(schema.value("billing.tbassessmentnum").name, QString("tbAssessmentNum"));
    QVERIFY(schema.value("billing.tbassessmentnum").columns.contains("CMAdviseNum"));
}

QTEST_GUILESS_MAIN(TestObjectList)
#include "tst_objectlist.moc"
