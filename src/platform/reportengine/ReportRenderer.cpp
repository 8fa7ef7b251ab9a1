/*
 * Turns an opened Report and a database connection into a RenderedReport: body, header and footer
 * HTML, a style sheet, and the group headings found in the body. render makes one Filling shared
 * by every Expander of that filling, gives every sub-report a style class and a style sheet
 * narrowed to that class, then expands the body (collecting groups) and, with a separate expander
 * that allows page marks, the header and footer. An Expander walks the template's nodes keeping a
 * stack of Scopes, one per enclosing {each} row, and fetches each query's rows through data(),
 * which runs a given SQL text once per filling. statement builds a query's SQL from its pieces
 * with table locations and parameter values, and fillDefaults gives unset parameters their
 * defaults, main report first, then its sub-reports. Every failure surfaces as a ReportError
 * naming the template file.
 */
#include "ReportRenderer.h"

#include "Report.h"
#include "ReportError.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <map>

namespace {

using markup::Kind;
using markup::Node;
using markup::Nodes;
using markup::ValueKind;

// The rows of one statement copied out of the row set, so they can be read any number of times, in
// any order, after the row set is gone.
struct QueryData {
    QHash<QString, int> columns; // lower-case name -> index
    QList<QList<db::Value>> rows;

    // Case-insensitive because the keys are stored lower case; -1 means the rows have no such
    // field.
    int column(const QString& name) const { return columns.value(name.toLower(), -1); }
};

// Where a placeholder stands: the row of each enclosing {each}, innermost last, and the rows
// a {sum} or {count} adds up.
struct Scope {
    QString query;
    // Points into Filling::statements or into indexes_, both std::maps, so the pointer stays valid
    // while other entries are added.
    const QueryData* data = nullptr;
    int row = 0;
    // The whole row range (0 to the row count) except while each() expands a group heading or
    // group end, when it is narrowed to that group's rows.
    int sumFrom = 0;
    int sumTo = 0; // exclusive
};

// The rows of every statement run for one filling: a sub-report shown for each row of its
// main report reads them once.
// What one filling shares between a report and its sub-reports: the rows of every statement
// run (a sub-report shown for each row of its main report reads them once), and the style
// class of every sub-report. Node-based maps: rows stay where they are while others are added.
struct Filling {
    // Keyed by the final SQL text rather than the query name: a sub-report whose parameters differ
    // per main row runs again, while identical SQL is read once per filling.
    std::map<QString, QueryData> statements;
    // Filled by subreportStyles before any expansion and read by the Subreport case by Report
    // pointer.
    std::map<const Report*, QString> styleClasses;
};

class Expander {
public:
    // groups is null unless headings should be collected (the body only); pageParts is true only
    // for the header and footer expander.
    Expander(const Report& report, db::Connection& connection, const QDateTime& printed,
             Filling& filling, QList<RenderedReport::Group>* groups, bool pageParts = false)
        : report_(report)
        , connection_(connection)
        , printed_(printed)
        , filling_(filling)
        , groups_(groups)
        , pageParts_(pageParts)
    {}

    QString expand(const Nodes& nodes)
    {
        QString html;
        QList<Scope> scopes;
        // Scopes start empty, so outside any {each} an unqualified field falls back to the
        // built-in report values.
        expandInto(html, nodes, scopes);
        return html;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report %1: %2")
                              .arg(QFileInfo(report_.layout().path).fileName(), what));
    }

