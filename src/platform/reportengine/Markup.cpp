/*
 * Turns a part's HTML template into a tree of nodes, and walks that tree. parse hands the text to
 * a Parser, which moves one cursor (pos_) through the text. Plain characters gather into Text
 * nodes, and each {...} on a single line is tried as a section, a sub-report or picture, or a
 * value. A section parses its own body by calling parseUntil again with its closer, so nesting
 * follows the recursion, and a missing or unmatched closer throws ReportError with the part and
 * line. walk then visits the finished tree depth first, counting how many {each} sections enclose
 * each node.
 */
#include "Markup.h"

#include "ReportError.h"

#include <QRegularExpression>

namespace markup {

namespace {

// A name as a query returns it: plain, or in brackets when it holds blanks or dots.
const QString nameForm = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*|\\[[^\\[\\]{}]+\\]");

// Strips the brackets and surrounding blanks from a bracketed name, so "[ Order Date ]" becomes
// "Order Date"; a plain name comes back unchanged.
QString unbracketed(const QString& name)
{
    return name.startsWith(QLatin1Char('[')) ? name.mid(1, name.size() - 2).trimmed() : name;
}

// Built once. Capture 1 is the prefix, 2 the query, 3 the plain or bracketed name, and 4 the
// format word. A CSS form such as "color:red" fails it, since only the four prefixes may come
// before a colon.
const QRegularExpression& valueForm()
{
    // [prefix:][Query.]Name[|format]
    static const QRegularExpression form(
        QStringLiteral("^(?:(param|sum|count|running):)?(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?(%1)"
                       "(?:\\|([a-z]+))?$")
            .arg(nameForm));
    return form;
}

const QStringList& formats()
{
    static const QStringList known = {QStringLiteral("money"), QStringLiteral("number"),
                                      QStringLiteral("int"),   QStringLiteral("date"),
                                      QStringLiteral("time"),  QStringLiteral("datetime"),
                                      QStringLiteral("upper")};
    return known;
}

// What a section keyword opens: its node kind and the exact form that closes it.
struct Open {
    Kind kind;
    QString closer;
};

// The sections with a closer; subreport and picture are single forms and are handled apart in
// sectionNode.
const QList<std::pair<QString, Open>>& sections()
{
    static const QList<std::pair<QString, Open>> list = {
        {QStringLiteral("each"), {Kind::Each, QStringLiteral("/each")}},
        {QStringLiteral("none"), {Kind::None, QStringLiteral("/none")}},
        {QStringLiteral("group"), {Kind::Group, QStringLiteral("/group")}},
        {QStringLiteral("groupend"), {Kind::GroupEnd, QStringLiteral("/groupend")}},
        {QStringLiteral("if"), {Kind::If, QStringLiteral("/if")}},
    };
    return list;
}

class Parser {
public:
    // The text is held by reference, so the string must outlive the parser; parse uses it for one
    // run only.
    Parser(const QString& text, const QString& where, int firstLine)
        : text_(text)
        , where_(where)
        , firstLine_(firstLine)
    {}

    // The top level parses to the end of the text with an empty closer.
    Nodes run() { return parseUntil(QString()); }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(where_).arg(line()).arg(what));
    }

    // Counts the newlines before pos_. Since formEnd never lets a form cross a line, calling this
    // after pos_ has passed a form still gives that form's line.
    int line() const { return firstLine_ + static_cast<int>(text_.left(pos_).count(u'\n')); }

    void addText(Nodes& nodes, const QString& text)
    {
        // An empty run of literal text makes no node, so two adjacent forms leave no empty Text
        // node between them.
        if (text.isEmpty())
            return;
        auto node = std::make_shared<Node>();
        node->text = text;
        nodes.append(node);
    }

