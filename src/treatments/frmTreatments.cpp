/*
 * Edits one session of a treatment charge. The patient list fills the form through load(),
 * showInfo() and loadExams(). The clerk can then post or take back an exam, write a diagnosis and
 * remarks, and save or save and print. Add starts a new session numbered after the admission's
 * last one, and Other Sessions switches to an earlier session. sessionNum_, addNew_ and
 * addedSaved_ decide which session number the next save sends. exams_ holds the choosable and
 * posted exam lists that both grids redraw from. Most handlers run their database work inside
 * DatabaseBoundary, so a failure is told to the clerk and stops that handler only.
 */
#include "frmTreatments.h"

#include "AppContext.h"
#include "ExamGrid.h"
#include "KeyPress.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "clscodesearch.h"
#include "frmPreviousTreatments.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString messageTitle = QStringLiteral("Message");

// Date-only pickers with a drop-down calendar; the time part of the value is kept but not shown.
QDateTimeEdit* datePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return picker;
}

} // namespace

frmTreatments::frmTreatments(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , sessions_(context)
{
    setObjectName(QStringLiteral("frmTreatments"));
    setWindowTitle(QStringLiteral("Treatment Session Entry"));
    build();
}

QLineEdit* frmTreatments::box(const char* name, bool locked)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    // A locked box is read-only. Of the boxes built here only the last name and the doctor stay
    // editable.
    edit->setReadOnly(locked);
    return edit;
}

QPushButton* frmTreatments::button(const char* name, const QString& caption, const QString& tip)
{
    auto* pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setToolTip(tip);
    // Turning off auto-default keeps Enter in a line edit, such as the doctor box, from also
    // clicking one of the dialog's buttons.
    pushButton->setAutoDefault(false);
    return pushButton;
}

