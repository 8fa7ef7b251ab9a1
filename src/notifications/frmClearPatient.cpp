/*
 * Shows one admission's discharge notice and lets the department clear it. The constructor builds
 * a read-only box for each notice field from the frames table and keys it in boxes_ by that field
 * name, so fill can copy each column straight into its box. The caller sets the admission number,
 * then calls load, which logs the opening, fills the form and stops the notice timers. Save clears
 * the admission through a stored procedure and accepts. Every way of closing passes through done,
 * which logs the exit and starts the notice timers again.
 */
#include "frmClearPatient.h"

#include "AppContext.h"
#include "DepartmentNotifications.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/BusyPointer.h"
#include "ui/DatabaseBoundary.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Boxes by frame: each box is named after the field of the notice it shows.
struct Frame {
    const char* title;
    // Each field name must match a column of the notice row set, because fill reads the column
    // named by the box's key.
    QList<std::pair<const char*, const char*>> boxes; // field, label
};

const QList<Frame> frames = {
    {"Patient's Name",
     {{"LastName", "Last Name"}, {"FirstName", "First Name"}, {"MiddleName", "Middle Name"}}},
    {"Hospital Information",
     {{"HospNum", "Hospital #"},
      {"IdNum", "Admission #"},
      {"AdmDate", "Admission Date"},
      {"RoomID", "Room"},
      {"Doctor", "Attending Doctor"}}},
    {"Notice Information",
     {{"NoticeDate", "Notice Date/Time"},
      {"OrderedDate", "Order Date/Time"},
      {"DischargeNurse", "Discharge Nurse"}}},
    {"Clearing Information", {{"UserID", "Cleared By"}, {"ClearDate", "Cleared Date"}}},
};

} // namespace

frmClearPatient::frmClearPatient(AppContext& context, DepartmentNotifications& notifications,
                                 QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , notifications_(notifications)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
    layout->addWidget(heading);
    for (const Frame& frame : frames) {
        auto* group = new QGroupBox(QLatin1String(frame.title), this);
        auto* form = new QFormLayout(group);
        for (const auto& [field, label] : frame.boxes)
            form->addRow(QLatin1String(label), addBox(field));
        // The notice's own remarks are read-only, unlike the clearing remarks below, which stay
        // editable until the notice is found cleared.
        if (QLatin1String(frame.title) == QLatin1String("Notice Information")) {
            txtRemarks_ = new QPlainTextEdit(group);
            txtRemarks_->setObjectName(QStringLiteral("txtRemarks"));
            txtRemarks_->setReadOnly(true);
            txtRemarks_->setFixedHeight(48);
            form->addRow(QStringLiteral("Remarks"), txtRemarks_);
        }
        if (QLatin1String(frame.title) == QLatin1String("Clearing Information")) {
            txtClearRemarks_ = new QPlainTextEdit(group);
            txtClearRemarks_->setObjectName(QStringLiteral("txtClearRemarks"));
            txtClearRemarks_->setFixedHeight(60);
            form->addRow(QStringLiteral("Remarks"), txtClearRemarks_);
        }
        layout->addWidget(group);
    }
    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdSave_->setToolTip(QStringLiteral("Click to Save Patient's Clearance"));
    cmdSave_->setAutoDefault(false);
    cmdIgnore_ = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore_->setObjectName(QStringLiteral("cmdIgnore"));
    cmdIgnore_->setToolTip(
        QStringLiteral("Ignore saving of Patient's Clearance and close this window."));
    cmdIgnore_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdIgnore_);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));

    connect(cmdSave_, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { Save(); }));
    // Ignore logs through the boundary and then rejects; reject reaches done, which logs the exit
    // and restarts the timers.
    connect(cmdIgnore_, &QPushButton::clicked, this, [this] {
        DatabaseBoundary::run(context_.prompt(), [this] { log(QStringLiteral("Click Ignore; ")); });
        reject();
    });
}

QLineEdit* frmClearPatient::addBox(const char* name)
{
    auto* box = new QLineEdit(this);
    // A box gets the object name "txt" plus the field, e.g. "txtHospNum", but is registered under
    // the bare field name.
    box->setObjectName(QStringLiteral("txt") + QLatin1String(name));
    box->setReadOnly(true);
    boxes_.insert(QLatin1String(name), box);
    return box;
}

void frmClearPatient::log(const QString& activity)
{
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

void frmClearPatient::load()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Open Clear Patient for Discharge Form; "));
        fill();
    });
    notifications_.stopNoticeTimers();
}

void frmClearPatient::fill()
{
    // The admission number comes from setIdNum, which must be called before load.
    db::RowSet notice = context_.session().connection->open(
        QStringLiteral("Clinical_area..sp_Laser_LoadDischargeNoticePatient ") +
        db::Sql::quote(idNum_));
    // With no notice row the boxes stay blank; otherwise every box, UserID and ClearDate included,
    // takes the column of its own name.
    if (notice.count() > 0) {
        for (auto box = boxes_.cbegin(); box != boxes_.cend(); ++box)
            box.value()->setText(notice.field(box.key()).toString());
        txtRemarks_->setPlainText(notice.field(QStringLiteral("Remarks")).toString());
    }
    const SessionState& session = context_.session();
    // An empty Cleared By is filled with the current user as "(employee code) name", the same
    // employee code Save records the clearance under.
    if (boxes_[QStringLiteral("UserID")]->text().isEmpty())
        boxes_[QStringLiteral("UserID")]->setText(QStringLiteral("(") + session.EmployeeCode +
                                                  QStringLiteral(") ") +
                                                  session.user->employeename());
    // A missing row counts as not cleared, so Save stays enabled; a row with a non-null ClearDate
    // is cleared.
    const bool cleared = notice.count() > 0 && !notice.field(QStringLiteral("ClearDate")).isNull();
    if (!cleared) {
        boxes_[QStringLiteral("ClearDate")]->setText(QStringLiteral("For clearing"));
        return;
    }
    // For a cleared notice the form becomes view-only: Save is disabled and Ignore is relabelled
    // Close, which still closes through done.
    txtClearRemarks_->setPlainText(notice.field(QStringLiteral("ClearRemarks")).toString());
    txtClearRemarks_->setReadOnly(true);
    cmdSave_->setEnabled(false);
    cmdIgnore_->setText(QStringLiteral("&Close"));
}

// Apostrophes in the remarks are kept as grave accents, as the hospital's records hold them.
void frmClearPatient::Save()
{
    {
        // The busy pointer is scoped to the update alone, so it is gone before the confirmation
        // box shows.
        BusyPointer busy;
        QString remarks = txtClearRemarks_->toPlainText();
        remarks.replace(QLatin1Char('\''), QChar(96));
        // The admission number is taken from the IdNum box, which fill loaded from the notice, not
        // from idNum_.
        context_.session().connection->execute(
            QStringLiteral("Clinical_area..sp_Laser_ClearPatientForDischarge ") +
            db::Sql::quoteList({boxes_[QStringLiteral("IdNum")]->text(),
                                context_.session().EmployeeCode, remarks}));
    }
    // The log, the message and accept run only once the execute call has returned.
    log(QStringLiteral("Click Save; "));
    context_.prompt().tell(QStringLiteral("Patient has been cleared for discharge."),
                           modHeartStart::programTitle, QMessageBox::Information);
    accept();
}

// Save's accept, Ignore's reject and the window's close all end here, so the notice timers stopped
// in load restart however the dialog ends.
void frmClearPatient::done(int result)
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Exit Clear Patient for Discharge Form; "));
    });
    notifications_.startNoticeTimers();
    QDialog::done(result);
}
