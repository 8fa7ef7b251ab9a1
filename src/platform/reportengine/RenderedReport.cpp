/*
 * Lays a filled report out once at a fixed resolution and draws it page by page on any paged
 * device. Pages lays the header and footer out for page one to measure them, and gives the body
 * the height that remains. It lays the body out as pages of that height, then scans the body's
 * blocks to map group anchors to pages and to note which group each page continues. paint scales
 * to the device and draws that page's header, the clipped slice of the body, and the footer at the
 * page bottom. print and writePdf run paint for every page.
 */
#include "RenderedReport.h"

#include "BodyPainter.h"
#include "PartDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// Space between the page header, the body and the footer, in points.
constexpr double partGap = 6;
// Every report is laid out at this resolution, whatever device it is drawn on: the preview,
// the PDF file and the printer then break the pages at the same lines.
constexpr int layoutDpi = 1200;

// A block in a table's heading rows, which the layout repeats at the top of every page.
bool repeatedHeading(const QTextBlock& block)
{
    const QTextCursor cursor(block);
    const QTextTable* table = cursor.currentTable();
    // A block outside any table is never a repeated heading.
    return table && table->cellAt(cursor).row() < table->format().headerRowCount();
}

} // namespace

RenderedReport::Pages::Pages(const RenderedReport& report)
    : device_(1, 1, QImage::Format_RGB32)
    , styleSheet_(report.styleSheet)
    , header_(report.header.trimmed().isEmpty() ? QString() : report.header)
    , footer_(report.footer.trimmed().isEmpty() ? QString() : report.footer)
{
    // Dots per meter from dots per inch: 1200 / 0.0254 ≈ 47244, so the image reports 1200 dpi to
    // the layout.
    device_.setDotsPerMeterX(qRound(layoutDpi / 0.0254));
    device_.setDotsPerMeterY(qRound(layoutDpi / 0.0254));
    const QRectF area = report.pageLayout.paintRectPixels(layoutDpi);
    width_ = area.width();
    height_ = area.height();
    // Points to layout pixels: 6 × 1200 / 72 = 100.
    const double gap = partGap * layoutDpi / 72.0;
    // The header and footer of the first page stand for all: only their page numbers differ.
    headerHeight_ =
        header_.isEmpty() ? 0 : laidOut(lastHeader_, pageText(header_, 1, 1)).size().height() + gap;
    const double footerHeight =
        footer_.isEmpty() ? 0 : laidOut(lastFooter_, pageText(footer_, 1, 1)).size().height() + gap;
    // The body keeps at least a quarter of the page height, however tall the header and footer
    // are.
    bodyHeight_ = std::max(height_ - headerHeight_ - footerHeight, height_ / 4);
    body_ = document(report.body, bodyHeight_);
    bodyPainter_ = BodyPainter::of(*body_, bodyHeight_, count());
    findGroupPages(report);
    if ((header_ + footer_).contains(continuedMark))
        findContinuedGroups(report);
}

RenderedReport::Pages::~Pages() = default;

std::unique_ptr<QTextDocument> RenderedReport::Pages::document(const QString& html,
                                                               double pageHeight) const
{
    return PartDocument::read(html, {.styleSheet = styleSheet_,
                                     .device = const_cast<QImage*>(&device_),
                                     .pageSize = QSizeF(width_, pageHeight)});
}

QTextDocument& RenderedReport::Pages::laidOut(Part& part, const QString& html) const
{
    // A header or footer is laid out again only when its text changes, for example when the page
    // number or the continued group differs from the page drawn before.
    if (!part.document || part.html != html)
        part = {.html = html, .document = document(html)};
    return *part.document;
}

// One walk over the laid-out body finds the page of every group heading.
void RenderedReport::Pages::findGroupPages(const RenderedReport& report)
{
    if (report.groups.isEmpty())
        return;
    const QAbstractTextDocumentLayout* layout = body_->documentLayout();
    // Each anchor's page is the block's top divided by the body height, truncated; a block
    // starting 2.5 body heights down lands on page 2, counted from 0.
    for (QTextBlock block = body_->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& anchor : it.fragment().charFormat().anchorNames())
                groupPages_.insert(
                    anchor, static_cast<int>(layout->blockBoundingRect(block).top() / bodyHeight_));
}

