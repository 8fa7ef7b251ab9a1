/*
 * Sets up a read-only grid that selects one whole row at a time, has a hidden first column and
 * sizes its columns from widths given in twips. It then refills the grid from a list of exams
 * while keeping the current row in range.
 */
#include "ExamGrid.h"

#include <QHeaderView>
#include <algorithm>

namespace {

// Widths in twips of the hidden column, the code and the description.
constexpr int columnTwips[] = {1, 700, 4500};

} // namespace

ExamGrid::ExamGrid(QWidget* parent)
    : QTableWidget(0, 3, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setHorizontalHeaderLabels(
        {QStringLiteral(" "), QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < 3; ++column)
        setColumnWidth(column, columnTwips[column] * logicalDpiX() / 1440);
    setColumnHidden(0, true);
}

void ExamGrid::showExams(const QList<TreatmentExam>& exams)
{
    const int current = currentRow();
    setRowCount(int(exams.size()));
    for (int row = 0; row < exams.size(); ++row) {
        setItem(row, 0, new QTableWidgetItem());
        auto* code = new QTableWidgetItem(exams.at(row).code);
        code->setTextAlignment(Qt::AlignCenter);
        setItem(row, 1, code);
        setItem(row, 2, new QTableWidgetItem(exams.at(row).description));
    }
    // When no row was current (-1) the first row becomes current; when the list shrank, the last
    // remaining row does.
    setCurrentCell(std::clamp(current, 0, int(exams.size()) - 1), 1);
}
