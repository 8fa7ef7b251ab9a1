/*
 * Checks db::Sql, the helpers that turn values into statement text and read date-time text back,
 * together with db::ServerClock. initTestCase sets an Arabic (Egypt) default locale once for the
 * whole suite, so any helper that leaned on QLocale's default would print other digits, separators
 * or AM/PM words and fail. Most checks are data-driven: a _data slot adds rows, and the matching
 * slot maps a format key to a Sql function and compares its text with the expected literal.
 * SystemZone swaps the process's TZ for the length of one test, for the checks whose answer
 * depends on the local zone.
 */
#include "db/ServerClock.h"
#include "db/Sql.h"

#include <QLocale>
#include <QTest>
#include <QThread>
#include <cmath>
#include <ctime>
#include <functional>

using db::Sql;

class TestSql : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void quote_data();
    void quote();
    void quoteList_data();
    void quoteList();
    void numbers_data();
    void numbers();
    void keyedAmounts();
    void roundMoney_data();
    void roundMoney();
    void dates_data();
    void dates();
    void parseDateTime_data();
    void parseDateTime();
    void roundTrip_data();
    void roundTrip();
    void wallTimesStoredAsWritten_data();
    void wallTimesStoredAsWritten();
    void serverClockReadsTheLocalTime_data();
    void serverClockReadsTheLocalTime();
};

namespace {

// The process's time zone for one test, put back after it.
class SystemZone {
public:
    // Remembers whether TZ was set at all, not only its text, so the destructor can tell an unset
    // variable from an empty one. tzset makes the C library read the new TZ before anything
    // converts a time.
    explicit SystemZone(const QByteArray& zone)
        : saved_(qgetenv("TZ"))
        , wasSet_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs when the test leaves scope, also when a failed QCOMPARE or QVERIFY returns early, so a
    // zone does not carry over into the next row.
    ~SystemZone()
    {
        if (wasSet_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    bool wasSet_;
};

} // namespace

void TestSql::initTestCase()
{
    // Digits, separators and AM/PM text all differ here; none of them may reach a statement.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
}

void TestSql::quote_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // quote wraps text in apostrophes and doubles each apostrophe inside it, so O'BRIEN becomes
    // 'O''BRIEN'.
    QTest::newRow("plain") << "SMITH"
                           << "'SMITH'";
    QTest::newRow("apostrophe") << "O'BRIEN"
                                << "'O''BRIEN'";
    QTest::newRow("several apostrophes") << "'a''b'"
                                         << "'''a''''b'''";
    // The leading apostrophe is doubled, so the whole text, semicolon and dashes included, stays
    // one literal.
    QTest::newRow("injection") << "'; DELETE FROM x--"
                               << "'''; DELETE FROM x--'";
    QTest::newRow("empty") << ""
                           << "''";
    // A null QString quotes the same as an empty one.
    QTest::newRow("null") << QString() << "''";
    QTest::newRow("non-Latin") << "ÑOÑO 李"
                               << "'ÑOÑO 李'";
}

void TestSql::quote()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(Sql::quote(value), expected);
}

void TestSql::quoteList_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    // quoteList quotes each item and joins them with the separator exactly as given, spaces
    // included.
    QTest::newRow("two") << QStringList{"A", "B"} << ","
                         << "'A','B'";
    QTest::newRow("spaced, apostrophes") << QStringList{"O'BRIEN", "", "'"} << ", "
                                         << "'O''BRIEN', '', ''''";
    // A single null item still quotes as ''.
    QTest::newRow("one null") << QStringList{QString()} << ","
                              << "''";
    // An empty list gives empty text, not a pair of apostrophes.
    QTest::newRow("none") << QStringList{} << ","
                          << "";
}

void TestSql::quoteList()
{
    QFETCH(QStringList, values);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(Sql::quoteList(values, separator), expected);
}

