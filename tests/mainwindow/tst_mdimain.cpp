/*
 * Drives mdiMain on a session that the fixture has logged in and started, with a fresh fixture and
 * window for each test function. The tests read the window through its menu bar, its child actions
 * and widgets found by object name, and the fixture's prompt. The prompt records each message box
 * shown and can be given the next answer. Commands reach their windows only through openers that
 * the test installs with setOpener, so a counter shows whether a pre-check let a command through.
 * Pre-checks are driven by changing the fixture's database and calling their slots by name, and
 * log-out is read back from the fixture's log rows.
 */
#include "BackgroundArea.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "mdiMain.h"

#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QtTest>

using Command = mdiMain::Command;

// The main window on a started session: its frame, menus, toolbar, pre-checks and log-out.
class TestMdiMain : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frame();
    void menuTree_data();
    void menuTree();
    void toolbarTips_data();
    void toolbarTips();
    void toolbarIcons_data();
    void toolbarIcons();
    void commandsWaitForTheirWindows();
    void preCheckRefusals_data();
    void preCheckRefusals();
    void preCheckFailureIsTold_data();
    void preCheckFailureIsTold();
    void preChecksSetTheFlagAndOpen_data();
    void preChecksSetTheFlagAndOpen();
    void exitAnsweredNoChangesNothing();
    void exitAnsweredYesLogsOut();
    void closeBoxLogsOutWithoutAsking();

private:
    QAction* action(const QString& path) const;

    std::unique_ptr<SessionFixture> fixture_;
    std::unique_ptr<mdiMain> window_;
};

// The log-in must be scripted before startUp, and the window is built only after startUp succeeds,
// on the fixture's own context. A failed QVERIFY here fails the test function before its body
// runs.
void TestMdiMain::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    window_ = std::make_unique<mdiMain>(fixture_->context);
}

// The window is released before the fixture because it was built on fixture_->context, the reverse
// of the order in init.
void TestMdiMain::cleanup()
{
    window_.reset();
    fixture_.reset();
}

// A menu item by its captions from the menu bar down, " > " between them.
QAction* TestMdiMain::action(const QString& path) const
{
    // The walk starts at the top-level menus. Each caption must equal text() exactly, mnemonic
    // ampersands included. For example, "&Quit > &Exit Application" finds "&Quit" among the bar's
    // actions, then "&Exit Application" among that menu's actions.
    QList<QAction*> level = window_->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path.split(" > ")) {
        found = nullptr;
        // If two siblings share a caption, the last one in the list wins.
        for (QAction* candidate : level)
            if (candidate->text() == caption)
                found = candidate;
        // Any caption that is not found ends the walk with nullptr, which menuTree reports through
        // QVERIFY2 with the path.
        if (!found)
            return nullptr;
        // A leaf has no menu, so a caption given past it searches an empty list and yields
        // nullptr. The last action found is returned whether or not it has a submenu.
        level = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

void TestMdiMain::frame()
{
    // The title is compared including its trailing space.
    QCOMPARE(window_->windowTitle(), QString("Velmora - Eye Instrument Center "));
    QVERIFY(window_->windowState().testFlag(Qt::WindowMaximized));
    auto* area = qobject_cast<BackgroundArea*>(window_->mdiArea());
    QVERIFY(area);
    QCOMPARE(area->background().color(), QColor(54, 89, 131));
    QVERIFY2(!area->picture().isNull(), "the background picture did not load");
    // Each of these names must exist as a widget under the window. isVisibleTo(window) asks
    // whether the widget would show with the window, since the window is never shown in this test.
    for (const char* hidden :
         {"picRequestPrinting", "lblPendingRequests", "cmdCommunication", "lblDoubleClickToPrint"})
        QVERIFY2(!window_->findChild<QWidget*>(hidden)->isVisibleTo(window_.get()), hidden);
}

// Rows are named by their path, so a failure names the item. Seventeen items must be visible and
// three hidden.
void TestMdiMain::menuTree_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("visible");
    for (const char* path :
         {"&Data Entry > Treatments", "&Data Entry > &Assessment Entry (OPD Rate)",
          "&Data Entry > &Request Entry > OutPatient Request Entry > Cash Entry",
          "&Data Entry > &Request Entry > OutPatient Request Entry > Charge Entry",
          "&Data Entry > &Request Entry > InPatient Request Entry",
          "&Data Entry > Receivable Entry", "&File Maintenance > &Request Cancellation",
          "&File Maintenance > R&e-Print Charge Slip", "&File Maintenance > &Patient's Ledger",
          "&File Maintenance > Revoke Assessment", "&File Maintenance > Assessment Status",
          "&File Maintenance > Inpatient C&ensus > Census By &Station",
          "&File Maintenance > Inpatient C&ensus > &All Patient Census",
          "&File Maintenance > Default Mark-Up Value", "R&eports > Daily Audit Report", "Log User",
          "&Quit > &Exit Application"})
        QTest::newRow(path) << path << true;
    for (const char* path : {"&Data Entry > R&esult Entry", "&Result Inquiry",
                             "&File Maintenance > Charge Slip Number Entry"})
        QTest::newRow(path) << path << false;
    // QAction::isVisible reads the action's own flag. An item under the hidden "&Result Inquiry"
    // menu therefore still reports itself visible.
    QTest::newRow("hidden menu's item") << "&Result Inquiry > Editing/Viewing of Results" << true;
}

