// Feeds arbitrary text to the statement translator, its literal scan and to value quoting. Any
// crash, sanitizer report, hang or broken property below is a finding.

#include "db/Error.h"
#include "db/Sql.h"
#include "db/tsql/Translator.h"

#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

using db::tsql::Translation;
using db::tsql::Translator;

[[noreturn]] void broken(const char* property, const QString& text)
{
    std::fprintf(stderr, "%s\n%s\n", property, text.toUtf8().constData());
    std::abort();
}

const QDateTime& serverNow()
{
    static const QDateTime now(QDate(2024, 3, 9), QTime(14, 5, 6, 7));
    return now;
}

// SQLite's own reading: a statement ends where the text before a ';' is complete by itself.
bool oneStatement(const QByteArray& sql)
{
    for (qsizetype i = sql.indexOf(';'); i >= 0; i = sql.indexOf(';', i + 1))
        if (sqlite3_complete(sql.left(i + 1).constData()))
            return false;
    return true;
}

void translateStatement(const QString& text, bool updatable)
{
    try {
        const Translation translation = Translator::translate(text, serverNow(), updatable);
        if (!translation.isProcedure && !oneStatement(translation.sql.toUtf8()))
            broken("one statement became several",
                   text + QLatin1String("\n->\n") + translation.sql);
    } catch (const db::Error&) {
        // Refusing a statement is a correct answer.
    }
}

// A statement read by the literal scan is recognised as its own shape, with the values lexing and
// lifting it give: the scan finds the literals the lexer finds.
void checkScan(const QString& text)
{
    const db::tsql::LiteralScan scan = db::tsql::scanLiterals(text);
    if (!scan.plain)
        return;
    db::tsql::Parameterised parameterised;
    try {
        parameterised = Translator::parameterise(text);
    } catch (const db::Error&) {
        broken("the lexer refused a text the scan read", text);
    }
    const std::optional<db::tsql::ScannedShape> filed =
        db::tsql::ScannedShape::of(parameterised, scan);
    if (!filed)
        broken("the scan and the lexer found different literals", text);
    const std::optional<QVariantList> values = filed->valuesOf(text, scan);
    if (!values || values->size() != parameterised.values.size())
        broken("a statement was not recognised by its own scan", text);
    for (qsizetype i = 0; i < values->size(); ++i)
        if ((*values)[i].typeId() != parameterised.values[i].typeId() ||
            (*values)[i] != parameterised.values[i])
            broken("the scan took another value", text);
}

sqlite3* memoryDatabase()
{
    static sqlite3* database = [] {
        sqlite3* opened = nullptr;
        if (sqlite3_open(":memory:", &opened) != SQLITE_OK)
            std::abort();
        return opened;
    }();
    return database;
}

// The one value the translated statement selects, read back by SQLite.
QString selectedText(const QString& statement)
{
    const Translation translation = Translator::translate(statement, serverNow(), false);
    const QByteArray sql = translation.sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(memoryDatabase(), sql.constData(), int(sql.size()), &prepared, &tail) !=
            SQLITE_OK ||
        sqlite3_step(prepared) != SQLITE_ROW) {
        sqlite3_finalize(prepared);
        broken("a quoted value did not run", statement + QLatin1String("\n->\n") + translation.sql);
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
    const QString value = QString::fromUtf8(bytes, sqlite3_column_bytes(prepared, 0));
    sqlite3_finalize(prepared);
    return value;
}

// A quoted value stays one value with its text unchanged, in a query and as a procedure's
// argument. SQLite ends statement text at a NUL character, so such values are left out.
void checkQuote(const QString& value)
{
    if (value.contains(QChar(0)))
        return;
    const QString quoted = db::Sql::quote(value);
    const QString statement = QLatin1String("SELECT ") + quoted + QLatin1String(" AS v");
    try {
        if (selectedText(statement) != value)
            broken("a quoted value read back differently", statement);
        const Translation call = Translator::translate(QLatin1String("Clinical_Area..sp_Check ") +
                                                           quoted + QLatin1String(", N") + quoted,
                                                       serverNow(), false);
        if (call.call.arguments != QVariantList{value, value})
            broken("a quoted argument changed", quoted);
    } catch (const db::Error& error) {
        broken("a quoted value was refused", statement + QLatin1Char('\n') + error.message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    translateStatement(text, false);
    translateStatement(text, true);
    checkScan(text);
    checkQuote(text);
    return 0;
}
