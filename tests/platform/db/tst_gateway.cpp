/*
 * Exercises the database gateway, db::Connection with its RowSet, Value, Transaction, Trace and
 * ServerClock, on statements written in SQL Server style (db..table, top, getdate, procedures
 * called by name). initTestCase_data makes every test function run twice, once on each Qt SQL
 * driver; init builds a fresh TestHospital and a connection for each test, and cleanup drops the
 * connection before the hospital. The tests rely on the hospital's seeded data: three notes with
 * NoteIDs 1 to 3, two patients and a counter row named 'slip' starting at 0. Covered are reading
 * rows and typed values, texts of any length and encoding, updatable row sets, quoting, nested
 * transactions, errors, the server clock, the trace and server cursors.
 */
#include "TestHospital.h"
#include "db/Error.h"
#include "db/ServerClock.h"
#include "db/Sql.h"
#include "db/Trace.h"

#include <QSqlQuery>
#include <QtTest>

using db::Access;
using db::Cursor;
using db::Sql;

// The gateway's contract, run once on QSQLITE and once on QODBC with the SQLite ODBC driver.
class TestGateway : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void readsRows_data();
    void readsRows();
    void statementsOfOneShapeReadTheirOwnRows_data();
    void statementsOfOneShapeReadTheirOwnRows();
    void fieldsByNameIgnoreCase();
    void nullsAndDatesReadAsText();
    void valuesReadInTheirTypes_data();
    void valuesReadInTheirTypes();
    void valuesHeldWhileTheCursorMovesOn_data();
    void valuesHeldWhileTheCursorMovesOn();
    void textsOfARowStayApart();
    void textsReadWhole_data();
    void textsReadWhole();
    void storedBytesReadAsDecoded_data();
    void storedBytesReadAsDecoded();
    void updatableRowSetWritesBack();
    void updatableProcedureRowsWriteBack();
    void valuesComeBackUnchanged_data();
    void valuesComeBackUnchanged();
    void textsBoundOneAfterAnotherReadBack_data();
    void textsBoundOneAfterAnotherReadBack();
    void failedStatementLeavesNothingOfTheTransaction();
    void nestedTransactionsCommitOnce();
    void innerRollbackFailsEverythingUntilTheOutermostEnds();
    void errorsCarryStatementAndMessage_data();
    void errorsCarryStatementAndMessage();
    void serverClockAnswersGetdate();
    void traceRecordsEveryStatement();
    void traceKeepsTheLastFiveThousand();
    void serverCursorReadsToEnd();
    void serverCursorsOfOneTextReadTheirOwnRows();
    void serverCursorLeftEarlyHoldsNoLock();
    void serverCursorOutlivingItsConnection();

private:
    std::unique_ptr<TestHospital> hospital_;
    std::unique_ptr<db::Connection> connection_;
};

// Global data: every test function runs once for each row here and reads the flag with
// QFETCH_GLOBAL.
void TestGateway::initTestCase_data()
{
    QTest::addColumn<bool>("odbc");
    QTest::newRow("QSQLITE") << false;
    QTest::newRow("QODBC") << true;
}

void TestGateway::init()
{
    QFETCH_GLOBAL(bool, odbc);
    hospital_ = std::make_unique<TestHospital>();
    connection_ = hospital_->connect(odbc);
    // Confirms that each row really runs on the driver it names.
    QCOMPARE(connection_->database().driverName(), QString(odbc ? "QODBC" : "QSQLITE"));
}

void TestGateway::cleanup()
{
    // The connection goes first, while the hospital it was opened on still exists.
    connection_.reset();
    hospital_.reset();
}

void TestGateway::readsRows_data()
{
    // Each row gives a statement, the number of rows it must return, and the Owner of the first
    // row ("" when there is none). The rows cover case-insensitive names and text comparisons, the
    // dbo owner, another database, a procedure, the default database, and bracketed and
    // double-quoted names.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstOwner");

    QTest::newRow("all rows") << "SELECT * FROM Clinical_Area..tbNote" << 3 << "SANTOS";
    QTest::newRow("dbo owner") << "select * from CLINICAL_AREA.dbo.tbNote order by Owner" << 3
                               << "CRUZ";
    QTest::newRow("text compares without case")
        << "Select * From Clinical_area..tbNote Where Owner = 'reyes'" << 1 << "REYES";
    QTest::newRow("top") << "Select top 1 * from Clinical_Area..tbNote order by NoteID desc" << 1
                         << "CRUZ";
    QTest::newRow("no rows") << "SELECT * FROM Clinical_Area..tbNote WHERE NoteID = 99" << 0 << "";
    QTest::newRow("other database")
        << "SELECT LastName as Owner FROM PATIENT_DATA..tbMaster" << 2 << "DELA CRUZ";
    QTest::newRow("procedure") << "Clinical_Area..sp_Test_NotesOf 'SANTOS'" << 1 << "SANTOS";
    QTest::newRow("unqualified in default database") << "select * from tbNote;" << 3 << "SANTOS";
    QTest::newRow("bracketed names")
        << "SELECT [Owner] FROM Clinical_Area..tbNote WHERE [NoteID] = 1" << 1 << "SANTOS";
    QTest::newRow("double-quoted names")
        << "SELECT \"Owner\" FROM Clinical_Area..tbNote WHERE \"Owner\" = 'cruz'" << 1 << "CRUZ";
    // Body is aliased to Owner here, so field("Owner") has to find the alias rather than the
    // column now named "The Owner"; the first note's Body is "first".
    QTest::newRow("bracketed alias with a space")
        << "SELECT Body as [Owner], Owner as [The Owner] FROM Clinical_Area..tbNote" << 3
        << "first";
}

