/*
 * Builds and drives the user-log viewer: a search strip by user ID or by log-in date, a grid of
 * log rows, a read-only detail panel and a printing frame that starts hidden. Every query calls
 * sp_Laser_Search_User with a first argument of '1' for one ID, '2' for one row's details, '3' for
 * all rows or '4' for a date range. showRows refills the grid and keeps the current row if it
 * comes back. Key presses in the ID box go through eventFilter and keyTyped, which rerun the ID
 * search, filter and capitalise the key, then move the grid with locate. load() has to run after
 * construction to set the dates and fill the grid. Actions are written to the activity trail
 * through log().
 */
#include "frmUserLogs.h"

#include "AppContext.h"
#include "KeyFilters.h"
#include "PatientGrid.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "clsFunction.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using db::Sql;

namespace {

// Lower-case letters are absent because FilterKeyToSet capitalises before it checks. '/' is
// accepted but does not extend the search prefix in locate.
const QString allowedKeys = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ,.-/ ");
const QString messageTitle = QStringLiteral("Message");
// Six widths, one per grid column in order; column 0, whose text keys row lookup, details and
// printing, gets 0.
const QList<int> columnTwips = {0, 1500, 4000, 4500, 0, 0};

// Turns a Qt key back into the character code the filters expect. Control keys become 8, 9, 13 or
// 27; any other key becomes the first UTF-16 unit of its text, or 0 when it has no text, such as
// an arrow.
int keyCodeOf(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        return key->text().isEmpty() ? 0 : key->text().front().unicode();
    }
}

// Tells locate whether the key adds a character to the prefix; Backspace, Tab, Esc and '/' all
// give false.
bool extendsThePattern(int keyCode)
{
    const QChar typed(keyCode);
    return typed.isLetterOrNumber() || QStringLiteral("-,. ").contains(typed);
}

} // namespace

frmUserLogs::frmUserLogs(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs Viewer"));
    grdLogs_ = new PatientGrid(this);
    grdLogs_->setObjectName(QStringLiteral("grdLogs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearch());
    layout->addWidget(new QLabel(
        QStringLiteral("To view details of the user logs, click on the item below."), this));
    layout->addWidget(grdLogs_, 1);
    layout->addWidget(buildDetails());
    layout->addWidget(buildPrintingOptions());
    setFixedSize(900, 720);
    // The clicked row number goes to ShowDetails, which runs inside DatabaseBoundary::run with the
    // context's prompt.
    connect(grdLogs_, &PatientGrid::cellClicked, this, [this](int row) {
        DatabaseBoundary::run(context_.prompt(), [this, row] { ShowDetails(row); });
    });
}

QWidget* frmUserLogs::buildSearch()
{
    auto* strip = new QWidget(this);
    auto* layout = new QHBoxLayout(strip);
    auto* byUser = new QGroupBox(QStringLiteral("Search by User ID:"), strip);
    auto* userLayout = new QHBoxLayout(byUser);
    txtUserID_ = new QLineEdit(byUser);
    txtUserID_->setObjectName(QStringLiteral("txtUserID"));
    // The dialog watches the ID box, so its focus and key events reach eventFilter before the box
    // handles them.
    txtUserID_->installEventFilter(this);
    cmdSearchID_ = new QPushButton(QStringLiteral("SEARCH ID"), byUser);
    cmdSearchID_->setObjectName(QStringLiteral("cmdSearchID"));
    auto* cmdCancelSearch = new QPushButton(QStringLiteral("CANCEL"), byUser);
    cmdCancelSearch->setObjectName(QStringLiteral("cmdCancelSearch"));
    userLayout->addWidget(new QLabel(QStringLiteral("USER ID"), byUser));
    userLayout->addWidget(txtUserID_);
    userLayout->addWidget(cmdSearchID_);
    userLayout->addWidget(cmdCancelSearch);

    auto* byDate = new QGroupBox(QStringLiteral("Search by Log Date:"), strip);
    auto* dateLayout = new QHBoxLayout(byDate);
    dtpFrom_ = new QDateEdit(byDate);
    dtpFrom_->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo_ = new QDateEdit(byDate);
    dtpTo_->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit* box : {dtpFrom_, dtpTo_}) {
        box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        box->setCalendarPopup(true);
    }
    cmdSearchDate_ = new QPushButton(QStringLiteral("SEARCH DATE"), byDate);
    cmdSearchDate_->setObjectName(QStringLiteral("cmdSearchDate"));
    dateLayout->addWidget(new QLabel(QStringLiteral("FROM:"), byDate));
    dateLayout->addWidget(dtpFrom_);
    dateLayout->addWidget(new QLabel(QStringLiteral("TO:"), byDate));
    dateLayout->addWidget(dtpTo_);
    dateLayout->addWidget(cmdSearchDate_);
    layout->addWidget(byUser);
    layout->addWidget(byDate);

    // This also covers CANCEL, which has no member pointer, so no button in the strip becomes a
    // default.
    for (QPushButton* button : strip->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connect(cmdSearchID_, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { SearchID(); }));
    connect(cmdSearchDate_, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] { SearchDate(); }));
    // Undoes the yellow highlight set by searchBoxFocused and empties the ID. The grid keeps its
    // rows.
    connect(cmdCancelSearch, &QPushButton::clicked, this, [this] {
        txtUserID_->clear();
        txtUserID_->setStyleSheet(QString());
        txtUserID_->setEnabled(true);
        cmdSearchID_->setEnabled(true);
    });
    return strip;
}

