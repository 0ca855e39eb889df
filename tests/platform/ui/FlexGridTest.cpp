/*
 * Drives a FlexGrid as callers do, through its own row, column and cell calls, then compares what
 * it reports with what the underlying Qt view holds, paints and signals. Grids that need geometry,
 * pixels or mouse input come from one shown fixture, which finds the widget lying over a cell and
 * sends the click there. Several tests switch redraw off, change the shape, and switch it on
 * again, since positions must be right in between and the view must catch up afterwards. A
 * parameterised suite formats one cell, applies one change of shape, and checks that the cell's
 * contents moved with its row.
 */
#include "ui/FlexGrid.h"

#include "support/Find.h"

#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <stdexcept>

using ui::FlexGrid;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace,
// where QColor lives, and not move into the unnamed one below. The text is #rrggbb without alpha,
// so an invalid colour reads as #000000 in a failure message.
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name().toStdString();
}

namespace {

// A shown grid of three columns (fixed column 0) with a header and `dataRows` data rows.
struct ShownGrid
{
    explicit ShownGrid(int dataRows = 3, QSize size = QSize(400, 300))
    {
        grid.resize(size);
        grid.SetCols(3);
        // The extra row is the header in row 0, so three data rows give Rows() == 4 and data in
        // rows 1 to 3.
        grid.SetRows(dataRows + 1);
        grid.SetTextMatrix(0, 1, "CODE");
        grid.SetTextMatrix(0, 2, "DESCRIPTION");
        // Each data row carries its own number in its texts, so a test can tell which row it is
        // looking at after rows have moved. Column 0 stays blank.
        for (int r = 1; r <= dataRows; ++r) {
            grid.SetTextMatrix(r, 1, QString::number(r));
            grid.SetTextMatrix(r, 2, QStringLiteral("ITEM %1").arg(r));
        }
        // Must be shown before cells are looked up or clicked, because childAt() finds visible
        // children.
        grid.show();
    }

    // Centre of a cell in the coordinates of the widget that lies there, and that widget.
    std::pair<QWidget*, QPoint> At(int r, int c) const
    {
        // The widget is looked up rather than taken to be the viewport, since fixed rows may be
        // covered by another one. The cell has to be in view: for a point with no child, childAt()
        // gives null and the next line would dereference it.
        const QPoint p = grid.CellRect(r, c).center();
        QWidget* child = grid.childAt(p);
        return {child, child->mapFrom(&grid, p)};
    }

    void ClickCell(int r, int c)
    {
        // QTest hands the event straight to the widget it is given, so both the widget and the
        // point must be those of whatever lies on top at that cell.
        const auto [widget, p] = At(r, c);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, p);
    }

    // The grabbed image is in device pixels while the point is in logical ones: at a ratio of 2,
    // point (50, 10) is image pixel (100, 20). Text drawn at the point would be read instead of
    // the background, which is why several tests blank a cell first.
    QColor PixelAt(const QPoint& p) { return grid.grab().toImage().pixelColor(p * grid.devicePixelRatioF()); }

    FlexGrid grid;
};

// Runs the action and returns the message of the exception it throws. When nothing is thrown, the
// placeholder text makes the comparison fail with a readable reason instead of an empty string.
std::string WhatOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

} // namespace

TEST(FlexGrid, StartsAsTheOriginalGridWithRowZeroAsAnOrdinaryTableRow)
{
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    // With one fixed row and one fixed column in a 2 by 2 grid, (1, 1) is the single data cell,
    // and the current cell starts there.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    grid.SetTextMatrix(0, 1, "NAME");
    EXPECT_EQ(grid.TextMatrix(0, 1), "NAME");
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "NAME");
    // The model counts the header as a row, so grid rows and model rows share the same numbers
    // with no offset.
    EXPECT_EQ(grid.model()->rowCount(), 2);
}

TEST(FlexGrid, CellsOutsideTheGridThrowTheGridsMessages)
{
    FlexGrid grid;
    // Indexes run from 0 to 1 here, so 2 is the first one outside. Text access reports a subscript
    // error, while calls that take a row or column on its own name the Row or Col.
    EXPECT_EQ(WhatOf([&] { (void)grid.TextMatrix(2, 0); }), "Subscript out of range");
    EXPECT_EQ(WhatOf([&] { grid.SetTextMatrix(0, 2, "x"); }), "Subscript out of range");
    EXPECT_EQ(WhatOf([&] { grid.SetRow(2); }), "Invalid Row value");
    EXPECT_EQ(WhatOf([&] { grid.SetCol(-1); }), "Invalid Col value");
    EXPECT_EQ(WhatOf([&] { (void)grid.ColWidth(5); }), "Invalid Col value");
    EXPECT_EQ(WhatOf([&] { grid.SetTopRow(9); }), "Invalid Row value");
}

