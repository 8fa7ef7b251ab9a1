/*
 * Runs the charge-entry grid of a charge form: it lays out the grid, answers the grid's signals,
 * looks items up by department, prices each line and keeps the gross total. The Rules factories
 * hold where the in-patient, out-patient and assessment forms differ, and each handler reads those
 * flags. A look-up fills the line's cells, records the code it found in states_, then prices the
 * line through priceLine, which calls recomputeLine and Update_Gross. states_ is keyed by grid
 * row, so row removal re-keys it and loadLines clears it. unsaveable() checks cells against that
 * state before a form reads lines().
 */
#include "ChargeGrid.h"

#include "AppContext.h"
#include "ChargePricing.h"
#include "EntryGrid.h"
#include "SessionState.h"
#include "clsDrug.h"
#include "clsListDrugs.h"
#include "clsLogBook.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/DatabaseBoundary.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>

using namespace ChargeColumn;

namespace {

// Only this key code is handled by onKeyPressed; every other key returns at once.
constexpr int enterKey = 13;
// Separates the entries of a list editor's text.
const QString crlf = QStringLiteral("\r\n");
const QString station = QStringLiteral("STATION");
// Quantities run from 1 to 9999 with no decimals, and money from 0 to 9999999.99 with two
// decimals; both are handed to the grid's setNumberRange.
const EntryGrid::NumberRange quantityRange{.lowest = 1, .highest = 9999, .decimals = 0};
const EntryGrid::NumberRange moneyRange{.lowest = 0, .highest = 9999999.99, .decimals = 2};

} // namespace

// In-patient lines keep Dept.ID and Price closed, so the price comes only from a look-up, and the
// patient type "I" selects the in-patient drug price.
ChargeGrid::Rules ChargeGrid::Rules::inPatient(ProcedurePrice procedurePrice)
{
    return {
        .patientType = QStringLiteral("I"),
        .columnWidths = {400, 1000, 1000, 3000, 1000, 800, 1000, 1500, 800},
        .closedColumns = {Description, DeptId, Type, Amount, Revenue, Price},
        .drugListTitle = QStringLiteral("Ocuvane Drug List"),
        .supplyListTitle = QStringLiteral("Ocuvane CSR List"),
        .procedurePrice = std::move(procedurePrice),
    };
}

// Out-patient lines leave Dept.ID and Price open, count an empty quantity as 0 under the mark-up,
// keep Amount closed on request and route "MD" typed as a code to the doctor list.
ChargeGrid::Rules ChargeGrid::Rules::outPatient(ProcedurePrice procedurePrice,
                                                std::function<bool()> warnsOfStandingCharge)
{
    return {
        .patientType = QStringLiteral("O"),
        .columnWidths = {400, 1000, 1000, 3000, 1200, 800, 1500, 1000, 800},
        .closedColumns = {Description, Type, Amount, Revenue},
        .emptyQuantityIsOne = false,
        .quantityEnterStaysOnQuantity = true,
        .amountOpensOnRequest = false,
        .outPatientLookUps = true,
        .drugListTitle = QStringLiteral("Laser Drug List"),
        .supplyListTitle = QStringLiteral("Laser CSR List"),
        .warnsOfStandingCharge = std::move(warnsOfStandingCharge),
        .procedurePrice = std::move(procedurePrice),
    };
}

// The assessment form prices each procedure at RateA, skips the standing-charge warning and leaves
// the cursor where it is after a drug miss.
ChargeGrid::Rules ChargeGrid::Rules::assessment()
{
    return {
        .patientType = QStringLiteral("O"),
        .columnWidths = {200, 1000, 1000, 3000, 1000, 800, 1000, 1000, 800},
        .closedColumns = {Description, DeptId, Type, Amount, Revenue, Price},
        .procedureLineTakesDepartments = true,
        .drugMissReturnsToDeptId = false,
        .drugListTitle = QStringLiteral("Laser Drug List"),
        .supplyListTitle = QStringLiteral("Laser CSR List"),
        .warnsOfStandingCharge = [] { return false; },
        .procedurePrice = [](const codesearch::OtherRevenueRecord& item) -> std::optional<double> {
            return item.RateA();
        },
    };
}

