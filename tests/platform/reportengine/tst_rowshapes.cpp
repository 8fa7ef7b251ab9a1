/*
 * Checks that reading a report body through PartDocument::read gives the same document as
 * PartDocument::readWhole. Each data row supplies a style sheet, the HTML, and whether
 * RowShapes::of must accept that HTML. The test reads the HTML twice, each time onto its own 1200
 * dpi image device with a 9000 by 6000 page. It then compares the page count, the frame tree with
 * every table cell, and every block's formats, fragments and laid-out rectangle. Formats are
 * compared with their object index cleared.
 */
#include "PartDocument.h"
#include "RowShapes.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

// A body whose long tables are filled from their row shapes against the same body read whole by
// Qt's importer: every frame, table cell, block and fragment with its format, and where the
// layout put every block.
class TestRowShapes : public QObject {
    Q_OBJECT

private slots:
    void readsAsTheWholeHtml_data();
    void readsAsTheWholeHtml();
};

namespace {

// Resolution given to both devices; read turns it into dots per metre, so 1200 / 0.0254 rounds to
// 47244.
constexpr int dpi = 1200;

// Put in front of every style sheet, both in read and in the RowShapes::of check, so that both
// paths see the same font.
const QString font = QStringLiteral("body { font-family: DejaVu Sans; font-size: 8pt; }\n");

// Joins count copies of row, with every %1 in a copy replaced by its 1-based index: a count of 3
// gives rows 1, 2 and 3, and a count of zero gives an empty string.
QString rows(int count, const QString& row)
{
    QString html;
    for (int i = 1; i <= count; ++i)
        html += row.arg(i);
    return html;
}

// The report body the renderer writes for lines grouped by code: an anchor in each group's
// first row, a total row across four columns after each group, a grand total.
QString ledger(int lines)
{
    QString html = QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<thead><tr>"
        "<th>No.</th><th>Code</th><th>Examination</th><th>Qty</th><th>Amount</th></tr></thead>\n");
    for (int i = 0; i < lines; ++i) {
        const QString code = QStringLiteral("C%1E").arg(i / 7);
        const QString group =
            i % 7 == 0 ? QStringLiteral("<a name=\"group%1\"></a>%2").arg(i / 7).arg(code)
                       : QString();
        // The first %1 and the second %1 both take i, %2 takes the group cell and %3 takes the
        // amount. The amount runs from 150 to 239 and repeats every 90 lines.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>Examination number %1</td>\n"
                               "<td align=\"right\">1</td><td align=\"right\">%3.00</td></tr>\n")
                    .arg(i)
                    .arg(group)
                    .arg(150 + i % 90);
        if (i % 7 == 6 || i == lines - 1)
            html += QStringLiteral("<tr><td colspan=\"4\" align=\"right\">Total of %1</td>"
                                   "<td align=\"right\">1,050.00</td></tr>\n")
                        .arg(code);
    }
    return html + QStringLiteral("<tr><td colspan=\"4\" align=\"right\"><b>GRAND TOTAL</b></td>"
                                 "<td align=\"right\"><b>99,999.00</b></td></tr>\n</table>");
}

// Wraps body in a bordered table with no cell spacing. Any attributes must begin with a space, as
// the width attribute in the two-table case does.
QString table(const QString& body, const QString& attributes = QString())
{
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\"%1>").arg(attributes) + body +
           QStringLiteral("</table>");
}

// The setup holds a pointer to device, so each caller declares its device before the document and
// keeps both in scope together.
std::unique_ptr<QTextDocument> read(const QString& html, const QString& styleSheet, bool whole,
                                    QImage& device)
{
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const PartDocument::Setup setup{
        .styleSheet = font + styleSheet, .device = &device, .pageSize = QSizeF(9000, 6000)};
    return whole ? PartDocument::readWhole(html, setup) : PartDocument::read(html, setup);
}

// The formats are taken by value, so clearing ObjectIndex, the property that ties a format to an
// object of its own document, leaves the caller's formats untouched.
bool same(QTextFormat a, QTextFormat b)
{
    a.clearProperty(QTextFormat::ObjectIndex);
    b.clearProperty(QTextFormat::ObjectIndex);
    return a == b;
}

