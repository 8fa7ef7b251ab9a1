/*
 * Shows the lines of one credit memo, given its reference and receipt numbers, and raises credit
 * memo advices from them. The opener calls setRefNum and setORNumber and then load(). load() fills
 * the header, fetches the lines and colours each row by the state CreditMemoAdvice reports for it.
 * selected_ is shared state: load() sets its employee, reference and receipt fields, and
 * selectLine() overwrites its item fields from a grid row. Save/Print raises the advice for the
 * current row, prints a slip and then reloads and re-marks the lines.
 */
#include "frmCreditMemo.h"

#include "AppContext.h"
#include "PatientGrid.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using State = CreditMemoAdvice::State;
using db::Sql;
// Column indexes from 0. The picture column is 250 twips wide. Amount (5) and advice (8) are
// hidden with width 0, yet selectLine and adviceOf still read them.
constexpr int pictureColumn = 0;
constexpr int codeColumn = 2;
constexpr int quantityColumn = 4;
constexpr int amountColumn = 5;
constexpr int adviceColumn = 8;
// The row colours for Waiting and Processed lines. NotRaised lines keep the grid's own colours,
// and clickedText marks a clicked cell on such a line.
const QColor waitingBack(22, 124, 146);
const QColor processedBack(192, 213, 239);
const QColor clickedText(63, 164, 9);

// The pictures of the three states: a check mark, a cross, an empty circle.
QPixmap picture(State advice)
{
    // The pixmap is 16 by 16 and transparent, so only the stroke shows. Waiting gives a green
    // check mark, Processed a red cross and NotRaised a grey circle.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (advice) {
    case State::Waiting:
        painter.setPen(QPen(QColor(0, 128, 0), 2.5));
        painter.drawPolyline(QPolygonF({{3, 8}, {7, 12}, {13, 3}}));
        break;
    case State::Processed:
        painter.setPen(QPen(QColor(192, 0, 0), 2.5));
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
        break;
    case State::NotRaised:
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    return pixmap;
}

QPushButton* flatButton(const char* name, const QString& caption)
{
    auto* push = new QPushButton(caption);
    push->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, the button does not become the dialog's default when it has focus, so
    // Enter does not press it.
    push->setAutoDefault(false);
    push->setFlat(true);
    push->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(90, 158, 233); "
                       "padding: 4px 12px; }"
                       "QPushButton:hover { background-color: rgb(254, 179, 150); }"));
    return push;
}

} // namespace

frmCreditMemo::frmCreditMemo(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint)
    , context_(context)
{
    setObjectName(QStringLiteral("frmCreditMemo"));
    buildControls();
}

void frmCreditMemo::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* band = new QWidget;
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background-color: rgb(192, 213, 239)"));
    auto* bandLayout = new QHBoxLayout(band);
    LblName = new QLabel;
    LblName->setObjectName(QStringLiteral("LblName"));
    LblName->setStyleSheet(QStringLiteral("color: red; font-size: 16pt; font-weight: bold"));
    lblOR = new QLabel;
    lblOR->setObjectName(QStringLiteral("lblOR"));
    bandLayout->addWidget(LblName, 1);
    bandLayout->addWidget(lblOR);
    layout->addWidget(band);

    grdTable = new PatientGrid;
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setMinimumSize(600, 240);
    // The filter lets eventFilter re-run markLines whenever the grid loses focus.
    grdTable->installEventFilter(this);
    layout->addWidget(grdTable, 1);

    auto* bottom = new QHBoxLayout;
    // The legend order and pictures match the three states drawn by picture().
    for (const auto& [advice, text] : {
             std::pair{State::Waiting, QStringLiteral("Being Process by Cashier")},
             std::pair{State::Processed, QStringLiteral("Processed")},
             std::pair{State::NotRaised, QStringLiteral("UnProcess")},
         }) {
        auto* mark = new QLabel;
        mark->setPixmap(picture(advice));
        bottom->addWidget(mark);
        bottom->addWidget(new QLabel(text));
    }
    bottom->addStretch();
    auto* fltSave = flatButton("fltSave", QStringLiteral("Save/Print"));
    auto* fltCancel = flatButton("fltCancel", QStringLiteral("Cancel"));
    bottom->addWidget(fltSave);
    bottom->addWidget(fltCancel);
    layout->addLayout(bottom);

    Prompt& prompt = context_.prompt();
    connect(fltSave, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { fltSave_Click(); }));
    connect(fltCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdTable, &PatientGrid::cellClicked, this, [this](int row, int column) {
        // row and column are captured by reference, so run must call the lambda before this slot
        // returns.
        DatabaseBoundary::run(context_.prompt(), [&] { lineClicked(row, column); });
    });
}

void frmCreditMemo::setColumnWidths()
{
    // Ten widths; columns 5 to 9 are hidden.
    grdTable->setColumnWidthsTwips({250, 1000, 1000, 4000, 800, 0, 0, 0, 0, 0});
}

