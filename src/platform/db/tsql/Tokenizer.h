#pragma once

#include <QList>
#include <QString>
#include <QVarLengthArray>

namespace db::tsql {

struct Token {
    enum class Kind {
        Word,   // keyword or plain name
        Quoted, // [bracketed] or "double-quoted" name; text holds the name itself
        String, // 'text' (N'text' too); text holds the value, quotes undoubled
        Number,
        Variable,  // @name or @@name
        Symbol,    // operators and punctuation, one token each: ( ) , . ; = <> <= >= != + - * /
        Space,     // white space and comments
        Parameter, // a literal lifted out to be bound; text holds its value, rendered as "?"
    };
    Kind kind;
    QString text;
    QString source; // exactly as written

    bool isWord(const char* word) const;
    bool isSymbol(const char* symbol) const;
    bool isSpace() const { return kind == Kind::Space; }
};

using Tokens = QList<Token>;

// Where a token lies in its statement: finding a statement's shape reads these without making a
// string per token.
struct Lexeme {
    Token::Kind kind;
    bool lifted = false; // when the literal is to be bound
    qsizetype start;
    qsizetype size;
};

using Lexemes = QVarLengthArray<Lexeme, 128>;

// Splits statement text into lexemes; throws db::Error on an unterminated string or name.
Lexemes lex(QStringView statement);

// The 'text' and number literals of a statement, where the lexer would find them, and a hash of
// everything else; one pass that builds nothing. Only text of plain words, numbers, symbols,
// white space and 'text' literals is read: anything else (comments, delimited names, N'text',
// variables, characters beyond ASCII outside text, an unclosed quote) leaves `plain` false.
struct LiteralScan {
    bool plain = false;
    std::size_t hash = 0; // of the text outside the literals and of each literal's kind
    QVarLengthArray<Lexeme, 32> literals;
};

LiteralScan scanLiterals(QStringView statement);

// The value of a 'text' or N'text' literal, its quotes undoubled.
QString stringValue(QStringView source);
// The token a lexeme of `statement` stands for; a lifted one becomes a parameter of `value`.
Token token(const Lexeme& lexeme, const QString& statement, const QString& value = {});

// Splits statement text into tokens; throws db::Error on an unterminated string or name.
Tokens tokenize(const QString& statement);

// Splits a script into its statements at each ";", dropping empty ones.
QList<Tokens> splitStatements(const Tokens& script);

// Writes tokens back as text, strings single-quoted with their apostrophes doubled, names in
// backticks and parameters as "?".
QString render(const Tokens& tokens);

} // namespace db::tsql