// Which group a page continues: the innermost group whose heading came before the page's first
// line, unless that line is a heading itself. Repeated table headings are not a page's lines.
void RenderedReport::Pages::findContinuedGroups(const RenderedReport& report)
{
    QHash<QString, QString> labels;
    for (const Group& group : report.groups)
        labels.insert(group.anchor, group.label);
    const QAbstractTextDocumentLayout* layout = body_->documentLayout();
    QString current;
    for (QTextBlock block = body_->begin(); block.isValid(); block = block.next()) {
        QString heading;
        for (auto it = block.begin(); !it.atEnd() && heading.isEmpty(); ++it)
            for (const QString& anchor : it.fragment().charFormat().anchorNames())
                heading = labels.value(anchor);
        const int page = static_cast<int>(layout->blockBoundingRect(block).top() / bodyHeight_);
        // Only the first block to start on a page sets that page's entry. A repeated table heading
        // is passed over, so the page's own first line decides. A page on which no block starts
        // keeps the empty string from resize.
        if (page >= continued_.size() && !repeatedHeading(block)) {
            continued_.resize(page + 1);
            // When the first line is itself a heading, the page continues no group.
            continued_[page] = heading.isEmpty() ? current : QString();
        }
        if (!heading.isEmpty())
            current = heading;
    }
}

int RenderedReport::Pages::count() const
{
    // An empty body still makes one page.
    return std::max(1, body_->pageCount());
}

int RenderedReport::Pages::pageOf(const QString& anchor) const
{
    // An anchor that is not found gives page 0.
    return groupPages_.value(anchor, 0);
}

QString RenderedReport::Pages::header(int page) const
{
    return pageText(header_, page + 1, count(), continued_.value(page));
}

QString RenderedReport::Pages::footer(int page) const
{
    return pageText(footer_, page + 1, count(), continued_.value(page));
}

void RenderedReport::Pages::paint(QPainter& painter, int page) const
{
    painter.save();
    // Scales layout pixels to the device; on a 300 dpi device the factor is 300 / 1200 = 0.25.
    painter.scale(painter.device()->logicalDpiX() / double(layoutDpi),
                  painter.device()->logicalDpiY() / double(layoutDpi));
    if (headerHeight_ > 0)
        laidOut(lastHeader_, header(page)).drawContents(&painter);
    painter.translate(0, headerHeight_);
    painter.save();
    painter.setClipRect(QRectF(0, 0, width_, bodyHeight_));
    // Moves the body up by whole pages, so that this page's slice falls inside the clip rectangle.
    painter.translate(0, -page * bodyHeight_);
    if (bodyPainter_)
        bodyPainter_->paint(painter, page);
    else
        body_->drawContents(&painter, QRectF(0, page * bodyHeight_, width_, bodyHeight_));
    painter.restore();
    if (!footer_.isEmpty()) {
        QTextDocument& footerPart = laidOut(lastFooter_, footer(page));
        // The translation is relative to the body's top, so subtracting the header height and the
        // footer's own height puts the footer's bottom at the page bottom.
        painter.translate(0, height_ - headerHeight_ - footerPart.size().height());
        footerPart.drawContents(&painter);
    }
    painter.restore();
}

int RenderedReport::Pages::print(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (int page = 0; page < count(); ++page) {
        if (page > 0)
            device.newPage();
        paint(painter, page);
    }
    return painter.end() ? count() : 0;
}

int RenderedReport::print(QPagedPaintDevice& device) const
{
    return Pages(*this).print(device);
}

int RenderedReport::writePdf(const QString& path) const
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout);
    // The writer's resolution equals the layout resolution, so paint scales by 1.
    writer.setResolution(layoutDpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Eye Instrument Center"));
    return print(writer);
}

QString RenderedReport::plainText() const
{
    QStringList parts;
    // Header and footer are read as page 1 of 1, with an empty continued mark.
    for (const QString& html : {pageText(header, 1, 1), body, pageText(footer, 1, 1)}) {
        QTextDocument document;
        document.setDefaultStyleSheet(styleSheet);
        document.setHtml(PartDocument::page(html));
        parts.append(document.toPlainText());
    }
    return parts.join(QLatin1Char('\n'));
}

QString RenderedReport::pageText(const QString& html, int page, int pages, const QString& continued)
{
    QString text = html;
    text.replace(pageMark, QString::number(page));
    text.replace(pagesMark, QString::number(pages));
    // The group label is escaped because it goes into HTML.
    text.replace(continuedMark, continued.toHtmlEscaped());
    return text;
}