void TestMdiMain::menuTree()
{
    QFETCH(QString, path);
    QFETCH(bool, visible);
    // The item must exist before its visibility is compared.
    QAction* item = action(path);
    QVERIFY2(item, qPrintable(path));
    QCOMPARE(item->isVisible(), visible);
}

void TestMdiMain::toolbarTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // Toolbar buttons are QActions found by object name. Note that the out-patient button's tip
    // reads "Charge Entry", not "Request Entry".
    QTest::newRow("in-patient") << "tlbRequestEntry"
                                << "InPatient Request Entry";
    QTest::newRow("out-patient") << "tlbOutRequestEntry"
                                 << "OutPatient Charge Entry";
    QTest::newRow("cash") << "tlbCashLinkEntry"
                          << "Cash Request Entry";
    QTest::newRow("result entry") << "tlbResultEntry"
                                  << "Result Entry";
    QTest::newRow("result inquiry") << "tlbResultInquiry"
                                    << "Result Inquiry";
}

void TestMdiMain::toolbarTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QAction* button = window_->findChild<QAction*>(name);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), tip);
}

void TestMdiMain::toolbarIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("icon");
    // The icon is stored as an int so the data column needs only a built-in type; toolbarIcons
    // casts it back to QStyle::StandardPixmap.
    QTest::newRow("in-patient") << QStringLiteral("tlbRequestEntry")
                                << int(QStyle::SP_FileDialogDetailedView);
    QTest::newRow("out-patient") << QStringLiteral("tlbOutRequestEntry")
                                 << int(QStyle::SP_FileDialogListView);
    QTest::newRow("cash") << QStringLiteral("tlbCashLinkEntry") << int(QStyle::SP_DialogSaveButton);
    QTest::newRow("result entry") << QStringLiteral("tlbResultEntry")
                                  << int(QStyle::SP_FileDialogContentsView);
    QTest::newRow("result inquiry")
        << QStringLiteral("tlbResultInquiry") << int(QStyle::SP_FileDialogInfoView);
}

// The buttons draw the style's own icons, enabled and disabled, at the toolbar's size.
void TestMdiMain::toolbarIcons()
{
    QFETCH(QString, name);
    QFETCH(int, icon);
    QAction* button = window_->findChild<QAction*>(name);
    QVERIFY(button);
    // A null icon is ruled out first, so a match cannot come from two empty pictures.
    QVERIFY(!button->icon().isNull());
    // The expected icon comes from the window's own style, so the comparison follows whatever
    // style is active. Both icons are rendered at 32x32 in each mode and compared as QImages,
    // pixel for pixel.
    const QIcon expected = window_->style()->standardIcon(QStyle::StandardPixmap(icon));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QImage shown = button->icon().pixmap(QSize(32, 32), mode).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, expected.pixmap(QSize(32, 32), mode).toImage());
    }
}

