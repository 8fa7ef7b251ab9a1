/*
 * Dialog listing one patient's saved results. The caller sets the hospital number and cash flag,
 * then load() fills the name boxes from the first result row and lists every row, taking age and
 * sex from the patient master for non-cash patients. The request number in column 1 of the
 * selected row drives both actions: ViewExam reopens the result in its form by form type, and
 * ViewReport passes it to clsHeartViewer. Next Patient closes the dialog and emits nextPatient.
 */
#include "frmResultInq.h"

#include "AppContext.h"
#include "SessionState.h"
#include "clsHeartViewer.h"
#include "clsPatient.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmFlourescein.h"
#include "frmVisualField.h"
#include "ui/DatabaseBoundary.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

using db::Sql;

namespace {

// Column of the request number; column 0 holds an empty item.
constexpr int requestColumn = 1;

QLineEdit* lockedBox(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

frmResultInq::frmResultInq(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmResultInq"));
    setWindowTitle(QStringLiteral("List of Results"));
    txtLastName = lockedBox(this, "txtLastName");
    txtFirstName = lockedBox(this, "txtFirstName");
    txtMiddleName = lockedBox(this, "txtMiddleName");
    txtHospNum = lockedBox(this, "txtHospNum");
    txtAge = lockedBox(this, "txtAge");
    txtSex = lockedBox(this, "txtSex");
    grdExams = new QTableWidget(this);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdExams->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdExams->setSelectionMode(QAbstractItemView::SingleSelection);
    grdExams->verticalHeader()->hide();
    grdExams->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdExams->setColumnCount(5);
    grdExams->setHorizontalHeaderLabels({QString(), QStringLiteral("Trans. No."),
                                         QStringLiteral("Trans. Date"), QStringLiteral("Exam"),
                                         QStringLiteral("User ID")});
    // Widths in twips are converted to pixels at 1440 twips per inch. For example, 1500 twips at
    // 96 dpi gives 1500 * 96 / 1440 = 100 pixels.
    const QList<int> twips{500, 1500, 3000, 5000, 2000};
    for (int column = 0; column < twips.size(); ++column)
        grdExams->setColumnWidth(column, twips.at(column) * logicalDpiX() / 1440);

    auto* toolbar = new QToolBar(this);
    QAction* view = toolbar->addAction(QStringLiteral("View Exams"));
    view->setObjectName(QStringLiteral("tlbViewExams"));
    QAction* next = toolbar->addAction(QStringLiteral("Next Patient"));
    next->setObjectName(QStringLiteral("tlbNextPatient"));
    QAction* report = toolbar->addAction(QStringLiteral("View Report"));
    report->setObjectName(QStringLiteral("tlbViewReport"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Family Name "), txtLastName);
    form->addRow(QStringLiteral("Given Name  "), txtFirstName);
    form->addRow(QStringLiteral("Middle Name "), txtMiddleName);
    form->addRow(QStringLiteral("Hospital No."), txtHospNum);
    form->addRow(QStringLiteral("Age"), txtAge);
    form->addRow(QStringLiteral("Sex"), txtSex);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(form);
    layout->addWidget(grdExams, 1);
    setFixedSize(QSize(860, 520));

    connect(view, &QAction::triggered, this, &frmResultInq::ViewExam);
    connect(grdExams, &QTableWidget::cellDoubleClicked, this, &frmResultInq::ViewExam);
    connect(report, &QAction::triggered, this, &frmResultInq::ViewReport);
    // accept() ends the dialog first, then nextPatient lets the patient list take focus back.
    connect(next, &QAction::triggered, this, [this] {
        accept();
        emit nextPatient();
    });
}

bool frmResultInq::load()
{
    // The cash flag, Y or N, and the hospital number go in that order. With no rows, load returns
    // false before any box is touched.
    db::RowSet rows = context_.session().connection->open(
        QStringLiteral("Clinical_area..sp_Laser_GetPatientResult ") +
        Sql::quoteList({cashPatient_, patHospNum_}));
    if (rows.eof())
        return false;
    txtLastName->setText(rows.field(QStringLiteral("last name")).toString());
    txtFirstName->setText(rows.field(QStringLiteral("first name")).toString());
    txtMiddleName->setText(rows.field(QStringLiteral("middle name")).toString());
    txtHospNum->setText(patHospNum_);
    clsPatientInfo& master = *context_.session().patientMaster;
    // Age and sex come from the patient master only for non-cash patients found there; otherwise
    // those boxes are left as they were.
    if (cashPatient_ != u"Y" && master.LoadPatient(patHospNum_)) {
        txtAge->setText(master.Age());
        txtSex->setText(master.Sex());
    }
    grdExams->setRowCount(0);
    // The loop starts at the row already used for the names, so that row is listed too. Each row
    // gets an empty item in column 0 and the four fields after it.
    for (; !rows.eof(); rows.moveNext()) {
        const int row = grdExams->rowCount();
        grdExams->insertRow(row);
        grdExams->setItem(row, 0, new QTableWidgetItem);
        int column = 1;
        for (const char* field : {"Trans. No.", "trans. date", "exam", "user id"})
            grdExams->setItem(row, column++,
                              new QTableWidgetItem(rows.field(QLatin1String(field)).toString()));
    }
    // Selecting column 1 of the first row makes selectedRequest return that row's request number
    // right away.
    selectRow(0);
    return true;
}

void frmResultInq::selectRow(int row)
{
    grdExams->setCurrentCell(row, requestColumn);
}

QString frmResultInq::selectedRequest() const
{
    const QTableWidgetItem* item = grdExams->item(grdExams->currentRow(), requestColumn);
    // With no current row, item() gives null and the result is an empty string.
    return item ? item->text() : QString();
}

void frmResultInq::ViewExam()
{
    const QString requestNum = selectedRequest();
    DatabaseBoundary::run(context_.prompt(), [&] {
        db::RowSet row = context_.session().connection->open(
            QStringLiteral("SELECT * FROM Clinical_area..tbLaserMaster WHERE requestnum =") +
            Sql::quote(requestNum));
        if (row.eof()) {
            context_.prompt().tell(QStringLiteral("No data found."), QStringLiteral("Message"));
            return;
        }
        const QString formType = row.field(QStringLiteral("FormType")).toString();
        std::unique_ptr<ResultForm> form;
        // A and B choose the form; other form types have no result form to show.
        if (formType == u"A")
            form = std::make_unique<frmVisualField>(context_, parentWidget());
        else if (formType == u"B")
            form = std::make_unique<frmFlourescein>(context_, parentWidget());
        else {
            context_.prompt().tell(QStringLiteral("No result entered for this particular exam."),
                                   QStringLiteral("Message"), QMessageBox::Information);
            return;
        }
        // showRecord true opens the saved result, unlike the work list, which opens exams still
        // waiting for one.
        form->setShowRecord(true);
        form->setPatHospNum(patHospNum_);
        // The list has no admission number column, so the form takes IdNum from this tbLaserMaster
        // row.
        form->setPatIdNum(row.field(QStringLiteral("IdNum")).toString());
        form->setPatRequestNum(requestNum);
        // The form is parented to this dialog's parent and runs from here.
        form->load();
        context_.dialogs().run(*form);
    });
}

void frmResultInq::ViewReport()
{
    const QString requestNum = selectedRequest();
    // For unknown requests and other form types clsHeartViewer returns without showing anything.
    DatabaseBoundary::run(context_.prompt(),
                          [&] { clsHeartViewer(context_).ViewHeartResult(requestNum); });
}
