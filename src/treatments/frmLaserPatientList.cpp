/*
 * Lists treatment charges, searched by family name, and opens the session form on the one picked.
 * The constructor builds a blinking guide arrow, a search box and a grid, then wires the search
 * button and the grid's pick signal. open() fills the list with every charge before running the
 * dialog; Search() replaces the rows with those matching the typed name. Pick() reads five cells
 * of the current row in the order the patient information procedure expects. From those cells it
 * builds a frmTreatments, logs its opening, shows the charge and loads the exams of the first
 * session.
 */
#include "frmLaserPatientList.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "TreatmentSessions.h"
#include "db/RowSet.h"
#include "frmTreatments.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace {

// Columns of a charge handed to the patient information procedure: hospital number, admission
// number, document, treatment code and the session shown first.
constexpr int pickColumns[] = {2, 4, 7, 8, 9};

// A hand-drawn arrow pointing down at the list, in the colour given.
QPixmap guideArrow(const QColor& colour)
{
    // The arrow is a closed seven-point outline on a 32 by 32 transparent square: a shaft from x
    // 11 to 21 down to y 16, then a head widening to x 3 and x 29 and meeting at the tip (16, 30).
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(11, 2);
    arrow.lineTo(21, 2);
    arrow.lineTo(21, 16);
    arrow.lineTo(29, 16);
    arrow.lineTo(16, 30);
    arrow.lineTo(3, 16);
    arrow.lineTo(11, 16);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(colour);
    painter.drawPath(arrow);
    return picture;
}

} // namespace

frmLaserPatientList::frmLaserPatientList(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmLaserPatientList"));
    setWindowTitle(QStringLiteral("Patient List"));
    auto* lblGuide =
        new QLabel(QStringLiteral("Type the Lastname to search then Press the <Enter> Key / click "
                                  "the search button. Double-click the desired row to select a "
                                  "patient."),
                   this);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    lblGuide->setTextFormat(Qt::PlainText);
    lblGuide->setWordWrap(true);
    // The two colours alternate in blink(); index 0 is the one shown first.
    guides_[0] = guideArrow(QColor(255, 204, 0));
    guides_[1] = guideArrow(QColor(220, 40, 40));
    picGuide = new QLabel(this);
    picGuide->setObjectName(QStringLiteral("picGuide"));
    picGuide->setPixmap(guides_[0]);
    tmrGuide = new QTimer(this);
    tmrGuide->setObjectName(QStringLiteral("tmrGuide"));
    // Every 500 ms the arrow swaps colour, so one full cycle of yellow and red takes a second.
    tmrGuide->setInterval(500);
    connect(tmrGuide, &QTimer::timeout, this, &frmLaserPatientList::blink);
    tmrGuide->start();

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    context_.session().keyPress->capitalise(txtSearch);
    auto* cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setText(QStringLiteral("..."));
    grdPatient = new PatientGrid(this);
    grdPatient->setObjectName(QStringLiteral("grdPatient"));
    // Routes the grid's key presses through eventFilter so that typing on a row picks it.
    grdPatient->installEventFilter(this);
    // Enter in the search box runs the search; the Down arrow moves focus into the list so the
    // clerk can step through rows without the mouse.
    SearchBox::install(txtSearch, {.enter = [this] { Search(); },
                                   .down =
                                       [this] {
                                           grdPatient->setFocus();
                                           return true;
                                       }});

    auto* layout = new QGridLayout(this);
    layout->addWidget(picGuide, 0, 0);
    layout->addWidget(lblGuide, 0, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Last Name"), this), 1, 0, 1, 2);
    layout->addWidget(txtSearch, 1, 2);
    layout->addWidget(cmdSearch, 1, 3);
    layout->addWidget(grdPatient, 2, 0, 1, 4);
    layout->setColumnStretch(2, 1);
    setFixedSize(QSize(1000, 480));

    connect(cmdSearch, &QToolButton::clicked, this, &frmLaserPatientList::Search);
    connect(grdPatient, &PatientGrid::picked, this, &frmLaserPatientList::Pick);
}

void frmLaserPatientList::open(AppContext& context, QWidget* parent)
{
    // The dialog lives on the stack, so it is destroyed once run returns. load() runs outside any
    // DatabaseBoundary, so a read failure throws out of open() to its caller before anything is
    // shown.
    frmLaserPatientList list(context, parent);
    list.load();
    context.dialogs().run(list);
}

void frmLaserPatientList::blink()
{
    // Flips between 0 and 1: 1 - 0 = 1, then 1 - 1 = 0.
    guideShown_ = 1 - guideShown_;
    picGuide->setPixmap(guides_[guideShown_]);
}

namespace {

void showCharges(PatientGrid& grid, db::RowSet& rows)
{
    grid.fill(rows);
    // Ten widths for ten grid columns; pickColumns still reads columns 8 and 9 here, although
    // their widths are zero.
    grid.setColumnWidthsTwips({0, 3300, 1000, 2500, 1000, 1000, 1300, 1200, 0, 0});
}

} // namespace

void frmLaserPatientList::load()
{
    db::RowSet rows = TreatmentSessions(context_).allPatients();
    showCharges(*grdPatient, rows);
}

void frmLaserPatientList::Search()
{
    // Unlike load(), a failing search is handled by DatabaseBoundary, which tells the clerk
    // through the prompt and leaves the grid as it was.
    DatabaseBoundary::run(context_.prompt(), [this] {
        db::RowSet rows = TreatmentSessions(context_).searchPatients(txtSearch->text());
        showCharges(*grdPatient, rows);
    });
}

// Any key that types something picks, Enter included; Tab and Esc keep their own meaning, and
// the arrows still move through the list.
bool frmLaserPatientList::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses aimed at the grid are considered; every other event keeps the dialog's
    // normal handling.
    if (watched == grdPatient && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow, Home and similar keys carry no text, so they still move the selection. Enter and
        // any printable key pick the current row. Tab, Backtab and Esc are excluded so focus
        // movement and closing the dialog keep working.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
            key->key() != Qt::Key_Escape) {
            Pick();
            // Returning true swallows the key, so the grid never sees it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLaserPatientList::Pick()
{
    // An empty grid or one with no current row has nothing to pick, so the key or double click
    // does nothing.
    if (grdPatient->rowCount() == 0 || grdPatient->currentRow() < 0)
        return;
    DatabaseBoundary::run(context_.prompt(), [this] {
        QStringList arguments;
        // Builds the arguments in pickColumns order, for example the cells of columns 2, 4, 7, 8
        // and 9 become hospital number, admission number, document, treatment code and session
        // number.
        for (const int column : pickColumns)
            arguments.append(grdPatient->currentText(column));
        const std::optional<TreatmentInfo> info =
            TreatmentSessions(context_).patientInfo(arguments);
        // When the procedure finds no matching charge, nothing opens and the list stays as it is.
        if (!info)
            return;
        frmTreatments form(context_, this);
        // The order matters: load() logs the opening, showInfo() fills the boxes and the hidden
        // fields, and only then does loadExams(true) read the first session's exams, using the
        // charge that showInfo() put in place.
        form.load();
        form.showInfo(*info);
        form.loadExams(true);
        context_.dialogs().run(form);
    });
}
