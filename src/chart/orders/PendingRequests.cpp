/*
 * Prepares the request grids, keeps the tick marks of the pending grid and computes where the
 * controls of the request-status tab go. The ticks have no store of their own: they are the text
 * of column 0, written and read back by the functions here. The layout functions work on plain
 * rectangles and touch no widget, so the caller has to apply the result. RequestStatusLayoutOnPage
 * starts from the designed places and rearranges them when they do not fit.
 */
#include "chart/orders/PendingRequests.h"

#include "ui/FlexGrid.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Rounds to the nearest whole number with halves away from zero, where a plain cast would cut the
// fraction off.
int Rounded(double twips)
{
    return static_cast<int>(std::lround(twips));
}

int NotNegative(double twips)
{
    return std::max(0, Rounded(twips));
}

} // namespace

// The grid's enabled state is not changed here, so one that FormatEmptyRequestGrid disabled stays
// so until other code enables it.
void FormatRequestGrid(ui::FlexGrid& grid, bool pendingGrid, bool multiRevoke)
{
    grid.Clear();
    grid.SetFormatString(QString());
    grid.SetRows(2);
    grid.SetCols(pendingGrid ? 13 : 12);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // Column 0 gets room for a mark only in a pending grid with multiple revoking; otherwise it
    // shrinks to 1 twip. The same value is added to several widths below, so item descriptions get
    // 3300 or 3001 twips.
    const int c0 = pendingGrid && multiRevoke ? 300 : 1;
    grid.SetColWidth(0, c0);
    const int w = grid.width() * ui::TwipsPerPixel;
    const int w13 = Rounded(w / 13.0);
    const int w5 = Rounded(w / 5.0);
    grid.SetColWidth(1, c0 + 3000);
    grid.SetColWidth(2, w13);
    grid.SetColWidth(3, w13);
    grid.SetColWidth(4, c0 + 2000);
    grid.SetColWidth(5, w13);
    grid.SetColWidth(6, w5);
    // The pending grid hides columns 7 to 10 with width 0 instead of dropping them, so column
    // numbers mean the same in both kinds of grid.
    grid.SetColWidth(7, pendingGrid ? 0 : c0 + 2000);
    grid.SetColWidth(8, pendingGrid ? 0 : w5);
    grid.SetColWidth(9, pendingGrid ? 0 : c0 + 2000);
    grid.SetColWidth(10, pendingGrid ? 0 : w5);
    grid.SetColWidth(11, c0 + 3000);
    if (pendingGrid)
        grid.SetColWidth(12, 1000);
    static const char* const headers[] = {"ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME", "Code",
                                          "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
                                          "RESULT BY", "REMARKS"};
    // Headings start at column 1, hence the shifted index. Column 12 of the pending grid gets
    // none. The test for a width above 0 below keeps hidden columns from being widened back into
    // view.
    for (int c = 1; c <= 11; ++c) {
        const QString header = QString::fromLatin1(headers[c - 1]);
        grid.SetTextMatrix(0, c, header);
        // A shown column is never narrower than its heading.
        const int needed = (ui::TextWidth(grid.font(), header) + 12) * ui::TwipsPerPixel;
        if (grid.ColWidth(c) > 0 && grid.ColWidth(c) < needed)
            grid.SetColWidth(c, needed);
    }
}

void FormatEmptyRequestGrid(ui::FlexGrid& grid)
{
    grid.Clear();
    // A bar separates two columns, so this text describes six, the first without a heading.
    grid.SetFormatString(QStringLiteral(" |<ITEM DESCRIPTION                                     |QTY|DEPT|"
                                        "<DATE/TIME                     |<Code"));
    grid.SetRows(2);
    grid.setEnabled(false);
}

void InitPendingCheckColumn(ui::FlexGrid& pending)
{
    for (int r = 1; r < pending.Rows(); ++r) {
        pending.SetTextMatrix(r, 0, UntickedMark);
        pending.SetCellForeColor(r, 0, QColor(255, 255, 255));
    }
    pending.SetColAlignment(0, Qt::AlignCenter);
    // Setting the current cell needs a data row and a second column, so a grid with just its
    // header is left alone.
    if (pending.Rows() > 1 && pending.Cols() > 1) {
        pending.SetRow(1);
        pending.SetCol(1);
    }
}

// The column comes from the mouse but the row from the current cell, so the click must already
// have moved the selection. The row check keeps the header from being marked.
void TogglePendingCheck(ui::FlexGrid& pending)
{
    if (pending.MouseCol() != 0)
        return;
    const int r = pending.Row();
    if (r < 1 || r >= pending.Rows())
        return;
    pending.SetTextMatrix(r, 0, pending.TextMatrix(r, 0) == UntickedMark ? TickedMark : UntickedMark);
}

// Stops at the first tick. A grid with no data rows also gives true.
bool NoPendingRequestTicked(const ui::FlexGrid& pending)
{
    for (int r = 1; r < pending.Rows(); ++r) {
        if (pending.TextMatrix(r, 0) == TickedMark)
            return false;
    }
    return true;
}

