#pragma once

class QWidget;

// Mouse-wheel helpers of the chart and the patient list. The grids scroll by the wheel on their
// own; no hook is installed, so the windows never call the last three.
namespace ui {

class FlexGrid;

// Installs nothing: the grids' own wheel handling stays.
void HookGridWheel(QWidget* window);
// Drops the "PrevWndProc" property a hook would have left on the window.
void UnhookGridWheel(QWidget* window);
// True when the screen point lies in the widget's screen rectangle, edges included.
bool IsPointInWindow(const QWidget* window, int x, int y);
// Scrolls the grid by one row: up when rotation is above 0, down otherwise. Errors are ignored.
void ScrollGridByWheel(FlexGrid& grid, int mouseKeys, int rotation, int x, int y);

} // namespace ui
