/*
 * Request cancellation window: shows one charged line read-only and revokes it through
 * RequestRevoke. load() fills the patient from the master with an admission or out-patient visit,
 * or else from a cash patient. It then reads the line by reference number, falling back to request
 * number. showPickedRow replaces the shown line with a row picked from a list. line() gathers the
 * boxes and the hidden item and revenue fields into a RequestRevoke::Line. Revoke and Cancel both
 * end in finish(), which logs, clears cancellation mode and closes the child window.
 */
#include "frmCancel.h"

#include "AppContext.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "clsFunction.h"
#include "clsPatientInfo.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using db::Sql;

namespace {

QString usDate(const QDateTime& moment)
{
    // An invalid moment gives an empty box rather than a formatted null date.
    return moment.isValid() ? moment.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Puts each label and edit pair on its own grid row, in the order given.
QGroupBox* frame(const QString& caption, const QList<std::pair<QString, QLineEdit*>>& boxes)
{
    auto* group = new QGroupBox(caption);
    auto* layout = new QGridLayout(group);
    int row = 0;
    for (const auto& [label, edit] : boxes) {
        layout->addWidget(new QLabel(label), row, 0);
        layout->addWidget(edit, row++, 1);
    }
    return group;
}

} // namespace

frmCancel::frmCancel(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmCancel"));
    setWindowTitle(QStringLiteral("Request Cancellation"));
    txtLname = box("txtLname");
    txtFname = box("txtFname");
    txtMname = box("txtMname");
    // Name boxes take 30 characters; the hospital and admission boxes below have their own limits.
    for (QLineEdit* name : {txtLname, txtFname, txtMname})
        name->setMaxLength(30);
    txtHospNum = box("txtHospNum");
    txtHospNum->setMaxLength(15);
    txtIdNum = box("txtIdNum");
    txtIdNum->setMaxLength(20);
    txtAdmDate = box("txtAdmDate");
    txtAdmDate->setMaxLength(15);
    txtRoom = box("txtRoom");
    txtRequestNum = box("txtRequestNum");
    txtTransDate = box("txtTransDate");
    txtCslip = box("txtCslip");
    txtDesc = box("txtDesc");
    txtQuantity = box("txtQuantity");
    txtPrice = box("txtPrice");
    txtRevenueID = box("txtRevenueID");
    txtItemID = box("txtItemID");
    // Hidden but kept: line() reads them as the shown revenue and item.
    txtRevenueID->hide();
    txtItemID->hide();

    auto* cmdRevoke = new QPushButton(QStringLiteral("&Revoke"));
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    auto* cmCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmCancel->setObjectName(QStringLiteral("cmCancel"));
    auto* layout = new QGridLayout(this);
    // Layout: the name group top-left, the hospital group spanning two rows on the right, the exam
    // group bottom-left, the buttons across the bottom.
    layout->addWidget(
        frame(QStringLiteral("Patient's Name"), {{QStringLiteral("Family Name "), txtLname},
                                                 {QStringLiteral("Given Name  "), txtFname},
                                                 {QStringLiteral("Middle Name "), txtMname}}),
        0, 0);
    layout->addWidget(frame(QStringLiteral("Hospital Information"),
                            {{QStringLiteral("Hospital No."), txtHospNum},
                             {QStringLiteral("Admission No."), txtIdNum},
                             {QStringLiteral("Admission Date"), txtAdmDate},
                             {QStringLiteral("Room No."), txtRoom},
                             {QStringLiteral("Transaction No."), txtRequestNum},
                             {QStringLiteral("Transaction Date"), txtTransDate}}),
                      0, 1, 2, 1);
    layout->addWidget(
        frame(QStringLiteral("Requested Exam"), {{QStringLiteral("Charge Slip No."), txtCslip},
                                                 {QStringLiteral("Exam Name"), txtDesc},
                                                 {QStringLiteral("Quantity"), txtQuantity},
                                                 {QStringLiteral("Price"), txtPrice}}),
        1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Fixed to the laid-out size, so the window cannot be resized.
    setFixedSize(sizeHint());

    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(cmCancel, &QPushButton::clicked, this, [this] { cmCancel_Click(); });
}

QLineEdit* frmCancel::box(const char* name)
{
    // Every box is read-only; the form fills them itself.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

void frmCancel::log(const QString& activity)
{
    // Log entries carry the session's employee code.
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

void frmCancel::load()
{
    loadPatient();
    // The result work list hands the request number rather than the reference number.
    const QString number = Sql::quote(patRequestNum_.trimmed());
    // The reference number is tried first; if no row matches, the same value is tried as a request
    // number.
    if (!loadLine(QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE RefNum = ") +
                  number))
        loadLine(QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE requestnum = ") +
                 number);
    log(QStringLiteral("Open Request Cancellation Form; "));
}

void frmCancel::loadPatient()
{
    SessionState& session = context_.session();
    db::Connection& connection = *session.connection;
    // A patient found in the master shows admission data if an admission opens, else out-patient
    // visit data. Without either, date and room stay empty.
    if (session.patientMaster->LoadPatient(patHospNum_)) {
        txtLname->setText(session.patientMaster->LastName());
        txtMname->setText(session.patientMaster->MiddleName());
        txtFname->setText(session.patientMaster->FirstName());
        txtHospNum->setText(patHospNum_);
        txtIdNum->setText(patIdNum_);
        if (session.admission->OpenAdmission(patIdNum_)) {
            txtAdmDate->setText(usDate(session.admission->AdmissionDate()));
            txtRoom->setText(session.admission->Room().RoomID());
            return;
        }
        db::RowSet visit = connection.open(
            QStringLiteral("Select * From Patient_Data..tboutpatient where idnum = ") +
            Sql::quote(patIdNum_));
        if (!visit.eof()) {
            txtAdmDate->setText(usDate(visit.field(QStringLiteral("AdmDate")).toDateTime()));
            txtRoom->setText(QStringLiteral("OPD"));
        }
        return;
    }
    // A patient not in the master is looked up as a cash patient by hospital number and shown as
    // OPD with today's date.
    db::RowSet cash =
        connection.open(QStringLiteral("Cardio..sp_searchcashpatient ") + Sql::quote(patHospNum_));
    if (cash.eof())
        return;
    txtHospNum->setText(patHospNum_);
    txtLname->setText(cash.field(QStringLiteral("LastName")).toString());
    txtFname->setText(cash.field(QStringLiteral("FirstName")).toString());
    txtMname->setText(cash.field(QStringLiteral("MiddleName")).toString());
    txtIdNum->setText(patIdNum_);
    txtRoom->setText(QStringLiteral("OPD"));
    txtAdmDate->setText(context_.clock().now().toString(QStringLiteral("MM/dd/yyyy")));
}

// The line's revenue code and item also go into the boxes the pick list fills, so that a line
// opened from the result work list is revoked with its own.
bool frmCancel::loadLine(const QString& statement)
{
    db::RowSet master = context_.session().connection->open(statement);
    if (master.eof())
        return false;
    // Any non-zero readerfee makes a reader-fee line with revenue MD and charge type P; otherwise
    // the line gets LR and C.
    const bool readerFee = master.field(QStringLiteral("readerfee")).toInt() != 0;
    itemId_ = master.field(QStringLiteral("itemid")).toString();
    revenueId_ = readerFee ? QStringLiteral("MD") : QStringLiteral("LR");
    chargeType_ = readerFee ? QStringLiteral("P") : QStringLiteral("C");
    nurseRequestNum_ = master.field(QStringLiteral("NurseRequestNum")).toString();
    // Shows the number the window was opened with, not the row's request number.
    txtRequestNum->setText(patRequestNum_);
    txtTransDate->setText(master.field(QStringLiteral("TransDate")).toString());
    // Takes the row's RefNum even when the row was found by request number.
    txtCslip->setText(master.field(QStringLiteral("RefNum")).toString());
    txtDesc->setText(examName(readerFee, itemId_));
    // line() strips the commas before parsing. Example: a shown 1,250.00 reads back as 1250.
    txtPrice->setText(Sql::groupedTwoDecimals(master.field(QStringLiteral("Amount")).toDouble()));
    txtQuantity->setText(Sql::plainNumber(master.field(QStringLiteral("Quantity")).toDouble()));
    txtRevenueID->setText(master.field(QStringLiteral("RevenueID")).toString());
    txtItemID->setText(itemId_);
    return true;
}

// A reader fee is named after the doctor whose code is the item id; any other line is named after
// its revenue item. If the lookup fails, the name is empty.
QString frmCancel::examName(bool readerFee, const QString& itemId)
{
    clscodesearch& search = *context_.session().codeSearch;
    if (readerFee) {
        QString code = itemId;
        if (!search.SearchListing(code, clscodesearch::DoctorListing))
            return QString();
        return search.DoctorRecord().LastName() + QStringLiteral(", ") +
               search.DoctorRecord().FirstName();
    }
    const auto item = search.ItemByCode(itemId);
    return item ? item->Otherrevenue() : QString();
}

// A slip holds several lines: the one picked is revoked, not the slip's first.
void frmCancel::showPickedRow(const QStringList& row)
{
    // Missing columns read as empty strings through QStringList::value.
    const auto cell = [&row](int column) { return row.value(column); };
    // Rereads the line by slip and item, so the hidden fields belong to the picked row; the boxes
    // are then overwritten from the row itself.
    loadLine(QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE RefNum = ") +
             Sql::quote(cell(6).trimmed()) + QStringLiteral(" AND ItemID = ") +
             Sql::quote(cell(12)));
    txtLname->setText(cell(1));
    txtFname->setText(cell(2));
    txtMname->setText(cell(3));
    txtQuantity->setText(cell(4));
    txtDesc->setText(cell(5));
    txtCslip->setText(cell(6));
    txtRevenueID->setText(cell(7));
    txtIdNum->setText(cell(8));
    txtHospNum->setText(cell(9));
    txtTransDate->setText(cell(10));
    // Shown here without digit grouping.
    txtPrice->setText(Sql::twoDecimals(cell(11).toDouble()));
    txtItemID->setText(cell(12));
    // A column 8 value that parses as a whole number also fills the room box; otherwise the room
    // reads OPD. Example: 12345 sets room 12345, T12 gives OPD.
    bool numeric = false;
    cell(8).toLongLong(&numeric);
    txtRoom->setText(numeric ? cell(8) : QStringLiteral("OPD"));
}

void frmCancel::showAdmissionDate(const QDateTime& date)
{
    // An invalid date clears the box.
    txtAdmDate->setText(usDate(date));
}

RequestRevoke::Line frmCancel::line() const
{
    // Commas are removed and spaces trimmed before parsing; text that still fails to parse gives
    // 0.
    const auto number = [](const QLineEdit* edit) {
        return QString(edit->text()).remove(u',').trimmed().toDouble();
    };
    // The hidden fields supply itemId and revenueId, and the boxes supply the shown ones, so the
    // admitted and out-patient paths each read their own.
    return {.hospNum = txtHospNum->text(),
            .idNum = txtIdNum->text(),
            .requestNum = patRequestNum_,
            .room = txtRoom->text(),
            .chargeSlip = txtCslip->text(),
            .itemId = itemId_,
            .revenueId = revenueId_,
            .chargeType = chargeType_,
            .shownItemId = txtItemID->text(),
            .shownRevenueId = txtRevenueID->text(),
            .nurseRequestNum = nurseRequestNum_,
            .price = number(txtPrice),
            .quantity = number(txtQuantity)};
}

// A failed revoke leaves nothing behind and the window open, to try again or cancel.
void frmCancel::cmdRevoke_Click()
{
    // Stays empty unless the lambda runs to its end.
    std::optional<RequestRevoke::Outcome> outcome;
    {
        // Scoped so the busy pointer ends before any message is shown.
        BusyPointer busy;
        DatabaseBoundary::run(context_.prompt(),
                              [&] { outcome = RequestRevoke(context_).revoke(line()); });
    }
    // No outcome means the revoke did not finish; the window stays open.
    if (!outcome) {
        context_.prompt().tell(QStringLiteral("Data Not Successfully Revoked."),
                               QStringLiteral("Warning"), QMessageBox::Warning);
        return;
    }
    // Every outcome, a refusal included, is shown, and the window then closes.
    context_.prompt().tell(RequestRevoke::message(*outcome), QStringLiteral("Message"),
                           QMessageBox::NoIcon);
    finish(QStringLiteral("Click Revoke; "));
}

void frmCancel::cmCancel_Click()
{
    finish(QStringLiteral("Click Cancel; "));
}

void frmCancel::finish(const QString& activity)
{
    // The log write is wrapped by DatabaseBoundary::run. Cancellation mode is cleared before the
    // child window closes.
    DatabaseBoundary::run(context_.prompt(), [&] { log(activity); });
    context_.setCancellationMode(false);
    closeChildWindow(this);
}

void frmCancel::closeEvent(QCloseEvent* event)
{
    // Each close event logs an exit line, in addition to the click line written by finish().
    DatabaseBoundary::run(context_.prompt(),
                          [this] { log(QStringLiteral("Exit Request Cancellation Form; ")); });
    QWidget::closeEvent(event);
}