void TestSql::numbers_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Each row is named from its format and the value printed with %.15g, so rows of the same
    // format get distinct names.
    const auto row = [](const char* format, double value, const char* expected) {
        QTest::addRow("%s %.15g", format, value) << format << value << expected;
    };

    // The "#" formats drop a zero whole part, so 0.5 prints .50. Rounding is to the written
    // decimal, half away from zero: 2.675, stored in binary just below it, still prints 2.68, and
    // 0.125 prints .13.
    row("#####.00", 1500, "1500.00");
    row("#####.00", 0, ".00");
    row("#####.00", 0.5, ".50");
    row("#####.00", -0.5, "-.50");
    row("#####.00", 0.125, ".13");
    row("#####.00", 0.995, "1.00");
    row("#####.00", 2.675, "2.68");
    // A negative that rounds to zero prints without its sign: -0.004 gives .00, not -.00.
    row("#####.00", -0.004, ".00");
    row("#####.00", 1234567.891, "1234567.89");

    // Commas group thousands, and 999.999 rounds up into a new group, printing 1,000.00.
    row("##,###.00", 0, ".00");
    row("##,###.00", 0.25, ".25");
    row("##,###.00", 1234.5, "1,234.50");
    row("##,###.00", 999.999, "1,000.00");
    row("##,###.00", -1234.5, "-1,234.50");
    row("##,###.00", 123456, "123,456.00");

    // The "0" before the point keeps a zero whole part, so 0.25 prints 0.25 instead of .25.
    row("###,##0.00", 0, "0.00");
    row("###,##0.00", 0.25, "0.25");
    row("###,##0.00", 1234567.891, "1,234,567.89");
    row("###,##0.00", -1234567.891, "-1,234,567.89");
    row("###,##0.00", 999999.995, "1,000,000.00");
    row("###,##0.00", 100, "100.00");
    row("###,##0.00", -0.001, "0.00");

    row("0.00", 0, "0.00");
    row("0.00", 1500, "1500.00");
    row("0.00", 2.675, "2.68");
    row("0.00", -2.675, "-2.68");
    // 1.005 is another binary value just below its decimal; it rounds to 1.01, while 1.0049 stays
    // 1.00.
    row("0.00", 1.005, "1.01");
    row("0.00", 1.0049, "1.00");
    row("0.00", -0.5, "-0.50");
    row("0.00", -0.004, "0.00");
    row("0.00", 0.1 + 0.2, "0.30");
    // Fifteen significant digits still round at the second decimal: 123456789012.345 gives
    // 123456789012.35.
    row("0.00", 123456789012.345, "123456789012.35");
    row("0.00", 1e-300, "0.00");

    // plain prints at most four decimals, with no trailing zeros or bare point. 1.00005 rounds to
    // 1.0001, -0.00004 to 0, and 1e15 prints in full with no exponent.
    row("plain", 1500, "1500");
    row("plain", 150.5, "150.5");
    row("plain", -1500, "-1500");
    row("plain", 0.25, "0.25");
    row("plain", 0, "0");
    row("plain", -0.0, "0");
    row("plain", 12.3456, "12.3456");
    row("plain", 1.00005, "1.0001");
    row("plain", -0.00004, "0");
    row("plain", 0.1 + 0.2, "0.3");
    row("plain", 1e15, "1000000000000000");
}

void TestSql::numbers()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);

    // Each key names the picture string its Sql function reproduces, and every row's format is one
    // of these keys.
    const QHash<QString, std::function<QString(double)>> formats{
        {"#####.00", Sql::twoDecimalsNoLeadingZero},
        {"##,###.00", Sql::groupedTwoDecimalsNoLeadingZero},
        {"###,##0.00", Sql::groupedTwoDecimals},
        {"0.00", Sql::twoDecimals},
        {"plain", Sql::plainNumber},
    };
    QCOMPARE(formats.value(format)(value), expected);
}

// Amounts keyed in with two or four decimals print exactly those digits, small and large, up to
// and past 1e11.
void TestSql::keyedAmounts()
{
    // Builds the expected text by integer arithmetic alone, so it carries no binary error. For
    // units -150025 with two places: sign "-", then 150025 / 100 = 1500 and 150025 % 100 = 25,
    // padded to "25", giving "-1500.25".
    const auto written = [](qint64 units, int places) {
        const QString sign = units < 0 ? QStringLiteral("-") : QString();
        units = std::abs(units);
        qint64 unit = 1;
        for (int i = 0; i < places; ++i)
            unit *= 10;
        return sign + QString::number(units / unit) + QLatin1Char('.') +
               QString::number(units % unit).rightJustified(places, QLatin1Char('0'));
    };
    // Amounts of thirteen to fifteen digits reach around and past 1e11 once divided by 100. The
    // stepped loop adds every 37th unit from -200000 to 200000 to cover many trailing digit pairs
    // and both signs.
    QList<qint64> amounts{9999999999999, -9999999999999, 10000000000000, 12345678901234,
                          100000000000000};
    for (qint64 units = -200000; units <= 200000; units += 37)
        amounts.append(units);
    for (const qint64 cents : std::as_const(amounts))
        QCOMPARE(Sql::twoDecimals(static_cast<double>(cents) / 100), written(cents, 2));
    for (const qint64 units : std::as_const(amounts)) {
        // The four-place text, with trailing zeros and then a bare point removed, is what
        // plainNumber must print. 15000 gives "1.5000", then "1.5"; 0 gives "0.0000", then "0.",
        // then "0".
        QString plain = written(units, 4);
        while (plain.endsWith(QLatin1Char('0')))
            plain.chop(1);
        if (plain.endsWith(QLatin1Char('.')))
            plain.chop(1);
        QCOMPARE(Sql::plainNumber(static_cast<double>(units) / 10000), plain);
    }
}