void frmTreatments::build()
{
    txtLastName = box("txtLastName", false);
    txtFirstName = box("txtFirstName", true);
    txtMiddleName = box("txtMiddleName", true);
    txtHospNum = box("txtHospNum", true);
    txtIdNum = box("txtIdNum", true);
    txtDoctor = box("txtDoctor", false);
    context_.session().keyPress->capitalise(txtDoctor);
    txtRoom = box("txtRoom", true);
    txtRefNum = box("txtRefNum", true);
    dtpTransDate = datePicker(this, "dtpTransDate");
    dtpPostedDate = datePicker(this, "dtpPostedDate");
    lblTest = new QLabel(this);
    lblTest->setObjectName(QStringLiteral("lblTest"));
    txtDiagnosis = new QPlainTextEdit(this);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    // With Tab changing focus, Tab moves on to the next field instead of typing a tab into the
    // notes.
    txtDiagnosis->setTabChangesFocus(true);
    txtDiagnosis->setMaximumHeight(110);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setMaximumHeight(110);
    grdExams = new ExamGrid(this);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdPosted = new ExamGrid(this);
    grdPosted->setObjectName(QStringLiteral("grdPosted"));

    auto* cmdDoctor = button("cmdDoctor", QStringLiteral("..."), QString());
    cmdDoctor->setFixedWidth(28);
    auto* cmdPost = button("cmdPost", QStringLiteral(">"), QString());
    auto* cmdTakeBack = button("cmdTakeBack", QStringLiteral("<"), QString());
    cmdOtherSessions = button("cmdOtherSessions", QStringLiteral("&Other Sessions"),
                              QStringLiteral("Click to view past/other sessions of then patient."));
    cmdAdd = button("cmdAdd", QStringLiteral("&Add"),
                    QStringLiteral("Click to Add New Treatment Session for this patient."));
    cmdPrint = button("cmdPrint", QStringLiteral("&Print/Save"),
                      QStringLiteral("Save and Print Treatment Session of the patient."));
    cmdSave = button("cmdSave", QStringLiteral("&Save"), QStringLiteral("Save treatment session."));
    cmdIgnore = button("cmdIgnore", QStringLiteral("&Ignore"),
                       QStringLiteral("Ignore entries and is able to enter a new one"));
    cmdExit = button("cmdExit", QStringLiteral("E&xit"), QStringLiteral("Exit and close form."));

    auto* patient = new QGroupBox(this);
    auto* patientForm = new QFormLayout(patient);
    patientForm->addRow(QStringLiteral("Last Name"), txtLastName);
    patientForm->addRow(QStringLiteral("First Name"), txtFirstName);
    patientForm->addRow(QStringLiteral("Middle Name"), txtMiddleName);
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctor);
    doctor->addWidget(cmdDoctor);
    patientForm->addRow(QStringLiteral("Req. Doctor"), doctor);
    auto* charge = new QGroupBox(this);
    auto* chargeForm = new QFormLayout(charge);
    chargeForm->addRow(QStringLiteral("Hospital No."), txtHospNum);
    chargeForm->addRow(QStringLiteral("Admission No."), txtIdNum);
    chargeForm->addRow(QStringLiteral("Room"), txtRoom);
    chargeForm->addRow(QStringLiteral("Document"), txtRefNum);
    chargeForm->addRow(QStringLiteral("Date"), dtpTransDate);
    chargeForm->addRow(QStringLiteral("Posted"), dtpPostedDate);
    auto* header = new QHBoxLayout;
    header->addWidget(patient, 3);
    header->addWidget(charge, 2);

    auto* test = new QHBoxLayout;
    test->addWidget(new QLabel(QStringLiteral("Test"), this));
    test->addWidget(lblTest, 1);

    auto* choose = new QGroupBox(QStringLiteral("Choose Exam Here"), this);
    (new QVBoxLayout(choose))->addWidget(grdExams);
    auto* posted = new QGroupBox(QStringLiteral("Exam Posted"), this);
    (new QVBoxLayout(posted))->addWidget(grdPosted);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(cmdPost);
    moves->addWidget(cmdTakeBack);
    moves->addStretch();
    auto* exams = new QHBoxLayout;
    exams->addWidget(choose, 1);
    exams->addLayout(moves);
    exams->addWidget(posted, 1);

    auto* notes = new QGridLayout;
    notes->addWidget(new QLabel(QStringLiteral("Diagnosis"), this), 0, 0);
    notes->addWidget(new QLabel(QStringLiteral("Remarks"), this), 0, 1);
    notes->addWidget(txtDiagnosis, 1, 0);
    notes->addWidget(txtRemarks, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOtherSessions);
    buttons->addStretch();
    for (QPushButton* command : {cmdAdd, cmdPrint, cmdSave, cmdIgnore, cmdExit})
        buttons->addWidget(command);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(test);
    layout->addLayout(exams, 1);
    layout->addLayout(notes);
    layout->addLayout(buttons);
    setFixedSize(QSize(980, 640));

    connect(cmdDoctor, &QPushButton::clicked, this, &frmTreatments::SearchDoctor);
    // Enter in the doctor box runs the same lookup as the "..." button.
    connect(txtDoctor, &QLineEdit::returnPressed, this, &frmTreatments::SearchDoctor);
    connect(cmdPost, &QPushButton::clicked, this, &frmTreatments::PostExam);
    connect(cmdTakeBack, &QPushButton::clicked, this, &frmTreatments::TakeBackExam);
    connect(cmdOtherSessions, &QPushButton::clicked, this, &frmTreatments::OtherSessions);
    connect(cmdAdd, &QPushButton::clicked, this, &frmTreatments::Add);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTreatments::PrintSave);
    connect(cmdSave, &QPushButton::clicked, this, &frmTreatments::Save);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmTreatments::Ignore);
    connect(cmdExit, &QPushButton::clicked, this, &frmTreatments::Exit);
}

