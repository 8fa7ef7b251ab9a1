#include "frmRequest.h"

#include "AppContext.h"
#include "ChargePricing.h"
#include "EntryGrid.h"
#include "KeyPress.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "clsFunction.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using db::Sql;

namespace {

const QString dateForm = QStringLiteral("MM/dd/yyyy");

} // namespace

frmRequest::frmRequest(AppContext& context, QWidget* parent)
    : RequestForm(context, QStringLiteral("frmRequest"), QStringLiteral("Request Entry"), 15,
                  parent)
{
    // Unlike the out-patient form, the price callback may return no price.
    setUpLines(ChargeGrid::Rules::inPatient(
        [this](const codesearch::OtherRevenueRecord& item) { return lookUpPrice(item); }));
    // Doctor codes typed into this box are capitalised by the session's key handler.
    context_.session().keyPress->capitalise(txtDoctorID);
    connect(cmdClose, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { cmdClose_Click(); }));
}

void frmRequest::load()
{
    log(QStringLiteral("Open Request Entry Form; "));
    startMarkUp(DefaultMarkUps::InPatient);
    // If the admission does not open, the header stays blank but the grid is still initialised.
    fillAdmission();
    lines_->Initialize_TableInput();
    if (nurseCommunication_)
        loadNurseCommunication();
}

void frmRequest::fillAdmission()
{
    clsAdmission& admission = *context_.session().admission;
    // A failed open leaves every header box, company_ and roomClass_ empty.
    if (!admission.OpenAdmission(patIdNum_))
        return;
    const clsPatientInfo& patient = admission.Patient();
    txtLname->setText(patient.LastName());
    txtFname->setText(patient.FirstName());
    txtMname->setText(patient.MiddleName());
    txtAge->setText(admission.Age());
    txtBdate->setText(patient.BirthDate().toString(dateForm));
    txtSex->setText(patient.Sex());
    txtHospNum->setText(admission.HospitalNumber());
    txtIdNum->setText(patIdNum_);
    txtAdmDate->setText(admission.AdmissionDate().date().toString(dateForm));
    txtRoom->setText(admission.Room().RoomID());
    RequestDoctorCode = admission.AttendingDoctor1().Code();
    txtDoctorID->setText(RequestDoctorCode);
    txtDoctor->setText(admission.AttendingDoctor1().CompleteName());
    company_ = admission.Account().Company();
    txtWeight->setText(admission.History().Weight());
    txtHeight->setText(admission.History().Height());
    // Kept for pricing nurse-communication exams in loadNurseCommunication.
    roomClass_ = admission.Room().RoomClassID();
    // The package label shows only when the lookup returns a non-empty name.
    const QString package =
        modHeartStart::ExecutivePackage(*context_.session().connection, patIdNum_);
    lblExecPackage->setText(package);
    lblExecPackage->setVisible(!package.isEmpty());
}

// Loaded exams are priced by the room class read at opening.
void frmRequest::loadNurseCommunication()
{
    clscodesearch& search = *context_.session().codeSearch;
    // An exam whose itemid is not found in the code search gets no price.
    loadNurseRequests(QStringLiteral("Clinical_area..sp_Laser_CommSearchExam"), patIdNum_,
                      [this, &search](const db::RowSet& exam) -> std::optional<double> {
                          const std::optional<codesearch::OtherRevenueRecord> item =
                              search.ItemByCode(exam.field(QStringLiteral("itemid")).toString());
                          if (!item)
                              return std::nullopt;
                          return ChargePricing::roomClassRate(*item, roomClass_);
                      });
    // Marks the form changed, so exiting warns that the loaded lines will be lost.
    changedFlag_ = true;
}

std::optional<double> frmRequest::lookUpPrice(const codesearch::OtherRevenueRecord& item) const
{
    // Looks up the room class by the admission number in the box at each pricing, rather than
    // using roomClass_.
    return ChargePricing::roomClassRate(item, context_.function().GetRoomClass(txtIdNum->text()));
}

bool frmRequest::Save_request()
{
    // Uses patientType_ and patIdNum_, both set by the caller before load.
    return saveCharge(draft(patientType_, patIdNum_));
}

// An in-patient whose account names no company is a personal account.
void frmRequest::printCharge()
{
    // Example: a company of only spaces trims to empty and prints as Personal.
    printSlip(ChargeSlip(), company_.trimmed().isEmpty() ? QStringLiteral("Personal") : company_,
              QStringLiteral("Clinical_Area"));
}

void frmRequest::cmdClose_Click()
{
    log(QStringLiteral("Click Exit; "));
    // With changes, any answer but Yes keeps the form open; without changes it closes at once.
    if (changedFlag_ &&
        context_.prompt().ask(QStringLiteral("Changes will be ignored! Do you wish to exit?"),
                              QStringLiteral("Warning"), QMessageBox::Warning,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!nurseCommunication_)
        emit returnToPatientList();
    closeChildWindow(this);
}

void frmRequest::closeEvent(QCloseEvent* event)
{
    // Never refused here. The changed-lines warning lives only in cmdClose_Click, so closing the
    // window another way skips it.
    log(QStringLiteral("Exit Request Entry Form; "));
    event->accept();
}