// Reading the last column ties this to the 13-column format, where it is column 12. The row is not
// checked here, so the caller must pass a valid one.
QString PendingRequestNumber(const ui::FlexGrid& pending, int row)
{
    return pending.TextMatrix(row, pending.Cols() - 1).trimmed();
}

RequestStatusLayout DesignedRequestStatusLayout()
{
    RequestStatusLayout l;
    l.processedCaption = {90, 360, 3195, 300};
    l.processed = {90, 660, 5955, 1755};
    l.resultsCaption = {60, 2460, 3060, 255};
    l.results = {90, 2760, 5955, 1755};
    l.assessmentFrame = {90, 4560, 5955, 2220};
    // Measured from the frame's corner, not the tab's. The list is 150 narrower and 500 lower in
    // height than its frame, the same margins the arrangement uses.
    l.assessmentList = {50, 300, 5955 - 150, 2220 - 500};
    l.pendingCaption = {6090, 360, 2925, 300};
    l.pending = {6060, 660, 6645, 2145};
    l.revoke = {11310, 2850, 1395, 345};
    l.reportsCaption = {6060, 3120, 1590, 450};
    l.reports = {6090, 3630, 6600, 2715};
    l.viewSOP = {9840, 6420, 1395, 345};
    l.refresh = {11310, 6420, 1395, 345};
    return l;
}

// Later lines use places computed earlier, so the order matters. The caption and button sizes and
// the tops of the two upper grids are read but not changed, so repeated calls do not drift. For
// 11300 by 6800, pending becomes 5000 wide and 2200 high, reports start at 2200 + 345 + 900 =
// 3445, and processed is 4800 by 1700.
void ArrangeRequestStatusTab(RequestStatusLayout& l, int stripWidth, int stripHeight)
{
    const double w = stripWidth;
    const double h = stripHeight;
    // Right column: pending requests, then the report list with Refresh below it.
    l.pending.height = NotNegative((h - 800) / 2 - l.pendingCaption.height - 500);
    l.pending.width = NotNegative((w - 1300) / 2);
    l.pending.left = Rounded(w - l.pending.width - 1300);
    l.pendingCaption.left = l.pending.left;
    l.reports.height = NotNegative((h - 800) / 2 - l.pendingCaption.height - 2 * l.reportsCaption.height);
    l.reports.width = NotNegative((w - 1300) / 2);
    l.reports.left = Rounded(w - l.reports.width - 1300);
    l.reports.top = l.pending.height + l.revoke.height + 2 * l.reportsCaption.height;
    l.reportsCaption.top = l.reports.top - l.reportsCaption.height;
    l.reportsCaption.left = l.reports.left;
    l.refresh.top = l.reports.top + l.reports.height + l.refresh.height + 50;
    l.refresh.left = l.reports.left + l.reports.width - l.refresh.width - 50;
    // Left column: processed, results and the assessment list, one below the other.
    l.processed.height = NotNegative((h - 800) / 3 - l.pendingCaption.height);
    l.processed.width = NotNegative((w - 1300) / 2 - 200);
    l.resultsCaption.top = l.processed.top + l.processed.height + 100;
    l.results.height = l.processed.height;
    l.results.width = NotNegative((w - 1300) / 2 - 200);
    l.results.top = l.resultsCaption.top + l.resultsCaption.height;
    l.assessmentFrame.height = l.processed.height;
    l.assessmentFrame.width = NotNegative((w - 1300) / 2 - 200);
    l.assessmentFrame.top = l.results.top + l.results.height - 50;
    l.assessmentList.height = NotNegative(l.assessmentFrame.height - 500);
    l.assessmentList.width = NotNegative(l.assessmentFrame.width - 150);
}

RequestStatusLayout RequestStatusLayoutOnPage(int pageWidth, int pageHeight)
{
    RequestStatusLayout l = DesignedRequestStatusLayout();
    int right = 0;
    int bottom = 0;
    // The assessment list is left out because its coordinates are relative to its frame. The
    // designed places reach 12705 to the right and 6780 down, so a page of exactly that size still
    // keeps them.
    for (const Box* b : {&l.processedCaption, &l.processed, &l.resultsCaption, &l.results, &l.assessmentFrame,
                         &l.pendingCaption, &l.pending, &l.revoke, &l.reportsCaption, &l.reports, &l.viewSOP,
                         &l.refresh}) {
        right = std::max(right, b->left + b->width);
        bottom = std::max(bottom, b->top + b->height);
    }
    if (right <= pageWidth && bottom <= pageHeight)
        return l;
    ArrangeRequestStatusTab(l, pageWidth, pageHeight);
    // The buttons the arrangement leaves where they were designed keep their designed places
    // beside the lists: Revoke under the pending list's right end, View SOP left of Refresh.
    l.revoke.left = l.pending.left + l.pending.width - l.revoke.width;
    // Needs the arranged pending grid: with a top of 660 and a height of 2200, the button goes to
    // 2905.
    l.revoke.top = l.pending.top + l.pending.height + 45;
    l.viewSOP.top = l.refresh.top;
    l.viewSOP.left = l.refresh.left - l.viewSOP.width - 75;
    return l;
}

} // namespace chart
