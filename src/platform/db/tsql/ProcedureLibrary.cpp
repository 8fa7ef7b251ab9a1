#include "ProcedureLibrary.h"

#include "db/Error.h"
#include "db/Sql.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace db::tsql {

namespace {

// The parameters that stand for the server's clock in a procedure's statements; "@@" keeps them
// apart from any parameter a procedure declares.
constexpr char clockDateTime[] = "@@server_now";
constexpr char clockTime[] = "@@server_time";

// load passes this to Translator::replacingClock for each clock read; text and source are both the
// name, so withPlaceholders lists it like any other variable.
Token clockParameter(Translator::ClockRead read)
{
    const QString name =
        QLatin1String(read == Translator::ClockRead::DateTime ? clockDateTime : clockTime);
    return {Token::Kind::Variable, name, name};
}

// Renders the statement with "?" for each parameter and lists the parameters in that order.
QString withPlaceholders(Tokens tokens, QStringList& variables)
{
    // The tokens arrive by value, so the caller's list is untouched; names are lower-cased so that
    // they match the lower-case clock names exactly.
    for (Token& token : tokens) {
        if (token.kind != Token::Kind::Variable)
            continue;
        variables.append(token.text.toLower());
        token = {Token::Kind::Symbol, QStringLiteral("?"), QStringLiteral("?")};
    }
    return render(tokens);
}

const QString defaultDatabase = QStringLiteral("clinical_area");

// A call naming no database falls under clinical_area, and both parts are lower-cased, so
// "Clinical_Area..GetVisit" and "getvisit" give the same key "clinical_area/getvisit".
QString key(const QString& database, const QString& name)
{
    return (database.isEmpty() ? defaultDatabase : database.toLower()) + QLatin1Char('/') +
           name.toLower();
}

// A default must lex to exactly one token: a string yields its unquoted text, a number its digits
// as text, and the word null a null value; converted turns the text into the parameter's type at
// each call.
QVariant literalValue(const QString& text, const QString& path)
{
    const Tokens tokens = tokenize(text);
    if (tokens.size() != 1)
        throw Error(QStringLiteral("Bad parameter default in %1").arg(path), text);
    return tokens[0].isWord("null") ? QVariant() : QVariant(tokens[0].text);
}

// Only the text before the first '=' is split, and it must be exactly two words. Example: "@Age
// INT = 0" gives name "@Age", type "int" and default "0"; "@Age" alone, or "@Age int not null",
// throws.
ProcedureParameter parameter(const QString& declaration, const QString& path)
{
    const qsizetype equals = declaration.indexOf(QLatin1Char('='));
    const QStringList words = declaration.left(equals < 0 ? declaration.size() : equals)
                                  .simplified()
                                  .split(QLatin1Char(' '));
    if (words.size() != 2)
        throw Error(QStringLiteral("Bad parameter line in %1").arg(path), declaration);
    static const QStringList types = {QStringLiteral("text"), QStringLiteral("int"),
                                      QStringLiteral("money"), QStringLiteral("datetime")};
    ProcedureParameter result{words[0], words[1].toLower(), equals >= 0, {}};
    if (!types.contains(result.type))
        throw Error(QStringLiteral("Unknown parameter type in %1").arg(path), declaration);
    if (result.hasDefault)
        result.defaultValue = literalValue(declaration.mid(equals + 1).trimmed(), path);
    return result;
}

[[noreturn]] void conversionFailed(const QString& text, const QString& type,
                                   const QString& statement)
{
    throw Error(QStringLiteral("Conversion failed when converting the value '%1' to data type %2.")
                    .arg(text, type),
                statement);
}

// Amounts as the program writes them, "-1,234.50": the digits read as one whole number and
// divided once by a power of ten. Both are exact doubles while the digits number at most 15
// (under 2^53) and the power at most 1e22, and a division rounds correctly, so the result is
// the one a full conversion gives, at a fraction of its cost. Anything else gives nothing.
std::optional<double> plainAmount(QStringView text)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.startsWith(u'-');
    qint64 digits = 0;
    int count = 0;
    int decimals = -1; // digits after the point; -1 before it
    for (const QChar c : text.mid(negative ? 1 : 0)) {
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c.unicode() - u'0');
            // Once the point is seen, each digit adds a decimal place; a second point fails, and
            // commas are skipped wherever they stand. Example "-1,234.50": digits 123450, count 6,
            // decimals 2, giving 123450 / 1e2 = 1234.5, returned as -1234.5.
            decimals += decimals >= 0 ? 1 : 0;
            if (++count > 15)
                return std::nullopt;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else if (c != u',') {
            return std::nullopt;
        }
    }
    // No digits, as in "-", or a point with nothing after it, as in "12.", gives nothing; decimals
    // never exceeds count, which is at most 15, so the table index stays in range.
    if (count == 0 || decimals == 0)
        return std::nullopt;
    const double value = static_cast<double>(digits) / powersOfTen[std::max(decimals, 0)];
    return negative ? -value : value;
}

