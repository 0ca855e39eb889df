#include "foundation/RfidSettings.h"

#include "foundation/Globals.h"

#include <QDir>
#include <QSettings>

namespace foundation {

QString RfidSettingsPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("RFIDSettings.ini"));
}

QString ReadIniValue(const QString& section, const QString& key, const QString& filePath)
{
    const QSettings ini(filePath, QSettings::IniFormat);
    const QVariant value = ini.value(section + u'/' + key);
    // An unquoted value with commas reads back as a list: it is still the one text of the line.
    const QString text =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
    return text.left(49);
}

bool WriteIniValues(const QString& section, const QList<QPair<QString, QString>>& values, const QString& filePath)
{
    QSettings ini(filePath, QSettings::IniFormat);
    ini.beginGroup(section);
    for (const auto& [key, value] : values)
        ini.setValue(key, value);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError && ini.isWritable();
}

} // namespace foundation
