#pragma once

#include <QString>

namespace components {

// The key and start value with which access codes are scrambled before they travel to the
// employee database. Both sides must use the same values; the built-in ones are defaults.
struct AccessCodeSettings
{
    QString key;
    int startValue = 0;
};

QString DefaultAccessCodeKey();
int DefaultScrambleStartValue();

// The current-user component's settings file beside the program.
QString CurrentUserSettingsFile(const QString& programFolder);

// Section "AccessCode" of that file (keys Key and StartValue); a missing or unusable value
// gives the default: the key must be 13 upper-case letters, the start value 16 to 255.
AccessCodeSettings ReadAccessCodeSettings(const QString& programFolder);

} // namespace components
