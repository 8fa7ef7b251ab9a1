#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>
#include <memory>
#include <optional>

class QTextCursor;
class QTextDocument;
class QTextTable;

// A long table's rows share a few shapes: the same tags, only their texts differ. Qt's HTML
// importer gives every row of a shape the same formats, so it reads one row of each shape (with
// a mark for each text), and the table is then filled with every row's own texts through the
// cursor; the HTML of a table of a thousand rows is not read row by row, and not copied.
class RowShapes {
public:
    // Null when no table of the HTML has more rows than shapes, or when a row could read
    // differently away from its neighbours.
    static std::unique_ptr<RowShapes> of(const QString& html, const QString& styleSheet);

    // The HTML with each such table holding the first row of each shape only.
    QString sample() const;
    // Takes the formats from the sample as Qt read it; false when its rows did not come out
    // one table row per shape with every text in place (the whole HTML must then be read).
    bool capture(const QTextDocument& sample);
    // Gives the tables of a copy of the captured sample all their rows.
    void fill(QTextDocument& document) const;

private:
    struct Row {
        int shape = 0;
        QStringList values; // the texts and anchor names, in the order of their marks
    };
    struct Table {
        int index = 0; // among the HTML's outermost tables
        qsizetype rowsFrom = 0;
        qsizetype rowsTo = 0;
        QStringList shapes; // a row's HTML with marks for its values
        QStringList gaps;   // what precedes each shape's first row
        QList<Row> rows;
    };
    struct Run {
        QString text; // with marks
        QTextCharFormat format;
        QList<int> anchors; // marks of its anchor names
    };
    struct Block {
        QTextBlockFormat format;
        QTextCharFormat charFormat;
        QList<Run> runs;
    };
    struct Cell {
        int column = 0;
        int span = 1;
        QList<Block> blocks;
    };
    using Shape = QList<Cell>;

    struct Tag;

    RowShapes(const QString& html, int tableCount);
    static std::optional<QList<Tag>> tagsOf(const QString& html);
    bool addTable(const QList<Tag>& tags, int open, int close, int index);
    int rowEnd(const QList<Tag>& tags, int row, int close) const;
    bool blank(qsizetype from, qsizetype to) const;
    bool addRow(Table& table, const QList<Tag>& tags, int first, int last) const;
    static std::optional<Shape> captureRow(const QTextTable& table, int row, int values);
    static void insertRuns(QTextCursor& cursor, const QList<Run>& runs, const QStringList& values);
    static void fillTable(QTextTable& table, const Table& rows, const QList<Shape>& shapes);

    QString html_;
    int tableCount_ = 0;
    QList<Table> tables_;
    QList<QList<Shape>> captured_; // per table, per shape
};
