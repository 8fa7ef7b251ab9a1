#include "Value.h"

#include "Sql.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace db {

namespace {

// The embedded database keeps date-times as text in exactly this stored form.
bool looksStoredDateTime(const QString& text)
{
    static constexpr char16_t pattern[] = u"dddd-dd-dd dd:dd:dd.ddd";
    constexpr qsizetype length = std::size(pattern) - 1;
    if (text.size() != length)
        return false;
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < length; ++i) {
        const bool matches =
            pattern[i] == u'd' ? data[i] >= u'0' && data[i] <= u'9' : data[i] == pattern[i];
        if (!matches)
            return false;
    }
    return true;
}

// "yyyy-MM-dd hh:mm:ss.zzz" as "mm/dd/yyyy hh:mm:ss AM" by moving characters: no clock or
// time-zone work for what is only a change of form.
QString storedAsSentForm(const QString& stored)
{
    const char16_t* from = reinterpret_cast<const char16_t*>(stored.constData());
    const int hour = (from[11] - u'0') * 10 + (from[12] - u'0');
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    QString text(22, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto copy = [&](qsizetype at, qsizetype count) {
        out = std::copy_n(from + at, count, out);
    };
    copy(5, 2);
    *out++ = u'/';
    copy(8, 2);
    *out++ = u'/';
    copy(0, 4);
    *out++ = u' ';
    *out++ = char16_t(u'0' + hour12 / 10);
    *out++ = char16_t(u'0' + hour12 % 10);
    copy(13, 6);
    *out++ = u' ';
    *out++ = hour < 12 ? u'A' : u'P';
    *out = u'M';
    return text;
}

} // namespace

Value::Value(QVariant value)
    : value_(std::move(value))
{}

bool Value::isNull() const
{
    return value_.isNull();
}

QString Value::toString() const
{
    // Text is most of what is read: taken straight from the variant (a null reads as a null text).
    if (value_.typeId() == QMetaType::QString) {
        const auto& text = *static_cast<const QString*>(value_.constData());
        return looksStoredDateTime(text) ? storedAsSentForm(text) : text;
    }
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::LongLong)
        return QString::number(*static_cast<const qlonglong*>(value_.constData()));
    if (value_.typeId() == QMetaType::QDateTime)
        return Sql::dateTime(value_.toDateTime());
    if (value_.typeId() == QMetaType::Double)
        return Sql::plainNumber(value_.toDouble());
    return value_.toString();
}

double Value::toDouble() const
{
    if (value_.typeId() == QMetaType::QString) {
        QString text = value_.toString().trimmed();
        text.remove(QLatin1Char(','));
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? number : 0.0;
    }
    return value_.toDouble();
}

int Value::toInt() const
{
    return static_cast<int>(toLongLong());
}

qlonglong Value::toLongLong() const
{
    return static_cast<qlonglong>(std::llround(toDouble()));
}

QDateTime Value::toDateTime() const
{
    if (value_.typeId() == QMetaType::QDateTime)
        return value_.toDateTime();
    if (value_.typeId() == QMetaType::QDate)
        return value_.toDate().startOfDay();
    return Sql::parseDateTime(value_.toString());
}

} // namespace db
