/*
 * A dialog that shows a rendered report in a print preview, with a toolbar for printing, PDF
 * export, page moves and zoom, and an optional tree of the report's groups. The preview asks for
 * pages through paintRequested, and pages() lays the report out once and keeps the result for
 * later paints and for the tree. ShowGroupTree and DirectPrint take effect only in Form_Load, so
 * they must be set before it is called. The page label follows previewChanged and each toolbar or
 * tree move.
 */
#include "frmReportViewer.h"

#include "ReportOutput.h"
#include "ui/BusyPointer.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The zoom combo's percent steps; after them come data 0 for page width and -1 for the whole page,
// which setZoomPercent reads as modes.
const QList<int> zoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

frmReportViewer::frmReportViewer(const RenderedReport& report, ReportOutput& output,
                                 QWidget* parent)
    : QDialog(parent)
    , report_(report)
    , output_(output)
    , printer_(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("VIEW REPORT"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The preview lays its pages out on the report's own page layout.
    printer_.setPageLayout(report.pageLayout);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbViewer"));
    layout->addWidget(toolbar);

    auto* splitter = new QSplitter(this);
    groupTree_ = new QTreeWidget(splitter);
    groupTree_->setObjectName(QStringLiteral("tvwGroupTree"));
    groupTree_->header()->hide();
    // Hidden and disabled until Form_Load reads ShowGroupTree.
    groupTree_->setVisible(false);
    groupTree_->setEnabled(false);
    preview_ = new QPrintPreviewWidget(&printer_, splitter);
    preview_->setObjectName(QStringLiteral("previewReport"));
    // Index 1 is the preview, which takes any extra width.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // Called on every repaint of the preview; only the first call lays the report out.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        const BusyPointer busy;
        pages().print(*printer);
    });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &frmReportViewer::showPageNumber);
    connect(groupTree_, &QTreeWidget::itemClicked, this, &frmReportViewer::tvwGroupTree_Click);
    buildToolbar(toolbar);
    // The whole screen also where no window manager applies the maximised state.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void frmReportViewer::buildToolbar(QToolBar* toolbar)
{
    // Adds an action with a standard icon and object name, and returns it so the caller can set a
    // shortcut.
    const auto add = [&](const char* name, const QString& text, QStyle::StandardPixmap icon,
                         auto slot) {
        QAction* action = toolbar->addAction(style()->standardIcon(icon), text, this, slot);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction* print =
        toolbar->addAction(QStringLiteral("Print"), this, &frmReportViewer::cmdPrint_Click);
    print->setObjectName(QStringLiteral("cmdPrint"));
    print->setShortcut(QKeySequence::Print);
    QAction* exportPdf = toolbar->addAction(QStringLiteral("Export PDF"), this,
                                            &frmReportViewer::cmdExportPdf_Click);
    exportPdf->setObjectName(QStringLiteral("cmdExportPdf"));
    exportPdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    toolbar->addSeparator();
    add("cmdFirstPage", QStringLiteral("First Page"), QStyle::SP_MediaSkipBackward, [this] {
        goToPage(1);
    })->setShortcut(Qt::Key_Home);
    add("cmdPreviousPage", QStringLiteral("Previous Page"), QStyle::SP_MediaSeekBackward, [this] {
        goToPage(preview_->currentPage() - 1);
    })->setShortcut(Qt::Key_PageUp);
    add("cmdNextPage", QStringLiteral("Next Page"), QStyle::SP_MediaSeekForward, [this] {
        goToPage(preview_->currentPage() + 1);
    })->setShortcut(Qt::Key_PageDown);
    add("cmdLastPage", QStringLiteral("Last Page"), QStyle::SP_MediaSkipForward, [this] {
        goToPage(preview_->pageCount());
    })->setShortcut(Qt::Key_End);
    pageNumber_ = new QLabel(toolbar);
    pageNumber_->setObjectName(QStringLiteral("lblPage"));
    pageNumber_->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(pageNumber_);
    toolbar->addSeparator();
    zoom_ = new QComboBox(toolbar);
    zoom_->setObjectName(QStringLiteral("cboZoom"));
    for (int percent : zoomSteps)
        zoom_->addItem(QStringLiteral("%1 %").arg(percent), percent);
    zoom_->addItem(QStringLiteral("Page Width"), 0);
    zoom_->addItem(QStringLiteral("Whole Page"), -1);
    toolbar->addWidget(zoom_);
    // activated fires only on the user's choice, so setCurrentIndex inside setZoomPercent does not
    // call back into it.
    connect(zoom_, &QComboBox::activated, this,
            [this](int index) { setZoomPercent(zoom_->itemData(index).toInt()); });
}

void frmReportViewer::Form_Load()
{
    // The viewer's opening zoom: the page's whole width.
    setZoomPercent(0);
    groupTree_->setVisible(showGroupTree_);
    groupTree_->setEnabled(showGroupTree_);
    if (showGroupTree_)
        fillGroupTree();
    // Runs after the preview and tree are set up, so the viewer is ready behind the print.
    if (directPrint_)
        output_.printDirect(report_, this);
}

void frmReportViewer::setZoomPercent(int percent)
{
    // 0 fits the page width, a negative value fits the whole page, and a percent sets the factor:
    // 150 gives 1.5.
    if (percent == 0) {
        preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    } else if (percent < 0) {
        preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    } else {
        preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview_->setZoomFactor(percent / 100.0);
    }
    // Keeps the combo showing the mode in use; a percent not among the steps gives index -1 and
    // clears the selection.
    zoom_->setCurrentIndex(zoom_->findData(percent));
}

const RenderedReport::Pages& frmReportViewer::pages()
{
    // The layout is made on first need only; later calls reuse it.
    if (!pages_) {
        const BusyPointer busy;
        pages_ = std::make_unique<RenderedReport::Pages>(report_);
    }
    return *pages_;
}

void frmReportViewer::fillGroupTree()
{
    groupTree_->clear();
    const RenderedReport::Pages& laidOut = pages();
    QList<QTreeWidgetItem*> parents;
    for (const RenderedReport::Group& group : report_.groups) {
        // parents holds one ancestor per level; cutting it to the group's level makes the group a
        // child of the last shallower group, so levels 0, 1, 1, 0 give a root, two children of it
        // and a second root.
        parents.resize(std::min<qsizetype>(parents.size(), group.level));
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(groupTree_)
                                       : new QTreeWidgetItem(parents.last());
        item->setText(0, group.label);
        // pageOf counts pages from 0 and the preview from 1.
        item->setData(0, Qt::UserRole, laidOut.pageOf(group.anchor) + 1);
        parents.append(item);
    }
    groupTree_->expandAll();
}

void frmReportViewer::tvwGroupTree_Click(QTreeWidgetItem* item)
{
    // The page stored by fillGroupTree.
    goToPage(item->data(0, Qt::UserRole).toInt());
}

// The preview tells a new page only when it is scrolled to, not when it is moved to.
void frmReportViewer::goToPage(int page)
{
    preview_->setCurrentPage(page);
    showPageNumber();
}

void frmReportViewer::showPageNumber()
{
    // Reads both numbers from the preview, so it follows zoom and layout changes too.
    pageNumber_->setText(
        QStringLiteral("Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

void frmReportViewer::cmdPrint_Click()
{
    // The output object does the printing, with the dialog as the parent of its windows.
    output_.print(report_, this);
}

void frmReportViewer::cmdExportPdf_Click()
{
    output_.exportPdf(report_, this);
}
