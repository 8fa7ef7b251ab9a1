/*
 * Out-patient request entry form. load() fills the header either from a cash-patient search or
 * from an out-patient visit search keyed by idNumber_, sets up the charge grid, then adds nurse
 * requests or a cash transaction. The RequestForm base saves and prints the lines, and the
 * out-patient rate prices each picked item. saved_ and exitOrChanged_ decide together whether
 * closing accepts at once or first asks about saving.
 */
#include "frmOutRequest.h"

#include "AppContext.h"
#include "ChargePricing.h"
#include "EntryGrid.h"
#include "SessionState.h"
#include "clsPatientInfo.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using db::Sql;

namespace {

// Month-first format used for every date this form shows.
const QString dateForm = QStringLiteral("MM/dd/yyyy");

QString dateText(const db::Value& value)
{
    // Parses the database text through Sql::parseDateTime and keeps only the date part, so any
    // time of day in the field never reaches the box.
    return Sql::parseDateTime(value.toString()).date().toString(dateForm);
}

} // namespace

frmOutRequest::frmOutRequest(AppContext& context, QWidget* parent)
    : RequestForm(context, QStringLiteral("frmOutRequest"),
                  QStringLiteral("OutPatient Request Entry"), 30, parent)
{
    // Sets out-patient rules with two callbacks: a price for each picked item, and a predicate
    // read from txtOrNo on every call. The predicate therefore follows the box's current text, not
    // its text at construction.
    setUpLines(ChargeGrid::Rules::outPatient(
        [this](const codesearch::OtherRevenueRecord& item) {
            // Wrapped in optional to fit the callback type; here a value is always returned.
            return std::optional<double>(procedurePrice(item));
        },
        // A receipt's exams were charged when they were paid for.
        [this] { return !txtOrNo->text().startsWith(u"OR"); }));
    // Every cell edit goes to grossAfterPriceEdit, which acts only on edits in the price column.
    connect(grdInput, &EntryGrid::cellChanged, this, &frmOutRequest::grossAfterPriceEdit);
    // The close handler is wrapped by DatabaseBoundary::guarded with the form's prompt.
    connect(cmdClose, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { cmdClose_Click(); }));
}

void frmOutRequest::load()
{
    log(QStringLiteral("Open Out Patient Request Entry Form; "));
    // Out-patient mark-up defaults are set before any line is loaded.
    startMarkUp(DefaultMarkUps::OutPatient);
    // cashBasis_ chooses the patient source: a cash patient through sp_searchcashpatient,
    // otherwise a registered out-patient visit.
    if (cashBasis_)
        fillCashPatient();
    else
        fillVisit();
    // The grid is initialised after the header is filled and before nurse or cash lines are added
    // to it.
    lines_->Initialize_TableInput();
    if (nurseCommunication_)
        loadNurseCommunication();
    // Reads the cash transaction's lines for cashOrNum_, then moves focus to the doctor box.
    if (cashBasis_) {
        loadCashTransaction(cashOrNum_);
        txtDoctor->setFocus();
    }
}

void frmOutRequest::fillCashPatient()
{
    // Client cursor over the stored procedure's result for idNumber_.
    const db::RowSet patient = context_.session().connection->open(
        QStringLiteral("Cardio..sp_searchcashpatient ") + Sql::quote(idNumber_),
        db::Cursor::Client);
    // The room reads OPD even when no patient row is found.
    txtRoom->setText(QStringLiteral("OPD"));
    if (patient.eof())
        return;
    txtIdNum->setText(idNumber_);
    txtHospNum->setText(patient.field(QStringLiteral("HospNum")).toString());
    // A cash patient has no visit record, so today's date from the context clock stands as the
    // admission date.
    txtAdmDate->setText(context_.clock().now().date().toString(dateForm));
    txtLname->setText(patient.field(QStringLiteral("LastName")).toString());
    txtFname->setText(patient.field(QStringLiteral("FirstName")).toString());
    txtMname->setText(patient.field(QStringLiteral("MiddleName")).toString());
    txtAge->setText(patient.field(QStringLiteral("Age")).toString());
    txtSex->setText(patient.field(QStringLiteral("Sex")).toString());
    // An empty birth date leaves the box unchanged instead of parsing an empty value.
    if (!patient.field(QStringLiteral("BirthDate")).toString().isEmpty())
        txtBdate->setText(dateText(patient.field(QStringLiteral("BirthDate"))));
}

