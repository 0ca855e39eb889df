#pragma once

#include <QPointer>
#include <QWidget>

namespace registration {

// The open patient list and the chart it opened (the program keeps one of each), and the list
// rows the current patient came from. The patient's values are foundation::Patient()'s.
struct PatientListState
{
    int CurrentPatientRow = 0;     // the list row other windows read
    int CurrentPatientListRow = 0; // the row of the chosen patient; 0 when none
    QPointer<QWidget> PatientListWindow;
    QPointer<QWidget> ChartWindow;
};

PatientListState& ListState();
// Tests: no list, no chart, no rows, no current patient.
void ResetListState();

// Marks every result tab of the chart for reloading.
void MarkChartResultsStale();

} // namespace registration
