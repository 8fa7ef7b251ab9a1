#include "SqliteStatement.h"

#include "Error.h"

#include <QSqlDriver>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

// Held by another connection: trying again later may succeed. Extended codes keep the primary
// code in the low byte.
Error::Kind kindOf(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Error::Kind::Busy
                                                              : Error::Kind::Refused;
}

// How a value is bound, as Qt's driver binds it. A null text or byte array binds NULL.
enum class Binding { Null, Blob, Int, Double, Int64, Text };

Binding bindingOf(const QVariant& value)
{
    // A variant made null holds a null text or byte array, so these need not ask the variant.
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString*>(value.constData())->isNull() ? Binding::Null
                                                                        : Binding::Text;
    if (value.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray*>(value.constData())->isNull() ? Binding::Null
                                                                           : Binding::Blob;
    if (value.isNull())
        return Binding::Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
        return Binding::Int;
    case QMetaType::Double:
        return Binding::Double;
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return Binding::Int64;
    default:
        return Binding::Text;
    }
}

// Hands `use` the text a value binds as: its own, or Qt's conversion of it.
template <typename Use> auto withText(const QVariant& value, Use use)
{
    if (value.typeId() == QMetaType::QString)
        return use(QStringView(*static_cast<const QString*>(value.constData())));
    return use(QStringView(value.toString()));
}

// A text's UTF-8 takes at most three bytes a UTF-16 unit.
constexpr qsizetype utf8Room(qsizetype units)
{
    return 3 * units;
}

// Four ASCII letters, the first lowest, each taken from its 16 bits.
quint32 narrowed(quint64 four)
{
    four = (four | four >> 8) & 0x0000FFFF0000FFFFULL;
    return quint32(four | four >> 16);
}

// Narrows ASCII up to the next other letter: four at a time, then one.
void asciiRun(const char16_t*& in, const char16_t* end, char*& out)
{
    for (; end - in >= 4; in += 4, out += 4) {
        const quint64 four = qFromLittleEndian<quint64>(in);
        if (four & 0xFF80FF80FF80FF80ULL)
            break;
        qToLittleEndian(narrowed(four), out);
    }
    for (; in != end && *in < 0x80; ++in, ++out)
        *out = char(*in);
}

// One letter beyond ASCII as UTF-8; null for an unpaired surrogate.
char* letter(const char16_t*& in, const char16_t* end, char* out)
{
    char32_t code = *in++;
    if (QChar::isHighSurrogate(code) && in != end && QChar::isLowSurrogate(*in))
        code = QChar::surrogateToUcs4(char16_t(code), *in++);
    else if (QChar::isSurrogate(code))
        return nullptr;
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    static constexpr uchar leads[] = {0, 0xC0, 0xE0, 0xF0};
    *out++ = char(leads[continuations] | code >> (6 * continuations));
    for (int k = continuations - 1; k >= 0; --k)
        *out++ = char(0x80 | ((code >> (6 * k)) & 0x3F));
    return out;
}

// Writes the text's UTF-8 at out, exactly as QString::toUtf8 gives it, and returns its end.
char* encoded(char* out, QStringView text)
{
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = in + text.size();
    char* const start = out;
    while (in != end) {
        asciiRun(in, end, out);
        if (in != end && !(out = letter(in, end, out))) {
            // An unpaired surrogate, which Qt writes its own way.
            const QByteArray bytes = text.toUtf8();
            return std::copy(bytes.cbegin(), bytes.cend(), start);
        }
    }
    return out;
}

