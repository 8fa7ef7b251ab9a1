/*
 * Tests Announcer characters read from character files: the two in the program folder, the queue
 * of Play and Speak requests, mouse hits, the window mask taken from the shown frame, and the
 * loader's error messages. The frame and balloon timers are found by object name and fired through
 * fire, so the sequence steps forward only when a test fires a timer. Announcer::load returns an
 * empty pointer on failure and, when given one, writes the reason into an error string.
 */
#include "Announcer.h"
#include "ui/ProgramFolder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The announcer characters of the program's folder and the file format they are read from.
class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void charactersOfTheProgramFolder_data();
    void charactersOfTheProgramFolder();
    void showPlaySpeakHide();
    void doubleClickOnTheCharacterOnly();
    void shownFrameShapesAndPaintsTheWindow();
    void unreadableFileIsRefused_data();
    void unreadableFileIsRefused();

private:
    // Emitting timeout directly runs whatever the announcer connected to it at once, whether or
    // not the timer is running.
    static void fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout"); }
    // Holds the broken files written by unreadableFileIsRefused. Each row writes over the same
    // file name.
    QTemporaryDir dir_;
};

void TestAnnouncer::charactersOfTheProgramFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("wizard") << "\\merlin.acs"
                            << "merlin";
    QTest::newRow("genie") << "\\Genie.acs"
                           << "Genie";
}

void TestAnnouncer::charactersOfTheProgramFolder()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QString error;
    auto announcer = Announcer::load(ProgramFolder::file(file), &error);
    QVERIFY2(announcer, qPrintable(error));
    QCOMPARE(announcer->characterName(), name);
    // Both characters must know these two animations, while an unknown name makes Play return
    // false.
    for (const char* animation : {"announce", "idle1_1"})
        QVERIFY(announcer->Play(QLatin1String(animation)));
    QVERIFY(!announcer->Play(QStringLiteral("dance")));
}

void TestAnnouncer::showPlaySpeakHide()
{
    auto genie = Announcer::load(ProgramFolder::file(QStringLiteral("\\Genie.acs")));
    QVERIFY(genie);
    auto* frames = genie->findChild<QTimer*>(QStringLiteral("tmrFrame"));
    auto* balloon = genie->findChild<QTimer*>(QStringLiteral("tmrBalloon"));
    QVERIFY(frames && balloon);
    genie->Show();
    genie->MoveTo(10, 450);
    QVERIFY(genie->isVisible());
    // MoveTo gives the window's left edge and the top of the 160-pixel character area: MoveTo(10,
    // 450) puts the left edge at 10 and the bottom edge at 610.
    QCOMPARE(genie->geometry().bottom() + 1, 450 + 160);
    QCOMPARE(genie->x(), 10);

    // The Genie's announcement: each request waits for the one before.
    QVERIFY(genie->Play(QStringLiteral("announce")));
    genie->Speak(QStringLiteral("You have a pending request!"));
    genie->Speak(QStringLiteral("Double Click Genie."));
    QVERIFY(genie->Play(QStringLiteral("idle1_1")));
    // The first Play starts at once on its first frame, and nothing is spoken until the animation
    // ends.
    QCOMPARE(genie->frame(), QStringLiteral("raise"));
    QCOMPARE(genie->balloonText(), QString());
    // One frame tick moves to the second frame; three more finish the announce animation and show
    // the first queued speech.
    fire(frames);
    QCOMPARE(genie->frame(), QStringLiteral("rest"));
    fire(frames);
    fire(frames);
    fire(frames);
    QCOMPARE(genie->balloonText(), QStringLiteral("You have a pending request!"));
    QCOMPARE(genie->frame(), QStringLiteral("rest")); // rests on the last frame while speaking
    // While a balloon is up, only the balloon timer runs; the frame timer waits.
    QVERIFY(balloon->isActive() && !frames->isActive());
    // Each balloon tick shows the next queued speech. After the last one the balloon clears and
    // the queued idle animation starts on its first frame.
    fire(balloon);
    QCOMPARE(genie->balloonText(), QStringLiteral("Double Click Genie."));
    fire(balloon);
    QCOMPARE(genie->balloonText(), QString());
    QCOMPARE(genie->animation(), QStringLiteral("idle1_1"));
    QCOMPARE(genie->frame(), QStringLiteral("blink"));
    // Four ticks finish the idle animation. With the queue empty, both timers stop.
    for (int i = 0; i < 4; ++i)
        fire(frames);
    QCOMPARE(genie->frame(), QStringLiteral("rest"));
    QVERIFY(!frames->isActive() && !balloon->isActive()); // nothing runs while it waits

    genie->Speak(QStringLiteral("once more"));
    // Hide drops a speech still waiting, clears the balloon and stops both timers.
    genie->Hide();
    QVERIFY(!genie->isVisible());
    QCOMPARE(genie->balloonText(), QString());
    QVERIFY(!balloon->isActive() && !frames->isActive());
}

