#pragma once

#include <QString>

namespace foundation {

// The module's keyed text scrambler. Mode "E" scrambles, "D" unscrambles (exact, case-sensitive);
// any other mode gives empty text. The start value is the setting of AccessCodeStartValue().
QString ScrambleString(const QString& mode, const QString& key, const QString& text);
QString ScrambleString(const QString& mode, const QString& key, const QString& text, int startValue);

// The access-code key and the scrambler's start value: settings of the current-user
// component's settings file beside the program, with the built-in defaults.
QString AccessCodeKey();
int AccessCodeStartValue();

} // namespace foundation
