/*
 * A patient picker: the search text is sent to a stored procedure that lists registered
 * out-patients in the grid. Picking a row looks up the full visit by the row's second column,
 * keeps its numbers and dates, and accepts the dialog. With AutoSearch checked, every text change
 * searches; with it unchecked, Enter does. Moving through the grid writes the first column back
 * into the search box, and writing_ keeps that from starting a search. DisplayWindowSetup sets the
 * columns, headings and sizes; once it has run, fills keep those headings instead of using field
 * names.
 */
#include "frmDisplayOutPatient.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using db::Sql;

namespace {

// "3500,1000,," gives 3500 and 1000: a number counts only when a comma follows it.
QList<int> numbersBeforeCommas(const QString& list)
{
    // The part after the last comma is dropped, so only numbers followed by a comma count. A blank
    // part becomes -1, meaning "leave as is". "3500,,1000," gives 3500, -1, 1000. Text that is not
    // a number reads as 0.
    QList<int> numbers;
    QStringList parts = list.split(QLatin1Char(','));
    parts.removeLast();
    for (const QString& part : parts)
        numbers.append(part.trimmed().isEmpty() ? -1 : part.trimmed().toInt());
    return numbers;
}

} // namespace

frmDisplayOutPatient::frmDisplayOutPatient(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmDisplayOutPatient"));
    setWindowTitle(QStringLiteral("Displayer Window"));
    lblTitle1_ = new QLabel(this);
    lblTitle1_->setObjectName(QStringLiteral("lblTitle1"));
    lblTitle2_ = new QLabel(this);
    lblTitle2_->setObjectName(QStringLiteral("lblTitle2"));
    auto* lblHospital = new QLabel(context_.session().Company, this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    context_.session().keyPress->capitalise(txtSearch_);
    txtSearch_->installEventFilter(this);
    // With AutoSearch on, the list already matches the text, so Enter picks when there are rows.
    // Down moves focus to the grid and makes the second row current when there are at least two
    // rows, otherwise the first.
    SearchBox::install(txtSearch_, {.enter =
                                        [this] {
                                            if (!chkAutoSearch_->isChecked())
                                                Search();
                                            else if (grdPatients_->rowCount() > 0)
                                                pick();
                                        },
                                    .down =
                                        [this] {
                                            if (grdPatients_->rowCount() == 0)
                                                return false;
                                            grdPatients_->setFocus();
                                            grdPatients_->setCurrentCell(
                                                grdPatients_->rowCount() >= 2 ? 1 : 0, 0);
                                            writeBackCurrentRow();
                                            return true;
                                        }});
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With autoDefault off, Enter in the search box does not press Cancel.
    cmdCancel->setAutoDefault(false);
    chkAutoSearch_ = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch_->setObjectName(QStringLiteral("chkAutoSearch"));
    chkAutoSearch_->setChecked(true);
    auto* frame = new QGroupBox(QStringLiteral("Patients Table"), this);
    grdPatients_ = new PatientGrid(frame);
    grdPatients_->setObjectName(QStringLiteral("grdPatients"));
    grdPatients_->installEventFilter(this);
    (new QVBoxLayout(frame))->addWidget(grdPatients_);
    lblHint_ = new QLabel(this);
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    lblCount_ = new QLabel(QStringLiteral("0"), this);
    lblCount_->setObjectName(QStringLiteral("lblCount"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblTitle1_, 0, 0, 1, 3);
    layout->addWidget(lblTitle2_, 1, 0, 1, 3);
    layout->addWidget(lblHospital, 2, 0, 1, 3);
    layout->addWidget(txtSearch_, 3, 0);
    layout->addWidget(chkAutoSearch_, 3, 1);
    layout->addWidget(cmdCancel, 3, 2);
    layout->addWidget(frame, 4, 0, 1, 3);
    layout->addWidget(lblHint_, 5, 0);
    layout->addWidget(new QLabel(QStringLiteral("Total Patients Listed:"), this), 5, 1);
    layout->addWidget(lblCount_, 5, 2);
    layout->setColumnStretch(0, 1);
    resize(760, 460);

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkAutoSearch_, &QCheckBox::toggled, this, [this] {
        // After toggling, focus goes back to the box with the cursor at the end.
        txtSearch_->end(false);
        txtSearch_->setFocus();
    });
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] {
        // writing_ is set while writeBackCurrentRow fills the box, so that change does not search.
        if (chkAutoSearch_->isChecked() && !writing_)
            Search();
    });
    connect(grdPatients_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmDisplayOutPatient::writeBackCurrentRow);
    connect(grdPatients_, &PatientGrid::picked, this, &frmDisplayOutPatient::pick);
}