void frmOutRequest::fillVisit()
{
    db::Connection& connection = *context_.session().connection;
    const db::RowSet visit = connection.open(
        QStringLiteral("Cardio..sp_searchoutpatient ") + Sql::quote(idNumber_), db::Cursor::Client);
    txtRoom->setText(QStringLiteral("OPD"));
    if (visit.eof())
        return;
    txtIdNum->setText(idNumber_);
    const QString hospNum = visit.field(QStringLiteral("HospNum")).toString();
    txtHospNum->setText(hospNum);
    if (!visit.field(QStringLiteral("AdmDate")).toString().isEmpty())
        txtAdmDate->setText(dateText(visit.field(QStringLiteral("AdmDate"))));
    // The visit's first doctor is stored as the requesting doctor.
    RequestDoctorCode = visit.field(QStringLiteral("doctorid1")).toString();
    const QString account = visit.field(QStringLiteral("AccountNum")).toString();
    // Names and demographics come from the shared patient master, loaded by hospital number. If it
    // fails to load, those boxes stay as they were, while the visit fields set above remain.
    clsPatientInfo& master = *context_.session().patientMaster;
    if (master.LoadPatient(hospNum)) {
        txtLname->setText(master.LastName());
        txtFname->setText(master.FirstName());
        txtMname->setText(master.MiddleName());
        txtAge->setText(master.Age());
        txtSex->setText(master.Sex());
        txtBdate->setText(master.BirthDate().toString(dateForm));
    }
    // The company comes from the visit's account number and is later passed to printSlip.
    company_ = modHeartStart::CompanyByAccount(connection, account);
}

// A clinic nurse's request comes with its price; its lines are read-only.
void frmOutRequest::loadNurseCommunication()
{
    // Each nurse request is priced from its own Amount column, not from the out-patient rate.
    const int loaded = loadNurseRequests(QStringLiteral("Clinical_area..sp_Laser_commsearchexam"),
                                         idNumber_, [](const db::RowSet& exam) {
                                             return std::optional<double>(
                                                 exam.field(QStringLiteral("Amount")).toDouble());
                                         });
    using namespace ChargeColumn;
    // The content columns close only when at least one request was loaded. Example: loaded = 0
    // leaves every column open.
    if (loaded > 0)
        for (int column : {Code, Description, Type, Quantity, Amount, Revenue})
            grdInput->closeColumn(column);
    // The cursor starts on the department column, which is not among the closed ones.
    grdInput->setCurrentCol(DeptId);
    // Save is enabled at once, and exitOrChanged_ makes a later close ask about saving.
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
    exitOrChanged_ = true;
}

// Reads the visit's PatientType afresh for each price; with no visit row an empty type is passed.
// The portable checkbox's state at pricing time also feeds the rate.
double frmOutRequest::procedurePrice(const codesearch::OtherRevenueRecord& item) const
{
    const db::RowSet visit = context_.session().connection->open(
        QStringLiteral("Select PatientType from Patient_data..tbOutpatient where idnum = ") +
            Sql::quote(idNumber_),
        db::Cursor::Client);
    const QString visitType =
        visit.eof() ? QString() : visit.field(QStringLiteral("PatientType")).toString();
    return ChargePricing::outPatientRate(item, visitType, chkPortable->isChecked());
}

void frmOutRequest::grossAfterPriceEdit()
{
    // Gross is not recomputed while a save is in progress, so cell writes made during saving do
    // not trigger it.
    if (grdInput->currentCol() == ChargeColumn::Price && !saving())
        lines_->Update_Gross();
}

bool frmOutRequest::Save_Data()
{
    // Lines are drafted with patient type O under idNumber_. On failure exitOrChanged_ keeps its
    // value.
    if (!saveCharge(draft(QStringLiteral("O"), idNumber_)))
        return false;
    exitOrChanged_ = false;
    return true;
}

bool frmOutRequest::saveRequest()
{
    // saved_ holds the last attempt's result; true lets closeEvent accept without asking.
    saved_ = Save_Data();
    return saved_;
}

// A paid receipt takes no charge slip number: its lines are filed under the receipt number,
// which is the slip printed for it.
void frmOutRequest::printCharge()
{
    // Example: a cash form prints under cashOrNum_; any other prints under ChargeSlip().
    printSlip(cashBasis_ ? cashOrNum_ : ChargeSlip(), company_, QStringLiteral("Clinical_area"));
}

void frmOutRequest::showEvent(QShowEvent* event)
{
    // The base handling runs first. The save-and-print button takes focus only on a cash form
    // where it is visible.
    RequestForm::showEvent(event);
    if (cashBasis_ && cmdSavePrint->isVisible())
        cmdSavePrint->setFocus();
}

void frmOutRequest::cmdClose_Click()
{
    log(QStringLiteral("Click Exit; "));
    // Set before closing so that closeEvent asks about saving even when nothing was edited.
    exitOrChanged_ = true;
    closeChildWindow(this);
}

void frmOutRequest::closeEvent(QCloseEvent* event)
{
    // A successful save closes without asking and without emitting returnToPatientList.
    if (saved_) {
        event->accept();
        return;
    }
    // Yes ignores the event and keeps the window open; No lets it close. The exit is logged either
    // way.
    if (exitOrChanged_) {
        const bool keepOpen =
            context_.prompt().ask(QStringLiteral("Save changes?"), QStringLiteral("Message"),
                                  QMessageBox::Question,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        log(QStringLiteral("Exit Out Patient Request Entry Form; "));
        if (keepOpen) {
            event->ignore();
            return;
        }
    } else {
        log(QStringLiteral("Exit Out Patient Request Entry Form; "));
    }
    // A form opened from a nurse communication does not send the clerk back to the patient list.
    if (!nurseCommunication_)
        emit returnToPatientList();
    event->accept();
}