// Null stays null, typed as text, and text passes through unconverted. Money that the fast path
// rejects, such as "1e3", shares the generic path with int. For int and money, commas are dropped
// and a blank argument becomes 0, while a blank datetime becomes null. Example: int "1,000" gives
// 1000, and int "abc" throws naming "abc".
QVariant converted(const QVariant& argument, const QString& type, const QString& statement)
{
    if (argument.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    if (type == QLatin1String("text"))
        return argument;
    const QString written = argument.toString();
    if (type == QLatin1String("money"))
        if (const auto amount = plainAmount(QStringView(written).trimmed()))
            return *amount;
    QString text = written.trimmed();
    if (type == QLatin1String("datetime")) {
        if (text.isEmpty())
            return QVariant(QMetaType(QMetaType::QString));
        const std::optional<QString> stored = Sql::storedDateTimeOf(text);
        if (!stored)
            conversionFailed(text, type, statement);
        return *stored;
    }
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return 0;
    bool ok = false;
    if (type == QLatin1String("int")) {
        const qlonglong number = text.toLongLong(&ok);
        if (!ok)
            conversionFailed(text, type, statement);
        return number;
    }
    const double number = text.toDouble(&ok);
    if (!ok)
        conversionFailed(text, type, statement);
    return number;
}

// Resolved once when the file is read: the last parameter of a name wins, as the clock wins over
// a parameter of its name.
int valueSource(const Procedure& procedure, const QString& variable)
{
    const qsizetype count = procedure.parameters.size();
    if (procedure.readsClock && variable == QLatin1String(clockDateTime))
        return static_cast<int>(count);
    if (procedure.readsClock && variable == QLatin1String(clockTime))
        return static_cast<int>(count + 1);
    for (qsizetype i = count - 1; i >= 0; --i)
        if (procedure.parameters[i].name.compare(variable, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

ProcedureLibrary::ProcedureLibrary(const QString& root)
{
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        files_.insert(key(file.dir().dirName(), file.completeBaseName()), file.filePath());
    }
}

const ProcedureLibrary& ProcedureLibrary::standard()
{
    static const ProcedureLibrary library(QStringLiteral(":/hospitaldb/procedures"));
    return library;
}

// loaded_ is mutable so that parsing happens once under const. A missing file throws, naming the
// call as written. An exception from load leaves nothing cached.
std::shared_ptr<const Procedure> ProcedureLibrary::find(const ProcedureCall& call,
                                                        const QString& statement) const
{
    const QString name = key(call.database, call.name);
    if (auto found = loaded_.value(name))
        return found;
    const QString path = files_.value(name);
    if (path.isEmpty())
        throw Error(QStringLiteral("Could not find stored procedure '%1'.")
                        .arg(call.database.isEmpty()
                                 ? call.name
                                 : call.database + QStringLiteral("..") + call.name),
                    statement);
    std::shared_ptr<const Procedure> procedure = load(path, QFileInfo(path).dir().dirName());
    loaded_.insert(name, procedure);
    return procedure;
}

// Headers are read only while lines start with "--", so the first other line, a blank one
// included, ends them. The whole text is then lexed, so the header comments become space and form
// no statement. Sources are resolved only after every statement is seen, because valueSource needs
// readsClock for the whole procedure.
std::shared_ptr<Procedure> ProcedureLibrary::load(const QString& path, const QString& database)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Cannot read the procedure file %1").arg(path), path);
    const QString text = QString::fromUtf8(file.readAll());
    auto procedure = std::make_shared<Procedure>();
    procedure->database = database;
    procedure->name = QFileInfo(path).completeBaseName();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1String("--")))
            break;
        const QString header = trimmed.mid(2).trimmed();
        if (header.startsWith(QLatin1Char('@')))
            procedure->parameters.append(parameter(header, path));
        else if (header.startsWith(QLatin1String("updates:")))
            procedure->baseTable = header.mid(8).trimmed();
    }
    for (const Tokens& tokens : splitStatements(tokenize(text))) {
        bool readsClock = false;
        ProcedureStatement next;
        next.sql = withPlaceholders(
            Translator::replacingClock(tokens, clockParameter, path, &readsClock), next.variables);
        procedure->statements.append(std::move(next));
        procedure->readsClock = procedure->readsClock || readsClock;
    }
    for (ProcedureStatement& statement : procedure->statements)
        for (const QString& variable : std::as_const(statement.variables))
            statement.sources.append(valueSource(*procedure, variable));
    return procedure;
}