// Binds one value at its place; a text is written at out, which moves past it.
int bound(sqlite3_stmt* stmt, int place, const QVariant& value, Binding binding, char*& out)
{
    switch (binding) {
    case Binding::Null:
        return sqlite3_bind_null(stmt, place);
    case Binding::Blob: {
        const auto& bytes = *static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(stmt, place, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_STATIC);
    }
    case Binding::Int:
        return sqlite3_bind_int(stmt, place, value.toInt());
    case Binding::Double:
        return sqlite3_bind_double(stmt, place, value.toDouble());
    case Binding::Int64:
        return sqlite3_bind_int64(stmt, place, value.toLongLong());
    case Binding::Text:
        break;
    }
    char* const text = out;
    out = withText(value, [out](QStringView letters) { return encoded(out, letters); });
    return sqlite3_bind_text(stmt, place, text, static_cast<int>(out - text), SQLITE_STATIC);
}

// The texts of one row decoded into one allocation, each field's QString a share of it: one
// allocation per row instead of one per field. Every text ends in a zero, as a QString's data does.
class RowTexts {
public:
    explicit RowTexts(qsizetype room)
        : buffer_(room, Qt::Uninitialized)
        , end_(buffer_.data())
    {}

    QString add(QByteArrayView utf8)
    {
        QChar* begin = end_;
        end_ = decoded(begin, utf8);
        QString::DataPointer share = buffer_.data_ptr();
        share.setBegin(reinterpret_cast<char16_t*>(begin));
        share.size = end_ - begin;
        *end_++ = QChar();
        return QString(std::move(share));
    }

    // The room a text of this many UTF-8 bytes takes, its zero included.
    static qsizetype room(qsizetype utf8Bytes) { return utf8Bytes + 2; }

private:
    // Well-formed UTF-8, all that the program stores, decoded here; any other text goes whole to
    // the decoder of QString::fromUtf8, which drops a leading byte-order mark and replaces
    // malformed bytes.
    static QChar* decoded(QChar* out, QByteArrayView utf8)
    {
        auto* to = reinterpret_cast<char16_t*>(out);
        if (char16_t* end = ascii(to, utf8))
            return reinterpret_cast<QChar*>(end);
        if (char16_t* end = wellFormed(to, utf8))
            return reinterpret_cast<QChar*>(end);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return decoder.appendToBuffer(out, utf8);
    }

    // A text of ASCII alone, most of what is stored, widened in words of eight or four bytes, the
    // last word overlapping the one before it where the length is not a multiple; null for any
    // other text.
    static char16_t* ascii(char16_t* to, QByteArrayView utf8)
    {
        const auto* in = reinterpret_cast<const uchar*>(utf8.data());
        const qsizetype size = utf8.size();
        if (size >= 8) {
            for (qsizetype at = 0;; at = std::min(at + 8, size - 8)) {
                if (!widenedEight(in + at, to + at))
                    return nullptr;
                if (at == size - 8)
                    return to + size;
            }
        }
        if (size >= 4)
            return widenedFour(in, to) && widenedFour(in + size - 4, to + size - 4) ? to + size
                                                                                    : nullptr;
        for (qsizetype i = 0; i < size; ++i) {
            if (in[i] >= 0x80)
                return nullptr;
            to[i] = in[i];
        }
        return to + size;
    }

    static bool widenedEight(const uchar* in, char16_t* to)
    {
        const quint64 eight = qFromLittleEndian<quint64>(in);
        if (eight & 0x8080808080808080ULL)
            return false;
        qToLittleEndian(widened(quint32(eight)), to);
        qToLittleEndian(widened(quint32(eight >> 32)), to + 4);
        return true;
    }

    static bool widenedFour(const uchar* in, char16_t* to)
    {
        const quint32 four = qFromLittleEndian<quint32>(in);
        if (four & 0x80808080U)
            return false;
        qToLittleEndian(widened(four), to);
        return true;
    }

    // ASCII widened in runs, other letters one sequence at a time; null where the text is not
    // plain well-formed UTF-8.
    static char16_t* wellFormed(char16_t* to, QByteArrayView utf8)
    {
        const auto* in = reinterpret_cast<const uchar*>(utf8.data());
        const uchar* const end = in + utf8.size();
        if (in != end && *in == 0xEF && utf8.startsWith("\xEF\xBB\xBF"))
            return nullptr;
        while (in != end) {
            asciiRun(in, end, to);
            if (in != end && !(in = sequence(in, end, to)))
                return nullptr;
        }
        return to;
    }

