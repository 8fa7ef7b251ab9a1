/*
 * Implements the eyecenter-sql command line. run parses the arguments into Options, then does one
 * of four things: prints help, prints the version, creates a hospital in the folder, or opens the
 * embedded database there and runs each statement in turn. Statements come from -Q options or,
 * when there are none, from the non-blank lines of the input stream. Each result set is read fully
 * into strings before printing, so the table layout can size every column to its widest cell.
 * Argument errors end with exit code 2, creation failures and db::Error with 1.
 */
#include "SqlConsole.h"

#include "HospitalCreator.h"
#include "db/Connection.h"
#include "db/Error.h"

#include <QCommandLineParser>
#include <algorithm>
#include <stdexcept>

namespace {

// A field stays bare unless it holds a comma, quote, CR or LF. Otherwise it is wrapped in quotes
// and each inner quote is doubled, so a"b,c becomes "a""b,c".
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Everything run needs from the command line. folder may be empty only when help or version is
// set, which parse checks.
struct Options {
    QString folder;
    QString size;
    QStringList statements;
    bool create = false;
    bool reset = false;
    bool csv = false;
    bool help = false;
    bool version = false;
};

// The option descriptions --help shows.
struct Parser {
    // The body runs after every member option has been built, because members are initialised
    // before the constructor body, so addOptions registers finished options.
    Parser()
    {
        parser.setApplicationDescription(
            QStringLiteral("The embedded hospital's console: creates a hospital in a folder, or "
                           "runs statements of the department's SQL on one and prints their "
                           "rows."));
        parser.addOptions({help, version, data, statement, size, create, reset, csv});
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help.")};
    const QCommandLineOption version{QStringLiteral("version"),
                                     QStringLiteral("Shows the program's version.")};
    const QCommandLineOption data{QStringLiteral("data"),
                                  QStringLiteral("The hospital's folder (required)."),
                                  QStringLiteral("DIR")};
    const QCommandLineOption statement{
        QStringLiteral("Q"),
        QStringLiteral("A statement to run; repeatable. Without any, statements are read from "
                       "standard input, one a line."),
        QStringLiteral("statement")};
    // The fourth argument is the default value, so value() gives demo when --size is absent.
    const QCommandLineOption size{QStringLiteral("size"),
                                  QStringLiteral("The size --create makes: demo or bench."),
                                  QStringLiteral("size"), QStringLiteral("demo")};
    const QCommandLineOption create{QStringLiteral("create"),
                                    QStringLiteral("Creates a hospital in the folder.")};
    const QCommandLineOption reset{QStringLiteral("reset"),
                                   QStringLiteral("With --create: replaces a hospital there.")};
    const QCommandLineOption csv{QStringLiteral("csv"),
                                 QStringLiteral("Prints rows as CSV with a header row.")};
};

// Throws std::invalid_argument on anything it does not know.
Options parse(Parser& p, const QStringList& arguments)
{
    // QCommandLineParser::parse treats the first element as the program name, so a name is put in
    // front of the given arguments.
    if (!p.parser.parse(QStringList{QStringLiteral("eyecenter-sql")} + arguments))
        throw std::invalid_argument(p.parser.errorText().toStdString());
    // Statements come only through -Q or standard input, so any bare word is an error rather than
    // a statement.
    if (!p.parser.positionalArguments().isEmpty())
        throw std::invalid_argument(
            (QStringLiteral("unknown argument ") + p.parser.positionalArguments().first())
                .toStdString());
    const Options options{
        .folder = p.parser.value(p.data),
        .size = p.parser.value(p.size),
        .statements = p.parser.values(p.statement),
        .create = p.parser.isSet(p.create),
        .reset = p.parser.isSet(p.reset),
        .csv = p.parser.isSet(p.csv),
        .help = p.parser.isSet(p.help),
        .version = p.parser.isSet(p.version),
    };
    // Help and version return before the folder is used, so only they may run without --data.
    if (options.folder.isEmpty() && !options.help && !options.version)
        throw std::invalid_argument("--data DIR is required");
    return options;
}

} // namespace

SqlConsole::SqlConsole(QTextStream& in, QTextStream& out, QTextStream& err)
    : in_(in)
    , out_(out)
    , err_(err)
{}

QString SqlConsole::usage()
{
    return QStringLiteral("usage: eyecenter-sql --data DIR --create [--size demo|bench] [--reset]\n"
                          "       eyecenter-sql --data DIR [--csv] -Q \"statement\"\n"
                          "       eyecenter-sql --data DIR [--csv]      (statements from standard "
                          "input, one a line)\n");
}

int SqlConsole::run(const QStringList& arguments)
{
    try {
        Parser parser;
        const Options options = parse(parser, arguments);
        // Help is checked before version, and --create returns before any statement is read; with
        // --create, -Q and --csv are ignored.
        if (options.help) {
            out_ << usage() << "\n" << parser.parser.helpText();
            return 0;
        }
        if (options.version) {
            out_ << "eyecenter-sql " << EYECENTER_VERSION << "\n";
            return 0;
        }
        if (options.create)
            return create(options.folder, options.size, options.reset);
        QStringList statements = options.statements;
        if (statements.isEmpty()) {
            QString line;
            // Reads until the end of input. Each non-blank line is one statement, so a statement
            // cannot span lines.
            while (in_.readLineInto(&line))
                if (!line.trimmed().isEmpty())
                    statements.append(line);
        }
        return query(options.folder, statements, options.csv);
    } catch (const std::invalid_argument& error) {
        err_ << "eyecenter-sql: " << error.what() << "\n" << usage();
        return 2;
    }
}

int SqlConsole::create(const QString& folder, const QString& size, bool reset)
{
    // This throw sits outside the inner try, so a bad size reaches run's handler and exits 2 with
    // the usage, not 1 like a failed creation.
    if (size != QLatin1String("demo") && size != QLatin1String("bench"))
        throw std::invalid_argument("--size takes demo or bench");
    try {
        const auto demoSize = size == QLatin1String("bench") ? hospitaldb::DemoSize::Bench
                                                             : hospitaldb::DemoSize::Demo;
        hospitaldb::HospitalCreator::create(folder, demoSize, reset);
    } catch (const std::exception& error) {
        err_ << "eyecenter-sql: " << error.what() << "\n";
        return 1;
    }
    out_ << "Created the " << size << " hospital in " << folder << "\n";
    return 0;
}

int SqlConsole::query(const QString& folder, const QStringList& statements, bool csv)
{
    try {
        // One connection serves every statement. The first statement that raises db::Error stops
        // the rest, after the results of the earlier ones have already been printed.
        auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
        for (const QString& statement : statements) {
            db::RowSet rows = connection->open(statement);
            print(rows, csv);
        }
    } catch (const db::Error& error) {
        err_ << "eyecenter-sql: " << error.message() << "\nStatement: " << error.statement()
             << "\n";
        return 1;
    }
    return 0;
}

void SqlConsole::print(db::RowSet& rows, bool csv)
{
    // A statement without an open result set prints "(done)" only in table mode, so CSV output
    // holds nothing but header and data rows.
    if (!rows.isOpen()) {
        if (!csv)
            out_ << "(done)\n";
        out_.flush();
        return;
    }
    QStringList header;
    for (int i = 0; i < rows.fieldCount(); ++i)
        header.append(rows.fieldName(i));
    QList<QStringList> lines;
    // Every row is read to eof and each field is converted to text before any output, since
    // printTable needs all cells to measure widths.
    for (; !rows.eof(); rows.moveNext()) {
        QStringList line;
        for (int i = 0; i < rows.fieldCount(); ++i)
            line.append(rows.field(i).toString());
        lines.append(line);
    }
    if (csv)
        printCsv(header, lines);
    else
        printTable(header, lines);
    out_.flush();
}

void SqlConsole::printTable(const QStringList& header, const QList<QStringList>& rows)
{
    // Each column's width is the longest of its header and all its cells. For example, header "ID"
    // with cells "7" and "1234" gives 4.
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < header.size(); ++c) {
        qsizetype width = header[c].size();
        for (const QStringList& row : rows)
            width = std::max(width, row[c].size());
        widths.append(width);
    }
    const auto line = [&](const QStringList& cells) {
        QStringList padded;
        for (qsizetype c = 0; c < cells.size(); ++c)
            padded.append(cells[c].leftJustified(widths[c]));
        // trimmed drops the padding after the last cell, so lines do not end in spaces; it also
        // strips any leading spaces of the first cell.
        out_ << padded.join(QStringLiteral(" | ")).trimmed() << "\n";
    };
    line(header);
    QStringList rule;
    for (qsizetype width : widths)
        rule.append(QString(width, QLatin1Char('-')));
    // The rule joins dashes with "-+-", the same three characters as " | ", so it lines up under
    // the header. Widths 2 and 4 give "---+-----".
    out_ << rule.join(QStringLiteral("-+-")) << "\n";
    for (const QStringList& row : rows)
        line(row);
    // One row prints "(1 row)"; any other count, zero included, prints "rows".
    out_ << "(" << rows.size() << (rows.size() == 1 ? " row)\n" : " rows)\n");
}

void SqlConsole::printCsv(const QStringList& header, const QList<QStringList>& rows)
{
    const auto line = [&](const QStringList& cells) {
        QStringList fields;
        for (const QString& cell : cells)
            fields.append(csvField(cell));
        out_ << fields.join(QLatin1Char(',')) << "\n";
    };
    // The header row is printed even when there are no data rows.
    line(header);
    for (const QStringList& row : rows)
        line(row);
}
