#include "BodyPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

namespace {

// A block the painter draws as the document does: its lines only, no decoration of its own.
bool plain(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    return !block.textList() && format.background().style() == Qt::NoBrush &&
           !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           format.marker() == QTextBlockFormat::MarkerType::NoMarker;
}

bool plainFrame(const QTextFrameFormat& format)
{
    return format.background().style() == Qt::NoBrush && format.topMargin() == 0 &&
           format.bottomMargin() == 0 && format.padding() == 0;
}

// The default border: dark grey, raised around a table and sunken around its cells.
bool plainBorder(const QTextTableFormat& format)
{
    return !format.borderCollapse() &&
           (format.border() == 0 || (format.borderStyle() == QTextFrameFormat::BorderStyle_Outset &&
                                     format.borderBrush() == QBrush(QColor(Qt::darkGray))));
}

// A cell with the table's padding and border, on no background or one colour, its content at
// the top.
bool plainCell(const QTextTableCellFormat& format)
{
    const QTextCharFormat::VerticalAlignment alignment = format.verticalAlignment();
    for (int property = QTextFormat::TableCellTopPadding;
         property <= QTextFormat::TableCellBottomBorderBrush; ++property)
        if (format.hasProperty(property))
            return false;
    const Qt::BrushStyle background = format.background().style();
    return format.tableCellRowSpan() == 1 &&
           (background == Qt::NoBrush || background == Qt::SolidPattern) &&
           (alignment == QTextCharFormat::AlignNormal || alignment == QTextCharFormat::AlignTop);
}

} // namespace

BodyPainter::BodyPainter(double pageHeight, int pages)
    : pageHeight_(pageHeight)
    , pages_(pages)
{}

std::unique_ptr<BodyPainter> BodyPainter::of(const QTextDocument& body, double pageHeight,
                                             int pages)
{
    QTextFrame* root = body.rootFrame();
    if (!plainFrame(root->frameFormat()) || root->frameFormat().border() != 0)
        return nullptr;
    std::unique_ptr<BodyPainter> painter(new BodyPainter(pageHeight, pages));
    painter->body_ = &body;
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (it.currentFrame() ? !table || !painter->addTable(*table)
                              : !painter->addBlock(it.currentBlock()))
            return nullptr;
    }
    return painter;
}

int BodyPainter::pageAt(double y) const
{
    return static_cast<int>(y / pageHeight_);
}

bool BodyPainter::addBlock(const QTextBlock& block)
{
    if (!plain(block))
        return false;
    addText({block.layout(), body_->documentLayout()->blockBoundingRect(block)});
    return true;
}

// On every page the block's rectangle reaches: the lines drawn are those inside the page.
void BodyPainter::addText(const Block& block, QPointF shift)
{
    const QRectF rect = block.rect.translated(shift);
    const Text text{block.layout, rect.topLeft() - block.layout->position()};
    const int last = std::min(pageAt(rect.bottom()), int(pages_.size()) - 1);
    for (int page = std::max(0, pageAt(rect.top())); page <= last; ++page)
        pages_[page].texts.append(text);
}

void BodyPainter::addBorder(const QRectF& outer, double width, bool raised, int page)
{
    if (width == 0 || page < 0 || page >= pages_.size())
        return;
    const QRectF& r = outer;
    const QRectF lit[] = {{r.left(), r.top(), width, r.height() + width},
                          {r.left() + width, r.top(), r.width(), width}};
    const QRectF shaded[] = {{r.right(), r.top() + width, width, r.height() - width},
                             {r.left() + width, r.bottom(), r.width(), width}};
    QList<QRectF>& light = raised ? pages_[page].light : pages_[page].dark;
    QList<QRectF>& dark = raised ? pages_[page].dark : pages_[page].light;
    light.append(lit[0]);
    light.append(lit[1]);
    dark.append(shaded[0]);
    dark.append(shaded[1]);
}

