#pragma once

#include <QString>

#include <stdexcept>

namespace reports {

// A report that cannot be opened, filled, shown or exported. The text names the file and the fault,
// as the error box shows it.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& description);
    // "Report file <name>: <fault>".
    ReportError(const QString& file, const QString& fault);
    const QString& Description() const { return m_description; }

private:
    QString m_description;
};

} // namespace reports
