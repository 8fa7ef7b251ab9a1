/*
 * A dialog for choosing an in-patient or cash patient by name. It leaves the chosen number in
 * hospNumber_ and whether it was cancelled in isCancel_. Form_Load turns on auto search, so each
 * edit of the box re-runs List, which asks clsAssessInfo::PatientList with listOption_ and the box
 * text and refills the grid. OK refuses a numeric admission that is not under cash basis.
 * Otherwise it records the number and accepts, taking column 1 instead for "CASH" rows. An event
 * filter on the box, the grid and the grid's viewport handles focus, resizing and Up keys.
 * isCancel_ ends false only after a successful OK.
 */
#include "frmPatientList.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "Navigator.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsAssessInfo.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using db::Sql;

namespace {

// Every button is made without auto-default, so Enter in the search box reaches the search handler
// instead of pressing a dialog button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    made->setToolTip(tip);
    made->setAutoDefault(false);
    return made;
}

// True when the trimmed text parses as a number: "12345" is true, while "CASH" and an empty string
// are false.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

frmPatientList::frmPatientList(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmPatientList"));
    setWindowTitle(QStringLiteral("Patient List ( IN-PATIENT )"));
    auto* fraSearch =
        new QGroupBox(QStringLiteral("&1. Type first few letters of first name."), this);
    txtSearch_ = new QLineEdit(fraSearch);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    // The box takes at most 20 characters.
    txtSearch_->setMaxLength(20);
    context_.session().keyPress->capitalise(txtSearch_);
    // The filter selects all of the box's text when it gains focus.
    txtSearch_->installEventFilter(this);
    SearchBox::install(txtSearch_, {.enter = [this] { List(); },
                                    .down =
                                        [this] {
                                            grdPatient_->setFocus();
                                            return true;
                                        }});
    cmdFind_ = new QToolButton(fraSearch);
    cmdFind_->setObjectName(QStringLiteral("cmdFind"));
    cmdFind_->setText(QStringLiteral("Find"));
    cmdFind_->setToolTip(QStringLiteral("Find Name"));
    auto* searchRow = new QHBoxLayout(fraSearch);
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdFind_);
    auto* fraList = new QGroupBox(QStringLiteral("&2. Select patient then click OK button."), this);
    grdPatient_ = new PatientGrid(fraList);
    grdPatient_->setObjectName(QStringLiteral("grdPatient"));
    grdPatient_->installEventFilter(this);
    // The viewport is watched so that column widths are recomputed when it is resized.
    grdPatient_->viewport()->installEventFilter(this);
    (new QVBoxLayout(fraList))->addWidget(grdPatient_);
    chkAutoSearch_ = new QCheckBox(QStringLiteral("&Auto search"), this);
    chkAutoSearch_->setObjectName(QStringLiteral("chkAutoSearch"));
    cmdAddWalkin_ = button(this, "cmdAddWalkin", QStringLiteral("Add Walkin"), QString());
    QPushButton* cmdOK = button(this, "cmdOK", QStringLiteral("&OK"), QStringLiteral("Ok"));
    QPushButton* cmdExit =
        button(this, "cmdExit", QStringLiteral("E&xit"), QStringLiteral("Close Window"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkAutoSearch_);
    buttons->addStretch(1);
    for (QPushButton* widget : {cmdAddWalkin_, cmdOK, cmdExit})
        buttons->addWidget(widget);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);
    resize(860, 480);

    // Find is disabled while auto search is on, because every edit already runs List.
    connect(chkAutoSearch_, &QCheckBox::toggled, cmdFind_, &QWidget::setDisabled);
    connect(cmdFind_, &QToolButton::clicked, this, &frmPatientList::List);
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] {
        if (chkAutoSearch_->isChecked())
            List();
    });
    connect(grdPatient_, &PatientGrid::picked, this, &frmPatientList::OK);
    // The previous cell's colours are reset before the new current cell is highlighted, so only
    // one cell stays marked.
    connect(grdPatient_, &PatientGrid::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) {
                grdPatient_->setCellBackground(previousRow, previousColumn, QBrush());
                grdPatient_->setCellForeground(previousRow, previousColumn, QBrush());
                HighlightCurrentCell(*grdPatient_, true);
            });
    connect(cmdOK, &QPushButton::clicked, this, &frmPatientList::OK);
    connect(cmdExit, &QPushButton::clicked, this, &frmPatientList::reject);
    connect(cmdAddWalkin_, &QPushButton::clicked, this, &frmPatientList::AddWalkin);
}