    void expandInto(QString& html, const Nodes& nodes, QList<Scope>& scopes)
    {
        for (const auto& node : nodes) {
            switch (node->kind) {
            case Kind::Text:
                html += node->text;
                break;
            case Kind::Value:
                // Only a true page placeholder is written as its raw marker; every other value is
                // escaped, so data can neither form markup nor act as a page number.
                html += pageNumber(*node, scopes) ? pageMark(*node) : escaped(value(*node, scopes));
                break;
            case Kind::Each:
                each(html, *node, scopes);
                break;
            case Kind::None:
                // Asking for the rows runs the query if this expander has not read it yet; the
                // children appear only when it returns no rows.
                if (data(node->query).rows.isEmpty())
                    expandInto(html, node->children, scopes);
                break;
            case Kind::Subreport: {
                // Checked when the template was read.
                const Report* subreport = report_.findSubreport(node->name);
                // A fresh expander with no groups list and empty scopes: sub-report headings stay
                // out of the groups, and its fields never see this report's current row. Being
                // expanded each time the node is reached, a sub-report inside an {each} repeats
                // once per row, while the shared filling still reads identical SQL once.
                html += QStringLiteral("<div class=\"%1\">").arg(filling_.styleClasses[subreport]) +
                        Expander(*subreport, connection_, printed_, filling_, nullptr)
                            .expand(subreport->layout().body) +
                        QStringLiteral("</div>");
                break;
            }
            case Kind::If:
                // The otherwise-branch is taken whenever the condition does not hold.
                expandInto(html, holds(*node, scopes) ? node->children : node->otherwise, scopes);
                break;
            case Kind::Picture:
                // The picture path is resolved beside the template, turned into a file URL and
                // HTML-escaped so it can stand inside an attribute.
                html += QUrl::fromLocalFile(
                            ReportTemplate::resolve(report_.layout().besides(node->name)))
                            .toString()
                            .toHtmlEscaped();
                break;
            case Kind::Group:
            case Kind::GroupEnd:
                // Group sections outside an {each} produce nothing, since only each() looks for
                // them among its children.
                break; // written by each()
            }
        }
    }

    // The group fields of an {each}, outermost first, as its {group} sections give them.
    static QStringList groupFields(const Node& each)
    {
        // Ordered by first appearance, names compared without case, so a field named by both a
        // {group} and its end section takes one level; level 0 is the outermost.
        QStringList fields;
        for (const auto& child : each.children)
            if ((child->kind == Kind::Group || child->kind == Kind::GroupEnd) &&
                !fields.contains(child->name, Qt::CaseInsensitive))
                fields.append(child->name);
        return fields;
    }

    static int levelOf(const QStringList& fields, const QString& field)
    {
        for (int level = 0; level < fields.size(); ++level)
            if (fields[level].compare(field, Qt::CaseInsensitive) == 0)
                return level;
        return -1;
    }

    // The outermost group level that changes between rows a and b (levels.size() when none).
    int changedLevel(const QueryData& rows, const QList<int>& columns, int a, int b) const
    {
        // Values are compared as text. With fields Region, City: rows (N, A) and (N, B) give 1;
        // (N, A) and (S, A) give 0; two equal rows give 2.
        for (int level = 0; level < columns.size(); ++level)
            if (rows.rows[a][columns[level]].toString() != rows.rows[b][columns[level]].toString())
                return level;
        return columns.size();
    }

    // {if}: a value that is not blank, or that equals (or differs from) a text; letter case
    // and outer blanks are ignored, as the server compares.
    bool holds(const Node& node, const QList<Scope>& scopes)
    {
        // Trimmed before both tests, so a value of blanks counts as blank.
        const QString value = this->value(*node.condition, scopes).trimmed();
        if (node.test.isEmpty())
            return !value.isEmpty();
        const bool equal = value.compare(node.text, Qt::CaseInsensitive) == 0;
        // Any test other than "=" counts as "differs"; e.g. test "=", text "yes" and value " YES "
        // hold.
        return node.test == u"=" ? equal : !equal;
    }

