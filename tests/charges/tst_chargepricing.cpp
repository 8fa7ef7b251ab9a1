/*
 * Tests the charge pricing helpers and the holiday checks against the demo hospital, sharing one
 * logged-in SessionFixture across every test function. biometry looks up item LR17 through the
 * session's code search and hands its record to the rate functions. Data-driven slots pair each
 * input with the exact text or number expected. The holiday rows pin the server clock of the
 * fixture's folder before building HolidayChecks, and cleanupTestCase unpins it before releasing
 * the fixture. The stat test reads real request numbers on a separate connection.
 */
#include "ChargePricing.h"
#include "HolidayChecks.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/ServerClock.h"

#include <QTest>

// Item LR17 of the demo hospital is rated A 1500, B 1430, C 1350, D 1200, E 900.
class TestChargePricing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void roomClassPicksItsRate_data();
    void roomClassPicksItsRate();
    void outPatientTypePicksItsRate_data();
    void outPatientTypePicksItsRate();
    void amountsAreWrittenWithoutLeadingZero_data();
    void amountsAreWrittenWithoutLeadingZero();
    void markUpTakesTheLeadingNumber_data();
    void markUpTakesTheLeadingNumber();
    void holidayChecksReadTheServerClock_data();
    void holidayChecksReadTheServerClock();
    void statRequestsStartWithTheMarkUp();

private:
    // Reruns the LR17 search on every call and returns a reference into the code search object, so
    // the record is only good until the next search. qFatal stops the whole run instead of failing
    // one row, because every rate row depends on this item.
    const codesearch::OtherRevenueRecord& biometry();
    std::unique_ptr<SessionFixture> fixture_;
};

void TestChargePricing::initTestCase()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
}

void TestChargePricing::cleanupTestCase()
{
    // The clock is unpinned while the fixture still exists, since folder() needs it; the empty
    // value keeps the last holiday row's time from outliving the test case.
    db::ServerClock::forFolder(fixture_->folder())->setFixed({});
    fixture_.reset();
}

const codesearch::OtherRevenueRecord& TestChargePricing::biometry()
{
    clscodesearch& search = *fixture_->session->codeSearch;
    QString code = "LR17";
    if (!search.SearchListing(code, clscodesearch::ItemListing))
        qFatal("LR17 is missing from the demo hospital");
    return search.OtherRevenueRecord();
}

void TestChargePricing::roomClassPicksItsRate_data()
{
    QTest::addColumn<QString>("roomClass");
    QTest::addColumn<QString>("rate");
    QTest::newRow("A") << "A"
                       << "1500.00";
    QTest::newRow("B") << "B"
                       << "1430.00";
    QTest::newRow("C") << "C"
                       << "1350.00";
    QTest::newRow("D") << "D"
                       << "1200.00";
    QTest::newRow("E") << "E"
                       << "900.00";
    // Both an empty class and an unknown letter must yield no rate; the "none" text stands for an
    // empty optional at the comparison below.
    QTest::newRow("ward without class") << ""
                                        << "none";
    QTest::newRow("unknown class") << "F"
                                   << "none";
}

void TestChargePricing::roomClassPicksItsRate()
{
    QFETCH(QString, roomClass);
    QFETCH(QString, rate);
    const std::optional<double> found = ChargePricing::roomClassRate(biometry(), roomClass);
    // Folds the optional into text so one string column covers both outcomes, e.g. class C gives
    // 1350 and is written "1350.00".
    QCOMPARE(found ? ChargePricing::amountText(*found) : QString("none"), rate);
}

void TestChargePricing::outPatientTypePicksItsRate_data()
{
    QTest::addColumn<QString>("patientType");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<double>("rate");
    // Company visits take rate B (1430), while walk-in and regular visits take rate A (1500). Only
    // a regular visit becomes 2000 when portable; a portable walk-in stays at 1500, and a missing
    // visit type falls back to 1500.
    QTest::newRow("company") << "C" << true << 1430.0;
    QTest::newRow("walk-in") << "W" << true << 1500.0;
    QTest::newRow("regular") << "O" << false << 1500.0;
    QTest::newRow("regular portable") << "O" << true << 2000.0;
    QTest::newRow("no visit row") << "" << false << 1500.0;
}

void TestChargePricing::outPatientTypePicksItsRate()
{
    QFETCH(QString, patientType);
    QFETCH(bool, portable);
    QFETCH(double, rate);
    // QCOMPARE on doubles is a fuzzy comparison in QtTest, so the rates need not match bit for
    // bit.
    QCOMPARE(ChargePricing::outPatientRate(biometry(), patientType, portable), rate);
}