void TestSql::roundMoney_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // 2.675 and 1.005 sit just below their decimals in binary yet round up, so roundMoney rounds
    // the decimal value rather than the binary one.
    QTest::newRow("half cent below in binary") << 2.675 << 2.68;
    QTest::newRow("negative half cent") << -2.675 << -2.68;
    QTest::newRow("1.005") << 1.005 << 1.01;
    QTest::newRow("below half") << 1.0049 << 1.0;
    QTest::newRow("already cents") << 150.5 << 150.5;
    QTest::newRow("sum noise") << 0.1 + 0.2 << 0.3;
    QTest::newRow("negative to zero") << -0.004 << 0.0;
}

void TestSql::roundMoney()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    const double rounded = Sql::roundMoney(value);
    QCOMPARE(rounded, expected);
    // -0.0 equals 0.0 under ==, so the sign bit is compared on its own: -0.004 must round to +0.0,
    // not -0.0.
    QCOMPARE(std::signbit(rounded), std::signbit(expected));
}

void TestSql::dates_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");

    // The fixed values cover evening, midnight, noon and a morning with one-digit month, day, hour
    // and millisecond. Only the stored form keeps milliseconds, so evening's 42 ms shows in none
    // of the other formats.
    const QDateTime evening(QDate(2026, 12, 1), QTime(19, 5, 9, 42));
    const QDateTime midnight(QDate(2026, 1, 2), QTime(0, 0, 7));
    const QDateTime noon(QDate(2026, 1, 2), QTime(12, 30, 0));
    const QDateTime morning(QDate(2026, 3, 4), QTime(9, 8, 7, 6));

    QTest::newRow("date") << "date" << evening << "12/01/2026";
    QTest::newRow("date padded") << "date" << morning << "03/04/2026";
    // A null QDateTime gives empty text in each of the six formats.
    QTest::newRow("date null") << "date" << QDateTime() << "";

    QTest::newRow("dateTime evening") << "dateTime" << evening << "12/01/2026 07:05:09 PM";
    // On the 12-hour clock midnight shows as 12 AM and noon as 12 PM.
    QTest::newRow("dateTime midnight") << "dateTime" << midnight << "01/02/2026 12:00:07 AM";
    QTest::newRow("dateTime noon") << "dateTime" << noon << "01/02/2026 12:30:00 PM";
    QTest::newRow("dateTime morning") << "dateTime" << morning << "03/04/2026 09:08:07 AM";
    QTest::newRow("dateTime before midnight")
        << "dateTime" << QDateTime(QDate(2026, 1, 2), QTime(23, 59, 59))
        << "01/02/2026 11:59:59 PM";
    QTest::newRow("dateTime null") << "dateTime" << QDateTime() << "";

    QTest::newRow("yearFirstDate") << "yearFirstDate" << morning << "2026/03/04";
    QTest::newRow("yearFirstDate null") << "yearFirstDate" << QDateTime() << "";

    QTest::newRow("time24 evening") << "time24" << evening << "19:05:09";
    QTest::newRow("time24 midnight") << "time24" << midnight << "00:00:07";
    QTest::newRow("time24 null") << "time24" << QDateTime() << "";

    QTest::newRow("dateTime24 evening") << "dateTime24" << evening << "12/01/2026 19:05";
    QTest::newRow("dateTime24 midnight") << "dateTime24" << midnight << "01/02/2026 00:00";
    QTest::newRow("dateTime24 null") << "dateTime24" << QDateTime() << "";

    QTest::newRow("stored") << "storedDateTime" << morning << "2026-03-04 09:08:07.006";
    QTest::newRow("stored midnight") << "storedDateTime" << midnight << "2026-01-02 00:00:07.000";
    QTest::newRow("stored null") << "storedDateTime" << QDateTime() << "";
    // Years below 1000 pad to four digits, and a year before one keeps its minus and pads to
    // three: -44 becomes -044.
    QTest::newRow("stored short year")
        << "storedDateTime" << QDateTime(QDate(999, 12, 31), QTime(23, 59, 59, 999))
        << "0999-12-31 23:59:59.999";
    QTest::newRow("stored year before one")
        << "storedDateTime" << QDateTime(QDate(-44, 3, 15), QTime(12, 0))
        << "-044-03-15 12:00:00.000";
    const QDateTime shortYear(QDate(999, 12, 31), QTime(23, 59, 59, 999));
    const QDateTime beforeOne(QDate(-44, 3, 15), QTime(0, 5, 6));
    QTest::newRow("date short year") << "date" << shortYear << "12/31/0999";
    QTest::newRow("date year before one") << "date" << beforeOne << "03/15/-044";
    QTest::newRow("dateTime short year") << "dateTime" << shortYear << "12/31/0999 11:59:59 PM";
    QTest::newRow("dateTime year before one")
        << "dateTime" << beforeOne << "03/15/-044 12:05:06 AM";
    QTest::newRow("yearFirstDate short year") << "yearFirstDate" << shortYear << "0999/12/31";
    QTest::newRow("yearFirstDate year before one") << "yearFirstDate" << beforeOne << "-044/03/15";
    QTest::newRow("dateTime24 short year") << "dateTime24" << shortYear << "12/31/0999 23:59";
    QTest::newRow("dateTime24 year before one") << "dateTime24" << beforeOne << "03/15/-044 00:05";
}

