#pragma once

#include <QString>

namespace app {

// Registers the program's parts before the main window loads: the procedure stand-ins, the
// sibling components (the current user reading its settings from `programFolder`, the patient
// and code searches, the rest) and the windows of the later folders. The program, the
// benchmarks and the start-up tests call it; calling it again registers the same parts again.
void RegisterProgramParts(const QString& programFolder);

} // namespace app
