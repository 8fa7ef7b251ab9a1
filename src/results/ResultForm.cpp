/*
 * Builds and drives the result entry dialog for one exam: patient, hospital and exam boxes, one
 * text box per result caption of the Wording, doctor, reader and town look-ups, and save, print
 * and cancel buttons. The caller sets the hospital, admission and request numbers and the show
 * flag, then calls load(), which fills the boxes through the ResultLogBook. Save checks the time
 * and then the result date, gathers the boxes into a ResultDraft and hands it to the log book.
 * Opening, each button click and every close are written to the log file, and subclasses supply
 * print() using the protected getters.
 */
#include "ResultForm.h"

#include "AppContext.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "clsFunction.h"
#include "clscodesearch.h"
#include "db/Sql.h"
#include "ui/DatabaseBoundary.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using db::Sql;

namespace {

// The loaded result time is written in this form, so a time filled by load always reads back under
// readTime's first format.
const QString timeFormat = QStringLiteral("hh:mm:ss");

// "hh:mm:ss", also with one-digit hours or an AM/PM ending; invalid otherwise.
QTime readTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Formats are tried in order and the first valid parse wins; "2:30:00 PM" fails the first two
    // because of its trailing text and is read by the third as 14:30:00.
    for (const char* format : {"hh:mm:ss", "h:mm:ss", "h:mm:ss AP", "h:mm:ss ap"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    // A default QTime is invalid, which is exactly what CheckTime tests for.
    return {};
}

QPushButton* lookUpButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    // Not auto-default, so the button never becomes the dialog's default button that Enter would
    // press.
    button->setFixedWidth(28);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// build() runs in the constructor, so every box exists before the setters or load() are called.
ResultForm::ResultForm(AppContext& context, const ResultKind& kind, Wording wording,
                       QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , logBook_(context, kind)
    , wording_(std::move(wording))
{
    setWindowTitle(wording_.caption);
    build();
}

// Boxes are read-only by default; build opens only the time, doctor code, street, barangay, zip
// and town boxes for typing, so the reader code can change only through its look-up.
QLineEdit* ResultForm::box(const char* name, bool locked)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(locked);
    return edit;
}

void ResultForm::build()
{
    txtLastName = box("txtLastName");
    txtFirstName = box("txtFirstName");
    txtMiddleName = box("txtMiddleName");
    txtBirthDate = box("txtBirthDate");
    txtAge = box("txtAge");
    txtSex = box("txtSex");
    txtHospNum = box("txtHospNum");
    txtIdNum = box("txtIdNum");
    txtAdmDate = box("txtAdmDate");
    txtRoom = box("txtRoom");
    txtRequestNum = box("txtRequestNum");
    txtTransDate = box("txtTransDate");
    txtExamName = box("txtExamName");
    dtpResultDate = new QDateEdit(this);
    dtpResultDate->setObjectName(QStringLiteral("dtpResultDate"));
    dtpResultDate->setCalendarPopup(true);
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtTime = box("txtTime", false);
    txtDoctorCode = box("txtDoctorCode", false);
    txtDoctor = box("txtDoctor");
    txtReaderCode = box("txtReaderCode");
    txtReader = box("txtReader");
    txtStreet = box("txtStreet", false);
    txtBarangay = box("txtBarangay", false);
    txtZipCode = box("txtZipCode", false);
    txtTown = box("txtTown", false);
    for (QLineEdit* code : {txtDoctorCode, txtReaderCode, txtZipCode})
        code->setMaximumWidth(80);
    txtTechnician = box("txtTechnician");
    txtTechnician->setToolTip(QStringLiteral("Technician"));

    auto* patient = new QGroupBox(QStringLiteral("Patient's Information"), this);
    auto* patientForm = new QFormLayout(patient);
    patientForm->addRow(QStringLiteral("Family Name "), txtLastName);
    patientForm->addRow(QStringLiteral("Given Name  "), txtFirstName);
    patientForm->addRow(QStringLiteral("Middle Name "), txtMiddleName);
    patientForm->addRow(QStringLiteral("Birth Date"), txtBirthDate);
    patientForm->addRow(QStringLiteral("Age"), txtAge);
    patientForm->addRow(QStringLiteral("Sex"), txtSex);
    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto* hospitalForm = new QFormLayout(hospital);
    hospitalForm->addRow(QStringLiteral("Hospital No."), txtHospNum);
    hospitalForm->addRow(QStringLiteral("Admission No."), txtIdNum);
    hospitalForm->addRow(QStringLiteral("Admission Date"), txtAdmDate);
    hospitalForm->addRow(QStringLiteral("Room No."), txtRoom);
    hospitalForm->addRow(QStringLiteral("Trans. No."), txtRequestNum);
    hospitalForm->addRow(QStringLiteral("Trans. Date"), txtTransDate);

    auto* cmdDoctor = lookUpButton(this, "cmdDoctor");
    auto* cmdReader = lookUpButton(this, "cmdReader");
    auto* cmdTown = lookUpButton(this, "cmdTown");
    auto* exam = new QGridLayout;
    // Puts the label in column 0 and the widgets from column 1 on, with the last widget spanning
    // up to column 4 so every row ends at the same edge. Three widgets land in columns 1, 2 and 3,
    // the last spanning 4 - 2 = 2 columns; a lone widget at column 1 spans 4.
    const auto row = [exam](int at, const QString& label, QList<QWidget*> widgets) {
        exam->addWidget(new QLabel(label), at, 0);
        for (int i = 0; i < widgets.size(); ++i)
            exam->addWidget(widgets.at(i), at, i + 1, 1, i + 1 == widgets.size() ? 4 - i : 1);
    };
    row(0, QStringLiteral("Exam Name"), {txtExamName});
    row(1, QStringLiteral("Result Date"),
        {dtpResultDate, new QLabel(QStringLiteral("Time")), txtTime});
    row(2, QStringLiteral("Referring Doctor"), {txtDoctorCode, cmdDoctor, txtDoctor});
    row(3, QStringLiteral("Reader"), {txtReaderCode, cmdReader, txtReader});
    row(4, QStringLiteral("House / Street"), {txtStreet});
    row(5, QStringLiteral("Barangay"), {txtBarangay});
    row(6, QStringLiteral("Town/Prov."), {txtZipCode, cmdTown, txtTown});

    auto* results = new QGroupBox(QStringLiteral("Results"), this);
    auto* resultsLayout = new QVBoxLayout(results);
    // The boxes are named txtResult0, txtResult1 and so on by position, and that position is the
    // order resultTexts returns and setResultTexts fills, so captions must be listed in the order
    // the log book's result columns use.
    for (const QString& caption : wording_.resultCaptions) {
        auto* frame = new QGroupBox(caption, results);
        auto* text = new QPlainTextEdit(frame);
        text->setObjectName(QStringLiteral("txtResult%1").arg(txtResults.size()));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setTabChangesFocus(true);
        (new QVBoxLayout(frame))->addWidget(text);
        resultsLayout->addWidget(frame);
        txtResults.append(text);
    }

    auto* cmdPrint = new QPushButton(QStringLiteral("&Print / Save"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // None of the three is auto-default either, so Enter in the doctor code box runs its look-up
    // without also pressing save, print or cancel.
    for (QPushButton* button : {cmdPrint, cmdSave, cmdCancel})
        button->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(txtTechnician, 1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdCancel);

    auto* left = new QVBoxLayout;
    left->addWidget(patient);
    left->addWidget(hospital);
    left->addLayout(exam);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(results, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    // The size is fixed however many result captions the Wording brings, so long caption lists
    // share the same height.
    setFixedSize(QSize(980, 640));

    // The look-ups are wrapped by DatabaseBoundary with this prompt, while the date and time
    // checks and the three buttons are connected directly.
    Prompt& prompt = context_.prompt();
    connect(cmdDoctor, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { SearchDoctor(); }));
    connect(txtDoctorCode, &QLineEdit::returnPressed, this,
            DatabaseBoundary::guarded(prompt, [this] { SearchDoctor(); }));
    connect(cmdReader, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { SearchReader(); }));
    connect(cmdTown, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { SearchTown(); }));
    // The zip look-up runs on leaving the box only when it holds text typed since it was last set.
    // setText clears isModified, so a zip filled by load or by a look-up doesn't search again.
    connect(txtZipCode, &QLineEdit::editingFinished, this, [this, &prompt] {
        if (!txtZipCode->text().trimmed().isEmpty() && txtZipCode->isModified())
            DatabaseBoundary::run(prompt, [this] { SearchTown(); });
    });
    connect(dtpResultDate, &QDateEdit::editingFinished, this, [this] { CheckResultDate(); });
    // The same modified test means a time filled by load is not re-checked each time focus merely
    // passes through the box.
    connect(txtTime, &QLineEdit::editingFinished, this, [this] {
        if (txtTime->isModified())
            CheckTime();
    });
    connect(cmdSave, &QPushButton::clicked, this, &ResultForm::SaveAndClose);
    connect(cmdPrint, &QPushButton::clicked, this, &ResultForm::SaveAndPrint);
    connect(cmdCancel, &QPushButton::clicked, this, &ResultForm::Cancel);
}

void ResultForm::log(const QString& activity) const
{
    // Each activity is recorded under the session's employee code through the function object's
    // Update_LogFile.
    DatabaseBoundary::run(context_.prompt(), [&] {
        context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
    });
}

// The setters must have run first, since the hospital, admission and request numbers and the show
// flag choose what is loaded. The open activity is logged before or after loading as the Wording
// says, and stored result texts are read only for an existing result (show flag set) whose exam
// row was found.
void ResultForm::load()
{
    txtTechnician->setText(context_.session().user->employeename());
    if (wording_.logOpenFirst)
        log(wording_.openActivity);
    showPatient(logBook_.loadPatient(patHospNum_, patIdNum_));
    record_ = logBook_.loadExam(patRequestNum_, showRecord_);
    showExam(record_);
    if (showRecord_ && !record_.RequestNum.isEmpty())
        setResultTexts(logBook_.loadResult(record_.FormType, patRequestNum_));
    if (!wording_.logOpenFirst)
        log(wording_.openActivity);
}

void ResultForm::showPatient(const ResultPatient& patient)
{
    txtHospNum->setText(patient.hospNum);
    txtLastName->setText(patient.lastName);
    txtFirstName->setText(patient.firstName);
    txtMiddleName->setText(patient.middleName);
    txtBirthDate->setText(patient.birthDate);
    txtAge->setText(patient.age);
    txtSex->setText(patient.sex);
    txtStreet->setText(patient.houseStreet);
    txtBarangay->setText(patient.barangay);
    txtTown->setText(patient.town);
    txtZipCode->setText(patient.zipCode);
    txtIdNum->setText(patient.idNum);
    txtRoom->setText(patient.room);
    txtAdmDate->setText(patient.admissionDate);
}

void ResultForm::showExam(const LogBookRecord& record)
{
    // An exam row that wasn't found leaves the exam, doctor, date and time boxes as built.
    if (record.RequestNum.isEmpty())
        return;
    txtRequestNum->setText(record.RequestNum);
    // An existing result shows the transaction date with its time, a new one only the date;
    // transDate() reads either form back.
    txtTransDate->setText(showRecord_ ? Sql::dateTime(record.TransDate)
                                      : Sql::date(record.TransDate.date()));
    txtExamName->setText(record.ExamName);
    txtDoctorCode->setText(record.DoctorID);
    txtDoctor->setText(record.Doctor);
    // For an existing result this is the stored ResultDate; for a new one it is the server date
    // that loadExam selected with the row.
    dtpResultDate->setDate(record.ResultDate.date());
    txtTime->setText(record.ResultDate.time().toString(timeFormat));
}

QStringList ResultForm::resultTexts() const
{
    QStringList texts;
    for (const QPlainTextEdit* text : txtResults)
        texts.append(text->toPlainText());
    return texts;
}

void ResultForm::setResultTexts(const QStringList& texts)
{
    // Stops at the shorter list, so missing texts leave their boxes unchanged and extra texts are
    // dropped.
    for (int i = 0; i < txtResults.size() && i < texts.size(); ++i)
        txtResults.at(i)->setPlainText(texts.at(i));
}

void ResultForm::SearchDoctor()
{
    // The typed code is passed untrimmed, unlike in the reader and zip look-ups. On a find, the
    // box gets the record's result code and the name reads "last,first middle".
    clscodesearch& search = *context_.session().codeSearch;
    QString code = txtDoctorCode->text();
    // When SearchListing returns false, both doctor boxes keep their text.
    if (!search.SearchListing(code, clscodesearch::DoctorListing))
        return;
    const auto& doctor = search.DoctorRecord();
    txtDoctor->setText(doctor.LastName() + QLatin1Char(',') + doctor.FirstName() +
                       QLatin1Char(' ') + doctor.MiddleName());
    txtDoctorCode->setText(doctor.ResultCode());
}

void ResultForm::SearchReader()
{
    clscodesearch& search = *context_.session().codeSearch;
    QString code = txtReaderCode->text().trimmed();
    if (!search.SearchListing(code, clscodesearch::DoctorListing))
        return;
    const auto& doctor = search.DoctorRecord();
    // Unlike the referring doctor box, the reader's name carries a "DR. " prefix.
    txtReader->setText(QStringLiteral("DR. ") + doctor.LastName() + QLatin1Char(',') +
                       doctor.FirstName() + QLatin1Char(' ') + doctor.MiddleName());
    txtReaderCode->setText(doctor.ResultCode());
}

void ResultForm::SearchTown()
{
    clscodesearch& search = *context_.session().codeSearch;
    QString code = txtZipCode->text().trimmed();
    // On a failed look-up focus goes back to the zip box and the town keeps its text.
    if (!search.SearchListing(code, clscodesearch::AddressListing)) {
        txtZipCode->setFocus();
        return;
    }
    const auto& address = search.AddressRecord();
    txtZipCode->setText(address.ResultCode());
    txtTown->setText(address.Town().trimmed() + QStringLiteral(", ") + address.Province());
}

// Compared by calendar day, so a year's end makes no difference.
bool ResultForm::CheckResultDate()
{
    // Today or any earlier day passes.
    if (dtpResultDate->date() <= context_.clock().now().date())
        return true;
    context_.prompt().tell(QStringLiteral("Date should not be later than the current date ..."),
                           QStringLiteral("Invalid date"), QMessageBox::Critical);
    // A refused date goes back to the loaded result date, not to today, so for a new result it
    // returns to the server date from loading.
    dtpResultDate->setDate(record_.ResultDate.date());
    dtpResultDate->setFocus();
    return false;
}

// On refusal the whole text is selected, so the next typing replaces it.
bool ResultForm::CheckTime()
{
    if (readTime(txtTime->text()).isValid())
        return true;
    context_.prompt().tell(QStringLiteral("Time should read as hh:mm:ss (for example 14:30:00)."),
                           QStringLiteral("Invalid time"), QMessageBox::Critical);
    txtTime->setFocus();
    txtTime->selectAll();
    return false;
}

// The record is passed as loaded, so its ResultDate is the loaded one while resultDateTime carries
// the typed date and time. openedIdNum is the admission number the form was opened with, and idNum
// is the one shown after loading.
ResultDraft ResultForm::draft() const
{
    return {.record = record_,
            .hospNum = txtHospNum->text(),
            .idNum = txtIdNum->text(),
            .openedIdNum = patIdNum_,
            .doctorCode = txtDoctorCode->text(),
            .readerCode = txtReaderCode->text(),
            .resultDateTime = QDateTime(dtpResultDate->date(), readTime(txtTime->text())),
            .texts = resultTexts(),
            .newResult = !showRecord_};
}

bool ResultForm::Save()
{
    // The time is checked first; on a bad time the date isn't checked, so at most one message
    // appears.
    if (!CheckTime() || !CheckResultDate())
        return false;
    return logBook_.saveAndTell(draft());
}

// A failed save keeps the window with everything typed, so nothing is lost.
void ResultForm::SaveAndClose()
{
    // The click is logged before saving, so it is recorded whether or not the save succeeds.
    log(QStringLiteral("Click Save; "));
    if (Save()) {
        // close() reaches closeEvent, which also logs the exit activity.
        close();
    }
}

// Only a saved result is printed: the report reads the result back from the database.
void ResultForm::SaveAndPrint()
{
    log(QStringLiteral("Click Save and Print; "));
    if (Save())
        print();
}

void ResultForm::Cancel()
{
    // Any answer other than Yes keeps the form open and logs nothing.
    if (context_.prompt().ask(QStringLiteral("Changes will be ignored! Do you wish to exit?"),
                              QStringLiteral("Warning"), QMessageBox::Warning,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    log(QStringLiteral("Click Cancel; "));
    // Closing logs the exit activity as well, so a confirmed cancel writes two entries.
    close();
}

void ResultForm::closeEvent(QCloseEvent* event)
{
    // Runs for every close, including after Save, after a confirmed Cancel and from the window's
    // own close button.
    log(wording_.exitActivity);
    QDialog::closeEvent(event);
}

// A family name A, given name B, age 34 and sex M give "A, B 34/M".
QString ResultForm::patientLine() const
{
    return txtLastName->text() + QStringLiteral(", ") + txtFirstName->text() + QLatin1Char(' ') +
           txtAge->text() + QLatin1Char('/') + txtSex->text();
}

QString ResultForm::examName() const
{
    return txtExamName->text();
}

QString ResultForm::doctorName() const
{
    return txtDoctor->text();
}

// The "Trans. Date" box as "mm/dd/yyyy", whichever form it shows.
QString ResultForm::transDate() const
{
    return Sql::date(Sql::parseDateTime(txtTransDate->text()).date());
}