    // {each Query by Field}: the rows whose Field equals the enclosing row's.
    const QueryData& rowsOf(const Node& node, const QList<Scope>& scopes)
    {
        const QueryData& all = data(node.query);
        if (node.name.isEmpty())
            return all;
        // The innermost enclosing {each} supplies the value to match.
        const Scope* outer = scopeOf(scopes, QString());
        const int outerColumn = outer ? outer->data->column(node.name) : -1;
        const int column = all.column(node.name);
        // An own query with no rows passes without the field and yields no rows; the check on
        // outerColumn also ensures outer is not null below.
        if (outerColumn < 0 || (column < 0 && !all.rows.isEmpty()))
            fail(QStringLiteral("{each %1 by %2} needs the field %2 in its rows and in the rows "
                                "around it")
                     .arg(node.query, node.name));
        const QString key = node.query.toLower() + QLatin1Char('\n') + node.name.toLower();
        auto index = indexes_.find(key);
        if (index == indexes_.end()) {
            // Built once per query and field for this expander: the rows are split by the field's
            // text value, each part keeping every column, so later outer rows only look up their
            // part.
            index = indexes_.emplace(key, std::map<QString, QueryData>()).first;
            for (const QList<db::Value>& row : all.rows) {
                QueryData& part = index->second[row[column].toString()];
                part.columns = all.columns;
                part.rows.append(row);
            }
        }
        // A static empty set is returned when no row matches, so the returned reference never
        // dangles.
        static const QueryData empty;
        const auto found =
            index->second.find(outer->data->rows[outer->row][outerColumn].toString());
        return found == index->second.end() ? empty : found->second;
    }

    void each(QString& html, const Node& node, QList<Scope>& scopes)
    {
        // Rows of the whole query, or only those matching the enclosing row when the {each} names
        // a "by" field.
        const QueryData& rows = rowsOf(node, scopes);
        const QStringList fields = groupFields(node);
        QList<int> columns;
        for (const QString& field : fields) {
            columns.append(rows.column(field));
            // A missing group field fails only when there are rows to group.
            if (columns.last() < 0 && !rows.rows.isEmpty())
                fail(QStringLiteral("the query %1 has no field %2 to group by")
                         .arg(node.query, field));
        }
        // The first row of the current group at each level, used as the start of the rows a group
        // end adds up.
        QList<int> groupStart(fields.size(), 0);
        const int count = static_cast<int>(rows.rows.size());
        for (int row = 0; row < count; ++row) {
            // starts is the outermost level whose group begins at this row and ends the outermost
            // whose group closes after it; both are 0 on the first and last rows so every heading
            // and end appears. With (N, A), (N, B), (S, B) grouped by Region, City, row 1 gives
            // starts 1 (City heading only) and ends 0 (City and Region ends).
            const int starts = row == 0 ? 0 : changedLevel(rows, columns, row - 1, row);
            const int ends = row == count - 1 ? 0 : changedLevel(rows, columns, row, row + 1);
            // Every group at the starting level or inside it begins at this row.
            for (int level = starts; level < fields.size(); ++level)
                groupStart[level] = row;
            // The scope is pushed before any child is expanded, so fields, sums and nested {each}
            // by-fields read this row.
            scopes.append({node.query, &rows, row, 0, count});
            for (const auto& child : node.children) {
                const int level = levelOf(fields, child->name);
                if (child->kind == Kind::Group) {
                    // Headings are written for groups that begin at this row: the level and every
                    // inner one.
                    if (level >= starts) {
                        scopes.last().sumFrom = row;
                        // A heading can show totals of the rows below it: its range runs from this
                        // row to the row after the group's last.
                        scopes.last().sumTo = groupEnd(rows, columns, level, row);
                        groupHeading(html, *child, level, rows.rows[row][columns[level]], scopes);
                        scopes.last().sumFrom = 0;
                        // Restored so other children add up the whole row set again.
                        scopes.last().sumTo = count;
                    }
                } else if (child->kind == Kind::GroupEnd) {
                    // Group ends are written after the last row of their group, inner levels
                    // before outer as the children are ordered.
                    if (level >= ends) {
                        scopes.last().sumFrom = groupStart[level];
                        // This row is included: from the group's first row to this one.
                        scopes.last().sumTo = row + 1;
                        expandInto(html, child->children, scopes);
                        scopes.last().sumFrom = 0;
                        scopes.last().sumTo = count;
                    }
                } else {
                    expandInto(html, {child}, scopes);
                }
            }
            // Popped after each row so the next row gets a fresh scope.
            scopes.removeLast();
        }
    }

