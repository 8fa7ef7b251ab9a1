#pragma once

#include <QList>
#include <QString>
#include <optional>

// The columns of a charge grid. Column 0 holds the row headers and row 0 the captions, so the
// lines start at row 1. A form's rules may keep hidden columns after Revenue.
namespace ChargeColumn {
enum : int { DeptId = 1, Code, Description, Type, Quantity, Price, Amount, Revenue };
} // namespace ChargeColumn

// One line of a charge grid. Quantity, price and amount are read from their cells once, by
// the grid; the save formats each of them once.
struct ChargeLine {
    int row = 0; // the grid row, so that a save can tell where the lines on screen break off
    QString deptId{};
    QString code{};
    QString description{};
    QString type{};
    double quantity = 0;
    std::optional<double> price{}; // none while the line is unpriced, and on a paid line
    double amount = 0;
    QString revenue{};
    QString nurseRequestNum{}; // the ward's request that the line answers, if any
    bool paid = false;         // a paid receipt's line: read-only, never recomputed
};

using ChargeLines = QList<ChargeLine>;
