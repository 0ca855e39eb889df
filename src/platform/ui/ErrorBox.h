#pragma once

#include <QString>

namespace ui {

// The one message for trapped errors: the description, an empty line and
// "Please notify your IT department.", titled "Notification".
void ShowErrorBox(const QString& description);

} // namespace ui
