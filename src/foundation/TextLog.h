#pragma once

#include <QString>

namespace foundation {

// Appends one line to the day's text log when the setting ERActivateWriteToLog is on; with
// it off, returns at once (no folder, no query, no file).
//
// The file is <program folder>/temp/ERLogs MM.dd.yyyy.txt, named by the server's date, which
// is read afresh for every line; the line is the text, "(", the server date and time, ")" and
// CR LF. The folder is created when missing (a failure there is ignored).
//
// A line is written whole or not at all: a write cut short (a full disk) is taken back.
//
// Raises to the caller: db::DbError when the server date cannot be read, std::runtime_error
// naming the file and giving the system's reason when the file cannot be opened or written.
// Callers catch it: a log that cannot be written must not stop the step it traces.
void WriteTextLog(const QString& text);

// Creates the folder; any failure (it exists, no right, a bad path) is ignored.
void CreateFolder(const QString& path);

} // namespace foundation
