#pragma once

class QFont;
class QLineEdit;
class QString;
class QWidget;

namespace ui {

// The width in pixels of `text` in `font`, measured once: grid headers and window captions are
// measured again at every load and every dialog, always with the same few texts.
int TextWidth(const QFont& font, const QString& text);

// The width `box` needs to show `shown` whole: the text, the room the box keeps on either side of
// it, and what the box's style and margins take around it.
int BoxWidthFor(const QLineEdit& box, const QString& shown);

// Every text box inside `container` shows its text whole and from the start: a read-only box is
// given at least the width of its text (up to `widest` pixels), so that the window's layout makes
// room for a patient's whole name, and a text longer still is cut at its end, never at its
// beginning.
void ShowTextsFromStart(QWidget& container, int widest = 360);

} // namespace ui
