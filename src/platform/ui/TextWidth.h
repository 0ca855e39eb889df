#pragma once

class QFont;
class QString;
class QWidget;

namespace ui {

// The width in pixels of `text` in `font`, measured once: grid headers and window captions are
// measured again at every load and every dialog, always with the same few texts.
int TextWidth(const QFont& font, const QString& text);

// Every text box inside `container` shows its text from the start: a name longer than its box
// is cut at its end, never at its beginning.
void ShowTextsFromStart(QWidget& container);

} // namespace ui
