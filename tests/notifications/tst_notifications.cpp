/*
 * Tests DepartmentNotifications inside a main window that WindowFixture opened on demo data,
 * reaching its timers and widgets by object name under the window. Timers are fired by invoking
 * their timeout signal, so each test decides when a check runs. The connection's trace then shows
 * which statements that check sent. Data are changed through fixture_->alter to make requests or
 * printing pending or not, and read back with scalar() on a separate connection. Modal dialogs are
 * answered by callbacks queued on fixture_->dialogs, and message boxes are recorded by
 * fixture_->prompt.
 */
#include "Announcer.h"
#include "DepartmentNotifications.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "db/Sql.h"
#include "frmClearPatient.h"
#include "frmCommunication.h"
#include "frmDischargeNotice.h"
#include "frmReportViewer.h"
#include "frmRequestPrinting.h"
#include "mdiMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The main window's notifications on the demo hospital: the checks and what they show, the
// timers (fired by the test), the communication, discharge and printing windows.
class TestNotifications : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timersAtOpening_data();
    void timersAtOpening();
    void checksShowWhatIsWaiting_data();
    void checksShowWhatIsWaiting();
    void buttonFadesAndBannerBlinks();
    void hintFollowsTheMouseOverTheBanner();
    void communicationChoiceOpensTheRequestEntry_data();
    void communicationChoiceOpensTheRequestEntry();
    void communicationChoiceOfAMissingAdmission();
    void communicationButtonWithNothingWaiting();
    void genieDoubleClickOpensTheList();
    void dischargeNoticeToClearance();
    void clearedPatientIsShownReadOnly();
    void printingListPrintsOnce();
    void printingSearchKeys_data();
    void printingSearchKeys();
    void closingStopsEveryTimer();

private:
    QTimer* timer(const char* name) const;
    void fire(const char* name) const;
    QWidget* strip(const char* name) const;
    bool shown(const char* name) const;
    QRgb painted(const char* name) const;
    DepartmentNotifications* notifications() const;
    QString scalar(const QString& sql) const;
    bool ran(const QString& statement) const;
    bool pendingTimersActive() const;
    static void deferredDeletes();

    std::unique_ptr<WindowFixture> fixture_;
};

void TestNotifications::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    // The prompt is cleared after opening, so messages from the window's own start-up do not
    // count.
    fixture_->prompt.clear();
}

void TestNotifications::cleanup()
{
    fixture_.reset();
}

QTimer* TestNotifications::timer(const char* name) const
{
    // findChild searches the whole tree under the window, so each timer name must be unique there.
    // It returns null when the name is missing.
    return fixture_->window->findChild<QTimer*>(QLatin1String(name));
}

void TestNotifications::fire(const char* name) const
{
    // Invoking the timeout signal by name runs its connected slots at once, without waiting for
    // the interval and without starting or stopping the timer.
    QMetaObject::invokeMethod(timer(name), "timeout");
}

QWidget* TestNotifications::strip(const char* name) const
{
    return fixture_->window->findChild<QWidget*>(QLatin1String(name));
}

// The colour the widget is painted in, near its top left corner.
QRgb TestNotifications::painted(const char* name) const
{
    // grab() renders the widget into a pixmap, so the colour is read even when the widget is not
    // on screen.
    return strip(name)->grab().toImage().pixel(3, 3);
}

// The toolbar shows or hides its widgets when it lays itself out again.
bool TestNotifications::shown(const char* name) const
{
    // Without processing posted layout requests, isVisible would still report the state from
    // before the check ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return strip(name)->isVisible();
}

DepartmentNotifications* TestNotifications::notifications() const
{
    return fixture_->window->findChild<DepartmentNotifications*>();
}

QString TestNotifications::scalar(const QString& sql) const
{
    // Opens a fresh connection on each call and returns the first column of the first row as text.
    // A count(*), for example, comes back as a string that callers convert with toInt().
    return fixture_->connect()->open(sql).field(0).toString();
}

