#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTextTableCell>
#include <memory>
#include <optional>

class QPainter;
class QTextBlock;
class QTextDocument;
class QTextLayout;
class QTextTable;

// Draws a laid-out report body page by page with a few painter calls per page: the borders of
// a page in two fills, its cell colours, then its lines of text. The document's own drawing saves
// and restores the painter for every edge of every cell and draws every table's heading rows and
// border pieces of all pages on each page, which dominates writing a long table. Only bodies of
// plain paragraphs and simple tables are taken; anything else is left to the document's drawing.
class BodyPainter {
public:
    // Null when the body holds more than this painter draws.
    static std::unique_ptr<BodyPainter> of(const QTextDocument& body, double pageHeight, int pages);

    // Paints the page in the document's coordinates (the caller moves the page into place):
    // the same strokes and lines the document draws inside the page.
    void paint(QPainter& painter, int page) const;

private:
    struct Text {
        const QTextLayout* layout;
        QPointF position;
    };
    struct Fill {
        QRectF rect;
        QColor colour;
    };
    struct Page {
        QList<QRectF> light;
        QList<QRectF> dark;
        QList<Fill> fills;
        QList<Text> texts;
    };
    struct Block {
        const QTextLayout* layout;
        QRectF rect;
    };

    struct Cell {
        int row = 0;
        int column = 0;
        int columnSpan = 1;
        QColor background; // invalid: none
        QList<Block> blocks;
        QRectF content;
    };
    // A table's cells as the layout placed them, in the layout's units.
    struct Grid {
        double border = 0;
        double spacing = 0;
        QList<double> columnLeft; // and the frame's right after the last
        QList<double> rowTop;
        QList<double> rowBottom;
        QRectF frame;
        int headerRows = 0;
        QList<Cell> cells;
    };

    // A cell where it starts in the grid.
    struct Spot {
        QTextTableCell cell;
        int row = 0;
        int column = 0;
    };
    // Where the layout put the content of each row's and each column's cells, once known.
    struct Origins {
        QList<std::optional<double>> rowY;
        QList<std::optional<double>> columnX;
    };

    BodyPainter(double pageHeight, int pages);
    bool addBlock(const QTextBlock& block);
    void addText(const Block& block, QPointF shift = {});
    bool addTable(QTextTable& table);
    std::optional<Grid> measure(QTextTable& table) const;
    static QList<Spot> spots(const QTextTable& table);
    std::optional<Cell> measure(const Spot& spot, const QTextBlock& end, Origins& origins) const;
    QRectF place(const QTextBlock& block, int row, int column, Origins& origins) const;
    void addFrame(const Grid& grid);
    bool addCell(const Grid& grid, const Cell& cell);
    void addBorder(const QRectF& outer, double width, bool raised, int page);
    int pageAt(double y) const;

    const QTextDocument* body_ = nullptr;
    double pageHeight_ = 0;
    QList<Page> pages_;
};