void frmCreditMemo::load()
{
    // These fields are filled once per load. selectLine later changes only the item fields, so
    // refNum_ and orNumber_ must already be set.
    selected_.employeeCode = context_.session().EmployeeCode;
    selected_.refNum = refNum_;
    selected_.orNumber = orNumber_;
    // A temporary CreditMemoAdvice over the session connection looks up the patient name from the
    // receipt and reference numbers.
    LblName->setText(
        CreditMemoAdvice(*context_.session().connection).patientName(orNumber_, refNum_));
    lblOR->setText(orNumber_);
    loadLines();
    markLines();
}

void frmCreditMemo::loadLines()
{
    // The three arguments go in this order: reference number, the literal "LR", receipt number.
    db::RowSet lines = context_.session().connection->open(
        QStringLiteral("Clinical_Area..sp_Laser_Get_CreditMemo_Details ") +
            Sql::quoteList({refNum_, QStringLiteral("LR"), orNumber_}),
        db::Cursor::Client);
    grdTable->clearRows();
    grdTable->fill(lines);
    setColumnWidths();
    if (grdTable->rowCount() > 0)
        selectLine(0);
}

State frmCreditMemo::adviceOf(int row) const
{
    // Each call builds a new CreditMemoAdvice and asks stateOf with the row's advice number and
    // item code, so markLines makes one stateOf call per row.
    return CreditMemoAdvice(*context_.session().connection)
        .stateOf(grdTable->text(row, adviceColumn), grdTable->text(row, codeColumn));
}

void frmCreditMemo::markLines()
{
    for (int row = 0; row < grdTable->rowCount(); ++row) {
        const State advice = adviceOf(row);
        for (int column = 0; column < grdTable->columnCount(); ++column) {
            // Waiting rows get the teal background and button-coloured text in every column, and
            // Processed rows only the light blue background. NotRaised rows are left untouched, so
            // a cell lit by lineClicked keeps its highlight.
            if (advice == State::Waiting) {
                grdTable->setCellBackground(row, column, waitingBack);
                grdTable->setCellForeground(row, column,
                                            QApplication::palette().color(QPalette::Button));
            } else if (advice == State::Processed) {
                grdTable->setCellBackground(row, column, processedBack);
            }
        }
        // The icon is set for every row, whatever its state.
        grdTable->setCellIcon(row, pictureColumn, picture(advice));
    }
    // Every run, including each focus-out of the grid, moves the current cell back to row 0 in the
    // code column.
    if (grdTable->rowCount() > 0)
        grdTable->setCurrentCell(0, codeColumn);
}

void frmCreditMemo::selectLine(int row)
{
    selected_.itemId = grdTable->text(row, codeColumn);
    selected_.adviseNo = grdTable->text(row, adviceColumn);
    // Text that is not a number converts to 0.
    selected_.quantity = grdTable->text(row, quantityColumn).toInt();
    selected_.amount = grdTable->text(row, amountColumn).toDouble();
}

void frmCreditMemo::lineClicked(int row, int column)
{
    selectLine(row);
    // The line is always recorded in selected_; only a NotRaised line gets the click colours, and
    // only in the clicked cell.
    if (adviceOf(row) != State::NotRaised)
        return;
    grdTable->setCellBackground(row, column, QApplication::palette().color(QPalette::Highlight));
    grdTable->setCellForeground(row, column, clickedText);
}

bool frmCreditMemo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdTable && event->type() == QEvent::FocusOut)
        DatabaseBoundary::run(context_.prompt(), [this] { markLines(); });
    // The base filter still runs, so the focus-out reaches the grid as usual.
    return QDialog::eventFilter(watched, event);
}

void frmCreditMemo::fltSave_Click()
{
    const int row = grdTable->currentRow();
    if (row < 0)
        return;
    // selected_ is refreshed from the current row so the advice is raised for the line the grid
    // shows.
    selectLine(row);
    QString adviceNo;
    try {
        adviceNo = CreditMemoAdvice(*context_.session().connection).raise(selected_);
    } catch (const db::Error& error) {
        context_.prompt().tell(QStringLiteral("The credit memo advice was not saved; nothing was "
                                              "written.\n\n") +
                                   error.message(),
                               QStringLiteral("Warning"), QMessageBox::Warning);
        return;
    }
    // An empty advice number ends quietly, without a slip or a reload.
    if (adviceNo.isEmpty())
        return;
    printSlip(adviceNo);
    // Reloading and re-marking shows the new advice in its state.
    loadLines();
    markLines();
}

void frmCreditMemo::printSlip(const QString& adviceNo)
{
    ReportRunner& reports = context_.reports();
    // The report gets three values in order: receipt number, new advice number and the patient
    // name shown in LblName. It is shown only if PrepareReport returns true.
    if (reports.PrepareReport(ProgramFolder::file(QStringLiteral("\\CashCM_Slip.rpt")),
                              {orNumber_, adviceNo, LblName->text()}))
        reports.ShowReport(false, QString(), false);
}
