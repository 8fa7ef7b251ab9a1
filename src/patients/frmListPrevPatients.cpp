/*
 * A modal dialog that lists earlier patients of a type ("I" or otherwise) and returns the id
 * number the user picks. pick builds the dialog on the stack with the active window as parent and
 * sets the type, option and search text. It then calls Form_Load, runs the dialog through the
 * app's dialog runner and returns Idnumber. The setters must come before Form_Load, because
 * Form_Load reads them to title the window, fill the box and list at once. Select stores the
 * trimmed column-2 text and accepts. Any reject, including Esc, clears the patient fields of the
 * shared clsFunction record.
 */
#include "frmListPrevPatients.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using db::Sql;

frmListPrevPatients::frmListPrevPatients(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmListPrevPatients"));
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    context_.session().keyPress->capitalise(txtSearch_);
    SearchBox::install(txtSearch_,
                       {.enter = [this] { List(); },
                        .down =
                            [this] {
                                // Down stays in the box while the grid is empty. Otherwise it
                                // focuses the grid, selects the current row (or row 0 when none is
                                // current) and scrolls that row to the top.
                                if (grdPatient_->rowCount() == 0)
                                    return false;
                                grdPatient_->setFocus();
                                grdPatient_->selectRow(std::max(grdPatient_->currentRow(), 0));
                                grdPatient_->scrollTo(grdPatient_->currentIndex(),
                                                      QAbstractItemView::PositionAtTop);
                                return true;
                            }});
    auto* cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setText(QStringLiteral("Search"));
    cmdSearch->setToolTip(QStringLiteral("Search Patient"));
    grdPatient_ = new PatientGrid(this);
    grdPatient_->setObjectName(QStringLiteral("grdPatient"));
    auto* cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Without auto-default, Enter in the search box is not taken by the dialog as a press of this
    // button.
    cmdSelect->setAutoDefault(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Search Text"), this), 0, 0);
    layout->addWidget(txtSearch_, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(grdPatient_, 1, 0, 1, 4);
    layout->addWidget(cmdSelect, 2, 2);
    layout->addWidget(cmdCancel, 2, 3);
    layout->setColumnStretch(1, 1);
    resize(820, 420);

    connect(cmdSearch, &QToolButton::clicked, this, &frmListPrevPatients::List);
    connect(cmdSelect, &QPushButton::clicked, this, &frmListPrevPatients::Select);
    connect(grdPatient_, &PatientGrid::picked, this, &frmListPrevPatients::Select);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListPrevPatients::reject);
}

QString frmListPrevPatients::pick(AppContext& context, const QString& patientType, int option,
                                  const QString& search)
{
    // The dialog lives only for this call. Idnumber is copied into the returned QString before the
    // dialog is destroyed.
    frmListPrevPatients list(context, QApplication::activeWindow());
    list.setPatient_Type(patientType);
    list.setPOption(option);
    list.setSearchString(search);
    list.Form_Load();
    context.dialogs().run(list);
    return list.Idnumber();
}

void frmListPrevPatients::Form_Load()
{
    grdPatient_->setColumnCount(6);
    grdPatient_->setHeadings(
        QStringLiteral(" |HospNum    |Idnum        |FullName                   "
                       "                               |AdmDate             "
                       "                      "));
    // Cleared so that a run ending in cancel returns an empty id.
    idNumber_.clear();
    setWindowTitle(patientType_ == QLatin1String("I")
                       ? QStringLiteral("Inpatient List")
                       : QStringLiteral("OutPatient/CashPatient List"));
    txtSearch_->setText(searchString_);
    List();
}

void frmListPrevPatients::List()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        BusyPointer busy;
        db::RowSet found = context_.session().connection->open(
            QStringLiteral("Clinical_area..sp_Laser_SearchPreviousPatient ") +
            Sql::quote(patientType_) + QStringLiteral(", ") + Sql::quote(QString::number(option_)) +
            QStringLiteral(", ") + Sql::quote(txtSearch_->text()));
        // The grid is refilled, and the first row made current at column 1, only when rows came
        // back.
        if (found.count() > 0) {
            grdPatient_->fill(found, 1, true);
            grdPatient_->setCurrentCell(0, 1);
        }
    });
}

void frmListPrevPatients::Select()
{
    // An empty grid or a grid with no current row selects nothing and leaves the dialog open.
    if (grdPatient_->rowCount() == 0 || grdPatient_->currentRow() < 0)
        return;
    // Column 2 holds the Idnum heading. Its text is trimmed because the grid may carry padding.
    idNumber_ = grdPatient_->currentText(2).trimmed();
    accept();
}

// Cancel and Esc alike: the shared record no longer names a patient.
void frmListPrevPatients::reject()
{
    // Clears account, hospital and id numbers, room and full name in the shared record before the
    // dialog closes.
    clsFunction& record = context_.function();
    record.setAccountNum(QString());
    record.setHospNum(QString());
    record.setIdNum(QString());
    record.setRoomID(QString());
    record.setFullName(QString());
    QDialog::reject();
}