void TestAnnouncer::doubleClickOnTheCharacterOnly()
{
    auto merlin = Announcer::load(ProgramFolder::file(QStringLiteral("\\merlin.acs")));
    QVERIFY(merlin);
    merlin->Show();
    merlin->MoveTo(650, 450);
    QSignalSpy clicked(merlin.get(), &Announcer::doubleClicked);
    // The point lies in the balloon area above the character, so it raises no signal. The second
    // point is on the character's robe, as in the mask test.
    QTest::mouseDClick(merlin.get(), Qt::LeftButton, {}, QPoint(20, 10)); // on the balloon
    QCOMPARE(clicked.count(), 0);
    QTest::mouseDClick(merlin.get(), Qt::LeftButton, {}, QPoint(64, merlin->height() - 60));
    QCOMPARE(clicked.count(), 1);
}

void TestAnnouncer::shownFrameShapesAndPaintsTheWindow()
{
    auto merlin = Announcer::load(ProgramFolder::file(QStringLiteral("\\merlin.acs")));
    QVERIFY(merlin);
    merlin->Show();
    const QRegion resting = merlin->mask();
    // The character is drawn in the bottom 160 pixels; the resting mask must not reach above them.
    const int characterTop = merlin->height() - 160;
    QVERIFY(!resting.isEmpty());
    QVERIFY(resting.boundingRect().top() >= characterTop);
    const QPoint robe(64, merlin->height() - 60);
    QVERIFY(resting.contains(robe));
    // The robe point is fully opaque in the painted window as well as inside the mask.
    QCOMPARE(qAlpha(merlin->grab().toImage().pixel(robe)), 255);

    QVERIFY(merlin->Play(QStringLiteral("announce")));
    // The announce animation starts on its wave frame, whose outline differs from the resting one.
    QCOMPARE(merlin->frame(), QStringLiteral("wave"));
    QVERIFY(!merlin->mask().isEmpty());
    QVERIFY(merlin->mask() != resting); // the waving arm
}

void TestAnnouncer::unreadableFileIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // head is the smallest valid character header and frame one valid twenty-by-twenty drawing.
    // Each row adds a single defect to them.
    const QString head = "[character]\nname = x\nsize = 20 20\n";
    const QString frame = "[frame a]\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" "
                          "height=\"20\"><rect width=\"5\" height=\"5\"/></svg>\n";
    QTest::newRow("no frame") << head << "needs a name, a size and a frame";
    QTest::newRow("broken drawing") << head + "[frame a]\n<svg><rect\n"
                                    << "frame a is not a valid drawing";
    QTest::newRow("step of an unknown frame") << head + frame + "[animation go]\nb 100\n"
                                              << "bad step \"b 100\" of animation go";
    QTest::newRow("step without time") << head + frame + "[animation go]\na\n"
                                       << "bad step \"a\" of animation go";
    QTest::newRow("unknown setting") << "[character]\ncolour = red\n"
                                     << "line 1: unknown setting colour";
    QTest::newRow("unknown section") << head + "[sound x]\n"
                                     << "line 4: unknown section sound";
}

void TestAnnouncer::unreadableFileIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString path = dir_.filePath(QStringLiteral("bad.acs"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    QString error;
    QVERIFY(!Announcer::load(path, &error));
    // Only the end of the message is compared, so the message may begin with more text such as
    // where it came from.
    QVERIFY2(error.endsWith(reason), qPrintable(error));
    // A file that does not exist is refused too.
    QVERIFY(!Announcer::load(dir_.filePath(QStringLiteral("missing.acs")), &error));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
