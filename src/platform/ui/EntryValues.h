#pragma once

#include <QStringList>

class QWidget;

namespace ui {

// What the user can change in `window`, one text per input (boxes, ticks and options, lists,
// date and time pickers), in a fixed order. A window keeps it after a load; a different answer
// later means entries not yet saved.
QStringList EntryValues(const QWidget& window);

} // namespace ui