    // Nodes up to the closing form `closer` (or the end when closer is empty). In an {if},
    // {else} ends the first part too; elseFound tells which ended it.
    Nodes parseUntil(const QString& closer, bool* elseFound = nullptr)
    {
        Nodes nodes;
        QString literal;
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_);
            // Only a "{" with a "}" later on its line starts a form; any other character,
            // including a lone "{", joins the literal run.
            const qsizetype end = c == u'{' ? formEnd() : -1;
            if (end < 0) {
                literal += c;
                ++pos_;
                continue;
            }
            const QString form = text_.mid(pos_ + 1, end - pos_ - 1);
            const qsizetype start = pos_;
            pos_ = end + 1;
            // Only the closer passed in ends this level, because inner sections have already
            // consumed their own closers through recursion. At the top level the closer is empty,
            // so a stray {/each} reaches formNode and throws there.
            if (!closer.isEmpty() && (form == closer || (elseFound && form == u"else"))) {
                if (elseFound)
                    *elseFound = form == u"else";
                addText(nodes, literal);
                return nodes;
            }
            std::shared_ptr<Node> node = formNode(form);
            // A form that is none of the known kinds is copied back with its braces, so "{ margin:
            // 0 }" stays as written.
            if (!node) {
                literal += text_.mid(start, end - start + 1);
                continue;
            }
            addText(nodes, literal);
            literal.clear();
            nodes.append(node);
        }
        // Reaching the end of the text inside a section means its closer never came.
        if (!closer.isEmpty())
            fail(QStringLiteral("{%1} is missing").arg(closer));
        addText(nodes, literal);
        return nodes;
    }

    // The index of the "}" closing a form at pos_, or -1 when none follows on the same line.
    qsizetype formEnd() const
    {
        // Gives up after 200 characters, on a newline or on a nested "{", so long CSS blocks and
        // braces spanning lines are read as text.
        for (qsizetype i = pos_ + 1; i < text_.size() && i - pos_ < 200; ++i) {
            const QChar c = text_.at(i);
            if (c == u'}')
                return i;
            if (c == u'{' || c == u'\n')
                return -1;
        }
        return -1;
    }

    std::shared_ptr<Node> formNode(const QString& form)
    {
        const qsizetype space = form.indexOf(QLatin1Char(' '));
        // Only a form with a word before its first blank can be a section. When sectionNode
        // rejects it, the form still goes through the else and closer checks and the value test
        // below.
        if (space > 0)
            if (auto node = sectionNode(form.left(space), form.mid(space + 1).trimmed()))
                return node;
        if (form == u"else")
            fail(QStringLiteral("{else} outside every {if ...}"));
        // A closer that gets here has no opener at this level, since matched closers are consumed
        // in parseUntil.
        if (form.startsWith(QLatin1Char('/')))
            for (const auto& [word, open] : sections())
                if (form == open.closer)
                    fail(QStringLiteral("{%1} without {%2 ...}").arg(form, word));
        return valueNode(form);
    }

    std::shared_ptr<Node> sectionNode(const QString& word, const QString& argument)
    {
        static const QRegularExpression file(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.\\\\/ -]*$"));
        if (word == u"subreport" || word == u"picture") {
            // A subreport or picture whose argument is not a plain file name is not taken as a
            // form and stays literal text.
            if (!file.match(argument).hasMatch())
                return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = word == u"picture" ? Kind::Picture : Kind::Subreport;
            node->name = argument;
            node->line = line();
            return node;
        }
        for (const auto& [keyword, open] : sections()) {
            if (word != keyword)
                continue;
            auto node = std::make_shared<Node>();
            node->kind = open.kind;
            node->line = line();
            if (open.kind == Kind::If)
                readCondition(*node, argument);
            else if (open.kind == Kind::Each || open.kind == Kind::None)
                readQuery(*node, word, argument);
            else
                node->name = checkedName(word, argument);
            bool elseFound = false;
            // The node's body is parsed here, moving pos_ past the closer. Only an {if} may stop
            // at {else}, after which the rest up to {/if} becomes otherwise; a second {else} there
            // reaches formNode and throws.
            node->children = parseUntil(open.closer, open.kind == Kind::If ? &elseFound : nullptr);
            if (elseFound)
                node->otherwise = parseUntil(open.closer);
            return node;
        }
        return nullptr;
    }

    QString checkedName(const QString& word, const QString& argument)
    {
        static const QRegularExpression name(QStringLiteral("^(?:%1)$").arg(nameForm));
        if (!name.match(argument).hasMatch())
            fail(QStringLiteral("{%1 %2}: not a name").arg(word, argument));
        return unbracketed(argument);
    }

    // "Query" or "Query by Field".
    void readQuery(Node& node, const QString& word, const QString& argument)
    {
        static const QRegularExpression by(
            QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\s+by\\s+(%1))?$").arg(nameForm));
        const QRegularExpressionMatch match = by.match(argument);
        // {none} takes only a query; "by Field" is accepted for {each} alone.
        if (!match.hasMatch() || (word == u"none" && match.hasCaptured(2)))
            fail(QStringLiteral("{%1 %2}: not a query name").arg(word, argument));
        node.query = match.captured(1);
        node.name = unbracketed(match.captured(2));
    }

    // "Value", "Value = text" or "Value <> text".
    void readCondition(Node& node, const QString& argument)
    {
        // Capture 1 is the value, either plain up to a blank or comparison sign, or bracketed;
        // capture 2 is the operator; capture 3 is everything after it, trimmed below, so "{if
        // Status = Paid }" compares with "Paid".
        static const QRegularExpression test(
            QStringLiteral("^([^\\s=<>]+|\\[[^\\]]*\\])(?:\\s*(=|<>)(.*))?$"));
        const QRegularExpressionMatch match = test.match(argument);
        // The tested value must itself be a valid value form, or the whole {if} is rejected.
        std::shared_ptr<Node> value = match.hasMatch() ? valueNode(match.captured(1)) : nullptr;
        if (!value)
            fail(QStringLiteral("{if %1}: not a value to test").arg(argument));
        node.condition = value;
        node.test = match.captured(2);
        node.text = match.captured(3).trimmed();
    }

    std::shared_ptr<Node> valueNode(const QString& form)
    {
        const QRegularExpressionMatch match = valueForm().match(form);
        if (!match.hasMatch())
            return nullptr;
        auto node = std::make_shared<Node>();
        node->kind = Kind::Value;
        node->line = line();
        const QString prefix = match.captured(1);
        node->valueKind = prefix == u"param"     ? ValueKind::Parameter
                          : prefix == u"sum"     ? ValueKind::Sum
                          : prefix == u"count"   ? ValueKind::Count
                          : prefix == u"running" ? ValueKind::Running
                                                 : ValueKind::Field;
        node->query = match.captured(2);
        node->name = unbracketed(match.captured(3));
        node->format = match.captured(4);
        // A bare {count} is read as a count even without the prefix.
        if (prefix.isEmpty() && node->query.isEmpty() && node->name == QLatin1String("count"))
            node->valueKind = ValueKind::Count;
        if (!node->format.isEmpty() && !formats().contains(node->format))
            fail(QStringLiteral("{%1}: unknown format \"%2\"").arg(form, node->format));
        if (node->valueKind == ValueKind::Parameter && !node->query.isEmpty())
            fail(QStringLiteral("{%1}: a parameter has no query").arg(form));
        if (node->valueKind == ValueKind::Running && !node->query.isEmpty())
            fail(QStringLiteral("{%1}: a running total adds up the rows of its {each}").arg(form));
        // {count:Query} counts the query's rows; {count} alone counts the current group.
        if (node->valueKind == ValueKind::Count) {
            // For example, {count:Orders} moves "Orders" from name to query, while {count} leaves
            // both empty, meaning the current group.
            node->query = prefix.isEmpty() ? QString() : node->name;
            node->name.clear();
        }
        return node;
    }

    const QString& text_;
    QString where_;
    int firstLine_;
    qsizetype pos_ = 0;
};

} // namespace

Nodes parse(const QString& text, const QString& where, int firstLine)
{
    return Parser(text, where, firstLine).run();
}

void walk(const Nodes& nodes, const std::function<void(const Node&, int)>& visit, int eachDepth)
{
    for (const auto& node : nodes) {
        visit(*node, eachDepth);
        // An {if}'s tested value is not among its children, so it is visited here at the same
        // depth.
        if (node->condition)
            visit(*node->condition, eachDepth);
        // Only an {each} deepens the count, and the deeper count applies to both its body and its
        // otherwise list.
        const int inner = eachDepth + (node->kind == Kind::Each ? 1 : 0);
        walk(node->children, visit, inner);
        walk(node->otherwise, visit, inner);
    }
}

} // namespace markup