    // The row after the last one of the group at `level` that starts at `row`.
    int groupEnd(const QueryData& rows, const QList<int>& columns, int level, int row) const
    {
        // changedLevel above the level means the level and all outer ones still match. For level 0
        // from row 0 of (N, A), (N, B), (S, B): rows 0 and 1 change at 1 so end moves to 2; rows 1
        // and 2 change at 0, giving 2.
        int end = row + 1;
        while (end < rows.rows.size() && changedLevel(rows, columns, end - 1, end) > level)
            ++end;
        return end;
    }

    void groupHeading(QString& html, const Node& node, int level, const db::Value& value,
                      QList<Scope>& scopes)
    {
        QString heading;
        expandInto(heading, node.children, scopes);
        // The anchor is numbered by the groups already collected: group0, group1 and so on, unique
        // within the body.
        if (groups_) {
            const QString anchor = QStringLiteral("group%1").arg(groups_->size());
            groups_->append({value.toString(), level, anchor});
            heading.insert(textStart(heading), QStringLiteral("<a name=\"%1\"></a>").arg(anchor));
        }
        html += heading;
    }

    // Where the first text of some HTML begins: an anchor keeps its name only on text, not in
    // front of a heading or paragraph tag.
    static qsizetype textStart(const QString& html)
    {
        // Skips blanks and whole tags, e.g. "<h2> Total</h2>" gives 5, the "T"; a "<" with no ">"
        // or HTML with tags only gives the end.
        qsizetype pos = 0;
        while (pos < html.size()) {
            if (html.at(pos).isSpace()) {
                ++pos;
            } else if (html.at(pos) == u'<') {
                const qsizetype close = html.indexOf(QLatin1Char('>'), pos);
                if (close < 0)
                    break;
                pos = close + 1;
            } else {
                return pos;
            }
        }
        return html.size();
    }

    // {page}, {pages} or {continued} where no field of the rows here has that name.
    bool pageNumber(const Node& node, const QList<Scope>& scopes) const
    {
        // Only an unqualified field named page, pages or continued, in any case; a field of that
        // name in the current row is read as data instead.
        if (node.valueKind != ValueKind::Field || !node.query.isEmpty() ||
            !pageMarks().contains(node.name.toLower()))
            return false;
        const Scope* scope = scopeOf(scopes, QString());
        return !scope || scope->data->column(node.name) < 0;
    }

    // Written per page once the pages are counted: only the header and footer have pages.
    QString pageMark(const Node& node) const
    {
        // The body and every sub-report are expanded without pageParts, so a page placeholder
        // there throws.
        if (!pageParts_)
            fail(
                QStringLiteral("{%1} is written in the [header] and [footer] only").arg(node.name));
        return pageMarks().value(node.name.toLower());
    }

    static const QHash<QString, QChar>& pageMarks()
    {
        // Built once; the keys are lower case to match the lower-cased name looked up.
        static const QHash<QString, QChar> marks = {
            {QStringLiteral("page"), RenderedReport::pageMark},
            {QStringLiteral("pages"), RenderedReport::pagesMark},
            {QStringLiteral("continued"), RenderedReport::continuedMark}};
        return marks;
    }

    // What escaped() changes.
    static bool special(QChar c)
    {
        // The marker characters count as special so data holding them is cleaned of them.
        return c == u'<' || c == u'>' || c == u'&' || c == u'"' || c == u'\r' || c == u'\n' ||
               c == RenderedReport::pageMark || c == RenderedReport::pagesMark ||
               c == RenderedReport::continuedMark;
    }

    // Data is text: never markup, never a page number; its lines stay lines, whether they end
    // in CR LF, LF or CR.
    static QString escaped(const QString& value)
    {
        // Values with nothing to change are returned as they are, without a copy through
        // toHtmlEscaped.
        if (std::none_of(value.begin(), value.end(), special))
            return value;
        QString text = value.toHtmlEscaped();
        text.remove(RenderedReport::pageMark);
        text.remove(RenderedReport::pagesMark);
        text.remove(RenderedReport::continuedMark);
        // CR LF becomes one LF first so it yields one break, not two: "a\r\nb" gives "a<br/>b".
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        return text;
    }

