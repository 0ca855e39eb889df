/*
 * Sends a laid-out report to the default printer or to a PDF file. PrintDirect chooses between the
 * two through PrintsToPdf, and its PDF branch ends in WritePdf.
 */
#include "reports/ReportPrint.h"

#include "db/Connection.h"
#include "reports/PdfWriter.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {
// Process-wide, and false until SetDirectPrintToPdf changes it.
bool g_toPdf = false;
}

void SetDirectPrintToPdf(bool toPdf)
{
    g_toPdf = toPdf;
}

void WritePdf(const ReportDocument& document, const QString& path)
{
    try {
        if (WritePdfFile(document, path))
            return;
        // A character none of the report's fonts has: Qt's engine finds a font that has it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCreator(QStringLiteral("Emergency Room"));
        document.Print(printer);
    } catch (const ReportError&) {
        // Replaces the caught error's text with one that names the target path, whichever of the
        // two ways failed.
        throw ReportError(QStringLiteral("The report could not be written to ") + QDir::toNativeSeparators(path) +
                          u'.');
    }
}

bool PrintsToPdf()
{
    return g_toPdf || QPrinterInfo::defaultPrinter().isNull();
}

QString PrintDirect(const ReportDocument& document, const QString& pdfFolder)
{
    if (!PrintsToPdf()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        document.Print(printer);
        return {};
    }
    const QDir dir(pdfFolder);
    const QString stamp = db::EmbeddedNow().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    QString path = dir.filePath(document.Name() + u' ' + stamp + QStringLiteral(".pdf"));
    // A report printed twice within one second gets the same stamp, so the second file ends in "
    // (2).pdf", the next in " (3).pdf", and no existing file is chosen.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(document.Name() + u' ' + stamp + QStringLiteral(" (") + QString::number(n) +
                            QStringLiteral(").pdf"));
    WritePdf(document, path);
    return path;
}

} // namespace reports
