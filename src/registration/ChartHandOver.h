#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace registration {

// The chart window "frmFinal" (a later folder) as the patient list drives it.
class IChartWindow
{
public:
    virtual ~IChartWindow() = default;
    // Shows the visit in the chart's header; called once, on a new chart.
    virtual void ShowPatient(const QString& hospNum, const QString& idNum) = 0;
    virtual void ShowTab(int tab) = 0;
    // The patient problem in the chart's header.
    virtual void SetProblem(const QString& problem) = 0;
    // The visit the chart shows.
    virtual QString PatientIdNum() const = 0;
    // Before another visit's chart takes its place: orders still unsent are offered for sending,
    // as the chart's own exit offers them.
    virtual void OfferUnsentOrders() {}
};

// What the patient list hands the chart: the visit, the tab and, when shown, the patient problem.
struct ChartRequest
{
    QString hospNum;
    QString idNum;
    int tab = 0;
    std::optional<QString> problem;
};

// Opens the chart on the visit and brings it to the front. A chart already open on that visit
// only changes its tab; one open on another visit is closed first, so the chart never shows one
// patient's header beside another's numbers. Answers the chart, or nullptr when this program
// has no chart window (or one without the chart's contract) or the open chart refused to close.
QWidget* OpenChart(QWidget* parent, const ChartRequest& request);

} // namespace registration
