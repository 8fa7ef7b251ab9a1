/*
 * Tests WindowNavigator on a main window that WindowFixture has opened, with a fresh fixture for
 * each test function. Failures come from a trigger the test adds, which aborts any update of
 * Remarks in tbLaser_UserLogin. refusal() runs the same remarks procedure on a separate connection
 * to capture the exact message the program should pass on. Three openings share one data table:
 * two direct navigator calls and one through the Charge Entry menu. Each is checked for failing
 * without leaving anything behind, and for being closed before the log-out when the frame closes.
 */
#include "SessionState.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "db/Error.h"
#include "mdiMain.h"
#include "modHeartStart.h"

#include <QAction>
#include <QMdiArea>
#include <QtTest>

// The frame and its navigator on a shown main window: openings that fail on the database, and
// the order in which closing the frame closes its children and logs out.
class TestWindowNavigator : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedOpeningIsToldAndLeavesNothing_data();
    void failedOpeningIsToldAndLeavesNothing();
    void closingTheFrameClosesChildrenFirst_data();
    void closingTheFrameClosesChildrenFirst();
    void lockedTrailStillClosesTheLogRow();

private:
    enum Opening { RequestEntry, OutRequestEntry, PatientList };
    static void addOpenings();
    bool open(Opening opening);
    // Activity updates fail from now on, as on a database that refuses them.
    void lockTrail() const;
    QString refusal(const QString& statement) const;
    int widgetsNamed(const QString& name) const;

    std::unique_ptr<WindowFixture> fixture_;
};

void TestWindowNavigator::init()
{
    // The prompt is cleared after opening, so each test counts only the messages it causes.
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    fixture_->prompt.clear();
}

void TestWindowNavigator::cleanup()
{
    fixture_.reset();
}

// Shared by two data functions. The trail column is the remarks each opening adds to the log row,
// an open and an exit entry each ending in "; ". closingTheFrameClosesChildrenFirst expects that
// trail directly before "Exit program;".
void TestWindowNavigator::addOpenings()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("trail");
    QTest::newRow("in-patient request entry")
        << int(RequestEntry) << "frmRequest"
        << "Open Request Entry Form; Exit Request Entry Form; ";
    QTest::newRow("out-patient request entry")
        << int(OutRequestEntry) << "frmOutRequest"
        << "Open Out Patient Request Entry Form; Exit Out Patient Request Entry Form; ";
    QTest::newRow("patient list") << int(PatientList) << "frmListPatient"
                                  << "Open List of Patient Form; Exit List of Patient Form; ";
}

// Returns whether the window opened. The patient list has no navigator call here: triggering
// mnuChargeEntry opens it, so success is read as findChildWindow finding frmListPatient.
bool TestWindowNavigator::open(Opening opening)
{
    WindowNavigator& navigator = *fixture_->navigator;
    switch (opening) {
    case RequestEntry:
        return navigator.openRequestEntry({"400044", false, "I", false});
    case OutRequestEntry:
        return navigator.openOutRequestEntry({"T500059", true, "OR0412050", 21000, false});
    case PatientList:
        fixture_->window->findChild<QAction*>("mnuChargeEntry")->trigger();
        return navigator.findChildWindow("frmListPatient") != nullptr;
    }
    // Reached only for a value outside the enum.
    return false;
}

void TestWindowNavigator::lockTrail() const
{
    // The trigger fires only on updates that touch Remarks, so other columns can still change.
    // lockedTrailStillClosesTheLogRow shows this when the row's status still becomes closed.
    fixture_->alter("CREATE TRIGGER Clinical_Area.trailLocked BEFORE UPDATE OF Remarks ON "
                    "tbLaser_UserLogin BEGIN SELECT RAISE(ABORT, 'the trail is locked'); END");
}

// The database's message for a statement that fails, read on a connection of its own.
QString TestWindowNavigator::refusal(const QString& statement) const
{
    try {
        fixture_->connect()->execute(statement);
    } catch (const db::Error& error) {
        return error.message();
    }
    // An empty string means the statement succeeded.
    return {};
}

int TestWindowNavigator::widgetsNamed(const QString& name) const
{
    // Deferred deletes are flushed first, so widgets handed to deleteLater no longer count. The
    // count covers every widget in the application, not only the window's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList widgets = QApplication::allWidgets();
    return int(std::count_if(widgets.cbegin(), widgets.cend(),
                             [&](const QWidget* widget) { return widget->objectName() == name; }));
}

void TestWindowNavigator::failedOpeningIsToldAndLeavesNothing_data()
{
    addOpenings();
}

void TestWindowNavigator::failedOpeningIsToldAndLeavesNothing()
{
    QFETCH(int, opening);
    QFETCH(QString, window);
    lockTrail();
    // The message is captured before the opening, so the prompt can be compared with it word for
    // word.
    const QString message = refusal("Clinical_Area..sp_Laser_UpdateLogRemarks '1001', 'x'");
    QVERIFY(message.contains("the trail is locked"));

    // A failed opening must return false, show exactly one critical box, add no subwindow and
    // leave no widget of that name once deferred deletes have run.
    QVERIFY(!open(Opening(opening)));
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const Prompt::Shown& told = fixture_->prompt.shown().first();
    QCOMPARE(told.text, message);
    QCOMPARE(told.title, QString("Critical Error"));
    QCOMPARE(told.icon, QMessageBox::Critical);
    QVERIFY(fixture_->window->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(widgetsNamed(window), 0);

    // The program runs on: once the database answers again, the same opening works.
    fixture_->alter("DROP TRIGGER Clinical_Area.trailLocked");
    fixture_->prompt.clear();
    QVERIFY(open(Opening(opening)));
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QVERIFY(fixture_->navigator->findChildWindow(window));
}

void TestWindowNavigator::closingTheFrameClosesChildrenFirst_data()
{
    addOpenings();
}

void TestWindowNavigator::closingTheFrameClosesChildrenFirst()
{
    QFETCH(int, opening);
    QFETCH(QString, window);
    QFETCH(QString, trail);
    QVERIFY(open(Opening(opening)));
    QVERIFY(fixture_->navigator->findChildWindow(window));
    // Closing the frame with a child open must succeed without asking. It must record the child's
    // open and exit before "Exit program;", close the row, drop both the connection and the user,
    // and leave no widget of the child's name.
    QVERIFY(fixture_->window->close());
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:" + trail + "Exit program;|closed"});
    QVERIFY(!fixture_->session->connection);
    QVERIFY(!fixture_->session->user);
    QCOMPARE(widgetsNamed(window), 0);
}

void TestWindowNavigator::lockedTrailStillClosesTheLogRow()
{
    lockTrail();
    const QString message = refusal("Clinical_Area..sp_Laser_UpdateLogRemarks '1001', 'x'");
    // With the trail locked, closing still succeeds. One critical box under the program title
    // reports the refused update, the remarks stay empty, and the status still becomes closed.
    QVERIFY(fixture_->window->close());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const Prompt::Shown& told = fixture_->prompt.shown().first();
    QCOMPARE(told.text, "The log-out could not be recorded: " + message);
    QCOMPARE(told.title, modHeartStart::programTitle);
    QCOMPARE(told.icon, QMessageBox::Critical);
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:|closed"});
}

QTEST_MAIN(TestWindowNavigator)
#include "tst_windownavigator.moc"