void TestGateway::readsRows()
{
    QFETCH(QString, statement);
    QFETCH(int, count);
    QFETCH(QString, firstOwner);

    // A client cursor is used so that count() is known before any reading; a server cursor gives
    // -1 (see serverCursorReadsToEnd).
    db::RowSet rows = connection_->open(statement, Cursor::Client);
    QCOMPARE(rows.count(), count);
    // eof is already true on opening only when the result is empty.
    QCOMPARE(rows.eof(), count == 0);
    if (count > 0)
        QCOMPARE(rows.field("Owner").toString(), firstOwner);
    int read = 0;
    for (; !rows.eof(); rows.moveNext())
        ++read;
    QCOMPARE(read, count);
}

void TestGateway::statementsOfOneShapeReadTheirOwnRows_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("owners");

    // Each row lists statements that differ only in their literal values; "" stands for a
    // statement that finds no row.
    const QString notes = "SELECT * FROM Clinical_Area..tbNote WHERE ";
    QTest::newRow("text without case")
        << QStringList{notes + "Owner = 'santos'", notes + "Owner = 'CRUZ'",
                       notes + "Owner = 'nobody'"}
        << QStringList{"SANTOS", "CRUZ", ""};
    QTest::newRow("number as text and as number")
        << QStringList{notes + "NoteID = '2'", notes + "NoteID = 3", notes + "NoteID = '9'"}
        << QStringList{"REYES", "CRUZ", ""};
    // The first statement matches nothing, because the second note's Body is NULL and not empty
    // text; ifnull turns that NULL into '' and so matches it.
    QTest::newRow("empty text is not null")
        << QStringList{notes + "Body = ''", notes + "ifnull(Body, '') = ''",
                       notes + "ifnull(Body, '') = 'third'"}
        << QStringList{"", "REYES", "CRUZ"};
    QTest::newRow("between and lists")
        << QStringList{notes + "Amount between 1000 and 2000 and Owner in ('reyes', 'x')",
                       notes + "Amount between -5 and 0 and Owner in ('x', 'cruz')",
                       notes + "Amount between 0 and 200 and Owner in ('cruz', 'x')"}
        << QStringList{"REYES", "CRUZ", ""};
    // The same texts come back after others, so the shared statement has to take each statement's
    // values again and not the result of the one before.
    QTest::newRow("the same texts again")
        << QStringList{notes + "Owner = 'cruz'", notes + "Owner = 'reyes'",
                       notes + "Owner = 'cruz'", notes + "Owner = 'reyes'"}
        << QStringList{"CRUZ", "REYES", "CRUZ", "REYES"};
    QTest::newRow("procedure") << QStringList{"Clinical_Area..sp_Test_NotesOf 'SANTOS'",
                                              "Clinical_Area..sp_Test_NotesOf 'cruz'"}
                               << QStringList{"SANTOS", "CRUZ"};
}

// Each statement shares the translation and prepared statement of the one before; the answer is
// the one its own values give, including where they are compared as text or as a number.
void TestGateway::statementsOfOneShapeReadTheirOwnRows()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, owners);
    QStringList found;
    for (const QString& statement : statements) {
        // Uses the default cursor, so the sharing is checked on whatever kind open picks when none
        // is given.
        db::RowSet rows = connection_->open(statement);
        found << (rows.eof() ? QString() : rows.field("Owner").toString());
    }
    QCOMPARE(found, owners);
}

void TestGateway::fieldsByNameIgnoreCase()
{
    db::RowSet rows = connection_->open("SELECT * FROM Clinical_Area..tbNote WHERE NoteID = 1");
    QCOMPARE(rows.field("owner").toString(), QString("SANTOS"));
    QCOMPARE(rows.field("OWNER").toString(), QString("SANTOS"));
    // Amount reads as a double, 150.5 for the first note.
    QCOMPARE(rows.field("Amount").toDouble(), 150.5);
    // Five columns; fieldName by index returns the column's own capitalization, whatever case the
    // lookup used.
    QCOMPARE(rows.fieldCount(), 5);
    QCOMPARE(rows.fieldName(1), QString("Owner"));
    // An unknown name throws instead of reading as null.
    QVERIFY_THROWS_EXCEPTION(db::Error, rows.field("NoSuchField"));
}