    // Widens ASCII up to the next other byte: eight bytes at a time, then four, then one.
    static void asciiRun(const uchar*& in, const uchar* end, char16_t*& to)
    {
        while (end - in >= 8 && widenedEight(in, to)) {
            in += 8;
            to += 8;
        }
        if (end - in >= 4 && widenedFour(in, to)) {
            in += 4;
            to += 4;
        }
        for (; in != end && *in < 0x80; ++in, ++to)
            *to = *in;
    }

    // Four bytes, the first lowest, each spread into 16 bits.
    static quint64 widened(quint32 four)
    {
        quint64 spread = four;
        spread = (spread | spread << 16) & 0x0000FFFF0000FFFFULL;
        return (spread | spread << 8) & 0x00FF00FF00FF00FFULL;
    }

    // One letter of two to four bytes as UTF-16; null for a sequence that is not well-formed:
    // cut short, overlong, a surrogate, beyond U+10FFFF or a stray continuation byte.
    static const uchar* sequence(const uchar* in, const uchar* end, char16_t*& to)
    {
        const uchar lead = *in;
        const qsizetype length = lead < 0xC2   ? 0
                                 : lead < 0xE0 ? 2
                                 : lead < 0xF0 ? 3
                                 : lead < 0xF5 ? 4
                                               : 0;
        if (length == 0 || end - in < length)
            return nullptr;
        char32_t code = lead & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k) {
            if ((in[k] & 0xC0) != 0x80)
                return nullptr;
            code = (code << 6) | (in[k] & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || QChar::isSurrogate(code) || code > QChar::LastValidCodePoint)
            return nullptr;
        if (QChar::requiresSurrogates(code)) {
            *to++ = QChar::highSurrogate(code);
            *to++ = QChar::lowSurrogate(code);
        } else {
            *to++ = char16_t(code);
        }
        return in + length;
    }

    QString buffer_;
    QChar* end_;
};

// Other than text, in the types Qt's driver gives: integers as qlonglong, reals as double, a NULL
// as a null text.
Value valueOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Value(QVariant(static_cast<qlonglong>(sqlite3_value_int64(value))));
    case SQLITE_FLOAT:
        return Value(QVariant(sqlite3_value_double(value)));
    case SQLITE_BLOB:
        return Value(QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)),
                                         sqlite3_value_bytes(value))));
    default: {
        static const Value nullText{QVariant(QMetaType::fromType<QString>())};
        return nullText;
    }
    }
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

SqliteStatement::SqliteStatement(std::shared_ptr<OpenStatements> open, sqlite3* handle,
                                 const QString& sql, bool changesRows, const QString& statement)
    : PreparedStatement(std::move(open), changesRows)
    , handle_(handle)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v3(handle_, text.constData(), static_cast<int>(text.size()),
                                        SQLITE_PREPARE_PERSISTENT, &stmt_, &tail);
    if (code != SQLITE_OK)
        refuse(code, QStringLiteral("Unable to execute statement"), statement);
    if (!QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        close();
        throw Error(QStringLiteral("Unable to execute multiple statements at a time"), statement);
    }
}

SqliteStatement::~SqliteStatement()
{
    close();
}

void SqliteStatement::close()
{
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void SqliteStatement::openedOrThrow(const QString& statement) const
{
    if (!stmt_)
        throw Error(QStringLiteral("The connection is closed."), statement);
}

// Throws with SQLite's message first, as the people reading it see it.
void SqliteStatement::refuse(int code, const QString& description, const QString& statement)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
    reset();
    done_ = true;
    pendingRow_ = false;
    throw Error(message + QLatin1Char(' ') + description, statement, kindOf(code));
}

