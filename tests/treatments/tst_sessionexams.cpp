/*
 * Tests SessionExams, which holds a session's two exam lists: the choices still open and the exams
 * already posted. post moves the chosen row from choices to posted, and takeBack removes a posted
 * row; each one reports its outcome. A list left empty shows one blank exam. blankManagement tells
 * when the posted list holds only that blank, and postedCode gives the code of its last row.
 */
#include "SessionExams.h"

#include <QTest>

// QTest data columns can hold only types declared to the meta-type system.
Q_DECLARE_METATYPE(TreatmentExam)
Q_DECLARE_METATYPE(SessionExams::Posting)

namespace {

using Exams = QList<TreatmentExam>;

// A default-built TreatmentExam is the blank row a grid keeps when it would otherwise be empty.
const TreatmentExam blank;
const TreatmentExam prp{"LR11", "PANRETINAL PHOTOCOAGULATION (PER SESSION)"};
const TreatmentExam focal{"LR12", "FOCAL / GRID LASER PHOTOCOAGULATION"};
const TreatmentExam yag{"LR13", "YAG LASER CAPSULOTOMY"};

} // namespace

// The exam grids of a session: one exam per session, blank rows where a grid is empty.
class TestSessionExams : public QObject {
    Q_OBJECT

private slots:
    void posting_data();
    void posting();
    void takingBack_data();
    void takingBack();
    void takenBackExamMakesRoomForAnother();
    void savedCodeIsTheLastPostedRow();
};

void TestSessionExams::posting_data()
{
    QTest::addColumn<Exams>("choices");
    QTest::addColumn<Exams>("posted");
    QTest::addColumn<int>("row");
    QTest::addColumn<SessionExams::Posting>("outcome");
    QTest::addColumn<Exams>("choicesAfter");
    QTest::addColumn<Exams>("postedAfter");
    using P = SessionExams::Posting;
    // Row 1 is focal, so focal moves and prp stays.
    QTest::newRow("into the blank row")
        << Exams{prp, focal} << Exams{} << 1 << P::Posted << Exams{prp} << Exams{focal};
    QTest::newRow("the last choice leaves a blank row")
        << Exams{yag} << Exams{} << 0 << P::Posted << Exams{blank} << Exams{yag};
    // One posted exam already fills the session, so the post is refused and neither list changes.
    QTest::newRow("a second exam is refused")
        << Exams{prp, focal} << Exams{yag} << 0 << P::Refused << Exams{prp, focal} << Exams{yag};
    // Two stored rows do not block the post, and the new exam is appended after them.
    QTest::newRow("appended after several stored rows")
        << Exams{yag} << Exams{prp, focal} << 0 << P::Posted << Exams{blank}
        << Exams{prp, focal, yag};
    QTest::newRow("a blank choice posts nothing")
        << Exams{} << Exams{} << 0 << P::NothingToPost << Exams{blank} << Exams{blank};
    // Row -1 means there is no current row. Nothing moves, but the empty posted list still shows
    // its blank.
    QTest::newRow("no current row")
        << Exams{prp} << Exams{} << -1 << P::NothingToPost << Exams{prp} << Exams{blank};
}

void TestSessionExams::posting()
{
    QFETCH(Exams, choices);
    QFETCH(Exams, posted);
    QFETCH(int, row);
    SessionExams exams;
    exams.setChoices(choices);
    exams.setPosted(posted);
    QTEST(exams.post(row), "outcome");
    QTEST(exams.choices(), "choicesAfter");
    QTEST(exams.posted(), "postedAfter");
}

void TestSessionExams::takingBack_data()
{
    QTest::addColumn<Exams>("posted");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("takenBack");
    QTest::addColumn<Exams>("postedAfter");
    QTest::addColumn<bool>("blankManagement");
    QTest::newRow("the only exam leaves a blank row")
        << Exams{prp} << 0 << true << Exams{blank} << true;
    QTest::newRow("one of two is removed") << Exams{prp, focal} << 1 << true << Exams{prp} << false;
    // A blank row is not an exam, so it cannot be taken back.
    QTest::newRow("a blank row stays") << Exams{} << 0 << false << Exams{blank} << true;
}

void TestSessionExams::takingBack()
{
    QFETCH(Exams, posted);
    QFETCH(int, row);
    SessionExams exams;
    exams.setPosted(posted);
    QTEST(exams.takeBack(row), "takenBack");
    QTEST(exams.posted(), "postedAfter");
    QTEST(exams.blankManagement(), "blankManagement");
}

void TestSessionExams::takenBackExamMakesRoomForAnother()
{
    SessionExams exams;
    exams.setChoices({prp, focal, yag});
    QCOMPARE(exams.post(0), SessionExams::Posting::Posted);
    // Row 0 now holds focal, and it is refused because prp already fills the session. After
    // takeBack a different choice can be posted.
    QCOMPARE(exams.post(0), SessionExams::Posting::Refused);
    QVERIFY(exams.takeBack(0));
    exams.setChoices({prp, focal, yag});
    QCOMPARE(exams.post(2), SessionExams::Posting::Posted);
    QCOMPARE(exams.posted(), Exams{yag});
    QVERIFY(!exams.blankManagement());
}

void TestSessionExams::savedCodeIsTheLastPostedRow()
{
    SessionExams exams;
    // With nothing posted, the code is empty.
    QCOMPARE(exams.postedCode(), QString());
    exams.setPosted({prp, focal});
    QCOMPARE(exams.postedCode(), QString("LR12"));
}

QTEST_APPLESS_MAIN(TestSessionExams)
#include "tst_sessionexams.moc"
