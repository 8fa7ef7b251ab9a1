#include "ObjectList.h"

#include "db/Error.h"
#include "db/tsql/EmbeddedFolder.h"
#include "db/tsql/Tokenizer.h"
#include "db/tsql/Translator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using db::tsql::Token;
using db::tsql::Tokens;
using Kind = Token::Kind;

namespace {

const QString defaultDatabase = QStringLiteral("Clinical_Area");

QString canonicalDatabase(const QString& name)
{
    for (const QString& database : db::tsql::EmbeddedFolder::databaseNames())
        if (database.compare(name, Qt::CaseInsensitive) == 0)
            return database;
    return QString();
}

QString key(const QString& database, const QString& table)
{
    return (database + QLatin1Char('.') + table).toLower();
}

QStringList sortedCaseless(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return list;
}

// Runs one statement on a database; a callback gets each row's first columns as text.
void query(sqlite3* database, const QString& sql,
           const std::function<void(const QStringList&)>& row = {})
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values.append(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
        if (row)
            row(values);
    }
    sqlite3_finalize(statement);
}

QList<ObjectList::Table> tablesOfScript(const QString& database, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    sqlite3* memory = nullptr;
    sqlite3_open(":memory:", &memory);
    QList<ObjectList::Table> tables;
    try {
        if (sqlite3_exec(memory, file.readAll().constData(), nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(path.toStdString() + ": " + sqlite3_errmsg(memory));
        query(memory, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
              [&](const QStringList& row) {
                  tables.append({database, row[0], {}});
              });
        for (ObjectList::Table& table : tables)
            query(memory,
                  QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table.name),
                  [&](const QStringList& row) { table.columns.append(row[0]); });
    } catch (...) {
        sqlite3_close(memory);
        throw;
    }
    sqlite3_close(memory);
    return tables;
}

bool isName(const Token& token)
{
    return token.kind == Kind::Word || token.kind == Kind::Quoted;
}

// A dotted name as written, "Db..table" giving {"Db", "", "table"}, with where it ends.
struct NamePath {
    QStringList segments;
    qsizetype start = 0;
    qsizetype end = 0; // one past its last token
};

NamePath namePath(const Tokens& tokens, qsizetype start)
{
    NamePath path{{tokens[start].text}, start, start + 1};
    while (path.end + 1 < tokens.size() && tokens[path.end].isSymbol(".")) {
        const Token& next = tokens[path.end + 1];
        if (isName(next)) {
            path.segments.append(next.text);
            path.end += 2;
        } else if (next.isSymbol(".")) {
            path.segments.append(QString());
            path.end += 1;
        } else {
            break;
        }
    }
    return path;
}

bool isAlias(const Token& token)
{
    static const QSet<QString> keywords = {
        u"where"_s,  u"on"_s,    u"join"_s,  u"inner"_s, u"left"_s,   u"right"_s,
        u"cross"_s,  u"order"_s, u"group"_s, u"set"_s,   u"values"_s, u"union"_s,
        u"having"_s, u"outer"_s, u"full"_s,  u"with"_s,  u"select"_s, u"from"_s,
        u"as"_s,     u"into"_s,  u"and"_s,   u"or"_s,    u"not"_s,    u"output"_s};
    return isName(token) && !keywords.contains(token.text.toLower());
}

// The shape of one argument as written: NULL, a number, or the kind of text in quotes.
QString shapeOf(const Token& token)
{
    if (token.isWord("null"))
        return QStringLiteral("NULL");
    if (token.kind == Kind::Number)
        return QStringLiteral("number");
    if (token.kind != Kind::String)
        return QStringLiteral("name");
    static const QRegularExpression number(QStringLiteral("^-?[0-9,]*\\.?[0-9]+$"));
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    static const QRegularExpression dateTime(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4} \\S+"));
    if (token.text.isEmpty())
        return QStringLiteral("''");
    if (number.match(token.text).hasMatch())
        return QStringLiteral("'number'");
    if (date.match(token.text).hasMatch())
        return QStringLiteral("'mm/dd/yyyy'");
    if (dateTime.match(token.text).hasMatch())
        return QStringLiteral("'date and time'");
    return QStringLiteral("'text'");
}

// The shapes of a call's arguments, which follow the procedure's name.
QStringList argumentShapes(const Tokens& tokens)
{
    const qsizetype start = tokens.first().isWord("exec") || tokens.first().isWord("execute");
    QStringList shapes;
    for (qsizetype k = start < tokens.size() ? namePath(tokens, start).end : start;
         k < tokens.size(); ++k) {
        if (tokens[k].isSymbol(","))
            continue;
        if (!tokens[k].isSymbol("-") && !tokens[k].isSymbol("+"))
            shapes.append(shapeOf(tokens[k]));
    }
    return shapes;
}

// A stand-in's leading comment lines: what it does, then its parameters.
QStringList leadingComments(const QString& path)
{
    QFile file(path);
    QStringList lines;
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("--")))
            break;
        lines.append(line.mid(2).trimmed());
    }
    return lines;
}

