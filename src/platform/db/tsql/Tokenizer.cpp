/*
 * Lexes T-SQL two ways. Scanner turns every character into lexemes, each a kind plus a span;
 * token, tokenize, splitStatements and render build on them. LiteralScanner is a cheaper pass for
 * plain text: it records where number and string literals stand and hashes everything else, so
 * statements that differ only in their literals share a hash. A comment, an N'' string, a
 * delimited name, a variable or a non-ASCII character makes it give up.
 */
#include "Tokenizer.h"

#include "db/Error.h"

#include <algorithm>
#include <array>

namespace db::tsql {

namespace {

// '#' starts a word, so "#visits" lexes as one word, not as a symbol and a word.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

class Scanner {
public:
    explicit Scanner(QStringView text)
        : text_(text)
    {}

    // Every character falls in exactly one lexeme, and comments come back as Space.
    Lexemes run()
    {
        Lexemes lexemes;
        while (pos_ < text_.size()) {
            const qsizetype start = pos_;
            const Token::Kind kind = next();
            lexemes.append({kind, false, start, pos_ - start});
        }
        return lexemes;
    }

private:
    // Past the end gives a null QChar, which matches no test, so lookahead needs no bounds check.
    QChar at(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }

    [[noreturn]] void fail(const QString& message) const { throw Error(message, text_.toString()); }

    Token::Kind next()
    {
        const QChar c = text_[pos_];
        if (c.isSpace())
            return space();
        if (c == QLatin1Char('-') && at(pos_ + 1) == QLatin1Char('-'))
            return lineComment();
        if (c == QLatin1Char('/') && at(pos_ + 1) == QLatin1Char('*'))
            return blockComment();
        if (c == QLatin1Char('\''))
            return string();
        if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && at(pos_ + 1) == QLatin1Char('\'')) {
            ++pos_;
            return string();
        }
        if (c == QLatin1Char('['))
            return delimited(QLatin1Char(']'));
        if (c == QLatin1Char('"'))
            return delimited(QLatin1Char('"'));
        if (c.isDigit() || (c == QLatin1Char('.') && at(pos_ + 1).isDigit()))
            return number();
        if (c == QLatin1Char('@'))
            return variable();
        if (isWordStart(c))
            return word();
        return symbol();
    }

    Token::Kind space()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        return Token::Kind::Space;
    }

    Token::Kind lineComment()
    {
        while (pos_ < text_.size() && text_[pos_] != QLatin1Char('\n'))
            ++pos_;
        return Token::Kind::Space;
    }

    Token::Kind blockComment()
    {
        const qsizetype end = text_.indexOf(QLatin1String("*/"), pos_ + 2);
        if (end < 0)
            fail(QStringLiteral("Unterminated comment"));
        pos_ = end + 2;
        return Token::Kind::Space;
    }

    // In 'it''s' the first quote found is followed by another, so the scan skips both and ends at
    // the last quote.
    Token::Kind string()
    {
        ++pos_;
        for (;;) {
            const qsizetype quote = text_.indexOf(QLatin1Char('\''), pos_);
            if (quote < 0)
                fail(QStringLiteral("Unclosed quotation mark in the statement"));
            pos_ = quote + 1;
            if (at(pos_) != QLatin1Char('\''))
                return Token::Kind::String;
            ++pos_;
        }
    }

    // The first closing character ends the name; token() strips both delimiters.
    Token::Kind delimited(QChar close)
    {
        const qsizetype end = text_.indexOf(close, pos_ + 1);
        if (end < 0)
            fail(QStringLiteral("Unclosed name delimiter %1").arg(text_[pos_]));
        pos_ = end + 1;
        return Token::Kind::Quoted;
    }

    // Digits and points are taken without checking their form, so "1.2.3" is one number.
    Token::Kind number()
    {
        while (at(pos_).isDigit() || at(pos_) == QLatin1Char('.'))
            ++pos_;
        return Token::Kind::Number;
    }

    // '@' is allowed inside, so "@@server_now" lexes as one variable.
    Token::Kind variable()
    {
        ++pos_;
        while (isWordPart(at(pos_)) || at(pos_) == QLatin1Char('@'))
            ++pos_;
        return Token::Kind::Variable;
    }

    Token::Kind word()
    {
        while (isWordPart(at(pos_)))
            ++pos_;
        return Token::Kind::Word;
    }

