#pragma once

#include <QStyle>

class QIcon;
class QLineEdit;

namespace ui {

// The application style's standard icon, made once: the style draws it anew on every call,
// which costs about a millisecond in a dialog that opens on every save.
const QIcon& StandardIcon(QStyle::StandardPixmap pixmap);

// A password box that shows '*' for each character typed, without a style sheet (a style sheet
// on one box costs a style of its own each time the dialog is built).
void ShowStarsForPassword(QLineEdit* box);

} // namespace ui
