/*
 * Tests the two charge-entry maintenance windows through the main window's commands: the charge
 * slip sequence and the default mark-ups. init logs in with a script, fixes both the server clock
 * and the local clock, then builds the main window and binds the navigator's commands to it.
 * counter() and the other number helpers read the database through their own connection, while
 * sent() reads only the session connection's trace. That split lets each test compare the window's
 * exact statements, such as BEGIN IMMEDIATE, the used-number check, the counter update and COMMIT,
 * apart from its own checks. The default mark-ups are shared process-wide, so cleanup resets them.
 */
#include "DefaultMarkUps.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "WindowNavigator.h"
#include "db/Connection.h"
#include "db/ServerClock.h"
#include "frmChargesSequence.h"
#include "frmDefaultMarkUp.h"
#include "frmRequest.h"
#include "mdiMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

// The two maintenance windows of charge entry, opened from the main window's commands on the
// demo hospital: the charge slip counter and the default mark-ups.
class TestChargeMaintenance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sequenceShowsTheCounter();
    void usedNumberIsRefused_data();
    void usedNumberIsRefused();
    void freeNumberSetsTheCounter_data();
    void freeNumberSetsTheCounter();
    void leadingZerosDoNotHideAUsedNumber();
    void badNumbersAreRefusedBeforeAnythingIsSent_data();
    void badNumbersAreRefusedBeforeAnythingIsSent();
    void failedUpdateLeavesTheCounter();
    void cancelWritesNothing();
    void commandsShowTheOpenWindow_data();
    void commandsShowTheOpenWindow();
    void markUpsAre50OnAFreshRun();
    void typedMarkUpIsKeptBySave_data();
    void typedMarkUpIsKeptBySave();

private:
    frmChargesSequence* openSequence();
    frmDefaultMarkUp* openMarkUps();
    frmRequest* openRequestEntry();
    QWidget* childWindow(const QString& name) const;
    void closeAndDelete(QWidget* window);
    void typeAndEnter(QLineEdit* box, const QString& text);
    QString counter() const;
    QString usedNumber() const;
    QString freeNumber() const;
    void setCounter(const QString& number) const;
    QStringList sent() const;
    void clearTraceAndPrompts();

    // Released in cleanup in reverse order, navigator first and session fixture last, so no window
    // outlives the session it uses.
    std::unique_ptr<SessionFixture> fixture_;
    std::unique_ptr<mdiMain> window_;
    std::unique_ptr<WindowNavigator> navigator_;
};

namespace {

// This exact text is expected whenever the typed number is already a reference number.
const QString usedMessage =
    QStringLiteral("Cannot produce new charge slip number! Charge slip Number was used!");
// This exact text is expected for every input the window refuses before sending any statement.
const QString badNumberMessage =
    QStringLiteral("The starting charge slip must be a whole number greater than zero.");

// This is the exact check the window sends for a number. Trace comparisons use it, so it also
// shows which digits the window settled on after trimming.
QString checkOf(const QString& number)
{
    return "Select RefNum from Clinical_Area..vwGetTrimRefnum where Refnum = '" + number + "'";
}

const QString readCounter =
    QStringLiteral("Select top 1 ChargeSlip from Clinical_Area..tbLaserSlip");
// The procedure the window calls to step the counter past a number. It is expected only with an
// Update caption or when the counter sits on a used number.
const QString advance = QStringLiteral("Clinical_Area..sp_Laser_UpdateRefNum");

} // namespace

void TestChargeMaintenance::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // The same fixed moment goes to the folder's server clock and to the fixture's clock, so the
    // server and the local session read the same time.
    const QDateTime fridayMorning({2026, 12, 11}, {10, 30, 15});
    db::ServerClock::forFolder(fixture_->folder())->setFixed(fridayMorning);
    fixture_->clock.setFixed(fridayMorning);
    window_ = std::make_unique<mdiMain>(fixture_->context);
    navigator_ = std::make_unique<WindowNavigator>(fixture_->context, *window_);
    // The context learns of the navigator before the commands are bound. Windows opened from those
    // commands use the navigator through the context.
    fixture_->context.setNavigator(navigator_.get());
    navigator_->bindCommands();
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestChargeMaintenance::cleanup()
{
    navigator_.reset();
    window_.reset();
    fixture_.reset();
    // The mark-ups are a process-wide object that outlives the fixture. Without this reset, a
    // value typed in one test would carry into the next, and markUpsAre50OnAFreshRun expects 50.
    DefaultMarkUps::shared().reset();
}

