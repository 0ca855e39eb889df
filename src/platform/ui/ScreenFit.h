#pragma once

class QLayout;
class QRect;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Windows larger than a small screen (1366 x 768): their body scrolls inside the window, which
// opens at its design size where the screen allows it.
namespace ui {

// Puts `body` (a layout on no widget yet) into a scroll area filling `window`. The scroll area
// asks for the body's whole size, so the window keeps its design size where there is room and
// shows scroll bars only where there is not. Answers the window's own layout (for a toolbar).
QVBoxLayout* ScrollBody(QWidget* window, QLayout* body, QScrollArea** area = nullptr);

// Resizes a window of its own to its design size, cut to the screen's free area less its frame.
void FitToScreen(QWidget* window);

// Sets a window's geometry (its inside, as QWidget::setGeometry), cut and moved as needed so that
// the window with its title bar and borders stays within the screen's free area.
void SetGeometryOnScreen(QWidget* window, const QRect& wanted);

} // namespace ui
