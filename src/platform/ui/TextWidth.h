#pragma once

class QFont;
class QString;

namespace ui {

// The width in pixels of `text` in `font`, measured once: grid headers and window captions are
// measured again at every load and every dialog, always with the same few texts.
int TextWidth(const QFont& font, const QString& text);

} // namespace ui