// Visits every grid position. A spanned cell is met at each position it covers, so comparing the
// row, column and span of cellAt catches spans that start or end in different places.
void compareTables(const QTextTable& expected, const QTextTable& actual)
{
    QCOMPARE(actual.rows(), expected.rows());
    QCOMPARE(actual.columns(), expected.columns());
    for (int row = 0; row < expected.rows(); ++row)
        for (int column = 0; column < expected.columns(); ++column) {
            const QTextTableCell want = expected.cellAt(row, column);
            const QTextTableCell got = actual.cellAt(row, column);
            QCOMPARE(got.row(), want.row());
            QCOMPARE(got.column(), want.column());
            QCOMPARE(got.columnSpan(), want.columnSpan());
            QVERIFY2(same(got.format(), want.format()),
                     qPrintable(QStringLiteral("cell %1, %2").arg(row).arg(column)));
        }
}

// Recurses through child frames in order. It first requires the same count, then the same
// table-or-not kind at each index, then the same table cells and child frames. A failing QCOMPARE
// returns only from the current helper, but the test is still marked as failed.
void compareFrames(const QTextFrame& expected, const QTextFrame& actual)
{
    QVERIFY(same(actual.frameFormat(), expected.frameFormat()));
    const QList<QTextFrame*> want = expected.childFrames();
    const QList<QTextFrame*> got = actual.childFrames();
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        const auto* wantTable = qobject_cast<const QTextTable*>(want[i]);
        const auto* gotTable = qobject_cast<const QTextTable*>(got[i]);
        // Returns here when only one side is a table, before gotTable could be dereferenced as
        // null.
        QCOMPARE(bool(gotTable), bool(wantTable));
        if (wantTable)
            compareTables(*wantTable, *gotTable);
        compareFrames(*want[i], *got[i]);
    }
}

// Lists a block's fragments in order, each with its text and character format. Runs that are split
// differently therefore count as a difference, even when their text joins to the same string.
QList<std::pair<QString, QTextCharFormat>> fragments(const QTextBlock& block)
{
    QList<std::pair<QString, QTextCharFormat>> parts;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        parts.append({it.fragment().text(), it.fragment().charFormat()});
    return parts;
}

// Walks both documents' blocks in step. The count check comes first so that got stays valid for as
// long as want does.
void compareBlocks(const QTextDocument& expected, const QTextDocument& actual)
{
    QCOMPARE(actual.blockCount(), expected.blockCount());
    for (QTextBlock want = expected.begin(), got = actual.begin(); want.isValid();
         want = want.next(), got = got.next()) {
        const QString where = QStringLiteral("block %1").arg(want.blockNumber());
        QVERIFY2(same(got.blockFormat(), want.blockFormat()), qPrintable(where));
        QVERIFY2(same(got.charFormat(), want.charFormat()), qPrintable(where));
        const auto wantParts = fragments(want);
        const auto gotParts = fragments(got);
        QCOMPARE(gotParts.size(), wantParts.size());
        for (int i = 0; i < wantParts.size(); ++i) {
            QCOMPARE(gotParts[i].first, wantParts[i].first);
            QVERIFY2(same(gotParts[i].second, wantParts[i].second), qPrintable(where));
        }
        // The laid-out rectangle reveals differing column widths, line breaks or spacing even when
        // every format matches.
        QCOMPARE(actual.documentLayout()->blockBoundingRect(got),
                 expected.documentLayout()->blockBoundingRect(want));
    }
}

} // namespace

