#pragma once

#include "foundation/PatientLookups.h"

#include <QString>

namespace foundation {
class ILabExamList;
}
namespace ui {
class FlexGrid;
}

// What the exam request windows share: the answers of the request dialogs, and the chart as
// the request windows see it (its header, its order grid and its profile grid).
namespace chart {

// Program-wide answers of the request dialogs, read by their openers after they close. The
// transplant and dialysis codes and the specimen code live with the shared look-ups
// (foundation::LookupValues()).
struct RequestAnswers
{
    // Request details dialog.
    QString RequestStat = QStringLiteral("N"); // "Y" STAT, "N" routine
    QString RequestRemarks;
    QString RequestReason;
    bool RequestAMPickUp = false;
    bool RequestPortable = false;
    bool RequestToInclude = false;
    QString RequestScheduleDateTime; // "MM/dd/yyyy hh:mm:ss AP"; empty when not scheduled
    bool RequestDetailsCancelled = false;

    // Unsent-requests alert: true after YES, false after the second button.
    bool MessageAlertAnswer = false;

    // Price of the exam a picker is ordering.
    QString SelectedExamPrice;
};

RequestAnswers& Requests();
// Back to a new program's values (tests; the chart when it shows another patient).
void ResetRequests();

// Columns of the chart's order grid (row 0 the header, 21 columns).
namespace OrderCol {
constexpr int Dept = 1;
constexpr int Code = 2;
constexpr int Description = 3;
constexpr int Qty = 4;
constexpr int Amount = 5;
constexpr int Section = 6;
constexpr int Stat = 7;
constexpr int Remarks = 8;
constexpr int SourceList = 9;  // name of the chart list the row came from
constexpr int SourceItem = 10; // that list item's text
constexpr int SourceIndex = 11;
constexpr int Specimen = 12;
constexpr int Transplant = 13;
constexpr int Dialysis = 14;
constexpr int AMPickUp = 15;
constexpr int Portable = 16;
constexpr int Reason = 17;
constexpr int Spare = 18;
constexpr int ToInclude = 20;
constexpr int Count = 21;
} // namespace OrderCol

// The chart window as the request windows see it. The chart's send tab implements it.
class IOrderChart : public foundation::IChartPatientView
{
public:
    // The room box of the header.
    virtual QString ChartRoom() const = 0;
    // The VA mark-up of the chart's visit, as the header load decided it.
    virtual bool ChartVAPatient() const = 0;
    // The order grid: OrderCol columns; an empty DEPT in row 1 means no order yet.
    virtual ui::FlexGrid& OrderGrid() = 0;
    // The hidden profile grid: 1 member exam code, 2 member name, 3 profile code, 4 profile name.
    virtual ui::FlexGrid& ProfileGrid() = 0;
    // The chart's laboratory exam list, which gets back the items of removed rows (may be null).
    virtual foundation::ILabExamList* LabExamList() = 0;
};

// The order grid's width as designed, in twips.
constexpr int kDesignedOrderGridTwips = 5115;
// One thirteenth of the order grid's width plus 500 twips, rounded: the width of most columns.
int OrderColumnUnit(int gridTwips);
// Lays out an empty order grid for its width in twips (header, column widths, one blank row).
void SetUpChartOrderGrid(ui::FlexGrid& grid, int gridTwips, bool hideAmount);

// Lays out an empty order grid (header row and one empty data row) at its designed width.
void SetUpOrderGrid(ui::FlexGrid& grid);
// Lays out an empty profile grid (header row and one empty data row, 5 columns).
void SetUpProfileGrid(ui::FlexGrid& grid);

// The row of the order grid the next order goes into: row 1 while its DEPT is empty, else a
// new last row.
int NextOrderRow(ui::FlexGrid& orders);

} // namespace chart
