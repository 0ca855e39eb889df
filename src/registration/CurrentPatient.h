#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace registration {

// The rest of the program-wide current patient (the hospital number, visit number and kind are
// foundation::G()'s), set by the ER patient list and read across the program.
struct CurrentPatientGlobals
{
    int CurrentPatientRow = 0;     // the list row other windows read
    int CurrentPatientListRow = 0; // the row of the chosen patient; 0 when none
    QString CurrentPatientName;    // "Last, First Middle"
    QString CurrentPatientAddress;
    QString CurrentRoomClass;
    QString CurrentRoomID;
    QString CurrentRoomRate;
    QString CurrentAdmissionDate;
    QString CurrentDischargeDate; // empty while not discharged
    QString CurrentAccountNumber;
    QString CurrentAccountCompany;

    // Set when the chart is opened from the list; the chart's tabs reload their results and
    // clear them.
    bool XrayResultsStale = false;
    bool UltrasoundResultsStale = false;
    bool CTResultsStale = false;
    bool LabResultsStale = false;
    bool HeartResultsStale = false;
    bool PTResultsStale = false;
    bool NuclearResultsStale = false;
    bool PulmoResultsStale = false;
    bool NeuroResultsStale = false;
    bool VitalSignsStale = false;

    // The open patient list and the chart it opened (the program keeps one of each).
    QPointer<QWidget> PatientListWindow;
    QPointer<QWidget> ChartWindow;
};

CurrentPatientGlobals& CurrentPatient();
void ResetCurrentPatient();

// Marks every result tab of the chart for reloading.
void MarkChartResultsStale();

} // namespace registration