ChargeGrid::ChargeGrid(AppContext& context, const Controls& controls, Rules rules)
    : context_(context)
    , controls_(controls)
    , rules_(std::move(rules))
{
    // Cell entry, look-up and key-press handlers run inside DatabaseBoundary with the context's
    // prompt; the key handler uses run rather than guarded because it must pass keyCode on by
    // reference.
    EntryGrid* grid = controls_.grdInput;
    Prompt& prompt = context_.prompt();
    connect(grid, &EntryGrid::cellEntered, this,
            DatabaseBoundary::guarded(prompt, [this] { onCellEntered(); }));
    connect(grid, &EntryGrid::lookupRequested, this,
            DatabaseBoundary::guarded(prompt, [this] { lookUpCurrentLine(); }));
    connect(grid, &EntryGrid::keyPressed, this, [this](int& keyCode) {
        DatabaseBoundary::run(context_.prompt(), [this, &keyCode] { onKeyPressed(keyCode); });
    });
    // These three handlers are connected directly, without DatabaseBoundary.
    connect(grid, &EntryGrid::amountRequested, this, &ChargeGrid::onAmountRequested);
    connect(grid, &EntryGrid::validateRequested, this, &ChargeGrid::Update_Gross);
    connect(grid, &EntryGrid::rowRemoveRequested, this, &ChargeGrid::onRowRemoveRequested);
}

void ChargeGrid::Initialize_TableInput()
{
    EntryGrid& grid = *controls_.grdInput;
    grid.setInitialSettings(112, controls_.cmdSave, 27, true);
    grid.setFixedCols(1);
    grid.setFixedRows(0);
    // The column count is the number of widths in the rules: nine in each factory, which is column
    // 0 plus the eight ChargeColumn columns.
    grid.setColumnCount(columnCount());
    grid.setRowCount(1);
    // The grid is rebuilt twice: first with no fixed row, then with row 0 fixed for captions and
    // row 1 as the first empty line.
    grid.rebuild();
    grid.setFixedRows(1);
    grid.setRowCount(2);
    grid.rebuild();
    grid.setColumnWidthsTwips(rules_.columnWidths);
    const QList<std::pair<int, QString>> captions{
        {DeptId, QStringLiteral("Dept.ID")},          {Code, QStringLiteral("Code")},
        {Description, QStringLiteral("Description")}, {Type, QStringLiteral("Type")},
        {Quantity, QStringLiteral("Quantity")},       {Revenue, QStringLiteral("Revenue")},
        {Amount, QStringLiteral("Amount")},           {Price, QStringLiteral("Amt/Item")}};
    for (const auto& [column, caption] : captions)
        grid.setCellText(0, column, caption);

    // The codes in listedFirst come first, in their order, and then each RevenueID the query
    // returns that is not yet listed. For example, listedFirst {"LR"} with query rows LR and LM
    // gives LR, LM.
    QStringList departments = rules_.listedFirst;
    for (db::RowSet codes =
             context_.session().connection->open(rules_.departmentList, db::Cursor::Client);
         !codes.eof(); codes.moveNext()) {
        const QString code = codes.field(QStringLiteral("RevenueID")).toString();
        if (!departments.contains(code))
            departments.append(code);
    }
    // The items are joined with a CRLF after each one, the last included; an empty list gives
    // empty text.
    grid.setColumnEditor(DeptId, EntryGrid::ListEditor,
                         departments.isEmpty() ? QString() : departments.join(crlf) + crlf);
    grid.setColumnEditor(Code, EntryGrid::LookupEditor, QString());
    grid.setCapitals(Code);
    // Look-ups write STATION into Type; the clerk may pick STAT/BEDSIDE instead.
    grid.setColumnEditor(Type, EntryGrid::ListEditor,
                         QStringLiteral("STAT/BEDSIDE") + crlf + station);
    grid.setNumberRange(Quantity, quantityRange);
    for (int column : {Amount, Price})
        grid.setNumberRange(column, moneyRange);
    // Price is reopened whenever the rules do not close it, which leaves it typeable on the
    // out-patient form.
    for (int column : rules_.closedColumns)
        grid.closeColumn(column);
    if (!rules_.closedColumns.contains(Price))
        grid.openColumn(Price);
}