void TestGateway::nullsAndDatesReadAsText()
{
    db::RowSet rows = connection_->open("SELECT * FROM Clinical_Area..tbNote ORDER BY NoteID");
    // Dates read as text in the form MM/dd/yyyy hh:mm:ss AP and still convert with toDateTime.
    QCOMPARE(rows.field("Noted").toString(), QString("12/01/2026 08:30:00 AM"));
    QCOMPARE(rows.field("Noted").toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
    // 150.5 prints without trailing zeros and 1500 with no fraction at all.
    QCOMPARE(rows.field("Amount").toString(), QString("150.5"));
    rows.moveNext();
    // The second note's Body and Noted are NULL; NULL reads as an empty QString.
    QVERIFY(rows.field("Body").isNull());
    QCOMPARE(rows.field("Body").toString(), QString());
    QCOMPARE(rows.field("Noted").toString(), QString());
    QCOMPARE(rows.field("Amount").toString(), QString("1500"));
}

void TestGateway::valuesReadInTheirTypes_data()
{
    // Columns: the expression selected as v, the QVariant the embedded hospital gives for it, its
    // text, and whether the ODBC run checks the row too.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("read"); // as the embedded hospital gives it
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("odbcToo"); // the SQLite ODBC driver reads it the same

    // NULL comes back as a null QVariant of QString type, not as an invalid one.
    QTest::newRow("null") << "NULL" << QVariant(QMetaType::fromType<QString>()) << "" << true;
    QTest::newRow("integer") << "42" << QVariant(qlonglong(42)) << "42" << true;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so it has to arrive as a
    // qlonglong.
    QTest::newRow("integer beyond 32 bits")
        << "9007199254740993" << QVariant(qlonglong(9007199254740993LL)) << "9007199254740993"
        << false;
    QTest::newRow("real") << "2.5" << QVariant(2.5) << "2.5" << true;
    QTest::newRow("text") << "'Ñoño 李'" << QVariant(QString("Ñoño 李")) << "Ñoño 李" << true;
    QTest::newRow("empty text") << "''" << QVariant(QString("")) << "" << true;
    // Text in exactly the form yyyy-MM-dd HH:mm:ss.zzz keeps its variant as text, but toString
    // formats it like a date: hour 18 becomes 06 PM, hour 00 becomes 12 AM and hour 12 stays 12
    // PM.
    QTest::newRow("stored date-time")
        << "'2026-12-01 18:30:00.000'" << QVariant(QString("2026-12-01 18:30:00.000"))
        << "12/01/2026 06:30:00 PM" << true;
    QTest::newRow("stored midnight")
        << "'2026-01-02 00:00:07.000'" << QVariant(QString("2026-01-02 00:00:07.000"))
        << "01/02/2026 12:00:07 AM" << true;
    QTest::newRow("stored noon") << "'2026-01-02 12:30:00.000'"
                                 << QVariant(QString("2026-01-02 12:30:00.000"))
                                 << "01/02/2026 12:30:00 PM" << true;
    // Any character off that pattern leaves the text unformatted. '/' and ':' lie directly below
    // and above the digits in ASCII, so they test both ends of the digit range.
    QTest::newRow("not quite a stored date-time")
        << "'2026-01-02 12:30:00,000'" << QVariant(QString("2026-01-02 12:30:00,000"))
        << "2026-01-02 12:30:00,000" << true;
    QTest::newRow("a letter for a digit")
        << "'2026-0A-02 12:30:00.000'" << QVariant(QString("2026-0A-02 12:30:00.000"))
        << "2026-0A-02 12:30:00.000" << true;
    QTest::newRow("the sign before zero for a digit")
        << "'2026-01-0/ 12:30:00.000'" << QVariant(QString("2026-01-0/ 12:30:00.000"))
        << "2026-01-0/ 12:30:00.000" << true;
    QTest::newRow("the sign after nine for the last digit")
        << "'2026-01-02 12:30:00.00:'" << QVariant(QString("2026-01-02 12:30:00.00:"))
        << "2026-01-02 12:30:00.00:" << true;
    QTest::newRow("a digit for the first dash")
        << "'2026101-02 12:30:00.000'" << QVariant(QString("2026101-02 12:30:00.000"))
        << "2026101-02 12:30:00.000" << true;
}

void TestGateway::valuesReadInTheirTypes()
{
    QFETCH_GLOBAL(bool, odbc);
    QFETCH(QString, expression);
    QFETCH(QVariant, read);
    QFETCH(QString, text);
    QFETCH(bool, odbcToo);
    if (odbc && !odbcToo)
        QSKIP("The SQLite ODBC driver reads integers beyond 32 bits wrongly.");

    // Every case is read through both cursor kinds; variant types are compared only on QSQLITE,
    // since the ODBC driver chooses its own.
    for (const Cursor cursor : {Cursor::Client, Cursor::Server}) {
        const db::RowSet rows = connection_->open("SELECT " + expression + " as v", cursor);
        const db::Value value = rows.field("v");
        QCOMPARE(value.isNull(), read.isNull());
        QCOMPARE(value.toString(), text);
        if (!odbc) {
            QCOMPARE(value.variant().typeId(), read.typeId());
            QCOMPARE(value.variant(), read);
        }
    }
}

void TestGateway::valuesHeldWhileTheCursorMovesOn_data()
{
    QTest::addColumn<Cursor>("cursor");
    QTest::newRow("client") << Cursor::Client;
    QTest::newRow("server") << Cursor::Server;
}

// Fields kept from earlier rows, read again and in other types after the cursor moved on and
// the row set closed.
void TestGateway::valuesHeldWhileTheCursorMovesOn()
{
    QFETCH(Cursor, cursor);
    // Values are kept in lists while the cursor moves on and are read only after the row set has
    // closed, so none of them can depend on the cursor's current row.
    QList<db::Value> owners, amounts, noted;
    db::RowSet rows =
        connection_->open("SELECT * FROM Clinical_Area..tbNote ORDER BY NoteID", cursor);
    for (; !rows.eof(); rows.moveNext()) {
        owners << rows.field("Owner");
        amounts << rows.field("Amount");
        noted << rows.field("Noted");
    }
    rows.close();

    QStringList read;
    // Each value is read twice, and in a second type: 150.5 read with toInt gives 151, so it
    // rounds rather than truncates, and -2 stays -2.
    for (qsizetype i = 0; i < owners.size(); ++i)
        read << QStringList{owners[i].toString(),  owners[i].toString(),
                            amounts[i].toString(), QString::number(amounts[i].toInt()),
                            noted[i].toString(),   noted[i].toDateTime().toString(Qt::ISODate)}
                    .join('|');
    // The second note's NULL date reads as empty text and as an invalid QDateTime, whose ISO text
    // is empty.
    QCOMPARE(read,
             QStringList({"SANTOS|SANTOS|150.5|151|12/01/2026 08:30:00 AM|2026-12-01T08:30:00",
                          "REYES|REYES|1500|1500||",
                          "CRUZ|CRUZ|-2|-2|12/02/2026 05:05:09 PM|2026-12-02T17:05:09"}));
}

// Texts read from one row and changed afterwards: each stays whole, ends where it ends, and
// leaves the others as read, while the row set is open and after it closed.
void TestGateway::textsOfARowStayApart()
{
    // The texts include an empty one and a non-ASCII one, and each is changed after reading to
    // show that it owns its characters.
    const QString select = "SELECT 'SANTOS' as a, 'Ñoño 李' as b, '' as c, 'x' as d";
    db::RowSet rows = connection_->open(select);
    QStringList texts;
    for (int i = 0; i < rows.fieldCount(); ++i)
        texts << rows.field(i).toString();
    texts[0].append("ABCDEFGHIJ");
    QCOMPARE(rows.field(1).toString(), QString("Ñoño 李"));
    rows.close();
    texts[2].append("Z");
    texts[3].append("yz");

    QCOMPARE(texts, QStringList({"SANTOSABCDEFGHIJ", "Ñoño 李", "Z", "xyz"}));
    // QStringView built from utf16() scans up to the first null, so it equals the text only when
    // the text is null-terminated exactly at its length.
    for (const QString& text : texts)
        QCOMPARE(QStringView(text.utf16()), text);
    // Opening the same select again still reads the original text, so the appends changed nothing
    // that the row set reads.
    QCOMPARE(connection_->open(select).field(0).toString(), QString("SANTOS"));
}

void TestGateway::textsReadWhole_data()
{
    // The lengths sit around words of eight bytes: 8 letters fill one word exactly, 17 fill two
    // words and leave one letter, and 5 and 12 leave tails of 5 and 4. Accents are placed inside a
    // word, at its start, across its end and in the tail.
    QTest::addColumn<QString>("text");
    QTest::newRow("eight letters") << "ABCDEFGH";
    QTest::newRow("two words and a tail") << "ABCDEFGHIJKLMNOPQ";
    QTest::newRow("accent in the first word") << "ABCDEFGé IJKLMNOP";
    QTest::newRow("accent opening the second word") << "ABCDEFGHéJKLMNOPQ";
    QTest::newRow("accent across a word's end") << "ABCDEFGHIJKLMNOé";
    QTest::newRow("accent in the tail") << "ABCDEFGHIJé";
    QTest::newRow("accent alone") << "é";
    QTest::newRow("one letter of three bytes") << "王";
    QTest::newRow("two and three bytes") << "ñ李";
    QTest::newRow("letters between runs") << "ABCDEFGHI李JKLMNOPQRñSTUVW";
    QTest::newRow("four letters after a word") << "ABCDEFGHIJKL";
    QTest::newRow("five letters") << "ABCDE";
    QTest::newRow("sixteen letters") << "ABCDEFGHIJKLMNOP";
    QTest::newRow("accent after four letters") << "ABCDé";
    // A byte-order mark in the middle of a text is kept as a character.
    QTest::newRow("byte-order mark inside") << QString("AB") + QChar(0xFEFF) + "CD";
}

// ASCII is widened in words of eight bytes; any other letter, wherever it falls, is decoded.
void TestGateway::textsReadWhole()
{
    QFETCH(QString, text);
    const QString select = QString("SELECT '%1' as a, 'x' as b").arg(text);
    // The second column 'x' shows that decoding the first one does not run into the field after
    // it.
    db::RowSet rows = connection_->open(select);
    QCOMPARE(rows.field(0).toString(), text);
    QCOMPARE(rows.field(1).toString(), QString("x"));
}

void TestGateway::storedBytesReadAsDecoded_data()
{
    // Each row gives, in hex, the UTF-8 bytes stored as Owner; the row names say what the bytes
    // hold.
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("four bytes") << QByteArray("F09F9880");
    QTest::newRow("four bytes between runs") << QByteArray("41424344454647484950F09F988051");
    QTest::newRow("last letter of the planes") << QByteArray("78F48FBFBF");
    QTest::newRow("byte-order mark leading") << QByteArray("EFBBBF41");
    QTest::newRow("byte-order mark leading, letters after") << QByteArray("EFBBBFC3B1E69D8E");
    QTest::newRow("overlong") << QByteArray("41C0AF42");
    QTest::newRow("overlong of three bytes") << QByteArray("E080AF");
    QTest::newRow("surrogate") << QByteArray("4142434445464748EDA080");
    QTest::newRow("beyond the last plane") << QByteArray("F4908080");
    QTest::newRow("lead byte beyond four") << QByteArray("F5808080");
    QTest::newRow("cut short") << QByteArray("41E69D");
    QTest::newRow("stray continuation") << QByteArray("80414243");
    QTest::newRow("lead without continuation") << QByteArray("E64142");
}

// Bytes as another program may have stored them, letters beyond 16 bits and malformed UTF-8
// included: read exactly as Qt decodes them (a leading byte-order mark dropped, each malformed
// sequence replaced).
void TestGateway::storedBytesReadAsDecoded()
{
    QFETCH_GLOBAL(bool, odbc);
    if (odbc)
        QSKIP("The SQLite ODBC driver decodes texts itself.");
    QFETCH(QByteArray, hex);
    QSqlQuery write(connection_->database());
    // The bytes are written through QSqlQuery straight to the SQLite file with CAST(X'..' AS
    // TEXT), which stores them unchecked and bypasses the gateway; a single dot is SQLite's own
    // schema syntax.
    QVERIFY(write.exec(QString("INSERT INTO Clinical_Area.tbNote (NoteID, Owner, Body) VALUES "
                               "(7, CAST(X'%1' AS TEXT), 'x')")
                           .arg(QString::fromLatin1(hex))));
    db::RowSet rows =
        connection_->open("SELECT Owner, Body FROM Clinical_Area..tbNote WHERE NoteID = 7");
    // The expected text is whatever QString::fromUtf8 makes of the same bytes.
    QCOMPARE(rows.field(0).toString(), QString::fromUtf8(QByteArray::fromHex(hex)));
    QCOMPARE(rows.field(1).toString(), QString("x"));
}

void TestGateway::updatableRowSetWritesBack()
{
    db::RowSet counter = connection_->open("SELECT *, getdate() as [server date] FROM "
                                           "Clinical_Area..tbCounter WHERE Name = 'slip'",
                                           Cursor::Client, Access::Updatable);
    // A computed column can stand beside the table's own: * gives two columns and the server date
    // the third.
    QCOMPARE(counter.fieldCount(), 3);
    counter.setField("LastValue", counter.field("LastValue").toInt() + 41);
    counter.update();
    // After update the row set shows the written value: 0 + 41 = 41, since the counter starts at
    // 0.
    QCOMPARE(counter.field("LastValue").toInt(), 41);

    db::RowSet again = connection_->open("Select LastValue from Clinical_Area..tbCounter");
    QCOMPARE(again.field("LastValue").toInt(), 41);
    // A row set opened with the default access is read-only, so setField throws.
    QVERIFY_THROWS_EXCEPTION(db::Error, again.setField("LastValue", 1));
}

void TestGateway::updatableProcedureRowsWriteBack()
{
    // Rows returned by a procedure are updatable too; update writes them back to the note the
    // procedure returned.
    db::RowSet notes = connection_->open("Clinical_Area..sp_Test_NotesOf 'CRUZ'", Cursor::Client,
                                         Access::Updatable);
    notes.setField("Body", "revised");
    notes.setField("Amount", 12.25);
    notes.update();
    db::RowSet check = connection_->open("SELECT * FROM Clinical_Area..tbNote ORDER BY NoteID");
    QStringList bodies;
    for (; !check.eof(); check.moveNext())
        bodies << check.field("Body").toString() + "/" + check.field("Amount").toString();
    // Only the third note changed; the second note's NULL Body reads as empty.
    QCOMPARE(bodies, QStringList({"first/150.5", "/1500", "revised/12.25"}));
}

void TestGateway::valuesComeBackUnchanged_data()
{
    // Values that could break or change a statement if they were pasted unquoted: quotes, a text
    // shaped like a second statement, brackets and function names, and 10,000 characters ending in
    // a quote.
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe") << "O'BRIEN";
    QTest::newRow("injection") << "'; DELETE FROM Clinical_Area..tbNote--";
    QTest::newRow("doubled quotes") << "''x'''";
    QTest::newRow("non-Latin") << "Ñoño 李小龍 Ελένη";
    QTest::newRow("brackets and getdate") << "[getdate()] top 1 isnull(";
    QTest::newRow("10,000 characters") << QString(10000, QChar('x')) + "'";
}

void TestGateway::valuesComeBackUnchanged()
{
    QFETCH(QString, value);
    // Sql::quote builds the literal; the same value has to survive as an inserted value, in a
    // WHERE condition and as a procedure argument.
    connection_->execute("INSERT INTO Clinical_Area..tbNote (NoteID, Owner, Body) VALUES (7, " +
                         Sql::quote(value) + ", " + Sql::quote(value) + ")");
    db::RowSet found =
        connection_->open("SELECT * FROM Clinical_Area..tbNote WHERE Owner = " + Sql::quote(value));
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.field("Body").toString(), value);
    QCOMPARE(found.field("NoteID").toInt(), 7);

    db::RowSet viaProcedure =
        connection_->open("Clinical_Area..sp_Test_AddNote '8'," + Sql::quote(value));
    QCOMPARE(viaProcedure.field("Owner").toString(), value);
    QCOMPARE(viaProcedure.field("Body").toString(), QString("none"));

    // The three seeded notes are still there and unchanged, so no value ran as part of the
    // statement.
    db::RowSet others = connection_->open("SELECT * FROM Clinical_Area..tbNote WHERE NoteID < 7 "
                                          "ORDER BY NoteID");
    QCOMPARE(others.count(), 3);
    QCOMPARE(others.field("Owner").toString(), QString("SANTOS"));
    QCOMPARE(others.field("Body").toString(), QString("first"));
}