bool TestNotifications::ran(const QString& statement) const
{
    // Matches a whole traced statement, ignoring only case, so the text must agree exactly, spaces
    // included.
    return fixture_->session->connection->trace().statements().contains(statement,
                                                                        Qt::CaseInsensitive);
}

bool TestNotifications::pendingTimersActive() const
{
    // True only while all three request timers run. Tests use its negation to show the request
    // checks are silenced, and that negation also holds when just one of them has stopped.
    return timer("Timer1")->isActive() && timer("Timer2")->isActive() &&
           timer("Timer3")->isActive();
}

void TestNotifications::deferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestNotifications::timersAtOpening_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("active"); // on the demo hospital, with everything waiting
    // Intervals are in milliseconds: the request check runs every 15 s, the notice check every
    // minute, and the button colour steps every 50 ms.
    QTest::newRow("pending-request check") << "Timer1" << 15000 << true;
    QTest::newRow("button colours") << "Timer2" << 50 << true;
    QTest::newRow("genie repeats") << "Timer3" << 30000 << true;
    QTest::newRow("printing check") << "Timer4" << 300 << true;
    QTest::newRow("banner blink") << "Timer5" << 300 << true;
    QTest::newRow("notice check") << "tmrNotice" << 60000 << true;
    QTest::newRow("merlin repeats") << "tmrMerlin" << 20000 << true;
}

void TestNotifications::timersAtOpening()
{
    QFETCH(QString, name);
    QFETCH(int, interval);
    QFETCH(bool, active);
    QTimer* found = timer(name.toLatin1());
    QVERIFY(found);
    QCOMPARE(found->interval(), interval);
    QCOMPARE(found->isActive(), active);
    // The opening ran the printing and notice checks once; Merlin announces the notices.
    QVERIFY(ran("Select * from Patient_Data..tbOPDCommunicationFile where RevenueID = 'LR' and "
                "isnull(Printed,'N') = 'N'"));
    // The opening must already have counted discharge notices, but not run the pending-request
    // procedure, which waits for Timer1.
    QVERIFY(ran("Clinical_area..sp_Laser_LoadDischargeNoticeCount"));
    QVERIFY(!ran("Clinical_area..sp_Laser_CheckPending"));
    Announcer* merlin = notifications()->merlin();
    QVERIFY(merlin && merlin->isVisible());
    // Adding height()-160 to the top-left gives a point 160 pixels above the bottom edge, so the
    // placement is checked whatever the announcer's height.
    QCOMPARE(merlin->pos() + QPoint(0, merlin->height() - 160), QPoint(650, 450));
    QCOMPARE(merlin->animation(), QStringLiteral("announce"));
    QVERIFY(notifications()->genie() && !notifications()->genie()->isVisible());
}

void TestNotifications::checksShowWhatIsWaiting_data()
{
    QTest::addColumn<bool>("requests"); // nurse requests pending
    QTest::addColumn<bool>("printing"); // out-patient requests not printed
    QTest::newRow("nothing pending") << false << false;
    QTest::newRow("requests pending") << true << false;
    QTest::newRow("printing pending") << false << true;
    QTest::newRow("both") << true << true;
}