void TestChargePricing::amountsAreWrittenWithoutLeadingZero_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("markUp");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<QString>("amountText");
    // The rows expect the amount to be price times quantity raised by the mark-up percent: 1000 ×
    // 1 × 1.5 = 1500, and 330.4 × 2 = 660.80. Values below one drop the leading zero, giving ".00"
    // and ".50". The double nearest 2.675 lies slightly below it, yet the row still expects
    // "2.68".
    QTest::newRow("holiday 50 on 1000") << 1000.0 << 1.0 << 50.0 << "1000.00"
                                        << "1500.00";
    QTest::newRow("no mark-up") << 330.4 << 2.0 << 0.0 << "330.40"
                                << "660.80";
    QTest::newRow("zero") << 0.0 << 1.0 << 50.0 << ".00"
                          << ".00";
    QTest::newRow("below one") << 0.5 << 1.0 << 0.0 << ".50"
                               << ".50";
    QTest::newRow("half cent up") << 2.675 << 1.0 << 0.0 << "2.68"
                                  << "2.68";
}

void TestChargePricing::amountsAreWrittenWithoutLeadingZero()
{
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, markUp);
    QFETCH(QString, priceText);
    QFETCH(QString, amountText);
    const ChargePricing::LineAmounts line = ChargePricing::lineAmounts(price, quantity, markUp);
    QCOMPARE(line.price, priceText);
    QCOMPARE(line.amount, amountText);
}

void TestChargePricing::markUpTakesTheLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("percent");
    // Only the leading number counts: a trailing " %" is ignored, surrounding blanks are skipped,
    // and text with no leading digits gives 0.
    QTest::newRow("plain") << "50" << 50.0;
    QTest::newRow("decimals and sign") << "12.5 %" << 12.5;
    QTest::newRow("blank around") << "  25  " << 25.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("words first") << "fifty" << 0.0;
}

void TestChargePricing::markUpTakesTheLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, percent);
    QCOMPARE(ChargePricing::markUpPercent(text), percent);
}

void TestChargePricing::holidayChecksReadTheServerClock_data()
{
    QTest::addColumn<QDateTime>("serverTime");
    QTest::addColumn<bool>("afterHours");
    QTest::addColumn<bool>("sunday");
    QTest::addColumn<bool>("fixedHoliday");
    // The Friday rows straddle both boundaries by one second, so working hours run from 08:00:00
    // inclusive up to 17:00:00 exclusive. The other rows sit at 10:00 so that only the Sunday and
    // fixed-holiday columns vary; the rows expect only January 1 to be flagged as a fixed holiday.
    const QDate friday(2026, 12, 11);
    QTest::newRow("07:59:59") << QDateTime(friday, QTime(7, 59, 59)) << true << false << false;
    QTest::newRow("08:00:00") << QDateTime(friday, QTime(8, 0)) << false << false << false;
    QTest::newRow("16:59:59") << QDateTime(friday, QTime(16, 59, 59)) << false << false << false;
    QTest::newRow("17:00:00") << QDateTime(friday, QTime(17, 0)) << true << false << false;
    QTest::newRow("Sunday") << QDateTime(QDate(2026, 12, 13), QTime(10, 0)) << false << true
                            << false;
    QTest::newRow("first fixed holiday")
        << QDateTime(QDate(2026, 1, 1), QTime(10, 0)) << false << false << true;
    QTest::newRow("a later fixed holiday")
        << QDateTime(QDate(2026, 12, 25), QTime(10, 0)) << false << false << false;
}

void TestChargePricing::holidayChecksReadTheServerClock()
{
    QFETCH(QDateTime, serverTime);
    QFETCH(bool, afterHours);
    QFETCH(bool, sunday);
    QFETCH(bool, fixedHoliday);
    // Each row overwrites the pin before HolidayChecks is built on the session connection, so
    // every check sees that row's server time rather than the real clock.
    db::ServerClock::forFolder(fixture_->folder())->setFixed(serverTime);
    const HolidayChecks checks(*fixture_->session->connection);
    QCOMPARE(checks.Check_AfterHours(), afterHours);
    QCOMPARE(checks.Check_Sunday(), sunday);
    QCOMPARE(checks.Check_FixedHoliday(), fixedHoliday);
}

void TestChargePricing::statRequestsStartWithTheMarkUp()
{
    // The request numbers are taken on the fixture's own connection; "top 1" takes whichever
    // matching row comes first, with one flagged 'Y' and one flagged 'N'.
    auto connection = fixture_->connect();
    const QString stat =
        connection
            ->open("select top 1 RequestNum from Station..tbNurseCommunicationFile "
                   "where Stat = 'Y'")
            .field(0)
            .toString();
    const QString routine = connection
                                ->open("select top 1 RequestNum from "
                                       "Station..tbNurseCommunicationFile where Stat = 'N'")
                                .field(0)
                                .toString();
    const HolidayChecks checks(*fixture_->session->connection);
    // The spaces around the stat number show that the check trims its argument. An unknown number
    // simply gives false.
    QVERIFY(checks.Check_StatRequest(" " + stat + " "));
    QVERIFY(!checks.Check_StatRequest(routine));
    QVERIFY(!checks.Check_StatRequest("no such request"));
}

QTEST_MAIN(TestChargePricing)
#include "tst_chargepricing.moc"