QWidget* frmUserLogs::buildDetails()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    // One read-only line per label, named txtLog plus the label without blanks ("User ID" gives
    // txtLogUserID). details_ keeps them in this order, and ShowDetails fills them by index.
    for (const char* label : {"User ID", "User Name", "Login Date", "Logout Date"}) {
        auto* detail = new QLineEdit(box);
        detail->setReadOnly(true);
        detail->setObjectName(QStringLiteral("txtLog") +
                              QString::fromLatin1(label).remove(QLatin1Char(' ')));
        form->addRow(QLatin1String(label), detail);
        details_.append(detail);
    }
    txtActivities_ = new QPlainTextEdit(box);
    txtActivities_->setObjectName(QStringLiteral("txtActivities"));
    txtActivities_->setReadOnly(true);
    txtActivities_->setFixedHeight(90);
    form->addRow(QStringLiteral("Activities"), txtActivities_);
    auto* buttons = new QHBoxLayout;
    // Captures box and buttons by reference, so it is only called while this method runs.
    const auto button = [&](const char* name, const QString& caption) {
        auto* added = new QPushButton(caption, box);
        added->setObjectName(QLatin1String(name));
        added->setAutoDefault(false);
        buttons->addWidget(added);
        return added;
    };
    QPushButton* cmdClear = button("cmdClear", QStringLiteral("CLEAR"));
    QPushButton* cmdPrint = button("cmdPrint", QStringLiteral("PRINT"));
    QPushButton* cmdCancel = button("cmdCancel", QStringLiteral("CANCEL"));
    form->addRow(buttons);
    connect(cmdClear, &QPushButton::clicked, this, &frmUserLogs::clearDetails);
    // This PRINT only reveals the printing frame; the report runs from the frame's own PRINT.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { fraPrinting_->show(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // The result of run is ignored, so the dialog closes after the logging attempt whatever it
        // returned.
        DatabaseBoundary::run(context_.prompt(), [this] { log(QStringLiteral(" Cancel;")); });
        reject();
    });
    return box;
}

QGroupBox* frmUserLogs::buildPrintingOptions()
{
    fraPrinting_ = new QGroupBox(QStringLiteral("PRINTING OPTIONS"), this);
    fraPrinting_->setObjectName(QStringLiteral("fraPrinting"));
    auto* layout = new QHBoxLayout(fraPrinting_);
    printOptions_ = new QButtonGroup(fraPrinting_);
    const QStringList captions = {QStringLiteral("Print All User Logs"),
                                  QStringLiteral("Print User Logs"),
                                  QStringLiteral("Print Selected User Log")};
    // Button ids equal the PrintOption values 0 to 2, so checkedId casts straight to PrintOption.
    // AllUserLogs starts checked, so some option is always checked.
    for (int option = 0; option < captions.size(); ++option) {
        auto* choice = new QRadioButton(captions[option], fraPrinting_);
        choice->setObjectName(QStringLiteral("optPrint%1").arg(option));
        choice->setChecked(option == AllUserLogs);
        printOptions_->addButton(choice, option);
        layout->addWidget(choice);
    }
    auto* cmdPrint = new QPushButton(QStringLiteral("PRINT"), fraPrinting_);
    cmdPrint->setObjectName(QStringLiteral("cmdPrintOption"));
    cmdPrint->setAutoDefault(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("CANCEL"), fraPrinting_);
    cmdCancel->setObjectName(QStringLiteral("cmdCancelOption"));
    cmdCancel->setAutoDefault(false);
    layout->addWidget(cmdPrint);
    layout->addWidget(cmdCancel);
    fraPrinting_->hide();
    connect(cmdPrint, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(context_.prompt(), [this] {
                PrintLogs(static_cast<PrintOption>(printOptions_->checkedId()));
            }));
    connect(cmdCancel, &QPushButton::clicked, fraPrinting_, &QWidget::hide);
    return fraPrinting_;
}

