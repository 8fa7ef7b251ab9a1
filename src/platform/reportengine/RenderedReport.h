#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>

class BodyPainter;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A report filled with its data: HTML for the body and for the page header and footer, in
// which the page number and count are still to be written per page.
class RenderedReport {
public:
    struct Group {
        QString label;
        int level = 0;
        QString anchor;
    };

    QString title;
    QPageLayout pageLayout;
    QString styleSheet;
    QString header;
    QString body;
    QString footer;
    QList<Group> groups;

    // The report laid out once, at one resolution, and drawn scaled on every device (a printer,
    // the preview, a PDF file), so that all of them break the pages alike.
    class Pages {
    public:
        explicit Pages(const RenderedReport& report);
        ~Pages();
        int count() const;
        // 0-based page on which a group's heading stands.
        int pageOf(const QString& anchor) const;
        // The header's and footer's HTML as the 0-based page shows them.
        QString header(int page) const;
        QString footer(int page) const;
        // Paints every page on the device, which must already carry the page layout. Returns
        // the page count, 0 when the device cannot be painted on (a printer that refused).
        int print(QPagedPaintDevice& device) const;

    private:
        // A page height of -1 lays the document out as one page of unbounded height.
        std::unique_ptr<QTextDocument> document(const QString& html, double pageHeight = -1) const;
        void findGroupPages(const RenderedReport& report);
        void findContinuedGroups(const RenderedReport& report);
        void paint(QPainter& painter, int page) const;
        // A header or footer laid out, kept for the next page when it reads the same.
        struct Part {
            QString html;
            std::unique_ptr<QTextDocument> document;
        };
        QTextDocument& laidOut(Part& part, const QString& html) const;

        QImage device_;
        QString styleSheet_;
        QString header_;
        QString footer_;
        double width_ = 0;
        double height_ = 0;
        double headerHeight_ = 0;
        double bodyHeight_ = 0;
        std::unique_ptr<QTextDocument> body_;
        std::unique_ptr<BodyPainter> bodyPainter_; // null: the body draws itself
        mutable Part lastHeader_;
        mutable Part lastFooter_;
        QHash<QString, int> groupPages_;
        QStringList continued_; // per page: the group going on from the page before
    };

    int print(QPagedPaintDevice& device) const;
    // Writes a PDF file; returns the page count, 0 when the file cannot be written.
    int writePdf(const QString& path) const;
    // Header, body and footer as text, as the first page shows them.
    QString plainText() const;

    // What the filled header and footer hold where the page number and count go; no data value
    // can hold them.
    static constexpr QChar pageMark{0xFDD0};
    static constexpr QChar pagesMark{0xFDD1};
    static constexpr QChar continuedMark{0xFDD2};
    static QString pageText(const QString& html, int page, int pages,
                            const QString& continued = QString());
};
