#pragma once

#include <QString>

#include <exception>

namespace foundation {

// The one message for trapped errors: the description, an empty line and
// "Please notify your IT department.", titled "Notification".
void ShowErrorBox(const std::exception& e);
void ShowErrorBox(const QString& description);

} // namespace foundation
