/*
 * Turns wheel rotation into a new top row for a grid and tests screen points against a widget; it
 * keeps no state between calls.
 */
#include "ui/GridWheel.h"

#include "ui/FlexGrid.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ui {

void HookGridWheel(QWidget*) {}

void UnhookGridWheel(QWidget* window)
{
    // Writing an invalid QVariant is how Qt removes a dynamic property.
    if (window && window->property("PrevWndProc").isValid())
        window->setProperty("PrevWndProc", QVariant());
}

bool IsPointInWindow(const QWidget* window, int x, int y)
{
    if (!window)
        return false;
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    // A widget 50 wide at x 100 accepts 100 through 150.
    return x >= topLeft.x() && x <= topLeft.x() + window->width() && y >= topLeft.y() &&
           y <= topLeft.y() + window->height();
}

void ScrollGridByWheel(FlexGrid& grid, int, int rotation, int, int)
{
    try {
        if (grid.Rows() == 0)
            return;
        const int top = grid.TopRow();
        int step = 1;
        // Step ends as 1 or, when the row after the top one is not visible, 0, which leaves the
        // top row unchanged.
        while (step > 0 && !grid.RowIsVisible(top + step))
            --step;
        // Upward stops at row 1: from top 1, max(0, 1) gives 1.
        const int newTop = rotation > 0 ? std::max(top - step, 1) : std::min(top + step, grid.Rows() - 1);
        grid.SetTopRow(newTop);
    } catch (...) {
        // a wheel turn that cannot scroll does nothing
    }
}

} // namespace ui
