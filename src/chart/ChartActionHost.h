#pragma once

#include "chart/DepartmentGates.h"
#include "shell/WindowContracts.h"

#include <QList>
#include <QString>

class QWidget;

// What the chart hands the windows it opens, and the chart as its actions use it.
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
    QString account;  // txtAccount: the company of the account, or "PERSONAL"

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

} // namespace chart
