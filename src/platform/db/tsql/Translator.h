#pragma once

#include "Tokenizer.h"

#include <QDateTime>
#include <QVariantList>
#include <functional>
#include <optional>

namespace db::tsql {

// A stored-procedure call as the department writes it: "Db..name 'a', 0, 'b'" (EXEC optional).
struct ProcedureCall {
    QString database; // empty: the default database
    QString name;
    QVariantList arguments; // text or number; a null QVariant for NULL
};

struct Translation {
    bool isProcedure = false;
    QString sql;               // the SQLite statement, when not a procedure, "?" for each value ...
    QVariantList values;       // ... bound in order
    ProcedureCall call;        // when a procedure
    QList<int> boundArguments; // the arguments of the call that came from its parameters
    QString baseTable;         // "Database.table" of an updatable SELECT
    bool readsClock = false;
};

// A statement with the literals that only carry a value lifted out as parameters. Statements
// that differ only in those values have the same shape and translate alike.
struct Parameterised {
    QString statement;
    Lexemes lexemes; // without the leading and trailing white space and ";"
    QVariantList values;
    QString shape;

    // The statement's tokens, the lifted literals as parameters.
    Tokens tokens() const;
};

// The literals of a statement as its shape was found: which were lifted. Another statement whose
// literal scan reads the same outside the lifted ones, with literals of the same kinds, has the
// same shape and lifts the same literals, unless a number lifted here is not whole there; so its
// values are taken without lexing it.
class ScannedShape {
public:
    // Empty when the scan does not find the literals the lexer found.
    static std::optional<ScannedShape> of(const Parameterised& parameterised,
                                          const LiteralScan& scan);

    // The values `statement` carries, as parameterise() would lift them; empty when it is not of
    // this shape.
    std::optional<QVariantList> valuesOf(const QString& statement, const LiteralScan& scan) const;
    const QString& shape() const { return shape_; }

private:
    QString sample_; // the statement the shape was found for
    QList<Lexeme> literals_;
    QString shape_;
    qsizetype liftedCount_ = 0;
};

// Name of the hidden column that carries an updatable row's identity.
inline constexpr char rowIdColumn[] = "__rowid";

// Turns one statement of the department's T-SQL subset into SQLite SQL, token by token.
// getdate() becomes a literal of the given server time. Throws db::Error naming any construct
// outside the subset.
class Translator {
public:
    static Translation translate(const QString& statement, const QDateTime& serverNow,
                                 bool updatable);
    static Translation translate(const Parameterised& parameterised, const QString& statement,
                                 const QDateTime& serverNow, bool updatable);

    // Throws db::Error on an unterminated string or name.
    static Parameterised parameterise(const QString& statement);
    // The translation of another statement of the same shape, carrying these values.
    static Translation withValues(Translation translation, QVariantList values);

    // The two ways a statement reads the server's clock: getdate() and its 108-style time.
    enum class ClockRead { DateTime, Time };

    // Replaces every read of the clock by what `replacement` gives for it; sets readsClock when
    // there was one.
    static Tokens replacingClock(const Tokens& tokens,
                                 const std::function<Token(ClockRead)>& replacement,
                                 const QString& statement, bool* readsClock);
    // Replaces the reads of the clock by literals of the server time.
    static Tokens withClockLiterals(const Tokens& tokens, const QDateTime& serverNow,
                                    const QString& statement, bool* readsClock);
};

} // namespace db::tsql