    // One of <> <= >= != || or a single character; compared character by character, as every
    // statement has many symbols.
    Token::Kind symbol()
    {
        const char16_t first = text_[pos_].unicode();
        const char16_t second = at(pos_ + 1).unicode();
        const bool pair = (first == u'<' && (second == u'>' || second == u'=')) ||
                          ((first == u'>' || first == u'!') && second == u'=') ||
                          (first == u'|' && second == u'|');
        pos_ += pair ? 2 : 1;
        return Token::Kind::Symbol;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// What the scan needs to know of an ASCII character.
enum CharClass : quint8 {
    WordStart = 1, // a letter, '_' or '#'
    WordPart = 2,  // those, a digit or '$'
    Digit = 4,
    Plain = 8, // white space or a symbol that starts no comment, name or variable by itself
};

// Plain covers every ASCII character except letters, digits, '_', '#', quotes, '[' and '@'; it
// includes '$', '-', '/' and '.', which run() checks for comments and leading-point numbers.
constexpr std::array<quint8, 128> charClasses()
{
    std::array<quint8, 128> classes{};
    for (char16_t c = 0; c < 128; ++c) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        const bool start = letter || c == u'_' || c == u'#';
        classes[c] = (start ? WordStart : 0) | (start || digit || c == u'$' ? WordPart : 0) |
                     (digit ? Digit : 0);
        if (!start && !digit && c != u'\'' && c != u'[' && c != u'"' && c != u'@')
            classes[c] |= Plain;
    }
    return classes;
}

constexpr std::array<quint8, 128> classes = charClasses();

// The lexer's rules for the characters of plain text, without recording its tokens: a word is
// skipped whole so that its digits are not taken for a number.
class LiteralScanner {
public:
    explicit LiteralScanner(QStringView text)
        : text_(text)
        , begin_(text.utf16())
        , end_(begin_ + text.size())
        , p_(begin_)
    {}

    // '[', '"', '@', non-ASCII and an unclosed quote reach the last branch and end the scan.
    // Example: in "SELECT * FROM t WHERE id = 42", a Number is recorded at 27 with size 2, and "id
    // = 43" hashes the same.
    LiteralScan run()
    {
        LiteralScan scan;
        while (p_ < end_) {
            const char16_t c = *p_;
            const quint8 kind = c < 128 ? classes[c] : 0;
            if (kind & Plain) {
                if ((c == u'-' && next() == u'-') || (c == u'/' && next() == u'*'))
                    return {};
                if (c == u'.' && isDigit(next()))
                    literal(scan, Token::Kind::Number, numberEnd());
                else
                    mix(*p_++);
            } else if (kind & Digit) {
                literal(scan, Token::Kind::Number, numberEnd());
            } else if (kind & WordStart) {
                if ((c == u'N' || c == u'n') && next() == u'\'')
                    return {};
                word();
            } else if (c != u'\'' || !literal(scan, Token::Kind::String, closingQuote())) {
                return {};
            }
        }
        scan.plain = true;
        scan.hash = hash_;
        return scan;
    }

private:
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    char16_t next() const { return p_ + 1 < end_ ? p_[1] : u'\0'; }

    // FNV-1a; a literal mixes in its kind, beyond any character's value.
    void mix(char32_t value) { hash_ = (hash_ ^ value) * 1099511628211u; }

    bool literal(LiteralScan& scan, Token::Kind kind, const char16_t* end)
    {
        if (!end)
            return false;
        scan.literals.append({kind, false, p_ - begin_, end - p_});
        // 0x10000 exceeds every UTF-16 unit, so a literal never hashes like a character, and its
        // text is left out.
        mix(0x10000 + static_cast<char32_t>(kind));
        p_ = end;
        return true;
    }

    // Just past the quote that closes the text opened at p_; null when none does.
    const char16_t* closingQuote() const
    {
        // Same rule as Scanner::string: a quote followed by a quote is skipped as a pair.
        qsizetype i = p_ - begin_ + 1;
        for (;;) {
            const qsizetype quote = text_.indexOf(QLatin1Char('\''), i);
            if (quote < 0)
                return nullptr;
            if (quote + 1 >= text_.size() || begin_[quote + 1] != u'\'')
                return begin_ + quote + 1;
            i = quote + 2;
        }
    }