void TestGateway::textsBoundOneAfterAnotherReadBack_data()
{
    QTest::addColumn<QStringList>("texts");
    // Rows marked true are skipped on QODBC.
    QTest::addColumn<bool>("beyondOdbc");
    QTest::newRow("short, long, short")
        << QStringList({"SANTOS", QString(3000, 'x') + "é", "AB"}) << false;
    QTest::newRow("letters of two and three bytes")
        << QStringList({"Ñoño", "李小龍 Ελένη", "ABCDEFGHIJKLMNOPQ李", "é"}) << false;
    QTest::newRow("empty between texts") << QStringList({"", "x", ""}) << false;
    QTest::newRow("letters of four bytes") << QStringList({"😀", "ABCDE😀FGHIJ", "李😀"}) << true;
    QTest::newRow("unpaired surrogates")
        << QStringList({QChar(0xD800) + QString("AB"), "ABCDE" + QString(QChar(0xDC00)),
                        "A" + QString(QChar(0xD800)) + QChar(0xD800) + "B"})
        << true;
}

// Texts of one statement shape bound one after another, each longer or shorter than the last,
// read back as sent (empty text stays text); an unpaired surrogate is stored as Qt writes it
// in UTF-8.
void TestGateway::textsBoundOneAfterAnotherReadBack()
{
    QFETCH_GLOBAL(bool, odbc);
    QFETCH(QStringList, texts);
    QFETCH(bool, beyondOdbc);
    if (odbc && beyondOdbc)
        QSKIP("The SQLite ODBC driver does not carry these letters in statements.");
    // The inserts share one shape with texts of changing lengths, under ids 10 and up, which stay
    // clear of the seeded notes.
    for (int i = 0; i < texts.size(); ++i)
        connection_->execute(QString("INSERT INTO Clinical_Area..tbNote (NoteID, Owner, Body) "
                                     "VALUES (%1, %2, 'b')")
                                 .arg(10 + i)
                                 .arg(Sql::quote(texts[i])));
    QStringList read, expected;
    db::RowSet rows = connection_->open(
        "SELECT Owner, Body FROM Clinical_Area..tbNote WHERE NoteID >= 10 ORDER BY NoteID");
    for (; !rows.eof(); rows.moveNext()) {
        QVERIFY(!rows.field(0).isNull());
        read << rows.field(0).toString() + "|" + rows.field(1).toString();
    }
    // The expected text is Qt's own UTF-8 round trip, so an unpaired surrogate compares with what
    // Qt writes for it.
    for (const QString& text : texts)
        expected << QString::fromUtf8(text.toUtf8()) + "|b";
    QCOMPARE(read, expected);
}

