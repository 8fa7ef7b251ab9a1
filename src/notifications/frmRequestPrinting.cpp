/*
 * Lists the out-patient requests waiting to be printed, searches them and prints one. load fetches
 * every request with the procedure's fourth argument '4'. Search fetches by hospital number,
 * admission number or last name with '1', '2' or '3'. Both hand the rows to showRows, which lays
 * out the grid and applies the show-printed setting. Print marks the current request printed, runs
 * the request report and reloads the full list. Keys typed in the search box pass through
 * eventFilter and filterKey, and every change of its text searches again.
 */
#include "frmRequestPrinting.h"

#include "AppContext.h"
#include "PatientGrid.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using db::Sql;

namespace {

// Grid column indices; Printed, RequestNum and ItemID have no headings and zero width but hold the
// values that Print and showPrinted read.
enum Column {
    HospNum,
    IdNum,
    PatientName,
    Examination,
    Quantity,
    Amount,
    Printed,
    RequestNum,
    ItemID
};
// The order matches the combo box items, so the current index picks the search; -1 means none was
// chosen.
enum SearchBy { ByAdmission, ByLastName, ByHospitalNumber };

// Each heading begins with an alignment mark that showRows strips off: '^' centres, '>' aligns
// right and anything else aligns left, e.g. "^Hospital # " shows centred as "Hospital # ".
const QString headings =
    QStringLiteral("^Hospital # |^Adm. # |<Patient Name |<Examination |^Quantity |>Amount");

Qt::Alignment alignmentOf(QChar mark)
{
    if (mark == QLatin1Char('^'))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (mark == QLatin1Char('>'))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

frmRequestPrinting::frmRequestPrinting(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmRequestPrinting"));
    setWindowTitle(QStringLiteral("Request for Printing"));
    cboSearchBy_ = new QComboBox(this);
    cboSearchBy_->setObjectName(QStringLiteral("cboSearchBy"));
    cboSearchBy_->addItems({QStringLiteral("1 - Admission #"), QStringLiteral("2 - LastName"),
                            QStringLiteral("3 - Hospital #")});
    // No search kind is chosen at first, so the search box stays disabled until one is activated.
    cboSearchBy_->setCurrentIndex(-1);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setEnabled(false);
    txtSearch_->installEventFilter(this);
    auto* cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    grdRequest_ = new PatientGrid(this);
    grdRequest_->setObjectName(QStringLiteral("grdRequest"));
    chkShowPrinted_ = new QCheckBox(QStringLiteral("Show Printed Request"), this);
    chkShowPrinted_->setObjectName(QStringLiteral("chkShowPrinted"));
    auto* cmdPrint = new QPushButton(QStringLiteral("PRINT"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    auto* cmdExit = new QPushButton(QStringLiteral("EXIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("SEARCH BY: "), this), 0, 0);
    layout->addWidget(cboSearchBy_, 0, 1);
    layout->addWidget(txtSearch_, 0, 2);
    layout->addWidget(cmdSearch, 0, 3);
    layout->addWidget(grdRequest_, 1, 0, 1, 6);
    layout->addWidget(chkShowPrinted_, 2, 0, 1, 2);
    layout->addWidget(cmdPrint, 2, 4);
    layout->addWidget(cmdExit, 2, 5);
    layout->setColumnStretch(2, 1);
    resize(900, 480);

    const auto search = DatabaseBoundary::guarded(context_.prompt(), [this] { Search(); });
    connect(cboSearchBy_, &QComboBox::activated, this, [this] {
        txtSearch_->setEnabled(true);
        txtSearch_->setFocus();
    });
    // Every edit of the text searches, including text that filterKey inserts.
    connect(txtSearch_, &QLineEdit::textChanged, this, search);
    connect(cmdSearch, &QPushButton::clicked, this, search);
    connect(chkShowPrinted_, &QCheckBox::toggled, this, &frmRequestPrinting::showPrinted);
    connect(cmdPrint, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { Print(); }));
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRequestPrinting::load()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        db::RowSet rows = context_.session().connection->open(
            QStringLiteral("Clinical_Area..sp_Laser_GetPrintingRequest '','','','4'"));
        showRows(rows);
    });
}

void frmRequestPrinting::showRows(db::RowSet& rows)
{
    const QStringList titles = headings.split(QLatin1Char('|'));
    // Nine columns, though only six have headings; the other three still hold the fields that
    // Print and showPrinted read.
    grdRequest_->setColumnCount(ItemID + 1);
    QStringList texts;
    for (const QString& title : titles)
        texts.append(title.mid(1));
    grdRequest_->setHeadings(texts.join(QLatin1Char('|')));
    for (int column = 0; column < titles.size(); ++column) {
        const Qt::Alignment alignment = alignmentOf(titles[column].front());
        grdRequest_->setHeadingAlignment(column, alignment);
        grdRequest_->setColumnAlignment(column, alignment);
    }
    grdRequest_->fill(rows, 0, true);
    // Each amount text is parsed back to a number, 0 if it does not parse, and formatted again.
    for (int row = 0; row < grdRequest_->rowCount(); ++row)
        grdRequest_->setText(row, Amount,
                             Sql::groupedTwoDecimals(grdRequest_->text(row, Amount).toDouble()));
    grdRequest_->setColumnWidthsTwips({1000, 1000, 2600, 3000, 1000, 1000, 0, 0, 0});
    // Called last so a fresh fill follows the checkbox, hiding or colouring the printed rows.
    showPrinted();
}

// Printed requests show in blue at a row's height when asked for; otherwise they are hidden.
void frmRequestPrinting::showPrinted()
{
    const bool shown = chkShowPrinted_->isChecked();
    for (int row = 0; row < grdRequest_->rowCount(); ++row) {
        if (grdRequest_->text(row, Printed) != QLatin1String("Y"))
            continue;
        // Printed rows are hidden while the box is unchecked; a hidden row keeps its earlier
        // colour but is recoloured whenever it is shown again.
        grdRequest_->setRowHidden(row, !shown);
        if (!shown)
            continue;
        grdRequest_->setRowHeight(row, grdRequest_->pixelsFromTwips(240));
        for (int column = 0; column < grdRequest_->columnCount(); ++column)
            grdRequest_->setCellForeground(row, column, QColor(75, 146, 197));
    }
}

void frmRequestPrinting::Search()
{
    const QString text = txtSearch_->text();
    QString statement;
    switch (cboSearchBy_->currentIndex()) {
    case ByAdmission:
        statement = QStringLiteral("Clinical_Area..sp_Laser_GetPrintingRequest '',") +
                    Sql::quote(text) + QStringLiteral(",'','2'");
        break;
    case ByLastName:
        statement = QStringLiteral("Clinical_Area..sp_Laser_GetPrintingRequest '','',") +
                    Sql::quote(text) + QStringLiteral(",'3'");
        break;
    case ByHospitalNumber:
        statement = QStringLiteral("Clinical_Area..sp_Laser_GetPrintingRequest ") +
                    Sql::quote(text) + QStringLiteral(",'','','1'");
        break;
    default:
        return;
    }
    db::RowSet rows = context_.session().connection->open(statement);
    // An empty result keeps the rows already shown and only reapplies the show-printed setting, so
    // a name that matches nothing leaves the last matches in place.
    if (rows.count() > 0)
        showRows(rows);
    else
        showPrinted();
}

void frmRequestPrinting::Print()
{
    const int row = grdRequest_->currentRow();
    // A hidden row, which is a printed one while the box is unchecked, cannot be printed.
    if (row < 0 || grdRequest_->isRowHidden(row))
        return;
    if (grdRequest_->text(row, Printed) == QLatin1String("Y")) {
        context_.prompt().tell(QStringLiteral("Item was already Printed"),
                               modHeartStart::programTitle);
        return;
    }
    const QString requestNum = grdRequest_->text(row, RequestNum);
    // The request is marked printed by item, request number and admission number before the report
    // runs, so the reload hides it unless printed rows are shown.
    context_.session().connection->execute(
        QStringLiteral(
            "Update PATIENT_DATA..tbOPDCommunicationfile set Printed = 'Y' where ItemID = ") +
        Sql::quote(grdRequest_->text(row, ItemID)) + QStringLiteral(" and  RequestNum = ") +
        Sql::quote(requestNum) + QStringLiteral(" and IDNum = ") +
        Sql::quote(grdRequest_->text(row, IdNum)));
    ReportRunner& reports = context_.reports();
    // The report takes the request number and "LR" and is shown only when preparing it succeeds.
    if (reports.PrepareReport(ProgramFolder::file(QStringLiteral("\\OPDRequestPrinting.rpt")),
                              {requestNum, QStringLiteral("LR")}))
        reports.ShowReport(false, QStringLiteral("Request Printing"));
    // Reloading returns to the full list and drops the current search.
    load();
}

bool frmRequestPrinting::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the search box are filtered; a true result from filterKey swallows the
    // key.
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Hospital numbers take digits only; names and admission numbers take capitals, and an
// apostrophe becomes a blank. Enter searches.
bool frmRequestPrinting::filterKey(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter searches at once under the boundary and is swallowed.
        DatabaseBoundary::run(context_.prompt(), [this] { Search(); });
        return true;
    }
    const QString typed = key->text();
    // Empty text and control characters, Backspace among them, pass through untouched.
    if (typed.isEmpty() || !typed.front().isPrint())
        return false;
    if (cboSearchBy_->currentIndex() == ByHospitalNumber)
        return !typed.front().isDigit();
    // Otherwise an apostrophe becomes a blank and letters go to capitals: "a" is swallowed and "A"
    // is inserted in its place, while a key already in its final form, such as "B" or "5", passes
    // through.
    const QString replaced = typed == QLatin1String("'") ? QStringLiteral(" ") : typed.toUpper();
    if (replaced == typed)
        return false;
    txtSearch_->insert(replaced);
    return true;
}
