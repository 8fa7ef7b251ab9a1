/*
 * Holds one field read from the database, either as a plain text or as a QVariant, and converts it
 * to text, numbers, date-times or a variant. Both forms are looked up through text(), so a text
 * converts the same way whichever form holds it. Text in the stored date-time form is rewritten
 * into the sent form, numbers are parsed from text with commas dropped, and integers come from
 * rounding that double.
 */
#include "Value.h"

#include "Sql.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace db {

namespace {

// The embedded database keeps date-times as text in exactly this stored form,
// "dddd-dd-dd dd:dd:dd.ddd" with d an ASCII digit: its separators are checked first, as most
// texts of its length are something else.
bool looksStoredDateTime(const QString& text)
{
    if (text.size() != 23)
        return false;
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    if (data[4] != u'-' || data[7] != u'-' || data[10] != u' ' || data[13] != u':' ||
        data[16] != u':' || data[19] != u'.')
        return false;
    static constexpr qsizetype digits[] = {0,  1,  2,  3,  5,  6,  8,  9, 11,
                                           12, 14, 15, 17, 18, 20, 21, 22};
    // Subtracting '0' in char16_t wraps anything below '0' to a large value, so one comparison
    // rejects characters on both sides of the digit range.
    return std::all_of(std::begin(digits), std::end(digits),
                       [data](qsizetype at) { return char16_t(data[at] - u'0') <= 9; });
}

// "yyyy-MM-dd hh:mm:ss.zzz" as "mm/dd/yyyy hh:mm:ss AM" by moving characters: no clock or
// time-zone work for what is only a change of form.
QString storedAsSentForm(const QString& stored)
{
    const char16_t* from = reinterpret_cast<const char16_t*>(stored.constData());
    const int hour = (from[11] - u'0') * 10 + (from[12] - u'0');
    // Midnight and noon both give 12: hour 00 reads 12 AM, and hour 14 reads 02 PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // Twenty-two units: mm/dd/yyyy (10), a space, hh (2), :mm:ss (6), a space, then AM or PM;
    // every one of them is written below.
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
    // Takes ":mm:ss"; the milliseconds after it are dropped.
    copy(13, 6);
    *out++ = u' ';
    *out++ = hour < 12 ? u'A' : u'P';
    *out = u'M';
    return text;
}

} // namespace

Value::Value(const QVariant& value)
    : value_(value)
{}

Value::Value(QString text)
    : value_(std::move(text))
{}

// The text it holds, if it is text.
inline const QString* Value::text() const
{
    if (const auto* text = std::get_if<QString>(&value_))
        return text;
    // A QVariant holding a QString counts as text as well.
    const auto& variant = std::get<QVariant>(value_);
    return variant.typeId() == QMetaType::QString ? static_cast<const QString*>(variant.constData())
                                                  : nullptr;
}

bool Value::isNull() const
{
    const auto* variant = std::get_if<QVariant>(&value_);
    // The QString form never reads as null, even when empty.
    return variant && variant->isNull();
}

QString Value::toString() const&
{
    if (const QString* text = this->text())
        return looksStoredDateTime(*text) ? storedAsSentForm(*text) : *text;
    return variantAsText();
}

QString Value::toString() &&
{
    // Only the QString form can be moved from; a variant's text is copied by the const overload.
    if (auto* text = std::get_if<QString>(&value_))
        return looksStoredDateTime(*text) ? storedAsSentForm(*text) : std::move(*text);
    return std::as_const(*this).toString();
}

QString Value::variantAsText() const
{
    const auto& variant = std::get<QVariant>(value_);
    if (variant.isNull())
        return {};
    switch (variant.typeId()) {
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(variant.constData()));
    case QMetaType::QDateTime:
        return Sql::dateTime(variant.toDateTime());
    case QMetaType::Double:
        return Sql::plainNumber(variant.toDouble());
    default:
        return variant.toString();
    }
}

double Value::toDouble() const
{
    if (const QString* text = this->text()) {
        QString number = text->trimmed();
        // Thousands separators are dropped, so " 1,234.5 " reads 1234.5; text that still fails to
        // parse reads 0.
        number.remove(QLatin1Char(','));
        bool ok = false;
        const double value = number.toDouble(&ok);
        return ok ? value : 0.0;
    }
    return std::get<QVariant>(value_).toDouble();
}

int Value::toInt() const
{
    return static_cast<int>(toLongLong());
}

qlonglong Value::toLongLong() const
{
    // Rounds half away from zero: 2.5 gives 3 and "-2.5" gives -3, so decimal text also reads as
    // an integer.
    return static_cast<qlonglong>(std::llround(toDouble()));
}

QDateTime Value::toDateTime() const
{
    if (const QString* text = this->text())
        return Sql::parseDateTime(*text);
    const auto& variant = std::get<QVariant>(value_);
    if (variant.typeId() == QMetaType::QDateTime)
        return variant.toDateTime();
    // A date alone is taken at the start of its day.
    if (variant.typeId() == QMetaType::QDate)
        return variant.toDate().startOfDay();
    return Sql::parseDateTime(variant.toString());
}

QVariant Value::variant() const
{
    // The text is returned inside a QVariant, so callers see a single type.
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    return std::get<QVariant>(value_);
}

} // namespace db