    const QueryData& data(const QString& query)
    {
        // cache_ saves building the SQL again for a query this expander has read; the pointer
        // points into the filling's map.
        const QString key = query.toLower();
        if (auto found = cache_.find(key); found != cache_.end())
            return *found->second;
        const QString sql = ReportRenderer::statement(report_, query);
        // Another expander of the same filling that built the same SQL text reuses its rows here.
        auto ran = filling_.statements.find(sql);
        if (ran == filling_.statements.end())
            ran = filling_.statements.emplace(sql, run(query, sql)).first;
        cache_[key] = &ran->second;
        return ran->second;
    }

    QueryData run(const QString& query, const QString& sql)
    {
        QueryData result;
        try {
            // Every field of every row is copied at once, so nothing reads the row set later.
            db::RowSet rows = connection_.open(sql, db::Cursor::Client);
            for (int i = 0; i < rows.fieldCount(); ++i)
                result.columns.insert(rows.fieldName(i).toLower(), i);
            for (; !rows.eof(); rows.moveNext()) {
                QList<db::Value> row;
                row.reserve(rows.fieldCount());
                for (int i = 0; i < rows.fieldCount(); ++i)
                    row.append(rows.field(i));
                result.rows.append(row);
            }
        } catch (const db::Error& error) {
            // The database error keeps its message and statement, prefixed with the query name.
            fail(QStringLiteral("the query %1 failed: %2\n%3")
                     .arg(query, error.message(), error.statement()));
        }
        return result;
    }

    const Scope* scopeOf(const QList<Scope>& scopes, const QString& query) const
    {
        // Searches from the innermost scope; an empty query name takes the innermost scope of any
        // query.
        for (qsizetype i = scopes.size() - 1; i >= 0; --i)
            if (query.isEmpty() || scopes[i].query.compare(query, Qt::CaseInsensitive) == 0)
                return &scopes[i];
        return nullptr;
    }

    QString value(const Node& node, const QList<Scope>& scopes)
    {
        switch (node.valueKind) {
        case ValueKind::Parameter: {
            // A parameter without a value is formatted as empty text.
            const int index = report_.layout().parameterIndex(node.name);
            return formatted(db::Value(report_.parameterValue(index).value_or(QString())),
                             node.format);
        }
        case ValueKind::Count:
            // The width of the range, e.g. rows 3 to 7 (exclusive) count 4.
            return formatted(
                db::Value(static_cast<int>(range(node, scopes).second - range(node, scopes).first)),
                node.format);
        case ValueKind::Sum:
            return formatted(db::Value(sum(node, scopes)), node.format);
        case ValueKind::Running:
            return formatted(db::Value(running(node, scopes)), node.format);
        case ValueKind::Field:
            break;
        }
        // An unqualified field reads the innermost {each} row first and only then the built-in
        // report values.
        if (node.query.isEmpty()) {
            if (const Scope* scope = scopeOf(scopes, QString())) {
                const int column = scope->data->column(node.name);
                if (column >= 0)
                    return formatted(scope->data->rows[scope->row][column], node.format);
            }
            return formatted(builtIn(node.name), node.format);
        }
        return formatted(queryField(node, scopes), node.format);
    }

    db::Value builtIn(const QString& name) const
    {
        // The built-in names match without regard to case.
        const auto is = [&](const char* builtIn) {
            return name.compare(QLatin1String(builtIn), Qt::CaseInsensitive) == 0;
        };
        if (is("Company"))
            return db::Value(report_.company());
        if (is("Address1"))
            return db::Value(report_.address1());
        if (is("printed"))
            return db::Value(printed_);
        if (is("title"))
            return db::Value(report_.layout().title);
        // fail never returns, so no value is needed after it.
        fail(QStringLiteral("{%1} is neither a field of the rows here nor a report value")
                 .arg(name));
    }

