/*
 * Turns one T-SQL statement into either SQL for the embedded database with bound values, or a
 * stored-procedure call. Translator::parameterise lexes and trims the text, lifts literals that
 * carry only a value into a value list, and records the statement's shape. Translator::translate
 * rebuilds tokens from those lexemes and replaces clock reads with text literals. It then rewrites
 * names, ISNULL, TOP and TRUNCATE through StatementRewriter and renders the result, or splits a
 * call into procedure name, database and arguments. ScannedShape checks a later statement against
 * a sampled one of the same shape and pulls out its values, which withValues can put into an
 * existing Translation in place of the old ones.
 */
#include "Translator.h"

#include "db/Error.h"
#include "db/Sql.h"

#include <QSet>
#include <algorithm>
#include <cstring>

namespace db::tsql {

namespace {

using Kind = Token::Kind;

Token word(const QString& text)
{
    return {Kind::Word, text, text};
}

Token symbol(const QString& text)
{
    return {Kind::Symbol, text, text};
}

// One blank token; it separates the words of an inserted LIMIT clause and of the inserted row-id
// column.
Token space()
{
    return {Kind::Space, QStringLiteral(" "), QStringLiteral(" ")};
}

// A name that is not a plain word is written delimited, so that a bracketed name holding SQL
// stays a name.
bool isPlainName(const QString& name)
{
    // Only letters, digits (as QChar classifies them, any script) and underscores count; a space,
    // dot or any other character makes the name delimited.
    return std::all_of(name.begin(), name.end(),
                       [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

// Used for the parts that qualify the inserted rowid, so an alias or table part that needs
// delimiting is written as a Quoted token.
Token plainOrDelimited(const QString& name)
{
    return {isPlainName(name) ? Kind::Word : Kind::Quoted, name, name};
}

// The text is the value itself; withClockLiterals uses this so a clock read becomes a quoted text
// literal when rendered.
Token stringLiteral(const QString& value)
{
    return {Kind::String, value, value};
}

// Index of the next token at or after `from` that is not white space, or tokens.size().
qsizetype significant(const Tokens& tokens, qsizetype from)
{
    // Returns tokens.size() when only white space remains, so callers check the index against the
    // size before reading it.
    while (from < tokens.size() && tokens[from].isSpace())
        ++from;
    return from;
}

bool isName(const Token& token)
{
    return token.kind == Kind::Word || token.kind == Kind::Quoted;
}

// Throws db::Error with the construct named and the whole statement attached; never returns, so
// callers need no code after it.
[[noreturn]] void unsupported(const QString& construct, const QString& statement)
{
    throw Error(QStringLiteral("The embedded database does not support %1").arg(construct),
                statement);
}

const QSet<QString>& unsupportedFunctions()
{
    // Refused only when written as a call, that is a plain word followed by '('; the name is
    // compared in lower case, and the same word without '(' passes as a name.
    static const QSet<QString> names = {
        QStringLiteral("datediff"),
        QStringLiteral("dateadd"),
        QStringLiteral("datepart"),
        QStringLiteral("datename"),
        QStringLiteral("getutcdate"),
        QStringLiteral("sysdatetime"),
        QStringLiteral("len"),
        QStringLiteral("charindex"),
        QStringLiteral("patindex"),
        QStringLiteral("left"),
        QStringLiteral("right"),
        QStringLiteral("str"),
        QStringLiteral("space"),
        QStringLiteral("replicate"),
        QStringLiteral("stuff"),
        QStringLiteral("newid"),
        QStringLiteral("scope_identity"),
        QStringLiteral("object_id"),
        QStringLiteral("year"),
        QStringLiteral("month"),
        QStringLiteral("day"),
        QStringLiteral("datalength"),
        QStringLiteral("iif"),
        QStringLiteral("choose"),
        QStringLiteral("format"),
        QStringLiteral("reverse"),
        QStringLiteral("isnumeric"),
        QStringLiteral("isdate"),
    };
    return names;
}

const QSet<QString>& unsupportedKeywords()
{
    // Refused wherever they appear as a plain word, call or not; a delimited name with the same
    // text is not refused, as only Word tokens are checked.
    static const QSet<QString> names = {
        QStringLiteral("output"),  QStringLiteral("apply"), QStringLiteral("pivot"),
        QStringLiteral("unpivot"), QStringLiteral("merge"), QStringLiteral("percent"),
        QStringLiteral("ties"),
    };
    return names;
}

// First words that send a statement down the SQL path: LiteralLifter::sqlStatement in parameterise
// and translateSql in translate.
constexpr QLatin1String sqlStatementWords[] = {
    QLatin1String("select"), QLatin1String("insert"),   QLatin1String("update"),
    QLatin1String("delete"), QLatin1String("truncate"),
};

// First words of statements refused outright; a first name in neither list is taken as the name of
// a procedure to call.
constexpr QLatin1String otherStatementWords[] = {
    QLatin1String("declare"),   QLatin1String("set"),   QLatin1String("create"),
    QLatin1String("drop"),      QLatin1String("alter"), QLatin1String("use"),
    QLatin1String("if"),        QLatin1String("begin"), QLatin1String("commit"),
    QLatin1String("rollback"),  QLatin1String("while"), QLatin1String("print"),
    QLatin1String("grant"),     QLatin1String("with"),  QLatin1String("return"),
    QLatin1String("raiserror"), QLatin1String("bulk"),  QLatin1String("dbcc"),
};

template <std::size_t N> bool isOneOf(QStringView word, const QLatin1String (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words), [word](QLatin1String w) {
        // The size test skips the case-insensitive comparison for words of another length.
        return word.size() == w.size() && word.compare(w, Qt::CaseInsensitive) == 0;
    });
}

// The text between the lifted literals, each of them a mark; its size counted first and the
// pieces copied into place.
QString shapeOf(const Parameterised& statement)
{
    const Lexemes& lexemes = statement.lexemes;
    const QChar* text = statement.statement.constData();
    // Needs at least one lexeme; parameterise returns before calling this when trimming leaves
    // none.
    const qsizetype begin = lexemes.first().start;
    const qsizetype end = lexemes.last().start + lexemes.last().size;
    // Example: for "a = 12" with 12 lifted, begin 0 and end 6 give 6, less 1 for the two-character
    // literal, so the shape is "a = " plus one U+0001 mark, 5 characters.
    qsizetype size = end - begin;
    for (const Lexeme& lexeme : lexemes)
        size -= lexeme.lifted ? lexeme.size - 1 : 0;
    QString shape(size, Qt::Uninitialized);
    QChar* out = shape.data();
    qsizetype from = begin;
    for (const Lexeme& lexeme : lexemes) {
        if (!lexeme.lifted)
            continue;
        // Copies the unlifted text up to this literal, then writes a single mark in its place.
        out = std::copy(text + from, text + lexeme.start, out);
        *out++ = QChar(u'\u0001');
        from = lexeme.start + lexeme.size;
    }
    // The text after the last lifted literal, up to the end of the last lexeme.
    std::copy(text + from, text + end, out);
    return shape;
}

bool isSqlStatement(Token::Kind kind, QStringView word)
{
    // Only a Word counts, so a delimited [select] is a name, not a statement word.
    return kind == Kind::Word && isOneOf(word, sqlStatementWords);
}

bool isOtherStatement(Token::Kind kind, QStringView word)
{
    return kind == Kind::Word && isOneOf(word, otherStatementWords);
}

// Source text of a parenthesised group starting at `open`, for error messages.
QString groupSource(const Tokens& tokens, qsizetype open, qsizetype* close)
{
    QString text;
    // Depth starts at the '(' found at `open`; *close gets the index of the matching ')', or
    // tokens.size() when the group never closes, and then the text runs to the end.
    int depth = 0;
    qsizetype i = open;
    for (; i < tokens.size(); ++i) {
        text += tokens[i].source;
        if (tokens[i].isSymbol("("))
            ++depth;
        else if (tokens[i].isSymbol(")") && --depth == 0)
            break;
    }
    if (close)
        *close = i;
    return text;
}

// A dotted name "Db..object", "Db.dbo.object", "a.b" starting at `start`: its segments.
QStringList namePath(const Tokens& tokens, qsizetype start, qsizetype* end)
{
    QStringList segments{tokens[start].text};
    qsizetype i = start + 1;
    // Each '.' followed by a name adds that name; a '.' followed by another '.' adds an empty
    // segment. For example, Db..object gives Db, an empty segment and object. A '.' followed by
    // neither ends the path, and *end points at that '.' so the caller copies it.
    while (i < tokens.size() && tokens[i].isSymbol(".")) {
        if (i + 1 < tokens.size() && isName(tokens[i + 1])) {
            segments.append(tokens[i + 1].text);
            i += 2;
        } else if (i + 1 < tokens.size() && tokens[i + 1].isSymbol(".")) {
            segments.append(QString());
            i += 1;
        } else {
            break;
        }
    }
    *end = i;
    return segments;
}

// Drops the owner part: Db..object and Db.dbo.object both name Db.object.
QStringList withoutOwner(QStringList segments, const QString& statement)
{
    // One or two segments hold no owner. Db.dbo.object and Db..object both become Db, object;
    // Db.sales.object throws for the owner; four or more segments with a second part that is not
    // dbo throw for the linked server named by the first.
    if (segments.size() < 3)
        return segments;
    const QString owner = segments[1];
    if (owner.isEmpty() || owner.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
        segments.removeAt(1);
    else if (segments.size() > 3)
        unsupported(QStringLiteral("the linked server name '%1'").arg(segments[0]), statement);
    else
        unsupported(QStringLiteral("the owner name '%1'").arg(owner), statement);
    return segments;
}

void appendPath(Tokens& out, const QStringList& segments, const Tokens& tokens, qsizetype start)
{
    for (qsizetype s = 0; s < segments.size(); ++s) {
        if (s > 0)
            out.append(symbol(QStringLiteral(".")));
        // Each segment is a copy of the path's first token, so only its text and kind change; a
        // segment is Quoted when the path began delimited or the segment is not a plain name.
        Token name = tokens[start];
        name.text = segments[s];
        name.kind =
            name.kind == Kind::Quoted || !isPlainName(segments[s]) ? Kind::Quoted : Kind::Word;
        out.append(name);
    }
}

// Walks a statement's tokens once, copying them to out_ while it refuses unsupported constructs,
// turns ISNULL into IFNULL and TOP n into a trailing LIMIT n, and drops owner parts of dotted
// names. It also records the first FROM outside parentheses: its place in out_, the table after it
// and that table's alias, which translateSql needs for updatable selects. Call run before reading
// the accessors.
class StatementRewriter {
public:
    StatementRewriter(const Tokens& tokens, const QString& statement)
        : in_(tokens)
        , statement_(statement)
    {}

    Tokens run()
    {
        // limits_ holds one pending LIMIT per parenthesis depth; this entry is the top level,
        // closed after the last token so its LIMIT lands at the very end.
        limits_.append(QString());
        for (i_ = 0; i_ < in_.size(); ++i_)
            step(in_[i_]);
        closeLimit();
        return out_;
    }

    QString firstTable() const { return firstTable_; }
    qsizetype fromIndex() const { return fromIndex_; }
    QString fromAlias() const { return fromAlias_; }

private:
    void step(const Token& token)
    {
        // Checked on every token before anything else: variables, #temporary tables, a second
        // statement after ';', and backticks all throw.
        if (token.kind == Kind::Variable)
            unsupported(QStringLiteral("the variable %1").arg(token.text), statement_);
        if (token.kind == Kind::Word && token.text.startsWith(QLatin1Char('#')))
            unsupported(QStringLiteral("the temporary table %1").arg(token.text), statement_);
        if (token.isSymbol(";"))
            unsupported(QStringLiteral("several statements in one"), statement_);
        // SQLite would read a backtick as the start of a name and could end a text inside it.
        if (token.isSymbol("`"))
            unsupported(QStringLiteral("the character `"), statement_);
        // The '+' itself is still copied below; it is refused only when text stands on either side
        // of it.
        if (token.isSymbol("+"))
            checkNotConcatenation();
        // A ')' closes its own depth's LIMIT before the ')' is copied, so a TOP inside a subquery
        // yields "(SELECT x FROM t LIMIT 1)"; a stray ')' at top level pops nothing.
        if (token.isSymbol("(")) {
            limits_.append(QString());
        } else if (token.isSymbol(")") && limits_.size() > 1) {
            closeLimit();
            limits_.removeLast();
        }
        if (isName(token))
            name();
        else
            out_.append(token);
    }

    void checkNotConcatenation()
    {
        // The token before comes from the output and the one after from the input; clock reads are
        // already String tokens here, so GETDATE() + 1 is refused too.
        const bool stringBefore = !out_.isEmpty() && lastSignificant().kind == Kind::String;
        const qsizetype after = significant(in_, i_ + 1);
        const bool stringAfter = after < in_.size() && in_[after].kind == Kind::String;
        if (stringBefore || stringAfter)
            unsupported(QStringLiteral("text joined with +"), statement_);
    }

    const Token& lastSignificant() const
    {
        // Walks back only to index 1; when every later token is white space, the first token is
        // returned whatever its kind. Callers make sure out_ is not empty.
        for (qsizetype k = out_.size() - 1; k > 0; --k)
            if (!out_[k].isSpace())
                return out_[k];
        return out_.first();
    }

    void name()
    {
        const Token& token = in_[i_];
        const QString lower = token.text.toLower();
        const qsizetype next = significant(in_, i_ + 1);
        // A call is a plain word whose next significant token is '('.
        const bool call = token.kind == Kind::Word && next < in_.size() && in_[next].isSymbol("(");
        if (token.kind == Kind::Word && unsupportedKeywords().contains(lower))
            unsupported(token.text.toUpper(), statement_);
        // For ISNULL only the name is replaced; the '(' and the arguments are copied by the
        // following steps.
        if (call && functionCall(lower))
            return;
        // TOP is a row limit only right after SELECT or DISTINCT; anywhere else it passes through
        // as a name.
        if (token.isWord("top") && afterSelect()) {
            top();
            return;
        }
        if (token.isWord("with") && next < in_.size() && in_[next].isSymbol("("))
            unsupported(QStringLiteral("the table hint %1").arg(groupSource(in_, next, nullptr)),
                        statement_);
        // Every other name, keyword or not, goes through the dotted-path handling; a single word
        // is a path of one segment.
        qsizetype end = 0;
        const QStringList segments = withoutOwner(namePath(in_, i_, &end), statement_);
        // Only the first FROM outside parentheses is noted, and before it is appended, so
        // fromIndex_ is the index of the FROM token itself in out_.
        if (token.isWord("from") && fromIndex_ < 0 && limits_.size() == 1)
            noteFrom();
        appendPath(out_, segments, in_, i_);
        // end is the index after the path's last segment; one less because run's loop increments
        // i_.
        i_ = end - 1;
    }

    // True when the function named at i_ was rewritten.
    bool functionCall(const QString& lower)
    {
        if (unsupportedFunctions().contains(lower))
            unsupported(lower + QLatin1Char('('), statement_);
        if (lower != QLatin1String("isnull"))
            return false;
        out_.append(word(QStringLiteral("ifnull")));
        return true;
    }

    bool afterSelect() const
    {
        if (out_.isEmpty())
            return false;
        const Token& before = lastSignificant();
        return before.isWord("select") || before.isWord("distinct");
    }

    void top()
    {
        // Example: for SELECT TOP (5) a, k moves to '(', then 5, then ')', the limit becomes 5,
        // and i_ lands just before 'a'. The spaces after TOP's operand are dropped while the one
        // before TOP is kept. A variable or expression instead of a number throws.
        qsizetype k = significant(in_, i_ + 1);
        const bool parenthesised = k < in_.size() && in_[k].isSymbol("(");
        if (parenthesised)
            k = significant(in_, k + 1);
        if (k >= in_.size() || in_[k].kind != Kind::Number)
            unsupported(QStringLiteral("TOP without a number"), statement_);
        // The number's text is kept for this depth and written out when the depth closes; a later
        // TOP at the same depth replaces it.
        limits_.last() = in_[k].text;
        if (parenthesised) {
            k = significant(in_, k + 1);
            if (k >= in_.size() || !in_[k].isSymbol(")"))
                unsupported(QStringLiteral("TOP with an expression"), statement_);
        }
        i_ = significant(in_, k + 1) - 1;
    }

    void closeLimit()
    {
        // Appends " LIMIT n" and clears the entry, so each depth's limit is written at most once.
        if (limits_.last().isEmpty())
            return;
        out_.append({space(),
                     word(QStringLiteral("LIMIT")),
                     space(),
                     {Kind::Number, limits_.last(), limits_.last()}});
        limits_.last().clear();
    }

    void noteFrom()
    {
        // Recorded even when no table name follows, so an updatable select can still have its row
        // id inserted before FROM.
        fromIndex_ = out_.size();
        qsizetype k = significant(in_, i_ + 1);
        if (k >= in_.size() || !isName(in_[k]))
            return;
        qsizetype end = 0;
        // The table name with the owner dropped, joined with '.': FROM Db..T gives "Db.T".
        firstTable_ = withoutOwner(namePath(in_, k, &end), statement_).join(QLatin1Char('.'));
        k = significant(in_, end);
        if (k < in_.size() && in_[k].isWord("as"))
            k = significant(in_, k + 1);
        // Words that can follow the table without being an alias; any other name there, after an
        // optional AS, is taken as the alias.
        static const QSet<QString> notAlias = {
            QStringLiteral("where"),  QStringLiteral("order"), QStringLiteral("group"),
            QStringLiteral("join"),   QStringLiteral("inner"), QStringLiteral("left"),
            QStringLiteral("right"),  QStringLiteral("cross"), QStringLiteral("union"),
            QStringLiteral("having"), QStringLiteral("outer"), QStringLiteral("full"),
        };
        if (k < in_.size() && isName(in_[k]) && !notAlias.contains(in_[k].text.toLower()))
            fromAlias_ = in_[k].text;
    }

    const Tokens& in_;
    const QString& statement_;
    Tokens out_;
    // Index into in_ of the token being handled; TOP handling and dotted names move it forward.
    qsizetype i_ = 0;
    // One pending LIMIT number per open parenthesis depth, the last being the innermost; an empty
    // entry means no TOP at that depth.
    QStringList limits_;
    QString firstTable_;
    QString fromAlias_;
    // -1 until the first top-level FROM has been seen.
    qsizetype fromIndex_ = -1;
};

// Reads one procedure argument at k and leaves k on its last token. A leading '-' or '+' must
// precede a number and becomes part of its text: "- 5" gives "-5", "+5" gives "5". Text and bound
// parameters give their text, NULL gives an invalid QVariant, other names give their text, and
// variables or anything else throw.
QVariant argumentValue(const Tokens& tokens, qsizetype& k, const QString& statement)
{
    QString sign;
    if (tokens[k].isSymbol("-") || tokens[k].isSymbol("+")) {
        sign = tokens[k].text == QLatin1String("-") ? QStringLiteral("-") : QString();
        k = significant(tokens, k + 1);
        if (k >= tokens.size() || tokens[k].kind != Kind::Number)
            unsupported(QStringLiteral("an argument expression"), statement);
    }
    const Token& token = tokens[k];
    switch (token.kind) {
    case Kind::String:
    case Kind::Parameter:
        return token.text;
    case Kind::Number:
        return QVariant(sign + token.text);
    case Kind::Word:
    case Kind::Quoted:
        return token.isWord("null") ? QVariant() : QVariant(token.text);
    case Kind::Variable:
        unsupported(QStringLiteral("the named argument %1").arg(token.text), statement);
    default:
        unsupported(QStringLiteral("the argument '%1'").arg(token.source), statement);
    }
}

// Splits a call into procedure name, database and arguments. Example: Db..proc 'a', 2 gives name
// proc, database Db and the arguments a and "2"; dbo.proc gives no database. The argument index of
// each Parameter token is appended to boundArguments so withValues can replace that argument
// later.
ProcedureCall procedureCall(const Tokens& tokens, qsizetype start, const QString& statement,
                            QList<int>* boundArguments)
{
    qsizetype end = 0;
    QStringList path = withoutOwner(namePath(tokens, start, &end), statement);
    ProcedureCall call;
    call.name = path.takeLast();
    call.database = path.value(0);
    // A two-part name whose first part is dbo is owner and procedure, not database and procedure.
    if (path.size() == 1 && path[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
        call.database.clear();
    // Each pass reads one argument, then expects a ',' or the end; anything else between arguments
    // throws.
    for (qsizetype k = significant(tokens, end); k < tokens.size(); k = significant(tokens, k)) {
        if (tokens[k].kind == Kind::Parameter)
            boundArguments->append(static_cast<int>(call.arguments.size()));
        call.arguments.append(argumentValue(tokens, k, statement));
        k = significant(tokens, k + 1);
        if (k < tokens.size() && !tokens[k].isSymbol(","))
            unsupported(QStringLiteral("'%1' between procedure arguments").arg(tokens[k].source),
                        statement);
        if (k < tokens.size())
            ++k;
    }
    return call;
}

// The value a literal carries; none for a number that is not whole.
QVariant literalValue(Token::Kind kind, QStringView source)
{
    // Example: a Number "12" gives 12, while "1.5" or a value beyond qlonglong gives none, so such
    // a literal is not lifted, and in valuesOf the match fails.
    if (kind == Kind::String)
        return stringValue(source);
    bool whole = false;
    const qlonglong number = source.toLongLong(&whole);
    return whole ? QVariant(number) : QVariant();
}

// Which literals of a statement carry nothing but a value, so that a bound parameter in their
// place leaves the result as it was: text and whole numbers compared with something, tested
// BETWEEN, or listed in VALUES (...) and IN (...). Everything else stays written in: the select
// list (its text names unnamed columns), ORDER BY positions, TOP, LIKE patterns, type sizes and
// operands of arithmetic or joined text. Reads the lexemes in place: every statement sent passes
// here.
class LiteralLifter {
public:
    // Holds references into the Parameterised. lift marks lexemes and appends their values in
    // lexeme order, the order Parameterised::tokens relies on when it hands the values back out.
    explicit LiteralLifter(Parameterised& statement)
        : text_(statement.statement)
        , lexemes_(statement.lexemes)
        , values_(statement.values)
    {}

    void sqlStatement()
    {
        // A stack of groups, one per open parenthesis. A '(' after VALUES or IN starts a value
        // list. SELECT starts a select list and ends any value list at its depth, so IN (SELECT
        // ...) lists nothing. FROM ends the select list. Each other lexeme outside a select list
        // is offered to liftIfValue, and an unmatched ')' never pops the outermost group.
        QVarLengthArray<Group, 16> groups{Group()};
        for (qsizetype i = 0; i < lexemes_.size(); ++i) {
            if (isSymbol(i, "(")) {
                const qsizetype before = previous(i);
                const Group& outer = groups.last();
                groups.append({false,
                               before >= 0 && (isWord(before, "values") || isWord(before, "in")),
                               outer.selectList || outer.inSelectList});
            } else if (isSymbol(i, ")") && groups.size() > 1) {
                groups.removeLast();
            } else if (isWord(i, "select")) {
                groups.last().selectList = true;
                groups.last().valueList = false;
            } else if (isWord(i, "from")) {
                groups.last().selectList = false;
            } else if (!groups.last().selectList && !groups.last().inSelectList) {
                liftIfValue(i, groups.last());
            }
        }
    }

    void procedureCall()
    {
        // Every text literal after the first lexeme is lifted, while numbers stay written in;
        // index 0 is the procedure name or EXEC word.
        for (qsizetype i = 1; i < lexemes_.size(); ++i)
            if (lexemes_[i].kind == Kind::String)
                lift(i, stringValue(source(i)));
    }

private:
    // Flags for one parenthesis depth of a SQL statement while lifting.
    struct Group {
        bool selectList = false;
        bool valueList = false;
        // Within parentheses of a select list, a subquery's text included: it names the column.
        bool inSelectList = false;
    };

    QStringView source(qsizetype i) const
    {
        // A view of the lexeme's text inside the statement, so matching reads the statement in
        // place.
        return QStringView(text_).mid(lexemes_[i].start, lexemes_[i].size);
    }

    template <std::size_t N> bool isSymbol(qsizetype i, const char (&symbol)[N]) const
    {
        // N - 1 leaves out the string literal's terminating NUL; symbols match exactly, words
        // below ignore case.
        return lexemes_[i].kind == Kind::Symbol && lexemes_[i].size == N - 1 &&
               source(i) == QLatin1String(symbol, N - 1);
    }

    template <std::size_t N> bool isWord(qsizetype i, const char (&word)[N]) const
    {
        return lexemes_[i].kind == Kind::Word && lexemes_[i].size == N - 1 &&
               source(i).compare(QLatin1String(word, N - 1), Qt::CaseInsensitive) == 0;
    }

    bool isComparison(qsizetype i) const
    {
        static constexpr QLatin1String comparisons[] = {
            QLatin1String("="), QLatin1String("<>"), QLatin1String("!="), QLatin1String("<"),
            QLatin1String(">"), QLatin1String("<="), QLatin1String(">="),
        };
        // Any of the seven comparison operators, matched on the whole symbol text.
        return lexemes_[i].kind == Kind::Symbol &&
               std::find(std::begin(comparisons), std::end(comparisons), source(i)) !=
                   std::end(comparisons);
    }

    qsizetype previous(qsizetype i) const
    {
        // Nearest lexeme before i that is not white space, or -1.
        do
            --i;
        while (i >= 0 && lexemes_[i].kind == Kind::Space);
        return i;
    }

    qsizetype following(qsizetype i) const
    {
        // Nearest lexeme after i that is not white space, or lexemes_.size().
        do
            ++i;
        while (i < lexemes_.size() && lexemes_[i].kind == Kind::Space);
        return i;
    }

    bool isLiteral(qsizetype i) const
    {
        return lexemes_[i].kind == Kind::String || lexemes_[i].kind == Kind::Number;
    }

    void liftIfValue(qsizetype i, const Group& group)
    {
        // Lifted only when the literal sits in a value position and literalValue gives a value for
        // it.
        if (!isLiteral(i) || !placedAsValue(i, group))
            return;
        QVariant value = literalValue(lexemes_[i].kind, source(i));
        if (value.isValid())
            lift(i, std::move(value));
    }

    bool placedAsValue(qsizetype i, const Group& group) const
    {
        // 1e5 and 0x1F are a number and a word written together.
        if (i + 1 < lexemes_.size() &&
            (lexemes_[i + 1].kind == Kind::Word || lexemes_[i + 1].kind == Kind::Number))
            return false;
        // A symbol after the literal other than ')' or ',' keeps it written in: in "x = 5 AND y"
        // the 5 is lifted, while in "x = 5 + y" the '+' after it keeps it, so the rewriter still
        // sees the String operands of '+'.
        const qsizetype after = following(i);
        if (after < lexemes_.size() && lexemes_[after].kind == Kind::Symbol &&
            !isSymbol(after, ")") && !isSymbol(after, ","))
            return false;
        const qsizetype before = previous(i);
        // A literal with nothing significant before it is never lifted.
        if (before < 0)
            return false;
        if (isComparison(before))
            return true;
        // In VALUES (1, 'a') and IN (1, 2), each element after '(' or ',' is lifted.
        if (group.valueList && (isSymbol(before, "(") || isSymbol(before, ",")))
            return true;
        // Example: in "x BETWEEN 1 AND 5" the 1 follows BETWEEN, and the 5 follows the AND that
        // closesBetween matches through 1 back to BETWEEN.
        return isWord(before, "between") || (isWord(before, "and") && closesBetween(before));
    }

    // True when the AND at `andIndex` is the one of "BETWEEN literal AND".
    bool closesBetween(qsizetype andIndex) const
    {
        // Only a literal low bound is recognised, so in BETWEEN y AND 5 the 5 stays written in.
        const qsizetype low = previous(andIndex);
        if (low < 0 || !isLiteral(low))
            return false;
        const qsizetype between = previous(low);
        return between >= 0 && isWord(between, "between");
    }

    void lift(qsizetype i, QVariant value)
    {
        lexemes_[i].lifted = true;
        values_.append(std::move(value));
    }

    const QString& text_;
    Lexemes& lexemes_;
    QVariantList& values_;
};

// Without the white space before and the white space and ";" after.
void trim(Parameterised& statement)
{
    // Trailing white space and ';' lexemes are removed repeatedly, so "x ; ;" loses all four, and
    // then leading white space goes; a statement of only these ends with no lexemes.
    Lexemes& lexemes = statement.lexemes;
    const auto isSemicolon = [&statement](const Lexeme& lexeme) {
        return lexeme.kind == Kind::Symbol && lexeme.size == 1 &&
               statement.statement[lexeme.start] == QLatin1Char(';');
    };
    while (!lexemes.isEmpty() &&
           (lexemes.last().kind == Kind::Space || isSemicolon(lexemes.last())))
        lexemes.removeLast();
    qsizetype leading = 0;
    while (leading < lexemes.size() && lexemes[leading].kind == Kind::Space)
        ++leading;
    lexemes.remove(0, leading);
}

Translation translateSql(Tokens tokens, const QString& statement, const QDateTime& serverNow,
                         bool updatable)
{
    // TRUNCATE TABLE t is rewritten in place to DELETE FROM t, keeping the white space between;
    // TRUNCATE without TABLE throws.
    if (tokens.first().isWord("truncate")) {
        const qsizetype table = significant(tokens, 1);
        if (table >= tokens.size() || !tokens[table].isWord("table"))
            unsupported(QStringLiteral("TRUNCATE without TABLE"), statement);
        tokens.replace(0, word(QStringLiteral("DELETE")));
        tokens.replace(table, word(QStringLiteral("FROM")));
    }
    Translation result;
    // Clock reads become text literals before rewriting, and readsClock is set when any is found.
    const Tokens timed =
        Translator::withClockLiterals(tokens, serverNow, statement, &result.readsClock);
    StatementRewriter rewriter(timed, statement);
    Tokens out = rewriter.run();
    // For a SELECT opened for update, the row id of the first FROM table is added as an extra
    // column just before FROM. Example: SELECT a FROM Db..T x becomes SELECT a , x.rowid AS
    // rowIdColumn FROM Db.T x. Without an alias, the table's own parts qualify it: Db.T.rowid.
    if (updatable) {
        if (!tokens.first().isWord("select") || rewriter.fromIndex() < 0)
            throw Error(QStringLiteral("Only a SELECT from a table can be opened for update"),
                        statement);
        result.baseTable = rewriter.firstTable();
        const QStringList owner = rewriter.fromAlias().isEmpty()
                                      ? result.baseTable.split(QLatin1Char('.'))
                                      : QStringList{rewriter.fromAlias()};
        Tokens identity = {symbol(QStringLiteral(",")), space()};
        for (const QString& part : owner)
            identity << plainOrDelimited(part) << symbol(QStringLiteral("."));
        identity << word(QStringLiteral("rowid")) << space() << word(QStringLiteral("AS"))
                 << space() << word(QLatin1String(rowIdColumn)) << space();
        // out_ is only ever appended to after FROM is noted, so fromIndex still points at FROM,
        // and inserting at rising positions keeps the inserted tokens in order.
        for (qsizetype k = 0; k < identity.size(); ++k)
            out.insert(rewriter.fromIndex() + k, identity[k]);
    }
    result.sql = render(out);
    return result;
}

} // namespace

Tokens Translator::withClockLiterals(const Tokens& tokens, const QDateTime& serverNow,
                                     const QString& statement, bool* readsClock)
{
    return replacingClock(
        tokens,
        [&serverNow](ClockRead read) {
            // A DateTime read becomes serverNow formatted by Sql::storedDateTime, and a Time read
            // becomes it formatted by Sql::time24, both as text literals.
            return stringLiteral(read == ClockRead::DateTime ? Sql::storedDateTime(serverNow)
                                                             : Sql::time24(serverNow));
        },
        statement, readsClock);
}

Tokens Translator::replacingClock(const Tokens& tokens,
                                  const std::function<Token(ClockRead)>& replacement,
                                  const QString& statement, bool* readsClock)
{
    // Copies the tokens, replacing CURRENT_TIMESTAMP, a GETDATE() call with empty parentheses, and
    // the two CONVERT forms below; every other CONVERT call throws. *readsClock is only ever set
    // to true here, never cleared.
    Tokens out;
    out.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const qsizetype open = significant(tokens, i + 1);
        const bool call =
            token.kind == Kind::Word && open < tokens.size() && tokens[open].isSymbol("(");
        // CURRENT_TIMESTAMP needs no parentheses; GETDATE counts as a clock read only when called.
        if (token.isWord("current_timestamp") || (call && token.isWord("getdate"))) {
            qsizetype close = open;
            if (call)
                groupSource(tokens, open, &close);
            // In an empty call, the ')' is the first significant token after '('; anything before
            // it is an argument.
            if (call && close != significant(tokens, open + 1))
                unsupported(QStringLiteral("getdate with arguments"), statement);
            out.append(replacement(ClockRead::DateTime));
            *readsClock = true;
            i = call ? close : i;
        } else if (call && token.isWord("convert")) {
            qsizetype close = 0;
            const QString source = groupSource(tokens, open, &close);
            QString compact = source;
            // Only ' ' is removed, so apart from spaces and letter case the group must be written
            // exactly as one of these forms.
            compact.remove(QLatin1Char(' '));
            static const QStringList timeForms = {QStringLiteral("(varchar,getdate(),108)"),
                                                  QStringLiteral("(varchar(8),getdate(),108)")};
            if (!timeForms.contains(compact, Qt::CaseInsensitive))
                unsupported(token.text + source, statement);
            out.append(replacement(ClockRead::Time));
            *readsClock = true;
            // Skips to the ')' that closes the CONVERT group.
            i = close;
        } else {
            out.append(token);
        }
    }
    return out;
}

Translation Translator::translate(const QString& statement, const QDateTime& serverNow,
                                  bool updatable)
{
    // Lexes and lifts the statement first, then translates from those lexemes.
    return translate(parameterise(statement), statement, serverNow, updatable);
}

Parameterised Translator::parameterise(const QString& statement)
{
    // lex throws db::Error on an unterminated string or name before any lifting.
    Parameterised result{statement, lex(statement), {}, {}};
    trim(result);
    const Lexemes& lexemes = result.lexemes;
    if (lexemes.isEmpty())
        return result;
    const Lexeme& first = lexemes.first();
    const QStringView firstWord = QStringView(statement).mid(first.start, first.size);
    // Room for every literal, the most that can be lifted.
    result.values.reserve(std::count_if(lexemes.begin(), lexemes.end(), [](const Lexeme& lexeme) {
        return lexeme.kind == Kind::String || lexeme.kind == Kind::Number;
    }));
    LiteralLifter lifter(result);
    // The first word picks the lifter. SQL statement words lift by position; a name that is not
    // another statement word is a procedure call. Otherwise nothing is lifted, and translate
    // refuses the statement.
    if (isSqlStatement(first.kind, firstWord))
        lifter.sqlStatement();
    else if ((first.kind == Kind::Word || first.kind == Kind::Quoted) &&
             !isOtherStatement(first.kind, firstWord))
        lifter.procedureCall();
    result.shape = shapeOf(result);
    return result;
}

Tokens Parameterised::tokens() const
{
    Tokens tokens;
    tokens.reserve(lexemes.size());
    qsizetype lifted = 0;
    for (const Lexeme& lexeme : lexemes)
        tokens.append(
            token(lexeme, statement, lexeme.lifted ? values[lifted++].toString() : QString()));
    return tokens;
}

Translation Translator::translate(const Parameterised& parameterised, const QString& statement,
                                  const QDateTime& serverNow, bool updatable)
{
    const Tokens tokens = parameterised.tokens();
    if (tokens.isEmpty())
        throw Error(QStringLiteral("The statement is empty"), statement);
    const Token& first = tokens.first();
    // A statement must begin with a name; a symbol, number or literal first throws.
    if (!isName(first))
        unsupported(QStringLiteral("a statement beginning with '%1'").arg(first.source), statement);
    if (isSqlStatement(first.kind, first.text)) {
        Translation result = translateSql(tokens, statement, serverNow, updatable);
        // The values lifted by parameterise become the statement's bound values; the SQL itself
        // holds "?" in their places.
        result.values = parameterised.values;
        return result;
    }
    if (isOtherStatement(first.kind, first.text))
        unsupported(QStringLiteral("the statement %1").arg(first.text.toUpper()), statement);
    Translation result;
    result.isProcedure = true;
    // EXEC or EXECUTE is optional, so a bare procedure name also makes a call.
    const bool exec = first.isWord("exec") || first.isWord("execute");
    const qsizetype start = exec ? significant(tokens, 1) : 0;
    if (start >= tokens.size() || !isName(tokens[start]))
        unsupported(QStringLiteral("EXEC without a procedure name"), statement);
    result.call = procedureCall(tokens, start, statement, &result.boundArguments);
    return result;
}

Translation Translator::withValues(Translation translation, QVariantList values)
{
    // For SQL the list replaces the values whole.
    if (!translation.isProcedure) {
        translation.values = std::move(values);
        return translation;
    }
    // For a procedure, the k-th value goes to the argument recorded k-th in boundArguments, so
    // values needs at least as many entries as boundArguments.
    for (qsizetype k = 0; k < translation.boundArguments.size(); ++k)
        translation.call.arguments[translation.boundArguments[k]] = std::move(values[k]);
    return translation;
}

std::optional<ScannedShape> ScannedShape::of(const Parameterised& parameterised,
                                             const LiteralScan& scan)
{
    ScannedShape result;
    result.sample_ = parameterised.statement;
    result.shape_ = parameterised.shape;
    const Lexemes& lexemes = parameterised.lexemes;
    const Lexeme* lexeme = lexemes.begin();
    // Pairs each literal found by scanLiterals with the lexeme at the same start, size and kind,
    // moving through the lexemes in order, and copies whether it was lifted. A literal the lexer
    // split differently gives no shape, because the scan could not then stand in for lexing this
    // statement.
    for (Lexeme literal : scan.literals) {
        lexeme = std::find_if(lexeme, lexemes.end(),
                              [&literal](const Lexeme& l) { return l.start >= literal.start; });
        if (lexeme == lexemes.end() || lexeme->start != literal.start ||
            lexeme->size != literal.size || lexeme->kind != literal.kind)
            return std::nullopt;
        literal.lifted = lexeme->lifted;
        result.liftedCount_ += literal.lifted ? 1 : 0;
        result.literals_.append(literal);
    }
    // The lifted literals found must be exactly those whose values parameterise kept.
    if (result.liftedCount_ != parameterised.values.size())
        return std::nullopt;
    return result;
}

// Compares the text between the lifted literals and takes each lifted literal's value; a literal
// left written in is part of that text.
std::optional<QVariantList> ScannedShape::valuesOf(const QString& statement,
                                                   const LiteralScan& scan) const
{
    // The new statement needs as many literals as the sample, and each must be of the same kind in
    // the same order.
    if (scan.literals.size() != literals_.size())
        return std::nullopt;
    // Pieces of the two texts, from one lifted literal to the next, compared character by
    // character.
    const auto same = [&statement, this](qsizetype from, qsizetype to, qsizetype sampleFrom,
                                         qsizetype sampleTo) {
        return to - from == sampleTo - sampleFrom &&
               std::memcmp(statement.constData() + from, sample_.constData() + sampleFrom,
                           (to - from) * sizeof(QChar)) == 0;
    };
    QVariantList values;
    values.reserve(liftedCount_);
    // Both texts are compared from their very start, white space included.
    qsizetype from = 0;
    qsizetype sampleFrom = 0;
    for (qsizetype i = 0; i < literals_.size(); ++i) {
        const Lexeme& known = literals_[i];
        const Lexeme& literal = scan.literals[i];
        if (literal.kind != known.kind)
            return std::nullopt;
        // A literal left written in is not compared on its own; it lies inside the piece compared
        // at the next lifted literal or at the end.
        if (!known.lifted)
            continue;
        // Example: sample "x = 1" with 1 lifted and new statement "x = 22": the pieces "x = "
        // match, 22 is read and both tails are empty, giving {22}; "x = 22 " fails on the tail.
        if (!same(from, literal.start, sampleFrom, known.start))
            return std::nullopt;
        QVariant value =
            literalValue(literal.kind, QStringView(statement).mid(literal.start, literal.size));
        if (!value.isValid())
            return std::nullopt;
        values.append(std::move(value));
        from = literal.start + literal.size;
        sampleFrom = known.start + known.size;
    }
    // The text after the last lifted literal must match too, so a statement that differs only
    // after its values is rejected.
    if (!same(from, statement.size(), sampleFrom, sample_.size()))
        return std::nullopt;
    return values;
}

} // namespace db::tsql