frmChargesSequence* TestChargeMaintenance::openSequence()
{
    window_->findChild<QAction*>("mnuChargeSlipNumber")->trigger();
    return qobject_cast<frmChargesSequence*>(childWindow("frmChargesSequence"));
}

frmDefaultMarkUp* TestChargeMaintenance::openMarkUps()
{
    window_->findChild<QAction*>("mnuDefaultMarkUp")->trigger();
    return qobject_cast<frmDefaultMarkUp*>(childWindow("frmDefaultMarkUp"));
}

// Admission 400044 of the demo hospital.
frmRequest* TestChargeMaintenance::openRequestEntry()
{
    navigator_->openRequestEntry({"400044", false, "I", false});
    return qobject_cast<frmRequest*>(childWindow("frmRequest"));
}

QWidget* TestChargeMaintenance::childWindow(const QString& name) const
{
    return navigator_->findChildWindow(name);
}

// Deletion on close is deferred; carry it out so the window is really gone.
void TestChargeMaintenance::closeAndDelete(QWidget* window)
{
    // The widget sits inside a QMdiSubWindow, so closing that frame is what closes it. The
    // QPointer turns null only once the deferred delete has run. A failing QVERIFY here returns
    // only from this helper.
    QPointer<QWidget> watched = window;
    qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
}

// Enter in the box moves on to the save button and saves nothing; Enter there saves.
void TestChargeMaintenance::typeAndEnter(QLineEdit* box, const QString& text)
{
    // Select-all plus Delete empties the box the way a clerk would. The counter is read before and
    // after Enter in the box to prove that this Enter saves nothing. QTRY waits for focus to reach
    // CmdSave before pressing Enter there.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    const QString before = counter();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(counter(), before);
    auto* save = box->window()->findChild<QPushButton*>("CmdSave");
    QTRY_COMPARE(QApplication::focusWidget(), save);
    QTest::keyClick(save, Qt::Key_Return);
}

QString TestChargeMaintenance::counter() const
{
    auto connection = fixture_->connect();
    return connection->open(readCounter).field("ChargeSlip").toString();
}

QString TestChargeMaintenance::usedNumber() const
{
    auto connection = fixture_->connect();
    // The first reference number in the view, which is therefore a number already used.
    const QString number =
        connection->open("select RefNum from Clinical_Area..vwGetTrimRefnum").field(0).toString();
    return number;
}

QString TestChargeMaintenance::freeNumber() const
{
    // Takes a number 1000 above the counter, so a counter of 5000 gives 6000. It returns empty if
    // that number is already used, and the callers check for that.
    const QString number = QString::number(counter().toInt() + 1000);
    auto connection = fixture_->connect();
    return connection->open(checkOf(number)).count() == 0 ? number : QString();
}

void TestChargeMaintenance::setCounter(const QString& number) const
{
    // Writes the counter directly, without going through the window.
    fixture_->alter("UPDATE Clinical_Area.tbLaserSlip SET ChargeSlip = " + number);
}

QStringList TestChargeMaintenance::sent() const
{
    return fixture_->session->connection->trace().statements();
}

void TestChargeMaintenance::clearTraceAndPrompts()
{
    fixture_->session->connection->trace().clear();
    fixture_->prompt.clear();
}

void TestChargeMaintenance::sequenceShowsTheCounter()
{
    const QString before = counter();
    QVERIFY(!before.isEmpty());
    frmChargesSequence* sequence = openSequence();
    QVERIFY(sequence);
    QCOMPARE(sequence->windowTitle(), QString("Charge Slip Sequence"));
    auto* box = sequence->findChild<QLineEdit*>("txtChargeSlipNum");
    QCOMPARE(box->text(), before);
    QCOMPARE(box->alignment(), Qt::AlignCenter);
    QCOMPARE(sequence->SaveCaption(), QString("Save"));
    QCOMPARE(sequence->findChild<QPushButton*>("CmdSave")->text(), QString("Save"));
    QCOMPARE(sequence->findChild<QPushButton*>("CmdExit")->text(), QString("Cancel"));
    QVERIFY(sequence->findChild<QLabel*>()->text() == "Starting Charge Slip");
    QCOMPARE(sequence->ChargeSlip(), "C" + before + "E");
    QCOMPARE(sequence->GetChargeSlip(), before);
}

