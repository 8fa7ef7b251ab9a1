/*
 * Assessment entry dialog for cash patients at the out-patient rate. The constructor builds the
 * controls and hands the grid, mark-up and save controls to a ChargeGrid, which owns line entry;
 * load must then run before the form is shown. The patient is found through clsAssessInfo or
 * picked from frmPatientList, and the next assessment number appears when the last name loses
 * focus. Save hands the form's fields and the grid's lines to AssessmentSave. Save and Print also
 * fills the shared slip table and shows the report, and done logs every close.
 */
#include "frmAssesment.h"

#include "AppContext.h"
#include "ChargeGrid.h"
#include "DefaultMarkUps.h"
#include "EntryGrid.h"
#include "HolidayChecks.h"
#include "KeyPress.h"
#include "ReportRunner.h"
#include "RequestingDoctor.h"
#include "SessionState.h"
#include "clsAssessInfo.h"
#include "clsCurrentUser.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "frmPatientList.h"
#include "ui/BusyPointer.h"
#include "ui/CommandButton.h"
#include "ui/DatabaseBoundary.h"
#include "ui/EnterMovesFocus.h"
#include "ui/ProgramFolder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

using db::Sql;

namespace {

const QString messageTitle = QStringLiteral("Message");

// Boxes are locked unless told otherwise: read-only, and reachable by click only, so Tab passes
// over them.
QLineEdit* box(const char* name, bool locked = true)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (locked) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    return edit;
}

} // namespace

frmAssesment::frmAssesment(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmAssesment"));
    setWindowTitle(QStringLiteral("Assesment Entry - OPD Rate"));
    buildControls();
    // Made after buildControls, because every control it is handed must already exist.
    lines_ = std::make_unique<ChargeGrid>(context_,
                                          ChargeGrid::Controls{
                                              .grdInput = grdInput,
                                              .txtGross = txtGross,
                                              .txtIdNum = txtIdnumber,
                                              .txtMarkUp = txtMarkUp,
                                              .chkHoliday = chkHoliday,
                                              .fraMarkup = fraMarkup,
                                              .cmdApply = cmdApply,
                                              .cmdSave = cmdSave,
                                              .cmdSavePrint = cmdSavePrint,
                                          },
                                          ChargeGrid::Rules::assessment());
    EnterMovesFocus::install(this);
    // Both run a lookup on returnPressed, so they are exempted from EnterMovesFocus.
    for (QWidget* own : {static_cast<QWidget*>(txtPatName), static_cast<QWidget*>(txtDoctorID)})
        EnterMovesFocus::keepsEnter(own);
}

frmAssesment::~frmAssesment() = default;

void frmAssesment::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPatientFrame());
    layout->addWidget(buildChargesFrame(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildLegend());
    bottom->addStretch();
    cmdSavePrint = commandButton("cmdSavePrint", QStringLiteral("Save / &Print"));
    cmdSave = commandButton("cmdSave", QStringLiteral("&Save"));
    cmdCancel = commandButton("cmdCancel", QStringLiteral("&Exit"));
    for (QPushButton* push : {cmdSavePrint, cmdSave, cmdCancel})
        bottom->addWidget(push);
    // Both save buttons start disabled; they are among the controls handed to ChargeGrid.
    cmdSavePrint->setEnabled(false);
    cmdSave->setEnabled(false);
    layout->addLayout(bottom);

    Prompt& prompt = context_.prompt();
    // Handlers that reach the database are wrapped so their failures go through DatabaseBoundary
    // with the form's prompt; the text, holiday and mark-up handlers are connected bare.
    connect(cmdFind, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdFind_Click(); }));
    connect(txtPatName, &QLineEdit::textChanged, this, &frmAssesment::txtPatName_Changed);
    connect(txtPatName, &QLineEdit::returnPressed, this,
            DatabaseBoundary::guarded(prompt, [this] { txtPatName_Enter(); }));
    connect(txtDoctorID, &QLineEdit::returnPressed, this,
            DatabaseBoundary::guarded(prompt, [this] { txtDoctorID_Enter(); }));
    connect(cmdDoctor, &QPushButton::clicked, this, DatabaseBoundary::guarded(prompt, [this] {
                RequestingDoctor::pick(context_, *txtDoctorID, *txtDoctor);
            }));
    // Enter in the doctor's name moves on to the grid.
    connect(txtDoctor, &QLineEdit::returnPressed, grdInput, [this] { grdInput->setFocus(); });
    // Changing the patient kind clears the last name, and txtPatName_Changed then clears the other
    // patient fields too.
    for (QRadioButton* option : {optConfined, optReg, optWalkin})
        connect(option, &QRadioButton::clicked, this, &frmAssesment::patientKindChosen);
    connect(chkHoliday, &QCheckBox::toggled, this, [this] { lines_->holidayChanged(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { lines_->Apply_Markup(); });
    connect(cmdSave, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdSave_Click(); }));
    connect(cmdSavePrint, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdSavePrint_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, DatabaseBoundary::guarded(prompt, [this] {
                log(QStringLiteral("Click Cancel; "));
                close();
            }));
    txtPatName->installEventFilter(this);
}

