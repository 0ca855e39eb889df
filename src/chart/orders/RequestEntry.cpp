#include "chart/orders/RequestEntry.h"

#include "chart/orders/SendRequestsTab.h"
#include "ui/FlexGrid.h"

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
    Storage() = RequestAnswers();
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
    orders.SetRows(orders.Rows() + 1);
    return orders.Rows() - 1;
}

} // namespace chart
