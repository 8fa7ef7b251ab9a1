/*
 * Patient search for result inquiry. Search fills a two-column grid of hospital number and name,
 * either from the registered list or, with the Cash Patients button, from the cash list, and
 * remembers which list it showed. Process takes the hospital number from column 0, checks that the
 * patient has results, and runs a frmResultInq dialog for it with the matching cash flag. When
 * that dialog moves to the next patient, focus returns to the search box. The form's opening,
 * clicks and closing are written to the activity log.
 */
#include "frmResultInquiry.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmResultInq.h"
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

using db::Sql;

frmResultInquiry::frmResultInquiry(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmResultInquiry"));
    setWindowTitle(QStringLiteral("List of Patients"));
    setAttribute(Qt::WA_DeleteOnClose);
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Hosp. No.")});
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    context_.session().keyPress->capitalise(txtSearch);
    Prompt& prompt = context_.prompt();
    // Enter and the search button search the registered list; only the Cash Patients button
    // searches cash patients.
    SearchBox::install(txtSearch, {.enter = [this] { Search(false); },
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
    grdPatient->setHeadings(QStringLiteral(
        "Hosp. No.        |Patient Name                                            "));
    auto* cmdCash = new QPushButton(QStringLiteral("C&ash Patients"), this);
    cmdCash->setObjectName(QStringLiteral("cmdCash"));
    cmdProcess = new QPushButton(QStringLiteral("&Process"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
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
    layout->addWidget(cmdCash, 2, 4);
    layout->addWidget(cmdProcess, 2, 5);
    layout->addWidget(cmdClose, 2, 6);
    layout->setColumnStretch(3, 1);
    setFixedSize(QSize(760, 460));

    connect(cboSearch, &QComboBox::activated, this, [this] { txtSearch->setFocus(); });
    // Process is enabled by typing text or by moving to a grid row, but Process() still does
    // nothing without a hospital number in the current row.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdProcess->setEnabled(!text.isEmpty()); });
    connect(cmdSearch, &QToolButton::clicked, this, [this] { Search(false); });
    connect(cmdCash, &QPushButton::clicked, this, [this] { Search(true); });
    connect(grdPatient, &PatientGrid::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            cmdProcess->setEnabled(true);
    });
    connect(grdPatient, &PatientGrid::picked, this, &frmResultInquiry::Process);
    connect(cmdProcess, &QPushButton::clicked, this, &frmResultInquiry::Process);
    connect(cmdClose, &QPushButton::clicked, this, [this, &prompt] {
        DatabaseBoundary::run(prompt, [this] { log(QStringLiteral("Click Close; ")); });
        closeChildWindow(this);
    });
    // The open activity is logged from the constructor, unlike the work list, which logs it on its
    // first load.
    DatabaseBoundary::run(prompt, [this] { log(QStringLiteral("Open Result Inquiry Form; ")); });
}

void frmResultInquiry::log(const QString& activity) const
{
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

// Unlike the work list, the family name goes without its comma.
QString frmResultInquiry::searchStatement(SearchKind kind, const QString& text, bool cash)
{
    const QString procedure =
        cash ? QStringLiteral("Cardio..sp_HrtCashGetPatient ")
             : QStringLiteral("Clinical_area..sp_Laser_GetPatient_WithResult ");
    // H sends the text as the fourth argument. L sends the text split at its comma as the second
    // and third arguments.
    if (kind == HospNo)
        return procedure + Sql::quoteList({QStringLiteral("H"), QString(), QString(), text});
    // Example: ABC,DEF sends L, ABC, DEF and an empty fourth value, while ABC alone sends L, ABC
    // and two empty values.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return procedure + Sql::quoteList({QStringLiteral("L"), text, QString(), QString()});
    return procedure +
           Sql::quoteList({QStringLiteral("L"), text.left(comma), text.mid(comma + 1), QString()});
}

void frmResultInquiry::setSearch(SearchKind kind, const QString& text)
{
    // Only fills the search controls; nothing is sent until Search runs.
    cboSearch->setCurrentIndex(kind);
    txtSearch->setText(text);
}

void frmResultInquiry::Search(bool cash)
{
    DatabaseBoundary::run(context_.prompt(), [this, cash] {
        // Only the cash search logs a click here; the ordinary search logs nothing.
        if (cash)
            log(QStringLiteral("Click Cash Patient; "));
        db::RowSet rows = context_.session().connection->open(searchStatement(
            static_cast<SearchKind>(cboSearch->currentIndex()), txtSearch->text(), cash));
        // No match clears and refocuses the search box, and leaves the previous rows and cash_
        // unchanged.
        if (rows.count() < 1) {
            context_.prompt().tell(QStringLiteral("No patient data."), QStringLiteral("Message"));
            txtSearch->clear();
            if (txtSearch->isVisible())
                txtSearch->setFocus();
            return;
        }
        grdPatient->fill(rows, 0, true);
        grdPatient->setColumnWidthsTwips({1500, 5100});
        // cash_ is set only after rows are shown, so Process uses the flag of the list on screen.
        cash_ = cash;
    });
}

void frmResultInquiry::Process()
{
    const QString hospNum = grdPatient->currentText(0);
    // Nothing happens when the current row gives no hospital number.
    if (hospNum.isEmpty())
        return;
    DatabaseBoundary::run(context_.prompt(), [&] {
        log(QStringLiteral("Click Process; "));
        const QString cash = cash_ ? QStringLiteral("Y") : QStringLiteral("N");
        // The result count is checked here, so a patient without results gets a message instead of
        // an empty dialog; load() sends the same query again to fill the dialog.
        const bool any = context_.session()
                             .connection
                             ->open(QStringLiteral("Clinical_area..sp_Laser_GetPatientResult ") +
                                    Sql::quoteList({cash, hospNum}))
                             .count() > 0;
        if (!any) {
            context_.prompt().tell(QStringLiteral("No results found."), QStringLiteral("Message"));
            return;
        }
        // The dialog lives on the stack until this lambda returns, and its nextPatient signal
        // brings focus back to the search box.
        frmResultInq list(context_, window());
        list.setPatHospNum(hospNum);
        list.setCashPatient(cash);
        connect(&list, &frmResultInq::nextPatient, this, [this] { Form_Activate(); });
        // The dialog runs only when load() found rows.
        if (list.load())
            context_.dialogs().run(list);
    });
}

void frmResultInquiry::Form_Activate()
{
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

void frmResultInquiry::closeEvent(QCloseEvent* event)
{
    // closing_ keeps the exit activity to a single log entry.
    if (!closing_) {
        closing_ = true;
        DatabaseBoundary::run(context_.prompt(),
                              [this] { log(QStringLiteral("Exit Result Inquiry Form; ")); });
    }
    QWidget::closeEvent(event);
}
