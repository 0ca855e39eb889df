#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The card reader's settings file beside the program (modIniConfig).
namespace foundation {

// ProgramFolder()/RFIDSettings.ini.
QString RfidSettingsPath();

// The key's value; empty when the file, section or key is missing. Values come back cut to
// their first 49 characters.
QString ReadIniValue(const QString& section, const QString& key, const QString& filePath);

// Several keys of one section written together (creating the file and section when needed):
// all of them or, when the file cannot be written, none (false).
bool WriteIniValues(const QString& section, const QList<QPair<QString, QString>>& values, const QString& filePath);

} // namespace foundation