void ChargeGrid::lookUpCurrentLine()
{
    EntryGrid& grid = *controls_.grdInput;
    // A look-up runs only from the Code column. A row with no recorded state counts as unpaid,
    // because value() returns a default LineState.
    if (grid.currentCol() != Code || states_.value(grid.currentRow()).paid)
        return;
    const QString deptId = cell(grid.currentRow(), DeptId);
    // The department chooses the look-up: MD the doctor list, LR the procedure catalogue, and LM
    // or LC the drug search at their own locations. Any other department looks nothing up.
    if (deptId == u"MD")
        pickDoctor();
    else if (deptId == u"LR")
        Search_Exam(grid.currentText());
    else if (deptId == u"LM")
        Search_Drug(grid.currentText(), QStringLiteral("161"));
    else if (deptId == u"LC")
        Search_Drug(grid.currentText(), QStringLiteral("28"));
    // The save buttons are enabled after any look-up attempt, a failed one included.
    enableSaving();
}

bool ChargeGrid::pickDoctor()
{
    EntryGrid& grid = *controls_.grdInput;
    clscodesearch& search = *context_.session().codeSearch;
    QString nothingTyped;
    if (!search.SearchListing(nothingTyped, clscodesearch::DoctorListing)) {
        // A closed list is the clerk's choice; only a listing without the doctor is an error.
        if (!search.Cancelled())
            context_.prompt().tell(QStringLiteral("Doctor code not exist!"),
                                   QStringLiteral("Message"));
        return false;
    }
    // A picked doctor fills the whole line: Dept.ID and Revenue become MD, and Description is
    // "Last,First Middle".
    const codesearch::DoctorRecord& doctor = search.DoctorRecord();
    const int row = grid.currentRow();
    setCell(row, DeptId, QStringLiteral("MD"));
    setCell(row, Code, doctor.ResultCode());
    setCell(row, Description,
            doctor.LastName() + QLatin1Char(',') + doctor.FirstName() + QLatin1Char(' ') +
                doctor.MiddleName());
    setCell(row, Type, station);
    setCell(row, Quantity, QStringLiteral("1"));
    setCell(row, Revenue, QStringLiteral("MD"));
    // Recording the found code lets unsaveable() accept this line.
    states_[row].foundCode = doctor.ResultCode();
    // A doctor has no catalogue price, so Price and Amount are cleared, and the line cannot be
    // saved until the clerk types the fee.
    priceLine(row, std::nullopt); // the fee is typed
    grid.setCurrentCol(Type);
    return true;
}

