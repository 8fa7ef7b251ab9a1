/*
 * Builds, in code, the widgets that request forms share: read-only patient and hospital frames,
 * the exams frame with the entry grid, mark-up box and gross total, the charging codes and the
 * save, print and exit buttons. A subclass must attach a ChargeGrid through setUpLines before the
 * form is used, because the slots and loaders all work through lines_. Lines arrive either from
 * nurse requests or from a cash receipt. saveCharge checks the doctor and lines, runs a saving
 * function and keeps the reference number. Save and Save/Print run the subclass's saveRequest, and
 * printCharge for the latter, closing the window only on success.
 */
#include "RequestForm.h"

#include "AppContext.h"
#include "EntryGrid.h"
#include "HolidayChecks.h"
#include "KeyPress.h"
#include "RequestingDoctor.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"
#include "ui/EnterMovesFocus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

using db::Sql;

namespace {

// Tab passes over a box made this way, but the clerk can still click into it.
QLineEdit* readOnlyBox(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace

// WA_DeleteOnClose frees the form when its window closes, so no caller may keep a pointer to it
// after that. lines_ stays null until the subclass calls setUpLines.
RequestForm::RequestForm(AppContext& context, const QString& name, const QString& caption,
                         int nameLength, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls(nameLength);
}

RequestForm::~RequestForm() = default;

void RequestForm::setUpLines(ChargeGrid::Rules rules)
{
    // The grid is made on controls that buildControls created in the constructor, so they all
    // exist by the time this runs.
    setUpLines(std::make_unique<ChargeGrid>(context_, lineControls(), std::move(rules)));
}

ChargeGrid::Controls RequestForm::lineControls() const
{
    return {
        .grdInput = grdInput,
        .txtGross = txtGross,
        .txtIdNum = txtIdNum,
        .txtMarkUp = txtMarkUp,
        .chkHoliday = chkHoliday,
        .fraMarkup = fraMarkup,
        .cmdApply = cmdApply,
        .cmdSave = cmdSave,
        .cmdSavePrint = cmdSavePrint,
    };
}

void RequestForm::setUpLines(std::unique_ptr<ChargeGrid> lines)
{
    lines_ = std::move(lines);
    // txtDoctorID was already registered with keepsEnter in buildControls before this install.
    EnterMovesFocus::install(this);
}

void RequestForm::buildControls(int nameLength)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildPatientFrame(nameLength));
    top->addWidget(buildHospitalFrame());
    layout->addLayout(top);
    // A stretch factor of 1 gives the exams frame, and with it the grid, any extra height.
    layout->addWidget(buildExamsFrame(), 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildChargingCodeFrame());
    lblExecPackage = new QLabel(QStringLiteral("Executive Package"));
    lblExecPackage->setObjectName(QStringLiteral("lblExecPackage"));
    lblExecPackage->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    // Hidden from the start; nothing in this file ever shows it.
    lblExecPackage->hide();
    bottom->addWidget(lblExecPackage);
    bottom->addStretch();
    cmdSavePrint = new QPushButton(QStringLiteral("Save / &Print"));
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdClose = new QPushButton(QStringLiteral("&Exit"));
    for (QPushButton* button : {cmdSavePrint, cmdSave, cmdClose})
        bottom->addWidget(button);
    cmdSavePrint->setObjectName(QStringLiteral("cmdSavePrint"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Both save buttons start disabled; loadCashTransaction enables them here, and the grid
    // receives them through lineControls.
    cmdSavePrint->setEnabled(false);
    cmdSave->setEnabled(false);
    layout->addLayout(bottom);

    Prompt& prompt = context_.prompt();
    // These connects come after the frames are built, because cmdDoctor, txtDoctorID, chkHoliday
    // and cmdApply are created inside the frame builders. The four guarded slots report database
    // errors through the prompt; the holiday and apply slots are connected without that wrapper.
    connect(cmdSave, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdSave_Click(); }));
    connect(cmdSavePrint, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdSavePrint_Click(); }));
    connect(cmdDoctor, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdDoctor_Click(); }));
    connect(txtDoctorID, &QLineEdit::returnPressed, this,
            DatabaseBoundary::guarded(prompt, [this] { txtDoctorID_Enter(); }));
    connect(chkHoliday, &QCheckBox::toggled, this, &RequestForm::chkHoliday_Click);
    connect(cmdApply, &QPushButton::clicked, this, &RequestForm::cmdApply_Click);
    EnterMovesFocus::keepsEnter(txtDoctorID);
}

