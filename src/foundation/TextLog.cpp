#include "foundation/TextLog.h"

#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace foundation {

void CreateFolder(const QString& path)
{
    QDir().mkdir(path);
}

void WriteTextLog(const QString& text)
{
    if (!Parameters().ActivateWriteToLog())
        return;
    const QString folder = QDir(ProgramFolder()).filePath(QStringLiteral("temp"));
    CreateFolder(folder);

    GetServerDate();
    const QDateTime now = G().ServerDateTime;
    const QString fileName =
        QStringLiteral("ERLogs ") + text::FormatDate(now.date()).replace(u'/', u'.') + QStringLiteral(".txt");
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(
            (QStringLiteral("Cannot open the log file ") + file.fileName() + QStringLiteral(": ") + file.errorString())
                .toStdString());
    const QByteArray line = (text + u'(' + text::FormatDateTime(now) + QStringLiteral(")\r\n")).toUtf8();
    if (file.write(line) != line.size() || !file.flush())
        throw std::runtime_error(
            (QStringLiteral("Cannot write the log file ") + file.fileName() + QStringLiteral(": ") + file.errorString())
                .toStdString());
}

} // namespace foundation