QGroupBox* frmAssesment::buildPatientFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Patient's Information"));
    auto* grid = new QGridLayout(frame);
    auto* kinds = new QGroupBox(QStringLiteral("Patient Type"));
    auto* kindLayout = new QVBoxLayout(kinds);
    optConfined = new QRadioButton(QStringLiteral("Confined Patients"));
    optReg = new QRadioButton(QStringLiteral("&Out Patients"));
    optWalkin = new QRadioButton(QStringLiteral("&Walk-In"));
    optConfined->setObjectName(QStringLiteral("optConfined"));
    optReg->setObjectName(QStringLiteral("optReg"));
    optWalkin->setObjectName(QStringLiteral("optWalkin"));
    optConfined->setChecked(true);
    for (QRadioButton* option : {optConfined, optReg, optWalkin})
        kindLayout->addWidget(option);
    grid->addWidget(kinds, 0, 0, 4, 1);

    txtPatName = box("txtPatName", false);
    context_.session().keyPress->capitalise(txtPatName);
    cmdFind = commandButton("cmdFind", QStringLiteral("..."));
    cmdFind->setFixedWidth(30);
    txtFirstName = box("txtFirstName");
    txtMiddleName = box("txtMiddleName");
    txtHospNum = box("txtHospNum");
    txtIdnumber = box("txtIdnumber");
    txtDoctorID = box("txtDoctorID", false);
    context_.session().keyPress->capitalise(txtDoctorID);
    cmdDoctor = commandButton("cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setFixedWidth(30);
    txtDoctor = box("txtDoctor");
    context_.session().keyPress->capitalise(txtDoctor);
    txtAssesNo = box("txtAssesNo");
    // Each entry puts its label at the given column and the box one column to the right. Hospital
    // Number is labelled at column 4 and boxed at 5, so cmdDoctor at column 6 sits beside the
    // doctor ID box and cmdFind at column 3 sits beside the last name.
    const QList<std::tuple<QString, QWidget*, int, int>> placed{
        {QStringLiteral("Last Name"), txtPatName, 0, 1},
        {QStringLiteral("First Name"), txtFirstName, 1, 1},
        {QStringLiteral("Middle Name"), txtMiddleName, 2, 1},
        {QStringLiteral("Hospital Number"), txtHospNum, 0, 4},
        {QStringLiteral("Adm. No."), txtIdnumber, 1, 4},
        {QStringLiteral("Req. Doctor"), txtDoctorID, 2, 4},
        {QStringLiteral("Assesment No."), txtAssesNo, 3, 1},
    };
    for (const auto& [caption, control, row, column] : placed) {
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1);
    }
    grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(cmdDoctor, 2, 6);
    grid->addWidget(txtDoctor, 3, 4, 1, 3);
    return frame;
}