void TestNotifications::checksShowWhatIsWaiting()
{
    QFETCH(bool, requests);
    QFETCH(bool, printing);
    // A null RecordStatus is what these tests treat as a pending nurse request, and Printed 'Y'
    // marks every out-patient request as printed. Each false flag removes that kind of waiting
    // work.
    if (!requests)
        fixture_->alter("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X' "
                        "WHERE RecordStatus IS NULL");
    if (!printing)
        fixture_->alter("UPDATE Patient_Data.tbOPDCommunicationFile SET Printed = 'Y'");
    // The trace is cleared, so ran() sees only the statements of the two fired checks.
    fixture_->session->connection->trace().clear();

    fire("Timer1");
    fire("Timer4");
    QVERIFY(ran("Clinical_area..sp_Laser_CheckPending"));
    QVERIFY(ran("Select * from Patient_Data..tbOPDCommunicationFile where RevenueID = 'LR' and "
                "isnull(Printed,'N') = 'N'"));
    // The label shows when either kind is waiting. The button, the fade timer Timer2 and the
    // repeat timer Timer3 follow requests only, the blink timer Timer5 follows printing only, and
    // both check timers run in every case.
    QCOMPARE(shown("cmdCommunication"), requests);
    QCOMPARE(shown("lblPendingRequests"), requests || printing);
    QCOMPARE(shown("picRequestPrinting"), printing);
    QCOMPARE(timer("Timer2")->isActive(), requests);
    QCOMPARE(timer("Timer3")->isActive(), requests);
    QCOMPARE(timer("Timer5")->isActive(), printing);
    QVERIFY(timer("Timer1")->isActive() && timer("Timer4")->isActive());
    Announcer* genie = notifications()->genie();
    QCOMPARE(genie->isVisible(), requests);
    if (requests) {
        QCOMPARE(genie->pos() + QPoint(0, genie->height() - 160), QPoint(10, 450));
        QCOMPARE(genie->animation(), QStringLiteral("announce"));
    }
    // Only the pending-request check hides the label.
    fire("Timer1");
    // With only printing pending, for example, the label goes from shown to hidden on this second
    // Timer1.
    QCOMPARE(shown("lblPendingRequests"), requests);
}

void TestNotifications::buttonFadesAndBannerBlinks()
{
    // The real timers may have ticked while the window opened; from here the test drives them,
    // so the fade and the blink are read from wherever they stood.
    timer("Timer2")->stop();
    timer("Timer5")->stop();
    // The fade runs in six steps from pale to dark yellow. cycle appends them in reverse, giving
    // 12 colours in which each end appears twice in a row: ..., (128,128,0), (64,64,0), (64,64,0),
    // (128,128,0), ...
    const QList<QRgb> fade = {qRgb(255, 255, 192), qRgb(255, 255, 128), qRgb(255, 255, 0),
                              qRgb(192, 192, 0),   qRgb(128, 128, 0),   qRgb(64, 64, 0)};
    QList<QRgb> cycle = fade;
    for (auto step = fade.crbegin(); step != fade.crend(); ++step)
        cycle.append(*step);
    QList<QRgb> seen;
    // Thirteen ticks cover the whole 12-step cycle plus one, so a wrong step anywhere is seen.
    for (int i = 0; i < 13; ++i) {
        fire("Timer2");
        seen.append(painted("cmdCommunication"));
    }
    // Two colours in a row stand at one place of the cycle only.
    qsizetype start = 0;
    // Seeing (64,64,0) then (128,128,0) gives start 6, while (64,64,0) twice gives start 5.
    while (start < cycle.size() &&
           (cycle[start] != seen[0] || cycle[(start + 1) % cycle.size()] != seen[1]))
        ++start;
    QVERIFY2(start < cycle.size(), "the button's colours are not steps of the fade");
    QList<QRgb> expected;
    // From start on, the seen colours must follow the cycle, wrapping around modulo 12.
    for (qsizetype i = 0; i < seen.size(); ++i)
        expected.append(cycle[(start + i) % cycle.size()]);
    QCOMPARE(seen, expected);
    QList<QRgb> blink;
    for (int i = 0; i < 3; ++i) {
        fire("Timer5");
        blink.append(painted("picRequestPrinting"));
    }
    // The banner alternates between these two colours. Whichever one it starts on, three ticks
    // must read first, other, first.
    const QRgb lit = qRgb(238, 238, 32);
    const QRgb unlit = qRgb(187, 227, 236);
    QVERIFY(blink[0] == lit || blink[0] == unlit);
    const QRgb other = blink[0] == lit ? unlit : lit;
    QCOMPARE(blink, QList<QRgb>({blink[0], other, blink[0]}));
}

