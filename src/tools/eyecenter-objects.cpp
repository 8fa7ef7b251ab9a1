// Lists the database objects the program uses, from statement trace files, as Markdown.

#include "ObjectList.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <exception>

namespace {

// Each folder argument becomes its *.trace files, sorted by name and without recursing. Any other
// path is kept as given, even one that does not exist, so the later open reports it as unreadable.
QStringList traceFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files.append(path);
            continue;
        }
        for (const QFileInfo& file :
             QDir(path).entryInfoList({QStringLiteral("*.trace")}, QDir::Files, QDir::Name))
            files.append(file.filePath());
    }
    return files;
}

// Lines only in one of the two texts, marked - (only in the file) and + (only generated).
QString differences(const QString& file, const QString& generated)
{
    // A set comparison, not a diff: a line is listed only when it appears nowhere in the other
    // text, so moved or repeated lines show no difference.
    const QStringList was = file.split(QLatin1Char('\n'));
    const QStringList now = generated.split(QLatin1Char('\n'));
    QString text;
    for (const QString& line : was)
        if (!now.contains(line))
            text += QStringLiteral("- ") + line + QLatin1Char('\n');
    for (const QString& line : now)
        if (!was.contains(line))
            text += QStringLiteral("+ ") + line + QLatin1Char('\n');
    return text;
}

int run(const QCommandLineParser& options, QTextStream& out, QTextStream& err)
{
    // The schema and the procedure folders are loaded before any trace, since add works against
    // them.
    ObjectList list(ObjectList::schemaFromScripts(options.value(QStringLiteral("schema"))));
    list.setProcedures(options.value(QStringLiteral("procedures")),
                       options.value(QStringLiteral("ignore-procedures")));
    const QStringList files = traceFiles(options.positionalArguments());
    // No trace files at all is a usage error, with the same exit code 2 as an unreadable file.
    if (files.isEmpty()) {
        err << "No trace files.\n";
        return 2;
    }
    for (const QString& path : files) {
        QFile file(path);
        // The first unreadable file stops the whole run with 2, and nothing is printed.
        if (!file.open(QIODevice::ReadOnly)) {
            err << "Cannot read " << path << "\n";
            return 2;
        }
        for (const QString& statement : ObjectList::acceptedStatements(file))
            list.add(statement);
    }
    const QString generated = list.markdown();
    // Without --check the list is printed. With --check the generated text must equal the file
    // byte for byte once decoded.
    if (!options.isSet(QStringLiteral("check"))) {
        out << generated;
        return 0;
    }
    QFile current(options.value(QStringLiteral("check")));
    // A check file that cannot be opened counts as empty text, so it is reported as not current
    // whenever the generated list is not empty.
    const QString written =
        current.open(QIODevice::ReadOnly) ? QString::fromUtf8(current.readAll()) : QString();
    if (written == generated)
        return 0;
    err << current.fileName() << " is not current; run scripts/objects.sh. Differences:\n"
        << differences(written, generated);
    // Exit codes: 0 when the file is current or the list was printed, 1 when it is stale, 2 for
    // usage and read errors.
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Lists the tables, columns and stored procedures that the statements of "
                       "trace files (or folders of *.trace files) use."));
    options.addHelpOption();
    options.addOptions({
        {QStringLiteral("schema"), QStringLiteral("Folder of the schema scripts."),
         QStringLiteral("dir")},
        {QStringLiteral("procedures"), QStringLiteral("Folder of the stand-in procedures."),
         QStringLiteral("dir")},
        {QStringLiteral("ignore-procedures"),
         QStringLiteral("Folder of procedures whose calls are left out."), QStringLiteral("dir")},
        {QStringLiteral("check"),
         QStringLiteral("Compare with this file instead of printing; fail when it differs."),
         QStringLiteral("file")},
    });
    options.addPositionalArgument(QStringLiteral("traces"),
                                  QStringLiteral("Trace files or folders."));
    // process itself prints help or reports unknown options and ends the program, so run only sees
    // parsed options.
    options.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        return run(options, out, err);
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return 2;
    }
}
