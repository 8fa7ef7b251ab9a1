/*
 * Binds the main window's commands to the child windows and dialogs they open, and shows child
 * windows in the MDI area. Child windows are found by object name, so several commands reuse an
 * open one, and showChildWindow wraps a new widget in a frame that deletes it on close. Forms that
 * load from the database are built in a unique_ptr inside DatabaseBoundary::run and released to a
 * frame only after load, so a failing load deletes them. An activation handler calls Form_Activate
 * on ActivatedWindow widgets when the user switches to them.
 */
#include "WindowNavigator.h"

#include "AppContext.h"
#include "CensusReports.h"
#include "clsFunction.h"
#include "frmAssesment.h"
#include "frmAssessmentStatus.h"
#include "frmCancel.h"
#include "frmChargesSequence.h"
#include "frmDefaultMarkUp.h"
#include "frmLaserPatientList.h"
#include "frmListAssessment.h"
#include "frmListCashComm.h"
#include "frmListPatient.h"
#include "frmListPrevPatients.h"
#include "frmListofCharges.h"
#include "frmOutRequest.h"
#include "frmPassEntry.h"
#include "frmPatientLedger.h"
#include "frmPatients.h"
#include "frmRePrinting.h"
#include "frmReceivableSearch.h"
#include "frmReportRange.h"
#include "frmRequest.h"
#include "frmResultEntry.h"
#include "frmResultInquiry.h"
#include "mdiMain.h"
#include "ui/ActivatedWindow.h"
#include "ui/DatabaseBoundary.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

using Command = mdiMain::Command;

WindowNavigator::WindowNavigator(AppContext& context, mdiMain& window)
    : context_(context)
    , window_(window)
{
    // The connection is kept so the destructor can cut it; the frame is the context object, so the
    // handler also stops when the frame goes.
    activation_ =
        QObject::connect(window_.mdiArea(), &QMdiArea::subWindowActivated, &window_,
                         [this](QMdiSubWindow* activated) { subWindowActivated(activated); });
}

// The frame outlives the navigator: the child windows it hides as it closes must not reach here.
WindowNavigator::~WindowNavigator()
{
    QObject::disconnect(activation_);
}

void WindowNavigator::bindCommands()
{
    // Census commands build a fresh CensusReports on the context each time.
    window_.setOpener(mdiMain::Command::AllPatientCensus,
                      [this] { CensusReports(context_).AllPatientCensus(); });
    window_.setOpener(mdiMain::Command::CensusByStation,
                      [this] { CensusReports(context_).CensusByStation(); });
    window_.setOpener(mdiMain::Command::DailyAuditReport, [this] {
        // The report range dialog is created on the stack and run modally over the frame.
        frmReportRange dialog(context_, &window_);
        context_.dialogs().run(dialog);
    });
    // Installs a picker on the shared function object that forwards type, option and search text
    // to frmListPrevPatients::pick.
    context_.function().setPreviousPatientPicker(
        [this](const QString& patientType, int option, const QString& search) {
            return frmListPrevPatients::pick(context_, patientType, option, search);
        });
    // Menu charge entry also shows the previous-registration option; the toolbar entry and
    // in-patient entry leave that option as the list had it.
    window_.setOpener(Command::ChargeEntry,
                      [this] { openPatientList(frmListPatient::OutPatient, true, true); });
    window_.setOpener(Command::ToolbarChargeEntry,
                      [this] { openPatientList(frmListPatient::OutPatient, true, false); });
    window_.setOpener(Command::InPatientRequestEntry,
                      [this] { openPatientList(frmListPatient::InPatient, false, false); });
    window_.setOpener(Command::CashEntry, [this] { openCashLinks(); });
    window_.setOpener(Command::AssessmentEntry, [this] { openAssessmentEntry(); });
    window_.setOpener(Command::RevokeAssessment, [this] { openAssessmentList(); });
    window_.setOpener(Command::AssessmentStatus, [this] {
        DatabaseBoundary::run(context_.prompt(), [this] {
            frmAssessmentStatus status(context_, &window_);
            status.load();
            context_.dialogs().run(status);
        });
    });
    window_.setOpener(Command::ChargeSlipNumberEntry, [this] {
        frmChargesSequence::open(context_, *this, QStringLiteral("Save"));
    });
    window_.setOpener(Command::DefaultMarkUp, [this] { frmDefaultMarkUp::open(*this); });
    window_.setOpener(Command::ReceivableEntry,
                      [this] { frmReceivableSearch::open(context_, &window_); });
    window_.setOpener(Command::LogUser, [this] { frmPassEntry::open(context_, &window_); });
    window_.setOpener(Command::ResultEntry, [this] { openResultEntry(); });
    window_.setOpener(Command::ResultInquiry, [this] { openResultInquiry(); });
    window_.setOpener(Command::RequestCancellation, [this] { openChargeList(); });
    window_.setOpener(Command::Treatments,
                      [this] { frmLaserPatientList::open(context_, &window_); });
    window_.setOpener(Command::RePrintChargeSlip,
                      [this] { frmRePrinting::open(context_, &window_); });
    // An open ledger is brought forward instead of a second one being made.
    window_.setOpener(Command::PatientLedger, [this] {
        QWidget* ledger = findChildWindow(QStringLiteral("frmPatientLedger"));
        showChildWindow(ledger ? ledger : new frmPatientLedger(context_));
    });
}