// The cells' places come from their blocks, as the layout put them: a cell's content starts its
// padding inside the cell, a cell ends its border and the spacing before the next one begins.
std::optional<BodyPainter::Grid> BodyPainter::measure(QTextTable& table) const
{
    const QTextTableFormat format = table.format();
    const QAbstractTextDocumentLayout* layout = body_->documentLayout();
    // A table within a cell is declined: the cells' blocks are walked as plain blocks.
    if (!plainFrame(format) || !plainBorder(format) || !layout->paintDevice() ||
        !table.childFrames().isEmpty())
        return std::nullopt;
    const double scale = layout->paintDevice()->logicalDpiY() / 96.0;
    Grid grid;
    grid.border = std::round(format.border() * scale);
    grid.spacing = std::round(format.cellSpacing() * scale);
    grid.columnLeft = QList<double>(table.columns(), -1);
    grid.rowTop = QList<double>(table.rows(), -1);
    const double padding = format.cellPadding() * scale;
    Origins origins{.rowY = QList<std::optional<double>>(table.rows()),
                    .columnX = QList<std::optional<double>>(table.columns())};
    const QList<Spot> cells = spots(table);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // A cell's blocks end where the next cell's begin, the last cell's after the table's end.
        const int end =
            i + 1 < cells.size() ? cells[i + 1].cell.firstPosition() : table.lastPosition() + 1;
        std::optional<Cell> measured = measure(cells[i], body_->findBlock(end), origins);
        if (!measured)
            return std::nullopt;
        if (measured->columnSpan == 1)
            grid.columnLeft[measured->column] = measured->content.left() - padding;
        grid.rowTop[measured->row] = measured->content.top() - padding;
        grid.cells.append(std::move(*measured));
    }
    if (grid.columnLeft.contains(-1) || grid.rowTop.contains(-1))
        return std::nullopt;
    // The frame's bounding rectangle has the table's size but not its place.
    const double inset = 2 * grid.border + grid.spacing;
    grid.frame = layout->frameBoundingRect(&table);
    grid.frame.moveTopLeft({grid.columnLeft[0] - inset, grid.rowTop[0] - inset});
    grid.columnLeft.append(grid.frame.right());
    // A row ends where the next begins, at the end of the page when the next had to move on.
    grid.rowBottom = QList<double>(grid.rowTop.size(), grid.frame.bottom() - inset);
    for (int row = 0; row + 1 < grid.rowTop.size(); ++row) {
        const int page = pageAt(grid.rowTop[row]);
        grid.rowBottom[row] = page == pageAt(grid.rowTop[row + 1])
                                  ? grid.rowTop[row + 1] - inset
                                  : (page + 1) * pageHeight_ - inset;
    }
    grid.headerRows = std::min(format.headerRowCount(), int(grid.rowTop.size()) - 1);
    return grid;
}

// The cells in document order: row by row, each where it starts.
QList<BodyPainter::Spot> BodyPainter::spots(const QTextTable& table)
{
    QList<Spot> spots;
    QList<QTextTableCell> above(table.columns());
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            const bool spanned = (column > 0 && above[column - 1] == cell) || above[column] == cell;
            above[column] = cell;
            if (!spanned)
                spots.append({.cell = cell, .row = row, .column = column});
        }
    return spots;
}

// A cell and its blocks (up to the block end) where the layout put them, when all are plain.
// The blocks are walked from the cell's first: Qt's cell iterator looks up the cell's end anew.
std::optional<BodyPainter::Cell> BodyPainter::measure(const Spot& spot, const QTextBlock& end,
                                                      Origins& origins) const
{
    const QTextTableCellFormat format = spot.cell.format().toTableCellFormat();
    if (!plainCell(format))
        return std::nullopt;
    Cell measured{.row = spot.row,
                  .column = spot.column,
                  .columnSpan = format.tableCellColumnSpan(),
                  .background = format.background().color(),
                  .blocks = {},
                  .content = {}};
    if (format.background().style() == Qt::NoBrush)
        measured.background = QColor();
    for (QTextBlock block = body_->findBlock(spot.cell.firstPosition()); block != end;
         block = block.next()) {
        if (!plain(block) || block.blockFormat().topMargin() != 0 ||
            block.blockFormat().bottomMargin() != 0)
            return std::nullopt;
        measured.blocks.append({block.layout(), place(block, spot.row, spot.column, origins)});
        measured.content |= measured.blocks.last().rect;
    }
    return measured;
}