QString escaped(QString text)
{
    return text.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

} // namespace

ObjectList::Schema ObjectList::schemaFromScripts(const QString& dir)
{
    Schema schema;
    for (const QString& database : db::tsql::EmbeddedFolder::databaseNames())
        for (const Table& table :
             tablesOfScript(database, QDir(dir).filePath(database + QStringLiteral(".sql"))))
            schema.insert(key(database, table.name), table);
    return schema;
}

QStringList ObjectList::acceptedStatements(QIODevice& trace)
{
    // A line is "time<TAB>statement<TAB>outcome"; a statement holding line breaks goes on over
    // the lines that do not start with a time.
    static const QRegularExpression entryStart(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT[^\\t]*\\t"));
    QStringList entries;
    while (!trace.atEnd()) {
        const QString line = QString::fromUtf8(trace.readLine()).chopped(1);
        if (entryStart.match(line).hasMatch() || entries.isEmpty())
            entries.append(line);
        else
            entries.last() += QLatin1Char('\n') + line;
    }
    QStringList statements;
    for (const QString& entry : std::as_const(entries)) {
        const qsizetype first = entry.indexOf(QLatin1Char('\t'));
        const qsizetype last = entry.lastIndexOf(QLatin1Char('\t'));
        if (first >= 0 && last > first && entry.mid(last + 1) == QLatin1String("ok"))
            statements.append(entry.mid(first + 1, last - first - 1));
    }
    return statements;
}

ObjectList::ObjectList(Schema schema)
    : schema_(std::move(schema))
{}

void ObjectList::setProcedures(const QString& dir, const QString& ignoredDir)
{
    const auto filesIn = [](const QString& root) {
        QHash<QString, QString> files;
        for (const QFileInfo& folder : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& file :
                 QDir(folder.filePath()).entryInfoList({QStringLiteral("*.sql")}, QDir::Files))
                files.insert(
                    (folder.fileName() + QLatin1Char('/') + file.completeBaseName()).toLower(),
                    file.filePath());
        return files;
    };
    procedureFiles_ = filesIn(dir);
    ignoredProcedures_.clear();
    if (ignoredDir.isEmpty())
        return;
    for (const QString& name : filesIn(ignoredDir).keys())
        if (!procedureFiles_.contains(name))
            ignoredProcedures_.insert(name);
}

void ObjectList::add(const QString& statement)
{
    Tokens tokens;
    try {
        tokens = db::tsql::tokenize(statement);
    } catch (const db::Error&) {
        return;
    }
    tokens.removeIf([](const Token& token) { return token.isSpace(); });
    if (tokens.isEmpty() || !isName(tokens.first()))
        return;
    static const QSet<QString> queries = {u"select"_s, u"insert"_s, u"update"_s, u"delete"_s,
                                          u"truncate"_s};
    static const QSet<QString> control = {u"begin"_s, u"commit"_s, u"rollback"_s, u"save"_s};
    const QString first = tokens.first().text.toLower();
    if (queries.contains(first))
        addQuery(statement);
    else if (!control.contains(first))
        addCall(statement);
}

void ObjectList::addQuery(const QString& statement)
{
    Tokens tokens = db::tsql::tokenize(statement);
    tokens.removeIf([](const Token& token) { return token.isSpace(); });
    const QString verb = tokens.first().text.toUpper();

    QList<NamePath> names;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isName(tokens[i]))
            continue;
        names.append(namePath(tokens, i));
        i = names.last().end - 1;
    }

    // Tables first, with their aliases; the written-to table is the first one of a change.
    QHash<QString, QString> owners; // alias or table name in lower case -> table key
    QStringList tables;
    QSet<qsizetype> used;
    for (qsizetype n = 0; n < names.size(); ++n) {
        const NamePath& path = names[n];
        const QString database =
            path.segments.size() >= 2 ? canonicalDatabase(path.segments[0]) : defaultDatabase;
        if (database.isEmpty() || path.segments.size() > 3)
            continue;
        const QString table = key(database, path.segments.last());
        if (!schema_.contains(table))
            continue;
        tables.append(table);
        used.insert(n);
        owners.insert(path.segments.last().toLower(), table);
        qsizetype next = path.end;
        if (next < tokens.size() && tokens[next].isWord("as"))
            ++next;
        if (next < tokens.size() && isAlias(tokens[next]) && n + 1 < names.size() &&
            names[n + 1].start == next && names[n + 1].segments.size() == 1) {
            owners.insert(tokens[next].text.toLower(), table);
            used.insert(n + 1);
        }
        // INSERT without a column list, and alias.*
        if (verb == QLatin1String("INSERT") && tables.size() == 1 && next < tokens.size() &&
            (tokens[next].isWord("values") || tokens[next].isWord("select")))
            tables_[table].allColumns = true;
    }
    if (tables.isEmpty())
        return;
    for (qsizetype t = 0; t < tables.size(); ++t)
        tables_[tables[t]].kinds.insert(
            t == 0 && verb != QLatin1String("SELECT")
                ? (verb == QLatin1String("TRUNCATE") ? QStringLiteral("DELETE") : verb)
                : QStringLiteral("SELECT"));

    for (qsizetype n = 0; n < names.size(); ++n) {
        const NamePath& path = names[n];
        if (used.contains(n))
            continue;
        const bool starAfter = path.end + 1 < tokens.size() && tokens[path.end].isSymbol(".") &&
                               tokens[path.end + 1].isSymbol("*");
        const QString owner = path.segments.size() >= 2
                                  ? owners.value(path.segments[path.segments.size() - 2].toLower())
                                  : QString();
        if (starAfter && path.segments.size() == 1) {
            if (const QString table = owners.value(path.segments[0].toLower()); !table.isEmpty())
                tables_[table].allColumns = true;
            continue;
        }
        const QString column = path.segments.last();
        for (const QString& table : owner.isEmpty() ? tables : QStringList{owner})
            for (const QString& known : schema_.value(table).columns)
                if (known.compare(column, Qt::CaseInsensitive) == 0)
                    tables_[table].columns.insert(known);
    }
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i + 1].isSymbol("*") &&
            (tokens[i].isWord("select") || tokens[i].isWord("distinct") ||
             (tokens[i].isSymbol(",") && tokens.first().isWord("select"))))
            for (const QString& table : std::as_const(tables))
                tables_[table].allColumns = true;
}