void TestNotifications::hintFollowsTheMouseOverTheBanner()
{
    QWidget* hint = strip("lblDoubleClickToPrint");
    QVERIFY(shown("picRequestPrinting") && !hint->isVisible());
    QEvent enter(QEvent::Enter);
    // Enter and Leave are sent straight to the banner, so no real mouse movement is needed. The
    // hint must sit no higher than the banner's top in window coordinates.
    QCoreApplication::sendEvent(strip("picRequestPrinting"), &enter);
    QVERIFY(hint->isVisible());
    QCOMPARE(qobject_cast<QLabel*>(hint)->text(), QStringLiteral("Double Click to Print"));
    QVERIFY(hint->y() >= strip("picRequestPrinting")->mapTo(fixture_->window.get(), QPoint()).y());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(strip("picRequestPrinting"), &leave);
    QVERIFY(!hint->isVisible());
}

void TestNotifications::communicationChoiceOpensTheRequestEntry_data()
{
    QTest::addColumn<QString>("patientType");
    QTest::addColumn<QString>("form");
    QTest::newRow("in-patient") << "I"
                                << "frmRequest";
    QTest::newRow("out-patient") << "O"
                                 << "frmOutRequest";
}

void TestNotifications::communicationChoiceOpensTheRequestEntry()
{
    QFETCH(QString, patientType);
    QFETCH(QString, form);
    // Timer1 makes the button appear. Clicking it loads frmCommunication with
    // sp_Laser_Communication and silences the request timers.
    fire("Timer1");
    QVERIFY(shown("cmdCommunication"));
    qobject_cast<QToolButton*>(strip("cmdCommunication"))->click();
    auto* list = fixture_->window->findChild<frmCommunication*>();
    QVERIFY(list);
    QVERIFY(ran("Clinical_area..sp_Laser_Communication"));
    QVERIFY(!pendingTimersActive());
    auto* grid = list->findChild<PatientGrid*>(QStringLiteral("grdCommunication"));
    int row = 0;
    // The first row whose column 8 holds the wanted patient type is picked, and its admission id
    // is read from column 0. If no row matches, the next QVERIFY fails.
    while (row < grid->rowCount() && grid->text(row, 8) != patientType)
        ++row;
    QVERIFY(row < grid->rowCount());
    const QString idNum = grid->text(row, 0);
    grid->setCurrentCell(row, 1);
    list->findChild<QPushButton*>(QStringLiteral("cmdChoose"))->click();
    // The list goes away through a deferred delete, so deferred deletes must run before checking
    // that it is gone.
    deferredDeletes();
    QVERIFY(!fixture_->window->findChild<frmCommunication*>());
    QWidget* entry = fixture_->navigator->findChildWindow(form);
    QVERIFY(entry);
    QVERIFY(!pendingTimersActive()); // silent while the request entry is open
    // The ward's requests are loaded: the entry reads them from the communication file.
    QVERIFY(fixture_->session->connection->trace().statements().filter(idNum).size() > 0);

    fixture_->prompt.answerNext(QMessageBox::No); // out-patient entry: "Save changes?"
    // Closing the entry's parent closes the window that holds the form, and the request timers
    // must come back afterwards.
    qobject_cast<QWidget*>(entry->parent())->close();
    deferredDeletes();
    QVERIFY(!fixture_->navigator->findChildWindow(form));
    QVERIFY(pendingTimersActive());
}