TEST(FlexGrid, RowsAndColsGrowWithBlankCellsAndShrinkAwayTheirContents)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(5);
    grid.SetTextMatrix(4, 3, "LAST");
    // Shrinking to two rows drops rows 2 to 4 with their texts; growing back must give a blank (4,
    // 3), not the old "LAST".
    grid.SetRows(2);
    grid.SetRows(5);
    EXPECT_EQ(grid.TextMatrix(4, 3), "");
    EXPECT_EQ(grid.FixedRows(), 1);

    grid.SetRows(0); // fewer rows than fixed rows take the fixed rows with them
    EXPECT_EQ(grid.FixedRows(), 0);
}

TEST(FlexGrid, WidthsAreInTwipsAndZeroHidesTheColumn)
{
    FlexGrid grid;
    grid.SetCols(4);
    EXPECT_EQ(grid.ColWidth(2), FlexGrid::DefaultColWidth);

    // Widths are kept in twips, 15 to a pixel, so 1500 becomes 100 pixels in the view.
    grid.SetColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_FALSE(grid.isColumnHidden(1));

    // Zero is stored as the width and also hides the column; a later width of 3000 shows it again
    // at 200 pixels.
    grid.SetColWidth(1, 0);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_TRUE(grid.isColumnHidden(1));

    grid.SetColWidth(0, 1); // "practically hidden": kept as set, no pixel wide
    EXPECT_EQ(grid.ColWidth(0), 1);
    EXPECT_TRUE(grid.isColumnHidden(0));

    grid.SetColWidth(1, 3000);
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(1), 200);

    // A width of -1 stands for the default and reads back as that default, not as -1.
    grid.SetColWidth(3, -1);
    EXPECT_EQ(grid.ColWidth(3), FlexGrid::DefaultColWidth);
}

TEST(FlexGrid, HiddenColumnsKeepTheirWidthForWhenTheyShowAgain)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetColWidth(2, 2250);
    // Hiding is kept apart from the width: ColWidth() still answers 2250 while hidden, and the
    // column returns at 2250 / 15 = 150 pixels.
    grid.SetColHidden(2, true);
    EXPECT_TRUE(grid.ColHidden(2));
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(2), 2250);

    grid.SetColHidden(2, false);
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(2), 150);
}

TEST(FlexGrid, ColumnsThatComeBackAfterAShrinkStartAfresh)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetColWidth(2, 0);
    grid.SetColAlignment(2, Qt::AlignRight);
    // Column 2 goes away with a zero width and an alignment set. When it returns, neither may
    // survive, or a new column would come up hidden.
    grid.SetCols(2);
    grid.SetCols(3);
    EXPECT_EQ(grid.ColWidth(2), FlexGrid::DefaultColWidth);
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_FALSE(grid.ColAlignment(2).has_value());
}

TEST(FlexGrid, PositionsFollowTheWidthsOfTheColumnsBefore)
{
    ShownGrid g;
    // 300 and 1200 twips are 20 and 80 whole pixels, so the positions come out exact. Differences
    // are compared so that the grid's own starting offset does not matter.
    g.grid.SetColWidth(0, 300);
    g.grid.SetColWidth(1, 1200);
    EXPECT_EQ(g.grid.ColPos(1) - g.grid.ColPos(0), 300);
    EXPECT_EQ(g.grid.ColPos(2) - g.grid.ColPos(1), 1200);
    EXPECT_EQ(g.grid.RowPos(2) - g.grid.RowPos(1), g.grid.RowHeight(1));
    g.grid.SetRow(2);
    g.grid.SetCol(1);
    // CellLeft(), CellTop() and CellWidth() take no arguments: they answer for the current cell,
    // set just above to (2, 1).
    EXPECT_EQ(g.grid.CellLeft(), g.grid.ColPos(1));
    EXPECT_EQ(g.grid.CellTop(), g.grid.RowPos(2));
    EXPECT_EQ(g.grid.CellWidth(), 1200);
}

TEST(FlexGrid, CellColoursAreKeptPerCellAndPerRow)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetCellBackColor(1, 1, Qt::red);
    grid.SetCellForeColor(1, 2, Qt::blue);
    grid.SetRowForeColor(2, QColor(0, 128, 0));
    grid.SetCellFontBold(2, 1, true);

    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(Qt::red));
    // An invalid colour means that the cell has none of its own.
    EXPECT_FALSE(grid.CellBackColor(1, 2).isValid());
    EXPECT_EQ(grid.CellForeColor(1, 2), QColor(Qt::blue));
    // The loop starts at 0 because a row colour reaches the fixed column too.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.CellForeColor(2, c), QColor(0, 128, 0)) << c;
    EXPECT_TRUE(grid.CellFontBold(2, 1));
    EXPECT_FALSE(grid.CellFontBold(1, 1));

    // Setting an invalid colour takes the cell's own colour away again.
    grid.SetCellBackColor(1, 1, QColor());
    EXPECT_FALSE(grid.CellBackColor(1, 1).isValid());
}

