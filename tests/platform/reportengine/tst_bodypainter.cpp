/*
 * Checks that BodyPainter draws each page of a laid-out HTML body exactly as
 * QTextDocument::drawContents draws it, and that it declines bodies it does not handle. Body lays
 * a document out against a 1×1 image whose only role is to set the resolution. page() renders one
 * page into an image of the page's size, either through the painter or through the document. The
 * rows compare these images for every page, so each row must span more than one page. Bodies with
 * lists, rulers, own cell padding, nested tables, row spans or vertical centring must make
 * BodyPainter::of return nothing.
 */
#include "BodyPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QtTest>

// The lighter drawing of a body against the document's own, page by page, pixel by pixel at the
// resolution of the layout (scaled down, neighbouring edges would share pixels and the order of
// drawing would decide their colour).
class TestBodyPainter : public QObject {
    Q_OBJECT

private slots:
    void drawsAsTheDocument_data();
    void drawsAsTheDocument();
    void leavesOtherBodiesToTheDocument_data();
    void leavesOtherBodiesToTheDocument();

private:
    // Laid out at the reports' resolution on small pages, so that tables span several.
    struct Body {
        // Never drawn on: it only lends its resolution to the document layout, set in the
        // constructor before the HTML is laid out.
        QImage device{1, 1, QImage::Format_RGB32};
        QTextDocument document;
        explicit Body(const QString& html);
    };
    static QImage page(const Body& body, int page, const BodyPainter* painter);
};

namespace {

// The layout's resolution in dots per inch; the constructor converts it to dots per metre for the
// image.
constexpr int dpi = 1200;
// Page size in layout units; page() draws into an image of exactly this many pixels, so one unit
// is one pixel and nothing is scaled.
constexpr double pageWidth = 4000;
constexpr double pageHeight = 3000;

// Repeats row count times with every %1 replaced by the row's number, counting from 1; a count of
// zero gives an empty string.
QString rows(int count, const QString& row)
{
    QString html;
    for (int i = 1; i <= count; ++i)
        html += row.arg(i);
    return html;
}

} // namespace

