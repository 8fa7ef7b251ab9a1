#pragma once

#include <QTableView>

namespace db {
class RowSet;
}

class PatientGridModel;

// The read-only result grid of the patient lists: whole rows are selected, and Enter or a
// double click on a data row picks it. A grid without data rows ignores both. The cells hold
// the texts as shown; a cell outside the grid reads empty and ignores marks.
class PatientGrid : public QTableView {
    Q_OBJECT

public:
    explicit PatientGrid(QWidget* parent = nullptr);

    // One heading per bar-separated field, blanks kept; a leading '<' only aligns left.
    void setHeadings(const QString& barSeparated);
    QString heading(int column) const;
    void setHeadingAlignment(int column, Qt::Alignment alignment);
    // The rows of the set from `firstColumn` on, headed by their field names unless `keepHeadings`.
    // Column widths stay; the marks of the cells go.
    void fill(db::RowSet& rows, int firstColumn = 0, bool keepHeadings = false);
    void clearRows() { setRowCount(0); }
    // Added rows and columns are blank; removed ones take their cells with them.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    int rowCount() const;
    int columnCount() const;

    // Widths in twips from column 0 on; 0 hides a column.
    void setColumnWidthsTwips(const QList<int>& twips);
    void setColumnWidthTwips(int column, int twips);
    void showAllColumns();
    int pixelsFromTwips(int twips) const;

    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // The first row whose cell in `column` reads exactly `text`; -1 when none does.
    int findRow(int column, const QString& text) const;

    int currentRow() const;
    int currentColumn() const;
    // An address outside the grid leaves no current cell.
    void setCurrentCell(int row, int column);
    // Text of a cell of the current row; empty when there is none.
    QString currentText(int column) const;

    // Marks of single cells; an empty brush or icon clears the mark.
    void setCellForeground(int row, int column, const QBrush& brush);
    void setCellBackground(int row, int column, const QBrush& brush);
    QBrush cellForeground(int row, int column) const;
    QBrush cellBackground(int row, int column) const;
    void setCellIcon(int row, int column, const QIcon& icon);
    // A value kept beside the text, such as the number behind a formatted amount.
    void setCellData(int row, int column, const QVariant& value);
    QVariant cellData(int row, int column) const;
    // Every cell of the column, in this and later fills.
    void setColumnAlignment(int column, Qt::Alignment alignment);

signals:
    void picked();
    void cellClicked(int row, int column);
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setColumnWidthShowingHeading(int column, int pixels);

    PatientGridModel* model_;
};

// Marks the grid's current cell, or clears the mark.
void HighlightCurrentCell(PatientGrid& grid, bool on);
