/*
 * Sends a rendered report to a printer picked in the print dialog, to the default printer, or to a
 * PDF file picked in a save dialog, and tells the user of each failure, and of a saved PDF,
 * through prompt_. print and printDirect first pass through printerInstalled, which offers the PDF
 * export when the workstation has no printer and then stops the print path. sendTo is the one
 * place a printer is given the report's page layout and title and is fed the pages under a busy
 * pointer.
 */
#include "ReportOutput.h"

#include "RenderedReport.h"
#include "ui/BusyPointer.h"
#include "ui/Dialogs.h"
#include "ui/Prompt.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

const QString printTitle = QStringLiteral("Print");
const QString exportTitle = QStringLiteral("Export PDF");

} // namespace

bool ReportOutput::printerInstalled(const RenderedReport& report, QWidget* parent)
{
    // Any printer at all is enough here; whether it is reachable shows only when sendTo prints.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return true;
    if (prompt_.ask(QStringLiteral("No printer is installed on this workstation.\n\n"
                                   "Save the report as a PDF file instead?"),
                    printTitle, QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        exportPdf(report, parent);
    // False even after a PDF was written, so neither printing path goes on to open a printer.
    return false;
}

void ReportOutput::sendTo(QPrinter& printer, const RenderedReport& report)
{
    printer.setPageLayout(report.pageLayout);
    printer.setDocName(report.title);
    const BusyPointer busy;
    if (report.print(printer) == 0)
        prompt_.tell(QStringLiteral("The report could not be sent to the printer %1.")
                         .arg(printer.printerName()),
                     printTitle, QMessageBox::Critical);
}

void ReportOutput::print(const RenderedReport& report, QWidget* parent)
{
    if (!printerInstalled(report, parent))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog so it opens with the report's page layout; sendTo applies the report's
    // layout again after the dialog closes.
    printer.setPageLayout(report.pageLayout);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (dialogs_.run(dialog) == QDialog::Accepted)
        sendTo(printer, report);
}

void ReportOutput::printDirect(const RenderedReport& report, QWidget* parent)
{
    if (!printerInstalled(report, parent))
        return;
    // No dialog here: the page layout and title come from sendTo alone.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    sendTo(printer, report);
}

void ReportOutput::exportPdf(const RenderedReport& report, QWidget* parent)
{
    QFileDialog dialog(parent, exportTitle);
    dialog.setObjectName(QStringLiteral("dlgExportPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Creating the documents folder first gives the dialog a folder that exists to open in.
    QDir().mkpath(documents);
    dialog.setDirectory(documents);
    // The suggested name is the title plus ".pdf", e.g. "Sales.pdf", and "Report.pdf" when the
    // title is empty.
    dialog.selectFile((report.title.isEmpty() ? QStringLiteral("Report") : report.title) +
                      QStringLiteral(".pdf"));
    // Cancelling, or accepting with no file, writes nothing and shows no message.
    if (dialogs_.run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    int pages = 0;
    {
        // The busy pointer lives only in this block, so it is gone before the message box below
        // appears.
        const BusyPointer busy;
        pages = report.writePdf(path);
    }
    // writePdf returning zero pages is the only failure signal used.
    if (pages == 0)
        prompt_.tell(QStringLiteral("The PDF file %1 could not be written.").arg(path), exportTitle,
                     QMessageBox::Critical);
    else
        prompt_.tell(QStringLiteral("The report was saved as %1.").arg(path), exportTitle,
                     QMessageBox::Information);
}