TEST(FlexGrid, RowColoursFromAColumnOnReplaceEarlierOnesAndReachTheViewAfterRedraw)
{
    ShownGrid g(3);
    g.grid.SetCellForeColor(1, 2, Qt::blue);
    g.grid.SetRedraw(false);
    // The arguments are row, first column, text colour, background. The invalid text colour has to
    // wipe out the blue given to (1, 2) above, not leave it standing.
    g.grid.SetRowColors(1, 1, QColor(), QColor(255, 0, 0)); // the text colour goes back to the grid's
    g.grid.SetRowColors(2, 1, QColor(0, 128, 0), QColor(255, 0, 0));
    g.grid.SetRedraw(true);

    // Column 0 lies before the starting column, so it keeps no colour of its own.
    EXPECT_FALSE(g.grid.CellBackColor(1, 0).isValid());
    for (int c = 1; c < 3; ++c) {
        EXPECT_EQ(g.grid.CellBackColor(1, c), QColor(255, 0, 0)) << c;
        EXPECT_FALSE(g.grid.CellForeColor(1, c).isValid()) << c;
        EXPECT_EQ(g.grid.CellForeColor(2, c), QColor(0, 128, 0)) << c;
    }
    // Reads a painted pixel, since the colours were set while redraw was off and the stored values
    // alone would not show that the view caught up.
    EXPECT_EQ(g.PixelAt(g.grid.CellRect(2, 2).center()), QColor(255, 0, 0));
    EXPECT_THROW(g.grid.SetRowColors(1, 4, QColor(), QColor()), std::out_of_range);
}

TEST(FlexGrid, PaintsFixedCellsInTheFixedColourAndDataCellsInTheirOwn)
{
    ShownGrid g(3);
    g.grid.SetBackColorFixed(QColor(0, 128, 128));
    g.grid.SetBackColor(QColor(255, 255, 225));
    // The sampled cells are blanked so that their centre pixel is background and not part of a
    // letter.
    g.grid.SetTextMatrix(2, 2, "");
    g.grid.SetRowBackColor(2, QColor(255, 0, 0));
    g.grid.SetTextMatrix(0, 1, "");
    g.grid.SetTextMatrix(3, 1, "");
    // Keeps the current cell in row 1, away from the rows sampled below, so that no marking of the
    // current cell can change their colour.
    g.grid.SetRow(1);

    EXPECT_EQ(g.PixelAt(g.grid.CellRect(0, 1).center()), QColor(0, 128, 128)); // header row
    EXPECT_EQ(g.PixelAt(g.grid.CellRect(3, 0).center()), QColor(0, 128, 128)); // fixed column
    EXPECT_EQ(g.PixelAt(g.grid.CellRect(2, 2).center()), QColor(255, 0, 0));
    // Cell (3, 1) has no colour of its own and so falls back to the grid's background.
    EXPECT_EQ(g.PixelAt(g.grid.CellRect(3, 1).center()), QColor(255, 255, 225));
}

TEST(FlexGrid, FormatStringSetsCaptionsAlignmentAndWidths)
{
    FlexGrid grid;
    grid.SetRows(3);
    // A "|" separates headings, and a leading <, ^ or > sets left, centre or right alignment and
    // is not part of the caption. The five bars here make six headings, the first a single blank
    // and the last empty.
    grid.SetFormatString(" |<CODE|^QTY|<DESCRIPTION                    |>AMOUNT|");
    EXPECT_EQ(grid.Cols(), 6); // the final "|" adds an empty heading
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), " ");
    EXPECT_EQ(grid.TextMatrix(0, 1), "CODE");
    EXPECT_EQ(grid.TextMatrix(0, 3), "DESCRIPTION                    "); // the blanks belong to the caption
    EXPECT_EQ(grid.TextMatrix(0, 5), "");
    EXPECT_EQ(grid.ColAlignment(1), Qt::Alignment(Qt::AlignLeft));
    EXPECT_EQ(grid.ColAlignment(2), Qt::Alignment(Qt::AlignHCenter));
    EXPECT_EQ(grid.ColAlignment(4), Qt::Alignment(Qt::AlignRight));
    // The first heading has no alignment mark, so its column has no alignment set at all, which
    // differs from being set to left.
    EXPECT_FALSE(grid.ColAlignment(0).has_value());
    // Widths follow the captions: the padded DESCRIPTION is wider than CODE, which is wider than a
    // single blank. The trailing blanks are thus a way to widen a column.
    EXPECT_GT(grid.ColWidth(3), grid.ColWidth(1));
    EXPECT_GT(grid.ColWidth(1), grid.ColWidth(0));
    EXPECT_EQ(grid.FormatString(), " |<CODE|^QTY|<DESCRIPTION                    |>AMOUNT|");

    // A new format string with fewer headings also takes columns away, here from six to three.
    grid.SetFormatString(" |<Code|<Description");
    EXPECT_EQ(grid.Cols(), 3);
}

TEST(FlexGrid, AddItemFillsARowFromTabSeparatedText)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(1);
    // Fields fill the row from column 0 on, and without a position the row goes to the end.
    grid.AddItem("1\tLB\tCBC");
    // The fourth field falls outside the three columns and is dropped without an error.
    grid.AddItem("2\tXR\tCHEST PA\tignored");
    // Position 1 inserts before the CBC row, which moves to row 2 and CHEST PA to row 3. The
    // missing third field leaves a blank cell.
    grid.AddItem("0\tUS", 1);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), "US");
    EXPECT_EQ(grid.TextMatrix(1, 2), "");
    EXPECT_EQ(grid.TextMatrix(2, 2), "CBC");
    EXPECT_EQ(grid.TextMatrix(3, 2), "CHEST PA");
    // The grid has four rows, so position 6 would leave a gap and is refused.
    EXPECT_THROW(grid.AddItem("x", 6), std::out_of_range);
}