ServerTime ServerTime::at(const QDateTime& moment)
{
    return {Sql::storedDateTime(moment), Sql::time24(moment)};
}

// The clock is formatted only for procedures that read it; otherwise an empty ServerTime goes
// unused.
QList<Step> ProcedureLibrary::bind(const Procedure& procedure, const ProcedureCall& call,
                                   const QDateTime& serverNow, const QString& statement)
{
    return bindAt(procedure, call, procedure.readsClock ? ServerTime::at(serverNow) : ServerTime(),
                  statement);
}

// Arguments bind by position, and trailing ones may be left out when their parameters have
// defaults. Example: parameters @id int and @note text = null, called with ('7'), give values [7,
// null], and "... WHERE id = @id" receives [7].
QList<Step> ProcedureLibrary::bindAt(const Procedure& procedure, const ProcedureCall& call,
                                     const ServerTime& serverTime, const QString& statement)
{
    const auto& parameters = procedure.parameters;
    if (call.arguments.size() > parameters.size())
        throw Error(QStringLiteral("Procedure or function %1 has too many arguments specified.")
                        .arg(procedure.name),
                    statement);
    QVariantList values;
    values.reserve(parameters.size() + 2);
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const ProcedureParameter& p = parameters[i];
        if (i >= call.arguments.size() && !p.hasDefault)
            throw Error(
                QStringLiteral(
                    "Procedure or function '%1' expects parameter '%2', which was not supplied.")
                    .arg(procedure.name, p.name),
                statement);
        values.append(converted(i < call.arguments.size() ? call.arguments[i] : p.defaultValue,
                                p.type, statement));
    }
    if (procedure.readsClock) {
        values.append(serverTime.dateTime);
        values.append(serverTime.time);
    }
    QList<Step> bound;
    bound.reserve(procedure.statements.size());
    for (const ProcedureStatement& body : procedure.statements) {
        Step next{body.sql, {}};
        next.values.reserve(body.sources.size());
        for (qsizetype k = 0; k < body.sources.size(); ++k) {
            const int source = body.sources[k];
            if (source < 0)
                throw Error(
                    QStringLiteral("Must declare the scalar variable \"%1\" in procedure %2.")
                        .arg(body.variables[k], procedure.name),
                    statement);
            next.values.append(values[source]);
        }
        bound.append(std::move(next));
    }
    return bound;
}

} // namespace db::tsql
