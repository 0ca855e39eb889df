#pragma once

#include <QStringList>

namespace ui {

// The names of the windows in the window registry (WindowRegistry.h), in lower case and sorted.
QStringList RegisteredWindowNames();

} // namespace ui
