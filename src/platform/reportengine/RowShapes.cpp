/*
 * Lets Qt import a long report table from a small sample instead of every row, by noticing that
 * many rows share the same HTML once their texts are set aside. `of` splits the HTML into tags and
 * keeps each outermost table whose body rows sit side by side. `addRow` swaps each row's plain
 * texts and group anchor names for private-use marks, and rows whose marked HTML matches share a
 * shape. The caller has Qt import `sample()`, and `capture` reads each shape's cells, blocks and
 * runs from that document. `fill` then rebuilds every row in a copy of it with the row's own
 * values, so the calls must come in the order of, sample, capture, fill, with capture returning
 * true.
 */
#include "RowShapes.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// A tag's span in the HTML and its name; the name is a view into the string tagsOf read, so a Tag
// is only good while that string lives.
struct RowShapes::Tag {
    qsizetype from = 0;
    qsizetype to = 0; // after the '>'
    QStringView name; // "!--" for a comment
    bool closing = false;

    bool is(QStringView other) const
    {
        // A whole-name match that ignores case, so "TR" is "tr" but "th" is not "thead".
        return name.size() == other.size() && name.compare(other, Qt::CaseInsensitive) == 0;
    }
};

namespace {

// A value's place in a sample row: a private-use character no report HTML holds.
constexpr char16_t firstMark = 0xE000;
// Marks run from firstMark for markCount characters, so a row can carry at most markCount values;
// addRow refuses a row with more.
constexpr int markCount = 0x1900;

bool isMark(QChar c)
{
    return c.unicode() >= firstMark && c.unicode() < firstMark + markCount;
}

// The mark for a value's index in its row: index 2 gives firstMark + 2.
QChar mark(qsizetype index)
{
    return QChar(char16_t(firstMark + index));
}

bool isBlank(QStringView text)
{
    // An empty span counts as blank.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Where a tag opened at `pos` ends, quoted attribute values read whole; -1 when it does not.
qsizetype tagEnd(const QString& html, qsizetype pos)
{
    // Holds the quote that opened the current attribute value, or null outside one, so in `<a
    // title="x>y">` the first '>' does not end the tag.
    QChar quote;
    for (; pos < html.size(); ++pos) {
        const QChar c = html.at(pos);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return pos + 1;
        }
    }
    // Reached when the HTML ends before a '>' outside quotes, which includes an unclosed quote.
    return -1;
}

// Qt's style selectors that look at an element's siblings would match a sample row by the
// rows around it in the sample, not in the report.
bool siblingFree(const QString& styleSheet)
{
    // Captures each rule's selector text before its '{'; "td:first-child {…}" and "tr + tr {…}"
    // both make the sheet unusable, and an empty sheet passes.
    static const QRegularExpression selectors(QStringLiteral("([^{}]*)\\{[^}]*\\}"));
    for (const QRegularExpressionMatch& rule : selectors.globalMatch(styleSheet))
        if (rule.capturedView(1).contains(u'+') || rule.capturedView(1).contains(u'~') ||
            rule.capturedView(1).contains(u':'))
            return false;
    return true;
}

// The text Qt's importer makes of a text between tags holding no blank but single spaces
// between words and no entity but those of an escaped value; nullopt for any other text.
std::optional<QString> plainText(QStringView html)
{
    // Only these four entities are accepted; "&nbsp;" or a numeric entity makes the whole text
    // unusable as a value.
    static const std::pair<QStringView, QChar> entities[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}};
    QString text;
    text.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'&') {
            const auto entity =
                std::find_if(std::begin(entities), std::end(entities),
                             [&](const auto& e) { return html.mid(i).startsWith(e.first); });
            if (entity == std::end(entities))
                return std::nullopt;
            text += entity->second;
            // Skips the rest of the entity: for "&amp;", i moves on 4 and the loop's ++i steps
            // past the ';'.
            i += entity->first.size() - 1;
            continue;
        }
        // Refuses double spaces, tabs, line breaks and other white space, control characters,
        // noncharacters and marks: the importer could change the first kinds, so the imported text
        // would not match the value, and a mark inside a value would be taken for a value's place.
        if ((c == u' ' && i + 1 < html.size() && html.at(i + 1) == u' ') ||
            (c != u' ' && c.isSpace()) || c.category() == QChar::Other_Control ||
            c.isNonCharacter() || isMark(c))
            return std::nullopt;
        text += c;
    }
    return text;
}

