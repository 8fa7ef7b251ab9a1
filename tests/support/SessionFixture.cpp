/*
 * Gives each fixture a hospital of its own: a demo hospital generated once per test program is
 * copied into the fixture's temporary folder, or a shared folder is used in place. It then offers
 * separate connections for reading, counting and altering that hospital, and runs start-up against
 * the fixture's scripted prompt, dialogs and clock. The log sequence recorded at construction lets
 * logRows return only rows written since.
 */
#include "SessionFixture.h"

#include "HospitalCreator.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "clsFunction.h"
#include "modHeartStart.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

// The demo hospital is made once per test program; each fixture works on a copy of its files.
QString demoHospital()
{
    // The static directory and initialiser make generation run once per program; the files live
    // until the program exits.
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString made = dir.filePath(QStringLiteral("hospital"));
        hospitaldb::HospitalCreator::create(made, hospitaldb::DemoSize::Demo, false);
        return made;
    }();
    return folder;
}

void copyFiles(const QString& from, const QString& to)
{
    // qFatal stops the whole program, since no test can run without its hospital copy.
    if (!QDir().mkpath(to))
        qFatal("cannot make %s", qPrintable(to));
    // Only plain files are copied; subfolders are not.
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), QDir(to).filePath(file.fileName())))
            qFatal("cannot copy %s", qPrintable(file.filePath()));
}

} // namespace

SessionFixture::SessionFixture()
    : context(prompt, dialogs, clock)
{
    // Qt's test mode sends QStandardPaths lookups to test locations.
    QStandardPaths::setTestModeEnabled(true);
    copyFiles(demoHospital(), folder());
    // On an empty log, Max is NULL and toInt gives 0, so every later row counts.
    logRowsBefore_ = lastLogRow();
}

SessionFixture::SessionFixture(const QString& sharedFolder)
    : context(prompt, dialogs, clock)
    , sharedFolder_(sharedFolder)
{
    logRowsBefore_ = lastLogRow();
}

int SessionFixture::lastLogRow() const
{
    // The connection lives only for this statement.
    return connect()
        ->open(
            QStringLiteral("Select Max(logsequence) as Last from Clinical_Area..tbLaser_UserLogin"))
        .field("Last")
        .toInt();
}

SessionFixture::~SessionFixture()
{
    // function uses the session's connection, so it is released first.
    function.reset();
    session.reset();
}

void SessionFixture::scriptLogIn(const QString& code, const QString& password)
{
    // code and password are captured by value because the handler runs later, during startUp.
    dialogs.onNext([code, password](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(code);
        dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    });
}

bool SessionFixture::startUp()
{
    // The callback points the current user at this fixture's folder; Main returns no session on
    // failure or cancel.
    session = modHeartStart::Main(context,
                                  [this](clsCurrentUser& user) { user.setDemoFolder(folder()); });
    if (!session)
        return false;
    function = std::make_unique<clsFunction>(*session->connection);
    // The context keeps plain pointers, so they stay valid only while session and function are
    // held here.
    context.setSession(session.get());
    context.setFunction(function.get());
    return true;
}

std::unique_ptr<db::Connection> SessionFixture::connect() const
{
    return db::Connection::connect(db::Connection::embeddedConnectionString(folder()));
}

QStringList SessionFixture::rows(const QString& statement) const
{
    QStringList list;
    auto connection = connect();
    for (db::RowSet rows = connection->open(statement); !rows.eof(); rows.moveNext()) {
        QStringList fields;
        // Every field is read by index; a count query, for example, yields "0".
        for (int i = 0; i < rows.fieldCount(); ++i)
            fields << rows.field(i).toString();
        list << fields.join('|');
    }
    return list;
}

void SessionFixture::alter(const QString& sqliteSql) const
{
    auto connection = connect();
    QSqlQuery query(connection->database());
    // The statement runs through QSqlQuery on the connection's database and takes SQLite's
    // schema.table form; a failure stops the program.
    if (!query.exec(sqliteSql))
        qFatal("%s: %s", qPrintable(sqliteSql), qPrintable(query.lastError().text()));
}

QStringList SessionFixture::logRows() const
{
    auto connection = connect();
    db::RowSet rows = connection->open(
        QStringLiteral("select * from Clinical_Area..tbLaser_UserLogin where LogSequence > %1 "
                       "order by LogSequence")
            .arg(logRowsBefore_));
    QStringList list;
    for (; !rows.eof(); rows.moveNext())
        list << rows.field("EmployeeID").toString() + "|" + rows.field("Remarks").toString() + "|" +
                    (rows.field("LogOutDate").isNull() ? "open" : "closed");
    return list;
}
