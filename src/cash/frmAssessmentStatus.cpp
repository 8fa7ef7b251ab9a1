/*
 * Lists assessments and their payment state in a grid filled by a stored procedure. fill() is the
 * shared path: it opens the statement, replaces the grid rows, resets the widths and moves to the
 * first row. Refresh and load() run the procedure without an argument. Each edit of the search box
 * runs it again with the quoted text as its argument. Credit Memo passes the current row's
 * reference and receipt numbers to a frmCreditMemo and shows it.
 */
#include "frmAssessmentStatus.h"

#include "AppContext.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmCreditMemo.h"
#include "modHeartStart.h"
#include "ui/CommandButton.h"
#include "ui/DatabaseBoundary.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

using db::Sql;

namespace {

// Column indexes count from 0 in the procedure's column order; both columns are visible, each 1250
// twips wide in setColumnWidths.
constexpr int refNumColumn = 5;
constexpr int orNumberColumn = 7;

// Letters become capitals as they are typed, before the text changes.
class Capitals : public QValidator {
public:
    using QValidator::QValidator;
    // It never refuses a character; it only rewrites it, so typing "ab" shows and searches "AB".
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

frmAssessmentStatus::frmAssessmentStatus(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmAssessmentStatus"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QGridLayout(this);
    auto* band = new QWidget;
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background-color: rgb(22, 124, 146); color: white"));
    auto* bandLayout = new QGridLayout(band);
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(50);
    // The validator is parented to the box, so Qt deletes it with the box.
    txtSearch->setValidator(new Capitals(txtSearch));
    txtSearch->setStyleSheet(QStringLiteral("background-color: white; color: black"));
    auto* heading = new QLabel(QStringLiteral("Assessment Status"));
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold"));
    bandLayout->addWidget(new QLabel(QStringLiteral("Search Text")), 0, 0);
    bandLayout->addWidget(txtSearch, 0, 1);
    bandLayout->addWidget(heading, 0, 2, Qt::AlignRight);
    grdAssessmentStatus = new PatientGrid;
    grdAssessmentStatus->setObjectName(QStringLiteral("grdAssessmentStatus"));
    grdAssessmentStatus->setMinimumSize(760, 320);
    auto* cmdRefresh = commandButton("cmdRefresh", QStringLiteral("&Refresh"));
    auto* cmdReprint = commandButton("cmdReprint", QStringLiteral("Re&print"));
    auto* cmdCreditMemo = commandButton("cmdCreditMemo", QStringLiteral("Credit Memo"));
    auto* cmdClose = commandButton("cmdClose", QStringLiteral("&Close"));
    layout->addWidget(band, 0, 0, 1, 5);
    layout->addWidget(grdAssessmentStatus, 1, 0, 1, 5);
    // Only column 0 stretches, so the four buttons in columns 1 to 4 sit at the right under the
    // band and grid, which span all five columns.
    layout->setColumnStretch(0, 1);
    int column = 1;
    // column is incremented after each placement: Refresh 1, Reprint 2, Credit Memo 3, Close 4.
    for (QPushButton* push : {cmdRefresh, cmdReprint, cmdCreditMemo, cmdClose})
        layout->addWidget(push, 2, column++);

    Prompt& prompt = context_.prompt();
    // Every keystroke runs a new query. Clearing the box still sends the quoted text, so it does
    // not fall back to Refresh's argument-free statement.
    connect(txtSearch, &QLineEdit::textChanged, this, DatabaseBoundary::guarded(prompt, [this] {
                fill(QStringLiteral("Clinical_Area..sp_Laser_AssessmentStatus ") +
                     Sql::quote(txtSearch->text()));
            }));
    connect(cmdRefresh, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdRefresh_Click(); }));
    connect(cmdCreditMemo, &QPushButton::clicked, this,
            DatabaseBoundary::guarded(prompt, [this] { cmdCreditMemo_Click(); }));
    // Close touches no database, so it is not wrapped.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAssessmentStatus::load()
{
    // The search box is ignored here; load() always lists without a filter.
    cmdRefresh_Click();
}

void frmAssessmentStatus::setColumnWidths()
{
    // Widths are in twips, one for each of eleven columns; a width of 0 hides a column whose text
    // can still be read through currentText.
    grdAssessmentStatus->setColumnWidthsTwips({250, 0, 4000, 0, 3250, 1250, 1000, 1250, 0, 0, 0});
}

void frmAssessmentStatus::fill(const QString& statement)
{
    // The statement is opened before the rows are cleared, so if the open fails the old rows stay
    // on screen.
    db::RowSet rows = context_.session().connection->open(statement, db::Cursor::Client);
    grdAssessmentStatus->clearRows();
    grdAssessmentStatus->fill(rows);
    setColumnWidths();
    // Column 2 is the widest visible column; with no rows, no current cell is set.
    if (grdAssessmentStatus->rowCount() > 0)
        grdAssessmentStatus->setCurrentCell(0, 2);
}

void frmAssessmentStatus::cmdRefresh_Click()
{
    fill(QStringLiteral("Clinical_Area..sp_Laser_AssessmentStatus"));
}

// Only a paid assessment (its receipt number begins with "OR", in any case) takes a credit memo.
void frmAssessmentStatus::cmdCreditMemo_Click()
{
    const QString orNumber = grdAssessmentStatus->currentText(orNumberColumn);
    // "or123" and "OR123" both pass; "PENDING" or a text shorter than two characters does not.
    if (orNumber.left(2).toUpper() != u"OR") {
        context_.prompt().tell(QStringLiteral("Cannot proceed, Request Status is still pending!"),
                               modHeartStart::programTitle);
        return;
    }
    // The memo lives on the stack and is destroyed when this method returns. Its reference and
    // receipt numbers must be set before load(), which reads them.
    frmCreditMemo memo(context_, this);
    memo.setRefNum(grdAssessmentStatus->currentText(refNumColumn));
    memo.setORNumber(orNumber);
    memo.load();
    context_.dialogs().run(memo);
}