void TestMdiMain::commandsWaitForTheirWindows()
{
    // Before any opener is set, Charge Entry is disabled while Exit, which opens no window, is
    // enabled.
    QAction* charge =
        action("&Data Entry > &Request Entry > OutPatient Request Entry > Charge Entry");
    QVERIFY(!charge->isEnabled());
    QVERIFY(action("&Quit > &Exit Application")->isEnabled());
    int opened = 0;
    // Setting the ChargeEntry opener enables the menu item but leaves the tlbOutRequestEntry
    // button disabled. The lambda captures the local counter by reference, and the window holds it
    // only for this test.
    window_->setOpener(Command::ChargeEntry, [&] { ++opened; });
    QVERIFY(charge->isEnabled());
    QVERIFY(!window_->findChild<QAction*>("tlbOutRequestEntry")->isEnabled());
    charge->trigger();
    QCOMPARE(opened, 1);
}

void TestMdiMain::preCheckRefusals_data()
{
    QTest::addColumn<QString>("emptying");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("message");
    // Each row empties what a pre-check looks for by updating rows rather than deleting them.
    // Marking every cash assessment served removes the work for cash entry. Setting every
    // RequestStatus to 'W' removes it for result entry and cancellation. Giving every assessment
    // an OR number removes it for revoking.
    const QString noCash = "UPDATE Billing.tbCashAssessment SET Served = 'Y'";
    const QString noExams = "UPDATE Clinical_Area.tbLaserMaster SET RequestStatus = 'W'";
    QTest::newRow("cash entry") << noCash << "mnuCashEntry_Click"
                                << "No Data to Process.";
    // The menu and toolbar cash paths differ in the case of "process", so each row checks its own
    // wording.
    QTest::newRow("cash request button") << noCash << "tlbCashLinkEntry_Click"
                                         << "No Data to process.";
    QTest::newRow("result entry") << noExams << "mnuResultEntry_Click"
                                  << "No Patient Found.";
    QTest::newRow("request cancellation") << noExams << "mnuRequestCancellation_Click"
                                          << "No Patient Found.";
    QTest::newRow("revoke assessment") << "UPDATE Billing.tbCashAssessment SET ORNumber = 'OR1'"
                                       << "mnuRevokeAssessment_Click"
                                       << "No Data Found.";
}

void TestMdiMain::preCheckRefusals()
{
    QFETCH(QString, emptying);
    QFETCH(QString, slot);
    QFETCH(QString, message);
    fixture_->alter(emptying);
    int opened = 0;
    // Openers are set for all four commands, so a refusal that still opened something would show
    // in the counter.
    for (Command command : {Command::CashEntry, Command::ResultEntry, Command::RequestCancellation,
                            Command::RevokeAssessment})
        window_->setOpener(command, [&] { ++opened; });
    // Each slot runs twice, with the cancellation flag false and then true, and must leave the
    // flag as it found it. The prompt is cleared first, so exactly one plain OK box is expected on
    // each run.
    for (bool flag : {false, true}) {
        fixture_->prompt.clear();
        fixture_->context.setCancellationMode(flag);
        QMetaObject::invokeMethod(window_.get(), qPrintable(slot));
        QCOMPARE(fixture_->prompt.shown().size(), 1);
        const Prompt::Shown& shown = fixture_->prompt.shown().first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, QString("Message"));
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(fixture_->context.CancellationMode(), flag);
    }
    QCOMPARE(opened, 0);
}

void TestMdiMain::preCheckFailureIsTold_data()
{
    QTest::addColumn<QString>("table"); // renamed away, so that the pre-check fails
    QTest::addColumn<QString>("slot");
    // Each table is named as schema.table, because the test renames it to tbGone inside the same
    // schema.
    const QString cash = "Billing.tbCashAssessment";
    const QString exams = "Clinical_Area.tbLaserMaster";
    QTest::newRow("cash entry") << cash << "mnuCashEntry_Click";
    QTest::newRow("cash request button") << cash << "tlbCashLinkEntry_Click";
    QTest::newRow("result entry") << exams << "mnuResultEntry_Click";
    QTest::newRow("request cancellation") << exams << "mnuRequestCancellation_Click";
    QTest::newRow("revoke assessment") << cash << "mnuRevokeAssessment_Click";
}