void ChargeGrid::Search_Exam(QString code)
{
    // On the out-patient form, "MD" in any case opens the doctor list. If no doctor is picked, the
    // cursor goes back to Dept.ID.
    if (rules_.outPatientLookUps && code.compare(u"MD", Qt::CaseInsensitive) == 0) {
        if (!pickDoctorOnProcedureLine())
            controls_.grdInput->setCurrentCol(DeptId);
        return;
    }
    // On the assessment form, MD, LM and LC are looked up in their department. Any other code
    // falls through to the catalogue search.
    if (rules_.procedureLineTakesDepartments && lookUpDepartmentOnProcedureLine(code))
        return;
    EntryGrid& grid = *controls_.grdInput;
    clscodesearch& search = *context_.session().codeSearch;
    search.setSearchMode(true);
    // The receivable entry leaves the section of its last look-up set.
    search.setOtherSectionID(QStringLiteral("LR"));
    // The "does not exist" message appears only when the listing was not cancelled. The
    // out-patient form also sends the cursor back to Dept.ID on any failure.
    if (!search.SearchListing(code, clscodesearch::ItemListing)) {
        if (!search.Cancelled())
            context_.prompt().tell(QStringLiteral("Item Code does not exist."),
                                   QStringLiteral("Message"));
        if (rules_.outPatientLookUps)
            grid.setCurrentCol(DeptId);
        return;
    }
    const codesearch::OtherRevenueRecord item = search.OtherRevenueRecord();
    const int row = grid.currentRow();
    setCell(row, Code, item.ResultCode());
    setCell(row, Description, item.Otherrevenue());
    setCell(row, Type, station);
    setCell(row, Quantity, QStringLiteral("1"));
    setCell(row, Revenue, QStringLiteral("LR"));
    states_[row].foundCode = item.ResultCode();
    // The standing-charge check uses the patient's ID from txtIdNum and the LR section.
    if (rules_.warnsOfStandingCharge())
        clsLogBook(context_).WarningAlreadyCharge(controls_.txtIdNum->text(), QStringLiteral("LR"),
                                                  item.ResultCode(), item.Otherrevenue());
    // The price comes from the form's rule. No price leaves the line unpriced and blocks its save
    // until an amount is typed.
    priceLine(row, rules_.procedurePrice(item));
    // The out-patient form moves on to Type; the other forms move to Description.
    grid.setCurrentCol(rules_.outPatientLookUps ? Type : Description);
}

// "MD" typed on a procedure line of the out-patient form: the line becomes a professional fee
// charged through the department. False when no doctor was picked.
bool ChargeGrid::pickDoctorOnProcedureLine()
{
    if (!pickDoctor())
        return false;
    EntryGrid& grid = *controls_.grdInput;
    // pickDoctor set Dept.ID to MD; this puts the line back under LR, while Revenue stays MD, and
    // it moves the cursor to Quantity instead of Type.
    setCell(grid.currentRow(), DeptId, QStringLiteral("LR"));
    grid.setCurrentCol(Quantity);
    return true;
}

// False when the code names no other department.
bool ChargeGrid::lookUpDepartmentOnProcedureLine(const QString& code)
{
    // Trimming and upper-casing make " lm " count as LM. MD returns true even when no doctor was
    // picked, so no catalogue search follows.
    const QString department = code.trimmed().toUpper();
    const int row = controls_.grdInput->currentRow();
    if (department == u"MD") {
        if (pickDoctor())
            setCell(row, DeptId, QStringLiteral("LR"));
        return true;
    }
    if (department != u"LM" && department != u"LC")
        return false;
    // The drug list opens with no criteria, so the clerk always chooses from it.
    Search_Drug(QString(), department == u"LM" ? QStringLiteral("161") : QStringLiteral("28"));
    setCell(row, Revenue, department);
    return true;
}