QLineEdit* RequestForm::addBox(QGroupBox* frame, const char* name, const QString& label,
                               int maxLength, int row, int column)
{
    // The static_cast relies on each caller having given the frame a QGridLayout just before. Each
    // field takes two grid columns: for column 1, the label goes to grid column 2 and the box to
    // column 3. A maxLength of 0 leaves Qt's default limit.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    auto* caption = new QLabel(label);
    caption->setBuddy(box);
    grid->addWidget(caption, row, column * 2);
    grid->addWidget(box, row, column * 2 + 1);
    // Every box made through addBox ends up read-only.
    return readOnlyBox(box);
}

QGroupBox* RequestForm::buildPatientFrame(int nameLength)
{
    auto* frame = new QGroupBox(QStringLiteral("Patient's Information"));
    // Constructing the grid with the frame as its parent installs it as the frame's layout, which
    // addBox reads back.
    new QGridLayout(frame);
    txtLname = addBox(frame, "txtLname", QStringLiteral("Family Name "), nameLength, 0, 0);
    txtFname = addBox(frame, "txtFname", QStringLiteral("Given Name  "), nameLength, 1, 0);
    txtMname = addBox(frame, "txtMname", QStringLiteral("Middle Name "), nameLength, 2, 0);
    txtBdate = addBox(frame, "txtBdate", QStringLiteral("Birth Date"), 0, 3, 0);
    txtAge = addBox(frame, "txtAge", QStringLiteral("Age"), 0, 0, 1);
    txtSex = addBox(frame, "txtSex", QStringLiteral("Sex"), 0, 1, 1);
    txtHeight = addBox(frame, "txtHeight", QStringLiteral("Height"), 0, 2, 1);
    txtWeight = addBox(frame, "txtWeight", QStringLiteral("Weight"), 0, 3, 1);
    return frame;
}

QGroupBox* RequestForm::buildHospitalFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Hospital Information"));
    auto* grid = new QGridLayout(frame);
    txtHospNum = addBox(frame, "txtHospNum", QStringLiteral("Hospital No."), 15, 0, 0);
    txtIdNum = addBox(frame, "txtIdNum", QStringLiteral("Admission No."), 20, 1, 0);
    txtAdmDate = addBox(frame, "txtAdmDate", QStringLiteral("Admission Date"), 15, 2, 0);
    txtRoom = addBox(frame, "txtRoom", QStringLiteral("Room No."), 0, 3, 0);
    txtOrNo = addBox(frame, "txtOrNo", QStringLiteral("OR No."), 0, 0, 1);
    txtAmount = addBox(frame, "txtAmount", QStringLiteral("Amount"), 0, 1, 1);
    // These are the labels addBox placed at grid column 2 for the column-1 boxes txtOrNo (row 0)
    // and txtAmount (row 1); fetching them by position depends on that placement.
    lblOrNo = qobject_cast<QLabel*>(grid->itemAtPosition(0, 2)->widget());
    lblAmount = qobject_cast<QLabel*>(grid->itemAtPosition(1, 2)->widget());
    // The OR number and amount stay disabled unless loadCashTransaction turns them on.
    for (QWidget* cashControl : {static_cast<QWidget*>(txtOrNo), static_cast<QWidget*>(txtAmount),
                                 static_cast<QWidget*>(lblOrNo), static_cast<QWidget*>(lblAmount)})
        cashControl->setEnabled(false);

    // txtDoctorID is the only editable box in the hospital frame. txtDoctor stays read-only until
    // the clerk enters the code "0" in txtDoctorID.
    txtDoctorID = new QLineEdit;
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctor = readOnlyBox(new QLineEdit);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    cmdDoctor = new QPushButton(QStringLiteral("..."));
    cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
    cmdDoctor->setFixedWidth(30);
    auto* doctorLabel = new QLabel(QStringLiteral("Req. Doctor"));
    doctorLabel->setBuddy(txtDoctorID);
    // The doctor row sits in rows 2 and 3 below the cash fields; the name box spans three columns,
    // up to the lookup button's column.
    grid->addWidget(doctorLabel, 2, 2);
    grid->addWidget(txtDoctorID, 2, 3);
    grid->addWidget(cmdDoctor, 2, 4);
    grid->addWidget(txtDoctor, 3, 2, 1, 3);
    context_.session().keyPress->capitalise(txtDoctor);
    return frame;
}

