/*
 * Re-prints a charge slip. The clerk chooses in- or out-patient, finds the patient by the typed
 * number or the browse button, and picks a slip from the grid of that patient's slips. open runs
 * load under DatabaseBoundary and shows the dialog only if load succeeded. Search fills the
 * patient panels through findPatient, then lists slips by the found ID number or clears the window
 * when there are none. cmdRePrint_Click builds the slip heading from the panels and prints the
 * current row's slip; every close passes through done, which logs the exit.
 */
#include "frmRePrinting.h"

#include "AppContext.h"
#include "ChargeSlipPrint.h"
#include "KeyPress.h"
#include "PatientGrid.h"
#include "PatientTypeBox.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/CommandButton.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// Sunken panel label for values shown after a lookup.
QLabel* field(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(220);
    return label;
}

} // namespace

frmRePrinting::frmRePrinting(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmRePrinting"));
    setWindowTitle(QStringLiteral("Re-printing of Charge Slip"));
    cboPatientType = PatientTypeBox::create();
    txtRequestEntry0 = new QLineEdit;
    txtRequestEntry0->setObjectName(QStringLiteral("txtRequestEntry0"));
    context_.session().keyPress->capitalise(txtRequestEntry0);
    lblHospNum = field("lblRequestEntry0");
    lblRoom = field("lblRequestEntry4");
    lblName = field("lblRequestEntry5");
    lblCompany = field("lblRequestEntry6");
    lblDoctor = field("lblDoctor");
    auto* cmdBrowse = commandButton("cmdBrowse", QStringLiteral("..."));
    auto* cmdRePrint = commandButton("cmdRePrint", QStringLiteral("&Re-Print"));
    auto* cmdCancel = commandButton("cmdCancel", QStringLiteral("&Cancel"));
    grdInput = new PatientGrid;
    grdInput->setObjectName(QStringLiteral("grdInput"));
    grdInput->setMinimumSize(640, 220);

    auto* patient = new QGroupBox(QStringLiteral("Patient"));
    auto* fields = new QGridLayout(patient);
    fields->addWidget(new QLabel(QStringLiteral("Patient Type")), 0, 0);
    fields->addWidget(cboPatientType, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Admission No.")), 1, 0);
    fields->addWidget(txtRequestEntry0, 1, 1);
    fields->addWidget(cmdBrowse, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Hospital No.")), 2, 0);
    fields->addWidget(lblHospNum, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Room")), 3, 0);
    fields->addWidget(lblRoom, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Patients Name")), 0, 3);
    fields->addWidget(lblName, 0, 4);
    fields->addWidget(new QLabel(QStringLiteral("Account No.")), 1, 3);
    fields->addWidget(lblCompany, 1, 4);
    fields->addWidget(new QLabel(QStringLiteral("Requesting Doctor")), 2, 3);
    fields->addWidget(lblDoctor, 2, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRePrint);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(patient);
    layout->addWidget(grdInput);
    layout->addLayout(buttons);

    Prompt& prompt = context_.prompt();
    // Choosing a type enables and focuses the entry box; unlike the ledger window, this handler
    // leaves the combo as it is.
    PatientTypeBox::onChosen(cboPatientType, [this] {
        txtRequestEntry0->setEnabled(true);
        txtRequestEntry0->setFocus();
    });
    SearchBox::install(
        txtRequestEntry0,
        {.enter = DatabaseBoundary::guarded(prompt, [this] { Search(); }), .down = [this] {
             // Down arrow moves focus to the grid and reports whether it has any rows.
             grdInput->setFocus();
             return grdInput->rowCount() > 0;
         }});
    connect(cmdBrowse, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdBrowse_Click(); }));
    connect(cmdRePrint, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdRePrint_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdCancel_Click(); }));
}

void frmRePrinting::open(AppContext& context, QWidget* parent)
{
    // The window lives on the stack for the dialog's run; if the guarded load fails, run returns
    // false and the dialog is never shown.
    frmRePrinting window(context, parent);
    if (DatabaseBoundary::run(context.prompt(), [&window] { window.load(); }))
        context.dialogs().run(window);
}

void frmRePrinting::log(const QString& activity)
{
    // Every activity entry carries the session's employee code.
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

void frmRePrinting::load()
{
    log(QStringLiteral("Open Re-printing of Charge Slip; "));
    // Defaults to in-patient and enables the box without waiting for a choice.
    cboPatientType->setCurrentIndex(PatientTypeBox::Inpatient);
    txtRequestEntry0->setEnabled(true);
}

void frmRePrinting::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the base show, the dialog is placed at the top-left of its screen's available area;
    // with no screen it stays where it was put.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().topLeft());
    txtRequestEntry0->setFocus();
}