    const char16_t* numberEnd() const
    {
        const char16_t* p = p_;
        while (p < end_ && (isDigit(*p) || *p == u'.'))
            ++p;
        return p;
    }

    // The first character is already a WordStart; the loop stops at the first non-ASCII character,
    // which run() then rejects.
    void word()
    {
        do
            mix(*p_++);
        while (p_ < end_ && *p_ < 128 && (classes[*p_] & WordPart));
    }

    QStringView text_;
    const char16_t* begin_;
    const char16_t* end_;
    const char16_t* p_;
    std::size_t hash_ = 14695981039346656037u;
};

} // namespace

bool Token::isWord(const char* word) const
{
    return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(const char* symbol) const
{
    return kind == Kind::Symbol && text == QLatin1String(symbol);
}

Lexemes lex(QStringView statement)
{
    return Scanner(statement).run();
}

LiteralScan scanLiterals(QStringView statement)
{
    return LiteralScanner(statement).run();
}

// A leading N goes before the quotes are stripped. Example: N'it''s' becomes it''s, then it's:
// each pass copies up to and including a quote and skips its double.
QString stringValue(QStringView source)
{
    if (source.front() != QLatin1Char('\''))
        source = source.mid(1);
    source = source.mid(1, source.size() - 2);
    // Empty text is a value, not NULL.
    if (source.isEmpty())
        return QStringLiteral("");
    qsizetype quote = source.indexOf(QLatin1Char('\''));
    if (quote < 0)
        return source.toString();
    QString value;
    value.reserve(source.size());
    for (qsizetype from = 0;; quote = source.indexOf(QLatin1Char('\''), from)) {
        if (quote < 0)
            return value += source.mid(from);
        value += source.mid(from, quote + 1 - from);
        from = quote + 2;
    }
}

// A lifted lexeme becomes a Parameter carrying its value. Spaces and comments become one " ",
// which render collapses.
Token token(const Lexeme& lexeme, const QString& statement, const QString& value)
{
    const QString source = statement.mid(lexeme.start, lexeme.size);
    if (lexeme.lifted)
        return {Token::Kind::Parameter, value, source};
    switch (lexeme.kind) {
    case Token::Kind::Space:
        return {lexeme.kind, QStringLiteral(" "), source};
    case Token::Kind::String:
        return {lexeme.kind, stringValue(source), source};
    case Token::Kind::Quoted:
        return {lexeme.kind, source.mid(1, source.size() - 2), source};
    default:
        return {lexeme.kind, source, source};
    }
}

Tokens tokenize(const QString& statement)
{
    const Lexemes lexemes = lex(statement);
    Tokens tokens;
    tokens.reserve(lexemes.size());
    for (const Lexeme& lexeme : lexemes)
        tokens.append(token(lexeme, statement));
    return tokens;
}

// The list starts with one empty entry so that text before the first ';' has a place; a ';' inside
// a string or a name does not split. Entries of only space, such as after a final ';', are
// dropped.
QList<Tokens> splitStatements(const Tokens& script)
{
    QList<Tokens> list{Tokens()};
    for (const Token& token : script) {
        if (token.isSymbol(";"))
            list.append(Tokens());
        else
            list.last().append(token);
    }
    list.removeIf([](const Tokens& tokens) {
        return std::all_of(tokens.begin(), tokens.end(),
                           [](const Token& t) { return t.isSpace(); });
    });
    return list;
}

// Runs of space render as one, and strings are quoted again with their inner quotes doubled.
// [First Name] becomes `First Name`, and parameters become "?" in token order.
QString render(const Tokens& tokens)
{
    QString text;
    bool afterSpace = false;
    for (const Token& token : tokens) {
        if (token.isSpace() && afterSpace)
            continue;
        afterSpace = token.isSpace();
        switch (token.kind) {
        case Token::Kind::String:
            text += QLatin1Char('\'') +
                    QString(token.text).replace(QLatin1Char('\''), QLatin1String("''")) +
                    QLatin1Char('\'');
            break;
        case Token::Kind::Quoted:
            // SQLite would take a "name" that matches no column for text; `name` stays a name.
            text += QLatin1Char('`') +
                    QString(token.text).replace(QLatin1Char('`'), QLatin1String("``")) +
                    QLatin1Char('`');
            break;
        case Token::Kind::Parameter:
            text += QLatin1Char('?');
            break;
        default:
            text += token.text;
        }
    }
    return text;
}

} // namespace db::tsql