TEST(FlexGrid, RemoveItemRefusesTheLastDataRowAndTheFixedRow)
{
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetTextMatrix(2, 1, "SECOND");
    // Rows below a removed one move up, so SECOND goes from row 2 to row 1 and becomes the last
    // data row.
    grid.RemoveItem(1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "SECOND");
    EXPECT_EQ(WhatOf([&] { grid.RemoveItem(1); }), "Cannot remove last non-fixed row");
    // The fixed row fails with a different kind of error from the last data row. Neither refusal
    // may change the row count, as the final check confirms.
    EXPECT_THROW(grid.RemoveItem(0), std::out_of_range);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST(FlexGrid, KeepsOneDataRowAndBlanksItInsteadOfRemovingIt)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(1);
    // With the header alone there is no data row, so one blank row is added; the second call finds
    // it there and adds nothing.
    grid.EnsureOneDataRow();
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    grid.EnsureOneDataRow();
    EXPECT_EQ(grid.Rows(), 2);

    grid.AddItem("2\tXR\tCHEST");
    grid.SetTextMatrix(1, 1, "LB");
    // Two data rows are left at this point, so this is a real removal and XR moves up into row 1.
    grid.RemoveDataRow(1);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "XR");

    grid.SetCellForeColor(1, 2, Qt::red);
    // Now row 1 is the last data row: it stays, but its texts, column 0 included, and its cell
    // colours are cleared.
    grid.RemoveDataRow(1);
    ASSERT_EQ(grid.Rows(), 2);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.TextMatrix(1, c), "") << c;
    EXPECT_FALSE(grid.CellForeColor(1, 2).isValid());
    EXPECT_THROW(grid.RemoveDataRow(0), std::out_of_range);
}

TEST(FlexGrid, ClearEmptiesEveryCellButKeepsTheShape)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetColWidth(2, 3000);
    grid.SetTextMatrix(0, 1, "HEAD");
    grid.SetTextMatrix(2, 2, "DATA");
    grid.SetCellBackColor(2, 2, Qt::red);
    // Clears texts and cell colours in the header as well as in the data rows, while row count,
    // column count and widths stay.
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 1), "");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_FALSE(grid.CellBackColor(2, 2).isValid());
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColWidth(2), 3000);
}

TEST(FlexGrid, CurrentCellAndItsText)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetTextMatrix(3, 2, "X");
    grid.SetRow(3);
    grid.SetCol(2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Text(), "X");
    grid.SetText("Y");
    EXPECT_EQ(grid.TextMatrix(3, 2), "Y");
    grid.SetRow(0); // code may go to the header row
    // The column is still 2, so this reads (0, 2), which was never filled.
    EXPECT_EQ(grid.Text(), "");
}

TEST(FlexGrid, LeaveCellSeesTheCellBeingLeftAndEnterCellTheNewOne)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetRow(1);
    QList<int> rows;
    // Leaving is recorded as a negative row and entering as a positive one, so a single list shows
    // both the order and the row seen by each handler. Moving from 1 to 3 gives -1, then 3: Row()
    // must still be the old row when LeaveCell is raised.
    QObject::connect(&grid, &FlexGrid::LeaveCell, [&] { rows << -grid.Row(); });
    QObject::connect(&grid, &FlexGrid::EnterCell, [&] { rows << grid.Row(); });
    grid.SetRow(3);
    EXPECT_EQ(rows, (QList<int>{-1, 3}));
}

TEST(FlexGrid, SelectionByRowSelectsTheWholeCurrentRow)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(4);
    grid.SetSelectionMode(FlexGrid::flexSelectionByRow);
    grid.SetRow(2);
    // isRowSelected() needs the whole row selected, not just the current cell. Row 1, current at
    // the start, must have lost its selection.
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST(FlexGrid, ArrowKeysStayOutOfTheFixedRowAndColumn)
{
    ShownGrid g(3);
    g.grid.setFocus();
    // (1, 1) is the first data cell, so Up would lead into the header and Left into the fixed
    // column; both keys must leave it where it is.
    g.grid.SetRow(1);
    g.grid.SetCol(1);
    QTest::keyClick(&g.grid, Qt::Key_Up);
    QTest::keyClick(&g.grid, Qt::Key_Left);
    EXPECT_EQ(g.grid.Row(), 1);
    EXPECT_EQ(g.grid.Col(), 1);
    // Shows that keys do reach the grid, so the two checks above did not pass merely because
    // nothing was delivered.
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_EQ(g.grid.Row(), 2);
}