void TestChargeMaintenance::usedNumberIsRefused_data()
{
    // With the counter on the used number, the refusal also advances it: the advance call is
    // expected, and the counter ends at the used number + 1.
    QTest::addColumn<bool>("counterOnIt");
    QTest::newRow("counter elsewhere") << false;
    QTest::newRow("counter on the used number") << true;
}

void TestChargeMaintenance::usedNumberIsRefused()
{
    QFETCH(bool, counterOnIt);
    const QString used = usedNumber();
    QVERIFY(!used.isEmpty());
    if (counterOnIt)
        setCounter(used);
    const QString before = counter();
    frmChargesSequence* sequence = openSequence();
    auto* box = sequence->findChild<QLineEdit*>("txtChargeSlipNum");
    clearTraceAndPrompts();

    typeAndEnter(box, used);

    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const ScriptedPrompt::Shown refusal = fixture_->prompt.shown().first();
    QCOMPARE(refusal.text, usedMessage);
    QCOMPARE(refusal.title, QString());
    QCOMPARE(refusal.icon, QMessageBox::NoIcon);
    QCOMPARE(refusal.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Even a refused number runs inside one transaction, from BEGIN IMMEDIATE to COMMIT, around
    // the check and the counter read.
    QStringList expected{"BEGIN IMMEDIATE", checkOf(used), readCounter};
    if (counterOnIt)
        expected << advance;
    expected << "COMMIT";
    QCOMPARE(sent(), expected);
    QCOMPARE(counter(), counterOnIt ? QString::number(used.toInt() + 1) : before);
    // After a refusal the window stays open with the number still typed and focus back in the box.
    QCOMPARE(childWindow("frmChargesSequence"), sequence);
    QCOMPARE(box->text(), used);
    QVERIFY(box->hasFocus());
}

void TestChargeMaintenance::freeNumberSetsTheCounter_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("advanced");
    // The caption decides the outcome. "Save" leaves the counter at the typed number, while
    // "Update" also calls the advance, so the counter ends one higher.
    QTest::newRow("Save") << "Save" << 0;
    QTest::newRow("Update") << "Update" << 1;
}

void TestChargeMaintenance::freeNumberSetsTheCounter()
{
    QFETCH(QString, caption);
    QFETCH(int, advanced);
    const QString free = freeNumber();
    QVERIFY(!free.isEmpty());
    frmChargesSequence::open(fixture_->context, *navigator_, caption);
    QPointer sequence = qobject_cast<frmChargesSequence*>(childWindow("frmChargesSequence"));
    QCOMPARE(sequence->findChild<QPushButton*>("CmdSave")->text(), caption);
    clearTraceAndPrompts();

    typeAndEnter(sequence->findChild<QLineEdit*>("txtChargeSlipNum"), free);

    QVERIFY(fixture_->prompt.shown().isEmpty());
    QStringList expected{"BEGIN IMMEDIATE", checkOf(free),
                         "Update Clinical_Area..tbLaserSlip set ChargeSlip = '" + free + "'"};
    if (advanced)
        expected << advance;
    expected << "COMMIT";
    QCOMPARE(sent(), expected);
    QCOMPARE(counter(), QString::number(free.toInt() + advanced));
    // A saved number closes the window.
    QVERIFY(!childWindow("frmChargesSequence"));
}

void TestChargeMaintenance::leadingZerosDoNotHideAUsedNumber()
{
    const QString used = usedNumber();
    const QString before = counter();
    frmChargesSequence* sequence = openSequence();
    clearTraceAndPrompts();

    // The blanks and leading zeros are stripped before the check: the statement sent names the
    // bare used number, so the number is still refused.
    typeAndEnter(sequence->findChild<QLineEdit*>("txtChargeSlipNum"), " 00" + used + " ");

    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, usedMessage);
    QVERIFY(sent().contains(checkOf(used)));
    QCOMPARE(counter(), before);
}