// The name of a group anchor as the renderer writes it.
std::optional<QString> anchorName(QStringView tag)
{
    // Only the exact form `<a name="…">` with ASCII letters, digits and underscores matches; any
    // other attribute, spacing or quoting leaves the tag in the shape as it is.
    static const QRegularExpression anchor(QStringLiteral("^<a name=\"([A-Za-z0-9_]+)\">$"));
    const QRegularExpressionMatch match = anchor.match(tag.toString());
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

// Tags that end a row, opened or closed.
constexpr QStringView sectionTags[] = {u"tr", u"thead", u"tbody", u"tfoot", u"caption", u"table"};

// Ignores ObjectIndex, which ties a format to a text object and so can differ between formats that
// are otherwise equal.
bool sameFormat(QTextFormat a, QTextFormat b)
{
    a.clearProperty(QTextFormat::ObjectIndex);
    b.clearProperty(QTextFormat::ObjectIndex);
    return a == b;
}

// A named anchor's format for the characters after its first.
QTextCharFormat unnamed(QTextCharFormat format)
{
    // Takes the name off; IsAnchor stays only when an href still makes the text a link.
    format.clearProperty(QTextFormat::AnchorName);
    if (!format.hasProperty(QTextFormat::AnchorHref))
        format.clearProperty(QTextFormat::IsAnchor);
    return format;
}

QString withValues(const QString& text, const QStringList& values)
{
    // A text without marks comes back unchanged, which saves building a copy.
    if (std::none_of(text.begin(), text.end(), isMark))
        return text;
    QString result;
    for (QChar c : text)
        if (isMark(c))
            result += values.at(c.unicode() - firstMark);
        else
            result += c;
    return result;
}

} // namespace

// The HTML's tags in order; nullopt where a '<' opens nothing this reader knows the end of.
std::optional<QList<RowShapes::Tag>> RowShapes::tagsOf(const QString& html)
{
    QList<Tag> tags;
    // Each search resumes after the previous tag's end, so a '<' inside a quoted attribute or a
    // comment never starts a tag.
    for (qsizetype pos = html.indexOf(u'<'); pos >= 0; pos = html.indexOf(u'<', pos)) {
        Tag tag;
        tag.from = pos;
        if (QStringView(html).mid(pos).startsWith(u"<!--")) {
            // The search starts after "<!--", so the opener's own dashes cannot close it.
            const qsizetype end = html.indexOf(QLatin1String("-->"), pos + 4);
            if (end < 0)
                return std::nullopt;
            tag.to = end + 3;
            tag.name = u"!--";
        } else {
            qsizetype name = pos + 1;
            tag.closing = name < html.size() && html.at(name) == u'/';
            name += tag.closing ? 1 : 0;
            qsizetype nameEnd = name;
            // Names are ASCII letters and digits: "<br/>" gives "br", and tagEnd reads the '/' as
            // part of the tag; "<!DOCTYPE …>" or a bare "a < b" gives an empty name, and the whole
            // HTML is refused.
            while (nameEnd < html.size() && html.at(nameEnd).unicode() < 128 &&
                   html.at(nameEnd).isLetterOrNumber())
                ++nameEnd;
            tag.to = tagEnd(html, nameEnd);
            if (nameEnd == name || tag.to < 0)
                return std::nullopt;
            tag.name = QStringView(html).mid(name, nameEnd - name);
        }
        tags.append(tag);
        pos = tag.to;
    }
    return tags;
}

RowShapes::RowShapes(const QString& html, int tableCount)
    : html_(html)
    , tableCount_(tableCount)
{}

