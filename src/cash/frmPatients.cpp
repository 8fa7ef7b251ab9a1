/*
 * A dialog that records a walk-in patient. Lookups through the session's clscodesearch fill the
 * town, zip code and civil status boxes, and they keep the zipCode_ and civilStatusCode_ codes
 * that save() sends in place of the visible text. A focus-out filter runs those lookups and checks
 * the birth date, from which the age is filled. Edits to most boxes and the sex choice set
 * changedFlag_ and enable Save. Save confirms, writes the patient through WalkInRegistration,
 * keeps the returned number in hospitalNumber_ and accepts. Ignore clears the form, and any close
 * goes through reject(), which asks first when changedFlag_ is set.
 */
#include "frmPatients.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "SessionState.h"
#include "WalkInRegistration.h"
#include "clsFunction.h"
#include "clscodesearch.h"
#include "db/Error.h"
#include "modHeartStart.h"
#include "ui/BusyPointer.h"
#include "ui/CommandButton.h"
#include "ui/DatabaseBoundary.h"
#include "ui/EnterMovesFocus.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString messageTitle = QStringLiteral("Message");
// Month first, then day, then four-digit year, the same order as the input mask.
const QString dateForm = QStringLiteral("MM/dd/yyyy");

} // namespace

frmPatients::frmPatients(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmPatients"));
    setWindowTitle(QStringLiteral("Walk-In Patients"));
    buildControls();
    move(0, 0);
    // The opening is logged at construction, before the dialog is shown.
    log(QStringLiteral("Open Walk-In Patient Information Form; "));
}

void frmPatients::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Patients Information"));
    // The grid is owned by the frame. addBox finds it through findChild<QGroupBox*>(), so the
    // frame must be added to the dialog before the first addBox.
    new QGridLayout(frame);
    layout->addWidget(frame);
    txtLastName = addBox("txtLastName", QStringLiteral("Last Name"), 0, 0, true);
    txtFirstName = addBox("txtFirstName", QStringLiteral("First Name"), 1, 0, true);
    txtMiddleName = addBox("txtMiddleName", QStringLiteral("Middle Name"), 2, 0, true);
    mskBirthDate = addBox("mskBirthDate", QStringLiteral("Birth Date"), 3, 0, false);
    // '9' accepts an optional digit and '_' shows the blanks. text() leaves out the blanks, so an
    // untouched box reads as "//".
    mskBirthDate->setInputMask(QStringLiteral("99/99/9999;_"));
    txtAge = addBox("txtAge", QStringLiteral("Age"), 4, 0, false);
    txtHouse = addBox("txtHouse", QStringLiteral("St./House No."), 5, 0, true);
    txtBarangay = addBox("txtBarangay", QStringLiteral("Barangay"), 6, 0, true);
    txtTown = addBox("txtTown", QStringLiteral("Town/Province"), 7, 0, true);
    // The zip code sits in columns 2 and 3 beside the town, leaving column 4 for cmdTown.
    txtZipCode = addBox("txtZipCode", QStringLiteral("zip code"), 7, 2, false);
    txtCivilStatus = addBox("txtCivilStatus", QStringLiteral("Civil Status"), 8, 0, true);
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    cmdTown = commandButton("cmdTown", QStringLiteral("..."));
    cmdCivilStatus = commandButton("cmdCivilStatus", QStringLiteral("..."));
    grid->addWidget(cmdTown, 7, 4);
    grid->addWidget(cmdCivilStatus, 8, 4);
    cboSex = new QComboBox;
    cboSex->setObjectName(QStringLiteral("cboSex"));
    cboSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    grid->addWidget(new QLabel(QStringLiteral("Sex")), 9, 0);
    grid->addWidget(cboSex, 9, 1);

    auto* buttons = new QHBoxLayout;
    cmdSave = commandButton("cmdSave", QStringLiteral("&Save"));
    cmdIgnore = commandButton("cmdIgnore", QStringLiteral("&Ignore"));
    cmdExit = commandButton("cmdExit", QStringLiteral("&Exit"));
    // Save stays disabled until fieldChanged enables it.
    cmdSave->setEnabled(false);
    buttons->addStretch();
    for (QPushButton* push : {cmdSave, cmdIgnore, cmdExit})
        buttons->addWidget(push);
    layout->addLayout(buttons);

    // The birth date and zip code boxes are left out, so editing them alone does not enable Save.
    for (QLineEdit* field : {txtLastName, txtFirstName, txtMiddleName, txtHouse, txtBarangay,
                             txtTown, txtCivilStatus, txtAge})
        connect(field, &QLineEdit::textChanged, this, &frmPatients::fieldChanged);
    // The sex choice always has text, so changing it enables Save.
    connect(cboSex, &QComboBox::currentTextChanged, this, &frmPatients::fieldChanged);
    Prompt& prompt = context_.prompt();
    connect(cmdTown, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { searchTown(); }));
    connect(cmdCivilStatus, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { searchCivilStatus(); }));
    connect(txtZipCode, &QLineEdit::returnPressed, this,
            DatabaseBoundary::guarded(prompt, [this] { searchZipCode(true); }));
    connect(txtCivilStatus, &QLineEdit::returnPressed, this,
            DatabaseBoundary::guarded(prompt, [this] { searchCivilStatus(); }));
    connect(cmdSave, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdSave_Click(); }));
    connect(cmdIgnore, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdIgnore_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, DatabaseBoundary::guarded(prompt, [this] {
                log(QStringLiteral("Click Exit; "));
                close();
            }));
    EnterMovesFocus::install(this);
    // These two boxes start a search on returnPressed, so they are passed to keepsEnter.
    for (QWidget* own : {static_cast<QWidget*>(txtZipCode), static_cast<QWidget*>(txtCivilStatus)})
        EnterMovesFocus::keepsEnter(own);
    // These four boxes get the focus-out checks in eventFilter.
    for (QWidget* watched :
         {static_cast<QWidget*>(mskBirthDate), static_cast<QWidget*>(txtTown),
          static_cast<QWidget*>(txtZipCode), static_cast<QWidget*>(txtCivilStatus)})
        watched->installEventFilter(this);
}