void TestChargeMaintenance::badNumbersAreRefusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("typed");
    // Every row, whether blank, signed, fractional, non-numeric, 11 digits long, or made of digits
    // outside 0-9 as the row name says, must be refused with badNumberMessage.
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("letters") << "ABC";
    QTest::newRow("digits and letters") << "12A";
    QTest::newRow("zero") << "0";
    QTest::newRow("zeros") << "000";
    QTest::newRow("negative") << "-57";
    QTest::newRow("plus sign") << "+57";
    QTest::newRow("decimals") << "57.5";
    QTest::newRow("blank inside") << "5 7";
    QTest::newRow("apostrophe") << "57'; delete from tbLaserSlip --";
    QTest::newRow("too large") << "99999999999";
    QTest::newRow("other digits") << QString::fromUtf8("\u0665\u0667");
}

void TestChargeMaintenance::badNumbersAreRefusedBeforeAnythingIsSent()
{
    QFETCH(QString, typed);
    const QString before = counter();
    frmChargesSequence* sequence = openSequence();
    auto* box = sequence->findChild<QLineEdit*>("txtChargeSlipNum");
    box->setText(typed);
    clearTraceAndPrompts();

    // The test clicks Save directly instead of calling typeAndEnter, so the text set with setText
    // is exactly what is checked. An empty trace then shows the check runs before any statement is
    // sent.
    sequence->findChild<QPushButton*>("CmdSave")->click();

    QCOMPARE(sent(), QStringList());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, badNumberMessage);
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
    QCOMPARE(childWindow("frmChargesSequence"), sequence);
    QCOMPARE(box->text(), typed);
    QVERIFY(box->hasFocus());
    QCOMPARE(counter(), before);
}

// The counter is set and then advanced; when the advance fails the setting goes too.
void TestChargeMaintenance::failedUpdateLeavesTheCounter()
{
    const QString free = freeNumber();
    const QString before = counter();
    // The trigger fires only when ChargeSlip becomes free + 1, so with free 6000 it fires on 6001.
    // Setting the counter to 6000 succeeds, the advance to 6001 aborts, and the ROLLBACK takes the
    // counter back to its earlier value.
    fixture_->alter("CREATE TRIGGER Clinical_Area.failAdvance BEFORE UPDATE ON tbLaserSlip "
                    "WHEN NEW.ChargeSlip = " +
                    QString::number(free.toInt() + 1) +
                    " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    frmChargesSequence::open(fixture_->context, *navigator_, "Update");
    auto* sequence = qobject_cast<frmChargesSequence*>(childWindow("frmChargesSequence"));
    clearTraceAndPrompts();

    typeAndEnter(sequence->findChild<QLineEdit*>("txtChargeSlipNum"), free);

    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QVERIFY(
        fixture_->prompt.shown().first().text.startsWith("The charge slip number was not saved."));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Warning"));
    QCOMPARE(sent().last(), QString("ROLLBACK"));
    QCOMPARE(counter(), before);
    QCOMPARE(childWindow("frmChargesSequence"), sequence);
}

void TestChargeMaintenance::cancelWritesNothing()
{
    const QString before = counter();
    frmChargesSequence* sequence = openSequence();
    sequence->findChild<QLineEdit*>("txtChargeSlipNum")->setText(freeNumber());
    clearTraceAndPrompts();

    // Cancel closes the window without sending a single statement, even with a free number typed.
    QTest::mouseClick(sequence->findChild<QPushButton*>("CmdExit"), Qt::LeftButton);

    QVERIFY(!childWindow("frmChargesSequence"));
    QCOMPARE(sent(), QStringList());
    QCOMPARE(counter(), before);
}

void TestChargeMaintenance::commandsShowTheOpenWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("inMenu");
    // The charge slip command is hidden from the menu but still works when triggered. The mark-up
    // command is visible.
    QTest::newRow("Charge Slip Number Entry") << "mnuChargeSlipNumber"
                                              << "frmChargesSequence" << false;
    QTest::newRow("Default Mark-Up Value") << "mnuDefaultMarkUp"
                                           << "frmDefaultMarkUp" << true;
}