std::unique_ptr<RowShapes> RowShapes::of(const QString& html, const QString& styleSheet)
{
    // A mark already in the HTML would be read as a value's place; sibling-based selectors would
    // style a sample row by its sample neighbours.
    if (!siblingFree(styleSheet) || std::any_of(html.begin(), html.end(), isMark))
        return nullptr;
    const std::optional<QList<Tag>> tags = tagsOf(html);
    if (!tags)
        return nullptr;
    QList<std::pair<int, int>> tables;
    // Counts nesting of table tags only; tables at depth 1 are recorded, and nested ones go along
    // inside their outer table's rows.
    int depth = 0;
    for (int i = 0; i < tags->size(); ++i) {
        const Tag& tag = tags->at(i);
        // A style element anywhere rejects the HTML, because its rules are not checked as the
        // style sheet's are.
        if (tag.is(u"style"))
            return nullptr;
        if (!tag.is(u"table"))
            continue;
        depth += tag.closing ? -1 : 1;
        // A closing table tag before its opening one leaves depth below zero.
        if (depth < 0)
            return nullptr;
        // Pairs each outermost table's opening tag index with its closing one; the count also
        // becomes tableCount_, which capture compares with the imported root frame's child frames.
        if (!tag.closing && depth == 1)
            tables.append({i, -1});
        else if (tag.closing && depth == 0)
            tables.last().second = i;
    }
    // Unbalanced table tags mean the outermost tables cannot be told apart.
    if (depth != 0)
        return nullptr;
    std::unique_ptr<RowShapes> shapes(new RowShapes(html, static_cast<int>(tables.size())));
    // A table addTable refuses is left as it is in the sample; the others still use shapes.
    for (int index = 0; index < tables.size(); ++index)
        shapes->addTable(*tags, tables[index].first, tables[index].second, index);
    // Null when no table qualified, since the sample would then be the whole HTML.
    return shapes->tables_.isEmpty() ? nullptr : std::move(shapes);
}

bool RowShapes::blank(qsizetype from, qsizetype to) const
{
    return isBlank(QStringView(html_).mid(from, to - from));
}

// The </tr> of the row opened at `row`; -1 when another row or table part comes first.
int RowShapes::rowEnd(const QList<Tag>& tags, int row, int close) const
{
    // The first section tag after the row's own <tr> decides: a closing tr gives its index, and
    // anything else, such as a nested table in a cell or "<tr><td>a<tr>" with the row left
    // unclosed, gives -1.
    for (int i = row; i < close; ++i) {
        const Tag& tag = tags[i];
        if (i > row && std::any_of(std::begin(sectionTags), std::end(sectionTags),
                                   [&](QStringView name) { return tag.is(name); }))
            return tag.is(u"tr") && tag.closing ? i : -1;
    }
    return -1;
}

