#pragma once

#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QSet>
#include <QStringList>

// The tables, columns and stored procedures a run's statements use, gathered from statement
// traces, written as a Markdown list for a hospital's database team.
class ObjectList {
public:
    struct Table {
        QString database;
        QString name;
        QStringList columns; // as the schema writes them
    };
    // Tables by "database.table" in lower case.
    using Schema = QHash<QString, Table>;

    // The embedded hospital's tables from its scripts: <dir>/<Database>.sql.
    static Schema schemaFromScripts(const QString& dir);
    // The statements of a trace file that the database accepted, in order.
    static QStringList acceptedStatements(QIODevice& trace);

    explicit ObjectList(Schema schema);

    // Stand-in procedure files: <dir>/<Database>/<name>.sql. Calls of procedures found only in
    // an ignored folder are left out (procedures that exist for tests alone).
    void setProcedures(const QString& dir, const QString& ignoredDir = QString());
    void add(const QString& statement);
    QString markdown() const;

private:
    struct TableUse {
        QSet<QString> kinds; // SELECT, INSERT, UPDATE, DELETE
        QSet<QString> columns;
        bool allColumns = false;
    };
    struct ProcedureUse {
        QString database;
        QString name;
        QSet<int> argumentCounts;
        QMap<int, QSet<QString>> shapes; // by position, from 1
    };

    void addQuery(const QString& statement);
    void addCall(const QString& statement);
    QString procedureFile(const QString& database, const QString& name) const;
    QString tablesMarkdown() const;
    QString proceduresMarkdown() const;

    Schema schema_;
    QHash<QString, QString> procedureFiles_; // "database/name" in lower case -> path
    QSet<QString> ignoredProcedures_;        // "database/name" in lower case
    QMap<QString, TableUse> tables_;         // by "database.table" in lower case
    QMap<QString, ProcedureUse> procedures_; // by "database/name" in lower case
};