    // {Query.Field}: the current row inside {each Query}, else the query's first row.
    db::Value queryField(const Node& node, const QList<Scope>& scopes)
    {
        const QueryData& rows = data(node.query);
        const int column = rows.column(node.name);
        // Unlike an {each}, a missing field fails here even when the query returned no rows.
        if (column < 0)
            fail(QStringLiteral("the query %1 has no field %2").arg(node.query, node.name));
        const Scope* scope = scopeOf(scopes, node.query);
        // The scope of this query is found at any depth, not only the innermost one.
        if (scope)
            return rows.rows[scope->row][column];
        return rows.rows.isEmpty() ? db::Value() : rows.rows.first()[column];
    }

    // The rows a {sum} or {count} adds up: a named query's whole rows, else the current group.
    std::pair<int, int> range(const Node& node, const QList<Scope>& scopes)
    {
        // A named query adds up all its rows, even inside an {each} of that query.
        if (!node.query.isEmpty())
            return {0, static_cast<int>(data(node.query).rows.size())};
        const Scope* scope = scopeOf(scopes, QString());
        if (!scope)
            fail(QStringLiteral("{sum:%1} or {count} outside every {each} must name its query")
                     .arg(node.name));
        return {scope->sumFrom, scope->sumTo};
    }

    double sum(const Node& node, const QList<Scope>& scopes)
    {
        const auto [from, to] = range(node, scopes);
        // An unqualified sum reads the innermost {each} rows, which may be only the rows matching
        // a "by" field.
        const Scope* scope = node.query.isEmpty() ? scopeOf(scopes, QString()) : nullptr;
        const QueryData& rows = scope ? *scope->data : data(node.query);
        const int column = rows.column(node.name);
        if (column < 0)
            fail(QStringLiteral("there is no field %1 to add up").arg(node.name));
        double total = 0;
        for (int row = from; row < to; ++row)
            total += rows.rows[row][column].toDouble();
        return total;
    }

    // {running:Field}: the field added up from the first row of the {each} to the current one.
    double running(const Node& node, const QList<Scope>& scopes)
    {
        const Scope* scope = scopeOf(scopes, QString());
        const int column = scope ? scope->data->column(node.name) : -1;
        if (column < 0)
            fail(QStringLiteral("{running:%1} needs the field %1 of an {each}").arg(node.name));
        // Cached per row set and column as prefix sums, computed on first use: values 2, 3, 5 give
        // 2, 5, 10, and row 1 returns 5.
        QList<double>& totals = runningTotals_[{scope->data, column}];
        if (totals.isEmpty()) {
            double total = 0;
            for (const QList<db::Value>& row : scope->data->rows)
                totals.append(total += row[column].toDouble());
        }
        return totals[scope->row];
    }

    static QString formatted(const db::Value& value, const QString& format)
    {
        // No format gives the raw text and "upper" applies even to empty values; every later
        // format gives empty text for a null or empty value.
        if (format.isEmpty())
            return value.toString();
        if (format == u"upper")
            return value.toString().toUpper();
        if (value.isNull() || value.toString().isEmpty())
            return QString();
        if (format == u"money")
            return db::Sql::groupedTwoDecimals(value.toDouble());
        if (format == u"number")
            return db::Sql::plainNumber(value.toDouble());
        // Rounded to a whole number, e.g. 2.5 gives 3.
        if (format == u"int")
            return QString::number(qRound64(value.toDouble()));
        const QDateTime moment = value.toDateTime();
        // A value that is not a date or time keeps its text under the date formats.
        if (!moment.isValid())
            return value.toString();
        if (format == u"date")
            return db::Sql::date(moment.date());
        if (format == u"time")
            return moment.toString(QStringLiteral("hh:mm AP"));
        // Any format not named above prints date and time.
        return db::Sql::dateTime(moment);
    }