// A block's rectangle as the layout gives it: its own place within the cell's content, which
// starts where the content of its row and column starts. Asking the layout for every block costs
// a cell lookup and a format copy each, so only the first block of a row or column is asked.
QRectF BodyPainter::place(const QTextBlock& block, int row, int column, Origins& origins) const
{
    const QTextLayout* layout = block.layout();
    std::optional<double>& x = origins.columnX[column];
    std::optional<double>& y = origins.rowY[row];
    if (x && y)
        return {layout->position() + QPointF(*x, *y), layout->boundingRect().size()};
    const QRectF rect = body_->documentLayout()->blockBoundingRect(block);
    x = rect.left() - layout->position().x();
    y = rect.top() - layout->position().y();
    return rect;
}

bool BodyPainter::addTable(QTextTable& table)
{
    const std::optional<Grid> grid = measure(table);
    if (!grid)
        return false;
    addFrame(*grid);
    for (const Cell& cell : grid->cells)
        if (!addCell(*grid, cell))
            return false;
    return true;
}

// The table's border, cut at every page it runs over.
void BodyPainter::addFrame(const Grid& grid)
{
    const QRectF& frame = grid.frame;
    const double border = grid.border;
    const int first = pageAt(frame.top());
    const int last = pageAt(frame.bottom());
    for (int page = first; page <= last; ++page) {
        QRectF piece(
            QRectF(frame.left(), frame.top(), frame.width() - border, frame.height() - border)
                .toRect());
        if (first != last) {
            piece.setTop(std::max(piece.top(), page * pageHeight_));
            piece.setBottom(std::min(piece.bottom(), (page + 1) * pageHeight_ - border));
            if (piece.bottom() <= piece.top())
                continue;
        }
        addBorder(piece, border, true, page);
    }
}

// A cell where the layout put it, and a heading cell again atop every further page of the table.
bool BodyPainter::addCell(const Grid& grid, const Cell& cell)
{
    const double border = grid.border;
    const double left = grid.columnLeft[cell.column];
    const double right = grid.columnLeft[cell.column + cell.columnSpan] - 2 * border - grid.spacing;
    const QRectF rect(left, grid.rowTop[cell.row], right - left,
                      grid.rowBottom[cell.row] - grid.rowTop[cell.row]);
    const QRectF outer = rect.adjusted(-border, -border, 0, 0);
    if (pageAt(outer.top()) != pageAt(outer.bottom() + border))
        return false;
    QList<QPointF> shifts{{}};
    for (int page = pageAt(grid.frame.top()) + 1;
         cell.row < grid.headerRows && page <= pageAt(grid.frame.bottom()); ++page)
        shifts.append({0, page * pageHeight_ + grid.spacing + 2 * border - grid.rowTop[0]});
    for (const QPointF& shift : shifts) {
        const int page = pageAt(outer.top() + shift.y());
        addBorder(QRectF(outer.translated(shift).toRect()), border, false, page);
        if (cell.background.isValid() && page < pages_.size())
            pages_[page].fills.append({rect.translated(shift), cell.background});
        for (const Block& block : cell.blocks)
            addText(block, shift);
    }
    return true;
}

void BodyPainter::paint(QPainter& painter, int page) const
{
    const Page& drawn = pages_.at(page);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::lightGray));
    painter.drawRects(drawn.light);
    painter.setBrush(QColor(Qt::darkGray));
    painter.drawRects(drawn.dark);
    for (const Fill& fill : drawn.fills) {
        if (painter.brush().color() != fill.colour)
            painter.setBrush(fill.colour);
        painter.drawRect(fill.rect);
    }
    painter.setPen(QPalette().color(QPalette::Text));
    const QRectF clip(0, page * pageHeight_, body_->pageSize().width(), pageHeight_);
    for (const Text& text : drawn.texts)
        text.layout->draw(&painter, text.position, {}, clip);
    painter.restore();
}
