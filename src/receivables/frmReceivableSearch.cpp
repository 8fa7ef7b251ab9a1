/*
 * A modal patient search for late charges. Enter in txtSearch sends the typed text to the
 * billed-patient listing and fills grdTable with the rows. Select takes the picked admission
 * number, checks the account's Latecharges flag and opens frmReceivableEntry for it, closing the
 * search once the entry ends. DatabaseBoundary catches failures in Search and Select and tells
 * them to the clerk.
 */
#include "frmReceivableSearch.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "LateCharges.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmReceivableEntry.h"
#include "ui/BusyPointer.h"
#include "ui/DatabaseBoundary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Nine columns carry headings; layOutColumns gives the other fifteen zero width.
constexpr int columnCount = 24;

} // namespace

frmReceivableSearch::frmReceivableSearch(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmReceivableSearch"));
    setWindowTitle(QString());
    auto* title = new QLabel(QStringLiteral("Search Patient"));
    title->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold"));
    cmbSearch = new QComboBox;
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    // Search does not read the chosen item; only the typed text is sent.
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    context_.session().keyPress->capitalise(txtSearch);
    // This dialog's eventFilter handles Enter and Down in the box.
    txtSearch->installEventFilter(this);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"));
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    // Hidden, and not read by the search.
    chkCurrent->hide();

    auto* list = new QGroupBox(QStringLiteral("Patient List"));
    grdTable = new PatientGrid;
    grdTable->setObjectName(QStringLiteral("grdTable"));
    (new QVBoxLayout(list))->addWidget(grdTable);
    cmdSelect = new QPushButton(QStringLiteral("&Select"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    // Select stays disabled until a search returns rows.
    cmdSelect->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 4);
    layout->addWidget(cmbSearch, 1, 0);
    layout->addWidget(txtSearch, 1, 1);
    layout->addWidget(chkCurrent, 1, 2);
    layout->addWidget(list, 2, 0, 1, 4);
    layout->addWidget(cmdSelect, 3, 2);
    layout->addWidget(cmdClose, 3, 3);
    layout->setColumnStretch(1, 1);
    resize(900, 460);
    layOutColumns();

    Prompt& prompt = context_.prompt();
    // Clicking Select and picking a row both run Select under the boundary, and the signals'
    // arguments are dropped.
    connect(cmdSelect, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { Select(); }));
    connect(grdTable, &PatientGrid::picked, this,
            DatabaseBoundary::guarded(prompt, [this] { Select(); }));
    connect(cmdClose, &QPushButton::clicked, this, &frmReceivableSearch::reject);
}

void frmReceivableSearch::open(AppContext& context, QWidget* parent)
{
    // Lives on the stack, and run returns after the dialog closes.
    frmReceivableSearch search(context, parent);
    context.dialogs().run(search);
}

void frmReceivableSearch::layOutColumns()
{
    grdTable->setColumnCount(columnCount);
    grdTable->setHeadings(QStringLiteral(
        " |Hosp. #|Adm. #|Last Name|First Name|Middle Name|Room #|Adm. Date|Dcr. Date"));
    QList<int> widths{200, 1000, 1000, 2000, 2000, 2000, 1000, 1800, 1800};
    // Nine given widths are padded with zeros up to 24, hiding the remaining columns.
    while (widths.size() < columnCount)
        widths.append(0);
    grdTable->setColumnWidthsTwips(widths);
}

// Only the typed text is sent: the database decides what it matches.
void frmReceivableSearch::Search()
{
    // A failing query is told by the boundary and leaves the grid and the Select button as they
    // were.
    DatabaseBoundary::run(context_.prompt(), [this] {
        const BusyPointer busy;
        db::RowSet found = context_.session().connection->open(
            QStringLiteral("LABORATORY..spGlobal_BilledPatients ") +
                db::Sql::quote(txtSearch->text()),
            db::Cursor::Client);
        if (found.eof())
            grdTable->clearRows();
        else
            grdTable->fill(found, 1, true);
        // Applied again after filling, because fill can change the column layout.
        layOutColumns();
        cmdSelect->setEnabled(grdTable->rowCount() > 0);
        // Column 1 is the first visible data column, since column 0 is the narrow unheaded one.
        if (grdTable->rowCount() > 0)
            grdTable->setCurrentCell(0, 1);
    });
}

void frmReceivableSearch::Select()
{
    // Column 2 is headed Adm. #; a blank number does nothing.
    const QString idNum = grdTable->currentText(2).trimmed();
    if (idNum.isEmpty())
        return;
    const std::optional<bool> allowed = LateCharges::allowed(*context_.session().connection, idNum);
    // None means no such account, false means it is closed, and only true opens the entry.
    if (!allowed) {
        context_.prompt().tell(QStringLiteral("Patient's account cannot be found."),
                               QStringLiteral("Message"), QMessageBox::Information);
        return;
    }
    if (!*allowed) {
        context_.prompt().tell(
            QStringLiteral("Patient`s account has already been closed.\r\n"
                           "If you have charges to make, pls. notify the Credit/Collections "
                           "for further instructions."),
            QStringLiteral("Message"), QMessageBox::Information);
        return;
    }
    // The entry runs modally over the search, and the search is accepted only after it closes; a
    // failure while the entry opens skips accept and is told by the boundary.
    frmReceivableEntry::open(context_, idNum, this);
    accept();
}

bool frmReceivableSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Search();
            return true;
        }
        // Down moves into the list only when it has rows; otherwise the key goes on to the box.
        if (key == Qt::Key_Down && grdTable->rowCount() > 0) {
            grdTable->setFocus();
            grdTable->setCurrentCell(0, 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReceivableSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown, the cursor starts in the search box.
    txtSearch->setFocus();
}