void TestSql::dates()
{
    QFETCH(QString, format);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);

    // date and yearFirstDate take a QDate, so their entries pass v.date() and their null rows
    // still expect empty text.
    const QHash<QString, std::function<QString(const QDateTime&)>> formats{
        {"date", [](const QDateTime& v) { return Sql::date(v.date()); }},
        {"dateTime", Sql::dateTime},
        {"yearFirstDate", [](const QDateTime& v) { return Sql::yearFirstDate(v.date()); }},
        {"time24", Sql::time24},
        {"dateTime24", Sql::dateTime24},
        {"storedDateTime", Sql::storedDateTime},
    };
    QCOMPARE(formats.value(format)(value), expected);
}

void TestSql::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // empty when the text must be rejected

    // Accepted slashed text is month/day/four-digit year with one- or two-digit month and day.
    // After exactly one space it may carry H:mm on the 24-hour clock, or h:mm:ss with AM or PM in
    // any letter case. ISO text needs two-digit fields, an optional space or upper-case T,
    // seconds, and one to three fraction digits. Surrounding whitespace, tabs and newlines
    // included, is ignored.
    QTest::newRow("mm/dd/yyyy") << "12/01/2026"
                                << "2026-12-01 00:00:00.000";
    QTest::newRow("m/d/yyyy") << "3/4/2026"
                              << "2026-03-04 00:00:00.000";
    QTest::newRow("PM") << "12/01/2026 07:05:09 PM"
                        << "2026-12-01 19:05:09.000";
    QTest::newRow("short PM") << "3/4/2026 7:05:09 PM"
                              << "2026-03-04 19:05:09.000";
    QTest::newRow("midnight AM") << "01/02/2026 12:00:07 AM"
                                 << "2026-01-02 00:00:07.000";
    QTest::newRow("noon PM") << "01/02/2026 12:30:00 PM"
                             << "2026-01-02 12:30:00.000";
    QTest::newRow("morning AM") << "01/02/2026 09:08:07 AM"
                                << "2026-01-02 09:08:07.000";
    QTest::newRow("lower-case pm") << "01/02/2026 09:08:07 pm"
                                   << "2026-01-02 21:08:07.000";
    QTest::newRow("24-hour") << "12/01/2026 19:05"
                             << "2026-12-01 19:05:00.000";
    QTest::newRow("iso date") << "2026-12-01"
                              << "2026-12-01 00:00:00.000";
    QTest::newRow("iso seconds") << "2026-12-01 19:05:09"
                                 << "2026-12-01 19:05:09.000";
    QTest::newRow("iso ms") << "2026-12-01 19:05:09.042"
                            << "2026-12-01 19:05:09.042";
    // A fraction is read as a decimal part of a second: .5 stores 500 ms, .05 stores 50.
    QTest::newRow("iso short fraction") << "2026-12-01 19:05:09.5"
                                        << "2026-12-01 19:05:09.500";
    QTest::newRow("iso T") << "2026-12-01T19:05:09"
                           << "2026-12-01 19:05:09.000";
    QTest::newRow("iso T ms") << "2026-12-01T19:05:09.042"
                              << "2026-12-01 19:05:09.042";
    QTest::newRow("leap day") << "02/29/2028"
                              << "2028-02-29 00:00:00.000";
    QTest::newRow("padded") << "  12/01/2026  "
                            << "2026-12-01 00:00:00.000";

    // Rejected text gives an invalid QDateTime and no stored text. That covers impossible calendar
    // dates, hours outside their clock, seconds without AM/PM or AM/PM without seconds, years
    // other than four digits, year zero, non-ASCII digits and anything trailing.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("word") << "today"
                          << "";
    QTest::newRow("february 30") << "02/30/2026"
                                 << "";
    QTest::newRow("not a leap year") << "02/29/2027"
                                     << "";
    QTest::newRow("month 13") << "13/01/2026"
                              << "";
    QTest::newRow("iso february 30") << "2026-02-30"
                                     << "";
    QTest::newRow("hour 13 PM") << "01/02/2026 13:00:00 PM"
                                << "";
    // On the 12-hour clock hours run 1 to 12, so 00 AM and 13 PM both fail.
    QTest::newRow("hour 0 AM") << "01/02/2026 00:30:00 AM"
                               << "";
    QTest::newRow("24-hour 24:00") << "01/02/2026 24:00"
                                   << "";
    QTest::newRow("minute 60") << "01/02/2026 10:60"
                               << "";
    QTest::newRow("seconds without AM/PM") << "01/02/2026 10:20:30"
                                           << "";
    QTest::newRow("AM/PM without seconds") << "01/02/2026 10:20 AM"
                                           << "";
    QTest::newRow("two-digit year") << "01/02/26"
                                    << "";
    QTest::newRow("dashed US") << "01-02-2026"
                               << "";
    QTest::newRow("iso one-digit month") << "2026-1-02"
                                         << "";
    QTest::newRow("iso minutes only") << "2026-12-01 19:05"
                                      << "";
    QTest::newRow("iso four-digit fraction") << "2026-12-01 19:05:09.0421"
                                             << "";
    QTest::newRow("trailing text") << "12/01/2026 x"
                                   << "";
    QTest::newRow("non-ASCII digits") << "١٢/٠١/٢٠٢٦"
                                      << "";
    QTest::newRow("one-digit hour, 24-hour") << "01/02/2026 7:05"
                                             << "2026-01-02 07:05:00.000";
    QTest::newRow("mixed-case aM") << "01/02/2026 10:20:30 aM"
                                   << "2026-01-02 10:20:30.000";
    QTest::newRow("iso two-digit fraction") << "2026-12-01 19:05:09.05"
                                            << "2026-12-01 19:05:09.050";
    QTest::newRow("padded with tab and newline") << "\t2026-12-01\n"
                                                 << "2026-12-01 00:00:00.000";
    QTest::newRow("three-digit month") << "012/01/2026"
                                       << "";
    QTest::newRow("five-digit year") << "1/2/20261"
                                     << "";
    QTest::newRow("three-digit year") << "1/2/202"
                                      << "";
    QTest::newRow("year zero") << "0000-01-01"
                               << "";
    // Exactly one space may separate the date from the time.
    QTest::newRow("two spaces before the time") << "01/02/2026  10:20"
                                                << "";
    QTest::newRow("one-digit minute") << "01/02/2026 10:5"
                                      << "";
    QTest::newRow("three-digit hour") << "01/02/2026 010:20"
                                      << "";
    QTest::newRow("no meridiem letter M") << "01/02/2026 10:20:30 A"
                                          << "";
    QTest::newRow("XM") << "01/02/2026 10:20:30 XM"
                        << "";
    QTest::newRow("text after AM") << "01/02/2026 10:20:30 AMX"
                                   << "";
    QTest::newRow("T in the slashed form") << "01/02/2026T10:20"
                                           << "";
    QTest::newRow("iso lower-case t") << "2026-12-01t19:05:09"
                                      << "";
    QTest::newRow("iso point without fraction") << "2026-12-01 19:05:09."
                                                << "";
    QTest::newRow("iso five-digit year") << "02026-12-01"
                                         << "";
    QTest::newRow("iso hour 24") << "2026-12-01 24:00:00"
                                 << "";
    // The ISO form takes no AM/PM.
    QTest::newRow("iso AM") << "2026-12-01 10:00:00 AM"
                            << "";
    QTest::newRow("slash and dash") << "2026/12/01"
                                    << "";
    QTest::newRow("sign") << "+1/02/2026"
                          << "";
}

