/*
 * Lists charged exams waiting for a written result and opens the one picked. LoadWorkList or
 * Search fills the patient grid through stored procedures, and filling the grid enables Process.
 * Process, or a pick in the grid, reads the request, hospital and admission numbers from fixed
 * grid columns and hands them to OpenExam. OpenExam checks the request in tbLaserMaster, then
 * either passes it to the cancellation window or builds the visual fields or angiography form by
 * form type and runs it. User actions and the form's open and exit are written to the activity log
 * under the session's employee code.
 */
#include "frmResultEntry.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "Navigator.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmFlourescein.h"
#include "frmVisualField.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using db::Sql;

namespace {

// Grid columns holding the request number, hospital number and admission number in the rows the
// list procedures return.
constexpr int requestColumn = 5;
constexpr int hospNumColumn = 7;
constexpr int idNumColumn = 8;

const QString messageTitle = QStringLiteral("Message");

} // namespace

frmResultEntry::frmResultEntry(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmResultEntry"));
    setWindowTitle(QStringLiteral("List of Patients "));
    setAttribute(Qt::WA_DeleteOnClose);
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."),
                         QStringLiteral("Hospital No.")});
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    context_.session().keyPress->capitalise(txtSearch);
    // Enter runs the search. The down key moves focus into the grid only while the grid is
    // visible, and reports false otherwise.
    SearchBox::install(txtSearch, {.enter = [this] { Search(); },
                                   .down =
                                       [this] {
                                           if (!grdPatient->isVisible())
                                               return false;
                                           grdPatient->setFocus();
                                           return true;
                                       }});
    auto* cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setText(QStringLiteral("..."));
    cmdSearch->setToolTip(QStringLiteral("Search Patient"));
    grdPatient = new PatientGrid(this);
    grdPatient->setObjectName(QStringLiteral("grdPatient"));
    auto* cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdProcess = new QPushButton(QStringLiteral("&Process"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    // Process stays disabled until show() has filled the grid, and Process() checks this too, so a
    // pick before any list does nothing.
    cmdProcess->setEnabled(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Search By"), this), 0, 0);
    layout->addWidget(cboSearch, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Text Search"), this), 0, 2);
    layout->addWidget(txtSearch, 0, 3);
    layout->addWidget(cmdSearch, 0, 4);
    layout->addWidget(grdPatient, 1, 0, 1, 7);
    layout->addWidget(
        new QLabel(QStringLiteral("Double click the patient's name or click Process button."),
                   this),
        2, 0, 1, 4);
    layout->addWidget(cmdRefresh, 2, 4);
    layout->addWidget(cmdProcess, 2, 5);
    layout->addWidget(cmdClose, 2, 6);
    layout->setColumnStretch(3, 1);
    setFixedSize(QSize(1000, 480));

    Prompt& prompt = context_.prompt();
    connect(cboSearch, &QComboBox::activated, this, [this] { txtSearch->setFocus(); });
    connect(cmdSearch, &QToolButton::clicked, this, &frmResultEntry::Search);
    // A refresh logs its own click; LoadWorkList then skips the open activity because refresh is
    // true.
    connect(cmdRefresh, &QPushButton::clicked, this, DatabaseBoundary::guarded(prompt, [this] {
                log(QStringLiteral("Click Refresh; "));
                LoadWorkList(true);
            }));
    connect(grdPatient, &PatientGrid::picked, this, &frmResultEntry::Process);
    connect(cmdProcess, &QPushButton::clicked, this, &frmResultEntry::Process);
    // The close click is logged before the window closes; closeEvent then adds the exit activity.
    connect(cmdClose, &QPushButton::clicked, this, [this, &prompt] {
        DatabaseBoundary::run(prompt, [this] { log(QStringLiteral("Click Close; ")); });
        closeChildWindow(this);
    });
}

void frmResultEntry::closeEvent(QCloseEvent* event)
{
    // closing_ makes the exit activity get logged once, even when close events repeat.
    if (!closing_) {
        closing_ = true;
        DatabaseBoundary::run(context_.prompt(),
                              [this] { log(QStringLiteral("Exit Result Entry Form; ")); });
    }
    QWidget::closeEvent(event);
}

void frmResultEntry::log(const QString& activity) const
{
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

QString frmResultEntry::searchStatement(SearchKind kind, const QString& text, bool cancellation)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    switch (kind) {
    // Cancellation mode swaps each procedure for its cancellation counterpart, which takes the
    // same argument.
    case AdmissionNo:
        return (cancellation ? QStringLiteral("Clinical_Area..sp_Laser_GetCancelByIdNum ")
                             : QStringLiteral("Clinical_Area..sp_Laser_getpatientbyidnum ")) +
               Sql::quote(text);
    case HospitalNo:
        return (cancellation ? QStringLiteral("Clinical_area..sp_Laser_GetCancelByHospNum ")
                             : QStringLiteral("Clinical_Area..sp_Laser_getpatientbyhospnum ")) +
               Sql::quote(text);
    case LastName:
        break;
    }
    // Without a comma the whole text goes as one quoted family name, for example ABC. With a
    // comma, ABC,DEF splits into ABC, and DEF for the first name procedure.
    if (comma < 0)
        return (cancellation ? QStringLiteral("Clinical_Area..sp_Laser_GetPatientByLastName ")
                             : QStringLiteral("Clinical_Area..sp_Laser_getpatientbylastname ")) +
               Sql::quote(text);
    // The family name keeps its comma.
    return (cancellation ? QStringLiteral("Clinical_Area..sp_Laser_GetCancelByFirstName ")
                         : QStringLiteral("Clinical_Area..sp_Laser_getpatientbyfirstname ")) +
           Sql::quoteList({text.left(comma + 1), text.mid(comma + 1)});
}

void frmResultEntry::show(db::RowSet& rows)
{
    grdPatient->fill(rows);
    // Eight widths in twips, one for each column the work list shows.
    grdPatient->setColumnWidthsTwips({2200, 2200, 2200, 3500, 2000, 1000, 1000, 1000});
    cmdProcess->setEnabled(true);
}

bool frmResultEntry::LoadWorkList(bool refresh)
{
    db::RowSet rows = context_.session().connection->open(
        refresh ? QStringLiteral("Clinical_area..sp_Laser_GetResultsEntry")
                : QStringLiteral("Clinical_Area..sp_Laser_GetResultsEntry"));
    // An empty list is reported and returns false without touching the grid, so a refresh that
    // finds nothing keeps the previous rows.
    if (rows.count() < 1) {
        context_.prompt().tell(QStringLiteral("No patient found."), messageTitle);
        return false;
    }
    show(rows);
    // Only the first load logs that the form opened.
    if (!refresh)
        log(QStringLiteral("Open Result Entry Form; "));
    return true;
}

void frmResultEntry::Search()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        // The combo index is cast straight to SearchKind, so the combo items must stay in the
        // enum's order: Last Name, Admission No., Hospital No.
        db::RowSet rows = context_.session().connection->open(
            searchStatement(static_cast<SearchKind>(cboSearch->currentIndex()), txtSearch->text(),
                            context_.CancellationMode()));
        // No match clears the search text and refocuses it, and keeps the previous grid rows.
        if (rows.count() < 1) {
            context_.prompt().tell(QStringLiteral("No Patient Found."), messageTitle);
            txtSearch->clear();
            if (txtSearch->isVisible())
                txtSearch->setFocus();
            return;
        }
        show(rows);
    });
}

