/*
 * Keeps one shared set of request-dialog answers and lays out the grids that orders and profiles
 * are written into. The answers sit in a single function-local object that callers reach by
 * reference. Each layout function clears its grid, leaves one blank row under the header and sets
 * the columns; NextOrderRow relies on that blank row when it tells a caller where to write.
 */
#include "chart/orders/RequestEntry.h"

#include "ui/FlexGrid.h"

#include <cmath>

namespace chart {

namespace {
RequestAnswers& Storage()
{
    static RequestAnswers answers;
    return answers;
}
} // namespace

RequestAnswers& Requests()
{
    return Storage();
}

void ResetRequests()
{
    // Assigns into the same object, so references already taken from Requests() stay valid and see
    // the fresh values.
    Storage() = RequestAnswers();
}

int OrderColumnUnit(int gridTwips)
{
    // For the designed 5115 twips: 393.46 + 500 = 893.46, which gives 893.
    return static_cast<int>(std::lround(gridTwips / 13.0 + 500));
}

void SetUpChartOrderGrid(ui::FlexGrid& grid, int gridTwips, bool hideAmount)
{
    grid.SetRedraw(false);
    grid.Clear();
    grid.SetRows(2);
    grid.SetCols(OrderCol::Count);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetFormatString(QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION") + QString(38, u' ') +
                         QStringLiteral("|QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING|INDEX|SPECIMEN|TRANSPLANT|"
                                        "DIALYSIS"));
    // The format string names columns 0 to 14, so the count is set again to make sure 15 to 20
    // exist.
    grid.SetCols(OrderCol::Count);
    const int unit = OrderColumnUnit(gridTwips);
    grid.SetColWidth(0, 1);
    grid.SetColWidth(OrderCol::Description, grid.ColWidth(0) + 4000);
    for (int c : {OrderCol::Dept, OrderCol::Code, OrderCol::Qty})
        grid.SetColWidth(c, unit);
    grid.SetColWidth(OrderCol::Amount, hideAmount ? 0 : unit);
    grid.SetColWidth(OrderCol::Section, unit);
    grid.SetColWidth(OrderCol::Stat, unit);
    grid.SetColWidth(OrderCol::Remarks, static_cast<int>(std::lround(gridTwips / 13.0 + 3000)));
    for (int c = OrderCol::SourceList; c <= OrderCol::Reason; ++c)
        grid.SetColWidth(c, 0);
    grid.SetColWidth(OrderCol::ToInclude, 1000);
    grid.SetRowHeightMin(grid.RowHeight(1));
    grid.SetRedraw(true);
}

void SetUpOrderGrid(ui::FlexGrid& grid)
{
    SetUpChartOrderGrid(grid, kDesignedOrderGridTwips, false);
}

void SetUpProfileGrid(ui::FlexGrid& grid)
{
    grid.Clear();
    grid.SetRows(2);
    grid.SetCols(5);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetFormatString(QStringLiteral(" |<ExamID|<ExamName                         |<ProfileID|<ProfileName"
                                        "                      "));
    grid.SetColWidth(0, 1);
    grid.SetColWidth(1, 700);
    grid.SetColWidth(2, 2000);
    grid.SetColWidth(3, 700);
    grid.SetColWidth(4, 2000);
}

int NextOrderRow(ui::FlexGrid& orders)
{
    if (orders.TextMatrix(1, OrderCol::Dept).isEmpty())
        return 1;
    // With row 1 filled, a grid of 2 rows grows to 3 and the answer is 2.
    orders.SetRows(orders.Rows() + 1);
    return orders.Rows() - 1;
}

} // namespace chart