    const Report& report_;
    db::Connection& connection_;
    QDateTime printed_;
    Filling& filling_;
    QList<RenderedReport::Group>* groups_;
    bool pageParts_;
    // Pointers into filling_.statements, valid because that map never moves its entries.
    std::map<QString, const QueryData*> cache_;               // lower-case query name
    // Built lazily by rowsOf for each "by" field.
    std::map<QString, std::map<QString, QueryData>> indexes_; // "query\nfield" -> value -> rows
    // Keyed by row set and column, so two {each} over different rows keep separate totals.
    std::map<std::pair<const QueryData*, int>, QList<double>> runningTotals_;
};

// A parameter written where SQL needs a number: only a number gets through.
QString number(const Report& report, const QString& name, const QString& value)
{
    // Trimmed before parsing, so " 12 " passes while "12a" or an empty value throws, and only the
    // number, rewritten by plainNumber, reaches the SQL.
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        throw ReportError(QStringLiteral("The report %1: the parameter %2 is \"%3\", not a number.")
                              .arg(QFileInfo(report.layout().path).fileName(), name, value));
    return db::Sql::plainNumber(number);
}

// A default as the template writes it: a text, {param:Name}, {main:Name} or {Query.Field}.
QString defaultValue(const Report& report, const QString& fallback, db::Connection& connection)
{
    // The whole text must be one placeholder: captures 1 and 2 are param or main and its name, 3
    // and 4 a query and a field, the field optionally in brackets: "{Orders.[Total Due]}" gives
    // Orders and "Total Due".
    static const QRegularExpression reference(
        QStringLiteral("^\\{(?:(param|main):(\\w+)|(\\w+)\\.\\[?([^\\]}]+)\\]?)\\}$"));
    const QRegularExpressionMatch match = reference.match(fallback);
    // Anything else, including text around a placeholder, is the default as written.
    if (!match.hasMatch())
        return fallback;
    if (match.hasCaptured(1)) {
        // {main:Name} reads the parameter of the report this one is shown in.
        const Report& owner = match.captured(1) == u"main" ? *report.main() : report;
        // A parameter with no value gives empty text.
        return owner.parameterValue(owner.layout().parameterIndex(match.captured(2)))
            .value_or(QString());
    }
    const QString sql = ReportRenderer::statement(report, match.captured(3));
    try {
        // The field of the first row is used; a query with no rows gives empty text.
        db::RowSet rows = connection.open(sql, db::Cursor::Client);
        for (int i = 0; i < rows.fieldCount(); ++i)
            if (rows.fieldName(i).compare(match.captured(4).trimmed(), Qt::CaseInsensitive) == 0)
                return rows.eof() ? QString() : rows.field(i).toString();
    } catch (const db::Error& error) {
        throw ReportError(QStringLiteral("The report %1: the query %2 failed: %3\n%4")
                              .arg(QFileInfo(report.layout().path).fileName(), match.captured(3),
                                   error.message(), error.statement()));
    }
    // Reached only when no column of the query matched the field name.
    throw ReportError(
        QStringLiteral("The report %1: the query %2 has no field %3.")
            .arg(QFileInfo(report.layout().path).fileName(), match.captured(3), match.captured(4)));
}

QString styleSheet(const ReportTemplate& layout, const QString& scope)
{
    // The template's own rules come after the font rule, so for equal selectors they win.
    return QStringLiteral("%1 { font-family: %2; font-size: %3pt; }\n")
               .arg(scope)
               .arg(layout.font)
               .arg(layout.fontSize) +
           layout.styleSheet;
}

// A sub-report's own style, kept to its part of the page: every rule is narrowed to the
// sub-report's class, and its "body" is that class.
QString scopedStyleSheet(const ReportTemplate& layout, const QString& styleClass)
{
    // Comments go first so braces inside them do not split rules.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QString scope = QLatin1Char('.') + styleClass;
    const QString css = styleSheet(layout, QStringLiteral("body")).remove(comments);
    QString result;
    // Text before each "{" is the selector list and up to the next "}" the declarations: with
    // class subreport2, "body, p { color: red }" becomes ".subreport2, .subreport2 p{ color: red
    // }".
    for (qsizetype pos = 0, open; (open = css.indexOf(QLatin1Char('{'), pos)) >= 0;) {
        const qsizetype close = css.indexOf(QLatin1Char('}'), open);
        // A rule without its closing brace is dropped with everything after it.
        if (close < 0)
            break;
        QStringList selectors;
        for (const QString& selector : css.mid(pos, open - pos).split(QLatin1Char(','))) {
            const QString trimmed = selector.trimmed();
            selectors.append(trimmed == u"body" ? scope : scope + QLatin1Char(' ') + trimmed);
        }
        result += selectors.join(QStringLiteral(", ")) + css.mid(open, close - open + 1) +
                  QLatin1Char('\n');
        pos = close + 1;
    }
    return result;
}

