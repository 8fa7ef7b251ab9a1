/*
 * Finds in-patients, out-patients or walk-ins and, for the chosen row, runs that type's checks
 * before opening the matching request entry through the navigator. searchStatement builds a
 * stored-procedure call from the type combo, the search-by combo and the text box. Search runs
 * that call through fillGrid and tells the user when nobody matched; Form_Activate repeats the
 * search. Process dispatches on the type to processInPatient, processOutPatient or processWalkIn,
 * and the window closes only when that step returns true. Opening, button clicks and closing are
 * each written to the activity log under the session's employee code.
 */
#include "frmListPatient.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "Navigator.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/BusyPointer.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using db::Sql;

namespace {

const QString messageTitle = QStringLiteral("Message");
const QString initialHeadings = QStringLiteral(
    "Hosp. No.   |Adm. No.  |Patient Name                                    |Billed "
    "Date       |Laser Status                ");
// Indexed by the type combo's current index. It must stay in the same order as the combo items and
// PatientTypeIndex.
const QString patientTypeCodes[] = {QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("W")};

// Builds "Clinical_area..procedure" followed by each argument quoted by Sql::quote, joined by
// commas with no spaces. For example, ("sp_X", {"W", "DOE"}) gives the procedure name followed by
// the quoted W and DOE.
QString call(const QString& procedure, const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(Sql::quote(argument));
    return QStringLiteral("Clinical_area..") + procedure + QLatin1Char(' ') +
           quoted.join(QLatin1Char(','));
}

} // namespace