TestBodyPainter::Body::Body(const QString& html)
{
    // Dots per inch divided by metres per inch gives dots per metre: 1200 / 0.0254 is about 47244.
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    // The layout must take the device's resolution before setHtml, so that the text is laid out at
    // 1200 dpi rather than at the screen's.
    document.documentLayout()->setPaintDevice(&device);
    // With no margin, page p starts exactly at p × pageHeight, which page() relies on when it
    // shifts and clips.
    document.setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    document.setDefaultFont(font);
    // Small pages make the tables in the rows break over several pages.
    document.setPageSize(QSizeF(pageWidth, pageHeight));
    document.setHtml(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
}

QImage TestBodyPainter::page(const Body& body, int page, const BodyPainter* painter)
{
    // One pixel per layout unit, so neighbouring cell edges land on distinct pixels and the order
    // of drawing cannot change a pixel's colour.
    QImage image(int(pageWidth), int(pageHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // The clip stays in page coordinates, because it is set before the translation, and keeps out
    // anything belonging to the pages before or after.
    canvas.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    // Shifting up by page × pageHeight brings page p's part of the layout to the image's origin;
    // for page 2 the shift is −6000.
    canvas.translate(0, -page * pageHeight);
    if (painter)
        painter->paint(canvas, page);
    else
        const_cast<QTextDocument&>(body.document)
            .drawContents(&canvas, QRectF(0, page * pageHeight, pageWidth, pageHeight));
    return image;
}

void TestBodyPainter::drawsAsTheDocument_data()
{
    QTest::addColumn<QString>("html");
    // arg fills all three %1 with the same number, so row 7 reads "7", "Examination 7" and
    // "1,7.00".
    const QString line = QStringLiteral("<tr><td>%1</td><td>Examination %1</td>"
                                        "<td align=\"right\">1,%1.00</td></tr>");
    QTest::newRow("bordered, heading row repeated, totals across columns")
        << QStringLiteral("<p><b>LINES</b></p>"
                          "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
                          "<thead><tr><th bgcolor=\"#d0d0d0\">No.</th><th>Examination</th>"
                          "<th bgcolor=\"#d0d0d0\">Amount</th></tr></thead>") +
               rows(60, line) +
               QStringLiteral("<tr><td colspan=\"2\" align=\"right\"><b>TOTAL</b></td>"
                              "<td align=\"right\">9.00</td></tr></table><p>After the table</p>");
    QTest::newRow("no border, no heading")
        << QStringLiteral("<table>") + rows(80, line) + QStringLiteral("</table>");
    QTest::newRow("spacing and padding, lines that wrap")
        << QStringLiteral("<table border=\"2\" cellspacing=\"3\" cellpadding=\"5\">"
                          "<thead><tr><th>No.</th><th>Remarks</th></tr></thead>") +
               rows(40, QStringLiteral("<tr><td>%1</td><td>A remark long enough to take two "
                                       "lines of this narrow column, number %1</td></tr>"))
                   .replace(QStringLiteral("<td>A"), QStringLiteral("<td width=\"30%\">A")) +
               QStringLiteral("</table>");
    // Nine paragraphs ahead of the table push it to where it cannot start on the first page.
    QTest::newRow("table that does not fit below a page of paragraphs")
        << rows(9, QStringLiteral("<p>Paragraph %1</p>")) +
               QStringLiteral("<table border=\"1\"><thead><tr><th>No.</th></tr></thead>") +
               rows(30, QStringLiteral("<tr><td>%1</td></tr>")) + QStringLiteral("</table>");
    QTest::newRow("cells of several blocks")
        << QStringLiteral("<table border=\"1\" cellpadding=\"2\">") +
               rows(40, QStringLiteral("<tr><td>%1<div>second</div></td>"
                                       "<td>Examination %1<div><b>more</b></div><div>last</div>"
                                       "</td></tr>")) +
               QStringLiteral("</table>");
    QTest::newRow("paragraphs only") << rows(150, QStringLiteral("<p>Paragraph %1</p>"));
    QTest::newRow("two tables")
        << QStringLiteral("<table border=\"1\">") + rows(30, line) +
               QStringLiteral("</table><p>Between</p><table border=\"1\" width=\"50%\">") +
               rows(30, line) + QStringLiteral("</table>");
}

void TestBodyPainter::drawsAsTheDocument()
{
    QFETCH(QString, html);
    const Body body(html);
    const int pages = body.document.pageCount();
    // A single page would leave the painter's page breaks untested.
    QVERIFY(pages > 1);
    // Built from the laid-out document, the page height and the page count; an empty result means
    // the painter declines this body.
    const auto painter = BodyPainter::of(body.document, pageHeight, pages);
    QVERIFY(painter);
    for (int p = 0; p < pages; ++p)
        QVERIFY2(page(body, p, painter.get()) == page(body, p, nullptr),
                 qPrintable(QStringLiteral("page %1").arg(p + 1)));
}

void TestBodyPainter::leavesOtherBodiesToTheDocument_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("list") << QStringLiteral("<ul><li>one</li></ul>");
    QTest::newRow("ruler") << QStringLiteral("<p>a</p><hr/><p>b</p>");
    QTest::newRow("cell padding of its own")
        << QStringLiteral("<table><tr><td style=\"padding: 9px\">a</td></tr></table>");
    QTest::newRow("nested table") << QStringLiteral(
        "<table><tr><td><table><tr><td>a</td></tr></table></td></tr></table>");
    QTest::newRow("rows spanned") << QStringLiteral(
        "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr>"
        "<tr><td>c</td></tr></table>");
    QTest::newRow("cell centred vertically")
        << QStringLiteral("<table><tr><td valign=\"middle\">a</td></tr></table>");
}

void TestBodyPainter::leavesOtherBodiesToTheDocument()
{
    QFETCH(QString, html);
    const Body body(html);
    // Each of these bodies makes of() return an empty result, so the caller must draw it through
    // the document.
    QVERIFY(!BodyPainter::of(body.document, pageHeight, body.document.pageCount()));
}

QTEST_MAIN(TestBodyPainter)
#include "tst_bodypainter.moc"