// Gives every sub-report on every level its style class, and returns their style sheets.
QString subreportStyles(const Report& report, Filling& filling)
{
    QString css;
    for (const Report* subreport : report.subreports()) {
        // Numbered from the classes given so far, depth first, so subreport1, subreport2 and on
        // are unique across every level of one filling.
        const QString styleClass =
            QStringLiteral("subreport%1").arg(filling.styleClasses.size() + 1);
        filling.styleClasses[subreport] = styleClass;
        // Nested sub-reports get their classes and style sheets right after their parent's.
        css += scopedStyleSheet(subreport->layout(), styleClass) +
               subreportStyles(*subreport, filling);
    }
    return css;
}

} // namespace

RenderedReport ReportRenderer::render(const Report& report, db::Connection& connection,
                                      const QDateTime& printed)
{
    RenderedReport result;
    const ReportTemplate& layout = report.layout();
    result.title = layout.title;
    result.pageLayout = layout.pageLayout;
    // One filling for body, header and footer, so a query they share is read once.
    Filling filling;
    result.styleSheet =
        styleSheet(layout, QStringLiteral("body")) + subreportStyles(report, filling);
    result.body =
        Expander(report, connection, printed, filling, &result.groups).expand(layout.body);
    // Header and footer share this expander and its caches; it collects no groups and is the only
    // one allowing page marks.
    Expander pageParts(report, connection, printed, filling, nullptr, true);
    result.header = pageParts.expand(layout.header);
    result.footer = pageParts.expand(layout.footer);
    return result;
}

void ReportRenderer::fillDefaults(Report& report, db::Connection& connection)
{
    // Only parameters with no value and a default are filled; given values are kept.
    const QList<ReportParameter>& parameters = report.layout().parameters;
    for (int i = 0; i < parameters.size(); ++i)
        if (!report.parameterValue(i) && parameters[i].fallback)
            report.setParameterValue(i, defaultValue(report, *parameters[i].fallback, connection));
    // Sub-reports come after the main loop, so {main:Name} in their defaults reads values already
    // filled here.
    for (Report* subreport : report.subreports())
        fillDefaults(*subreport, connection);
}

QString ReportRenderer::statement(const Report& report, const QString& queryName)
{
    // The placeholders were checked when the template was read.
    const ReportQuery* query = report.layout().query(queryName);
    QString result;
    // Pieces are joined in order; the parameter value is looked up only for the two parameter
    // kinds.
    for (const ReportQuery::Piece& piece : query->pieces) {
        const QString value =
            piece.kind == ReportQuery::Piece::Sql || piece.kind == ReportQuery::Piece::Table
                ? QString()
                : report.parameterValue(report.layout().parameterIndex(piece.text))
                      .value_or(QString());
        switch (piece.kind) {
        case ReportQuery::Piece::Sql:
            result += piece.text;
            break;
        case ReportQuery::Piece::Table:
            // The table's current location, as set by moveTables.
            result += report.location(query->name, piece.text);
            break;
        case ReportQuery::Piece::Parameter:
            // A text parameter is quoted as an SQL literal, so its value never becomes SQL.
            result += db::Sql::quote(value);
            break;
        case ReportQuery::Piece::NumberParameter:
            // A number parameter throws ReportError unless its value parses as a number.
            result += number(report, piece.text, value);
            break;
        }
    }
    return result;
}
