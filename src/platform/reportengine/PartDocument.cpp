#include "PartDocument.h"

#include "RowShapes.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>

namespace {

QFont baseFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void setUp(QTextDocument& document, const QString& styleSheet)
{
    document.setDefaultFont(baseFont());
    document.setDefaultStyleSheet(styleSheet);
    document.setDocumentMargin(0);
}

void parse(QTextDocument& parsed, const QString& html, const QString& styleSheet)
{
    setUp(parsed, styleSheet);
    parsed.setPageSize(QSizeF(0, 0)); // no layout
    parsed.setHtml(PartDocument::page(html));
}

// Each block keeps the glyphs of its last layout pass for the drawing, which otherwise shapes the
// text again, to the same glyphs.
void keepShapes(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

// Laid out once. Every change of the page size lays the whole document out again, and so does
// replacing all of it (setHtml): Qt then lays out lazily, stopping after the first long element
// (a report's table) and starting over from the top for the rest. So the HTML is read into a
// document without layout and copied, as one edit, into an empty one that has its size: laid
// out in one pass, to the same result. The rows of long tables are added after the copy of
// their sample, which is short to lay out.
std::unique_ptr<QTextDocument> copied(QTextDocument& parsed, const RowShapes* shapes,
                                      const PartDocument::Setup& setup)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // No layout of the empty document on the screen before it has its device and size.
    document->setPageSize(QSizeF(0, 0));
    document->documentLayout()->setPaintDevice(setup.device);
    setUp(*document, setup.styleSheet);
    document->setPageSize(setup.pageSize);
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    // A copy leaves out the formats of an empty first block and the page's (the body's) own.
    const QTextCursor first(&parsed);
    cursor.setBlockFormat(first.blockFormat());
    cursor.setBlockCharFormat(first.blockCharFormat());
    document->rootFrame()->setFrameFormat(parsed.rootFrame()->frameFormat());
    cursor.insertFragment(QTextDocumentFragment(&parsed));
    keepShapes(*document);
    cursor.endEditBlock();
    if (shapes) {
        // A second edit: Qt finds the copied tables once the first has ended.
        cursor.beginEditBlock();
        shapes->fill(*document);
        keepShapes(*document);
        cursor.endEditBlock();
    }
    return document;
}

} // namespace

std::unique_ptr<QTextDocument> PartDocument::read(const QString& html, const Setup& setup)
{
    const std::unique_ptr<RowShapes> shapes = RowShapes::of(html, setup.styleSheet);
    if (!shapes)
        return readWhole(html, setup);
    QTextDocument parsed;
    parse(parsed, shapes->sample(), setup.styleSheet);
    if (!shapes->capture(parsed))
        return readWhole(html, setup);
    return copied(parsed, shapes.get(), setup);
}

std::unique_ptr<QTextDocument> PartDocument::readWhole(const QString& html, const Setup& setup)
{
    QTextDocument parsed;
    parse(parsed, html, setup.styleSheet);
    return copied(parsed, nullptr, setup);
}

QString PartDocument::page(const QString& part)
{
    return QStringLiteral("<html><body>") + part + QStringLiteral("</body></html>");
}