QGroupBox* RequestForm::buildExamsFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Exams Requested"));
    auto* layout = new QGridLayout(frame);
    chkHoliday = new QCheckBox(QStringLiteral(" Holiday"));
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    chkPortable = new QCheckBox(QStringLiteral("Portable"));
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    // Hidden here, and nothing in this file shows it again.
    chkPortable->hide();
    grdInput = new EntryGrid;
    grdInput->setObjectName(QStringLiteral("grdInput"));
    grdInput->setMinimumHeight(220);

    fraMarkup = new QGroupBox(QStringLiteral("% Markup"));
    fraMarkup->setObjectName(QStringLiteral("fraMarkup"));
    auto* markUp = new QHBoxLayout(fraMarkup);
    txtMarkUp = new QLineEdit;
    txtMarkUp->setObjectName(QStringLiteral("txtMarkUp"));
    txtMarkUp->setMaximumWidth(60);
    cmdApply = new QPushButton(QStringLiteral("Apply"));
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    markUp->addWidget(txtMarkUp);
    markUp->addWidget(cmdApply);
    // Its room is kept while it is hidden, so that showing it never squeezes the grid.
    QSizePolicy keepsRoom = fraMarkup->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    fraMarkup->setSizePolicy(keepsRoom);
    // The frame starts hidden and keeps its room even while hidden, as set above.
    fraMarkup->hide();

    // The gross total starts at "0.00" before any line is loaded.
    txtGross = readOnlyBox(new QLineEdit(QStringLiteral("0.00")));
    txtGross->setObjectName(QStringLiteral("txtGross"));
    txtGross->setAlignment(Qt::AlignRight);
    auto* grossLabel = new QLabel(QStringLiteral("Gross Amount"));

    layout->addWidget(chkHoliday, 0, 0);
    layout->addWidget(chkPortable, 0, 1);
    layout->addWidget(grdInput, 1, 0, 1, 4);
    layout->addWidget(fraMarkup, 2, 0);
    layout->addWidget(grossLabel, 2, 2, Qt::AlignRight);
    layout->addWidget(txtGross, 2, 3);
    // Stretching row 1 keeps the extra height on the grid rather than on the checkbox row or the
    // totals row.
    layout->setRowStretch(1, 1);
    return frame;
}

QGroupBox* RequestForm::buildChargingCodeFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Charging Code (Dept. ID)"));
    auto* layout = new QGridLayout(frame);
    const QStringList codes{
        QStringLiteral("LR - Laser Procedure"), QStringLiteral("LM - Laser Medicine"),
        QStringLiteral("LC - Laser Supplies"), QStringLiteral("MD - Professional Fee")};
    // Four codes fill a two-column grid: i / 2 gives the row and i % 2 the column, so LR sits at
    // (0,0), LM at (0,1), LC at (1,0) and MD at (1,1).
    for (int i = 0; i < codes.size(); ++i)
        layout->addWidget(new QLabel(codes[i]), i / 2, i % 2);
    return frame;
}

