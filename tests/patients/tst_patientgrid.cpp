/*
 * Checks PatientGrid against the note rows of a test hospital. The tests cover the headings and
 * cells a fill shows for a given first column and heading choice, what a refill resets and what it
 * keeps, how the current cell and its signal follow refills, and that reads and writes outside the
 * grid do nothing. One connection is opened in initTestCase and shared by every test. notes()
 * reruns the same ordered query, so each fill gets a fresh row set in the same order.
 */
#include "PatientGrid.h"
#include "TestHospital.h"
#include "db/RowSet.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// The result grid over a row set: what a fill shows, and what survives the next fill.
class TestPatientGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fillShowsTheRows_data();
    void fillShowsTheRows();
    void refillKeepsColumnsAndDropsMarks();
    void currentCellFollowsTheRows();
    void cellsOutsideTheGridReadEmpty();

private:
    db::RowSet notes() const;

    TestHospital hospital_;
    std::unique_ptr<db::Connection> connection_;
};

void TestPatientGrid::initTestCase()
{
    connection_ = hospital_.connect();
}

db::RowSet TestPatientGrid::notes() const
{
    // Ordered by NoteID, so row indexes stay fixed: row 1 is REYES, with an empty Body, and row 2
    // is CRUZ.
    return connection_->open(
        QStringLiteral("Select NoteID, Owner, Body from Clinical_Area..tbNote order by NoteID"));
}

void TestPatientGrid::fillShowsTheRows_data()
{
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<bool>("keepHeadings");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("secondRow");

    // Without kept headings the field names replace the headings from firstColumn on, and earlier
    // columns keep theirs. With firstColumn 1 that gives No., NoteID, Owner, Body. With kept
    // headings all five stay, extra columns read empty, and the '<' set before Owner does not
    // appear in the heading.
    QTest::newRow("field names") << 0 << false << QStringList{u"NoteID"_s, u"Owner"_s, u"Body"_s}
                                 << QStringList{u"2"_s, u"REYES"_s, u""_s};
    QTest::newRow("field names after a blank column")
        << 1 << false << QStringList{u"No."_s, u"NoteID"_s, u"Owner"_s, u"Body"_s}
        << QStringList{u""_s, u"2"_s, u"REYES"_s, u""_s};
    QTest::newRow("headings kept, wider than the set")
        << 1 << true << QStringList{u"No."_s, u"Note"_s, u"Owner"_s, u"Text"_s, u"Spare"_s}
        << QStringList{u""_s, u"2"_s, u"REYES"_s, u""_s, u""_s};
}

void TestPatientGrid::fillShowsTheRows()
{
    QFETCH(int, firstColumn);
    QFETCH(bool, keepHeadings);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, secondRow);

    PatientGrid grid;
    grid.setHeadings(QStringLiteral("No.|Note|<Owner|Text|Spare"));
    db::RowSet rows = notes();
    grid.fill(rows, firstColumn, keepHeadings);
    QCOMPARE(grid.rowCount(), 3);
    QStringList shownHeadings;
    QStringList shownRow;
    for (int column = 0; column < grid.columnCount(); ++column) {
        shownHeadings << grid.heading(column);
        shownRow << grid.text(1, column);
    }
    QCOMPARE(shownHeadings, headings);
    QCOMPARE(shownRow, secondRow);
    // The model's own data must agree with text(): row 2 of the owner column, one past
    // firstColumn, holds CRUZ.
    QCOMPARE(grid.model()->data(grid.model()->index(2, firstColumn + 1)).toString(),
             QStringLiteral("CRUZ"));
}

void TestPatientGrid::refillKeepsColumnsAndDropsMarks()
{
    PatientGrid grid;
    grid.setHeadings(QStringLiteral("No.|Note|Owner|Text"));
    // Widths are in twips; column 0 gets a zero width, and the tests expect it to come out hidden.
    grid.setColumnWidthsTwips({0, 1440, 2880, 1440});
    const int ownerWidth = grid.columnWidth(2);
    db::RowSet first = notes();
    grid.fill(first, 1, true);
    grid.setCellBackground(0, 2, QColor(22, 124, 146));
    grid.setCellData(0, 2, 150.5);
    grid.setText(0, 2, QStringLiteral("SANTOS, M."));
    QCOMPARE(grid.text(0, 2), QStringLiteral("SANTOS, M."));
    QCOMPARE(grid.cellBackground(0, 2).color(), QColor(22, 124, 146));

    // A refill must drop the edited text, background and cell data, restoring SANTOS from the
    // rows, while keeping the hidden column and the Owner width.
    db::RowSet again = notes();
    grid.fill(again, 1, true);
    QCOMPARE(grid.text(0, 2), QStringLiteral("SANTOS"));
    QCOMPARE(grid.cellBackground(0, 2).style(), Qt::NoBrush);
    QVERIFY(!grid.cellData(0, 2).isValid());
    QVERIFY(grid.isColumnHidden(0));
    QCOMPARE(grid.columnWidth(2), ownerWidth);
    QCOMPARE(grid.findRow(2, QStringLiteral("CRUZ")), 2);
    // findRow matches whole text only, so "CRU" finds nothing and gives -1.
    QCOMPARE(grid.findRow(2, QStringLiteral("CRU")), -1);
}

// A refill leaves no current cell, and says so to those who follow it.
void TestPatientGrid::currentCellFollowsTheRows()
{
    PatientGrid grid;
    db::RowSet rows = notes();
    grid.fill(rows);
    QSignalSpy moves(&grid, &PatientGrid::currentCellChanged);
    grid.setCurrentCell(2, 1);
    QCOMPARE(grid.currentRow(), 2);
    QCOMPARE(grid.currentText(1), QStringLiteral("CRUZ"));
    db::RowSet again = notes();
    grid.fill(again);
    QCOMPARE(grid.currentRow(), -1);
    QCOMPARE(grid.currentText(1), QString());
    QCOMPARE(moves.size(), 2);
    // The spy shows the new row and column first, then the previous ones: (2,1,-1,-1) when the
    // cell is set, then (-1,-1,2,1) when the refill clears it.
    QCOMPARE(moves.at(0), (QList<QVariant>{2, 1, -1, -1}));
    QCOMPARE(moves.at(1), (QList<QVariant>{-1, -1, 2, 1}));
    // Only rows 0 to 2 exist, so row 5 is not taken and there is still no current cell.
    grid.setCurrentCell(5, 0);
    QCOMPARE(grid.currentRow(), -1);
}

void TestPatientGrid::cellsOutsideTheGridReadEmpty()
{
    PatientGrid grid;
    db::RowSet rows = notes();
    grid.fill(rows);
    // With three rows and three columns, row 3 and column 3 lie outside the grid; writes there are
    // ignored and reads give empty values.
    grid.setCellForeground(3, 0, QColor(75, 146, 197));
    grid.setText(0, 3, QStringLiteral("lost"));
    QCOMPARE(grid.text(3, 0), QString());
    QCOMPARE(grid.text(0, 3), QString());
    QCOMPARE(grid.text(-1, 0), QString());
    QCOMPARE(grid.cellForeground(3, 0).style(), Qt::NoBrush);
    // clearRows removes the rows but keeps the columns, and leaves nothing to read as current.
    grid.clearRows();
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(grid.columnCount(), 3);
    QCOMPARE(grid.currentText(0), QString());
}

QTEST_MAIN(TestPatientGrid)
#include "tst_patientgrid.moc"