void TestChargeMaintenance::commandsShowTheOpenWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(bool, inMenu);
    auto* action = window_->findChild<QAction*>(command);
    QCOMPARE(action->isVisible(), inMenu);
    action->trigger();
    QWidget* first = childWindow(window);
    QVERIFY(first);
    // A second trigger brings back the window already open. Counting the frames whose widget
    // carries that object name shows only one exists.
    action->trigger();
    QCOMPARE(childWindow(window), first);
    int frames = 0;
    for (QMdiSubWindow* frame : window_->mdiArea()->subWindowList())
        frames += frame->widget()->objectName() == window;
    QCOMPARE(frames, 1);
}

void TestChargeMaintenance::markUpsAre50OnAFreshRun()
{
    // On a fresh run the shared mark-ups are "50" for all three kinds, and request entry starts
    // from the in-patient value.
    for (const auto kind :
         {DefaultMarkUps::InPatient, DefaultMarkUps::OutPatient, DefaultMarkUps::Assessment})
        QCOMPARE(DefaultMarkUps::shared().value(kind), QString("50"));
    frmRequest* form = openRequestEntry();
    QVERIFY(form);
    QCOMPARE(form->findChild<QLineEdit*>("txtMarkUp")->text(), QString("50"));
}

void TestChargeMaintenance::typedMarkUpIsKeptBySave_data()
{
    // The index is cast to DefaultMarkUps::Kind and also names the box, txtMarkup0 to txtMarkup2.
    // The rows rely on the two orders matching.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("bySave");
    QTest::newRow("in-patient, SAVE") << 0 << "INPATIENT MARK UP" << true;
    QTest::newRow("in-patient, frame closed") << 0 << "INPATIENT MARK UP" << false;
    QTest::newRow("out-patient, SAVE") << 1 << "OUTPATIENT MARK UP" << true;
    QTest::newRow("assessment, frame closed") << 2 << "ASSESSMENT MARK UP" << false;
}

void TestChargeMaintenance::typedMarkUpIsKeptBySave()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(bool, bySave);
    const auto kind = static_cast<DefaultMarkUps::Kind>(index);
    QPointer<frmDefaultMarkUp> markUps = openMarkUps();
    QVERIFY(markUps);
    QCOMPARE(markUps->windowTitle(), QString("Default Mark Up Value"));
    auto* box = markUps->findChild<QLineEdit*>(QString("txtMarkup%1").arg(index));
    QCOMPARE(markUps->txtMarkup(kind), box);
    QCOMPARE(box->text(), QString("50"));
    QVERIFY(box->isEnabled());
    bool labelled = false;
    // The label must carry the expected text and have the box as its buddy.
    for (QLabel* caption : markUps->findChildren<QLabel*>())
        labelled |= caption->text() == label && caption->buddy() == box;
    QVERIFY(labelled);

    box->selectAll();
    // Typing writes through to the shared value at once, before any SAVE, so a request entry
    // opened now shows 75.
    QTest::keyClicks(box, "75");
    QCOMPARE(DefaultMarkUps::shared().value(kind), QString("75"));
    if (kind == DefaultMarkUps::InPatient) {
        QPointer<frmRequest> form = openRequestEntry();
        QCOMPARE(form->findChild<QLineEdit*>("txtMarkUp")->text(), QString("75"));
        closeAndDelete(form);
    }

    if (bySave) {
        auto* save = markUps->findChild<QPushButton*>("cmOK");
        QCOMPARE(save->text(), QString("SAVE"));
        QTest::mouseClick(save, Qt::LeftButton);
        // SAVE disables the box and deletes the window by a deferred delete, which the next line
        // carries out.
        QVERIFY(!box->isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!markUps);
    } else {
        closeAndDelete(markUps);
    }
    // SAVE keeps the typed 75. Closing the frame instead puts the value back to 50, both for
    // request entry and in a reopened mark-up window.
    const QString kept = bySave ? "75" : "50";
    QCOMPARE(DefaultMarkUps::shared().value(kind), kept);
    if (kind == DefaultMarkUps::InPatient) {
        frmRequest* form = openRequestEntry();
        QCOMPARE(form->findChild<QLineEdit*>("txtMarkUp")->text(), kept);
    }
    markUps = openMarkUps();
    QCOMPARE(markUps->txtMarkup(kind)->text(), kept);
}

QTEST_MAIN(TestChargeMaintenance)
#include "tst_chargemaintenance.moc"
