/*
 * Login form: employee code and password, a choice between the embedded demo and a SQL Server
 * connection string with its password, an optional statement trace file and a scrolling message
 * area. accept gathers entry() and passes it to the check callback while the dialog is disabled.
 * It then closes on success or shows the returned message; a refusal also clears the password.
 * updateEnabled keeps the server and trace fields enabled only while their option is on, and the
 * setters preset fields before the dialog is shown.
 */
#include "LoginDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer with its own type, so each widget is created
// and named in one line.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmLogin::frmLogin(Check check, QWidget* parent)
    : QDialog(parent)
    , check_(std::move(check))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(tr("Log In"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    txtEmployeeCode_ = named(new QLineEdit(this), "txtEmployeeCode");
    txtPassword_ = named(new QLineEdit(this), "txtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);

    auto* credentials = new QFormLayout;
    credentials->addRow(tr("&Employee code:"), txtEmployeeCode_);
    credentials->addRow(tr("&Password:"), txtPassword_);

    auto* fraServer = named(new QGroupBox(tr("Server"), this), "fraServer");
    optEmbedded_ = named(new QRadioButton(tr("E&mbedded demo hospital"), fraServer), "optEmbedded");
    optSqlServer_ = named(new QRadioButton(tr("&SQL Server (ODBC)"), fraServer), "optSqlServer");
    txtConnectionString_ = named(new QLineEdit(fraServer), "txtConnectionString");
    txtConnectionString_->setPlaceholderText(
        QStringLiteral("Driver={ODBC Driver 18 for SQL Server};Server=...;UID=..."));
    txtConnectionString_->setMinimumWidth(420);
    auto* connectionLabel = new QLabel(tr("ODBC &connection string:"), fraServer);
    connectionLabel->setBuddy(txtConnectionString_);
    txtServerPassword_ = named(new QLineEdit(fraServer), "txtServerPassword");
    txtServerPassword_->setEchoMode(QLineEdit::Password);
    auto* serverPasswordLabel = new QLabel(tr("Server pass&word:"), fraServer);
    serverPasswordLabel->setBuddy(txtServerPassword_);
    auto* serverLayout = new QVBoxLayout(fraServer);
    serverLayout->addWidget(optEmbedded_);
    serverLayout->addWidget(optSqlServer_);
    serverLayout->addWidget(connectionLabel);
    serverLayout->addWidget(txtConnectionString_);
    serverLayout->addWidget(serverPasswordLabel);
    serverLayout->addWidget(txtServerPassword_);
    // The embedded server is the default; the enabled states are set by the updateEnabled call at
    // the end, since the connections come later.
    optEmbedded_->setChecked(true);

    chkTrace_ = named(new QCheckBox(tr("Write a statement &trace file"), this), "chkTrace");
    txtTraceFile_ = named(new QLineEdit(this), "txtTraceFile");
    const QString traceTip =
        tr("For support: records every statement sent, with the patient names, hospital and "
           "admission numbers in them. The file is readable by you alone and keeps only its "
           "newest part; delete it when support no longer needs it.");
    chkTrace_->setToolTip(traceTip);
    txtTraceFile_->setToolTip(traceTip);
    auto* traceLayout = new QHBoxLayout;
    traceLayout->addWidget(chkTrace_);
    traceLayout->addWidget(txtTraceFile_, 1);

    // Created without a parent; setWidget below gives it to the scroll area.
    lblMessage_ = named(new QLabel, "lblMessage");
    lblMessage_->setWordWrap(true);
    lblMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // A driver's message may run long: it scrolls in a box of a few lines, so that the whole
    // text can be read while the dialog keeps its size.
    auto* messageArea = named(new QScrollArea(this), "scrMessage");
    messageArea->setWidget(lblMessage_);
    // A resizable widget takes the area's width, so with no horizontal bar a long message wraps
    // and grows only downward.
    messageArea->setWidgetResizable(true);
    messageArea->setFrameShape(QFrame::NoFrame);
    messageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four lines high; for example, a line spacing of 16 gives 64 pixels.
    messageArea->setFixedHeight(lblMessage_->fontMetrics().lineSpacing() * 4);

    cmdOK_ = named(new QPushButton(tr("OK"), this), "cmdOK");
    cmdCancel_ = named(new QPushButton(tr("Cancel"), this), "cmdCancel");
    // As the default button, OK is pressed by Enter in the fields without their own Enter
    // handling.
    cmdOK_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(credentials);
    layout->addWidget(fraServer);
    layout->addLayout(traceLayout);
    layout->addWidget(messageArea);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(optEmbedded_, &QRadioButton::toggled, this, &frmLogin::updateEnabled);
    connect(optSqlServer_, &QRadioButton::toggled, this, &frmLogin::updateEnabled);
    connect(chkTrace_, &QCheckBox::toggled, this, &frmLogin::updateEnabled);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::reject);
    // Lets eventFilter take Enter in the employee code.
    txtEmployeeCode_->installEventFilter(this);

    setTabOrder(txtEmployeeCode_, txtPassword_);
    setTabOrder(txtPassword_, optEmbedded_);
    setTabOrder(optEmbedded_, optSqlServer_);
    setTabOrder(optSqlServer_, txtConnectionString_);
    setTabOrder(txtConnectionString_, txtServerPassword_);
    setTabOrder(txtServerPassword_, chkTrace_);
    setTabOrder(chkTrace_, txtTraceFile_);
    setTabOrder(txtTraceFile_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    txtEmployeeCode_->setFocus();
    updateEnabled();
}

frmLogin::Entry frmLogin::entry() const
{
    // The codes and the connection string are trimmed, while the passwords are taken as typed,
    // spaces included.
    return {.employeeCode = txtEmployeeCode_->text().trimmed(),
            .password = txtPassword_->text(),
            .server = optSqlServer_->isChecked() ? Server::SqlServer : Server::EmbeddedDemo,
            .connectionString = txtConnectionString_->text().trimmed(),
            .serverPassword = txtServerPassword_->text(),
            .trace = chkTrace_->isChecked(),
            .traceFile = txtTraceFile_->text().trimmed()};
}

// Radio buttons in one group are exclusive, so checking one unchecks the other, and the toggled
// signal calls updateEnabled.
void frmLogin::setServer(Server server)
{
    (server == Server::SqlServer ? optSqlServer_ : optEmbedded_)->setChecked(true);
}

void frmLogin::setConnectionString(const QString& connectionString)
{
    txtConnectionString_->setText(connectionString);
}

void frmLogin::setTraceFile(const QString& path)
{
    txtTraceFile_->setText(path);
}

QString frmLogin::message() const
{
    return lblMessage_->text();
}

// Reached by the OK button and, through the default button, by Enter.
void frmLogin::accept()
{
    // The previous message is cleared before a new attempt.
    showMessage(QString());
    // Clicks and keys that queue while the attempt waits on the server reach a disabled
    // dialog and are dropped, rather than replayed once it answers.
    QWidget* focused = focusWidget();
    setEnabled(false);
    // Without a check, a default-constructed Outcome is used.
    const Outcome outcome = check_ ? check_(entry()) : Outcome{};
    QApplication::processEvents();
    // Disabling the dialog takes focus from the focused child, so focus is given back to that
    // widget.
    setEnabled(true);
    if (focused)
        focused->setFocus();
    switch (outcome.kind) {
    case Outcome::LoggedIn:
        QDialog::accept();
        return;
    case Outcome::Refused:
        showMessage(outcome.message);
        // On a refusal the password is cleared and focused for retyping; a failure leaves every
        // field as typed.
        txtPassword_->clear();
        txtPassword_->setFocus();
        return;
    case Outcome::Failed:
        showMessage(outcome.message);
        return;
    }
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the employee code moves on to the password (Enter there presses OK).
    if (watched == txtEmployeeCode_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtPassword_->setFocus();
            return true;
        }
    }
    // All other events go to the base filter.
    return QDialog::eventFilter(watched, event);
}

// Disabled fields keep their text, and entry() still returns it.
void frmLogin::updateEnabled()
{
    txtConnectionString_->setEnabled(optSqlServer_->isChecked());
    txtServerPassword_->setEnabled(optSqlServer_->isChecked());
    txtTraceFile_->setEnabled(chkTrace_->isChecked());
}

void frmLogin::showMessage(const QString& text)
{
    lblMessage_->setText(text);
    // The tooltip shows the whole message as well.
    lblMessage_->setToolTip(text);
}