void TestRowShapes::readsAsTheWholeHtml_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("shared"); // the rows are read by shape

    // 120 lines give eighteen groups: seventeen of seven lines and a last group of one.
    QTest::newRow("ledger of groups and totals") << QString() << ledger(120) << true;
    QTest::newRow("heading colour, classes, paragraphs around")
        << QStringLiteral("th { background-color: #d9d9d9; text-align: left; }\n"
                          "td.money { text-align: right; font-weight: bold; }\n")
        << QStringLiteral("<p align=\"center\"><i>Charges</i></p>") +
               table(QStringLiteral("<thead><tr><th>Ref</th><th>Amount</th></tr></thead>\n") +
                     rows(40, QStringLiteral(
                                  "<tr><td>R%1</td><td class=\"money\">%1.00</td></tr>\n"))) +
               QStringLiteral("<p>End of report</p>")
        << true;
    QTest::newRow("values with entities, blanks, line breaks, empty cells")
        << QString()
        << table(rows(6, QStringLiteral("<tr><td>A &amp; B %1</td><td>  x  y </td><td></td>"
                                        "<td>&quot;q&quot; &lt;%1&gt;</td></tr>\n"
                                        "<tr><td>line<br/>%1</td><td>\t%1\n</td>"
                                        "<td>&nbsp;%1</td><td>O'Neil  %1</td></tr>\n")))
        << true;
    QTest::newRow("cells of several blocks and spans")
        << QString()
        << table(rows(12, QStringLiteral("<tr><td><p>first %1</p><p><b>second</b> %1</p></td>"
                                         "<td>%1</td><td>x</td></tr>\n"
                                         "<tr><td colspan=\"2\">across %1</td><td>y</td></tr>\n")))
        << true;
    QTest::newRow("rows in a tbody, a shorter row, coloured rows")
        << QString()
        << table(QStringLiteral("<tbody>\n") +
                 rows(15,
                      QStringLiteral("<tr bgcolor=\"#eeeeee\"><td>%1</td><td>a</td><td>b</td></tr>"
                                     "<tr><th>%1</th></tr>\n")) +
                 QStringLiteral("</tbody>\n"))
        << true;
    // The first eight rows give no width, the next eight give 60% and the last eight give 20%, so
    // any width the importer settles on comes only from rows after the first shape.
    QTest::newRow("column widths first given by a later shape")
        << QString()
        << table(rows(8, QStringLiteral("<tr><td>%1</td><td>plain</td></tr>")) +
                 rows(8, QStringLiteral("<tr><td width=\"60%\">%1</td><td>wide</td></tr>")) +
                 rows(8, QStringLiteral("<tr><td width=\"20%\">%1</td><td>narrow</td></tr>")))
        << true;
    QTest::newRow("two tables, white space kept")
        << QStringLiteral("td { white-space: pre; }")
        << table(rows(20, QStringLiteral("<tr><td>a %1 b</td><td>%1</td></tr>"))) +
               QStringLiteral("<p>between</p>") +
               table(rows(20, QStringLiteral("<tr><td>c %1</td></tr>")),
                     QStringLiteral(" width=\"50%\""))
        << true;
    QTest::newRow("anchor whose text is in the next row")
        << QString()
        << table(rows(10, QStringLiteral("<tr><td>%1</td><td><a name=\"g%1\"></a></td></tr>")))
        << true;
    // The last three cases expect RowShapes::of to decline the body, yet the two readings must
    // still match.
    QTest::newRow("row spans")
        << QString()
        << table(rows(10, QStringLiteral(
                              "<tr><td rowspan=\"2\">%1</td><td>a</td></tr><tr><td>b</td></tr>")))
        << false;
    QTest::newRow("sibling selector")
        << QStringLiteral("tr + tr td { font-weight: bold; }")
        << table(rows(10, QStringLiteral("<tr><td>%1</td></tr>"))) << false;
    QTest::newRow("nested table")
        << QString()
        << table(rows(6, QStringLiteral(
                             "<tr><td>%1</td><td><table><tr><td>in</td></tr></table></td></tr>")))
        << false;
}

void TestRowShapes::readsAsTheWholeHtml()
{
    QFETCH(QString, styleSheet);
    QFETCH(QString, html);
    QFETCH(bool, shared);

    // The check uses the same combined style sheet that read builds, so the answer about sharing
    // applies to the body that read actually reads.
    QCOMPARE(RowShapes::of(html, font + styleSheet) != nullptr, shared);
    // Each reading gets its own device, and read sets both devices to the same resolution.
    QImage wholeDevice(1, 1, QImage::Format_RGB32);
    QImage sharedDevice(1, 1, QImage::Format_RGB32);
    const auto expected = read(html, styleSheet, true, wholeDevice);
    const auto actual = read(html, styleSheet, false, sharedDevice);
    // Page count is checked first, then structure and cell formats, then each block with its
    // position.
    QCOMPARE(actual->pageCount(), expected->pageCount());
    compareFrames(*expected->rootFrame(), *actual->rootFrame());
    compareBlocks(*expected, *actual);
}

QTEST_MAIN(TestRowShapes)
#include "tst_rowshapes.moc"
