/*
 * Asks for the hospital's OPD password in a small modal dialog and opens the user log viewer only
 * when it matches. open() runs the entry through the context's dialog runner and builds, loads and
 * runs the viewer only after an accepted entry. Ok() reads the password from tbHospitalInfo on the
 * session connection, compares it with the typed text, and either accepts or warns and returns
 * focus to the box. The Ok button and Enter in the box share one wrapper built by
 * DatabaseBoundary::guarded with the context's prompt.
 */
#include "frmPassEntry.h"

#include "AppContext.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "frmUserLogs.h"
#include "ui/DatabaseBoundary.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

void frmPassEntry::open(AppContext& context, QWidget* parent)
{
    frmPassEntry entry(context, parent);
    // Cancel ends here. The viewer is loaded before it runs, so its list is already filled when it
    // first shows.
    if (context.dialogs().run(entry) != QDialog::Accepted)
        return;
    frmUserLogs logs(context, parent);
    logs.load();
    context.dialogs().run(logs);
}

frmPassEntry::frmPassEntry(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmPassEntry"));
    setWindowTitle(QStringLiteral("Password Entry"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    auto* cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Neither button is auto-default, so Enter in the password box goes only to returnPressed and
    // never also presses a focused button.
    cmdOk->setAutoDefault(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(txtPassword_, 1);
    layout->addWidget(cmdOk);
    layout->addWidget(cmdCancel);
    setFixedSize(360, 60);
    const auto ok = DatabaseBoundary::guarded(context_.prompt(), [this] { Ok(); });
    connect(cmdOk, &QPushButton::clicked, this, ok);
    connect(txtPassword_, &QLineEdit::returnPressed, this, ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPassEntry::Ok()
{
    db::RowSet info = context_.session().connection->open(
        QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo"));
    // With no hospital row, Ok returns silently, and the typed text and the dialog stay as they
    // are.
    if (info.count() < 1)
        return;
    // A hospital without a password keeps its log closed rather than open to an empty entry.
    const QString password = info.field(QStringLiteral("OPDPassword")).toString();
    const bool right = !password.isEmpty() && txtPassword_->text() == password;
    // The box is emptied on both outcomes, so a failed try has to be typed again in full.
    txtPassword_->clear();
    if (right) {
        accept();
        return;
    }
    context_.prompt().tell(QStringLiteral("Invalid Password!"), QStringLiteral("Critical Error"),
                           QMessageBox::Information);
    txtPassword_->setFocus();
}