QGroupBox* frmAssesment::buildChargesFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Charges"));
    auto* layout = new QGridLayout(frame);
    chkHoliday = new QCheckBox(QStringLiteral(" Holiday"));
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    grdInput = new EntryGrid;
    grdInput->setObjectName(QStringLiteral("grdInput"));
    grdInput->setMinimumHeight(220);
    fraMarkup = new QGroupBox(QStringLiteral("% Markup"));
    fraMarkup->setObjectName(QStringLiteral("fraMarkup"));
    auto* markUp = new QHBoxLayout(fraMarkup);
    txtMarkUp = box("txtMarkUp", false);
    txtMarkUp->setMaximumWidth(60);
    cmdApply = commandButton("cmdApply", QStringLiteral("Apply"));
    markUp->addWidget(txtMarkUp);
    markUp->addWidget(cmdApply);
    // Hidden at first; this frame is one of the controls handed to ChargeGrid.
    fraMarkup->hide();
    txtGross = box("txtGross");
    txtGross->setText(QStringLiteral("0.00"));
    txtGross->setAlignment(Qt::AlignRight);
    layout->addWidget(chkHoliday, 0, 0);
    layout->addWidget(grdInput, 1, 0, 1, 4);
    layout->addWidget(fraMarkup, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Gross Amount")), 2, 2, Qt::AlignRight);
    layout->addWidget(txtGross, 2, 3);
    layout->setRowStretch(1, 1);
    return frame;
}

QGroupBox* frmAssesment::buildLegend()
{
    auto* frame = new QGroupBox(QStringLiteral("Charging Code"));
    auto* layout = new QGridLayout(frame);
    const QStringList codes{
        QStringLiteral("LR - Laser Procedure"), QStringLiteral("LM - Laser Medicine"),
        QStringLiteral("LC - Laser Supplies"), QStringLiteral("MD - Professional Fee")};
    // Two codes to a row: index 3 goes to row 1, column 1.
    for (qsizetype i = 0; i < codes.size(); ++i)
        layout->addWidget(new QLabel(codes[i]), int(i / 2), int(i % 2));
    return frame;
}

void frmAssesment::load()
{
    log(QStringLiteral("Open Assessment Entry Form; "));
    move(0, 0);
    // Clears any walk-in hand-over left from an earlier use of the form.
    searchNow_ = false;
    lines_->Initialize_TableInput();
    // The mark-up box starts at the shared default for assessments.
    txtMarkUp->setText(DefaultMarkUps::shared().value(DefaultMarkUps::Assessment));
    const HolidayChecks checks(*context_.session().connection);
    // Each check that holds calls startWithMarkUp once, so a Sunday after hours calls it twice.
    for (bool holds :
         {checks.Check_FixedHoliday(), checks.Check_Sunday(), checks.Check_AfterHours()})
        if (holds)
            lines_->startWithMarkUp();
}

void frmAssesment::log(const QString& activity)
{
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

void frmAssesment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (txtPatName->isEnabled())
        txtPatName->setFocus();
}

bool frmAssesment::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the last name shows the next assessment number. A database failure there is told
    // through the prompt, and the event still passes on, so focus moves regardless.
    if (watched == txtPatName && event->type() == QEvent::FocusOut)
        DatabaseBoundary::run(context_.prompt(), [this] { AssignBatchNo(); });
    return QDialog::eventFilter(watched, event);
}

void frmAssesment::txtPatName_Changed()
{
    // Any change to the last name, including setText from code, clears these, so callers must set
    // the last name before the fields it clears.
    for (QLineEdit* cleared :
         {txtHospNum, txtIdnumber, txtFirstName, txtMiddleName, txtDoctor, txtDoctorID})
        cleared->clear();
}

void frmAssesment::txtPatName_Enter()
{
    cmdFind_Click();
    // Runs after the lookup so the number shown is read afresh; focus then goes to the doctor ID
    // rather than to the grid that cmdFind_Click focused.
    AssignBatchNo();
    txtDoctorID->setFocus();
}

void frmAssesment::patientKindChosen()
{
    txtPatName->clear();
    txtPatName->setFocus();
}

void frmAssesment::cmdFind_Click()
{
    findPatient();
    // Puts the cursor on row 1, column 1 of the grid, ready for the first line.
    grdInput->setCurrentRow(1);
    grdInput->setCurrentCol(1);
    grdInput->setFocus();
}