// Takes a table whose body rows follow each other with nothing but blanks between them and
// after them, when they are more than their shapes.
bool RowShapes::addTable(const QList<Tag>& tags, int open, int close, int index)
{
    // A cell spanning rows has other neighbours in the sample.
    if (QStringView(html_)
            .mid(tags[open].from, tags[close].to - tags[open].from)
            .contains(u"rowspan", Qt::CaseInsensitive))
        return false;
    // Tag-index pairs (opening tr, closing tr) of the body rows.
    QList<std::pair<int, int>> rows;
    bool inHead = false;
    for (int i = open + 1; i < close; ++i) {
        const Tag& tag = tags[i];
        // Rows inside thead are head rows: they stay in the sample as they are and are not turned
        // into shapes.
        if (tag.is(u"thead"))
            inHead = !tag.closing;
        else if (tag.is(u"tfoot") || tag.is(u"caption"))
            return false;
        if (!tag.is(u"tr") || tag.closing)
            continue;
        const int end = rowEnd(tags, i, close);
        // Body rows must follow each other with only blanks between them, so cutting rows out of
        // the sample drops nothing else; a new tbody between rows already fails this.
        if (end < 0 ||
            (!rows.isEmpty() && !inHead && !blank(tags[rows.last().second].to, tag.from)))
            return false;
        if (!inHead)
            rows.append({i, end});
        // Jumps past the row's tags to its closing tr.
        i = end;
    }
    if (rows.isEmpty())
        return false;
    // After the last body row only closing tbody tags may come, each with nothing but blanks
    // before it.
    for (int i = rows.last().second + 1; i < close; ++i)
        if (!tags[i].is(u"tbody") || !tags[i].closing || !blank(tags[i - 1].to, tags[i].from))
            return false;
    // Also covers a table without tbody, where the loop above checked nothing after the last row.
    if (!blank(tags[close - 1].to, tags[close].from))
        return false;
    // rowsFrom and rowsTo bound the span of the HTML that sample() replaces with one row per
    // shape.
    Table table{.index = index,
                .rowsFrom = tags[rows.first().first].from,
                .rowsTo = tags[rows.last().second].to,
                .shapes = {},
                .gaps = {},
                .rows = {}};
    for (const auto& [first, last] : rows)
        if (!addRow(table, tags, first, last))
            return false;
    // With as many shapes as rows the sample saves nothing: 3 rows of 3 shapes are refused, and
    // 1000 rows of 2 shapes are taken.
    if (table.rows.size() <= table.shapes.size())
        return false;
    tables_.append(table);
    return true;
}

// The row's HTML with a mark for each plain text and each group anchor's name.
bool RowShapes::addRow(Table& table, const QList<Tag>& tags, int first, int last) const
{
    Row row;
    QString shape;
    qsizetype pos = tags[first].from;
    for (int i = first; i <= last; ++i) {
        // The text between the previous tag and this one; for the row's own tr it is empty.
        const QStringView text = QStringView(html_).mid(pos, tags[i].from - pos);
        // lead and trail trim the white space around the text; it stays in the shape and only the
        // middle becomes a mark, so "  12.50 " keeps two spaces before the mark and one after, and
        // the value is "12.50".
        const qsizetype lead =
            std::find_if_not(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }) -
            text.begin();
        qsizetype trail = text.size();
        while (trail > lead && text.at(trail - 1).isSpace())
            --trail;
        const std::optional<QString> plain =
            lead < trail ? plainText(text.mid(lead, trail - lead)) : std::nullopt;
        if (plain) {
            shape += text.left(lead);
            shape += mark(row.values.size());
            shape += text.mid(trail);
            row.values.append(*plain);
        } else {
            shape += text;
        }
        const QStringView tag = QStringView(html_).mid(tags[i].from, tags[i].to - tags[i].from);
        // Group anchor names become marks too, so rows that differ only in their anchors share a
        // shape.
        const std::optional<QString> name = tags[i].is(u"a") ? anchorName(tag) : std::nullopt;
        if (name) {
            shape += QStringLiteral("<a name=\"") + mark(row.values.size()) + QStringLiteral("\">");
            row.values.append(*name);
        } else {
            shape += tag;
        }
        pos = tags[i].to;
    }
    if (row.values.size() > markCount)
        return false;
    // Shapes are numbered in the order they first appear, which is also the order sample() writes
    // them.
    row.shape = static_cast<int>(table.shapes.indexOf(shape));
    if (row.shape < 0) {
        row.shape = static_cast<int>(table.shapes.size());
        table.shapes.append(shape);
        // The first row's blanks stay in front of the rows.
        table.gaps.append(table.rows.isEmpty() ? QString()
                                               : html_.mid(tags[first - 1].to,
                                                           tags[first].from - tags[first - 1].to));
    }
    table.rows.append(row);
    return true;
}

QString RowShapes::sample() const
{
    QString html;
    qsizetype pos = 0;
    for (const Table& table : tables_) {
        // Copies everything outside the table's body rows; inside, sample row k is shape k's first
        // row after its gap.
        html += QStringView(html_).mid(pos, table.rowsFrom - pos);
        for (int shape = 0; shape < table.shapes.size(); ++shape)
            html += table.gaps[shape] + table.shapes[shape];
        pos = table.rowsTo;
    }
    html += QStringView(html_).mid(pos);
    return html;
}