void ObjectList::addCall(const QString& statement)
{
    db::tsql::Translation translation;
    try {
        translation = db::tsql::Translator::translate(statement, QDateTime(), false);
    } catch (const db::Error&) {
        return;
    }
    if (!translation.isProcedure)
        return;
    const db::tsql::ProcedureCall& call = translation.call;
    QString database = call.database.isEmpty() ? defaultDatabase : canonicalDatabase(call.database);
    if (database.isEmpty())
        database = call.database;
    const QString name = (database + QLatin1Char('/') + call.name).toLower();
    if (ignoredProcedures_.contains(name))
        return;
    ProcedureUse& use = procedures_[name];
    if (use.name.isEmpty()) {
        const QString file = procedureFiles_.value(name);
        use.database = database;
        use.name = file.isEmpty() ? call.name : QFileInfo(file).completeBaseName();
    }
    Tokens tokens = db::tsql::tokenize(statement);
    tokens.removeIf([](const Token& token) { return token.isSpace(); });
    const QStringList shapes = argumentShapes(tokens);
    use.argumentCounts.insert(int(shapes.size()));
    for (qsizetype a = 0; a < shapes.size(); ++a)
        use.shapes[int(a) + 1].insert(shapes[a]);
}

QString ObjectList::markdown() const
{
    return QStringLiteral(
               "# Database objects the program uses\n\n"
               "Generated by `scripts/objects.sh` from the statements the test suite sends to the "
               "embedded hospital (the tests' own set-up statements included); do not edit by "
               "hand. Names are written as the embedded hospital's schema writes them; the "
               "program's statements use them in any letter case.\n\n") +
           tablesMarkdown() + proceduresMarkdown();
}

