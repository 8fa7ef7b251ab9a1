/*
 * Lists charged lines awaiting cancellation and opens the chosen one in a frmCancel window. The
 * constructor sends Enter and the Search button to Load_Grid, and a grid pick to
 * mfgrdPatient_DblClick, each wrapped by DatabaseBoundary with the context's prompt. A pick copies
 * the current row's text and passes its request, hospital and ID numbers to a new frmCancel. The
 * form is loaded, the row is laid over it and an admission date is added. The navigator then shows
 * the form and this list closes.
 */
#include "frmListofCharges.h"

#include "AppContext.h"
#include "KeyPress.h"
#include "Navigator.h"
#include "PatientGrid.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmCancel.h"
#include "ui/ChildWindow.h"
#include "ui/DatabaseBoundary.h"
#include "ui/SearchBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using db::Sql;

namespace {

// Grid column holding the ID number; the same index feeds the cancel form and the admission
// lookup, so the two always agree.
constexpr int idNumColumn = 8;

} // namespace

frmListofCharges::frmListofCharges(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmListofCharges"));
    setWindowTitle(QStringLiteral("List Of Charges"));
    txtLastName = new QLineEdit;
    txtLastName->setObjectName(QStringLiteral("txtLastName"));
    context_.session().keyPress->capitalise(txtLastName);
    auto* cmdSearch = new QPushButton(QStringLiteral("Search"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    mfgrdPatient = new PatientGrid;
    mfgrdPatient->setObjectName(QStringLiteral("mfgrdPatient"));
    mfgrdPatient->setMinimumSize(760, 320);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("SEARCH BY LASTNAME")), 0, 0);
    layout->addWidget(txtLastName, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(mfgrdPatient, 1, 0, 1, 3);

    Prompt& prompt = context_.prompt();
    const auto search = DatabaseBoundary::guarded(prompt, [this] { Load_Grid(); });
    SearchBox::install(txtLastName, {.enter = search, .down = [this] {
                                         mfgrdPatient->setFocus();
                                         return mfgrdPatient->rowCount() > 0;
                                     }});
    connect(cmdSearch, &QPushButton::clicked, this, search);
    connect(mfgrdPatient, &PatientGrid::picked, this,
            DatabaseBoundary::guarded(prompt, [this] { mfgrdPatient_DblClick(); }));
}

bool frmListofCharges::Load_Grid()
{
    // Only in cancellation mode is the typed family name used, quoted and followed by a space;
    // otherwise the results-entry procedure runs with no argument and the search box text is
    // ignored.
    const QString statement =
        context_.CancellationMode()
            ? QStringLiteral("Clinical_Area..sp_Laser_GetCancelRequest_Search ") +
                  Sql::quote(txtLastName->text()) + QLatin1Char(' ')
            : QStringLiteral("Clinical_Area..sp_Laser_GetResultsEntry");
    db::RowSet rows = context_.session().connection->open(statement);
    // Cleared before the empty check, so a search with no rows leaves an empty grid rather than
    // the previous result.
    mfgrdPatient->clearRows();
    if (rows.eof()) {
        context_.prompt().tell(QStringLiteral("No patient found."), QStringLiteral("Message"),
                               QMessageBox::NoIcon);
        return false;
    }
    mfgrdPatient->fill(rows);
    mfgrdPatient->setColumnWidthsTwips({10, 1700, 1700, 1700, 500, 2200, 700, 700, 0});
    return true;
}

void frmListofCharges::mfgrdPatient_DblClick()
{
    // QStringList::value gives an empty string past the end, so a row shorter than ten columns
    // yields empty numbers instead of an out-of-range read.
    QStringList row;
    for (int column = 0; column < mfgrdPatient->columnCount(); ++column)
        row.append(mfgrdPatient->currentText(column));
    auto form = std::make_unique<frmCancel>(context_);
    form->setPatRequestNum(row.value(6));
    form->setPatHospNum(row.value(9));
    form->setPatIdNum(row.value(idNumColumn));
    // load needs the three numbers already set; showPickedRow comes after it so the picked row's
    // columns override what load found.
    form->load();
    form->showPickedRow(row);
    const QString idNum = row.value(idNumColumn);
    SessionState& session = context_.session();
    if (session.admission->OpenAdmission(idNum)) {
        form->showAdmissionDate(session.admission->AdmissionDate());
    } else {
        // No open admission: the date comes from the out-patient visit table, and if that has no
        // row either, the form keeps whatever date load left.
        db::RowSet visit = session.connection->open(
            QStringLiteral("Select * From Patient_Data..tboutpatient where idnum = ") +
            Sql::quote(idNum));
        if (!visit.eof())
            form->showAdmissionDate(visit.field(QStringLiteral("AdmDate")).toDateTime());
    }
    // Ownership passes to the navigator's frame before this list closes itself.
    context_.navigator().showChildWindow(form.release());
    closeChildWindow(this);
}