void frmUserLogs::log(const QString& activity)
{
    // Every activity text is written under the session's EmployeeCode.
    context_.function().Update_LogFile(context_.session().EmployeeCode, activity);
}

// The date boxes start at today, when the viewer opens, so that a search by date keeps them.
void frmUserLogs::load()
{
    // Today comes from the context clock rather than the system time.
    const QDate today = context_.clock().now().date();
    dtpFrom_->setDate(today);
    dtpTo_->setDate(today);
    DatabaseBoundary::run(context_.prompt(), [this] {
        log(QStringLiteral("Open User Logs;"));
        showRows(QStringLiteral("Clinical_Area..sp_Laser_Search_User '3','',''"));
    });
}

// A search that lists the current row again keeps it current, so typing never loses the place.
void frmUserLogs::showRows(const QString& statement)
{
    // An empty result returns before the grid is touched, so the old rows stay on show; SearchDate
    // clears the grid first to show none.
    db::RowSet rows = context_.session().connection->open(statement);
    if (rows.count() < 1)
        return;
    // The current row's column-0 text is read before fill replaces the rows.
    const QString current = grdLogs_->currentText(0);
    grdLogs_->fill(rows);
    grdLogs_->setColumnWidthsTwips(columnTwips);
    // Example: ID '1001' current at row 4 before a search and found at row 0 after it becomes
    // current and selected at row 0. Empty text skips the lookup.
    const int again = current.isEmpty() ? -1 : grdLogs_->findRow(0, current);
    if (again >= 0) {
        grdLogs_->setCurrentCell(again, 1);
        grdLogs_->selectRow(again);
    }
}

void frmUserLogs::SearchID()
{
    // The trimmed ID, quoted by Sql::quote, is the second argument; the third stays ''.
    showRows(QStringLiteral("Clinical_Area..sp_Laser_Search_User '1',") +
             Sql::quote(txtUserID_->text().trimmed()) + QStringLiteral(",''"));
}

// The runs logged in from the FROM day to the TO day, both included.
void frmUserLogs::SearchDate()
{
    // Without this clear, an empty result would leave the previous rows, and the rowCount check
    // below could never see zero.
    grdLogs_->clearRows();
    showRows(QStringLiteral("Clinical_Area..sp_Laser_Search_User '4',") +
             Sql::quoteList({Sql::date(dtpFrom_->date()), Sql::date(dtpTo_->date())}));
    if (grdLogs_->rowCount() > 0)
        return;
    context_.prompt().tell(QStringLiteral("No user logged in from ") + Sql::date(dtpFrom_->date()) +
                               QStringLiteral(" to ") + Sql::date(dtpTo_->date()) +
                               QStringLiteral("."),
                           messageTitle);
}

void frmUserLogs::ShowDetails(int row)
{
    // Clearing comes first, so an out-of-range row or an empty result leaves the panel blank.
    clearDetails();
    if (row < 0 || row >= grdLogs_->rowCount())
        return;
    db::RowSet log = context_.session().connection->open(
        QStringLiteral("Clinical_Area..sp_Laser_Search_User '2',") +
        Sql::quote(grdLogs_->text(row, 0).trimmed()) + QStringLiteral(",''"));
    if (log.count() < 1)
        return;
    int index = 0;
    // This field order has to match the order of details_ from buildDetails; reordering either one
    // pairs values with the wrong labels.
    for (const char* field : {"EmployeeID", "Name", "LoginDate", "LogoutDate"})
        details_[index++]->setText(log.field(QLatin1String(field)).toString());
    txtActivities_->setPlainText(log.field(QStringLiteral("Remarks")).toString());
}

void frmUserLogs::clearDetails()
{
    // std::as_const keeps the range-for from detaching the shared QList.
    for (QLineEdit* detail : std::as_const(details_))
        detail->clear();
    txtActivities_->clear();
}