void TestNotifications::communicationChoiceOfAMissingAdmission()
{
    // The id of the first pending in-patient request, ordered by CommID.
    const QString idNum = scalar("SELECT IdNum FROM Station.tbNurseCommunicationFile WHERE "
                                 "PatientType = 'I' AND RecordStatus IS NULL ORDER BY CommID "
                                 "LIMIT 1");
    QVERIFY(!idNum.isEmpty());
    frmCommunication::open(fixture_->context, *notifications());
    auto* list = fixture_->window->findChild<frmCommunication*>();
    QVERIFY(list);
    // The patient is deleted after the list has loaded, so the grid still shows it. Picking it
    // must show one message naming the admission, open no request entry, close the list and
    // restart the request timers.
    fixture_->alter("DELETE FROM Patient_Data.tbPatient WHERE IdNum = '" + idNum + "'");
    auto* grid = list->findChild<PatientGrid*>(QStringLiteral("grdCommunication"));
    const int found = grid->findRow(0, idNum);
    QVERIFY(found >= 0);
    grid->setCurrentCell(found, 1);
    emit grid->picked();
    deferredDeletes();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().front().text,
             "Admission " + idNum + " no longer exists; nothing was opened.");
    QVERIFY(!fixture_->navigator->findChildWindow(QStringLiteral("frmRequest")));
    QVERIFY(!fixture_->window->findChild<frmCommunication*>());
    QVERIFY(pendingTimersActive());
}

void TestNotifications::communicationButtonWithNothingWaiting()
{
    // With every request's RecordStatus set, calling the button's slot directly finds nothing. It
    // shows one Message box instead of the list.
    fixture_->alter("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X'");
    notifications()->cmdCommunication_Click();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().front().text, QStringLiteral("No data found."));
    QCOMPARE(fixture_->prompt.shown().front().title, QStringLiteral("Message"));
    QVERIFY(!fixture_->window->findChild<frmCommunication*>());
}

void TestNotifications::genieDoubleClickOpensTheList()
{
    fire("Timer1");
    Announcer* genie = notifications()->genie();
    QVERIFY(genie->isVisible());
    // The click point is measured from the bottom edge, as for merlin in
    // dischargeNoticeToClearance, so it does not depend on the genie's height.
    QTest::mouseDClick(genie, Qt::LeftButton, {}, QPoint(64, genie->height() - 60));
    QVERIFY(fixture_->window->findChild<frmCommunication*>());
    QVERIFY(!genie->isVisible());
    QVERIFY(!pendingTimersActive());
}