QLineEdit* frmPatients::addBox(const char* name, const QString& caption, int row, int column,
                               bool capitals)
{
    // The cast relies on buildControls having given the frame a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(findChild<QGroupBox*>()->layout());
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    if (capitals)
        context_.session().keyPress->capitalise(box);
    return box;
}

void frmPatients::log(const QString& activity)
{
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

// Save follows the field edited last.
void frmPatients::fieldChanged(const QString& text)
{
    // Typing a first name enables Save, but then clearing the middle name disables it, though the
    // first name still has text.
    changedFlag_ = !text.isEmpty();
    cmdSave->setEnabled(changedFlag_);
}

// Leaving a box that must hold something valid keeps the focus in it until it does.
bool frmPatients::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost to a popup, to another window or while the dialog is inactive is ignored, so a
    // message box or lookup window does not re-run the check.
    if (event->type() != QEvent::FocusOut ||
        static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason ||
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason ||
        !isActiveWindow())
        return QDialog::eventFilter(watched, event);
    // Only the birth date can hold the focus. The lookups run for their effect on the boxes and
    // codes.
    bool stays = false;
    DatabaseBoundary::run(context_.prompt(), [&] {
        if (watched == mskBirthDate)
            stays = !birthDateLeft();
        else if (watched == txtTown)
            searchTown();
        else if (watched == txtZipCode && !txtZipCode->text().isEmpty())
            searchZipCode(false);
        else if (watched == txtCivilStatus)
            searchCivilStatus();
    });
    if (stays)
        static_cast<QWidget*>(watched)->setFocus();
    return QDialog::eventFilter(watched, event);
}

QString frmPatients::birthDate() const
{
    const QString text = mskBirthDate->text();
    return text == u"//" ? QString() : text;
}

bool frmPatients::birthDateIsReal() const
{
    // An empty box counts as real, so the birth date is optional; a partly typed date such as
    // "12/3/" fails fromString.
    return birthDate().isEmpty() || QDate::fromString(birthDate(), dateForm).isValid();
}

// The age follows a real birth date; a date that is not one is refused here, with age 0.
bool frmPatients::birthDateLeft()
{
    if (birthDate().isEmpty())
        return true;
    if (!birthDateIsReal()) {
        txtAge->setText(QStringLiteral("0"));
        context_.prompt().tell(
            QStringLiteral("The birth date must be a real date, written mm/dd/yyyy."),
            QStringLiteral("Warning"), QMessageBox::Warning);
        return false;
    }
    // The age is computed from the birth date and the context clock's current date.
    txtAge->setText(QString::number(
        modHeartStart::AgeFromBirthDate(birthDate(), context_.clock().now().date())));
    return true;
}