void frmPatientList::Form_Load()
{
    chkAutoSearch_->setChecked(true);
    // Add Walkin is offered only for list option 1.
    cmdAddWalkin_->setEnabled(listOption_ == 1);
    // Preset to true, so any close before a successful OK counts as cancelled.
    isCancel_ = true;
    // An empty search string lists at once. Otherwise, setting the text emits textChanged, and
    // with auto search now on that runs List, so no explicit call is needed.
    if (searchString_.isEmpty())
        List();
    else
        txtSearch_->setText(searchString_);
}

void frmPatientList::List()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        BusyPointer busy;
        clsAssessInfo info(*context_.session().connection);
        std::optional<db::RowSet> found = info.PatientList(listOption_, 1, txtSearch_->text());
        // When PatientList returns no value, the grid is emptied.
        if (!found) {
            grdPatient_->clearRows();
            return;
        }
        grdPatient_->fill(*found);
        // Headings are set after fill, so they replace whatever fill put there.
        grdPatient_->setHeadings(
            QStringLiteral("<Admission No. |<Hospital No. |<Last Name|<First Name |<Middle Name"));
        setColumnWidths();
        grdPatient_->setCurrentCell(0, 0);
        HighlightCurrentCell(*grdPatient_, true);
    });
}

void frmPatientList::setColumnWidths()
{
    // Each column gets a sixth of the viewport width. Columns 2 to 4 get 100 twips more, and
    // column 6 gets 1000 twips more. With an 840-pixel viewport, a sixth is 140 pixels. Only the
    // columns the grid actually has are set, up to seven.
    const int sixth = grdPatient_->viewport()->width() / 6;
    const int twips100 = grdPatient_->pixelsFromTwips(100);
    const int widths[] = {sixth,
                          sixth,
                          sixth + twips100,
                          sixth + twips100,
                          sixth + twips100,
                          sixth,
                          sixth + grdPatient_->pixelsFromTwips(1000)};
    for (int column = 0; column < 7 && column < grdPatient_->columnCount(); ++column)
        grdPatient_->setColumnWidth(column, widths[column]);
}

void frmPatientList::OK()
{
    if (grdPatient_->rowCount() == 0 || grdPatient_->currentRow() < 0)
        return;
    const QString admission = grdPatient_->currentText(0);
    // A row whose column 0 reads exactly "CASH" skips the cash-basis check and returns its
    // column-1 text.
    const bool cash = admission == QLatin1String("CASH");
    bool refused = false;
    if (!DatabaseBoundary::run(context_.prompt(), [&] {
            // Only a numeric admission number is checked, so a non-numeric one passes unchecked. A
            // database failure makes run return false, and the dialog then stays open.
            refused = !cash && isNumber(admission) && !underCashBasis(admission);
        }))
        return;
    if (refused) {
        context_.prompt().tell(
            QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."),
            QStringLiteral("Message Alert"), QMessageBox::Information);
        return;
    }
    isCancel_ = false;
    hospNumber_ = cash ? grdPatient_->currentText(1) : admission;
    accept();
}

// An admission without its further data row is taken as not under cash basis.
bool frmPatientList::underCashBasis(const QString& admission)
{
    db::RowSet more = context_.session().connection->open(
        QStringLiteral("Select top 1 * from patient_data..tbPatient2 where Idnum = ") +
        Sql::quote(admission));
    // True only when the row exists and OkeyLR is non-zero, so a missing row refuses the charge.
    return more.count() > 0 && more.field(QStringLiteral("OkeyLR")).toInt() != 0;
}

void frmPatientList::AddWalkin()
{
    // The dialog closes as cancelled before the walk-in registration opens.
    isCancel_ = true;
    QDialog::reject();
    context_.navigator().openWalkInRegistration();
}

void frmPatientList::reject()
{
    isCancel_ = true;
    QDialog::reject();
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSearch_, &QLineEdit::selectAll);
    if (watched == grdPatient_ && event->type() == QEvent::FocusIn)
        HighlightCurrentCell(*grdPatient_, true);
    // The widths are shares of the list's width, which is known only once it is laid out.
    if (grdPatient_ && watched == grdPatient_->viewport() && event->type() == QEvent::Resize)
        setColumnWidths();
    // Any event other than a key press passes straight on to the dialog.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // On the first row, or with no current row, Up or PageUp moves focus back to the search box
    // and consumes the key.
    if (watched == grdPatient_ && grdPatient_->currentRow() <= 0 &&
        (key == Qt::Key_Up || key == Qt::Key_PageUp)) {
        txtSearch_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
