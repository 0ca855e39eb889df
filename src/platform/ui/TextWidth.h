#pragma once

class QFont;
class QString;
class QWidget;

namespace ui {

// The width in pixels of `text` in `font`, measured once: grid headers and window captions are
// measured again at every load and every dialog, always with the same few texts.
int TextWidth(const QFont& font, const QString& text);

// Every text box inside `container` shows its text whole and from the start: a read-only box is
// given at least the width of its text (up to `widest` pixels), so that the window's layout makes
// room for a patient's whole name, and a text longer still is cut at its end, never at its
// beginning.
void ShowTextsFromStart(QWidget& container, int widest = 360);

} // namespace ui