QString ObjectList::tablesMarkdown() const
{
    QString text =
        QStringLiteral("## Tables\n\n| table | statements | columns used |\n|---|---|---|\n");
    QStringList keys = tables_.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& k : std::as_const(keys)) {
        const Table& table = schema_.value(k);
        const TableUse& use = tables_.value(k);
        QStringList kinds;
        for (const char* kind : {"SELECT", "INSERT", "UPDATE", "DELETE"})
            if (use.kinds.contains(QLatin1String(kind)))
                kinds.append(QLatin1String(kind));
        QStringList columns;
        for (const QString& column : table.columns)
            if (use.columns.contains(column))
                columns.append(column);
        if (use.allColumns)
            columns.prepend(QStringLiteral("all (`*`)"));
        text += QStringLiteral("| `%1..%2` | %3 | %4 |\n")
                    .arg(table.database, table.name, kinds.join(QStringLiteral(", ")),
                         columns.join(QStringLiteral(", ")));
    }
    return text;
}

QString ObjectList::proceduresMarkdown() const
{
    QString text = QStringLiteral("\n## Stored procedures\n");
    for (const ProcedureUse& use : procedures_) {
        QList<int> counts = use.argumentCounts.values();
        std::sort(counts.begin(), counts.end());
        QStringList countText;
        for (int count : counts)
            countText.append(QString::number(count));
        text += QStringLiteral("\n### `%1..%2`\n\nArguments sent: %3.\n")
                    .arg(use.database, use.name, countText.join(QStringLiteral(" or ")));
        const QStringList comments = leadingComments(procedureFile(use.database, use.name));
        const QStringList parameters = comments.filter(QRegularExpression(QStringLiteral("^@\\w")));
        if (!use.shapes.isEmpty()) {
            text += QStringLiteral(
                "\n| argument | stand-in parameter | values sent |\n|---|---|---|\n");
            for (auto shape = use.shapes.begin(); shape != use.shapes.end(); ++shape)
                text +=
                    QStringLiteral("| %1 | %2 | %3 |\n")
                        .arg(shape.key())
                        .arg(escaped(parameters.value(shape.key() - 1)),
                             escaped(sortedCaseless(shape->values()).join(QStringLiteral(", "))));
        }
        text += comments.isEmpty() ? QStringLiteral("\nNo stand-in procedure.\n")
                                   : QStringLiteral("\nStand-in:\n\n```\n%1\n```\n")
                                         .arg(comments.join(QLatin1Char('\n')));
    }
    return text;
}

QString ObjectList::procedureFile(const QString& database, const QString& name) const
{
    return procedureFiles_.value((database + QLatin1Char('/') + name).toLower());
}