void frmPatients::searchTown()
{
    clscodesearch& search = *context_.session().codeSearch;
    QString text = txtTown->text();
    if (!search.SearchListing(text, clscodesearch::AddressListing))
        return;
    const codesearch::AddressRecord& town = search.AddressRecord();
    txtZipCode->setText(town.ResultCode());
    // The town box reads "Town, Province - code", and zipCode_ is set only here.
    txtTown->setText(town.Town() + QStringLiteral(", ") + town.Province() + QStringLiteral(" - ") +
                     town.ResultCode());
    zipCode_ = town.ResultCode();
}

// The boxes show the town of the zip code; the zip code sent stays the one the town search
// chose.
void frmPatients::searchZipCode(bool moveOn)
{
    clscodesearch& search = *context_.session().codeSearch;
    QString text = txtZipCode->text();
    if (!search.SearchListing(text, clscodesearch::AddressListing)) {
        if (!moveOn)
            txtZipCode->setFocus();
        return;
    }
    const codesearch::AddressRecord& town = search.AddressRecord();
    txtZipCode->setText(town.ResultCode());
    // The town is trimmed and has no code suffix, unlike searchTown. With moveOn true (Enter), the
    // focus moves on.
    txtTown->setText(town.Town().trimmed() + QStringLiteral(", ") + town.Province());
    if (moveOn)
        focusNextChild();
}

void frmPatients::searchCivilStatus()
{
    clscodesearch& search = *context_.session().codeSearch;
    QString text = txtCivilStatus->text();
    if (!search.SearchListing(text, clscodesearch::CivilStatusListing))
        return;
    txtCivilStatus->setText(search.CivilStatusRecord().CivilStatus());
    // The box shows the status text, and the code is kept apart for save().
    civilStatusCode_ = search.CivilStatusRecord().ResultCode();
}

void frmPatients::cmdSave_Click()
{
    // The date is checked before the confirmation. birthDateLeft shows the warning and sets the
    // age to 0.
    if (!birthDateIsReal()) {
        birthDateLeft();
        mskBirthDate->setFocus();
        return;
    }
    if (context_.prompt().ask(QStringLiteral("Are you sure?"), messageTitle, QMessageBox::NoIcon,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    log(QStringLiteral("Click Save; "));
    try {
        // The busy pointer lasts only while save() runs, so it is gone before any warning appears.
        const BusyPointer busy;
        save();
    } catch (const db::Error& error) {
        context_.prompt().tell(QStringLiteral("Data Not Successfully Saved!\n\n") + error.message(),
                               QStringLiteral("Warning"), QMessageBox::Warning);
        return;
    }
    // changedFlag_ is cleared so a later reject on this dialog does not ask.
    changedFlag_ = false;
    accept();
}

void frmPatients::save()
{
    // The value returned by save is kept in hospitalNumber_.
    hospitalNumber_ =
        WalkInRegistration(*context_.session().connection)
            .save({
                .lastName = txtLastName->text(),
                .firstName = txtFirstName->text(),
                .middleName = txtMiddleName->text(),
                .house = txtHouse->text(),
                .barangay = txtBarangay->text(),
                .zipCode = zipCode_,
                .sex = cboSex->currentText() == u"MALE" ? QStringLiteral("M") : QStringLiteral("F"),
                .birthDate = birthDate(),
                .civilStatus = civilStatusCode_,
                .age = txtAge->text(),
            });
}

void frmPatients::cmdIgnore_Click()
{
    log(QStringLiteral("Click Ignore; "));
    // Every QLineEdit is cleared, including the birth date and age. Each clear emits textChanged
    // with empty text, which disables Save, but resetting a FEMALE choice to MALE below enables it
    // again.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    zipCode_.clear(); // so that no code of the patient before is sent
    civilStatusCode_.clear();
    cboSex->setCurrentIndex(0);
}

// Every way of closing comes here (Exit, Esc, the window's close button).
void frmPatients::reject()
{
    // Only a form marked changed asks, and only then is the exit logged. Answering No returns
    // before QDialog::reject, so the dialog stays open.
    if (changedFlag_) {
        if (context_.prompt().ask(QStringLiteral("Are you sure?"), messageTitle,
                                  QMessageBox::NoIcon,
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        DatabaseBoundary::run(context_.prompt(), [this] {
            log(QStringLiteral("Exit Walk-In Patient Information Form; "));
        });
    }
    QDialog::reject();
}
