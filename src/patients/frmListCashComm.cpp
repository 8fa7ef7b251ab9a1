/*
 * Lists cash receipt links that match a typed name and hands the chosen one to the patient list
 * window. Enter in the name box and the "..." button both run Search. Search calls the search
 * procedure, fills the grid and reformats the amount column as money, keeping the raw number as
 * cell data. A double click or the Choose button passes that row's receipt number, raw amount and
 * column-1 text to a patient list locked to walk-ins, then closes this window. Choose is enabled
 * only while the grid has a current row.
 */
#include "frmListCashComm.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "Navigator.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmListPatient.h"
#include "ui/BusyPointer.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using db::Sql;

namespace {

// Column of the receipt number, which is read as text and passed on exactly as the procedure
// returned it.
constexpr int receiptColumn = 4;
// Column of the amount. Search replaces its text with a money format, so the numeric value is kept
// as cell data and read back from there.
constexpr int amountColumn = 5;

} // namespace

frmListCashComm::frmListCashComm(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmListCashComm"));
    setWindowTitle(QStringLiteral("List of Cash Patients"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    context_.session().keyPress->capitalise(txtName_);
    // Enter runs a search. Down always moves focus to the grid, even when the grid is empty.
    SearchBox::install(txtName_, {.enter = [this] { Search(); },
                                  .down =
                                      [this] {
                                          grdCashPatient_->setFocus();
                                          return true;
                                      }});
    auto* cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    grdCashPatient_ = new PatientGrid(this);
    grdCashPatient_->setObjectName(QStringLiteral("grdCashPatient"));
    cmdChoose_ = new QPushButton(QStringLiteral("&Choose"), this);
    cmdChoose_->setObjectName(QStringLiteral("cmdChoose"));
    // Starts disabled. The grid's current-row signal enables it once a row is current, and an
    // empty search disables it again.
    cmdChoose_->setEnabled(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name of Patient"), this), 0, 0);
    layout->addWidget(txtName_, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(grdCashPatient_, 1, 0, 1, 4);
    layout->addWidget(
        new QLabel(QStringLiteral("Double click patient or Click button to choose."), this), 2, 0,
        1, 2);
    layout->addWidget(cmdChoose_, 2, 2);
    layout->addWidget(cmdCancel, 2, 3);
    layout->setColumnStretch(1, 1);
    setFixedSize(QSize(1000, 440));

    connect(cmdSearch, &QPushButton::clicked, this, &frmListCashComm::Search);
    connect(grdCashPatient_, &PatientGrid::currentCellChanged, this,
            [this](int row) { cmdChoose_->setEnabled(row >= 0); });
    connect(grdCashPatient_, &PatientGrid::picked, this, &frmListCashComm::Choose);
    connect(cmdChoose_, &QPushButton::clicked, this, &frmListCashComm::Choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
}

// Amounts show as money; the receipt number beside them stays as issued, digits and all.
void frmListCashComm::Search()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        BusyPointer busy;
        db::RowSet found = context_.session().connection->open(
            QStringLiteral("Clinical_Area..sp_Laser_SearchCashLink ") +
            Sql::quote(txtName_->text()));
        // On no rows the old rows are cleared and Choose is disabled, so a row from an earlier
        // search cannot be chosen.
        if (found.count() < 1) {
            grdCashPatient_->clearRows();
            cmdChoose_->setEnabled(false);
            context_.prompt().tell(QStringLiteral("No data to process."),
                                   QStringLiteral("Message"));
            return;
        }
        grdCashPatient_->fill(found);
        for (int row = 0; row < grdCashPatient_->rowCount(); ++row) {
            // The text is parsed once and stored as cell data, because the formatted money text
            // written next need not parse back to the same number.
            const double value = grdCashPatient_->text(row, amountColumn).toDouble();
            grdCashPatient_->setCellData(row, amountColumn, value);
            grdCashPatient_->setText(row, amountColumn,
                                     Sql::groupedTwoDecimalsNoLeadingZero(value));
        }
        grdCashPatient_->setColumnAlignment(amountColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Seven widths in twips, one per column in the order the procedure returns them.
        grdCashPatient_->setColumnWidthsTwips({1500, 4500, 4000, 2000, 1500, 1200, 1000});
    });
}

void frmListCashComm::Choose()
{
    // A pick with no current row does nothing.
    const int row = grdCashPatient_->currentRow();
    if (row < 0)
        return;
    // The row is captured by value, so the patient list is opened for the row that was current
    // when Choose ran.
    DatabaseBoundary::run(context_.prompt(), [this, row] { openPatientList(row); });
}

// The list writes its opening activity as it is made.
void frmListCashComm::openPatientList(int row)
{
    Navigator& navigator = context_.navigator();
    // An open patient list is reused if the navigator has one by that object name. Otherwise a new
    // one is made, and its constructor writes the opening to the log.
    auto* list =
        qobject_cast<frmListPatient*>(navigator.findChildWindow(QStringLiteral("frmListPatient")));
    if (!list)
        list = new frmListPatient(context_);
    // The receipt number and raw amount become the walk-in cash link that the patient list passes
    // to its request entry.
    list->setCashOrNum(grdCashPatient_->text(row, receiptColumn));
    list->setCashPrice(grdCashPatient_->cellData(row, amountColumn).toDouble());
    // Locking the type to walk-in makes Process take the walk-in path, which is the only path that
    // uses the cash link.
    list->lockPatientType(frmListPatient::WalkIn);
    list->setSearchBy(frmListPatient::LastName);
    list->showAddCashPatient(true);
    // The column-1 text of the current row becomes a last-name search, which the list repeats each
    // time it is activated.
    list->setSearchText(grdCashPatient_->currentText(1));
    navigator.showChildWindow(list);
    // This window is deleted on close, so it is closed only after every value has been read from
    // its grid.
    closeChildWindow(this);
}
