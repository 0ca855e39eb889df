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

// Every date box of the program refuses a letter where it is typed, and says so: a beep and a
// hint at the box naming the form it takes ("mm/dd/yyyy"), so that text meant for the next field
// is never dropped unseen. The AM/PM part of a time still takes its A and P. Installed once, at
// the program's start, with the shared keys (InstallProgramKeys).
void InstallDateBoxKeys();
// The hint a date box shows for a refused letter.
QString DateBoxHint(const QDateTimeEdit& edit);

} // namespace ui
