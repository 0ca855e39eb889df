/*
 * Checks that turning the mouse wheel moves a grid's top row by one and stops at both ends,
 * including grids too short to scroll or with no rows. Also covers the edge-inclusive point test
 * and the two hook calls, which leave no window property behind.
 */
#include "ui/GridWheel.h"

#include "ui/FlexGrid.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown grid of `dataRows` data rows, about ten of which fit.
struct WheelGrid
{
    explicit WheelGrid(int dataRows)
    {
        grid.SetCols(2);
        grid.SetRows(dataRows + 1);
        // Eleven row heights leave room for the header and about ten data rows, so 50 rows scroll
        // and 3 do not.
        grid.resize(200, 11 * grid.rowHeight(0) + 4);
        grid.show();
    }

    // A negative rotation moves towards later rows: -120 takes the top row from 1 to 2.
    void Turn(int rotation) { ui::ScrollGridByWheel(grid, 0, rotation, 0, 0); }

    ui::FlexGrid grid;
};

} // namespace

TEST(GridWheel, TurningTheWheelMovesTheTopRowByOne)
{
    WheelGrid g(50);
    ASSERT_EQ(g.grid.TopRow(), 1);
    g.Turn(-120);
    EXPECT_EQ(g.grid.TopRow(), 2);
    g.Turn(-120);
    EXPECT_EQ(g.grid.TopRow(), 3);
    g.Turn(120);
    EXPECT_EQ(g.grid.TopRow(), 2);
    g.Turn(0); // 0 counts as towards the user
    EXPECT_EQ(g.grid.TopRow(), 3);
}

TEST(GridWheel, StopsAtTheFirstAndTheLastRows)
{
    WheelGrid g(50);
    g.Turn(120);
    EXPECT_EQ(g.grid.TopRow(), 1);

    g.grid.SetTopRow(50);
    // The grid stops once its last row is in view, so the top row reached is read back instead of
    // taken to be 50.
    const int bottom = g.grid.TopRow();
    EXPECT_TRUE(g.grid.RowIsVisible(50));
    g.Turn(-120);
    EXPECT_EQ(g.grid.TopRow(), bottom);
}

TEST(GridWheel, AGridThatFitsOrIsEmptyDoesNotMove)
{
    WheelGrid fits(3);
    fits.Turn(-120);
    EXPECT_EQ(fits.grid.TopRow(), 1);

    WheelGrid empty(0);
    empty.grid.SetRows(0);
    EXPECT_NO_THROW(empty.Turn(-120));
    // One row is the header alone, with no data row to put on top.
    empty.grid.SetRows(1);
    EXPECT_NO_THROW(empty.Turn(120));
}

TEST(GridWheel, PointInWindowIncludesTheEdges)
{
    QWidget window;
    window.resize(100, 50);
    window.show();
    const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
    const int left = topLeft.x();
    const int top = topLeft.y();
    EXPECT_TRUE(ui::IsPointInWindow(&window, left, top));
    // The window is 100 by 50, and offsets of exactly 100 and 50 still count as inside; 51 does
    // not.
    EXPECT_TRUE(ui::IsPointInWindow(&window, left + 100, top + 50));
    EXPECT_TRUE(ui::IsPointInWindow(&window, left + 40, top + 20));
    EXPECT_FALSE(ui::IsPointInWindow(&window, left - 1, top));
    EXPECT_FALSE(ui::IsPointInWindow(&window, left, top + 51));
    EXPECT_FALSE(ui::IsPointInWindow(nullptr, left, top));
}

TEST(GridWheel, HookInstallsNothingAndUnhookDropsTheProperty)
{
    QWidget window;
    ui::HookGridWheel(&window);
    EXPECT_FALSE(window.property("PrevWndProc").isValid());
    window.setProperty("PrevWndProc", 1234);
    ui::UnhookGridWheel(&window);
    EXPECT_FALSE(window.property("PrevWndProc").isValid());
    EXPECT_NO_THROW(ui::UnhookGridWheel(nullptr));
}
