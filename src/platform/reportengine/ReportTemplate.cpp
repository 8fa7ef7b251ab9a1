/*
 * Reads a report template, a text file cut into bracketed sections, into a ReportTemplate: page
 * settings, parameters with defaults, queries cut into SQL and placeholders, sub-report references
 * and three markup parts. TemplateReader splits the text into sections and applies them in file
 * order. It then checks all cross-references at once, so a section may refer to a query or
 * parameter declared further down. Every fault throws ReportError naming the template and, where
 * known, its 1-based line. load finds the file whatever its letter case and decodes it as UTF-8,
 * and the lookups match names case-insensitively.
 */
#include "ReportTemplate.h"

#include "ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>

namespace {

// kind is empty only while isSectionLine rejects an unknown name; line is the 1-based line of the
// bracket line, and lines holds the lines after it up to the next section.
struct Section {
    QString kind;     // report, parameters, query, subreport, header, body, footer
    QString argument; // the query's or sub-report's name
    int line = 0;
    QStringList lines;
};

const QStringList& sectionKinds()
{
    static const QStringList kinds = {QStringLiteral("report"), QStringLiteral("parameters"),
                                      QStringLiteral("query"),  QStringLiteral("subreport"),
                                      QStringLiteral("style"),  QStringLiteral("header"),
                                      QStringLiteral("body"),   QStringLiteral("footer")};
    return kinds;
}

// A line "[name]" or "[name argument]"; false for any other line. The name is the kind in
// lower case, or empty when no section has that name.
bool isSectionLine(const QString& line, Section& section)
{
    // A letters-only name and at most one argument free of spaces and brackets: "[query Orders]"
    // matches, while "[query two words]" is not a section line and stays content.
    static const QRegularExpression form(
        QStringLiteral("^\\[([A-Za-z]+)(?:\\s+([^\\]\\s]+))?\\]$"));
    const QRegularExpressionMatch match = form.match(line.trimmed());
    if (!match.hasMatch())
        return false;
    section.kind = match.captured(1).toLower();
    if (!sectionKinds().contains(section.kind))
        section.kind.clear();
    section.argument = match.captured(2);
    return true;
}

// defaults_ gathers across every [parameters] section and is never cleared, so a reader serves one
// read.
class TemplateReader {
public:
    TemplateReader(const QString& path)
        : path_(path)
    {}