// By the hospital number of a walk-in, else the admission number, else the last name; a patient
// the procedure does not find is picked from the list, or registered there as a walk-in.
void frmAssesment::findPatient()
{
    // Walk-in is 1, out-patient 4, and anything else, the confined option included, 3; the same
    // code goes to the lookup and to the list.
    const int kind = optWalkin->isChecked() ? 1 : optReg->isChecked() ? 4 : 3;
    const QString caption = kind == 1   ? QStringLiteral("Walk-In Patient")
                            : kind == 4 ? QStringLiteral("Registered Out Patient")
                                        : QStringLiteral("In Patient");
    for (;;) {
        QString search = txtPatName->text();
        // Search order: a walk-in's hospital number, then an admission number that is not "CASH"
        // and has at least two characters, then the last name as typed.
        if (!txtHospNum->text().isEmpty() && kind == 1)
            search = txtHospNum->text();
        else if (txtIdnumber->text() != u"CASH" && txtIdnumber->text().size() > 1)
            search = txtIdnumber->text();
        clsAssessInfo info(*context_.session().connection);
        // The last name is set first because its textChanged clears the four fields set after it.
        if (info.PatientInformationFound(kind, 2, search)) {
            txtPatName->setText(info.LastName());
            txtFirstName->setText(info.FirstName());
            txtMiddleName->setText(info.MiddleName());
            txtHospNum->setText(info.HospNumber());
            txtIdnumber->setText(info.Idnumber());
            return;
        }
        // Loops until the lookup finds the patient or the list gives nothing more to look up.
        if (!pickFromList(kind, caption))
            return;
    }
}

// True when the list gave a patient (or a walk-in was registered) to look up again.
bool frmAssesment::pickFromList(int kind, const QString& caption)
{
    frmPatientList list(context_, this);
    list.setListOption(kind);
    list.setSearchString(txtPatName->text());
    list.setWindowTitle(caption);
    list.Form_Load();
    context_.dialogs().run(list);
    // A pick counts only when it returns a hospital number.
    const bool picked = !list.isCancel();
    // The last name box receives the picked hospital number even on cancel. That clears the
    // hospital and admission boxes, so the next pass of findPatient searches by this number.
    txtPatName->setText(list.HospNumber());
    if (picked)
        return !list.HospNumber().isEmpty();
    // A cancelled list still counts when a walk-in was registered meanwhile. Its hospital number
    // goes into the box a walk-in search uses first, and the flag is cleared so it is used only
    // once.
    if (!searchNow_)
        return false;
    txtHospNum->setText(hospitalNumber_);
    searchNow_ = false;
    return true;
}

void frmAssesment::AssignBatchNo()
{
    // Only a preview: the counter is read, not advanced, so the number saved can differ if another
    // save draws first. A stored 41 shows "42LR".
    const db::RowSet counter = context_.session().connection->open(
        QStringLiteral("SELECT assessmentnum FROM Billing..tbAssessmentNum"), db::Cursor::Client);
    txtAssesNo->setText(
        QString::number(counter.field(QStringLiteral("AssessmentNum")).toLongLong() + 1) +
        QStringLiteral("LR"));
}

void frmAssesment::txtDoctorID_Enter()
{
    // A doctor ID of "0" lets the doctor's name be typed: the picker is disabled and the name box
    // is unlocked and made reachable by Tab, undoing the lock box() set.
    if (txtDoctorID->text() == u"0") {
        cmdDoctor->setEnabled(false);
        txtDoctor->setReadOnly(false);
        txtDoctor->setFocusPolicy(Qt::StrongFocus);
        txtDoctor->clear();
    } else {
        RequestingDoctor::pick(context_, *txtDoctorID, *txtDoctor);
    }
    txtDoctor->setFocus();
}