// An activated window repeats its work whenever the user comes back to it from another window;
// message boxes and dialogs of its own do not count as leaving it.
void WindowNavigator::subWindowActivated(QMdiSubWindow* window)
{
    // Null, when no window is active, and a repeat of the last window are both ignored.
    if (!window || window == lastActive_)
        return;
    // Recorded for every window, activated or not, so switching to a plain window and back counts
    // as leaving.
    lastActive_ = window;
    // Queued, so that the window's frame has finished activating; dropped if the window goes.
    if (auto* activated = dynamic_cast<ActivatedWindow*>(window->widget()))
        QMetaObject::invokeMethod(
            window->widget(), [activated] { activated->Form_Activate(); }, Qt::QueuedConnection);
}

void WindowNavigator::openPatientList(int patientType, bool showPrevious, bool touchPrevious)
{
    // Nothing opens while the frame is closing.
    if (window_.isClosing())
        return;
    DatabaseBoundary::run(context_.prompt(), [&] {
        auto* list =
            qobject_cast<frmListPatient*>(findChildWindow(QStringLiteral("frmListPatient")));
        if (!list)
            list = new frmListPatient(context_);
        // An existing list is re-locked to the requested type and loses the add-cash option each
        // time it is opened.
        list->lockPatientType(static_cast<frmListPatient::PatientTypeIndex>(patientType));
        list->showAddCashPatient(false);
        if (touchPrevious)
            list->showPreviousRegistration(showPrevious);
        showChildWindow(list);
    });
}

void WindowNavigator::openCashLinks()
{
    auto* links =
        qobject_cast<frmListCashComm*>(findChildWindow(QStringLiteral("frmListCashComm")));
    // Search runs only for a new list; a reused one keeps its rows.
    if (!links) {
        links = new frmListCashComm(context_);
        links->Search();
    }
    showChildWindow(links);
}

void WindowNavigator::openAssessmentEntry()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        frmAssesment form(context_, &window_);
        form.load();
        // assessment_ points at this stack form while its dialog runs, which
        // openWalkInRegistration uses to pass on a new walk-in.
        assessment_ = &form;
        context_.dialogs().run(form);
    });
}

void WindowNavigator::openAssessmentList()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        // Held in a unique_ptr until shown, so a failing load deletes the list.
        auto list = std::make_unique<frmListAssessment>(context_);
        list->load();
        showChildWindow(list.release());
    });
}

// An open work list is brought forward as it stands; a new one shows only with rows.
void WindowNavigator::openResultEntry()
{
    auto* list = findChildWindow(QStringLiteral("frmResultEntry"));
    if (!list) {
        auto fresh = std::make_unique<frmResultEntry>(context_);
        // A new list with no rows is deleted and nothing shows.
        if (!fresh->LoadWorkList())
            return;
        list = fresh.release();
    }
    showChildWindow(list);
}