void TestSql::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // Both paths must agree. One is parsing, then formatting with storedDateTime, whose empty text
    // for an invalid value matches the rejected rows. The other is storedDateTimeOf, which returns
    // no value for those rows.
    const QDateTime parsed = Sql::parseDateTime(text);
    QCOMPARE(parsed.isValid(), !stored.isEmpty());
    QCOMPARE(Sql::storedDateTime(parsed), stored);
    const std::optional<QString> direct = Sql::storedDateTimeOf(text);
    QCOMPARE(direct.has_value(), !stored.isEmpty());
    QCOMPARE(direct.value_or(QString()), stored);
}

void TestSql::roundTrip_data()
{
    QTest::addColumn<QDateTime>("value");

    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 2), QTime(0, 0));
    QTest::newRow("noon") << QDateTime(QDate(2026, 1, 2), QTime(12, 0, 1));
    QTest::newRow("evening") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    QTest::newRow("leap day") << QDateTime(QDate(2028, 2, 29), QTime(6, 7, 8));
}

void TestSql::roundTrip()
{
    QFETCH(QDateTime, value);
    // dateTime drops milliseconds, so whole-second values come back equal. storedDateTime keeps
    // them, so 123 ms are added for the second trip.
    QCOMPARE(Sql::parseDateTime(Sql::dateTime(value)), value);

    const QDateTime withMs = value.addMSecs(123);
    QCOMPARE(Sql::parseDateTime(Sql::storedDateTime(withMs)), withMs);
}

