/*
 * Supplies the access-code settings, starting from the built-in defaults and replacing them with
 * usable values from the settings file.
 */
#include "components/AccessCodeSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace components {

QString DefaultAccessCodeKey()
{
    return QStringLiteral("MERIDANCOLTEX");
}

int DefaultScrambleStartValue()
{
    return 77;
}

QString CurrentUserSettingsFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Pyrrhane.ini"));
}

AccessCodeSettings ReadAccessCodeSettings(const QString& programFolder)
{
    // Each value is replaced on its own, so an unusable key does not discard a good start value.
    AccessCodeSettings result{DefaultAccessCodeKey(), DefaultScrambleStartValue()};
    const QSettings ini(CurrentUserSettingsFile(programFolder), QSettings::IniFormat);
    static const QRegularExpression thirteenCapitals(QStringLiteral("^[A-Z]{13}$"));
    const QString key = ini.value(QStringLiteral("AccessCode/Key")).toString().trimmed();
    if (thirteenCapitals.match(key).hasMatch())
        result.key = key;
    bool ok = false;
    const int start = ini.value(QStringLiteral("AccessCode/StartValue")).toString().trimmed().toInt(&ok);
    // The ok flag is needed because toInt gives 0 for text that is not a number.
    if (ok && start >= 16 && start <= 255)
        result.startValue = start;
    return result;
}

} // namespace components