void WindowNavigator::openResultInquiry()
{
    QWidget* inquiry = findChildWindow(QStringLiteral("frmResultInquiry"));
    showChildWindow(inquiry ? inquiry : new frmResultInquiry(context_));
}

QWidget* WindowNavigator::findChildWindow(const QString& objectName) const
{
    // Matches the object name each form sets in its constructor; the first match wins.
    for (QMdiSubWindow* frame : window_.mdiArea()->subWindowList())
        if (frame->widget() && frame->widget()->objectName() == objectName)
            return frame->widget();
    return nullptr;
}

void WindowNavigator::showChildWindow(QWidget* window)
{
    // A widget already in a frame is re-shown and activated; otherwise it gets a new frame with a
    // title and close button, deleted on close and placed at the top-left.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) {
        frame = window_.mdiArea()->addSubWindow(window, Qt::Dialog | Qt::CustomizeWindowHint |
                                                            Qt::WindowTitleHint |
                                                            Qt::WindowCloseButtonHint);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->move(0, 0);
    }
    frame->show();
    window_.mdiArea()->setActiveSubWindow(frame);
}

// A form that fails to load is told and deleted; the frame takes it only once it is loaded.
bool WindowNavigator::openRequestEntry(const RequestEntryValues& values)
{
    return DatabaseBoundary::run(context_.prompt(), [&] {
        auto form = std::make_unique<frmRequest>(context_);
        form->setPatIdNum(values.PatIdNum);
        form->setCashBasis(values.CashBasis);
        form->setPatientType(values.PatientType);
        form->setNurseCommnunication(values.NurseCommnunication);
        // Connected before load, with the frame as context, so the return-to-list request reopens
        // the in-patient list.
        QObject::connect(form.get(), &frmRequest::returnToPatientList, &window_,
                         [this] { openPatientList(frmListPatient::InPatient, false, false); });
        form->load();
        showChildWindow(form.release());
    });
}

bool WindowNavigator::openOutRequestEntry(const OutRequestEntryValues& values)
{
    return DatabaseBoundary::run(context_.prompt(), [&] {
        auto form = std::make_unique<frmOutRequest>(context_);
        form->setIdnumber(values.Idnumber);
        form->setCashBasis(values.CashBasis);
        form->setCashOrNum(values.CashOrNum);
        form->setCashPrice(values.CashPrice);
        form->setNurseCommnunication(values.NurseCommnunication);
        // Cash-basis requests go back to the walk-in list; others to the out-patient list.
        const int listType = values.CashBasis ? frmListPatient::WalkIn : frmListPatient::OutPatient;
        QObject::connect(form.get(), &frmOutRequest::returnToPatientList, &window_,
                         [this, listType] { openPatientList(listType, false, false); });
        form->load();
        showChildWindow(form.release());
    });
}

// A walk-in registered while an assessment is open is handed to it, which looks it up at once.
void WindowNavigator::openWalkInRegistration()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        // The registration dialog sits over an open assessment if there is one, else over the
        // frame.
        QWidget* over = assessment_ ? static_cast<QWidget*>(assessment_) : &window_;
        frmPatients dialog(context_, over);
        // A rejected dialog, or a registration with no assessment open, changes nothing.
        if (context_.dialogs().run(dialog) != QDialog::Accepted || !assessment_)
            return;
        assessment_->setHospitalNumber(dialog.HospitalNumber());
        assessment_->setSearchNow(true);
    });
}

bool WindowNavigator::openRequestCancellation(const CancelValues& values)
{
    return DatabaseBoundary::run(context_.prompt(), [&] {
        auto form = std::make_unique<frmCancel>(context_);
        form->setPatHospNum(values.PatHospNum);
        form->setPatIdNum(values.PatIdNum);
        form->setPatRequestNum(values.PatRequestNum);
        // All three numbers are set before load, as frmCancel requires.
        form->load();
        showChildWindow(form.release());
    });
}

// The list shows even when nothing waits, after saying so, for the clerk to search.
void WindowNavigator::openChargeList()
{
    DatabaseBoundary::run(context_.prompt(), [this] {
        auto list = std::make_unique<frmListofCharges>(context_);
        // Load_Grid's false result is ignored, so the empty list still shows.
        list->Load_Grid();
        showChildWindow(list.release());
    });
}