void ChargeGrid::Search_Drug(QString strCriteria, QString strLocation)
{
    EntryGrid& grid = *controls_.grdInput;
    clsListDrugs& list = *context_.session().drugList;
    // Every location but the pharmacy's is a supply room.
    list.setListTitle(strLocation == u"161" ? rules_.drugListTitle : rules_.supplyListTitle);
    list.setDrugsORCSR(false);
    // Numeric criteria are taken as the code itself, and the list is skipped: "1234" is searched
    // directly, while "amox" opens the list filtered by that text.
    QString code = ChargePricing::number(strCriteria)
                       ? strCriteria.trimmed()
                       : list.ShowList(strCriteria, true, strLocation);
    clsDrugItem& drug = context_.session().drug->Drug();
    // An empty code, as from a list closed without a choice, is treated like a code the drug
    // search did not find.
    if (code.isEmpty() || !drug.SearchDrug(code, strLocation)) {
        context_.prompt().tell(QStringLiteral("Item not found on file."), QString(),
                               QMessageBox::Information);
        if (rules_.drugMissReturnsToDeptId)
            grid.setCurrentCol(DeptId);
        return;
    }
    const int row = grid.currentRow();
    setCell(row, Code, code);
    setCell(row, Description, drug.DrugName());
    setCell(row, Type, station);
    setCell(row, Quantity, QStringLiteral("1"));
    states_[row].foundCode = code;
    // The price depends on the rules' patient type: "I" takes the in-patient selling price, and
    // any other type takes the out-patient one.
    priceLine(row, ChargePricing::drugPrice(drug.Invent(), rules_.patientType));
}

void ChargeGrid::Update_Gross()
{
    const EntryGrid& grid = *controls_.grdInput;
    // The sum skips row 0, the captions, and covers rows 1 to the last.
    controls_.txtGross->setText(
        db::Sql::twoDecimals(grid.columnTotal(Amount, 1, grid.rowCount() - 1)));
}

// Every line with a code is recomputed, a line without one in between included; the cursor
// ends on the first line without a code, ready for the next item.
void ChargeGrid::Apply_Markup()
{
    EntryGrid& grid = *controls_.grdInput;
    // Enter on an empty Dept.ID cell recomputes nothing.
    if (grid.currentCol() == DeptId && cell(grid.currentRow(), DeptId).isEmpty())
        return;
    const double percent = markUp();
    const bool holiday = controls_.chkHoliday->isChecked();
    // Zero means no codeless line was seen, since row 0 holds the captions. For example, with
    // codes on rows 1, 2 and 4 of six rows, the cursor lands on row 3; with codes on every row, it
    // lands on the last row.
    int firstWithoutCode = 0;
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (!cell(row, Code).isEmpty())
            recomputeLine(row, percent, holiday);
        else if (firstWithoutCode == 0)
            firstWithoutCode = row;
    }
    grid.setCurrentRow(firstWithoutCode > 0 ? firstWithoutCode : grid.rowCount() - 1);
    grid.setCurrentCol(Code);
    Update_Gross();
}

// The price a look-up found, with the mark-up when it is on; without a price the line keeps
// no amount, so that it cannot be saved before the clerk types one.
void ChargeGrid::priceLine(int row, std::optional<double> price)
{
    if (!price) {
        setCell(row, Price, QString());
        setCell(row, Amount, QString());
        return;
    }
    setCell(row, Price, ChargePricing::amountText(*price));
    // The line is then recomputed with the current mark-up, and the gross is refreshed.
    recomputeLine(row, markUp(), controls_.chkHoliday->isChecked());
    Update_Gross();
}

// A line is recomputed from its own price and quantity; the lines are never looked up again,
// so quantities the clerk typed stay. A paid line keeps what was paid.
void ChargeGrid::recomputeLine(int row, double percent, bool holiday)
{
    // A paid line keeps its price and amount as loaded.
    if (states_.value(row).paid)
        return;
    // A line whose Price cell is not a number keeps whatever Amount it has.
    const std::optional<double> price = ChargePricing::number(cell(row, Price));
    if (!price)
        return;
    // A quantity that is not a number counts as 0. Under the mark-up with emptyQuantityIsOne, a
    // blank quantity counts as 1: price 100, blank quantity and 50% give 150.00, while without the
    // holiday box the amount is .00.
    double quantity = ChargePricing::number(cell(row, Quantity)).value_or(0);
    if (holiday && rules_.emptyQuantityIsOne && cell(row, Quantity).trimmed().isEmpty())
        quantity = 1;
    const ChargePricing::LineAmounts line =
        ChargePricing::lineAmounts(*price, quantity, holiday ? percent : 0);
    setCell(row, Amount, line.amount);
    // The price is rewritten in amount form, so "100" becomes "100.00".
    setCell(row, Price, line.price);
}

