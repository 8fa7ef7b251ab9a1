/*
 * Builds the Receivable Entry form on RequestForm with a ReceivableGrid and runs it inside a modal
 * EntryDialog for one account. The form is filled from the billed-patient listing and the patient
 * master. Saving goes through saveCharge to ReceivableSave, and printing goes through
 * ChargeSlipPrint with the Cardio slip settings. Two flags steer closing: exitPressed_, set by
 * Exit, makes the close ask first, and closingAfterSave_, set by a successful save, skips the
 * question. closeEvent emits closed, which ends the dialog.
 */
#include "frmReceivableEntry.h"

#include "AppContext.h"
#include "ChargeSlipPrint.h"
#include "EntryGrid.h"
#include "LateCharges.h"
#include "ReceivableGrid.h"
#include "ReceivableSave.h"
#include "SessionState.h"
#include "clsPatientInfo.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/DatabaseBoundary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using db::Sql;

namespace {

// Used for both the admission date and the birth date.
const QString dateForm = QStringLiteral("MM/dd/yyyy");

// The modal frame of the entry: closing it asks the entry, which ends the frame when it closes.
class EntryDialog : public QDialog {
public:
    // Escape and the title-bar close both reach reject, which hands over to the entry's close. The
    // dialog is accepted only when the entry emits closed, so an ignored close keeps it open.
    EntryDialog(frmReceivableEntry& entry, QWidget* parent)
        : QDialog(parent)
        , entry_(entry)
    {}

    void reject() override { entry_.close(); }

private:
    frmReceivableEntry& entry_;
};

// Settings for the receivable charge slip, printed directly with no caption.
ChargeSlipPrint::Slip receivableSlip()
{
    return {
        .readLines = QStringLiteral("Cardio..sp_hrt_getchargeslipbyrefnum"),
        .printTable = QStringLiteral("Cardio..tbCardioChargeSlip"),
        .saveLine = QStringLiteral("Cardio..cardio_savechargeslip"),
        .reportFile = QStringLiteral("\\Reports\\ChargeSlip.RPT"),
        .caption = QString(),
        .directPrint = true,
        .values =
            [](const ChargeSlipPrint::Heading& heading) {
                // The heading values go in report order; the sixth one is left empty.
                return QStringList{
                    QStringLiteral("Cardiovascular Slip NO. : ") + heading.slipNumber,
                    heading.patient.name,
                    heading.patient.company,
                    heading.patient.idNum,
                    heading.employeeName,
                    QString(),
                    Sql::dateTime(Sql::parseDateTime(heading.transDate)),
                };
            },
    };
}

} // namespace

frmReceivableEntry::frmReceivableEntry(AppContext& context, QWidget* parent)
    : RequestForm(context, QStringLiteral("frmReceivableEntry"), QStringLiteral("Receivable Entry"),
                  30, parent)
{
    // The grid holds chkPortable and reads it at pricing time, and the holiday box is hidden
    // because this grid has no holiday mark-up.
    setUpLines(std::make_unique<ReceivableGrid>(context_, lineControls(), chkPortable));
    cmdSavePrint->setText(QStringLiteral("Save and &Print"));
    chkHoliday->hide();
    chkPortable->show();

    // Created hidden and inserted second in the form's layout; checkSeniorCitizen shows it.
    fmSenior = new QFrame;
    fmSenior->setObjectName(QStringLiteral("fmSenior"));
    fmSenior->setFrameShape(QFrame::StyledPanel);
    auto* senior = new QHBoxLayout(fmSenior);
    auto* label = new QLabel(QStringLiteral("Senior Citizen"));
    label->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    senior->addWidget(label);
    fmSenior->hide();
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, fmSenior);

    // Every cell edit reaches grossAfterAmountEdit, which filters by column.
    connect(grdInput, &EntryGrid::cellChanged, this, &frmReceivableEntry::grossAfterAmountEdit);
    // Exit sends no statement itself, but goes through the boundary so a failure during close is
    // told rather than escaping.
    connect(cmdClose, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { cmdClose_Click(); }));
}

