#pragma once

#include <QString>

namespace reports {

struct ReportData;

// Writes the report as a spreadsheet (.xlsx): header lines, column captions, group lines, rows
// (numbers as numbers) and totals. Raises ReportError naming the file when it cannot be written.
void ExportXlsx(const ReportData& data, const QString& path);

// Writes the report as rich text (.rtf), the rows in a table. Raises ReportError on failure.
void ExportRtf(const ReportData& data, const QString& path);

} // namespace reports