void TestNotifications::dischargeNoticeToClearance()
{
    // Finds the oldest notice without a clearance row. The placeholder is filled with an empty
    // string to get a patient who still has a pending request, or with NOT to get one without, so
    // the test has one of each.
    const QString uncleared = "SELECT n.IdNum FROM Station.tbDischargeNotice n WHERE NOT EXISTS "
                              "(SELECT 1 FROM Station.tbDischargeClearance c WHERE c.IdNum = "
                              "n.IdNum) AND %1 EXISTS (SELECT 1 FROM "
                              "Station.tbNurseCommunicationFile f WHERE f.IdNum = n.IdNum AND "
                              "f.RecordStatus IS NULL) ORDER BY n.NoticeDate LIMIT 1";
    const QString withPending = scalar(uncleared.arg(QString()));
    const QString free = scalar(uncleared.arg(QStringLiteral("NOT")));
    QVERIFY(!withPending.isEmpty() && !free.isEmpty());
    // Finds the row by exact id in column 2 and presses Select. It returns false when that id is
    // not listed.
    const auto selectRow = [](QDialog& dialog, const QString& idNum) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvwRequest"));
        const QList<QTreeWidgetItem*> rows = list->findItems(idNum, Qt::MatchExactly, 2);
        if (rows.isEmpty())
            return false;
        list->setCurrentItem(rows.front());
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        return true;
    };
    int listed = 0;
    // The first dialog is frmDischargeNotice. Pressing Select with nothing chosen must not make it
    // Valid. Choosing the patient with pending requests is refused with a message and the dialog
    // stays open; choosing the free patient then ends it with its result.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvwRequest"));
        listed = list->topLevelItemCount();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click(); // nothing chosen
        if (static_cast<frmDischargeNotice&>(dialog).Valid())
            return int(QDialog::Rejected);
        selectRow(dialog, withPending);
        selectRow(dialog, free);
        return dialog.result();
    });
    const QString remarks = QStringLiteral("CHECKED WITH DR. O'HARA'S CLINIC");
    // The second dialog is frmClearPatient. It must arrive filled with the free patient and "For
    // clearing"; otherwise it is rejected and the later checks fail. The remarks hold apostrophes,
    // which the save is expected to send and store as backticks.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        if (dialog.findChild<QLineEdit*>(QStringLiteral("txtIdNum"))->text() != free ||
            dialog.findChild<QLineEdit*>(QStringLiteral("txtClearDate"))->text() != "For clearing")
            return int(QDialog::Rejected);
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtClearRemarks"))->setPlainText(remarks);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        return dialog.result();
    });
    fixture_->session->connection->trace().clear();
    QTest::mouseDClick(notifications()->merlin(), Qt::LeftButton, {},
                       QPoint(64, notifications()->merlin()->height() - 60));

    // Only the last two dialogs run are compared, so any dialog that ran earlier does not matter.
    QCOMPARE(fixture_->dialogs.ran().mid(fixture_->dialogs.ran().size() - 2),
             QStringList({"frmDischargeNotice", "frmClearPatient"}));
    // The list must hold every notice whose patient has no discharge date.
    QCOMPARE(listed, scalar("SELECT count(*) FROM Station.tbDischargeNotice n JOIN "
                            "Patient_Data.tbPatient p ON p.IdNum = n.IdNum WHERE p.DcrDate IS "
                            "NULL")
                         .toInt());
    // Choosing the patient with pending requests runs the per-patient check with department 'LR',
    // and its refusal is the first of the two messages.
    QVERIFY(ran("Clinical_Area..sp_Laser_CheckPendingPerPatient '" + withPending + "','LR'"));
    QCOMPARE(fixture_->prompt.shown().size(), 2);
    QCOMPARE(fixture_->prompt.shown()[0].text,
             QStringLiteral("Sorry, but you cannot clear patient with pending requests.\nPlease "
                            "process the request/s first."));
    QCOMPARE(fixture_->prompt.shown()[0].title, QStringLiteral("With Pending"));
    QCOMPARE(fixture_->prompt.shown()[1].text,
             QStringLiteral("Patient has been cleared for discharge."));
    QVERIFY(ran("Clinical_area..sp_Laser_ClearPatientForDischarge '" + free +
                "','1001','CHECKED WITH DR. O`HARA`S CLINIC'"));
    QCOMPARE(fixture_->rows("SELECT UserID, ClearRemarks, RecordStatus FROM "
                            "Station.tbDischargeClearance WHERE IdNum = '" +
                            free + "' AND DepartmentID = 'LR'"),
             QStringList({"1001|CHECKED WITH DR. O`HARA`S CLINIC|1"}));
    QVERIFY(fixture_->logRows().front().contains(
        "Open Clear Patient for Discharge Form; Click Save; Exit Clear Patient for Discharge "
        "Form; "));
    // The check ran again afterwards and the timers are back.
    QVERIFY(ran("Clinical_area..sp_Laser_LoadDischargeNoticeCount"));
    QVERIFY(timer("tmrNotice")->isActive() && timer("tmrMerlin")->isActive());
}

void TestNotifications::clearedPatientIsShownReadOnly()
{
    // The first cleared patient of department 'LR'. The row's columns are joined with '|', so the
    // split fields are id, user id, employee name and remarks.
    const QStringList cleared =
        fixture_->rows("SELECT c.IdNum, c.UserID, e.EmployeeName, c.ClearRemarks FROM "
                       "Station.tbDischargeClearance c JOIN Password.tbEmployee e ON "
                       "e.EmployeeCode = c.UserID WHERE c.DepartmentID = 'LR' ORDER BY c.IdNum "
                       "LIMIT 1");
    QCOMPARE(cleared.size(), 1);
    const QStringList fields = cleared.front().split('|');
    frmClearPatient dialog(fixture_->context, *notifications());
    dialog.setIdNum(fields[0]);
    dialog.load();
    // Loading an already cleared patient stops both notice timers, disables Save, renames Ignore
    // to Close, makes the remarks read-only and shows the user as "(id) name". Clicking Close logs
    // "Click Ignore" and restarts the timers.
    QVERIFY(!timer("tmrNotice")->isActive() && !timer("tmrMerlin")->isActive());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("cmdIgnore"));
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    auto* remarks = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtClearRemarks"));
    QVERIFY(remarks->isReadOnly());
    QCOMPARE(remarks->toPlainText(), fields[3]);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txtUserID"))->text(),
             "(" + fields[1] + ") " + fields[2]);
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("txtClearDate"))->text().contains('/'));
    close->click();
    QVERIFY(fixture_->logRows().front().contains(
        "Open Clear Patient for Discharge Form; Click Ignore; Exit Clear Patient for Discharge "
        "Form; "));
    QVERIFY(timer("tmrNotice")->isActive() && timer("tmrMerlin")->isActive());
}