void TestSql::wallTimesStoredAsWritten_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    // Each text names a wall time the zone skips or repeats for daylight saving. It must be stored
    // unchanged, neither moved by an hour nor tied to one of its two readings.
    QTest::newRow("skipped in spring") << QByteArray("Europe/Berlin") << "03/29/2026 02:30"
                                       << "2026-03-29 02:30:00.000";
    QTest::newRow("twice in autumn") << QByteArray("Europe/Berlin") << "2026-10-25 02:30:00"
                                     << "2026-10-25 02:30:00.000";
    QTest::newRow("skipped, 12-hour") << QByteArray("America/New_York") << "03/08/2026 02:15:00 AM"
                                      << "2026-03-08 02:15:00.000";
}

// A date-time argument is stored as the clerk wrote it, whatever the workstation's zone does
// at that hour.
void TestSql::wallTimesStoredAsWritten()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    const SystemZone inZone(zone);
    QCOMPARE(Sql::storedDateTimeOf(text).value_or(QString()), stored);
}

void TestSql::serverClockReadsTheLocalTime_data()
{
    QTest::addColumn<QByteArray>("zone");

    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("east, no daylight saving") << QByteArray("Asia/Manila");
    QTest::newRow("west") << QByteArray("America/New_York");
    QTest::newRow("half hour") << QByteArray("Asia/Kolkata");
}

// The clock's reading is the system's local time: the same moment, and the offset and fields
// the zone gives that moment.
void TestSql::serverClockReadsTheLocalTime()
{
    QFETCH(QByteArray, zone);
    const SystemZone inZone(zone);
    const db::ServerClock clock;
    QDateTime now;
    qint64 before = 0;
    qint64 after = 0;
    // On a thread of its own, so that nothing read in another zone is remembered.
    std::unique_ptr<QThread> reader(QThread::create([&] {
        // before and after bracket the reading, so the clock must report the same moment the
        // system clock gives at that call.
        before = QDateTime::currentMSecsSinceEpoch();
        now = clock.now();
        after = QDateTime::currentMSecsSinceEpoch();
    }));
    reader->start();
    // wait returns true once the thread has finished, and only after that are now, before and
    // after read here.
    QVERIFY(reader->wait());
    QVERIFY(now.toMSecsSinceEpoch() >= before && now.toMSecsSinceEpoch() <= after);
    // fromMSecsSinceEpoch gives the system's local time for that moment. The clock's offset and
    // stored fields must match it, which for Asia/Kolkata means a half-hour offset.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(now.toMSecsSinceEpoch());
    QCOMPARE(now.offsetFromUtc(), local.offsetFromUtc());
    QCOMPARE(Sql::storedDateTime(now), Sql::storedDateTime(local));
}

QTEST_GUILESS_MAIN(TestSql)
#include "tst_sql.moc"