void frmResultEntry::setSearch(SearchKind kind, const QString& text)
{
    // Only fills the search controls; nothing is sent until Search() runs.
    cboSearch->setCurrentIndex(kind);
    txtSearch->setText(text);
}

void frmResultEntry::Process()
{
    const int row = grdPatient->currentRow();
    // Ignores picks when there is no current row, or before any list was shown.
    if (row < 0 || !cmdProcess->isEnabled())
        return;
    DatabaseBoundary::run(context_.prompt(), [&] {
        log(QStringLiteral("Click Process; "));
        OpenExam(grdPatient->currentText(requestColumn), grdPatient->currentText(hospNumColumn),
                 grdPatient->currentText(idNumColumn));
    });
}

void frmResultEntry::OpenExam(const QString& requestNum, const QString& hospNum,
                              const QString& idNum)
{
    const bool cancellation = context_.CancellationMode();
    // Only requests with status X are opened. In cancellation mode the request number is trimmed
    // for this look-up, while the cancellation window still gets it untrimmed.
    db::RowSet row = context_.session().connection->open(
        QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE requestnum = ") +
        Sql::quote(cancellation ? requestNum.trimmed() : requestNum) +
        QStringLiteral(" AND requeststatus = 'X'"));
    if (row.eof()) {
        context_.prompt().tell(QStringLiteral("No data found."), messageTitle);
        return;
    }
    // In cancellation mode the form type is not consulted, and this list closes once the
    // cancellation window reports that it opened.
    if (cancellation) {
        if (context_.navigator().openRequestCancellation(
                {.PatHospNum = hospNum, .PatIdNum = idNum, .PatRequestNum = requestNum}))
            closeChildWindow(this);
        return;
    }
    // Form type A opens visual fields and B fluorescein angiography; any other type has no result
    // form.
    const QString formType = row.field(QStringLiteral("FormType")).toString().trimmed();
    std::unique_ptr<ResultForm> form;
    if (formType == u"A")
        form = std::make_unique<frmVisualField>(context_, window());
    else if (formType == u"B")
        form = std::make_unique<frmFlourescein>(context_, window());
    else {
        context_.prompt().tell(QStringLiteral("No result required for this exam."), QString(),
                               QMessageBox::Information);
        return;
    }
    // showRecord is false here because the exam is waiting for its result; the inquiry list opens
    // saved results with true. The patient and request setters come before load().
    form->setShowRecord(false);
    form->setPatHospNum(hospNum);
    form->setPatIdNum(idNum);
    form->setPatRequestNum(requestNum);
    form->load();
    // The form is run through the dialog service and destroyed when this function returns.
    context_.dialogs().run(*form);
}

void frmResultEntry::Form_Activate()
{
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}
