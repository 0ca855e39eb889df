#pragma once

#include <QString>

namespace reports {

class ReportDocument;

// Writes the document to a PDF file; raises ReportError when the file cannot be written.
void WritePdf(const ReportDocument& document, const QString& path);

// Prints on the default printer without asking anything. When the machine has no printer (or
// tests asked for files), the pages go to a new PDF file in `pdfFolder`, named after the report
// and the time ("Charge_Slip_New 2026-03-01 101502.pdf"); its path is returned. Empty = printed.
QString PrintDirect(const ReportDocument& document, const QString& pdfFolder);

// Tests send direct printing to PDF files even where a printer exists.
void SetDirectPrintToPdf(bool toPdf);
// True when printing goes to PDF files: no printer is installed, or tests asked for files.
bool PrintsToPdf();

} // namespace reports