    ReportTemplate read(const QString& text)
    {
        ReportTemplate result;
        result.path = path_;
        // These hold unless a [report] section overrides them; 12.7 mm is half an inch, and
        // fontSize keeps its member default.
        result.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        result.font = QStringLiteral("DejaVu Sans, Arial, sans-serif");
        for (const Section& section : split(text))
            apply(section, result);
        check(result);
        return result;
    }

private:
    // Both overloads are [[noreturn]], so the value-returning parsers below may end in fail
    // without a return.
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw ReportError(QStringLiteral("The report template %1, line %2: %3")
                              .arg(QDir::toNativeSeparators(path_))
                              .arg(line)
                              .arg(what));
    }
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report template %1: %2")
                              .arg(QDir::toNativeSeparators(path_), what));
    }

    QList<Section> split(const QString& text) const
    {
        QList<Section> sections;
        // Splitting on \n and chopping a trailing \r gives LF and CRLF files the same lines and
        // line numbers.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            Section next;
            // Any line of bracket form starts a section, even one inside markup, so a body line
            // reading "[Total]" fails as an unknown section.
            if (isSectionLine(line, next)) {
                if (next.kind.isEmpty())
                    fail(i + 1,
                         QStringLiteral("%1 is not a section; sections are [%2]")
                             .arg(line.trimmed(), sectionKinds().join(QStringLiteral("], ["))));
                next.line = i + 1;
                sections.append(next);
            } else if (!sections.isEmpty()) {
                // Blank and comment lines stay in the section: settings and queries skip them,
                // while markup parts keep them as text.
                sections.last().lines.append(line);
            } else if (!isComment(line)) {
                fail(i + 1, QStringLiteral("text before the first [section]"));
            }
        }
        return sections;
    }

    static bool isComment(const QString& line)
    {
        const QString trimmed = line.trimmed();
        return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
               trimmed.startsWith(QLatin1Char('#'));
    }

    // key = value lines of a settings section, comments and blank lines skipped.
    QList<std::tuple<int, QString, QString>> settings(const Section& section) const
    {
        QList<std::tuple<int, QString, QString>> result;
        for (int i = 0; i < section.lines.size(); ++i) {
            const QString& line = section.lines[i];
            if (isComment(line))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Rejects a line without '=' or starting with one; the value after it may be empty.
            if (equals <= 0)
                fail(section.line + 1 + i, QStringLiteral("\"name = value\" expected"));
            // Content line i of a section is file line section.line + 1 + i, because section.line
            // is the bracket line.
            result.append({section.line + 1 + i, line.left(equals).trimmed(),
                           line.mid(equals + 1).trimmed()});
        }
        return result;
    }

    void apply(const Section& section, ReportTemplate& result)
    {
        const QString where =
            QStringLiteral("The report template %1").arg(QDir::toNativeSeparators(path_));
        const QString markup = section.lines.join(QLatin1Char('\n'));
        // Repeats are allowed: a later [header], [body] or [footer] replaces the earlier one,
        // [style] text is appended, queries and sub-reports accumulate and settings apply in
        // order.
        if (section.kind == u"report")
            applyReport(section, result);
        else if (section.kind == u"parameters")
            applyParameters(section, result);
        else if (section.kind == u"query")
            result.queries.append(readQuery(section));
        else if (section.kind == u"subreport")
            result.subreports.append(readSubreport(section));
        else if (section.kind == u"style")
            result.styleSheet += section.lines.join(QLatin1Char('\n'));
        else if (section.kind == u"header")
            result.header = markup::parse(markup, where, section.line + 1);
        else if (section.kind == u"footer")
            result.footer = markup::parse(markup, where, section.line + 1);
        else
            result.body = markup::parse(markup, where, section.line + 1);
    }

    void applyReport(const Section& section, ReportTemplate& result)
    {
        for (const auto& [line, key, value] : settings(section)) {
            if (key == u"title")
                result.title = value;
            else if (key == u"page")
                result.pageLayout.setPageSize(pageSize(line, value));
            else if (key == u"orientation")
                result.pageLayout.setOrientation(orientation(line, value));
            else if (key == u"margins")
                result.pageLayout.setMargins(margins(line, value));
            else if (key == u"font")
                readFont(line, value, result);
            else
                fail(line, QStringLiteral("unknown setting \"%1\"").arg(key));
        }
    }

    QPageSize pageSize(int line, const QString& value) const
    {
        static const QList<std::pair<QString, QPageSize::PageSizeId>> named = {
            {QStringLiteral("letter"), QPageSize::Letter},
            {QStringLiteral("legal"), QPageSize::Legal},
            {QStringLiteral("a4"), QPageSize::A4},
            {QStringLiteral("a5"), QPageSize::A5},
            {QStringLiteral("executive"), QPageSize::Executive}};
        // Names match in any letter case, so "A4" and "a4" are the same page.
        for (const auto& [name, id] : named)
            if (value.compare(name, Qt::CaseInsensitive) == 0)
                return QPageSize(id);
        // "216x140" in millimetres.
        const QStringList sides = value.split(QLatin1Char('x'));
        // Only a lower-case x separates the sides, and both must parse and exceed 20 mm: "216x140"
        // gives a 216 by 140 mm custom page, "216X140" fails.
        bool wide = false;
        bool high = false;
        if (sides.size() == 2) {
            const double width = sides[0].trimmed().toDouble(&wide);
            const double height = sides[1].trimmed().toDouble(&high);
            if (wide && high && width > 20 && height > 20)
                return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
        }
        fail(line, QStringLiteral("page \"%1\" is not Letter, Legal, A4, A5, Executive or "
                                  "WIDTHxHEIGHT in millimetres")
                       .arg(value));
    }

    QPageLayout::Orientation orientation(int line, const QString& value) const
    {
        if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
            return QPageLayout::Portrait;
        if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
            return QPageLayout::Landscape;
        fail(line, QStringLiteral("orientation is portrait or landscape"));
    }

    // "top right bottom left" in millimetres, or one value for all four.
    QMarginsF margins(int line, const QString& value) const
    {
        QList<double> sides;
        for (const QString& part : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            sides.append(part.toDouble(&ok));
            if (!ok || sides.last() < 0 || sides.last() > 100)
                fail(line,
                     QStringLiteral("margin \"%1\" is not a number of millimetres").arg(part));
        }
        // Two or three values fail, and so does a value over 100 mm.
        if (sides.size() == 1)
            return QMarginsF(sides[0], sides[0], sides[0], sides[0]);
        if (sides.size() != 4)
            fail(line, QStringLiteral("margins are \"top right bottom left\" in millimetres"));
        // QMarginsF takes left, top, right, bottom, so "10 5 15 20" gives top 10, right 5, bottom
        // 15 and left 20.
        return QMarginsF(sides[3], sides[0], sides[1], sides[2]);
    }

    // "Family, size" with the size in points.
    void readFont(int line, const QString& value, ReportTemplate& result) const
    {
        // Splitting at the last comma lets the family be a list: "DejaVu Sans, Arial, 10" gives
        // family "DejaVu Sans, Arial" at 10 points; without a comma ok stays false and it fails.
        const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
        bool ok = false;
        const double size = comma < 0 ? 0 : value.mid(comma + 1).trimmed().toDouble(&ok);
        if (!ok || size < 4 || size > 72)
            fail(line, QStringLiteral("font is \"family, size in points\""));
        result.font = value.left(comma).trimmed();
        result.fontSize = size;
    }

    void applyParameters(const Section& section, ReportTemplate& result)
    {
        // A default that opens with a brace must be exactly one of these forms; the field may be
        // bracketed, as in {Orders.[Ward Name]}.
        static const QRegularExpression fromData(QStringLiteral(
            "^\\{(?:(param|main):([A-Za-z_][A-Za-z0-9_]*)|([A-Za-z_][A-Za-z0-9_]*)\\."
            "([A-Za-z_][A-Za-z0-9_]*|\\[[^\\]]+\\]))\\}$"));
        // "Name = prompt" or "Name = prompt = default".
        for (const auto& [line, name, text] : settings(section)) {
            // Names clash regardless of case, so "Id" after "ID" fails.
            if (result.parameterIndex(name) >= 0)
                fail(line, QStringLiteral("parameter \"%1\" given twice").arg(name));
            // The first '=' of the value ends the prompt, so a prompt cannot hold '=' while a
            // default can; a trailing '=' gives an empty default rather than none.
            const qsizetype equals = text.indexOf(QLatin1Char('='));
            const QString prompt = (equals < 0 ? text : text.left(equals)).trimmed();
            std::optional<QString> fallback;
            if (equals >= 0) {
                fallback = text.mid(equals + 1).trimmed();
                if (fallback->startsWith(QLatin1Char('{')) && !fromData.match(*fallback).hasMatch())
                    fail(line, QStringLiteral("the default %1 is not {param:Name}, {main:Name} or "
                                              "{Query.Field}")
                                   .arg(*fallback));
                // Every default is kept with its line for checkDefaults, which runs after all
                // sections so a default may name anything declared later.
                defaults_.append({line, *fallback});
            }
            result.parameters.append({name, prompt.isEmpty() ? name : prompt, fallback});
        }
    }

    ReportQuery readQuery(const Section& section) const
    {
        if (section.argument.isEmpty())
            fail(section.line, QStringLiteral("[query NAME] needs a name"));
        static const QRegularExpression table(
            QStringLiteral("^table\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(\\S+)$"));
        ReportQuery query;
        query.name = section.argument;
        // While a literal is open, blank and comment-like lines are SQL text and a table line is
        // no declaration.
        bool quoted = false; // a literal may run over several lines
        for (int i = 0; i < section.lines.size(); ++i) {
            const QString line = section.lines[i].trimmed();
            if (!quoted && (line.isEmpty() || line.startsWith(QLatin1String("--")) ||
                            line.startsWith(QLatin1Char(';'))))
                continue;
            // "table p = Db..Patients" declares alias p; the location is kept as written.
            if (const auto match = table.match(line); !quoted && match.hasMatch())
                query.tables.append({match.captured(1), match.captured(2)});
            else
                quoted = readSqlLine(line, section.line + 1 + i, quoted, query.pieces);
        }
        // A query whose lines are all comments or table lines fails here.
        if (query.pieces.isEmpty())
            fail(section.line, QStringLiteral("query %1 has no SQL").arg(query.name));
        return query;
    }

    // Cuts one line of SQL into plain text and placeholders; a brace inside a quoted literal
    // is text. Returns whether a literal is still open at the end of the line.
    bool readSqlLine(const QString& line, int number, bool quoted,
                     QList<ReportQuery::Piece>& pieces) const
    {
        // \G anchors the match at pos, so a placeholder counts only where its brace stands; a
        // brace of any other form, such as "{x y}", stays SQL text.
        static const QRegularExpression placeholder(
            QStringLiteral("\\G\\{\\s*(param:)?([A-Za-z_][A-Za-z0-9_]*)(\\|number)?\\s*\\}"));
        const auto addSql = [&](const QString& text) {
            if (!pieces.isEmpty() && pieces.last().kind == ReportQuery::Piece::Sql)
                pieces.last().text += text;
            else
                pieces.append({text, ReportQuery::Piece::Sql, number});
        };
        // Lines are joined with a newline inside the current Sql piece, except before the first
        // piece.
        if (!pieces.isEmpty())
            addSql(QStringLiteral("\n"));
        for (qsizetype pos = 0; pos < line.size();) {
            const QChar c = line.at(pos);
            const QRegularExpressionMatch match =
                !quoted && c == u'{' ? placeholder.match(line, pos) : QRegularExpressionMatch();
            if (!match.hasMatch()) {
                // Each quote toggles the state, so a doubled quote inside a literal toggles twice
                // and leaves it open, and a brace in 'a{b}' stays text.
                quoted = c == u'\'' ? !quoted : quoted;
                // Characters merge into one Sql piece, whose line is the one where that piece
                // began.
                addSql(QString(c));
                ++pos;
                continue;
            }
            using Piece = ReportQuery::Piece;
            // "FROM {p} WHERE id = {param:Id|number}" gives Sql "FROM ", Table "p", Sql " WHERE id
            // = " and NumberParameter "Id".
            const Piece::Kind kind = match.captured(1).isEmpty()   ? Piece::Table
                                     : match.captured(3).isEmpty() ? Piece::Parameter
                                                                   : Piece::NumberParameter;
            // "{p|number}" fails: only a parameter may be written as a number.
            if (kind == Piece::Table && !match.captured(3).isEmpty())
                fail(number, QStringLiteral("{%1}: only a parameter is written as a number")
                                 .arg(match.captured(2)));
            pieces.append({match.captured(2), kind, number});
            pos = match.capturedEnd();
        }
        return quoted;
    }

    ReportSubreportRef readSubreport(const Section& section) const
    {
        if (section.argument.isEmpty())
            fail(section.line, QStringLiteral("[subreport NAME] needs a name"));
        // The file defaults to the section's name, and a later file setting overrides an earlier
        // one.
        ReportSubreportRef ref{section.argument, section.argument};
        for (const auto& [line, key, value] : settings(section)) {
            if (key != u"file")
                fail(line, QStringLiteral("unknown setting \"%1\"").arg(key));
            ref.file = value;
        }
        return ref;
    }

    void check(const ReportTemplate& result) const
    {
        // Query names must differ regardless of case, because query() finds the first
        // case-insensitive match.
        QSet<QString> names;
        for (const ReportQuery& query : result.queries)
            if (names.contains(query.name.toLower()))
                fail(QStringLiteral("query %1 is declared twice").arg(query.name));
            else
                names.insert(query.name.toLower());
        for (const ReportQuery& query : result.queries)
            checkPlaceholders(result, query);
        checkDefaults(result);
        // eachDepth counts the enclosing {each} blocks, which the group check below relies on.
        for (const markup::Nodes* part : {&result.header, &result.body, &result.footer})
            markup::walk(*part, [&](const markup::Node& node, int eachDepth) {
                checkNode(result, node, eachDepth);
            });
        // Outside {each} no field can take the name; the body has no pages of its own.
        markup::walk(result.body, [&](const markup::Node& node, int eachDepth) {
            if (eachDepth == 0 && node.kind == markup::Kind::Value &&
                node.valueKind == markup::ValueKind::Field && node.query.isEmpty() &&
                (node.name == u"page" || node.name == u"pages"))
                fail(node.line, QStringLiteral("{%1} is written in the [header] and [footer] only")
                                    .arg(node.name));
        });
    }

    void checkPlaceholders(const ReportTemplate& result, const ReportQuery& query) const
    {
        for (const ReportQuery::Piece& piece : query.pieces) {
            if (piece.kind == ReportQuery::Piece::Table &&
                std::none_of(query.tables.begin(), query.tables.end(),
                             [&](const ReportQuery::Table& table) {
                                 return table.alias.compare(piece.text, Qt::CaseInsensitive) == 0;
                             }))
                fail(piece.line, QStringLiteral("the query %1 uses the table {%2}, which it does "
                                                "not declare")
                                     .arg(query.name, piece.text));
            if (piece.kind != ReportQuery::Piece::Sql && piece.kind != ReportQuery::Piece::Table &&
                result.parameterIndex(piece.text) < 0)
                fail(piece.line, QStringLiteral("the query %1 uses the parameter %2, which the "
                                                "report does not declare")
                                     .arg(query.name, piece.text));
        }
    }

    void checkDefaults(const ReportTemplate& result) const
    {
        static const QRegularExpression reference(
            QStringLiteral("^\\{(?:param:(\\w+)|(\\w+)\\.[^}]+)\\}$"));
        for (const auto& [line, fallback] : defaults_) {
            const QRegularExpressionMatch match = reference.match(fallback);
            // A plain-text default or {main:Name} matches neither capture and passes unchecked
            // here.
            if (match.hasCaptured(1) && result.parameterIndex(match.captured(1)) < 0)
                fail(line, QStringLiteral("the default %1 names a parameter the report does not "
                                          "declare")
                               .arg(fallback));
            if (match.hasCaptured(2) && !result.query(match.captured(2)))
                fail(line, QStringLiteral("the default %1 reads a query the report does not "
                                          "declare")
                               .arg(fallback));
        }
    }

    void checkNode(const ReportTemplate& result, const markup::Node& node, int eachDepth) const
    {
        // Pictures must exist when the template loads, looked up beside the template whatever
        // their letter case.
        if (node.kind == markup::Kind::Picture &&
            !QFileInfo::exists(ReportTemplate::resolve(result.besides(node.name))))
            fail(node.line,
                 QStringLiteral("the picture %1 is not beside the template").arg(node.name));
        using markup::Kind;
        // {each}, {none} and query fields must name a declared query, matched case-insensitively.
        if ((node.kind == Kind::Each || node.kind == Kind::None ||
             (node.kind == Kind::Value && !node.query.isEmpty())) &&
            !result.query(node.query))
            fail(node.line,
                 QStringLiteral("it uses the query %1, which it does not declare").arg(node.query));
        if ((node.kind == Kind::Group || node.kind == Kind::GroupEnd) && eachDepth == 0)
            fail(node.line,
                 QStringLiteral("{group %1} stands outside every {each}").arg(node.name));
        if (node.kind == Kind::Value && node.valueKind == markup::ValueKind::Parameter &&
            result.parameterIndex(node.name) < 0)
            fail(node.line, QStringLiteral("it uses the parameter %1, which it does not declare")
                                .arg(node.name));
        if (node.kind == Kind::Subreport &&
            std::none_of(result.subreports.begin(), result.subreports.end(),
                         [&](const ReportSubreportRef& ref) {
                             return ref.name.compare(node.name, Qt::CaseInsensitive) == 0;
                         }))
            fail(node.line, QStringLiteral("it shows the sub-report %1, which it does not declare")
                                .arg(node.name));
    }

    QString path_;
    QList<std::pair<int, QString>> defaults_; // line, default that reads data
};

} // namespace

