/*
 * Lists the wards' discharge notices with a cleared or not-cleared icon and lets the user select
 * one for clearance. load stops the notice timers, clears any earlier selection and fills one row
 * per notice. Select refuses an admission that still has pending requests; otherwise it records
 * the number and accepts. Every close passes through done, which drops the number unless the
 * selection was valid and resumes the notice check, so the caller reads Valid and IdNum after the
 * dialog closes.
 */
#include "frmDischargeNotice.h"

#include "AppContext.h"
#include "DepartmentNotifications.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "ui/BusyPointer.h"
#include "ui/DatabaseBoundary.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The "Adm. #" column, filled from the IdNum field.
constexpr int idNumColumn = 2;

// The status icons of the list and its legend: a green tick for cleared, an open red ring
// for not cleared.
QIcon statusIcon(bool cleared)
{
    // A transparent 16 by 16 pixmap, drawn anew on each call, serves both the rows of the list and
    // the legend.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cleared) {
        painter.setPen(QPen(QColor(0, 140, 0), 3));
        painter.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 13), QPoint(14, 3)}));
    } else {
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawEllipse(QRect(2, 2, 12, 12));
    }
    return QIcon(picture);
}

int pixels(int twips)
{
    // Converts twips to pixels at 15 twips per pixel: the Patient column's 3000 twips become 200
    // pixels and Notice Time's 2100 become 140.
    return twips / 15;
}

} // namespace

bool HasPendingRequests(AppContext& context, const QString& idNum)
{
    db::RowSet pending = context.session().connection->open(
        QStringLiteral("Clinical_Area..sp_Laser_CheckPendingPerPatient ") +
        db::Sql::quoteList({idNum.trimmed(), QStringLiteral("LR")}));
    // True only when a row comes back and its TotalPending is above zero; no row, or a zero total,
    // means nothing is pending.
    return pending.count() > 0 && pending.field(QStringLiteral("TotalPending")).toInt() > 0;
}

frmDischargeNotice::frmDischargeNotice(AppContext& context, DepartmentNotifications& notifications,
                                       QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , context_(context)
    , notifications_(notifications)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    lvwRequest_ = new QTreeWidget(this);
    lvwRequest_->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest_->setRootIsDecorated(false);
    lvwRequest_->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"),
                                  QStringLiteral("Adm. #"), QStringLiteral("Discharge Nurse"),
                                  QStringLiteral("Notice Time")});
    lvwRequest_->setColumnWidth(0, pixels(3000));
    lvwRequest_->setColumnWidth(4, pixels(2100));
    auto* cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    for (bool cleared : {true, false}) {
        auto* icon = new QLabel(this);
        icon->setPixmap(statusIcon(cleared).pixmap(16, 16));
        legend->addWidget(icon);
        legend->addWidget(
            new QLabel(cleared ? QStringLiteral("Cleared") : QStringLiteral("Not Cleared"), this));
    }
    legend->addStretch();
    legend->addWidget(cmdSelect);
    legend->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwRequest_);
    layout->addLayout(legend);
    setFixedSize(760, 360);

    const auto select = DatabaseBoundary::guarded(context_.prompt(), [this] { Select(); });
    connect(cmdSelect, &QPushButton::clicked, this, select);
    connect(lvwRequest_, &QTreeWidget::itemDoubleClicked, this, select);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDischargeNotice::load()
{
    notifications_.stopNoticeTimers();
    // Each load starts with no selection, so a reused dialog never reports the previous patient.
    idNum_.clear();
    valid_ = false;
    DatabaseBoundary::run(context_.prompt(), [this] {
        BusyPointer busy;
        lvwRequest_->clear();
        db::RowSet notices = context_.session().connection->open(
            QStringLiteral("Clinical_area..sp_Laser_LoadDischargeNotice"));
        for (; !notices.eof(); notices.moveNext()) {
            auto* item = new QTreeWidgetItem(lvwRequest_);
            int column = 0;
            // The field order matches the header columns, so the admission number lands in
            // idNumColumn.
            for (const char* field :
                 {"PatientName", "RoomID", "IdNum", "DischargeNurse", "NoticeDate"})
                item->setText(column++, notices.field(QLatin1String(field)).toString());
            // The icon shows cleared whenever ClearDate is not null.
            item->setIcon(0, statusIcon(!notices.field(QStringLiteral("ClearDate")).isNull()));
        }
    });
}

void frmDischargeNotice::Select()
{
    QTreeWidgetItem* item = lvwRequest_->currentItem();
    // A current item counts only while it is also selected; otherwise nothing happens.
    if (!item || !item->isSelected())
        return;
    idNum_ = item->text(idNumColumn);
    // A patient with pending requests keeps the dialog open with valid_ false, so the user can
    // pick another patient or close.
    if (HasPendingRequests(context_, idNum_)) {
        context_.prompt().tell(
            QStringLiteral("Sorry, but you cannot clear patient with pending requests.\n"
                           "Please process the request/s first."),
            QStringLiteral("With Pending"), QMessageBox::Information);
        valid_ = false;
        return;
    }
    valid_ = true;
    accept();
}

// Closing in any way resumes the notice check; only a valid selection keeps its number.
void frmDischargeNotice::done(int result)
{
    // A number kept from a refused selection is dropped here.
    if (!valid_)
        idNum_.clear();
    // The notice check resumes on accept, on reject and on close alike.
    notifications_.resumeNoticeCheck();
    QDialog::done(result);
}