void TestNotifications::printingListPrintsOnce()
{
    frmRequestPrinting list(fixture_->context);
    list.load();
    auto* grid = list.findChild<PatientGrid*>(QStringLiteral("grdRequest"));
    const int all = scalar("SELECT count(*) FROM Patient_Data.tbOPDCommunicationFile WHERE "
                           "RevenueID = 'LR'")
                        .toInt();
    const int printed = scalar("SELECT count(*) FROM Patient_Data.tbOPDCommunicationFile WHERE "
                               "RevenueID = 'LR' AND Printed = 'Y'")
                            .toInt();
    // The test needs both printed and unprinted rows. At first only the unprinted ones are shown,
    // and chkShowPrinted shows them all.
    QVERIFY(printed > 0 && all > printed);
    QCOMPARE(grid->rowCount(), all);
    const auto hidden = [grid] {
        int count = 0;
        for (int row = 0; row < grid->rowCount(); ++row)
            count += grid->isRowHidden(row) ? 1 : 0;
        return count;
    };
    QCOMPARE(hidden(), printed);
    list.findChild<QCheckBox*>(QStringLiteral("chkShowPrinted"))->setChecked(true);
    QCOMPARE(hidden(), 0);
    list.findChild<QCheckBox*>(QStringLiteral("chkShowPrinted"))->setChecked(false);

    int row = 0;
    // At least one row is visible, since all > printed.
    while (grid->isRowHidden(row))
        ++row;
    // Column 7 holds the request number, 8 the item and 1 the id. Column 5 must show the stored
    // amount as formatted by db::Sql::groupedTwoDecimals.
    const QString requestNum = grid->text(row, 7);
    const QString item = grid->text(row, 8);
    const QString idNum = grid->text(row, 1);
    QCOMPARE(grid->text(row, 5),
             db::Sql::groupedTwoDecimals(
                 scalar("SELECT Amount FROM Patient_Data.tbOPDCommunicationFile WHERE RequestNum "
                        "= '" +
                        requestNum + "' AND ItemID = '" + item + "'")
                     .toDouble()));
    QString caption;
    QString text;
    int pages = 0;
    QTemporaryDir pdfs;
    // The viewer dialog is answered by a callback that records its caption and report text and
    // writes a PDF before rejecting it. Printing still marks the row printed.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        caption = viewer->windowTitle();
        text = viewer->report().plainText();
        pages = viewer->report().writePdf(pdfs.filePath("request.pdf"));
        return int(QDialog::Rejected);
    });
    grid->setCurrentCell(row, 0);
    list.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(ran("Update PATIENT_DATA..tbOPDCommunicationfile set Printed = 'Y' where ItemID = '" +
                item + "' and  RequestNum = '" + requestNum + "' and IDNum = '" + idNum + "'"));
    QCOMPARE(scalar("SELECT Printed FROM Patient_Data.tbOPDCommunicationFile WHERE RequestNum = "
                    "'" +
                    requestNum + "' AND ItemID = '" + item + "' AND RevenueID = 'LR'"),
             QStringLiteral("Y"));
    QCOMPARE(caption, QStringLiteral("Request Printing"));
    QVERIFY2(text.contains("Request No. " + requestNum) && text.contains(item), qPrintable(text));
    QVERIFY(pages >= 1);
    QFile pdf(pdfs.filePath("request.pdf"));
    // A PDF file begins with the five bytes "%PDF-".
    QVERIFY(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
    QCOMPARE(hidden(), printed + 1); // reloaded, the printed row hidden

    // The same row again, shown among the printed ones: it says so and prints nothing.
    list.findChild<QCheckBox*>(QStringLiteral("chkShowPrinted"))->setChecked(true);
    const int again = grid->findRow(7, requestNum);
    QVERIFY(again >= 0);
    grid->setCurrentCell(again, 0);
    // Printed rows carry the foreground (75, 146, 197).
    QCOMPARE(grid->cellForeground(again, 0).color(), QColor(75, 146, 197));
    const int viewers = fixture_->dialogs.ran().size();
    fixture_->prompt.clear();
    list.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().front().text, QStringLiteral("Item was already Printed"));
    // No new dialog ran, so nothing was printed a second time.
    QCOMPARE(fixture_->dialogs.ran().size(), viewers);

    // A search that finds nothing leaves the rows shown.
    auto* searchBy = list.findChild<QComboBox*>(QStringLiteral("cboSearchBy"));
    // Index 2 searches by hospital number. activated is emitted by hand because setCurrentIndex
    // does not emit it.
    searchBy->setCurrentIndex(2);
    emit searchBy->activated(2);
    list.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("99999999"));
    // Setting the text sends the search at once, with the number first and '1' last. A search that
    // returns no rows leaves the grid as it was.
    QVERIFY(ran("Clinical_Area..sp_Laser_GetPrintingRequest '99999999','','','1'"));
    QCOMPARE(grid->rowCount(), all);
}

