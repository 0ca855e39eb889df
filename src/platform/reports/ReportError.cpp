/*
 * Keeps one message both as UTF-8 for what() and as a QString, naming a report file without its
 * folder.
 */
#include "reports/ReportError.h"

#include <QFileInfo>

namespace reports {

ReportError::ReportError(const QString& description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{}

ReportError::ReportError(const QString& file, const QString& fault)
    : ReportError(QStringLiteral("Report file ") + QFileInfo(file).fileName() + QStringLiteral(": ") + fault)
{}

} // namespace reports
