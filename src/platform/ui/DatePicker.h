#pragma once

#include <QDate>
#include <QDateTime>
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

// The earliest and latest date a date box takes, set by the windows through these alone. A box's
// limits hold for the date she has typed, not for each digit on the way: the box takes any digit
// while she types (the year comes last in "mm/dd/yyyy", so a month typed first would meet this
// year's limits, and a date of last year could not be typed), and its limits come back as she
// leaves it or acts (Enter, Tab, Esc, the arrows, a command's key, a click elsewhere). A date
// typed beyond them is then brought to the nearest one, with a beep and the hint at the box.
// A limit set while she types is kept for that moment. An invalid date: no limit on that side.
void SetEarliestDate(QDateTimeEdit* box, const QDate& date);
void SetLatestDate(QDateTimeEdit* box, const QDate& date);
void SetDateRange(QDateTimeEdit* box, const QDate& earliest, const QDate& latest);
void SetEarliestDateTime(QDateTimeEdit* box, const QDateTime& when);
// The hint a date box shows for a typed date brought within its limits.
QString DateRangeHint(const QDateTimeEdit& edit);

} // namespace ui