void frmTreatments::log(const QString& activity) const
{
    // Each log line is stamped with the employee code of the signed-in session.
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

void frmTreatments::load()
{
    DatabaseBoundary::run(context_.prompt(),
                          [this] { log(QStringLiteral("Open Treatment Session Entry Form; ")); });
}

void frmTreatments::showInfo(const TreatmentInfo& info)
{
    txtLastName->setText(info.lastName);
    txtFirstName->setText(info.firstName);
    txtMiddleName->setText(info.middleName);
    txtHospNum->setText(info.hospNum);
    txtIdNum->setText(info.idNum);
    txtDoctor->setText(info.doctorName);
    txtRoom->setText(info.room);
    txtRefNum->setText(info.refNum);
    dtpTransDate->setDateTime(info.transDate);
    dtpPostedDate->setDateTime(info.postedDate);
    lblTest->setText(info.procedure);
    // code_ and the patient details below have no box. code_ goes into charge(), and the rest are
    // sent as report parameters by print().
    code_ = info.code;
    address_ = info.address;
    age_ = info.age;
    telephone_ = info.telephone;
    occupation_ = info.occupation;
    employerAddress_ = info.employerAddress;
    txtDiagnosis->setPlainText(info.diagnosis);
    txtRemarks->setPlainText(info.remarks);
    // addNew_ goes back to false because the form now shows a session that already exists.
    sessionNum_ = info.sessionNum;
    addNew_ = false;
}

TreatmentCharge frmTreatments::charge() const
{
    // The numbers come from the boxes, so after openSession() changes the document box, later
    // reads and saves use the newly opened document.
    return {.hospNum = txtHospNum->text(),
            .idNum = txtIdNum->text(),
            .refNum = txtRefNum->text(),
            .code = code_};
}

void frmTreatments::showExams()
{
    grdExams->showExams(exams_.choices());
    grdPosted->showExams(exams_.posted());
}

void frmTreatments::loadExams(bool fromPatientList)
{
    exams_.setChoices(sessions_.examChoices(TreatmentSessions::ExamList::First));
    // Posted exams are emptied and drawn first, so if reading the management throws, the grid
    // shows no stale exams from the session shown before.
    exams_.setPosted({});
    showExams();
    exams_.setPosted(
        sessions_.management(charge(), fromPatientList ? 1 : sessionNum_, fromPatientList));
    showExams();
}

void frmTreatments::reloadChoices()
{
    // Only refreshes the list; callers draw it with showExams().
    exams_.setChoices(sessions_.examChoices(TreatmentSessions::ExamList::Reload));
}

void frmTreatments::OtherSessions()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Click Other Session; "));
        // Add stays disabled after the list closes, whether or not a session was picked, until a
        // save enables it again.
        cmdAdd->setEnabled(false);
        frmPreviousTreatments list(context_, this);
        list.load(txtIdNum->text(), txtHospNum->text());
        context_.dialogs().run(list);
        if (list.picked())
            openSession(list.pickedRefNum(), list.pickedSessionNum());
    });
}

void frmTreatments::openSession(const QString& refNum, const QString& sessionNum)
{
    const std::optional<TreatmentInfo> info =
        sessions_.patientInfo({txtHospNum->text(), txtIdNum->text(), refNum, code_, sessionNum});
    if (!info)
        return;
    txtDiagnosis->clear();
    txtRemarks->clear();
    txtRefNum->setText(info->refNum);
    dtpTransDate->setDateTime(info->transDate);
    dtpPostedDate->setDateTime(info->postedDate);
    txtDiagnosis->setPlainText(info->diagnosis);
    txtRemarks->setPlainText(info->remarks);
    sessionNum_ = info->sessionNum;
    addNew_ = false;
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    // Loaded last, after sessionNum_ holds the opened session's number, so the exams come from
    // that session.
    loadExams(false);
}

void frmTreatments::Add()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Click Add; "));
        addNew_ = true;
        addedSaved_ = false;
        // For example, an admission whose last session is 3 gets 4, and one with no sessions gets
        // 1.
        sessionNum_ = sessions_.nextSessionNum(txtIdNum->text(), txtHospNum->text());
        txtDiagnosis->clear();
        txtRemarks->clear();
        // A new session is posted now unless the clerk picks another day; the picker would
        // otherwise still hold the date of the session shown before.
        dtpPostedDate->setDateTime(context_.clock().now());
        // The new session starts with the full choice list and nothing posted.
        reloadChoices();
        exams_.setPosted({});
        showExams();
        cmdAdd->setEnabled(false);
        cmdSave->setEnabled(true);
        cmdPrint->setEnabled(true);
    });
}

bool frmTreatments::saveSession()
{
    log(QStringLiteral("Click Save; "));
    // A session with no posted exam is refused before anything is written. The clerk is told, and
    // the button states are left as they were.
    if (exams_.blankManagement()) {
        context_.prompt().tell(QStringLiteral("Can't Save Blank Management!."), messageTitle,
                               QMessageBox::Critical);
        return false;
    }
    // The number shown since Add may have been taken by another workstation meanwhile.
    const bool numberAtSave = addNew_ && !addedSaved_;
    const int saved =
        sessions_.save({.charge = charge(),
                        .postedCode = exams_.postedCode(),
                        .sessionNum = numberAtSave ? std::nullopt : std::optional<int>(sessionNum_),
                        .diagnosis = txtDiagnosis->toPlainText(),
                        .remarks = txtRemarks->toPlainText(),
                        .posted = dtpPostedDate->dateTime(),
                        .newSession = addNew_});
    // After the first save of an added session, addedSaved_ is true, so later saves of that
    // session send its settled number.
    addedSaved_ = addNew_;
    // For example, if Add showed 4 and another workstation saved 4 first, the save returns 5. The
    // clerk is told, and the form continues as session 5.
    if (saved != sessionNum_) {
        context_.prompt().tell(QStringLiteral("Another workstation saved session %1 first, so "
                                              "this session was saved as session %2.")
                                   .arg(sessionNum_)
                                   .arg(saved),
                               messageTitle, QMessageBox::Information);
        sessionNum_ = saved;
    }
    // Only a successful save gets here, so Save disables itself and Add becomes available again.
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
    return true;
}