void SqliteStatement::run(const QVariantList& values, const QString& statement)
{
    openedOrThrow(statement);
    reset();
    bind(values, statement);
    done_ = false;
    pendingRow_ = step(statement);
}

void SqliteStatement::bind(const QVariantList& values, const QString& statement)
{
    if (values.size() != sqlite3_bind_parameter_count(stmt_))
        throw Error(QStringLiteral("Parameter count mismatch"), statement);
    // The same list again (the translation's values are shared): SQLite keeps what is bound.
    if (values.constData() == values_.constData())
        return;
    values_ = values;
    // Every text is written into the kept buffer, sized first so that it does not move under
    // the texts SQLite holds.
    QVarLengthArray<Binding, 64> bindings(values_.size());
    qsizetype room = 0;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        bindings[i] = bindingOf(values_.at(i));
        if (bindings[i] == Binding::Text)
            room += withText(values_.at(i), [](QStringView text) { return utf8Room(text.size()); });
    }
    utf8_.resize(room);
    char* out = utf8_.data();
    for (qsizetype i = 0; i < values_.size(); ++i) {
        const int code = bound(stmt_, static_cast<int>(i + 1), values_.at(i), bindings[i], out);
        if (code != SQLITE_OK) {
            sqlite3_clear_bindings(stmt_);
            values_.clear();
            refuse(code, QStringLiteral("Unable to bind parameters"), statement);
        }
    }
}

// Only a statement stepped since it was last reset has anything to reset.
void SqliteStatement::reset()
{
    if (stmt_ && stepped_)
        sqlite3_reset(stmt_);
    stepped_ = false;
}

bool SqliteStatement::step(const QString& statement)
{
    stepped_ = true;
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        refuse(code, QStringLiteral("Unable to fetch row"), statement);
    done_ = true;
    return false;
}

bool SqliteStatement::returnsColumns() const
{
    return stmt_ && sqlite3_column_count(stmt_) > 0;
}

bool SqliteStatement::next(Row& row, const QString& statement)
{
    openedOrThrow(statement);
    if (done_)
        return false;
    if (!pendingRow_ && !step(statement))
        return false;
    pendingRow_ = false;
    readRow(row);
    return true;
}

// Texts as Qt's driver gives them, the rest as valueOf says.
void SqliteStatement::readRow(Row& row) const
{
    const int width = sqlite3_column_count(stmt_);
    // The statement's own values, read in this thread alone before it steps again: one call to
    // the statement per field instead of one per question asked of it.
    struct Field {
        sqlite3_value* value;
        bool isText;
        QByteArrayView text;
    };
    QVarLengthArray<Field, 32> fields(width);
    qsizetype room = 0;
    for (int i = 0; i < width; ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt_, i);
        fields[i].value = value;
        fields[i].isText = sqlite3_value_type(value) == SQLITE_TEXT;
        if (!fields[i].isText)
            continue;
        fields[i].text = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                        sqlite3_value_bytes(value));
        room += RowTexts::room(fields[i].text.size());
    }
    RowTexts decoded(room);
    row.reserve(width);
    for (const Field& field : fields) {
        if (field.isText)
            row.emplaceBack(decoded.add(field.text));
        else
            row.emplaceBack(valueOf(field.value));
    }
}

void SqliteStatement::finish()
{
    reset();
    done_ = true;
    pendingRow_ = false;
}

// SQLite prepares a statement again by itself when a table it reads changed.
bool SqliteStatement::sameColumnsAsBefore(const Columns&)
{
    const int reprepared = sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0);
    const bool same = reprepared == reprepared_;
    reprepared_ = reprepared;
    return same;
}

QStringList SqliteStatement::columnNames() const
{
    QStringList names;
    const int width = sqlite3_column_count(stmt_);
    for (int i = 0; i < width; ++i)
        names.append(QString::fromUtf8(sqlite3_column_name(stmt_, i)).remove(QLatin1Char('"')));
    return names;
}

} // namespace db
