#pragma once

#include "chart/DepartmentGates.h"
#include "shell/WindowContracts.h"

#include <QList>
#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

// The chart's action buttons (cmdNextPatient 0 to 12), its function keys F5 to F11 and the
// discharge-instructions button. Each action reads the chart patient when it runs, checks the
// user's right and the department's gate, opens its window and refreshes the chart after a
// modal window closes. An action whose window is not in this program says so and does nothing.
namespace chart {

class IChartActionHost;

// The chart's header as the windows it opens show it (the texts of its header boxes).
struct ChartHeaderValues
{
    QString patient;  // txtPatient
    QString doctor1;  // txtDoctor1
    QString doctor2;  // txtDoctor2
    QString doctor3;  // txtDoctor3
    QString idNum;    // txtID: the visit or admission number
    QString hospNum;  // txtPno: the hospital number
    QString dateAdmitted;
    QString dateDischarged;
    QString dob;
    QString room;
    QString age;
    QString sex;
    QString bloodType;
    QString status;
    QString diet;     // txtAdiet
    QString diagnosis;

    bool operator==(const ChartHeaderValues&) const = default;
};

// What the chart hands every window it opens on its patient (charges, assessments, pharmacy and
// supply requests, the hemodialysis notice, the case-rate order), before each showing. A window
// takes the values it needs; a window still open for another patient starts over for this one.
struct ChartHandOver
{
    ChartHeaderValues header;
    QList<shell::ChargingDepartment> departments; // the departments the window charges for
    QString stationCode;                          // the station's code ("ER")
    bool vaPatient = false;                       // the visit is a VA account
    QString revenueCode;                          // the department a request window is for ("PH", "CS")
    QString caption;                              // empty: the window keeps its own
    QString signedInUser; // who signed in for this opening (the case-rate order's doctor); empty: nobody
    IChartActionHost* chart = nullptr; // the chart that opens a discharge order, for its pending requests
    // The visit's own values, kept by the window with its header for its slips and the doctor
    // prompt: never read again from what the chart or the patient list shows later.
    QString attendingDoctorCode;
    QString membership;
    QString admissionType;
    QString accountCompany;
    QString rateClass; // the visit's rate class, for package and item rates

    bool operator==(const ChartHandOver&) const = default;
};

// The contract of every window the chart hands values to; found with shell::WindowAs.
class IChartHandOverWindow
{
public:
    virtual ~IChartHandOverWindow() = default;
    virtual void TakeChartHandOver(const ChartHandOver& handOver) = 0;
};

// The chart as its actions use it.
class IChartActionHost
{
public:
    virtual ~IChartActionHost() = default;
    virtual QWidget* Window() = 0;
    // The patient of the header, read now.
    virtual GateVisit Visit() const = 0;
    virtual bool IsVAPatient() const = 0;
    // The header boxes, read now.
    virtual ChartHeaderValues Header() const = 0;
    // Reloads the request-status grids and answers whether anything is pending.
    virtual PendingAnswer ReloadRequests() = 0;
    // Runs the start-up steps again once the key has been handled (F5).
    virtual void RestartStartUp() = 0;
    // Runs the precautions check once.
    virtual void CheckPrecautions() = 0;
    virtual void SetDiet(const QString& diet) = 0;
};

// The windows an action button opens, separated by ","; empty for button 12 (no action), "-"
// for an action whose command is not in this version.
QString WindowsOfButton(int index);
// All windows of the button are in the program.
bool IsButtonAvailable(int index);
// Keeps the buttons whose windows are not in the program disabled, with the tool tip
// "Not available in this version", whatever else enables them.
void GreyUnavailableButtons(QPushButton* const* buttons, int count, QPushButton* dischargeMedication);

class ChartActions : public QObject
{
    Q_OBJECT

public:
    explicit ChartActions(IChartActionHost& host, QObject* parent = nullptr);

    // Click of cmdNextPatient(index). Errors show the error box; the chart stays open.
    void Click(int index);
    // Key-down of the chart: true when the key is used up (F11), false when it goes on to the
    // focused control. Modifiers do not matter.
    bool KeyDown(int key);
    void DischargeMedicationClick();

private:
    void Run(int index);
    void RunKey(int key);
    bool HasRight(const char* code, const QString& refusal);
    DbGateLookups Lookups();
    void OpenDischargeOrder(DischargeOrderVariant variant);
    void ReadBackDiet();
    void RefreshPatientRecord(bool inPatient);

    IChartActionHost& m_host;
};

} // namespace chart

namespace chart {

class frmFinal;

// Binds the chart's action buttons, function keys and discharge-instructions button to its
// actions, greys the buttons whose windows are not in the program and sets the request
// controls after each header load. Owned by the chart.
ChartActions* AttachChartActions(frmFinal& chart);

// Sets the chart's request lists, search buttons and Pharmacy and Central Supply buttons for
// the account basis of its visit.
void Set_RequestButtons(frmFinal& chart);

} // namespace chart
