#pragma once

#include "ProcedureLibrary.h"
#include "Translator.h"
#include "db/Dialect.h"
#include "db/ServerClock.h"

#include <QCache>
#include <array>
#include <memory>

namespace db::tsql {

// The department's T-SQL subset on the embedded hospital: statements are translated token by
// token, procedure calls run the stand-in procedures, getdate() reads the folder's clock.
class SqliteEmulation : public Dialect {
public:
    SqliteEmulation(const QString& folder, const ProcedureLibrary& procedures);

    // The file a connection opens as its main database; throws db::Error when the folder does
    // not hold the hospital.
    QString mainFile() const;
    // Attaches the nine databases with rollback journals and sets the busy timeout; throws
    // db::Error on failure.
    void attach(QSqlDatabase& database) const;

    QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString commitStatement() const override { return QStringLiteral("COMMIT"); }
    QString rollbackStatement() const override { return QStringLiteral("ROLLBACK"); }
    Plan plan(const QString& statement, bool updatable, const QSqlDatabase& database) override;
    QVariant toDatabase(const QVariant& value) const override;
    void setDefaultDatabase(QSqlDatabase& database, const QString& name) override;
    ServerClock* serverClock() const override { return clock_.get(); }
    bool isHiddenField(const QString& name) const override;

private:
    // A translation with the stand-in procedure it calls, looked up once for all its calls.
    struct Shaped {
        Translation translation;
        std::shared_ptr<const Procedure> procedure;
    };
    // A statement known by its text: a call binds its arguments anew each time, anything else
    // has its plan made once.
    struct Known {
        Shaped shaped;
        Plan plan;
    };

    // A shape found by its literal scan, with the translation of that shape.
    struct Scanned {
        ScannedShape scannedShape;
        Shaped shaped;
    };

    Plan planOf(const Known& known, bool updatable, const QString& statement);
    Plan procedurePlan(const Shaped& shaped, bool updatable, const QString& statement);
    Known translated(const QString& statement, bool updatable);
    Known parsed(const QString& statement, const LiteralScan& scan, bool updatable);
    std::optional<Known> scannedShape(const QString& statement, const LiteralScan& scan,
                                      bool updatable);
    Known known(Shaped shaped, bool updatable) const;
    Shaped shaped(Translation translation, const QString& statement) const;
    const ServerTime& serverTime();

    static constexpr qsizetype cacheLimit = 512;

    QString folder_;
    const ProcedureLibrary& procedures_;
    std::shared_ptr<ServerClock> clock_;
    QDateTime clockRead_;
    ServerTime clockWritten_;
    // Statements that do not read the clock translate the same way every time, and so do all
    // statements of one shape: by the text first, which spares the parse, then by the shape.
    // The first of each pair is for read-only statements, the second for updatable ones; the
    // least recently used translation goes first.
    std::array<QCache<QString, Known>, 2> byText_{QCache<QString, Known>(cacheLimit),
                                                  QCache<QString, Known>(cacheLimit)};
    std::array<QCache<QString, Shaped>, 2> byShape_{QCache<QString, Shaped>(cacheLimit),
                                                    QCache<QString, Shaped>(cacheLimit)};
    // Before either, a statement of plain text is recognised by the literal scan of its shape,
    // which spares lexing it and lifting its literals.
    std::array<QCache<std::size_t, Scanned>, 2> byScan_{QCache<std::size_t, Scanned>(cacheLimit),
                                                        QCache<std::size_t, Scanned>(cacheLimit)};
};

} // namespace db::tsql