void frmDisplayOutPatient::DisplayWindowSetup(const QString& caption, const QString& hint,
                                              const QString& headings, const QString& columnWidths,
                                              const QString& rowHeights, int columns, int rows,
                                              int fixedColumns, int fixedRows)
{
    Q_UNUSED(fixedColumns);
    Q_UNUSED(fixedRows);
    setWindowTitle(caption);
    lblTitle1_->setText(QStringLiteral("   ") + caption);
    lblTitle2_->setText(QStringLiteral("   ") + caption);
    grdPatients_->setColumnCount(columns);
    // `rows` counts the heading row, so rows 2 gives one blank data row.
    grdPatients_->setRowCount(std::max(rows - 1, 0));
    grdPatients_->setHeadings(headings);
    // With this set, later fills keep these headings instead of using the field names.
    headingsSet_ = true;
    lblHint_->setText(hint);
    const QList<int> widths = numbersBeforeCommas(columnWidths);
    // Blank entries (-1) are skipped; 0 hides the column.
    for (int column = 0; column < widths.size(); ++column)
        if (widths[column] >= 0)
            grdPatients_->setColumnWidthTwips(column, widths[column]);
    const QList<int> heights = numbersBeforeCommas(rowHeights);
    for (int row = 0; row < heights.size(); ++row) {
        if (heights[row] < 0)
            continue;
        const int pixels = grdPatients_->pixelsFromTwips(heights[row]);
        // The first height is for the header; each later one applies to the data row before it,
        // and rows past the grid are ignored.
        if (row == 0)
            grdPatients_->horizontalHeader()->setFixedHeight(pixels);
        else if (row - 1 < grdPatients_->rowCount())
            grdPatients_->setRowHeight(row - 1, pixels);
    }
}

void frmDisplayOutPatient::setSearchText(const QString& text)
{
    txtSearch_->setText(text);
}

void frmDisplayOutPatient::Search()
{
    // Search does nothing unless mode_ is 1.
    if (mode_ != 1)
        return;
    const bool listed = DatabaseBoundary::run(context_.prompt(), [this] {
        BusyPointer busy;
        db::RowSet found = context_.session().connection->open(
            QStringLiteral("Cardio..sp_Search_SubRegisteredOPD ") + Sql::quote(txtSearch_->text()),
            db::Cursor::Client, db::Access::ReadOnly);
        grdPatients_->fill(found, 0, headingsSet_);
    });
    // If the run does not report success, the grid is emptied so no rows from an earlier search
    // remain.
    if (!listed)
        grdPatients_->clearRows();
    // Enter in the search box picks the current row, so a refill always has one.
    if (grdPatients_->rowCount() > 0)
        grdPatients_->setCurrentCell(0, 0);
    // The count label shows the rows now in the grid, 0 after a failure.
    lblCount_->setText(QString::number(grdPatients_->rowCount()));
}

// The current row's name goes back into the search box without searching again.
void frmDisplayOutPatient::writeBackCurrentRow()
{
    // This acts only while the grid has focus, so a refill while the user types does not overwrite
    // the box.
    if (grdPatients_->currentRow() < 0 || !grdPatients_->hasFocus())
        return;
    writing_ = true;
    txtSearch_->setText(grdPatients_->currentText(0));
    writing_ = false;
}

// Closes only on a visit found; a pick that finds nothing leaves the list open.
void frmDisplayOutPatient::pick()
{
    if (grdPatients_->currentRow() < 0)
        return;
    bool found = false;
    DatabaseBoundary::run(context_.prompt(), [&] {
        db::RowSet visit = context_.session().connection->open(
            QStringLiteral("Cardio..sp_Search_FullRegisteredOPD ") +
            Sql::quote(grdPatients_->currentText(1)));
        // found stays false if the run fails before this line, so the dialog stays open.
        found = visit.count() > 0;
        if (!found)
            return;
        pickedIdNum_ = visit.field(QStringLiteral("IdNum")).toString();
        pickedHospNum_ = visit.field(QStringLiteral("HospNum")).toString();
        pickedDcrDate_ = visit.field(QStringLiteral("DcrDate")).toString();
        pickedAdmDate_ = visit.field(QStringLiteral("AdmDate")).toString();
    });
    if (found)
        accept();
}

bool frmDisplayOutPatient::searchKey(int key)
{
    // Delete with the whole text selected, or Backspace or Delete on a single character, empties
    // the box. With AutoSearch on, the textChanged handler searches; with it off, Search is called
    // here. Returning true swallows the key.
    const bool wholeSelected =
        !txtSearch_->text().isEmpty() && txtSearch_->selectedText() == txtSearch_->text();
    const bool oneCharacter = txtSearch_->text().size() == 1;
    if ((key == Qt::Key_Delete && wholeSelected) ||
        ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && oneCharacter)) {
        txtSearch_->setText(QString());
        if (!chkAutoSearch_->isChecked())
            Search();
        return true;
    }
    return false;
}

bool frmDisplayOutPatient::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtSearch_ && searchKey(key))
            return true;
        // Backspace in the grid returns to the box with its text selected, ready to be typed over.
        if (watched == grdPatients_ && key == Qt::Key_Backspace) {
            txtSearch_->setFocus();
            txtSearch_->selectAll();
            return true;
        }
    }
    // Focusing the grid copies the current row's name into the box.
    if (watched == grdPatients_ && event->type() == QEvent::FocusIn)
        writeBackCurrentRow();
    return QDialog::eventFilter(watched, event);
}