// A failing pre-check is told in the database's words and opens nothing; the frame stays usable.
void TestMdiMain::preCheckFailureIsTold()
{
    QFETCH(QString, table);
    QFETCH(QString, slot);
    // The schema is the part before the first dot, for example "Billing" from
    // "Billing.tbCashAssessment". It is needed to address schema.tbGone when renaming back, since
    // RENAME TO takes only the bare name that section('.', 1) gives, here "tbCashAssessment".
    const QString schema = table.section('.', 0, 0);
    fixture_->alter("ALTER TABLE " + table + " RENAME TO tbGone");
    int opened = 0;
    for (Command command : {Command::CashEntry, Command::ResultEntry, Command::RequestCancellation,
                            Command::RevokeAssessment})
        window_->setOpener(command, [&] { ++opened; });
    // The flag starts false, so the later check shows that the failing path did not change it.
    fixture_->context.setCancellationMode(false);
    QVERIFY(QMetaObject::invokeMethod(window_.get(), qPrintable(slot)));
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const Prompt::Shown& shown = fixture_->prompt.shown().first();
    // Only the start of the database's message is fixed; anything after the table name is allowed.
    QVERIFY2(shown.text.startsWith("no such table: " + table), qPrintable(shown.text));
    QCOMPARE(shown.title, QString("Critical Error"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(opened, 0);
    QVERIFY(!fixture_->context.CancellationMode());

    // With the table restored and the same openers still set, the same slot passes its check
    // silently and opens exactly once, so the window stays usable after a failure.
    fixture_->alter("ALTER TABLE " + schema + ".tbGone RENAME TO " + table.section('.', 1));
    fixture_->prompt.clear();
    QVERIFY(QMetaObject::invokeMethod(window_.get(), qPrintable(slot)));
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(opened, 1);
}

void TestMdiMain::preChecksSetTheFlagAndOpen_data()
{
    QTest::addColumn<QString>("slot");
    // The command is stored as an int and rebuilt with Command(command). The flag is the
    // cancellation mode the slot must leave behind: result entry clears it and request
    // cancellation sets it.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("flag");
    QTest::newRow("result entry") << "mnuResultEntry_Click" << int(Command::ResultEntry) << false;
    QTest::newRow("request cancellation")
        << "mnuRequestCancellation_Click" << int(Command::RequestCancellation) << true;
}

void TestMdiMain::preChecksSetTheFlagAndOpen()
{
    QFETCH(QString, slot);
    QFETCH(int, command);
    QFETCH(bool, flag);
    int opened = 0;
    window_->setOpener(Command(command), [&] { ++opened; });
    // The flag starts at the opposite value, so the comparison shows that the slot wrote it rather
    // than left it alone.
    fixture_->context.setCancellationMode(!flag);
    QMetaObject::invokeMethod(window_.get(), qPrintable(slot));
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(opened, 1);
    QCOMPARE(fixture_->context.CancellationMode(), flag);
}

void TestMdiMain::exitAnsweredNoChangesNothing()
{
    window_->show();
    // The trace size is taken after show() and before the question. Answering No must therefore
    // send no statement at all, and the single log row stays as log-in left it.
    const qsizetype sent = fixture_->session->connection->trace().entries().size();
    fixture_->prompt.answerNext(QMessageBox::No);
    window_->mnuExit_Click();
    const Prompt::Shown& shown = fixture_->prompt.shown().first();
    QCOMPARE(shown.text, QString("Are you sure you want to exit the program?"));
    QCOMPARE(shown.title, QString("Message"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(window_->isVisible());
    QCOMPARE(fixture_->session->connection->trace().entries().size(), sent);
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:|open"});
}

void TestMdiMain::exitAnsweredYesLogsOut()
{
    window_->show();
    // Answering Yes hides the window, appends "Exit program;" to the row's text and marks the row
    // closed.
    fixture_->prompt.answerNext(QMessageBox::Yes);
    window_->mnuExit_Click();
    QVERIFY(!window_->isVisible());
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:Exit program;|closed"});
}

void TestMdiMain::closeBoxLogsOutWithoutAsking()
{
    window_->show();
    // close(), unlike mnuExit_Click, asks nothing, yet records the same log-out and also clears
    // session->user.
    window_->close();
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(fixture_->logRows(), QStringList{"1001|LogIn:Exit program;|closed"});
    QVERIFY(!fixture_->session->user);
}

QTEST_MAIN(TestMdiMain)
#include "tst_mdimain.moc"