bool RowShapes::capture(const QTextDocument& sample)
{
    const QList<QTextFrame*> frames = sample.rootFrame()->childFrames();
    // Outermost tables become the root frame's child frames; a different count means table.index
    // would point at the wrong frame.
    if (frames.size() != tableCount_)
        return false;
    // Cleared so that a repeated capture does not add to an earlier one.
    captured_.clear();
    for (const Table& table : tables_) {
        const auto* read = qobject_cast<const QTextTable*>(frames[table.index]);
        // The sample table's extra rows are its head rows: 1 head row and 3 shapes give 4 rows, so
        // headRows is 1 and shape 2 sits in row 3; a frame that is not a table, or has too few
        // rows, gives a negative count.
        const int headRows = read ? read->rows() - static_cast<int>(table.shapes.size()) : -1;
        if (headRows < 0)
            return false;
        QList<Shape>& shapes = captured_.emplace_back();
        for (int shape = 0; shape < table.shapes.size(); ++shape) {
            // The number of values is the number of marks in the shape's HTML.
            const auto values =
                std::count_if(table.shapes[shape].begin(), table.shapes[shape].end(), isMark);
            std::optional<Shape> cells = captureRow(*read, headRows + shape, int(values));
            if (!cells)
                return false;
            shapes.append(*cells);
        }
    }
    return true;
}

// A sample row's cells; nullopt unless each of its marks stands once in its own cells' texts or
// anchor names, and its cells hold plain blocks.
std::optional<RowShapes::Shape> RowShapes::captureRow(const QTextTable& table, int row, int values)
{
    Shape shape;
    QList<int> seen(values, 0);
    // Counts a mark when its index is one of this shape's values, and hands the index back for
    // anchors to keep.
    const auto see = [&](qsizetype index) {
        if (index < values)
            ++seen[index];
        return index;
    };
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        // A cell that began in an earlier row, or that spans rows, would not come out the same in
        // every filled row.
        if (cell.row() != row || cell.rowSpan() != 1)
            return std::nullopt;
        // cellAt gives a merged cell at each column it covers; only its first column is kept, with
        // its span.
        if (cell.column() != column)
            continue;
        Cell& captured =
            shape.emplace_back(Cell{.column = column, .span = cell.columnSpan(), .blocks = {}});
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            // A frame, such as a nested table, inside a cell cannot be rebuilt from blocks and
            // runs.
            if (it.currentFrame())
                return std::nullopt;
            const QTextBlock block = it.currentBlock();
            Block& into = captured.blocks.emplace_back(
                Block{.format = block.blockFormat(), .charFormat = block.charFormat(), .runs = {}});
            for (auto part = block.begin(); !part.atEnd(); ++part) {
                Run run{.text = part.fragment().text(),
                        .format = part.fragment().charFormat(),
                        .anchors = {}};
                for (QChar c : run.text)
                    if (isMark(c))
                        see(c.unicode() - firstMark);
                // An anchor name that is exactly one mark stands for a value; other names are kept
                // as they are in the format.
                for (const QString& name : run.format.anchorNames())
                    if (name.size() == 1 && isMark(name.front()))
                        run.anchors.append(int(see(name.front().unicode() - firstMark)));
                into.runs.append(run);
            }
        }
    }
    // Each mark must appear exactly once: 3 values counted as {1, 0, 1} mean a text was lost in
    // the import.
    if (std::any_of(seen.begin(), seen.end(), [](int count) { return count != 1; }))
        return std::nullopt;
    return shape;
}

void RowShapes::fill(QTextDocument& document) const
{
    // Table indexes hold only for a copy of the captured sample, and captured_ has one entry per
    // table only after capture returned true.
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    for (int table = 0; table < tables_.size(); ++table)
        fillTable(*qobject_cast<QTextTable*>(frames[tables_[table].index]), tables_[table],
                  captured_[table]);
}

