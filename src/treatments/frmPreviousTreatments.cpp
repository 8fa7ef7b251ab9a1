/*
 * Lists every treatment session of one admission and lets the clerk pick one to open in the
 * session form. The caller constructs it, calls load() with the admission and hospital numbers,
 * runs it, and then checks picked(). Only when picked() is true does the caller read the stored
 * document and session number. A pick stores both as text from the current row and closes the
 * dialog with accept().
 */
#include "frmPreviousTreatments.h"

#include "PatientGrid.h"
#include "TreatmentSessions.h"
#include "db/RowSet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Grid column holding the session number; pickedSessionNum() returns its text.
constexpr int sessionColumn = 1;
// Grid column holding the document number; pickedRefNum() returns its text.
constexpr int refNumColumn = 2;

} // namespace

frmPreviousTreatments::frmPreviousTreatments(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmPreviousTreatments"));
    setWindowTitle(QStringLiteral("Patient's Treatment Sessions"));
    grdSessions = new PatientGrid(this);
    grdSessions->setObjectName(QStringLiteral("grdSessions"));
    auto* lblGuide = new QLabel(QStringLiteral("Double-click the specified row to select which "
                                               "treatment session number you want to edit."),
                                this);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdSessions);
    layout->addWidget(lblGuide);
    setFixedSize(QSize(900, 360));
    connect(grdSessions, &PatientGrid::picked, this, &frmPreviousTreatments::pick);
}

void frmPreviousTreatments::load(const QString& idNum, const QString& hospNum)
{
    // A read failure throws db::Error straight to the caller; this dialog does no handling of its
    // own.
    db::RowSet rows = TreatmentSessions(context_).sessions(idNum, hospNum);
    grdSessions->fill(rows);
    grdSessions->setColumnWidthsTwips({0, 500, 1000, 1000, 2500, 1200, 3000, 2000, 1200});
}

void frmPreviousTreatments::pick()
{
    // With no current row the pick is ignored, so picked_ stays false and the dialog stays open.
    if (grdSessions->currentRow() < 0)
        return;
    picked_ = true;
    refNum_ = grdSessions->currentText(refNumColumn);
    sessionNum_ = grdSessions->currentText(sessionColumn);
    // picked_ is set only here, so closing the dialog any other way leaves picked() false and the
    // caller opens nothing.
    accept();
}
