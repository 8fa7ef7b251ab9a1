/*
 * Gives ChargeGrid the receivable rules and handles Enter in the grid. On the Code column it looks
 * the item up by the line's department, and on Quantity or Price it recomputes the amount; either
 * way the gross is refreshed afterwards. An MD line opens a doctor pick, HM, HP and HN accept the
 * typed code, and any other department runs the code search, which fills the line and prices it
 * through the procedurePrice rule.
 */
#include "ReceivableGrid.h"

#include "AppContext.h"
#include "ChargePricing.h"
#include "EntryGrid.h"
#include "SessionState.h"
#include "clsLogBook.h"
#include "clscodesearch.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace ChargeColumn;

namespace {

// Compared with the int that onKeyPressed receives; 13 is carriage return.
constexpr int enterKey = 13;
// Added to rate A when the portable box is checked.
constexpr double portableFee = 500;
// Applied in Compute_Amount: price 200 at quantity 2 on a STAT/BEDSIDE line gives 200 × 2 × 1.25 =
// 500.
constexpr double bedsideFactor = 1.25;

} // namespace

ReceivableGrid::ReceivableGrid(AppContext& context, const Controls& controls,
                               QCheckBox* chkPortable)
    : ChargeGrid(context, controls, rules(chkPortable))
{}

ChargeGrid::Rules ReceivableGrid::rules(QCheckBox* chkPortable)
{
    // Twelve widths for twelve columns; the last four are zero wide.
    return {
        .columnWidths = {400, 1000, 1000, 2800, 1400, 1000, 1500, 1500, 0, 0, 0, 0},
        .closedColumns = {Description, Type, Amount, Revenue, Price, 9, 10, 11},
        .amountOpensOnRequest = false,
        .procedurePrice =
            [chkPortable](const codesearch::OtherRevenueRecord& item) {
                // The lambda captures the checkbox pointer, so the box is read each time an item
                // is priced, not when the rules are built: rate A 300 with portable checked prices
                // at 800.
                return std::optional<double>(item.RateA() +
                                             (chkPortable->isChecked() ? portableFee : 0));
            },
        .listedFirst = {QStringLiteral("LR")},
        .departmentList = QStringLiteral("Select RevenueID from Build_File..tbcorevenuecode "
                                         "where LRActive = 'Y' and revenueid <> 'HS' "),
    };
}

void ReceivableGrid::lookUpCurrentLine()
{
    EntryGrid& grid = *controls_.grdInput;
    // From any other column the call returns before enableSaving runs.
    if (grid.currentCol() != Code)
        return;
    const int row = grid.currentRow();
    const QString deptId = cell(row, DeptId);
    if (deptId == u"MD")
        pickFeeDoctor();
    else if (deptId == u"HM" || deptId == u"HP" || deptId == u"HN")
        acceptCode(row, grid.currentText());
    else
        Search_Item(grid.currentText(), deptId);
    enableSaving();
}

// The department is the section searched; the code search keeps it until it is set again.
// "HS" items are charged through the department.
void ReceivableGrid::Search_Item(QString code, const QString& deptId)
{
    EntryGrid& grid = *controls_.grdInput;
    clscodesearch& search = *context_.session().codeSearch;
    search.setSearchMode(true);
    search.setOtherSectionID(deptId);
    // A failed listing shows the message and sends focus back to DeptId only when the clerk did
    // not cancel; a cancel leaves the line untouched.
    if (!search.SearchListing(code, clscodesearch::ItemListing)) {
        if (!search.Cancelled()) {
            context_.prompt().tell(QStringLiteral("Item Code does not exist."),
                                   QStringLiteral("Message"));
            grid.setCurrentCol(DeptId);
        }
        return;
    }
    // An HS item comes from the HS exam record and is charged to the LR revenue; every other
    // department is its own revenue.
    const codesearch::OtherRevenueRecord item =
        deptId == u"HS" ? search.HSExamRecord() : search.OtherRevenueRecord();
    const QString revenue = deptId == u"HS" ? QStringLiteral("LR") : deptId;
    const int row = grid.currentRow();
    setCell(row, Code, item.ResultCode());
    setCell(row, Description, item.Otherrevenue());
    setCell(row, Type, QStringLiteral("STATION"));
    setCell(row, Quantity, QStringLiteral("1"));
    acceptCode(row, item.ResultCode());
    // The already-charged warning gets the revenue after HS has become LR, and the account number
    // typed on the form.
    clsLogBook(context_).WarningAlreadyCharge(controls_.txtIdNum->text(), revenue,
                                              item.ResultCode(), item.Otherrevenue());
    priceLine(row, rules_.procedurePrice(item));
    setCell(row, Revenue, revenue);
    // Focus goes to Type so the clerk can change STATION before the amount is worked out.
    grid.setCurrentCol(Type);
}

// The fee is typed: price and amount open for the doctor's line.
void ReceivableGrid::pickFeeDoctor()
{
    EntryGrid& grid = *controls_.grdInput;
    // When no doctor is picked, focus goes back to DeptId and the price columns stay closed.
    if (!pickDoctor()) {
        grid.setCurrentCol(DeptId);
        return;
    }
    grid.openColumn(Amount);
    grid.openColumn(Price);
    grid.setCurrentCol(Quantity);
}

void ReceivableGrid::onKeyPressed(int& keyCode)
{
    if (keyCode != enterKey)
        return;
    const int column = controls_.grdInput->currentCol();
    if (column == Code)
        lookUpCurrentLine();
    else if (column == Quantity || column == Price)
        Compute_Amount();
    // Runs on every Enter, whatever the column, including after a lookup that failed.
    Update_Gross();
}

// An empty price reads as 0; a STAT/BEDSIDE line costs a quarter more.
void ReceivableGrid::Compute_Amount()
{
    EntryGrid& grid = *controls_.grdInput;
    const int row = grid.currentRow();
    // An empty or unparsable cell counts as 0: price 200 and quantity 3 on a STAT/BEDSIDE line
    // give 750, and an empty quantity gives 0.
    const double price = ChargePricing::number(cell(row, Price)).value_or(0);
    const double quantity = ChargePricing::number(cell(row, Quantity)).value_or(0);
    const double factor = cell(row, Type) == u"STAT/BEDSIDE" ? bedsideFactor : 1;
    setCell(row, Amount, ChargePricing::amountText(price * quantity * factor));
    grid.setCurrentCol(Amount);
}