void frmReceivableEntry::open(AppContext& context, const QString& idnumber, QWidget* parent)
{
    // Created without a parent; addWidget reparents it to the stack dialog, which deletes it when
    // open returns.
    auto* entry = new frmReceivableEntry(context);
    EntryDialog dialog(*entry, parent);
    dialog.setObjectName(QStringLiteral("dlgReceivableEntry"));
    dialog.setWindowTitle(entry->windowTitle());
    // Off so that closing the entry does not delete it while the dialog still holds it.
    entry->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(entry);
    // Enter belongs to the grid and the boxes, never to a default button.
    for (QPushButton* button : entry->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The entry's closed signal ends the dialog's modal run.
    connect(entry, &frmReceivableEntry::closed, &dialog, &QDialog::accept);
    // The number must be set before load, which reads it through loadPatient.
    entry->setIdnumber(idnumber);
    entry->load();
    // Placed at the top-left of the screen's available area.
    dialog.move(dialog.screen()->availableGeometry().topLeft());
    context.dialogs().run(dialog);
}

void frmReceivableEntry::load()
{
    log(QStringLiteral("Open Receivable Entry Form; "));
    // Both flags start false, so the first close without a save or Exit closes without a question.
    closingAfterSave_ = false;
    exitPressed_ = false;
    loadPatient();
    // The senior check comes last because it reads the hospital number that loadPatient wrote.
    lines_->Initialize_TableInput();
    checkSeniorCitizen();
}

void frmReceivableEntry::loadPatient()
{
    db::Connection& connection = *context_.session().connection;
    const db::RowSet billed = connection.open(
        QStringLiteral("LABORATORY..spGlobal_BilledPatients ") + Sql::quote(idNumber_),
        db::Cursor::Client);
    // With no billed row the boxes keep what they held, and the master lookup below uses whatever
    // txtHospNum shows.
    if (!billed.eof()) {
        txtIdNum->setText(idNumber_);
        txtHospNum->setText(billed.field(QStringLiteral("HospNum")).toString());
        const QString admitted = billed.field(QStringLiteral("AdmDate")).toString();
        // An empty admission date leaves the box as it is.
        if (!admitted.isEmpty())
            txtAdmDate->setText(Sql::parseDateTime(admitted).date().toString(dateForm));
        accountNum_ = billed.field(QStringLiteral("AccountNum")).toString();
        txtRoom->setText(billed.field(QStringLiteral("RoomID")).toString());
    }
    clsPatientInfo& master = *context_.session().patientMaster;
    // When the master has no such patient, the names and company_ are left unchanged.
    if (!master.LoadPatient(txtHospNum->text()))
        return;
    txtLname->setText(master.LastName());
    txtFname->setText(master.FirstName());
    txtMname->setText(master.MiddleName());
    txtAge->setText(master.Age());
    txtSex->setText(master.Sex());
    txtBdate->setText(master.BirthDate().toString(dateForm));
    // Kept for the heading of the printed slip.
    company_ = modHeartStart::CompanyByAccount(connection, accountNum_);
}

// The frame only tells the clerk; a senior citizen pays the same prices here.
void frmReceivableEntry::checkSeniorCitizen()
{
    const db::RowSet patient = context_.session().connection->open(
        QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster Where HospNum = ") +
            Sql::quote(txtHospNum->text().trimmed()),
        db::Cursor::Client);
    // Shown only when the patient row exists and its SeniorCitizen column reads as set.
    fmSenior->setVisible(!patient.eof() &&
                         LateCharges::isSet(patient.field(QStringLiteral("SeniorCitizen"))));
}

void frmReceivableEntry::grossAfterAmountEdit()
{
    // Only edits in the Amount column refresh the gross, and not while a save is running.
    if (grdInput->currentCol() == ChargeColumn::Amount && !saving())
        lines_->Update_Gross();
}

bool frmReceivableEntry::Save_Data()
{
    return saveCharge([this](const ChargeLines& lines) {
        // A successful save clears exitPressed_, so the close that follows does not ask.
        const std::optional<QString> saved =
            ReceivableSave(context_).saveAndTell({.hospNum = txtHospNum->text(),
                                                  .idNum = txtIdNum->text(),
                                                  .room = txtRoom->text(),
                                                  .doctorId = txtDoctorID->text(),
                                                  .doctor = txtDoctor->text(),
                                                  .lines = lines},
                                                 {cmdSave, cmdSavePrint});
        if (saved)
            exitPressed_ = false;
        return saved;
    });
}

bool frmReceivableEntry::saveRequest()
{
    // Stays true after a success, so closeEvent closes without asking.
    closingAfterSave_ = Save_Data();
    return closingAfterSave_;
}

void frmReceivableEntry::printCharge()
{
    // Uses the company looked up when the form loaded.
    ChargeSlipPrint(context_, receivableSlip())
        .Print_ChargeSlip(ChargeSlip(), slipPatient(company_));
}

void frmReceivableEntry::cmdClose_Click()
{
    log(QStringLiteral("Click Exit; "));
    // Set before close so that closeEvent knows to ask.
    exitPressed_ = true;
    close();
}

// Only Exit asks; a save or the window's own close button closes without a word.
void frmReceivableEntry::closeEvent(QCloseEvent* event)
{
    // Yes ignores the close and keeps the form open for a save; No lets it close.
    if (exitPressed_ && !closingAfterSave_) {
        const bool keepOpen =
            context_.prompt().ask(QStringLiteral("Save changes?"), QStringLiteral("Message"),
                                  QMessageBox::Question,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        log(QStringLiteral("Exit Receivable Entry Form; "));
        if (keepOpen) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // Emitted only when the close is accepted, which ends the EntryDialog.
    emit closed();
}