void TestGateway::failedStatementLeavesNothingOfTheTransaction()
{
    // The third insert reuses NoteID 1, which already exists, so it fails. Leaving the block
    // without commit rolls back all three statements: the counter stays 0 and note 9 is absent.
    try {
        db::Transaction transaction(*connection_);
        connection_->execute("Update Clinical_Area..tbCounter set LastValue = LastValue + 1");
        connection_->execute("INSERT INTO Clinical_Area..tbNote (NoteID, Owner) VALUES (9, 'NEW')");
        connection_->execute("INSERT INTO Clinical_Area..tbNote (NoteID, Owner) VALUES (1, 'DUP')");
        transaction.commit();
        QFAIL("the duplicate key was accepted");
    } catch (const db::Error& error) {
        // The error carries the text of the statement that failed, not of the first one.
        QVERIFY(error.statement().contains("'DUP'"));
    }
    QVERIFY(!connection_->inTransaction());
    QCOMPARE(connection_->open("Select LastValue from Clinical_Area..tbCounter")
                 .field("LastValue")
                 .toInt(),
             0);
    QCOMPARE(connection_->open("SELECT * FROM Clinical_Area..tbNote WHERE NoteID = 9").count(), 0);
}

// An inner commit only ends the inner scope; the single COMMIT in the trace comes from the outer
// commit, and only then does another connection see 5.
void TestGateway::nestedTransactionsCommitOnce()
{
    db::Transaction outer(*connection_);
    {
        db::Transaction inner(*connection_);
        connection_->execute("Update Clinical_Area..tbCounter set LastValue = 5");
        inner.commit();
    }
    QVERIFY(connection_->inTransaction());
    outer.commit();
    QVERIFY(!connection_->inTransaction());
    QCOMPARE(connection_->trace().statements().filter("COMMIT").size(), 1);
    auto other = hospital_->connect();
    QCOMPARE(
        other->open("Select LastValue from Clinical_Area..tbCounter").field("LastValue").toInt(),
        5);
}