void frmUserLogs::PrintLogs(PrintOption option)
{
    // This entry is written before any check, so a refused request is logged once; a completed one
    // adds the second entry below.
    log(QStringLiteral(" Print User Logs;"));
    QStringList values;
    switch (option) {
    case AllUserLogs:
        // The first three report values mirror the search procedure: '3' for all, '1' with the
        // typed ID, '2' with the current row's column-0 text.
        values = {QStringLiteral("3"), QString(), QString()};
        break;
    case UserLogs:
        if (txtUserID_->text().trimmed().isEmpty()) {
            context_.prompt().tell(
                QStringLiteral("Cannot Print Your Request because the User ID is blank."),
                messageTitle);
            txtUserID_->setFocus();
            return;
        }
        values = {QStringLiteral("1"), txtUserID_->text().trimmed(), QString()};
        break;
    case SelectedUserLog:
        // Needs both a shown detail, meaning a filled User ID line, and a current grid row.
        if (details_.front()->text().isEmpty() || grdLogs_->currentRow() < 0) {
            context_.prompt().tell(
                QStringLiteral("Cannot Print Your Request because you did not choose any user."),
                messageTitle);
            return;
        }
        values = {QStringLiteral("2"), grdLogs_->currentText(0), QString()};
        break;
    }
    log(QStringLiteral("Click print User Logs;"));
    const SessionState& session = context_.session();
    ReportRunner& reports = context_.reports();
    // Five values reach the report: the three above, then the session's Company and Address1.
    // ShowReport runs only when preparation returns true, and the frame hides either way.
    if (reports.PrepareReportOnDatabase(ProgramFolder::file(QStringLiteral("\\listuserlogs.rpt")),
                                        QStringLiteral("Clinical_Area"),
                                        values + QStringList{session.Company, session.Address1}))
        reports.ShowReport(false, QStringLiteral("User Logs"));
    fraPrinting_->hide();
}

bool frmUserLogs::eventFilter(QObject* watched, QEvent* event)
{
    // Focus does not return here, so the base class still sees the event.
    if (watched == txtUserID_ && event->type() == QEvent::FocusIn)
        searchBoxFocused();
    // true swallows the key; false lets the box handle it.
    if (watched == txtUserID_ && event->type() == QEvent::KeyPress)
        return keyTyped(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void frmUserLogs::searchBoxFocused()
{
    // Highlights the box and leaves only the ID search enabled. CANCEL in the strip clears the
    // highlight.
    txtUserID_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192)"));
    cmdSearchDate_->setEnabled(false);
    cmdSearchID_->setEnabled(true);
}

// Every key first searches by the text typed so far, then passes the filters; a kept key moves
// the list to the first user ID that begins with the text it makes.
bool frmUserLogs::keyTyped(QKeyEvent* key)
{
    // When the search fails and run returns false, the key is swallowed.
    if (!DatabaseBoundary::run(context_.prompt(), [this] { SearchID(); }))
        return true;
    const int typed = keyCodeOf(key);
    // A key with no text, such as Home or an arrow, reaches the box unfiltered.
    if (typed == 0)
        return false;
    const QString text = txtUserID_->text();
    // Example: 'a' (97) becomes 'A' (65), while '*' is not in allowedKeys and gives 0.
    int kept = KeyFilters::FilterKeyToSet(allowedKeys, typed);
    if (kept != 0)
        kept = KeyFilters::FilterCommaBlank(text, kept);
    // Dropped keys are swallowed, so the box never receives them.
    if (kept == 0)
        return true;
    // Enter is consumed here; the search on the current text has already run above.
    if (kept == 13)
        return true;
    locate(kept);
    // A capitalised key is inserted by hand and the original is swallowed. An unchanged key, such
    // as a digit or Backspace, is left for the box after locate.
    if (kept != typed) {
        txtUserID_->insert(QString(QChar(kept)));
        return true;
    }
    return false;
}

void frmUserLogs::locate(int keyCode)
{
    // This text is from before the key is applied, since keyTyped calls locate first.
    const QString text = txtUserID_->text();
    QString prefix = KeyFilters::NormalizeForMatch(text);
    // Example: text 'sm' with key 'i' makes the prefix 'SMI', while Backspace keeps the prefix at
    // 'SM'.
    if (extendsThePattern(keyCode))
        prefix = KeyFilters::NormalizeForMatch(text + QChar(keyCode));
    int found = -1;
    // A key that does not extend the text, such as Backspace on 'S', moves to row 0 whenever the
    // grid has rows and the trimmed text is shorter than two characters.
    if (!extendsThePattern(keyCode) && text.trimmed().size() < 2)
        found = grdLogs_->rowCount() > 0 ? 0 : -1;
    // Otherwise the first row whose column-1 text, trimmed and in capitals, starts with the prefix
    // wins, and the loop stops there.
    for (int row = 0; found < 0 && row < grdLogs_->rowCount(); ++row)
        if (KeyFilters::NormalizeForMatch(grdLogs_->text(row, 1)).startsWith(prefix))
            found = row;
    if (found < 0)
        return;
    grdLogs_->setCurrentCell(found, 1);
    grdLogs_->selectRow(found);
    // The found row is scrolled to the top of the view.
    grdLogs_->scrollTo(grdLogs_->model()->index(found, 1), QAbstractItemView::PositionAtTop);
}
