#include "Sql.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The value between apostrophes, each of its own doubled; the size is counted first and the text
// written into place, as statements carry many values.
qsizetype quotedSize(QStringView value)
{
    return value.size() + value.count(QLatin1Char('\'')) + 2;
}

QChar* writeQuoted(QChar* out, QStringView value)
{
    *out++ = QLatin1Char('\'');
    for (const QChar c : value) {
        *out++ = c;
        if (c == QLatin1Char('\''))
            *out++ = c;
    }
    *out++ = QLatin1Char('\'');
    return out;
}

// One number zero-padded to its width, the sign counted in it, written at `out`; returns the end.
char16_t* writePadded(char16_t* out, int value, int width)
{
    char16_t digits[10];
    int count = 0;
    unsigned rest = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (value < 0) {
        *out++ = u'-';
        --width;
    }
    for (int i = count; i < width; ++i)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

struct Field {
    char before; // the separator written before the number, or none
    int value;
    int width;
};

// Written digit by digit into a buffer and appended once, as dates go into most statements and
// the clock into most procedure calls, and a formatting call or a character appended at a time
// costs several times more.
void appendFields(QString& text, std::initializer_list<Field> list)
{
    constexpr qsizetype widest = 12; // a separator, a sign and ten digits
    Q_ASSERT(list.size() <= 8);
    char16_t buffer[8 * widest];
    char16_t* out = buffer;
    for (const Field& field : list) {
        if (field.before != '\0')
            *out++ = static_cast<char16_t>(field.before);
        out = writePadded(out, field.value, field.width);
    }
    text.append(QStringView(buffer, out - buffer));
}

QString fields(std::initializer_list<Field> list)
{
    QString text;
    text.reserve(32);
    appendFields(text, list);
    return text;
}

// "mm/dd/yyyy", then the given fields.
QString slashedDate(const QDate& date, std::initializer_list<Field> after = {})
{
    QString text = fields({{'\0', date.month(), 2}, {'/', date.day(), 2}, {'/', date.year(), 4}});
    appendFields(text, after);
    return text;
}

// Reads the fixed forms of a date-time character by character: every date argument of a
// procedure call passes here, and a regular expression costs several times more.
class DateReader {
public:
    explicit DateReader(QStringView text)
        : text_(text)
    {}

    // A run of ASCII digits of `least` to `most` of them; -1 when it is shorter or longer.
    int digits(int least, int most)
    {
        int value = 0;
        int count = 0;
        for (; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_, ++count)
            if (count < most)
                value = value * 10 + (text_[pos_].unicode() - u'0');
        return count >= least && count <= most ? value : -1;
    }

    // ".5" is 500 ms: one to three digits.
    int milliseconds()
    {
        const qsizetype start = pos_;
        const int value = digits(1, 3);
        const qsizetype count = pos_ - start;
        return value < 0 ? -1 : value * (count == 1 ? 100 : count == 2 ? 10 : 1);
    }

    bool skip(char16_t c)
    {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    // AM, PM or their lower-case forms: 0 for AM, 12 for PM, -1 for anything else.
    int meridiem()
    {
        if (text_.size() - pos_ < 2 || (text_[pos_ + 1] != u'M' && text_[pos_ + 1] != u'm'))
            return -1;
        const char16_t first = text_[pos_].unicode();
        pos_ += 2;
        return first == u'A' || first == u'a' ? 0 : first == u'P' || first == u'p' ? 12 : -1;
    }

    bool atEnd() const { return pos_ == text_.size(); }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    QStringView text_;
    qsizetype pos_ = 0;
};

// A date and a time of day as written, before any time zone is asked about them.
struct WallTime {
    QDate date;
    QTime time;

    bool isValid() const { return date.isValid() && time.isValid(); }
};

// "m/d/yyyy", "m/d/yyyy h:mm" (24-hour) or "m/d/yyyy h:mm:ss AM".
WallTime parseSlashed(DateReader& reader)
{
    const int month = reader.digits(1, 2);
    const int day = reader.skip(u'/') ? reader.digits(1, 2) : -1;
    const int year = reader.skip(u'/') ? reader.digits(4, 4) : -1;
    if (month < 0 || day < 0 || year < 0)
        return {};
    const QDate date(year, month, day);
    if (reader.atEnd())
        return {date, QTime(0, 0)};
    int hour = reader.skip(u' ') ? reader.digits(1, 2) : -1;
    const int minute = reader.skip(u':') ? reader.digits(2, 2) : -1;
    if (hour < 0 || minute < 0)
        return {};
    if (reader.atEnd())
        return {date, QTime(hour, minute)};
    const int second = reader.skip(u':') ? reader.digits(2, 2) : -1;
    const int meridiem = reader.skip(u' ') ? reader.meridiem() : -1;
    if (second < 0 || meridiem < 0 || !reader.atEnd() || hour < 1 || hour > 12)
        return {};
    hour = hour % 12 + meridiem;
    return {date, QTime(hour, minute, second)};
}

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss[.zzz]" with a space or 'T' before the time.
WallTime parseIso(DateReader& reader)
{
    const int year = reader.digits(4, 4);
    const int month = reader.skip(u'-') ? reader.digits(2, 2) : -1;
    const int day = reader.skip(u'-') ? reader.digits(2, 2) : -1;
    if (year < 0 || month < 0 || day < 0)
        return {};
    const QDate date(year, month, day);
    if (reader.atEnd())
        return {date, QTime(0, 0)};
    const bool timeFollows = reader.skip(u' ') || reader.skip(u'T');
    const int hour = timeFollows ? reader.digits(2, 2) : -1;
    const int minute = reader.skip(u':') ? reader.digits(2, 2) : -1;
    const int second = reader.skip(u':') ? reader.digits(2, 2) : -1;
    if (hour < 0 || minute < 0 || second < 0)
        return {};
    if (reader.atEnd())
        return {date, QTime(hour, minute, second)};
    const int ms = reader.skip(u'.') ? reader.milliseconds() : -1;
    if (ms < 0 || !reader.atEnd())
        return {};
    return {date, QTime(hour, minute, second, ms)};
}

// Either form; fixed-width text columns come back padded with spaces.
WallTime parseWallTime(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    DateReader slashed(trimmed);
    if (const WallTime moment = parseSlashed(slashed); moment.isValid())
        return moment;
    DateReader iso(trimmed);
    return parseIso(iso);
}

QString storedFields(const QDate& date, const QTime& time)
{
    return fields({{'\0', date.year(), 4},
                   {'-', date.month(), 2},
                   {'-', date.day(), 2},
                   {' ', time.hour(), 2},
                   {':', time.minute(), 2},
                   {':', time.second(), 2},
                   {'.', time.msec(), 3}});
}

// The common case of plainNumber, by the rule of roundFourDecimals: the digits written from the
// scaled whole number straight into place, the fraction's trailing zeros left out.
std::optional<QString> plainFourDecimals(double value)
{
    const double scaled = std::abs(value) * 10000;
    if (!(std::abs(value) < 1e11) || std::floor(scaled) != scaled)
        return std::nullopt;
    qint64 units = static_cast<qint64>(scaled);
    const bool negative = value < 0 && units != 0;
    int decimals = 4;
    for (; decimals > 0 && units % 10 == 0; --decimals)
        units /= 10;
    char16_t buffer[24];
    char16_t* const end = std::end(buffer);
    char16_t* out = end;
    for (int i = 0; i < decimals; ++i, units /= 10)
        *--out = static_cast<char16_t>(u'0' + units % 10);
    if (decimals > 0)
        *--out = u'.';
    do
        *--out = static_cast<char16_t>(u'0' + units % 10);
    while ((units /= 10) > 0);
    if (negative)
        *--out = u'-';
    return QString(reinterpret_cast<const QChar*>(out), end - out);
}

} // namespace

QString Sql::quote(const QString& value)
{
    QString text(quotedSize(value), Qt::Uninitialized);
    writeQuoted(text.data(), value);
    return text;
}

QString Sql::quoteList(const QStringList& values, const QString& separator)
{
    if (values.isEmpty())
        return {};
    qsizetype size = separator.size() * (values.size() - 1);
    for (const QString& value : values)
        size += quotedSize(value);
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out = std::copy(separator.cbegin(), separator.cend(), out);
        out = writeQuoted(out, values[i]);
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
    if (std::optional<QString> text = plainFourDecimals(value))
        return *std::move(text);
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
    return slashedDate(dateTime.date(),
                       {{' ', hour12, 2}, {':', time.minute(), 2}, {':', time.second(), 2}}) +
           (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

QString Sql::yearFirstDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return fields({{'\0', date.year(), 4}, {'/', date.month(), 2}, {'/', date.day(), 2}});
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
    const QTime time = dateTime.time();
    return slashedDate(dateTime.date(), {{' ', time.hour(), 2}, {':', time.minute(), 2}});
}

QString Sql::storedDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? storedFields(dateTime.date(), dateTime.time()) : QString();
}

std::optional<QString> Sql::storedDateTimeOf(const QString& text)
{
    const WallTime moment = parseWallTime(text);
    if (!moment.isValid())
        return std::nullopt;
    return storedFields(moment.date, moment.time);
}

QDateTime Sql::parseDateTime(const QString& text)
{
    const WallTime moment = parseWallTime(text);
    return moment.isValid() ? QDateTime(moment.date, moment.time) : QDateTime();
}

} // namespace db