void frmRePrinting::cmdBrowse_Click()
{
    Search();
    // Same search as Enter, with focus returned to the entry box afterwards.
    txtRequestEntry0->setFocus();
}

// An in-patient search that ends without a patient leaves the window as it was; an out-patient
// one goes on with the record as the search left it, which after a cancelled pick names none.
void frmRePrinting::Search()
{
    if (!findPatient())
        return;
    clsFunction& record = context_.function();
    // Slips are looked up by the record's ID number, not by the typed text.
    db::RowSet slips = context_.session().connection->open(
        QStringLiteral("Clinical_area..sp_Laser_GetChargeSlip ") + db::Sql::quote(record.IdNum()));
    if (slips.eof()) {
        showNoCharges();
        return;
    }
    grdInput->fill(slips);
    // Six widths in twips for the slip grid's columns.
    grdInput->setColumnWidthsTwips({2000, 1500, 800, 3100, 1000, 1200});
}

bool frmRePrinting::findPatient()
{
    clsFunction& record = context_.function();
    QString search = txtRequestEntry0->text();
    const bool inPatient = cboPatientType->currentIndex() == PatientTypeBox::Inpatient;
    const bool found =
        record.GetPatient(inPatient ? QStringLiteral("I") : QStringLiteral("O"), search);
    // Example: an out-patient search that finds nothing returns true without touching the panels,
    // while the same miss as in-patient returns false and Search stops.
    if (!found)
        return !inPatient;
    SessionState& session = context_.session();
    lblHospNum->setText(record.HospNum());
    txtRequestEntry0->setText(record.IdNum());
    lblRoom->setText(record.RoomID());
    lblName->setText(record.FullName());
    lblCompany->setText(modHeartStart::CompanyByAccount(*session.connection, record.AccountNum()));
    // Out-patients leave the doctor panel as it was.
    if (inPatient)
        lblDoctor->setText(record.RequestDoctor());
    return true;
}

// The doctor keeps whatever it showed.
void frmRePrinting::showNoCharges()
{
    context_.prompt().tell(QStringLiteral("No Charges."), QStringLiteral("Message"),
                           QMessageBox::NoIcon);
    txtRequestEntry0->clear();
    // Focus only goes to the box while it is visible; the other panels and the grid are cleared
    // after.
    if (txtRequestEntry0->isVisible())
        txtRequestEntry0->setFocus();
    for (QLabel* label : {lblHospNum, lblRoom, lblName, lblCompany})
        label->clear();
    grdInput->clearRows();
}

void frmRePrinting::cmdRePrint_Click()
{
    log(QStringLiteral("Click Re-print; "));
    const SessionState& session = context_.session();
    // Slip settings start from the department's defaults, then the report file and caption are
    // replaced.
    ChargeSlipPrint::Slip slip = ChargeSlipPrint::department(QStringLiteral("Clinical_area"));
    slip.reportFile = QStringLiteral("/ChargeSlipNew.RPT");
    slip.caption = QStringLiteral("Charge slip reprinting");
    // Panel texts, the age and the session's company and address are captured by value at the
    // click, so the heading uses what was shown at that moment.
    slip.values = [hospNum = lblHospNum->text(), room = lblRoom->text(),
                   doctor = lblDoctor->text().trimmed(), age = context_.function().Age().trimmed(),
                   company = session.Company,
                   address = session.Address1](const ChargeSlipPrint::Heading& heading) {
        // Fourteen values by position; the first prefixes the slip number and the sixth is left
        // empty.
        return QStringList{QStringLiteral("CHARGESLIP NO. : ") + heading.slipNumber,
                           heading.patient.name,
                           heading.patient.company,
                           heading.patient.idNum,
                           heading.employeeName,
                           QString(),
                           heading.transDate,
                           hospNum,
                           room,
                           company,
                           address,
                           doctor,
                           age,
                           heading.userName};
    };
    // The slip printed is the current grid row's column 1 text; name, company and ID come from the
    // panels and the entry box.
    ChargeSlipPrint(context_, std::move(slip))
        .Print_ChargeSlip(grdInput->currentText(1), {.name = lblName->text(),
                                                     .company = lblCompany->text(),
                                                     .idNum = txtRequestEntry0->text()});
}

void frmRePrinting::cmdCancel_Click()
{
    // reject ends in done, so a cancel logs both the click and the exit.
    log(QStringLiteral("Click Cancel; "));
    reject();
}

void frmRePrinting::done(int result)
{
    // The exit is logged through DatabaseBoundary::run, which reports a failing write and returns,
    // so QDialog::done still closes the dialog.
    DatabaseBoundary::run(context_.prompt(),
                          [this] { log(QStringLiteral("Exit Re-printing of Charge Slip; ")); });
    QDialog::done(result);
}
