#include "Sql.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

namespace {

struct Decimal {
    bool negative = false;
    QString whole; // no leading zeros, so empty below 1
    QString fraction;
};

// A value within a rounding error of at most four decimals (most amounts) has those digits as
// its 15-significant-digit form: under 1e11 they fit in 15 digits, and the error is far below
// half of the 15th. Read from the scaled whole number, they cost a fraction of writing the double
// out. Rounds them half up at `places` like the digits of the general case.
bool roundFourDecimals(double value, int places, Decimal& result)
{
    const double scaled = std::abs(value) * 10000;
    if (places < 1 || places > 4 || !(std::abs(value) < 1e11) || std::floor(scaled) != scaled)
        return false;
    qint64 step = 1;
    for (int i = places; i < 4; ++i)
        step *= 10;
    const qint64 units = static_cast<qint64>(scaled);
    const qint64 rounded = units / step + (units % step * 2 >= step ? 1 : 0);
    qint64 unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    result.whole = rounded / unit == 0 ? QString() : QString::number(rounded / unit);
    result.fraction = QString::number(rounded % unit).rightJustified(places, QLatin1Char('0'));
    result.negative = value < 0 && rounded != 0;
    return true;
}

// Rounds the value's 15-significant-digit decimal form rather than the binary double, so that
// amounts keyed in as 2.675 round the way the user sees them.
Decimal roundDecimal(double value, int places)
{
    if (!std::isfinite(value))
        value = 0; // statement text has no literal for these
    if (Decimal exact; roundFourDecimals(value, places, exact))
        return exact;

    const QString scientific = QString::number(value, 'e', 14); // [-]d.dddddddddddddde[+-]xx
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    Decimal result;
    result.negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = scientific.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    qsizetype point = scientific.mid(e + 1).toInt() + 1;
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    const qsizetype needed = point + places + 1;
    if (digits.size() < needed)
        digits.append(QString(needed - digits.size(), QLatin1Char('0')));

    const bool roundUp = digits.at(point + places) >= QLatin1Char('5');
    digits.truncate(point + places);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else {
            digits.prepend(QLatin1Char('1'));
            ++point;
        }
    }

    result.whole = digits.left(point);
    result.fraction = digits.mid(point);
    qsizetype firstNonZero = 0;
    while (firstNonZero < result.whole.size() && result.whole.at(firstNonZero) == QLatin1Char('0'))
        ++firstNonZero;
    result.whole.remove(0, firstNonZero);
    if (result.whole.isEmpty() && result.fraction.count(QLatin1Char('0')) == result.fraction.size())
        result.negative = false;
    return result;
}

QString grouped(const QString& whole)
{
    QString text = whole;
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    return text;
}

enum class Grouping { None, Commas };
enum class LeadingZero { Dropped, Kept };