bool frmAssesment::SaveAssessment()
{
    // A second click while a save is under way does nothing; the rollback resets the flag on every
    // return and on a throw.
    if (saving_)
        return false;
    const QScopedValueRollback busy(saving_, true);
    if (txtHospNum->text().trimmed().isEmpty()) {
        context_.prompt().tell(QStringLiteral("Please search patient first."), messageTitle,
                               QMessageBox::Information);
        txtPatName->setFocus();
        return false;
    }
    // Both the ID and the name must be filled; with ID "0" the name is the one typed in.
    if (txtDoctorID->text().isEmpty() || txtDoctor->text().isEmpty()) {
        context_.prompt().tell(QStringLiteral("Pls. supply requesting doctor."), messageTitle,
                               QMessageBox::Information);
        txtDoctorID->setFocus();
        return false;
    }
    // The grid's own reason for refusing the lines, shown as it is.
    if (const QString unsaveable = lines_->unsaveable(); !unsaveable.isEmpty()) {
        context_.prompt().tell(unsaveable, messageTitle, QMessageBox::Warning);
        return false;
    }
    // Only db::Error is told here with the save's message; any other exception leaves through the
    // guarded handler.
    try {
        const BusyPointer pointer;
        // Kept so the slip prints the number this save drew rather than the preview.
        saved_ = AssessmentSave(context_).save({
            .lastName = txtPatName->text(),
            .firstName = txtFirstName->text(),
            .middleName = txtMiddleName->text(),
            .hospNum = txtHospNum->text(),
            .idNum = txtIdnumber->text(),
            .lines = lines_->lines(),
        });
    } catch (const db::Error& error) {
        context_.prompt().tell(QStringLiteral("Data Not Successfully Saved!\n\n") + error.message(),
                               QStringLiteral("Warning"), QMessageBox::Warning);
        return false;
    }
    context_.prompt().tell(QStringLiteral("Data Successfully Saved."), messageTitle);
    return true;
}

void frmAssesment::cmdSave_Click()
{
    log(QStringLiteral("Click Save; "));
    if (SaveAssessment())
        close();
}

void frmAssesment::cmdSavePrint_Click()
{
    log(QStringLiteral("Click Save and Print; "));
    if (!SaveAssessment())
        return;
    // The save is already committed, so a failing print is told and the form still closes.
    DatabaseBoundary::run(context_.prompt(), [this] { Print_AssessmentSlip(); });
    close();
}

// The print table is shared: it is emptied, refilled and read inside one transaction, so two
// slips printed at once never mix their lines.
void frmAssesment::Print_AssessmentSlip()
{
    db::Connection& connection = *context_.session().connection;
    // The slip is dated by the database server, not by the workstation clock.
    const QString serverDate = Sql::date(
        connection.open(QStringLiteral("SELECT getdate() as serverdate"), db::Cursor::Client)
            .field(QStringLiteral("serverdate"))
            .toDateTime()
            .date());
    // An exact "CASH" admission number prints the hospital number instead.
    const QString idNum = txtIdnumber->text() == u"CASH" ? txtHospNum->text() : txtIdnumber->text();
    ReportRunner& reports = context_.reports();
    {
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("TRUNCATE TABLE Clinical_area..tbLaserChargeSlip"));
        // The same lines the save recorded; a line without a price prints 0.
        for (const ChargeLine& line : AssessmentSave::recorded(lines_->lines()))
            connection.execute(
                QStringLiteral("Clinical_Area..sp_Laser_SaveChargeSlip ") +
                Sql::quoteList({line.code, line.description, Sql::plainNumber(line.quantity),
                                Sql::plainNumber(line.price.value_or(0))}));
        const SessionState& session = context_.session();
        // A failure to prepare or fill the report leaves before the commit, without showing
        // anything.
        if (!reports.PrepareReport(
                ProgramFolder::file(QStringLiteral("/ChargeSlip_Assess.RPT")),
                {QStringLiteral("ASSESSMENT NO. : ") + saved_.assessmentNum.trimmed(),
                 txtPatName->text() + QStringLiteral(", ") + txtFirstName->text() +
                     QLatin1Char(' ') + txtMiddleName->text().left(1),
                 QString(), idNum, session.user->employeename(), QString(), serverDate,
                 session.Company, session.Address1, txtDoctor->text()}) ||
            !reports.fillNow())
            return;
        transaction.commit();
    }
    // Shown only after the commit, outside the transaction.
    reports.ShowReport(false, QStringLiteral("Printing of Assessment Slip"), true);
}

// Every way of closing ends here: Save, Exit, Esc and the window's close button.
void frmAssesment::done(int result)
{
    // A failing log write is told but does not stop the close.
    DatabaseBoundary::run(context_.prompt(),
                          [this] { log(QStringLiteral("Exit Assessment Entry Form; ")); });
    QDialog::done(result);
}
