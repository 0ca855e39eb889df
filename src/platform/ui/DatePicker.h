#pragma once

#include <QString>

class QDateEdit;
class QDateTimeEdit;
class QWidget;

namespace ui {

// A date picker as the windows show dates: "mm/dd/yyyy", with a calendar drop-down; typed
// separators are taken as typed (see AcceptTypedSeparators).
QDateEdit* NewDatePicker(QWidget* parent, const QString& objectName);
// The same look for a date edit made elsewhere.
void SetUpDatePicker(QDateTimeEdit* edit);
// A separator typed right after the digit that completed a section is taken as that section's
// end, not as a move past the next one: "11/01/2026" gives 11/01/2026.
void AcceptTypedSeparators(QDateTimeEdit* edit);

} // namespace ui
