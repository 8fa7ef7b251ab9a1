/*
 * Tests clsFunction's patient lookup against a fresh logged-in SessionFixture for each test. init
 * wires the previous-patient picker to frmListPrevPatients, so a number the exact search misses
 * opens that list. Each list is answered by the next handler queued with dialogs.onNext, in queue
 * order, and dialogs.ran() counts how many lists ran. The tests check the connection trace, the
 * record's getters and the search string, which is passed in and may be replaced. roomClass checks
 * the room-based and admission-based room-class lookups against one shared expected value.
 */
#include "PatientGrid.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "frmListPrevPatients.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The shared patient record: looking a patient up, with the list of earlier patients when the
// number is not found, and the room class of a room or an admission.
class TestPatientRecord : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void foundAtOnce();
    void notFoundAndCancelled();
    void pickedAndFoundOnTheSecondRound();
    void roomClass_data();
    void roomClass();

private:
    void fillRecord();
    int listsShown() const;

    std::unique_ptr<SessionFixture> fixture_;
};

void TestPatientRecord::init()
{
    // A new fixture for each test keeps one test's loaded record and unused dialog handlers out of
    // the next.
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    AppContext& context = fixture_->context;
    // The picker passes type, option and search straight to frmListPrevPatients::pick. The lambda
    // holds the context by reference, so it is only usable while fixture_ lives; cleanup ends
    // that.
    fixture_->function->setPreviousPatientPicker(
        [&context](const QString& type, int option, const QString& search) {
            return frmListPrevPatients::pick(context, type, option, search);
        });
}

void TestPatientRecord::cleanup()
{
    fixture_.reset();
}

// Loads a known admission so later checks can see which fields a lookup replaces or clears.
void TestPatientRecord::fillRecord()
{
    clsFunction& record = *fixture_->function;
    QString search = "400044";
    QVERIFY(record.GetPatient("I", search));
}

int TestPatientRecord::listsShown() const
{
    // Counts the runs recorded under the list's class name, whatever each run returned.
    return int(fixture_->dialogs.ran().count("frmListPrevPatients"));
}

void TestPatientRecord::foundAtOnce()
{
    // Clearing the trace first makes the lookup's own statement the first one recorded.
    fixture_->session->connection->trace().clear();
    fillRecord();
    const clsFunction& record = *fixture_->function;
    // The exact search is a single procedure call: the type quoted, option 2, then the search text
    // quoted.
    QCOMPARE(fixture_->session->connection->trace().statements().first(),
             QString("Clinical_area..sp_Laser_SearchPreviousPatient 'I', 2, '400044'"));
    QCOMPARE(record.HospNum(), QString("00100002"));
    QCOMPARE(record.IdNum(), QString("400044"));
    QCOMPARE(record.FullName(), QString("SMITH, JOHN ROBERT CRUZ"));
    QCOMPARE(record.RoomID(), QString("403"));
    QCOMPARE(record.AccountNum(), QString("00100002"));
    QCOMPARE(record.RequestDoctor(), QString("YAP, ALBERT"));
    QCOMPARE(record.Age(), QString("77"));
    // A hit on the exact search never opens the previous-patients list.
    QCOMPARE(listsShown(), 0);
}

void TestPatientRecord::notFoundAndCancelled()
{
    // The record is filled first so the test can tell the fields a miss clears from those it
    // keeps.
    fillRecord();
    clsFunction& record = *fixture_->function;
    const QString doctor = record.RequestDoctor();
    const QString age = record.Age();
    QString shownText;
    // The handler reads what the list shows in its search box, then cancels, and hands back the
    // result the cancel left.
    fixture_->dialogs.onNext([&shownText](QDialog& list) {
        shownText = list.findChild<QLineEdit*>("txtSearch")->text();
        list.findChild<QPushButton*>("cmdCancel")->click();
        return list.result();
    });
    // The apostrophe checks that the text reaches the list and comes back unchanged.
    QString search = "NO'SUCH";
    QVERIFY(!record.GetPatient("I", search));
    QCOMPARE(shownText, QString("NO'SUCH"));
    QCOMPARE(search, QString("NO'SUCH"));
    // A cancelled miss empties the identifying fields but keeps the request doctor and age from
    // the earlier lookup.
    for (const QString& key : {record.HospNum(), record.IdNum(), record.RoomID(),
                               record.AccountNum(), record.FullName()})
        QVERIFY(key.isEmpty());
    QCOMPARE(record.RequestDoctor(), doctor);
    QCOMPARE(record.Age(), age);
}

// The first pick, trimmed, names a number the exact search does not know; the list opens again
// and the second pick is found.
void TestPatientRecord::pickedAndFoundOnTheSecondRound()
{
    // The leading blank is part of the stored number, so a trimmed pick of this row is not found
    // by the exact search and the list opens again.
    fixture_->alter("INSERT INTO Patient_Data.tbCashPatient (HospNum, LastName, FirstName) "
                    "VALUES (' T900001', 'SMITHERS', 'WAYLON')");
    // Builds a handler that selects the row whose column 1 equals the number and presses Select.
    // If no row matches, the current cell stays where it was.
    const auto pickRow = [](const QString& hospNum) {
        return [hospNum](QDialog& list) {
            auto* grid = list.findChild<PatientGrid*>("grdPatient");
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->text(row, 1) == hospNum)
                    grid->setCurrentCell(row, 2);
            list.findChild<QPushButton*>("cmdSelect")->click();
            return list.result();
        };
    };
    // Handlers are used in queue order: the first list picks the inserted row, and the second
    // types a known number.
    fixture_->dialogs.onNext(pickRow(" T900001"));
    fixture_->dialogs.onNext([](QDialog& list) {
        auto* search = list.findChild<QLineEdit*>("txtSearch");
        search->setText("OP1000001");
        // Enter in the search box comes before Select, so the typed number is in the box when the
        // pick is made.
        QTest::keyClick(search, Qt::Key_Return);
        list.findChild<QPushButton*>("cmdSelect")->click();
        return list.result();
    });
    QString search = "SMITHERS";
    // A type "O" lookup that needs two lists ends with the search string replaced by the final
    // pick's number.
    QVERIFY(fixture_->function->GetPatient("O", search));
    QCOMPARE(listsShown(), 2);
    QCOMPARE(search, QString("OP1000001"));
    QCOMPARE(fixture_->function->IdNum(), QString("OP1000001"));
}

void TestPatientRecord::roomClass_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QString>("roomClass");
    QTest::newRow("known") << "213"
                           << "400010"
                           << "C";
    // The apostrophe in the admission number goes through quoting. An unknown room or admission
    // gives an empty class, not a failure.
    QTest::newRow("unknown") << "ZZ9"
                             << "NO'SUCH"
                             << "";
}

void TestPatientRecord::roomClass()
{
    QFETCH(QString, room);
    QFETCH(QString, admission);
    QFETCH(QString, roomClass);
    // The same class is expected whether it is looked up by room or by an admission in that room.
    QCOMPARE(fixture_->function->getRoomClassID(room), roomClass);
    QCOMPARE(fixture_->function->GetRoomClass(admission), roomClass);
}

QTEST_MAIN(TestPatientRecord)
#include "tst_patientrecord.moc"
