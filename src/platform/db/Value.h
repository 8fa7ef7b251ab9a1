#pragma once

#include <QDateTime>
#include <QVariant>
#include <variant>

namespace db {

// One field of a row. A null reads as empty text, zero or an invalid date.
class Value {
public:
    Value() = default;
    explicit Value(const QVariant& value);
    // Text, as most fields read from the database are: the same as a variant holding it.
    explicit Value(QString text);

    bool isNull() const;
    // Date-times read as "mm/dd/yyyy hh:mm:ss AMPM", the form every date-time is sent in.
    QString toString() const&;
    // The same from a field about to go, as rows.field(i).toString() reads: its text is moved.
    QString toString() &&;
    double toDouble() const;
    int toInt() const;
    qlonglong toLongLong() const;
    QDateTime toDateTime() const;
    QVariant variant() const;

private:
    const QString* text() const;
    QString variantAsText() const;

    std::variant<QVariant, QString> value_;
};

} // namespace db
