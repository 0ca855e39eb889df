#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace registration {

// What the patient list hands the chart window "frmFinal": the patient's numbers go into the
// chart's header boxes `txtPno` and `txtID`, the tab into `tabSSTab1`, and the patient problem
// (when shown) into the header label `Label2_1`.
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
// has no chart window or the open chart refused to close.
QWidget* OpenChart(QWidget* parent, const ChartRequest& request);

} // namespace registration
