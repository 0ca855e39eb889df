/*
 * Finds a report file by walking down from the base folder one path component at a time, replacing
 * each with the name the disk really uses. A component that is missing, or a middle one that is
 * not a folder, ends the search with a ReportError.
 */
#include "reports/ReportPath.h"

#include "reports/ReportError.h"

#include <QDir>
#include <QFileInfo>

namespace reports {

namespace {

QString Slashes(QString s)
{
    s.replace(u'\\', u'/');
    return s;
}

// The entry of `dir` called `name`, exactly or else without regard to case; empty when none.
QString FindEntry(const QDir& dir, const QString& name)
{
    // Tried first, so an exact name wins over entries that differ only in case.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString ResolveReportPath(const QString& baseFolder, const QString& path)
{
    const QString base = QDir::cleanPath(Slashes(baseFolder));
    QString rest = Slashes(path);
    // With base "/app", "/app/Reports/a.rpt" becomes "Reports/a.rpt". The added slash keeps
    // "/apple/a.rpt" from matching.
    if (!base.isEmpty() && rest.startsWith(base + u'/'))
        rest = rest.mid(base.size() + 1);
    const QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        throw ReportError(QStringLiteral("No report file was named."));

    QDir dir(base);
    QString found = base;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // Refused even where ".." would lead back inside the base folder.
        if (part == u'.' || part == QStringLiteral(".."))
            throw ReportError(QStringLiteral("Report file ") + path +
                              QStringLiteral(" lies outside the program folder."));
        const QString entry = FindEntry(dir, part);
        if (entry.isEmpty())
            throw ReportError(QStringLiteral("Report file ") + path + QStringLiteral(" does not exist."));
        found = dir.filePath(entry);
        if (i + 1 < parts.size()) {
            if (!QFileInfo(found).isDir())
                throw ReportError(QStringLiteral("Report file ") + path + QStringLiteral(" does not exist."));
            dir.setPath(found);
        }
    }
    if (!QFileInfo(found).isFile())
        throw ReportError(QStringLiteral("Report file ") + path + QStringLiteral(" does not exist."));
    return found;
}

} // namespace reports