void RequestForm::log(const QString& activity)
{
    // Each entry records the session's employee code together with the activity text.
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

// The mark-up box starts from the run-wide default for this kind of form. startWithMarkUp is
// called once for each of the three checks that holds, so a Sunday after hours calls it twice.
// lines_ must already be set.
void RequestForm::startMarkUp(DefaultMarkUps::Kind kind)
{
    txtMarkUp->setText(DefaultMarkUps::shared().value(kind));
    const HolidayChecks checks(*context_.session().connection);
    for (bool holds :
         {checks.Check_AfterHours(), checks.Check_Sunday(), checks.Check_FixedHoliday()})
        if (holds)
            lines_->startWithMarkUp();
}

// Each returned row becomes an LR line of type STATION. Its amount is the rate times the quantity:
// quantity 2 at rate 150 gives 300, and with no rate the price stays empty and the amount is 0. If
// the procedure returns no rows, the grid is left untouched and 0 is returned.
int RequestForm::loadNurseRequests(
    const QString& procedure, const QString& number,
    const std::function<std::optional<double>(const db::RowSet& exam)>& rateOf)
{
    db::Connection& connection = *context_.session().connection;
    db::RowSet exams =
        connection.open(procedure + QLatin1Char(' ') + Sql::quote(number), db::Cursor::Client);
    ChargeLines requested;
    for (; !exams.eof(); exams.moveNext()) {
        const double quantity = exams.field(QStringLiteral("Quantity")).toDouble();
        const std::optional<double> rate = rateOf(exams);
        requested.append({
            .deptId = QStringLiteral("LR"),
            .code = exams.field(QStringLiteral("itemid")).toString(),
            .description = exams.field(QStringLiteral("exam")).toString(),
            .type = QStringLiteral("STATION"),
            .quantity = quantity,
            .price = rate,
            .amount = rate.value_or(0) * quantity,
            .revenue = exams.field(QStringLiteral("RevenueId")).toString(),
            .nurseRequestNum = exams.field(QStringLiteral("RequestNum")).toString(),
        });
    }
    if (requested.isEmpty())
        return 0;
    // The Stat checks run after the lines are in the grid, once for each line; two lines with the
    // same request number are checked twice.
    lines_->loadLines(requested);
    const HolidayChecks checks(connection);
    for (const ChargeLine& line : requested)
        if (checks.Check_StatRequest(line.nurseRequestNum))
            lines_->startWithMarkUp();
    grdInput->setCurrentRow(1);
    return int(requested.size());
}

// Here the receipt's RevenueId column fills deptId and revenue is fixed at "LR", whereas
// loadNurseRequests fixes deptId at "LR" and takes revenue from RevenueId. The lines carry no
// price and are marked as paid.
void RequestForm::loadCashTransaction(const QString& orNum)
{
    for (QWidget* cashControl : {static_cast<QWidget*>(txtOrNo), static_cast<QWidget*>(txtAmount),
                                 static_cast<QWidget*>(lblOrNo), static_cast<QWidget*>(lblAmount)})
        cashControl->setEnabled(true);
    txtOrNo->setText(orNum);
    db::RowSet exams = context_.session().connection->open(
        QStringLiteral("Clinical_area..sp_Laser_GetCashExam ") + Sql::quote(orNum),
        db::Cursor::Client);
    ChargeLines paid;
    double total = 0;
    for (; !exams.eof(); exams.moveNext()) {
        const double amount = exams.field(QStringLiteral("Amount")).toDouble();
        paid.append({
            .deptId = exams.field(QStringLiteral("RevenueId")).toString(),
            .code = exams.field(QStringLiteral("itemid")).toString(),
            .description = exams.field(QStringLiteral("exam")).toString(),
            .type = QStringLiteral("STATION"),
            .quantity = exams.field(QStringLiteral("Quantity")).toDouble(),
            .amount = amount,
            .revenue = QStringLiteral("LR"),
            .paid = true,
        });
        total += amount;
    }
    if (!paid.isEmpty()) {
        lines_->loadLines(paid);
        using namespace ChargeColumn;
        // The columns are closed only when lines were loaded, so the clerk cannot change what the
        // receipt recorded.
        for (int column : {DeptId, Code, Description, Type, Quantity, Amount})
            grdInput->closeColumn(column);
    }
    // The total is the sum of the row amounts, so rows of 1200 and 350.5 give 1550.5. An empty
    // receipt still shows 0 and still enables both save buttons.
    txtGross->setText(Sql::groupedTwoDecimalsNoLeadingZero(total));
    txtAmount->setText(txtGross->text());
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
}

// Takes a snapshot of the form's boxes, its cash and nurse flags and the grid lines. Nothing is
// trimmed here; RequestSave trims the fields where it needs to.
RequestDraft RequestForm::draft(const QString& patientType, const QString& patIdNum) const
{
    RequestDraft draft;
    draft.patientType = patientType;
    draft.hospNum = txtHospNum->text();
    draft.idNum = txtIdNum->text();
    draft.patIdNum = patIdNum;
    draft.room = txtRoom->text();
    draft.doctorId = txtDoctorID->text();
    draft.doctor = txtDoctor->text();
    draft.cashBasis = cashBasis_;
    draft.cashOrNum = cashOrNum_;
    draft.nurseCommunication = nurseCommunication_;
    draft.lines = lines_->lines();
    return draft;
}

bool RequestForm::saveCharge(const RequestDraft& draft)
{
    // The saving function ignores the lines it is given and saves the draft taken earlier. The
    // buttons are passed along so that RequestSave can disable them during the save and re-enable
    // them on failure.
    return saveCharge([this, &draft](const ChargeLines&) {
        return RequestSave(context_).saveAndTell(draft, {cmdSave, cmdSavePrint});
    });
}

bool RequestForm::saveCharge(const ChargeSaving& save)
{
    // A second click that arrives while a save is still running, for example while a message box
    // is open, is refused. QScopedValueRollback clears saving_ on every return path below.
    if (saving_)
        return false;
    const QScopedValueRollback busy(saving_, true);
    // Both the doctor code and the doctor name are needed.
    if (txtDoctor->text().isEmpty() || txtDoctorID->text().isEmpty()) {
        context_.prompt().tell(QStringLiteral("Pls. supply requesting doctor."),
                               QStringLiteral("Message"), QMessageBox::Information);
        txtDoctorID->setFocus();
        return false;
    }
    // A non-empty text from the grid is the reason the lines cannot be saved, shown to the clerk
    // as it stands.
    if (const QString unsaveable = lines_->unsaveable(); !unsaveable.isEmpty()) {
        context_.prompt().tell(unsaveable, QStringLiteral("Message"), QMessageBox::Warning);
        return false;
    }
    const std::optional<QString> saved = save(lines_->lines());
    // When nothing was saved, the previous reference number and changedFlag_ stay as they were.
    if (!saved)
        return false;
    // For a cash-basis draft, RequestSave::save returns an empty reference, so chargeSlip_ becomes
    // empty.
    chargeSlip_ = *saved;
    RequestDoctorCode = txtDoctorID->text().trimmed();
    changedFlag_ = false;
    return true;
}

void RequestForm::printSlip(const QString& refNum, const QString& company, const QString& database)
{
    // A new ChargeSlipPrint is made on each call, for the given database.
    ChargeSlipPrint(context_, database).Print_ChargeSlip(refNum, slipPatient(company));
}

ChargeSlipPrint::Patient RequestForm::slipPatient(const QString& company) const
{
    // Builds the name as "family, given middle", each part trimmed; a family name A, given name B
    // and empty middle name give "A, B " with a trailing space.
    return {txtLname->text().trimmed() + QStringLiteral(", ") + txtFname->text().trimmed() +
                QLatin1Char(' ') + txtMname->text().trimmed(),
            company, txtIdNum->text().trimmed()};
}

void RequestForm::cmdSave_Click()
{
    log(QStringLiteral("Click Save; "));
    // The window closes only after a successful save; after a failure the form stays open with its
    // lines.
    if (saveRequest())
        closeChildWindow(this);
}

void RequestForm::cmdSavePrint_Click()
{
    log(QStringLiteral("Click Save and Print; "));
    if (!saveRequest())
        return;
    // Printing follows only a successful save. The window closes whether or not the slip printed,
    // because Print_ChargeSlip reports its own failures.
    printCharge();
    closeChildWindow(this);
}

void RequestForm::txtDoctorID_Enter()
{
    // Any code other than exactly "0" goes to the doctor lookup, and focus moves to the grid even
    // if the lookup picks nothing. The code "0" instead disables the lookup button and opens
    // txtDoctor for a typed name, the only case in which RequestSave sends that name.
    if (txtDoctorID->text() != u"0") {
        cmdDoctor_Click();
        grdInput->setFocus();
        return;
    }
    cmdDoctor->setEnabled(false);
    txtDoctor->setReadOnly(false);
    txtDoctor->setFocusPolicy(Qt::StrongFocus);
    txtDoctor->clear();
    txtDoctor->setFocus();
}

void RequestForm::cmdDoctor_Click()
{
    // RequestDoctorCode changes only when a doctor was picked; it is stored untrimmed here, while
    // saveCharge stores it trimmed.
    if (RequestingDoctor::pick(context_, *txtDoctorID, *txtDoctor))
        RequestDoctorCode = txtDoctorID->text();
}

void RequestForm::chkHoliday_Click()
{
    lines_->holidayChanged();
}

void RequestForm::cmdApply_Click()
{
    lines_->Apply_Markup();
}

// The clerk starts on the first line's Dept.ID.
void RequestForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A non-spontaneous show comes from the program calling show(), not from the window system
    // restoring the window, so only a real opening moves focus to the grid.
    if (!event->spontaneous())
        grdInput->setFocus();
}