double ChargeGrid::markUp() const
{
    return ChargePricing::markUpPercent(controls_.txtMarkUp->text());
}

void ChargeGrid::holidayChanged()
{
    const bool holiday = controls_.chkHoliday->isChecked();
    // Unchecking hides the frame and re-enables cmdApply. Apply_Markup then recomputes every line
    // with no mark-up.
    controls_.fraMarkup->setVisible(holiday);
    if (!holiday)
        controls_.cmdApply->setEnabled(true);
    Apply_Markup();
}

void ChargeGrid::startWithMarkUp()
{
    // Checking an already checked box changes nothing, so in that case the recomputation runs
    // directly.
    if (controls_.chkHoliday->isChecked())
        holidayChanged();
    else
        controls_.chkHoliday->setChecked(true);
}

void ChargeGrid::loadLines(const ChargeLines& lines)
{
    makeRoomFor(int(lines.size()));
    states_.clear();
    for (qsizetype i = 0; i < lines.size(); ++i)
        writeLine(int(i) + 1, lines[i]);
    controls_.grdInput->setCurrentRow(1);
    Update_Gross();
}

void ChargeGrid::writeLine(int row, const ChargeLine& line)
{
    setCell(row, DeptId, line.deptId);
    setCell(row, Code, line.code);
    setCell(row, Description, line.description);
    setCell(row, Type, line.type);
    setCell(row, Quantity, ChargePricing::quantityText(line.quantity));
    setCell(row, Price, line.price ? ChargePricing::amountText(*line.price) : QString());
    // A paid line shows its stored amount even without a price; an unpriced, unpaid line shows
    // none.
    setCell(row, Amount,
            line.price || line.paid ? ChargePricing::amountText(line.amount) : QString());
    setCell(row, Revenue, line.revenue);
    // The loaded code counts as found, so loaded lines pass unsaveable() until their code is
    // edited.
    states_.insert(row, {line.code, line.nurseRequestNum, line.paid});
    // Priced, unpaid lines are recomputed here, so their stored amount gives way to price times
    // quantity under the current mark-up.
    recomputeLine(row, markUp(), controls_.chkHoliday->isChecked());
}

ChargeLines ChargeGrid::lines() const
{
    const EntryGrid& grid = *controls_.grdInput;
    ChargeLines lines;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // Codeless rows are skipped, but each line keeps its grid row. Quantity and amount that
        // are not numbers read as 0, which is why unsaveable() should be checked first.
        if (cell(row, Code).isEmpty())
            continue;
        const LineState state = states_.value(row);
        lines.append({
            .row = row,
            .deptId = cell(row, DeptId),
            .code = cell(row, Code),
            .description = cell(row, Description),
            .type = cell(row, Type),
            .quantity = ChargePricing::number(cell(row, Quantity)).value_or(0),
            .price = ChargePricing::number(cell(row, Price)),
            .amount = ChargePricing::number(cell(row, Amount)).value_or(0),
            .revenue = cell(row, Revenue),
            .nurseRequestNum = state.nurseRequestNum,
            .paid = state.paid,
        });
    }
    return lines;
}

QString ChargeGrid::unsaveable() const
{
    const EntryGrid& grid = *controls_.grdInput;
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString code = cell(row, Code);
        const QString line = QString::number(row);
        if (code.isEmpty()) {
            // A codeless row holding a description or an amount is an error; a codeless row with
            // both empty is skipped.
            if (!cell(row, Description).isEmpty() || !cell(row, Amount).isEmpty())
                return QStringLiteral("Line %1 has no item code; enter one or delete the line.")
                    .arg(line);
            continue;
        }
        // A code edited after its look-up no longer matches: if the look-up found X1 and the clerk
        // then typed X2, the line is rejected.
        if (code != states_.value(row).foundCode)
            return QStringLiteral("The item code \"%1\" on line %2 was not found.").arg(code, line);
        if (!ChargePricing::number(cell(row, Quantity)))
            return QStringLiteral("The quantity \"%1\" on line %2 is not a number.")
                .arg(cell(row, Quantity), line);
        // Price is not checked here, but an empty Amount fails, which is how an unpriced line is
        // blocked.
        if (!ChargePricing::number(cell(row, Amount)))
            return QStringLiteral("The amount \"%1\" on line %2 is not a number.")
                .arg(cell(row, Amount), line);
    }
    return {};
}

