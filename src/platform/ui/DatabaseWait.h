#pragma once

#include <QString>

namespace ui {

// The line the main window's status bar shows while the program waits for the database.
QString DatabaseWaitText();

// Shows (true) or takes down (false) that the program waits for another workstation's save:
// the wait cursor, and the line above in the status bar of the main window. Both are painted at
// once, since no event is handled while the wait lasts.
void ShowDatabaseWait(bool waiting);

} // namespace ui