QString twoPlaces(double value, Grouping grouping, LeadingZero leadingZero)
{
    const Decimal d = roundDecimal(value, 2);
    QString whole = grouping == Grouping::Commas ? grouped(d.whole) : d.whole;
    if (whole.isEmpty() && leadingZero == LeadingZero::Kept)
        whole = QStringLiteral("0");
    return (d.negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + d.fraction;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString slashedDate(const QDate& date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(twoDigits(date.month()), twoDigits(date.day()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString clock24(const QTime& time)
{
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

// The value between apostrophes, each of its own doubled; written into one text, as statements
// carry many values.
void appendQuoted(QString& text, QStringView value)
{
    text += QLatin1Char('\'');
    qsizetype from = 0;
    for (qsizetype apostrophe = value.indexOf(QLatin1Char('\'')); apostrophe >= 0;
         apostrophe = value.indexOf(QLatin1Char('\''), from)) {
        text += value.mid(from, apostrophe + 1 - from);
        text += QLatin1Char('\'');
        from = apostrophe + 1;
    }
    text += value.mid(from);
    text += QLatin1Char('\'');
}

// One number zero-padded to its width, the sign counted in it; written digit by digit, as the
// clock is formatted for every procedure call that reads it and a formatting call costs several
// times more.
void appendPadded(QString& text, int value, int width)
{
    char digits[12];
    int count = 0;
    unsigned rest = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (value < 0) {
        text += QLatin1Char('-');
        --width;
    }
    for (int i = count; i < width; ++i)
        text += QLatin1Char('0');
    while (count > 0)
        text += QLatin1Char(digits[--count]);
}

struct Field {
    char before; // the separator written before the number, or none
    int value;
    int width;
};

QString fields(std::initializer_list<Field> list)
{
    QString text;
    text.reserve(24);
    for (const Field& field : list) {
        if (field.before != '\0')
            text += QLatin1Char(field.before);
        appendPadded(text, field.value, field.width);
    }
    return text;
}

int number(const QRegularExpressionMatch& match, int group)
{
    return match.captured(group).toInt();
}

QDateTime parseSlashed(const QRegularExpressionMatch& match)
{
    const QDate date(number(match, 3), number(match, 1), number(match, 2));
    if (!date.isValid())
        return {};
    if (!match.hasCaptured(4))
        return QDateTime(date, QTime(0, 0));

    int hour = number(match, 4);
    if (match.hasCaptured(7)) {
        if (hour < 1 || hour > 12)
            return {};
        const bool pm = match.captured(7).startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime time(hour, number(match, 5), match.hasCaptured(6) ? number(match, 6) : 0);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDateTime parseIso(const QRegularExpressionMatch& match)
{
    const QDate date(number(match, 1), number(match, 2), number(match, 3));
    if (!date.isValid())
        return {};
    if (!match.hasCaptured(4))
        return QDateTime(date, QTime(0, 0));

    // A fraction of a second: ".5" is 500 ms.
    const int ms = match.captured(7).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(number(match, 4), number(match, 5), number(match, 6), ms);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

QString Sql::quote(const QString& value)
{
    QString text;
    text.reserve(value.size() + 2);
    appendQuoted(text, value);
    return text;
}

QString Sql::quoteList(const QStringList& values, const QString& separator)
{
    QString text;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += separator;
        appendQuoted(text, values[i]);
    }
    return text;
}

QString Sql::twoDecimals(double value)
{
    return twoPlaces(value, Grouping::None, LeadingZero::Kept);
}

QString Sql::groupedTwoDecimals(double value)
{
    return twoPlaces(value, Grouping::Commas, LeadingZero::Kept);
}

QString Sql::twoDecimalsNoLeadingZero(double value)
{
    return twoPlaces(value, Grouping::None, LeadingZero::Dropped);
}

QString Sql::groupedTwoDecimalsNoLeadingZero(double value)
{
    return twoPlaces(value, Grouping::Commas, LeadingZero::Dropped);
}

QString Sql::plainNumber(double value)
{
    Decimal d = roundDecimal(value, 4);
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty())
        text += QLatin1Char('.') + d.fraction;
    return text;
}

double Sql::roundMoney(double value)
{
    return twoDecimals(value).toDouble();
}

QString Sql::date(const QDate& date)
{
    return date.isValid() ? slashedDate(date) : QString();
}

QString Sql::dateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    // Built by hand: the locale's AM/PM text differs between workstations.
    const QTime time = dateTime.time();
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return slashedDate(dateTime.date()) + QLatin1Char(' ') + twoDigits(hour12) + QLatin1Char(':') +
           twoDigits(time.minute()) + QLatin1Char(':') + twoDigits(time.second()) +
           (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

QString Sql::yearFirstDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(date.month()), twoDigits(date.day()));
}

QString Sql::time24(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    return fields({{'\0', time.hour(), 2}, {':', time.minute(), 2}, {':', time.second(), 2}});
}

QString Sql::dateTime24(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    return slashedDate(dateTime.date()) + QLatin1Char(' ') + clock24(dateTime.time());
}

QString Sql::storedDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return fields({{'\0', date.year(), 4},
                   {'-', date.month(), 2},
                   {'-', date.day(), 2},
                   {' ', time.hour(), 2},
                   {':', time.minute(), 2},
                   {':', time.second(), 2},
                   {'.', time.msec(), 3}});
}

QDateTime Sql::parseDateTime(const QString& text)
{
    static const QRegularExpression slashed(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})"
                       "(?: ([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}) ([AaPp][Mm]))?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})"
                       "(?:[ T]([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\\.([0-9]{1,3}))?)?$"));

    // Fixed-width text columns come back padded with spaces.
    const QString trimmed = text.trimmed();
    if (const QRegularExpressionMatch match = slashed.match(trimmed); match.hasMatch())
        return parseSlashed(match);
    if (const QRegularExpressionMatch match = iso.match(trimmed); match.hasMatch())
        return parseIso(match);
    return {};
}

} // namespace db
