/*
 * Prints a patient's ledger report for either an in-patient admission or an out-patient visit. The
 * constructor lays out a type combo, an entry box and read-only panels, then defaults the type to
 * in-patient and enables the box. Enter in the box calls txtRequestEntry_Enter, which picks
 * printInPatient or printOutPatient by the combo's index. Each finds the patient and builds a
 * fourteen-value list. print prepares the ledger report from that list and shows it only if
 * preparation succeeded.
 */
#include "frmPatientLedger.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "PatientTypeBox.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "clsFunction.h"
#include "clsPatientSearch.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"
#include "ui/SearchBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>

using db::Sql;

namespace {

// One caption serves the window title, the banner text and the report window's caption.
const QString caption = QStringLiteral("Eye Care Center Patient's Ledger");

// Sunken panel label for the read-only values filled after a lookup.
QLabel* field(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(260);
    return label;
}

QLabel* banner()
{
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("imgBanner"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(48);
    label->setStyleSheet(QStringLiteral(
        "color: white; font-size: 13pt; font-weight: bold; background: qlineargradient(x1: 0, "
        "y1: 0, x2: 1, y2: 0, stop: 0 #12406b, stop: 1 #3d86c6);"));
    return label;
}

} // namespace

frmPatientLedger::frmPatientLedger(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmPatientLedger"));
    setWindowTitle(caption);
    cboPatientType = PatientTypeBox::create();
    txtRequestEntry = new QLineEdit;
    txtRequestEntry->setObjectName(QStringLiteral("txtRequestEntry"));
    txtRequestEntry->setEnabled(false);
    context_.session().keyPress->capitalise(txtRequestEntry);
    lblHospNum = field("lblRequestEntry0");
    // The station panel is held only by the layout; no method fills it.
    QLabel* lblStation = field("lblRequestEntry1");
    lblName = field("lblRequestEntry2");
    lblRoom = field("lblRequestEntry3");
    lblDoctor = field("lblRequestEntry4");

    auto* layout = new QGridLayout(this);
    layout->addWidget(banner(), 0, 0, 1, 2);
    int row = 1;
    for (const auto& [text, control] :
         {std::pair<QString, QWidget*>{QStringLiteral("Patient Type"), cboPatientType},
          {QStringLiteral("Admission #"), txtRequestEntry},
          {QStringLiteral("Hospital #"), lblHospNum},
          {QStringLiteral("Station"), lblStation},
          {QStringLiteral("Name"), lblName},
          {QStringLiteral("Room"), lblRoom},
          {QStringLiteral("Doctor"), lblDoctor}}) {
        layout->addWidget(new QLabel(text), row, 0);
        layout->addWidget(control, row++, 1);
    }
    // Fixed at the size the layout asks for once every row is added, so it must come after the
    // loop.
    setFixedSize(sizeHint());

    // Once chosen, the type stays for the window's life.
    PatientTypeBox::onChosen(cboPatientType, [this] {
        cboPatientType->setEnabled(false);
        txtRequestEntry->setEnabled(true);
        txtRequestEntry->setFocus();
    });
    SearchBox::install(
        txtRequestEntry,
        {.enter = DatabaseBoundary::guarded(context_.prompt(), [this] { txtRequestEntry_Enter(); }),
         .down = [] { return false; }});
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works from the window or any child of it, and closes the child window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { closeChildWindow(this); });

    // Defaults to in-patient and enables the box directly rather than relying on the chosen
    // handler.
    cboPatientType->setCurrentIndex(PatientTypeBox::Inpatient);
    txtRequestEntry->setEnabled(true);
}

void frmPatientLedger::txtRequestEntry_Enter()
{
    // Any index other than in-patient is treated as out-patient.
    if (cboPatientType->currentIndex() == PatientTypeBox::Inpatient)
        printInPatient();
    else
        printOutPatient();
}

// The labels are left as they are: they describe out-patients only.
void frmPatientLedger::printInPatient()
{
    SessionState& session = context_.session();
    clsAdmission& admission = session.patientSearch->Admission();
    // Refresh runs before ValidateAdmission; if validation fails the method returns with the typed
    // text kept and nothing printed.
    admission.Refresh();
    if (!session.patientSearch->ValidateAdmission(txtRequestEntry->text()))
        return;
    txtRequestEntry->clear();
    const clsPatientInfo& patient = admission.Patient();
    const PatientAddress& address = patient.Address();
    // Values go by position: company, address, a blank, name, street with barangay, town with
    // province, account number and company, hospital number, admission and discharge dates, room,
    // the type letter and the ID number.
    print({session.Company, session.Address1, QStringLiteral(" "),
           patient.LastName() + QLatin1Char(' ') + patient.FirstName(),
           address.HouseStreet() + QLatin1Char(' ') + address.Barangay(),
           address.Town() + QLatin1Char(' ') + address.Province(),
           admission.Account().AccountNumber(), admission.Account().Company(),
           admission.HospitalNumber(), Sql::dateTime(admission.AdmissionDate()),
           Sql::dateTime(admission.DischargeDate()), admission.Room().RoomID(), QStringLiteral("I"),
           admission.Idnumber()});
}

void frmPatientLedger::printOutPatient()
{
    clsFunction& record = context_.function();
    QString search = txtRequestEntry->text();
    // GetPatient receives the typed text as an out-patient search; on failure the clerk is told
    // and nothing prints.
    if (!record.GetPatient(QStringLiteral("O"), search)) {
        context_.prompt().tell(QStringLiteral("OPD Patient Not Found!"),
                               modHeartStart::programTitle, QMessageBox::NoIcon);
        return;
    }
    // The box is overwritten with the found ID number, which is the last value the report
    // receives.
    txtRequestEntry->setText(record.IdNum());
    lblHospNum->setText(record.HospNum());
    lblName->setText(record.FullName());
    lblDoctor->setText(record.RequestDoctor());
    lblRoom->setText(record.RoomID());
    const SessionState& session = context_.session();
    // Same fourteen positions as the in-patient list, but address and account company are empty,
    // and the tenth and eleventh positions carry "OPD" and the shown name where the in-patient
    // list has the two dates.
    print({session.Company, session.Address1, QStringLiteral(" "), record.FullName(), QString(),
           QString(), record.AccountNum(), QString(), record.HospNum(), QStringLiteral("OPD"),
           lblName->text(), lblRoom->text(), QStringLiteral("O"), txtRequestEntry->text()});
}

void frmPatientLedger::print(const QStringList& values)
{
    ReportRunner& reports = context_.reports();
    // The report is shown only when PrepareReport succeeds with the program folder's ledger file.
    if (reports.PrepareReport(ProgramFolder::file(QStringLiteral("\\PatientLedger.RPT")), values))
        reports.ShowReport(false, caption, false);
}