void ChargeGrid::makeRoomFor(int lineCount)
{
    EntryGrid& grid = *controls_.grdInput;
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setColumnCount(columnCount());
    // Two extra rows hold the captions and one empty line after the loaded lines.
    grid.setRowCount(lineCount + 2);
    grid.rebuild();
}

void ChargeGrid::onCellEntered()
{
    EntryGrid& grid = *controls_.grdInput;
    if (grid.currentCol() != Price)
        return;
    const int row = grid.currentRow();
    // Price is opened on entry only for an unpaid line whose code is not fixed-rate. The cursor is
    // set again after the column is opened or closed.
    if (states_.value(row).paid ||
        modHeartStart::IsFixedRate(*context_.session().connection, cell(row, Code)))
        grid.closeColumn(Price);
    else
        grid.openColumn(Price);
    grid.setCurrentCol(Price);
}

void ChargeGrid::onKeyPressed(int& keyCode)
{
    if (keyCode != enterKey)
        return;
    EntryGrid& grid = *controls_.grdInput;
    const int column = grid.currentCol();
    if (column == Code) {
        lookUpCurrentLine();
    } else if (column == Quantity || column == Price) {
        const int row = grid.currentRow();
        Apply_Markup();
        // Apply_Markup moves the cursor to the first codeless line, so the out-patient form puts
        // it back on the same Quantity cell.
        if (column == Quantity && rules_.quantityEnterStaysOnQuantity) {
            grid.setCurrentRow(row);
            grid.setCurrentCol(Quantity);
        }
    }
    Update_Gross();
}

void ChargeGrid::onAmountRequested()
{
    EntryGrid& grid = *controls_.grdInput;
    // Amount opens only under the rule, only on the Amount column and only for an unpaid line.
    if (rules_.amountOpensOnRequest && grid.currentCol() == Amount &&
        !states_.value(grid.currentRow()).paid)
        grid.openColumn(Amount);
}

// A paid line stays: it is what the receipt was paid for.
void ChargeGrid::onRowRemoveRequested()
{
    EntryGrid& grid = *controls_.grdInput;
    const int removed = grid.currentRow();
    if (states_.value(removed).paid)
        return;
    grid.removeRow(removed);
    // Rows below the removed one shift up by one, and the removed row's state is dropped. Removing
    // row 2 from states on rows 1, 2 and 3 leaves rows 1 and 2, the new row 2 holding old row 3's
    // state.
    QHash<int, LineState> moved;
    for (auto it = states_.cbegin(); it != states_.cend(); ++it)
        if (it.key() != removed)
            moved.insert(it.key() > removed ? it.key() - 1 : it.key(), it.value());
    states_ = moved;
    Update_Gross();
}

void ChargeGrid::acceptCode(int row, const QString& code)
{
    // This lets unsaveable() accept a typed code that no look-up confirmed.
    states_[row].foundCode = code;
}

void ChargeGrid::enableSaving()
{
    controls_.cmdSave->setEnabled(true);
    controls_.cmdSavePrint->setEnabled(true);
}

QString ChargeGrid::cell(int row, int column) const
{
    return controls_.grdInput->cellText(row, column);
}

void ChargeGrid::setCell(int row, int column, const QString& text)
{
    controls_.grdInput->setCellText(row, column, text);
}