TEST(FlexGrid, KeyHandlersGetTheKeysAndMaySwallowThem)
{
    ShownGrid g(3);
    g.grid.SetRow(1);
    QList<int> codes;
    QList<int> characters;
    // The handler gets the key code by reference and may change it; setting it to 0 swallows the
    // key, so the grid does not act on it.
    QObject::connect(&g.grid, &FlexGrid::KeyDown, [&](int& keyCode, int) {
        codes << keyCode;
        if (keyCode == 40)
            keyCode = 0;
    });
    QObject::connect(&g.grid, &FlexGrid::KeyPress, [&](int& keyAscii) { characters << keyAscii; });
    QTest::keyClick(&g.grid, Qt::Key_Down);
    QTest::keyClick(&g.grid, Qt::Key_Return);
    QTest::keyClick(&g.grid, Qt::Key_A);
    // The codes are those of Down, Enter and A. Down makes no character, and A without Shift gives
    // 'a', so KeyPress sees two keys where KeyDown sees three.
    EXPECT_EQ(codes, (QList<int>{40, 13, 65}));
    EXPECT_EQ(characters, (QList<int>{13, 'a'}));
    EXPECT_EQ(g.grid.Row(), 1); // Down was swallowed
}

TEST(FlexGrid, ClickOnADataCellMakesItCurrentThenRaisesClick)
{
    ShownGrid g(3);
    QSignalSpy clicks(&g.grid, &FlexGrid::Click);
    int rowAtClick = -1;
    // Reads the row inside the handler, so the test fails if Click is raised before the clicked
    // cell becomes current. The starting -1 is no valid row.
    QObject::connect(&g.grid, &FlexGrid::Click, [&] { rowAtClick = g.grid.Row(); });
    g.ClickCell(3, 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(rowAtClick, 3);
    EXPECT_EQ(g.grid.MouseRow(), 3);
    EXPECT_EQ(g.grid.MouseCol(), 2);

    g.ClickCell(2, 0); // the fixed column picks its row
    EXPECT_EQ(g.grid.Row(), 2);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(FlexGrid, ClickOnTheHeaderRowRaisesClickAndLeavesTheCurrentRow)
{
    ShownGrid g(3);
    // Row 2 is made current so that a header click that wrongly moved the current cell would show.
    // MouseRow() and MouseCol() report where the click fell, apart from Row().
    g.grid.SetRow(2);
    QSignalSpy clicks(&g.grid, &FlexGrid::Click);
    g.ClickCell(0, 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(g.grid.MouseRow(), 0);
    EXPECT_EQ(g.grid.MouseCol(), 2);
    EXPECT_EQ(g.grid.Row(), 2);
}

TEST(FlexGrid, DoubleClickRaisesDblClickAfterOneClick)
{
    ShownGrid g(3);
    QSignalSpy clicks(&g.grid, &FlexGrid::Click);
    QSignalSpy doubles(&g.grid, &FlexGrid::DblClick);
    const auto [widget, p] = g.At(2, 1);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(g.grid.Row(), 2);
    // The double click may raise one Click at most; its second press must not count as another.
    EXPECT_LE(clicks.count(), 1);
}

TEST(FlexGrid, HeaderRowStaysInViewWhileTheDataRowsScroll)
{
    // Sixty data rows cannot fit in 200 pixels of height, so the grid has to scroll.
    ShownGrid g(60, QSize(300, 200));
    g.grid.SetBackColorFixed(QColor(0, 128, 128));
    g.grid.SetTextMatrix(0, 1, "");
    QSignalSpy scrolls(&g.grid, &FlexGrid::Scroll);

    // TopRow() is the first data row under the header, so an unscrolled grid answers 1 and not 0.
    EXPECT_EQ(g.grid.TopRow(), 1);
    g.grid.SetTopRow(20);
    EXPECT_EQ(g.grid.TopRow(), 20);
    EXPECT_GE(scrolls.count(), 1);
    EXPECT_TRUE(g.grid.RowIsVisible(0));
    EXPECT_TRUE(g.grid.RowIsVisible(20));
    EXPECT_FALSE(g.grid.RowIsVisible(19));
    EXPECT_FALSE(g.grid.RowIsVisible(1));
    // Rows run from 0 to 60; asking about row 61 answers false and does not throw.
    EXPECT_FALSE(g.grid.RowIsVisible(61));

    // The header is still painted at the top, and a click there is a click on row 0.
    EXPECT_EQ(g.PixelAt(g.grid.CellRect(0, 1).center()), QColor(0, 128, 128));
    g.ClickCell(0, 1);
    EXPECT_EQ(g.grid.MouseRow(), 0);
}

// A fill with redraw off lays the fixed rows over the table once, when redraw comes back; a
// position read in between already counts them.
TEST(FlexGrid, FixedRowsSetWhileRedrawIsOffStayOnTopWhenScrolled)
{
    ShownGrid g(3, QSize(300, 200));
    g.grid.SetBackColorFixed(QColor(0, 128, 128));
    g.grid.SetRedraw(false);
    // Of the 61 rows, the next call makes two fixed, so the data rows are 2 to 60.
    g.grid.SetRows(61);
    g.grid.SetFixedRows(2);
    g.grid.SetTextMatrix(0, 1, "");
    g.grid.SetTextMatrix(1, 1, "");
    EXPECT_EQ(g.grid.RowPos(1), g.grid.RowPos(0) + g.grid.RowHeight(0));
    // A top row set while redraw is off must still hold once it comes back on.
    g.grid.SetTopRow(30);
    g.grid.SetRedraw(true);

    EXPECT_EQ(g.grid.TopRow(), 30);
    EXPECT_TRUE(g.grid.RowIsVisible(1));
    EXPECT_FALSE(g.grid.RowIsVisible(2));
    EXPECT_EQ(g.PixelAt(g.grid.CellRect(1, 1).center()), QColor(0, 128, 128));
    // The click goes to whatever covers row 1, which shows that the second fixed row takes the
    // mouse as well as being painted.
    g.ClickCell(1, 1);
    EXPECT_EQ(g.grid.MouseRow(), 1);
}

// Widths set while redraw is off reach the views when it comes back on, the last one set; a
// position read in between already counts them.
TEST(FlexGrid, ColumnsSetWhileRedrawIsOffReachTheViewWhenItComesBack)
{
    ShownGrid g(3, QSize(400, 200));
    g.grid.SetCols(4);
    g.grid.SetRedraw(false);
    g.grid.SetColWidth(1, 1500);
    g.grid.SetColWidth(2, 0);
    // Column 2 is 0 wide by now, so column 3 starts 1500 twips after column 1, even though the
    // view has not been updated yet.
    EXPECT_EQ(g.grid.ColPos(3), g.grid.ColPos(1) + 1500);
    g.grid.SetColWidth(1, 3000);
    g.grid.SetColHidden(3, true);
    g.grid.SetRedraw(true);
    EXPECT_EQ(g.grid.columnWidth(1), 3000 / ui::TwipsPerPixel);
    EXPECT_TRUE(g.grid.isColumnHidden(2));
    EXPECT_TRUE(g.grid.isColumnHidden(3));
    // The header cell must take the new width too, 3000 / 15 = 200 pixels, or captions would no
    // longer line up with their columns.
    EXPECT_EQ(g.grid.CellRect(0, 1).width(), 3000 / ui::TwipsPerPixel);
}

// A list emptied and filled again while quiet, its fixed rows made anew: the fixed rows are laid
// out again at their own heights, though they fill the same place as before.
TEST(FlexGrid, FixedRowsMadeAnewWhileRedrawIsOffKeepTheirHeights)
{
    ShownGrid g(30, QSize(300, 200));
    g.grid.SetFixedRows(2);
    ASSERT_EQ(g.grid.RowPos(1), g.grid.RowPos(0) + g.grid.RowHeight(0));
    g.grid.SetRedraw(false);
    g.grid.Clear();
    // Going to 0 rows takes the fixed rows away as well, so they have to be set again after the
    // rows are back.
    g.grid.SetRows(0);
    g.grid.SetRows(31);
    g.grid.SetFixedRows(2);
    g.grid.SetRedraw(true);
    g.grid.SetTopRow(20);
    EXPECT_EQ(g.grid.RowPos(1), g.grid.RowPos(0) + g.grid.RowHeight(0));
    // Row 20 is the top row, so it must start right below the second fixed row. A wrong height in
    // either fixed row would shift this.
    EXPECT_EQ(g.grid.RowPos(20), g.grid.RowPos(1) + g.grid.RowHeight(1));
}

TEST(FlexGrid, MovingTheCurrentRowUpScrollsItOutFromUnderTheHeader)
{
    ShownGrid g(60, QSize(300, 200));
    g.grid.SetTopRow(20);
    // Row 20 sits directly under the header, so row 19 is hidden. Moving there has to scroll by
    // one row, or the current cell would be covered.
    g.grid.SetRow(20);
    g.grid.setFocus();
    QTest::keyClick(&g.grid, Qt::Key_Up);
    EXPECT_EQ(g.grid.Row(), 19);
    EXPECT_TRUE(g.grid.RowIsVisible(19));
    EXPECT_EQ(g.grid.TopRow(), 19);
}

TEST(FlexGrid, EnterGoesToTheGridsHandlersAndNotToTheDialogsDefaultButton)
{
    QDialog dialog;
    auto* grid = new FlexGrid(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    // If Enter reached the dialog, it would press OK, accept the dialog and hide it; the
    // visibility check at the end relies on this.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(ok);
    dialog.show();
    int typed = 0;
    QObject::connect(grid, &FlexGrid::KeyPress, [&](int& keyAscii) { typed = keyAscii; });
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(typed, 13);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(FlexGrid, HeaderRowFollowsTheColumnsWhenScrolledSideways)
{
    ShownGrid g(3, QSize(200, 150));
    // Eight columns of 1500 twips are 800 pixels side by side, far more than the 200 pixel grid,
    // so there is something to scroll.
    g.grid.SetCols(8);
    for (int c = 0; c < 8; ++c)
        g.grid.SetColWidth(c, 1500);
    g.grid.SetCellBackColor(0, 5, QColor(255, 0, 0));
    g.grid.horizontalScrollBar()->setValue(g.grid.horizontalScrollBar()->maximum());
    const QRect header = g.grid.CellRect(0, 5);
    // The pixel read below means something only if this header cell is in view, so the test stops
    // here otherwise.
    ASSERT_TRUE(g.grid.viewport()->geometry().contains(header.center()));
    EXPECT_EQ(g.PixelAt(header.center()), QColor(255, 0, 0));
}

namespace {

// How a grid changes shape around a formatted cell, and where that cell's row ends up.
struct ShapeCase
{
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores.
    const char* name;
    std::function<void(FlexGrid&)> change;
    int rowAfter; // the formatted cell starts on row 2
};

class FlexGridShape : public ::testing::TestWithParam<ShapeCase>
{
};

} // namespace

// Everything a cell carries moves with its row, whatever changes the rows around it.
TEST_P(FlexGridShape, CellFormattingAndDataFollowTheirRow)
{
    // Three data rows leave the formatted row 2 with a neighbour above and below, so rows can go
    // in or out on either side.
    ShownGrid shown(3);
    FlexGrid& g = shown.grid;
    constexpr int kRole = Qt::UserRole + 7;
    QFont marker = g.font();
    marker.setPointSize(12);
    g.SetTextMatrix(2, 1, "KEPT");
    g.SetCellForeColor(2, 1, Qt::red);
    g.SetCellBackColor(2, 1, Qt::yellow);
    // Bold goes on column 2 and the rest on column 1, so that the checks also catch formatting
    // spread to the neighbouring cell.
    g.SetCellFontBold(2, 2, true);
    g.SetCellAlignment(2, 1, Qt::AlignLeft | Qt::AlignBottom);
    g.SetCellFont(2, 1, marker);
    g.SetCellData(2, 1, kRole, 12.5);

    GetParam().change(g);

    const int r = GetParam().rowAfter;
    EXPECT_EQ(g.TextMatrix(r, 1), "KEPT");
    EXPECT_EQ(g.CellForeColor(r, 1), QColor(Qt::red));
    EXPECT_EQ(g.CellBackColor(r, 1), QColor(Qt::yellow));
    EXPECT_TRUE(g.CellFontBold(r, 2));
    EXPECT_FALSE(g.CellFontBold(r, 1));
    EXPECT_EQ(g.CellAlignment(r, 1), Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
    // Stops the test if no font is set, because the next line dereferences the optional.
    ASSERT_TRUE(g.CellFont(r, 1).has_value());
    EXPECT_EQ(g.CellFont(r, 1)->pointSize(), 12);
    EXPECT_EQ(g.CellData(r, 1, kRole).toDouble(), 12.5);
    // The view reads what the grid holds.
    const QModelIndex index = g.model()->index(r, 1);
    EXPECT_EQ(index.data().toString(), "KEPT");
    EXPECT_EQ(index.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(index.data(kRole).toDouble(), 12.5);
    // Rows that came in are blank and carry nothing.
    for (int row = 1; row < g.Rows(); ++row) {
        // Skips the formatted row and the original rows, known by their ITEM text in column 2.
        // What remains came in with the change and must carry no formatting.
        if (row == r || g.TextMatrix(row, 2).startsWith(u"ITEM"))
            continue;
        EXPECT_TRUE(g.TextMatrix(row, 1).isEmpty() || g.TextMatrix(row, 1) == "NEW") << row;
        EXPECT_FALSE(g.CellForeColor(row, 1).isValid()) << row;
        EXPECT_FALSE(g.CellData(row, 1, kRole).isValid()) << row;
        EXPECT_FALSE(g.CellAlignment(row, 1).has_value()) << row;
    }
}

// A row put in at 1 moves the formatted cell from row 2 to 3, and removing row 1 moves it to 1;
// changes below it leave it on 2. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Changes,
    FlexGridShape,
    ::testing::Values(ShapeCase{"rows_grow", [](FlexGrid& g) { g.SetRows(40); }, 2},
                      ShapeCase{"item_added_at_the_end", [](FlexGrid& g) { g.AddItem("\tNEW\tNEW"); }, 2},
                      ShapeCase{"item_added_above", [](FlexGrid& g) { g.AddItem("\tNEW\tNEW", 1); }, 3},
                      ShapeCase{"item_added_below", [](FlexGrid& g) { g.AddItem("\tNEW\tNEW", 3); }, 2},
                      ShapeCase{"row_removed_above", [](FlexGrid& g) { g.RemoveItem(1); }, 1},
                      ShapeCase{"row_removed_below", [](FlexGrid& g) { g.RemoveItem(3); }, 2},
                      ShapeCase{"redraw_off_and_on",
                                [](FlexGrid& g) {
                                    g.SetRedraw(false);
                                    g.SetRows(10);
                                    g.SetRedraw(true);
                                },
                                2}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

TEST(FlexGrid, CurrentCellAndSelectionFollowAnInsertAndARemoval)
{
    ShownGrid shown(4);
    FlexGrid& g = shown.grid;
    g.SetSelectionMode(FlexGrid::flexSelectionByRow);
    g.setCurrentCell(3, 2);
    g.AddItem("\tNEW", 1);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 2);
    // The insert moves ITEM 3 from row 3 to 4, and removing row 2 brings it back to 3. The text
    // shows that the current cell followed its contents, not just a number.
    EXPECT_EQ(g.Text(), "ITEM 3");
    EXPECT_TRUE(g.selectionModel()->isRowSelected(4, {}));
    EXPECT_FALSE(g.selectionModel()->isRowSelected(3, {}));
    g.RemoveItem(2);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Text(), "ITEM 3");
    EXPECT_TRUE(g.selectionModel()->isRowSelected(3, {}));
}

TEST(FlexGrid, ClickDoubleClickAndCurrentChangeCarryTheirRowAndColumn)
{
    {
        ShownGrid shown(3);
        QSignalSpy doubleClicked(&shown.grid, &FlexGrid::cellDoubleClicked);
        // As the mouse gives a double click: a press and release, then the double click.
        const auto [widget, p] = shown.At(3, 1);
        // The press and release come first because a double click on a real mouse starts with
        // them.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, p);
        ASSERT_EQ(doubleClicked.size(), 1);
        EXPECT_EQ(doubleClicked.at(0), (QVariantList{3, 1}));
    }
    ShownGrid shown(3);
    FlexGrid& g = shown.grid;
    QSignalSpy clicked(&g, &FlexGrid::cellClicked);
    QSignalSpy current(&g, &FlexGrid::currentCellChanged);
    g.setCurrentCell(1, 1);
    // Drops the signal raised by setting the starting cell, so the count below covers the click
    // alone.
    current.clear();

    shown.ClickCell(2, 2);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0), (QVariantList{2, 2}));
    ASSERT_EQ(current.size(), 1);
    // The order is new row, new column, old row, old column.
    EXPECT_EQ(current.at(0), (QVariantList{2, 2, 1, 1}));

    // The header row is not a cell to click.
    clicked.clear();
    shown.ClickCell(0, 1);
    EXPECT_TRUE(clicked.isEmpty());
}

// Rows of values read and shown as the texts they make, made once, through every change of shape.
TEST(FlexGrid, RowValuesReadAsTheirTextsThroughChangesOfShape)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(5);
    grid.SetCellBackColor(1, 2, Qt::red); // a row with its cells before the values come
    int made = 0;
    // Counts its calls, which shows when texts are made and that none is made twice. The grid can
    // call it long after SetRowValues() returns, so the counter has to stay alive as long as cells
    // are read.
    const auto text = [&made](int col, const QVariant& v) {
        ++made;
        return QStringLiteral("%1:%2").arg(col).arg(v.toString());
    };
    grid.SetRowValues(1, 1, {{"A", "B", "C", "D"}, {"E"}, {"F", "G"}}, text);
    EXPECT_EQ(made, 3); // the row with cells takes its texts at once, the fourth value past the columns
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(grid.TextMatrix(1, 3), "3:C");
    EXPECT_EQ(grid.CellBackColor(1, 2), QColor(Qt::red));
    EXPECT_EQ(grid.TextMatrix(2, 1), "1:E");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_EQ(grid.model()->index(3, 2).data().toString(), "2:G"); // as the view shows it
    EXPECT_EQ(grid.TextMatrix(4, 1), "");
    // Three from row 1, one for E and two for row 3: reading G there made the text of F as well.
    EXPECT_EQ(made, 6);
    EXPECT_EQ(grid.TextMatrix(2, 1), "1:E");
    EXPECT_EQ(made, 6);

    // A row put in between moves the rows after it, values and all; a row removed takes its values.
    grid.Clear();
    grid.SetRowValues(4, 1, {{"H", "I", "J"}}, text);
    // The insert at row 2 moves the values from row 4 to row 5, where J is still read in column 3.
    grid.AddItem("\tNEW", 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), "NEW");
    EXPECT_EQ(grid.TextMatrix(5, 3), "3:J");
    grid.RemoveItem(5);
    EXPECT_EQ(grid.Rows(), 5);

    // Fewer columns drop the values of the columns that go, as they drop the texts.
    grid.Clear();
    grid.SetRowValues(1, 1, {{"K", "L", "M"}}, text);
    // K, L and M stand in columns 1 to 3; two columns keep only K, and widening again must not
    // bring L and M back.
    grid.SetCols(2);
    grid.SetCols(4);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1:K");
    EXPECT_EQ(grid.TextMatrix(1, 2), "");
    EXPECT_EQ(grid.TextMatrix(1, 3), "");

    // Written over, or cleared, a value's text is gone.
    grid.SetRowValues(1, 1, {{"N"}, {"O"}}, text);
    grid.SetTextMatrix(1, 1, "TYPED");
    EXPECT_EQ(grid.TextMatrix(1, 1), "TYPED");
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
    // The grid has rows 0 to 4, so two rows of values starting at row 4 would need a row 5.
    EXPECT_THROW(grid.SetRowValues(4, 1, {{"P"}, {"Q"}}, text), std::out_of_range);
}
