#pragma once

#include "chart/ChartActionHost.h"

#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

// The chart's action buttons (cmdNextPatient 0 to 12), its function keys F5 to F11 and the
// discharge-instructions button. Each action reads the chart patient when it runs, checks the
// user's right and the department's gate, opens its window and refreshes the chart after a
// modal window closes. An action whose window is not in this program says so and does nothing.
namespace chart {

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

class ChartView;

// Binds the chart's action buttons, function keys and discharge-instructions button to its
// actions, greys the buttons whose windows are not in the program and sets the request
// controls after each header load. Owned by the chart.
ChartActions* AttachChartActions(ChartView& chart);

// Sets the chart's request lists, search buttons and Pharmacy and Central Supply buttons for
// the account basis of its visit.
void Set_RequestButtons(ChartView& chart);

} // namespace chart