void frmTreatments::Save()
{
    // The false returned for a blank management is ignored; the clerk has already been told.
    DatabaseBoundary::run(context_.prompt(), [this] { saveSession(); });
}

// A refused save still prints; a failed one stops here, told by the boundary.
void frmTreatments::PrintSave()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Click Save and Print; "));
        saveSession();
        print();
        // These run even when the save was refused, but not when it threw.
        cmdPrint->setEnabled(false);
        cmdAdd->setEnabled(true);
    });
}

void frmTreatments::print()
{
    // A blank room prints as "OPD".
    const QString room = txtRoom->text().trimmed();
    ReportRunner& reports = context_.reports();
    // The parameters are in the order the log book report expects. The patient name is built as
    // "Last, First Middle" from the trimmed boxes.
    if (!reports.PrepareReport(
            ProgramFolder::file(QStringLiteral("\\PatientLogBook.rpt")),
            {txtIdNum->text().trimmed(), txtRefNum->text(),
             txtLastName->text().trimmed() + QStringLiteral(", ") + txtFirstName->text().trimmed() +
                 u' ' + txtMiddleName->text().trimmed(),
             age_, room.isEmpty() ? QStringLiteral("OPD") : room, txtDoctor->text().trimmed(),
             address_, telephone_, occupation_, employerAddress_}))
        return;
    reports.ShowReport(false, QStringLiteral("Laser Patient's Ledger Report"), false);
}

void frmTreatments::Ignore()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Click Ignore; "));
        // Only the exams and notes are reset; the session number, addNew_ and the button states
        // are kept, so a following save still targets the same session.
        reloadChoices();
        exams_.setPosted({});
        showExams();
        txtDiagnosis->clear();
        txtRemarks->clear();
    });
}

void frmTreatments::Exit()
{
    DatabaseBoundary::run(context_.prompt(), [this] { log(QStringLiteral("Click Exit; ")); });
    // close() ends the dialog through done(), which writes the closing line of the log.
    close();
}

// Every way out (Exit, the close box, Esc) writes the closing once.
void frmTreatments::done(int result)
{
    if (!exitLogged_) {
        // The flag is set before the write, so even a failed log is not tried again on a second
        // close.
        exitLogged_ = true;
        DatabaseBoundary::run(context_.prompt(), [this] {
            log(QStringLiteral("Exit Treatment Session Entry Form; "));
        });
    }
    QDialog::done(result);
}

void frmTreatments::PostExam()
{
    // Focus returns to the choice grid so the clerk can keep picking from it.
    grdExams->setFocus();
    // exams_ decides whether the current row may be posted. When it refuses, both grids keep their
    // contents.
    if (exams_.post(grdExams->currentRow()) == SessionExams::Posting::Refused) {
        context_.prompt().tell(QStringLiteral("You are only allowed to post 1 exam per session!"),
                               messageTitle, QMessageBox::Critical);
        return;
    }
    showExams();
}

void frmTreatments::TakeBackExam()
{
    grdPosted->setFocus();
    DatabaseBoundary::run(context_.prompt(), [this] {
        // Only a successful take-back reloads the choice list from the database, so the exam taken
        // back can be chosen again.
        if (exams_.takeBack(grdPosted->currentRow()))
            reloadChoices();
        showExams();
    });
}

void frmTreatments::SearchDoctor()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        clscodesearch& search = *context_.session().codeSearch;
        QString text = txtDoctor->text();
        // When the doctor listing gives no match, the box keeps what was typed.
        if (!search.SearchListing(text, clscodesearch::DoctorListing))
            return;
        const auto& doctor = search.DoctorRecord();
        // Written as "Last ,First Middle", with the space before the comma.
        txtDoctor->setText(doctor.LastName() + QStringLiteral(" ,") + doctor.FirstName() + u' ' +
                           doctor.MiddleName());
    });
}