// A caller that goes on after an inner rollback must not autocommit what it sends next.
void TestGateway::innerRollbackFailsEverythingUntilTheOutermostEnds()
{
    {
        // The inner transaction ends without commit, which dooms the whole one. Until the
        // outermost scope ends, statements, opens, a new nested transaction's commit and the outer
        // commit all throw; one ROLLBACK undoes both updates, so both connections read 0.
        db::Transaction outer(*connection_);
        connection_->execute("Update Clinical_Area..tbCounter set LastValue = 5");
        {
            db::Transaction inner(*connection_);
            connection_->execute("Update Clinical_Area..tbCounter set LastValue = 6");
        }
        QVERIFY(connection_->inTransaction());
        QVERIFY_THROWS_EXCEPTION(
            db::Error,
            connection_->execute(
                "INSERT INTO Clinical_Area..tbNote (NoteID, Owner) VALUES (9, 'AFTER')"));
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 connection_->open("SELECT * FROM Clinical_Area..tbNote"));
        {
            db::Transaction another(*connection_);
            QVERIFY_THROWS_EXCEPTION(db::Error, another.commit());
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, outer.commit());
    }
    QVERIFY(!connection_->inTransaction());
    QCOMPARE(connection_->trace().statements().filter("ROLLBACK").size(), 1);
    auto other = hospital_->connect();
    for (db::Connection* reader : {connection_.get(), other.get()}) {
        QCOMPARE(reader->open("Select LastValue from Clinical_Area..tbCounter")
                     .field("LastValue")
                     .toInt(),
                 0);
        QCOMPARE(reader->open("SELECT * FROM Clinical_Area..tbNote WHERE NoteID = 9").count(), 0);
    }
}

