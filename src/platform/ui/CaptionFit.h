#pragma once

class QWidget;

namespace ui {

// Widens a window, when needed, so that its title bar shows the whole caption beside the title
// bar's icon and buttons. Every modal window gets this as it is shown (ShowModal).
void FitCaption(QWidget* window);

} // namespace ui