void TestNotifications::printingSearchKeys_data()
{
    QTest::addColumn<int>("searchBy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("statement"); // the last search sent
    // Index 0, the admission number, sends '2'; index 1, the last name, sends '3'; index 2, the
    // hospital number, sends '1'. The box filters as keys arrive: "00a1'-0" keeps its digits
    // "0010", and "o'ha" becomes "O HA".
    QTest::newRow("hospital number takes digits only")
        << 2 << "00a1'-0"
        << "0010"
        << "Clinical_Area..sp_Laser_GetPrintingRequest '0010','','','1'";
    QTest::newRow("last name in capitals, apostrophe a blank")
        << 1 << "o'ha"
        << "O HA"
        << "Clinical_Area..sp_Laser_GetPrintingRequest '','','O HA','3'";
    QTest::newRow("admission number in capitals")
        << 0 << "op1"
        << "OP1"
        << "Clinical_Area..sp_Laser_GetPrintingRequest '','OP1','','2'";
}

void TestNotifications::printingSearchKeys()
{
    QFETCH(int, searchBy);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, statement);
    frmRequestPrinting list(fixture_->context);
    list.load();
    auto* box = list.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    // The box stays disabled until a search kind is chosen.
    QVERIFY(!box->isEnabled());
    auto* type = list.findChild<QComboBox*>(QStringLiteral("cboSearchBy"));
    type->setCurrentIndex(searchBy);
    emit type->activated(searchBy);
    QVERIFY(box->isEnabled());
    // keyClicks goes through the box's key handling, so the filtering applies. The trace is
    // cleared after typing, so only what Return sends is compared, and that must be exactly one
    // statement.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), shown);
    fixture_->session->connection->trace().clear();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(fixture_->session->connection->trace().statements(), QStringList({statement}));
}

void TestNotifications::closingStopsEveryTimer()
{
    // Closing the window must stop every timer that is a direct child of the notifications object
    // and clear both announcers. The notifications object is still found after the close.
    fixture_->window->close();
    for (QTimer* each : notifications()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(!each->isActive(), qPrintable(each->objectName()));
    QVERIFY(!notifications()->merlin() && !notifications()->genie());
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