frmListPatient::frmListPatient(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmListPatient"));
    setWindowTitle(QStringLiteral("List of Patients"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // The window is at least 860 by 480, and larger if the layout's size hint asks for more.
    setFixedSize(sizeHint().expandedTo(QSize(860, 480)));
    // Logged in the constructor, so a list that is reused rather than rebuilt logs its opening
    // only once.
    logActivity(QStringLiteral("Open List of Patient Form; "));
}

void frmListPatient::buildControls()
{
    cboPatientType_ = new QComboBox(this);
    cboPatientType_->setObjectName(QStringLiteral("cboPatientType"));
    cboPatientType_->addItems(
        {QStringLiteral("In-Patient"), QStringLiteral("Out-Patient"), QStringLiteral("Walk-In")});
    cboSearchBy_ = new QComboBox(this);
    cboSearchBy_->setObjectName(QStringLiteral("cboSearchBy"));
    cboSearchBy_->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."),
                            QStringLiteral("Hospital No.")});
    txtTextSearch_ = new QLineEdit(this);
    txtTextSearch_->setObjectName(QStringLiteral("txtTextSearch"));
    context_.session().keyPress->capitalise(txtTextSearch_);
    // Down moves to the grid only while the grid is visible. Otherwise it returns false.
    SearchBox::install(txtTextSearch_, {.enter = [this] { Search(); },
                                        .down =
                                            [this] {
                                                if (!mfgrdPatient_->isVisible())
                                                    return false;
                                                mfgrdPatient_->setFocus();
                                                return true;
                                            }});
    tlbbtnSearch_ = new QToolButton(this);
    tlbbtnSearch_->setObjectName(QStringLiteral("tlbbtnSearch"));
    tlbbtnSearch_->setText(QStringLiteral("Search"));
    tlbbtnSearch_->setToolTip(QStringLiteral("Search Patient"));
    chkPrevious_ = new QCheckBox(QStringLiteral("Previous Registration"), this);
    chkPrevious_->setObjectName(QStringLiteral("chkPrevious"));
    // Hidden until showPreviousRegistration(true) is called. Its checked state is still read for
    // out-patient last-name searches while it is hidden.
    chkPrevious_->hide();
    mfgrdPatient_ = new PatientGrid(this);
    mfgrdPatient_->setObjectName(QStringLiteral("mfgrdPatient"));
    mfgrdPatient_->setHeadings(initialHeadings);
    auto* hint = new QLabel(
        QStringLiteral("Double click the patient's name or click Process button."), this);
    cmdAddCashPatient_ = new QPushButton(QStringLiteral("&Add Cash Patient"), this);
    cmdAddCashPatient_->setObjectName(QStringLiteral("cmdAddCashPatient"));
    // Hidden unless the opener calls showAddCashPatient(true), as the cash receipt list does.
    cmdAddCashPatient_->hide();
    cmdProcess_ = new QPushButton(QStringLiteral("&Process"), this);
    cmdProcess_->setObjectName(QStringLiteral("cmdProcess"));
    cmdProcess_->setEnabled(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Patient Type"), this), 0, 0);
    layout->addWidget(cboPatientType_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Search By"), this), 0, 2);
    layout->addWidget(cboSearchBy_, 0, 3);
    layout->addWidget(txtTextSearch_, 0, 4);
    layout->addWidget(tlbbtnSearch_, 0, 5);
    layout->addWidget(chkPrevious_, 0, 6);
    layout->addWidget(mfgrdPatient_, 1, 0, 1, 7);
    layout->addWidget(hint, 2, 0, 1, 3);
    layout->addWidget(cmdAddCashPatient_, 2, 4);
    layout->addWidget(cmdProcess_, 2, 5);
    layout->addWidget(cmdClose, 2, 6);
    layout->setColumnStretch(4, 1);

    // Choosing in either combo sends focus back to the search box, ready for typing.
    connect(cboSearchBy_, &QComboBox::activated, txtTextSearch_, qOverload<>(&QWidget::setFocus));
    connect(cboPatientType_, &QComboBox::activated, txtTextSearch_,
            qOverload<>(&QWidget::setFocus));
    connect(tlbbtnSearch_, &QToolButton::clicked, this, &frmListPatient::Search);
    connect(mfgrdPatient_, &PatientGrid::picked, this, &frmListPatient::Process);
    connect(cmdProcess_, &QPushButton::clicked, this, &frmListPatient::Process);
    connect(cmdAddCashPatient_, &QPushButton::clicked, this, &frmListPatient::AddCashPatient);
    connect(cmdClose, &QPushButton::clicked, this, &frmListPatient::Close);
}

void frmListPatient::lockPatientType(PatientTypeIndex type)
{
    // The enum value is used directly as the combo index, which works because the enum follows the
    // item order.
    cboPatientType_->setCurrentIndex(type);
    cboPatientType_->setEnabled(false);
}

void frmListPatient::setSearchBy(SearchByIndex searchBy)
{
    cboSearchBy_->setCurrentIndex(searchBy);
}

void frmListPatient::setSearchText(const QString& text)
{
    txtTextSearch_->setText(text);
}

void frmListPatient::showAddCashPatient(bool shown)
{
    cmdAddCashPatient_->setVisible(shown);
}

void frmListPatient::showPreviousRegistration(bool shown)
{
    chkPrevious_->setVisible(shown);
}

void frmListPatient::Form_Activate()
{
    Search();
}

// The procedure and arguments follow the type, the search-by choice and, for last names, a
// comma that splits "LAST,FIRST".
QString frmListPatient::searchStatement() const
{
    // The combo always holds exactly three items, so the index is 0 to 2 and is safe to use on
    // patientTypeCodes.
    const int type = cboPatientType_->currentIndex();
    const QString code = patientTypeCodes[type];
    const QString text = txtTextSearch_->text();
    // An empty box lists every patient of the type, whatever the search-by choice.
    if (text.isEmpty())
        return call(QStringLiteral("sp_Laser_Get_Patient"), {code});
    switch (cboSearchBy_->currentIndex()) {
    case AdmissionNo:
        return call(QStringLiteral("sp_Laser_Get_Patientbyidnum"), {code, text});
    case HospitalNo:
        return call(QStringLiteral("sp_Laser_Get_Patientbyhospnum"), {code, text});
    default:
        break;
    }
    // The text is split at the first comma: "DOE,JOHN" passes "DOE" and "JOHN", and "DOE," passes
    // "DOE" and an empty first name.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return call(type == InPatient ? QStringLiteral("sp_Laser_Get_patientbyfirstname")
                                      : QStringLiteral("sp_Laser_Get_Patientbyfirstname"),
                    {code, text.left(comma), text.mid(comma + 1)});
    // Without a comma, the last-name call gets one extra argument for some types. In-patients get
    // an empty string. Out-patients get 'N' when Previous Registration is checked and 'Y'
    // otherwise. Walk-ins get nothing extra.
    const QString byLastName = call(QStringLiteral("sp_Laser_Get_Patientbylastname"), {code, text});
    if (type == InPatient)
        return byLastName + QStringLiteral(",''");
    if (type == OutPatient)
        return byLastName + QStringLiteral(", ") +
               Sql::quote(chkPrevious_->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    return byLastName;
}

void frmListPatient::Search()
{
    bool found = false;
    // Returns early when run returns false or when rows were found, so the message appears only
    // after a search that ran and matched nobody.
    if (!DatabaseBoundary::run(context_.prompt(), [&] { found = fillGrid(); }) || found)
        return;
    context_.prompt().tell(QStringLiteral("No Existing Patient Found."), messageTitle);
    // Selecting the text lets the next typing replace it.
    txtTextSearch_->selectAll();
    txtTextSearch_->setFocus();
}

bool frmListPatient::fillGrid()
{
    BusyPointer busy;
    db::RowSet found = context_.session().connection->open(searchStatement());
    const bool any = found.count() > 0;
    // Process is enabled only when the search returned rows.
    cmdProcess_->setEnabled(any);
    if (!any) {
        mfgrdPatient_->clearRows();
        return false;
    }
    mfgrdPatient_->fill(found);
    setColumnWidths();
    // Making the first cell current lets Process act without a click.
    mfgrdPatient_->setCurrentCell(0, 0);
    return true;
}

// Widths follow the type. A zero width leaves a column no room: column 4 for in-patients, and
// columns 5 and 6 for out-patients. Walk-ins show every column.
void frmListPatient::setColumnWidths()
{
    switch (cboPatientType_->currentIndex()) {
    case InPatient:
        mfgrdPatient_->setColumnWidthsTwips({1200, 1200, 3000, 2000, 0, 1300, 2000});
        break;
    case OutPatient:
        mfgrdPatient_->setColumnWidthsTwips({1200, 1200, 3500, 2500, 2500, 0, 0});
        break;
    default:
        mfgrdPatient_->showAllColumns();
        break;
    }
}

void frmListPatient::Process()
{
    // The click is logged first. The window closes only when a row is current and the type's step
    // reports that it opened an entry.
    DatabaseBoundary::run(context_.prompt(), [this] {
        logActivity(QStringLiteral("Click Process; "));
        if (mfgrdPatient_->currentRow() >= 0 && processChosen())
            closeChildWindow(this);
    });
}

bool frmListPatient::processChosen()
{
    switch (cboPatientType_->currentIndex()) {
    case InPatient:
        return processInPatient();
    case OutPatient:
        return processOutPatient();
    default:
        return processWalkIn();
    }
}

bool frmListPatient::processInPatient()
{
    // A non-empty column 3 stops the charge with the closed-account message.
    if (!mfgrdPatient_->currentText(3).isEmpty()) {
        context_.prompt().tell(QStringLiteral("Patient`s account has already been closed.\nIf you "
                                              "have charges to make, pls. notify the billing for "
                                              "further instructions."),
                               messageTitle);
        return false;
    }
    // Column 5 is compared after trimming, so padded "Not Okey" text still matches.
    if (mfgrdPatient_->currentText(5).trimmed() == QLatin1String("Not Okey")) {
        context_.prompt().tell(QStringLiteral("Patient`s account has been placed under cash basis."
                                              "\nPls. refer to Credit and Collection Dept. for "
                                              "further instructions."),
                               messageTitle);
        return false;
    }
    // The admission number from column 1 must open in the session's admission object, and must not
    // already be cleared, before the request entry opens.
    const QString admission = mfgrdPatient_->currentText(1).trimmed();
    if (!context_.session().admission->OpenAdmission(admission)) {
        tellNotFound();
        return false;
    }
    if (modHeartStart::IsCleared(*context_.session().connection, admission)) {
        context_.prompt().tell(QStringLiteral("Patient`s already cleared."), messageTitle,
                               QMessageBox::Information);
        return false;
    }
    // The navigator's result becomes the return value, so this window closes only if the entry
    // opened.
    return context_.navigator().openRequestEntry({admission, false, QStringLiteral("I"), false});
}

bool frmListPatient::processOutPatient()
{
    // The visit is looked up again by the trimmed column-1 text. An empty result set counts as not
    // found.
    db::RowSet visit =
        context_.session().connection->open(QStringLiteral("Cardio..sp_SearchOutPatient ") +
                                            Sql::quote(mfgrdPatient_->currentText(1).trimmed()));
    if (visit.count() < 1) {
        tellNotFound();
        return false;
    }
    // With no invoice number, a walk-in whose account number equals its hospital number is
    // refused. Any other visit opens an out-request entry by IdNum, with no cash link (empty text
    // and 0).
    if (visit.field(QStringLiteral("InvoiceNumber")).isNull()) {
        if (visit.field(QStringLiteral("PatientType")).toString() == QLatin1String("W") &&
            visit.field(QStringLiteral("AccountNum")).toString() ==
                visit.field(QStringLiteral("HospNum")).toString()) {
            context_.prompt().tell(QStringLiteral("Patient`s with Personal Account is Not Allowed."
                                                  "\nPlease Use Cash Assessment Entry Option for "
                                                  "this Patient."),
                                   messageTitle, QMessageBox::Information);
            return false;
        }
        return context_.navigator().openOutRequestEntry(
            {visit.field(QStringLiteral("IdNum")).toString(), false, QString(), 0, false});
    }
    // An invoiced visit takes no more charges here; late charges go through receivable entry.
    const QString text = visit.field(QStringLiteral("latecharges")).toInt() == 0
                             ? QStringLiteral("Patient's Account is Already Closed. Contact AR "
                                              "Departmen")
                             : QStringLiteral("Patient's Account is Already Invoiced. Use "
                                              "Receivable Entry for Late Charges.");
    // Both messages end the step with false, so an invoiced visit never opens an entry here.
    context_.prompt().tell(text, QStringLiteral("Message Alert"), QMessageBox::Information);
    return false;
}

bool frmListPatient::processWalkIn()
{
    // Walk-ins are looked up by the trimmed column-0 text.
    db::RowSet patient =
        context_.session().connection->open(QStringLiteral("Cardio..sp_SearchCashPatient ") +
                                            Sql::quote(mfgrdPatient_->currentText(0).trimmed()));
    if (patient.count() < 1) {
        tellNotFound();
        return false;
    }
    // Passes the hospital number together with the cash link, which is empty and 0 unless the
    // opener set it.
    return context_.navigator().openOutRequestEntry(
        {patient.field(QStringLiteral("HospNum")).toString(), true, cashOrNum_, cashPrice_, false});
}

void frmListPatient::tellNotFound()
{
    context_.prompt().tell(QStringLiteral("No Existing Patient Found."), messageTitle);
}

void frmListPatient::AddCashPatient()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        logActivity(QStringLiteral("Click Add Cash Patient; "));
        context_.navigator().openWalkInRegistration();
    });
}

void frmListPatient::Close()
{
    // The close goes ahead even when logging the click fails.
    DatabaseBoundary::run(context_.prompt(),
                          [this] { logActivity(QStringLiteral("Click Close; ")); });
    closeChildWindow(this);
}

void frmListPatient::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus goes to the search box every time the window is shown.
    txtTextSearch_->setFocus();
}

void frmListPatient::closeEvent(QCloseEvent* event)
{
    // closing_ makes the exit entry get written only once, however many times closeEvent is
    // delivered.
    if (!closing_) {
        closing_ = true;
        DatabaseBoundary::run(context_.prompt(), [this] {
            logActivity(QStringLiteral("Exit List of Patient Form; "));
        });
    }
    QWidget::closeEvent(event);
}

void frmListPatient::logActivity(const QString& activity)
{
    // Every entry is recorded under the session's EmployeeCode.
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}