ReportTemplate ReportTemplate::load(const QString& path)
{
    // Opens the resolved name but reports the name as given; parse receives the resolved name, so
    // besides() looks in the folder actually opened.
    QFile file(resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot open the report template %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return parse(QString::fromUtf8(file.readAll()), file.fileName());
}

ReportTemplate ReportTemplate::parse(const QString& text, const QString& path)
{
    return TemplateReader(path).read(text);
}

// Returns the first case-insensitive match, or null; the pointer is into queries and lives as long
// as the template.
const ReportQuery* ReportTemplate::query(const QString& name) const
{
    for (const ReportQuery& query : queries)
        if (query.name.compare(name, Qt::CaseInsensitive) == 0)
            return &query;
    return nullptr;
}

int ReportTemplate::parameterIndex(const QString& name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ReportTemplate::besides(const QString& name) const
{
    // With a path that has no folder, QFileInfo gives ".", so the result is "./name".
    return QFileInfo(path).path() + QLatin1Char('/') + name;
}

QString ReportTemplate::resolve(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An existing name is returned with slashes only, skipping the folder walk.
    if (QFileInfo::exists(normal))
        return normal;
    // Windows names of files and folders ignore letter case; the department's code relies on it.
    QString found = normal.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    // "Reports\Lab\Sum.RPT" on disk as reports/lab/sum.rpt: each part fails to exist as written,
    // is found in its folder's listing, and found grows to "reports", "reports/lab",
    // "reports/lab/sum.rpt".
    for (const QString& part : normal.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // No slash is added after an empty start or after the root "/".
        const QString exact = found.isEmpty() || found.endsWith(QLatin1Char('/'))
                                  ? found + part
                                  : found + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QStringList entries = QDir(found.isEmpty() ? QStringLiteral(".") : found)
                                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const QString& name) {
            return name.compare(part, Qt::CaseInsensitive) == 0;
        });
        // A part with no match returns the normalised name as given, so the caller's open or
        // exists check fails on it.
        if (entry == entries.end())
            return normal;
        // Keeps the folders found so far and appends the entry's real spelling.
        found = exact.left(exact.size() - part.size()) + *entry;
    }
    return found;
}
