#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// The station report list of the chart's request-status tab: the rows of
// STATION..tbNurse_ReportList that are listed, by name, and the report of the double-clicked row.
namespace chart {

// The chart patient a report is printed for.
struct StationReportPatient
{
    QString idNum;       // txtID
    QString patientName; // txtPatient
};

// Fills the list (column 1 the report type, hidden; 2 a picture; 3 "Report Name"); without rows
// it is disabled. Raises on a failed read.
void LoadStationReportList(ui::FlexGrid& grid);

// Fills the list and launches the report of a double-clicked row (or Enter on it) for the
// patient of the chart around the list. A failed load shows the error box.
void AttachStationReports(ui::FlexGrid& grid);

// Launches the report of one type ("0" to "9", blanks ignored); any other type does nothing.
// Refusals show their message; errors show the error box.
void LaunchStationReport(const QString& reportType, const StationReportPatient& patient);

} // namespace chart
