#pragma once

#include <QString>

namespace reports {

class ReportDocument;

// Writes the document's pages straight to a PDF file, the report's fonts embedded: many times
// faster than going through a QPrinter. Returns false when the document needs what only the
// QPainter path gives: a text with a character its font lacks (the painter finds another font for
// it) or a font that is not TrueType; the file is then the painter's to write. Raises ReportError
// when the file cannot be opened or written.
bool WritePdfFile(const ReportDocument& document, const QString& path);

} // namespace reports
