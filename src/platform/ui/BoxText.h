#pragma once

#include <QString>

class QObject;
class QWidget;

namespace ui {

// The one rule of the program's text boxes, whether the text is typed, pasted or set:
// - a single-line box (QLineEdit) takes each run of line breaks and tabs as one blank and drops
//   every other control character;
// - a multi-line box (QPlainTextEdit) keeps line breaks (a carriage return is one) and tabs and
//   drops the other control characters;
// - both drop the direction overrides and isolates (U+202A-U+202E, U+2066-U+2069), which would
//   turn the text after them around on the screen and on the printed forms;
// - a box takes at most its limit: the column's length where the window gives one
//   (SetBoxMaxLength or the line box's own setMaxLength), else the default of its kind; a
//   read-only multi-line box shows all it is given. A paste is cut to the limit after the rule
//   has made its blanks, and at a whole character: a character of two units (an emoji) that
//   does not fit is left out whole, and a half of one is never kept.
// Every box made through ui::named follows the rule.

// What the server takes in a free-text column without a length of its own: a single-line box
// 255 characters; a multi-line box 8000, the longest text a SQL Server column or parameter
// holds short of a MAX type.
inline constexpr int kSingleLineMaxLength = 255;
inline constexpr int kMultiLineMaxLength = 8000;

// `text` as a box of that kind keeps it (without the length limit).
QString CleanBoxText(const QString& text, bool multiLine);

// Makes `object` follow the rule when it is a QLineEdit or a QPlainTextEdit; anything else is
// left alone.
void FollowBoxRule(QObject* object);

// The limit of a box that follows the rule: its column's length.
void SetBoxMaxLength(QWidget* box, int length);

} // namespace ui
