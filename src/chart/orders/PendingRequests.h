#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// The request grids of the request-status tab: their columns, the tick column of the pending
// grid and the tab's arrangement by the size of the chart's tab strip. Sizes are in twips.
namespace chart {

// Column 0 of the pending grid: an empty box (not ticked) or a ticked box.
inline const QString UntickedMark = QStringLiteral("q");
inline const QString TickedMark = QString(QChar(0x00FE)); // "þ"

// Clears a request grid to its header row and one empty row and sets its columns: the
// processed and results grids 12 columns, the pending grid 13 (the last one the request
// number), its column 0 the tick column when multiRevoke is on.
void FormatRequestGrid(ui::FlexGrid& grid, bool pendingGrid, bool multiRevoke);

// A processed or results grid with nothing to show: six narrow columns, disabled.
void FormatEmptyRequestGrid(ui::FlexGrid& grid);

// Every data row of the pending grid gets an empty box; row 1, column 1 becomes current.
void InitPendingCheckColumn(ui::FlexGrid& pending);
// A click in column 0 ticks an empty box; anything else there becomes an empty box.
void TogglePendingCheck(ui::FlexGrid& pending);
// True when no data row is ticked.
bool NoPendingRequestTicked(const ui::FlexGrid& pending);

// What a guard says when it refuses because the pending requests could not be read.
inline const QString PendingUnknownText =
    QStringLiteral("The pending requests of this patient could not be read. Please try again.");

// The request number of a pending row (the last column, trimmed).
QString PendingRequestNumber(const ui::FlexGrid& pending, int row);

struct Box
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Box&) const = default;
};

// The places of the tab's controls that the arrangement reads or moves.
struct RequestStatusLayout
{
    Box processedCaption; // imgRequest(1)
    Box processed;        // mshflexProcessed(0)
    Box resultsCaption;   // imgRequest(3)
    Box results;          // mshflexProcessed(2)
    Box assessmentFrame;  // fraList
    Box assessmentList;   // mshflexList, inside the frame
    Box pendingCaption;   // imgRequest(2)
    Box pending;          // mshflexProcessed(1)
    Box revoke;           // cmdRevoke
    Box reportsCaption;   // imgRequest(0)
    Box reports;          // mshflexReports
    Box viewSOP;          // cmdViewSOP
    Box refresh;          // cmdView(0)

    bool operator==(const RequestStatusLayout&) const = default;
};

// The places the tab was designed with.
RequestStatusLayout DesignedRequestStatusLayout();

// Two columns from the tab strip's width and height: pending requests over the report list on
// the right, processed and results grids over the assessment list on the left. Widths and
// heights that would come out negative (a very small window) are 0.
void ArrangeRequestStatusTab(RequestStatusLayout& layout, int stripWidth, int stripHeight);

// The places on a page of the given size (twips) when the hospital keeps the designed ones: those
// where they fit the page, else arranged to it.
RequestStatusLayout RequestStatusLayoutOnPage(int pageWidth, int pageHeight);

} // namespace chart
