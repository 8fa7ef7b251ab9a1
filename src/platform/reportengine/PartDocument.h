#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

class QPaintDevice;
class QTextDocument;

// A report's body, header or footer read from its HTML into a document laid out once, on the
// device and at the page size given.
class PartDocument {
public:
    struct Setup {
        QString styleSheet;
        QPaintDevice* device = nullptr;
        QSizeF pageSize;
    };

    // Long tables are filled row by row from their shapes (RowShapes) where they allow it.
    static std::unique_ptr<QTextDocument> read(const QString& html, const Setup& setup);
    // Every row's HTML read by Qt: the same document, more slowly.
    static std::unique_ptr<QTextDocument> readWhole(const QString& html, const Setup& setup);
    // The part's HTML as a page: the style sheet's "body" rule (the template's font) holds only
    // inside a body element.
    static QString page(const QString& part);
};