void RowShapes::insertRuns(QTextCursor& cursor, const QList<Run>& runs, const QStringList& values)
{
    for (const Run& run : runs) {
        // A run without value anchors only needs its marks replaced.
        if (run.anchors.isEmpty()) {
            cursor.insertText(withValues(run.text, values), run.format);
            continue;
        }
        QTextCharFormat format = run.format;
        QStringList names = format.anchorNames();
        // Each one-mark name becomes the row's value at that mark's index.
        for (QString& name : names)
            if (name.size() == 1 && isMark(name.front()))
                name = values.at(name.front().unicode() - firstMark);
        format.setAnchorNames(names);
        // Qt names the first character of the text after an anchor only.
        const QString text = withValues(run.text, values);
        // A single insertText with the names would put them on every character, so only the first
        // character gets the named format.
        cursor.insertText(text.left(1), format);
        if (text.size() > 1)
            cursor.insertText(text.mid(1), unnamed(run.format));
    }
}

// The sample's rows make way for the report's: all inserted empty before them (removing a
// table's first row would hand its format to the block before the table), cells merged as their
// shapes span, then filled in document order, each cell's format set only where a new cell's
// differs.
void RowShapes::fillTable(QTextTable& table, const Table& rows, const QList<Shape>& shapes)
{
    // Computed as capture computed it, before any rows change.
    const int headRows = table.rows() - static_cast<int>(shapes.size());
    const int count = static_cast<int>(rows.rows.size());
    // Empty rows go in before the sample rows, and the sample rows are removed afterwards.
    table.insertRows(headRows, count);
    // The formats Qt gives a new cell, read from the first inserted row; a cell's own formats are
    // set only where they differ from these.
    const QTextBlock fresh = table.cellAt(headRows, 0).firstCursorPosition().block();
    const QTextCharFormat freshCell = fresh.charFormat();
    const QTextBlockFormat freshBlock = fresh.blockFormat();
    table.removeRows(headRows + count, static_cast<int>(shapes.size()));
    QList<QList<std::pair<bool, bool>>>
        settings; // per shape and cell: set the cell's, block's format
    for (const Shape& shape : shapes) {
        QList<std::pair<bool, bool>>& cells = settings.emplace_back();
        for (const Cell& cell : shape)
            cells.append({cell.span > 1 || !sameFormat(cell.blocks.first().charFormat, freshCell),
                          cell.blocks.first().format != freshBlock});
    }
    // Cells are merged before filling, so the cursor walk below meets one cell per captured Cell.
    for (int row = 0; row < rows.rows.size(); ++row)
        for (const Cell& cell : shapes[rows.rows[row].shape])
            if (cell.span > 1)
                table.mergeCells(headRows + row, cell.column, 1, cell.span);
    QTextCursor cursor(table.document());
    // Starts in the first new body cell, after the head rows.
    cursor.setPosition(table.cellAt(headRows, 0).firstPosition());
    for (const Row& row : rows.rows) {
        const Shape& shape = shapes[row.shape];
        for (int i = 0; i < shape.size(); ++i) {
            const QList<Block>& blocks = shape[i].blocks;
            if (settings[row.shape][i].first)
                cursor.setBlockCharFormat(blocks.first().charFormat);
            if (settings[row.shape][i].second)
                cursor.setBlockFormat(blocks.first().format);
            // The cell's first block is filled in place; each further block is inserted with its
            // own formats.
            insertRuns(cursor, blocks.first().runs, row.values);
            for (qsizetype block = 1; block < blocks.size(); ++block) {
                cursor.insertBlock(blocks[block].format, blocks[block].charFormat);
                insertRuns(cursor, blocks[block].runs, row.values);
            }
            // One position past a cell's last text is the next cell's first position, also across
            // rows: after the third cell of a three-cell row it lands in the next row's first
            // cell.
            cursor.setPosition(cursor.position() + 1);
        }
    }
}