void TestGateway::errorsCarryStatementAndMessage_data()
{
    // Each row gives a failing statement and a fragment its message must contain, compared without
    // case.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown table") << "SELECT * FROM Clinical_Area..tbMissing"
                                   << "tbMissing";
    QTest::newRow("unknown column") << "SELECT Nothing FROM Clinical_Area..tbNote"
                                    << "Nothing";
    QTest::newRow("misspelled bracketed column") << "select [Ownr] from Clinical_Area..tbNote"
                                                 << "Ownr";
    QTest::newRow("misspelled double-quoted column") << "select \"Ownr\" from Clinical_Area..tbNote"
                                                     << "Ownr";
    QTest::newRow("misspelled bracketed column in a condition")
        << "select * from Clinical_Area..tbNote where [Ownr] = 'SANTOS'"
        << "Ownr";
    QTest::newRow("misspelled bracketed column in an update")
        << "update Clinical_Area..tbNote set Body = 'x' where \"Ownr\" = 'SANTOS'"
        << "Ownr";
    QTest::newRow("unknown procedure") << "Clinical_Area..sp_Missing 'a'"
                                       << "sp_Missing";
    // datediff lies outside the statements the gateway supports, and the message names the
    // function.
    QTest::newRow("outside the subset") << "SELECT datediff(day, Noted, getdate()) FROM tbNote"
                                        << "datediff(";
    // 'ten' is given where a money argument is expected.
    QTest::newRow("bad money argument") << "Clinical_Area..sp_Test_AddNote '10','A','b','ten'"
                                        << "'ten'";
    // A missing argument is named by its parameter, @Owner.
    QTest::newRow("missing argument") << "Clinical_Area..sp_Test_AddNote '10'"
                                      << "@Owner";
}

void TestGateway::errorsCarryStatementAndMessage()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    try {
        connection_->open(statement);
        QFAIL("the statement did not fail");
    } catch (const db::Error& error) {
        QCOMPARE(error.statement(), statement);
        QVERIFY2(error.message().contains(message, Qt::CaseInsensitive),
                 qPrintable(error.message()));
        // what() also contains the statement, so a handler that reports only std::exception still
        // shows it.
        QVERIFY(QString::fromStdString(error.what()).contains(statement));
    }
}

void TestGateway::serverClockAnswersGetdate()
{
    const QDateTime moment(QDate(2026, 12, 25), QTime(19, 5, 9));
    // The fixed time set on this connection's clock also answers getdate on another connection and
    // inside a procedure.
    connection_->serverClock()->setFixed(moment);
    auto otherWorkstation = hospital_->connect();
    db::RowSet rows = otherWorkstation->open("SELECT getdate() as serverdate");
    QCOMPARE(rows.field("serverdate").toDateTime(), moment);
    // Style 108 gives the time as HH:mm:ss.
    QCOMPARE(
        connection_->open("select convert(varchar,getdate(),108) as Time").field("Time").toString(),
        QString("19:05:09"));
    db::RowSet procedure = connection_->open("Cardio..sp_Test_Now");
    QCOMPARE(procedure.field("Now").toString(), QString("12/25/2026 07:05:09 PM"));
    // The same texts again read the clock again.
    connection_->serverClock()->setFixed(moment.addSecs(61));
    // 61 seconds on moves 19:05:09 to 19:06:10; sending the same statement texts again has to read
    // the clock again rather than reuse the earlier answer.
    QCOMPARE(
        otherWorkstation->open("SELECT getdate() as serverdate").field("serverdate").toString(),
        QString("12/25/2026 07:06:10 PM"));
    QCOMPARE(connection_->open("Cardio..sp_Test_Now").field("Now").toString(),
             QString("12/25/2026 07:06:10 PM"));
    // Restores the system time, so the fixed time does not outlast this test.
    connection_->serverClock()->useSystemTime();
}

