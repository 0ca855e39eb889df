#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `fn` after each resize of `widget`, its first layout and showing included, for as long
// as the widget lives: for what is sized from the widget's width (a list's column widths).
void OnResize(QWidget& widget, std::function<void()> fn);

} // namespace ui
