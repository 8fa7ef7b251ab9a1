/*
 * Posts medicines, supplies and request items through StockPosting on one logged-in session with a
 * fixed clock. It then reads the newest stock card row or request row back and compares it, field
 * by field, with an expected '|'-joined string. A single fixture serves every test function, so
 * rows and prompts build up across tests, and lastMovement always reads the highest StockCardID.
 */
#include "SessionFixture.h"
#include "SessionState.h"
#include "StockPosting.h"
#include "db/Connection.h"

#include <QMessageBox>
#include <QTest>

// Postings of medicines and supplies on the demo hospital: item 100101 is stocked at the
// pharmacy (161).
class TestStockPosting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stockCardMovement_data();
    void stockCardMovement();
    void otherDepartmentKeepsTheLastStore();
    void failedRequestItemIsToldAndPassed();

private:
    QString lastMovement() const;

    // Created once in initTestCase and destroyed in cleanupTestCase, so every test shares one
    // database and one prompt record.
    std::unique_ptr<SessionFixture> fixture_;
};

void TestStockPosting::initTestCase()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // The clock is set to 10:30:45, yet every expected TransDate reads 10:30:00 AM, so the stored
    // movement does not keep the seconds.
    fixture_->clock.setFixed(QDateTime({2026, 12, 11}, {10, 30, 45}));
}

void TestStockPosting::cleanupTestCase()
{
    fixture_.reset();
}

QString TestStockPosting::lastMovement() const
{
    // Fields come back joined with '|'; value(0) gives an empty string when the table has no rows.
    return fixture_
        ->rows("select top 1 ItemID, Quantity, Amount, StoreID, ChargeStoreID, LocationID, "
               "RevenueID, TransDate, UserID, Frequency from Build_File..tbInvStockCard order by "
               "StockCardID desc")
        .value(0);
}

void TestStockPosting::stockCardMovement_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("location");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<QString>("movement");
    // The department picks the store: LM is expected to post under PH and LC under CS, with both
    // StoreID and ChargeStoreID set to that store.
    QTest::newRow("medicine to the pharmacy")
        << "LM"
        << "161" << 2.0 << 660.8 << "LR"
        << "100101|2|660.8|PH|PH|161|LR|12/11/2026 10:30:00 AM|1001|PRN";
    QTest::newRow("supply to central supply")
        << "LC"
        << "28" << 1.0 << 45.0 << "OL"
        << "100101|1|45|CS|CS|28|OL|12/11/2026 10:30:00 AM|1001|PRN";
    // A reversal is posted with its negative quantity and amount kept as given, for example -2 and
    // -1500.
    QTest::newRow("reversal passes negated values")
        << "LM"
        << "161" << -2.0 << -1500.0 << "LR"
        << "100101|-2|-1500|PH|PH|161|LR|12/11/2026 10:30:00 AM|1001|PRN";
}

void TestStockPosting::stockCardMovement()
{
    QFETCH(QString, department);
    QFETCH(QString, location);
    QFETCH(double, quantity);
    QFETCH(double, amount);
    QFETCH(QString, revenue);
    QFETCH(QString, movement);
    StockPosting(fixture_->context)
        .Save_StockPharmaCSRItem(department, "00100000", "400031", "100101", "C1E", quantity,
                                 amount, "1001", location, "402", "1000001", revenue);
    QCOMPARE(lastMovement(), movement);
}

void TestStockPosting::otherDepartmentKeepsTheLastStore()
{
    StockPosting posting(fixture_->context);
    // The LC posting first sets the store to CS. The later posting with the unrecognised
    // department "XX" is then expected to reuse CS for fields 3 and 4, StoreID and ChargeStoreID,
    // instead of taking a store from location 161.
    posting.Save_StockPharmaCSRItem("LC", "00100000", "400031", "100101", "C1E", 1, 45, "1001",
                                    "28", "402", "1000001", "LR");
    posting.Save_StockPharmaCSRItem("XX", "00100000", "400031", "100101", "C1E", 1, 45, "1001",
                                    "161", "402", "1000002", "LR");
    QCOMPARE(lastMovement().section('|', 3, 4), QString("CS|CS"));
}

void TestStockPosting::failedRequestItemIsToldAndPassed()
{
    // The prompt record is cleared because the fixture is shared, so shown() counts only the boxes
    // raised by this test.
    fixture_->prompt.clear();
    StockPosting posting(fixture_->context);
    // With a readable date the item is saved to Cardio..tbCardioRequestItems and no box is shown.
    posting.SaveRequestItems("1000001", "00100000", "400031", "12/11/2026 10:30:00 AM", "100101", 2,
                             660.8, "C1E", "", "1106", "402", "161", "LM");
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(fixture_->rows("select RequestNum, ItemID, Quantity, Amount, RefNum from "
                            "Cardio..tbCardioRequestItems where RefNum = 'C1E'"),
             QStringList{"1000001|100101|2|660.8|C1E"});

    // An unreadable date makes the save fail. The failure is reported as one Information box
    // titled "Message" whose text begins "ERROR : ", and the call still returns normally, since
    // the test carries on after it.
    posting.SaveRequestItems("1000001", "00100000", "400031", "not a date", "100101", 2, 660.8,
                             "C1E", "", "1106", "402", "161", "LM");
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const ScriptedPrompt::Shown told = fixture_->prompt.shown().first();
    QVERIFY(told.text.startsWith("ERROR : "));
    QCOMPARE(told.title, QString("Message"));
    QCOMPARE(told.icon, QMessageBox::Information);
}

QTEST_MAIN(TestStockPosting)
#include "tst_stockposting.moc"