void TestGateway::traceRecordsEveryStatement()
{
    // Cleared first, so only the two statements below are counted.
    connection_->trace().clear();
    connection_->open("Select * from Clinical_Area..tbNote");
    // A failing statement is recorded as well, together with its error.
    QVERIFY_THROWS_EXCEPTION(db::Error, connection_->open("Select * from Clinical_Area..tbNone"));
    const QList<db::TraceEntry>& entries = connection_->trace().entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].statement, QString("Select * from Clinical_Area..tbNote"));
    QVERIFY(entries[0].ok());
    QVERIFY(!entries[1].ok());
    QVERIFY(entries[1].error.contains("tbNone"));
}

void TestGateway::traceKeepsTheLastFiveThousand()
{
    db::Trace trace;
    // 5003 records keep the last 5000, so the three oldest are dropped and "4" comes first.
    for (int i = 1; i <= 5003; ++i)
        trace.record(QString::number(i));
    const QStringList kept = trace.statements();
    QCOMPARE(kept.size(), 5000);
    QCOMPARE(kept.first(), QString("4"));
    QCOMPARE(kept.last(), QString("5003"));
    QCOMPARE(trace.entries().size(), 5000);
}

void TestGateway::serverCursorReadsToEnd()
{
    db::RowSet rows =
        connection_->open("SELECT * FROM Clinical_Area..tbNote ORDER BY NoteID", Cursor::Server);
    // A server cursor does not know its row count, so count() is -1.
    QCOMPARE(rows.count(), -1);
    QStringList owners;
    for (; !rows.eof(); rows.moveNext())
        owners << rows.field("Owner").toString();
    QCOMPARE(owners, QStringList({"SANTOS", "REYES", "CRUZ"}));
    // execute returns a row set: a select with no rows gives an open set already at eof, and an
    // update gives a closed one.
    QVERIFY(connection_->execute("SELECT * FROM Clinical_Area..tbNote WHERE 1 = 0").eof());
    QVERIFY(!connection_->execute("Update Clinical_Area..tbCounter set LastValue = 1").isOpen());
}

// A cursor still reading keeps its statement: the same text sent meanwhile reads on its own, and
// the first goes on where it was.
void TestGateway::serverCursorsOfOneTextReadTheirOwnRows()
{
    const QString from =
        QStringLiteral("SELECT * FROM Clinical_Area..tbNote WHERE NoteID >= %1 ORDER BY NoteID");
    const QString id = QStringLiteral("NoteID");
    const QString owner = QStringLiteral("Owner");
    QStringList read;
    // The inner cursor runs the same statement text with a different id while the outer one is
    // still reading; the outer then goes on from where it was.
    for (db::RowSet outer = connection_->execute(from.arg(1)); !outer.eof(); outer.moveNext()) {
        QStringList owners;
        for (db::RowSet inner = connection_->execute(from.arg(outer.field(id).toInt()));
             !inner.eof(); inner.moveNext())
            owners << inner.field(owner).toString();
        read << outer.field(owner).toString() + QStringLiteral(": ") +
                    owners.join(QStringLiteral(", "));
    }
    // e.g. starting from NoteID 2, the inner cursor reads notes 2 and 3.
    QCOMPARE(read,
             QStringList({QStringLiteral("SANTOS: SANTOS, REYES, CRUZ"),
                          QStringLiteral("REYES: REYES, CRUZ"), QStringLiteral("CRUZ: CRUZ")}));
}

// Rollback journals: a statement still holding rows keeps a read lock that another connection's
// commit would wait for in vain.
void TestGateway::serverCursorLeftEarlyHoldsNoLock()
{
    QFETCH_GLOBAL(bool, odbc);
    {
        // The rows are left unread when the scope ends; afterwards, another connection on the same
        // driver has to commit without waiting.
        db::RowSet rows = connection_->execute(
            QStringLiteral("SELECT * FROM Clinical_Area..tbNote ORDER BY NoteID"));
        QVERIFY(!rows.eof());
    }
    auto other = hospital_->connect(odbc);
    db::Transaction transaction(*other);
    other->execute(QStringLiteral("Update Clinical_Area..tbCounter set LastValue = 7"));
    transaction.commit();
    QCOMPARE(connection_->open(QStringLiteral("SELECT LastValue FROM Clinical_Area..tbCounter"))
                 .field(QStringLiteral("LastValue"))
                 .toInt(),
             7);
}

// Closing lets go of the rows a cursor still reads: the hospital is free for others, and the
// cursor reads no further.
void TestGateway::serverCursorOutlivingItsConnection()
{
    QFETCH_GLOBAL(bool, odbc);
    db::RowSet rows =
        connection_->execute(QStringLiteral("SELECT * FROM Clinical_Area..tbNote ORDER BY NoteID"));
    QVERIFY(!rows.eof());
    // The connection is destroyed while rows is still open; another connection's commit must go
    // through, and the cursor then throws instead of reading on.
    connection_.reset();
    auto other = hospital_->connect(odbc);
    db::Transaction transaction(*other);
    other->execute(QStringLiteral("Update Clinical_Area..tbCounter set LastValue = 8"));
    transaction.commit();
    QVERIFY_THROWS_EXCEPTION(db::Error, rows.moveNext());
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestGateway)
#include "tst_gateway.moc"
