#pragma once

#include <QString>

namespace ui {

// The one message for trapped errors: the description, an empty line and
// "Please notify your IT department.", titled "Notification". A description that already ends by
// telling the user what to do (try again, notify the IT department) is shown alone.
void ShowErrorBox(const QString& description);

// While the count is above zero the error box says nothing: a refresh that follows a failed
// save, whose failure has already been told, adds no second box (foundation::QuietAfterFailedSave).
void QuietErrorBoxes(int change);

} // namespace ui
