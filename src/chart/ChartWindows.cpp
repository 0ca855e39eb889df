/*
 * Tells the window registry how to build each of the chart's windows by name. RegisterWindows only
 * stores factories for the windows named here; the windows themselves are made later, when a
 * factory runs with the opener as its parent. The nursing sheets use that parent to reach the
 * header boxes of the chart that opened them, and the remaining groups of windows are registered
 * through their own functions.
 */
#include "chart/ChartWindows.h"

#include "chart/results/LabAlertLists.h"
#include "chart/orders/LabFormReprints.h"
#include "chart/results/LabResults.h"
#include "chart/clinical/NursingSheets.h"
#include "chart/orders/PathologyRequest.h"
#include "chart/results/VerifiedResultsWindow.h"
#include "chart/ConsentTreatmentWindow.h"
#include "chart/frmFinal.h"
#include "chart/clinical/frmFluid.h"
#include "chart/clinical/frmHtWt.h"
#include "chart/clinical/frmLevelCare.h"
#include "chart/clinical/frmPostDiet.h"
#include "chart/clinical/frmPrecautions.h"
#include "chart/orders/frmNotificationforHemodialysis.h"
#include "chart/frmOPDMinorProc.h"
#include "chart/frmSOP.h"
#include "chart/results/frmXray.h"
#include "chart/clinical/trauma/frmAnatomicalDiagram.h"
#include "shell/WindowContracts.h"
#include "ui/WindowRegistry.h"

#include <QLineEdit>

namespace chart {

namespace {

// Makes the chart and decides how it is placed. A parent that offers IMainWindowEntries takes it
// as a child window. With any other parent the Qt::Window flag is needed, because a Qt widget with
// a parent is otherwise drawn inside that parent.
QWidget* CreateChart(QWidget* parent)
{
    auto* chart = new frmFinal(parent);
    if (auto* entries = shell::WindowAs<shell::IMainWindowEntries>(parent))
        entries->AddChildWindow(chart);
    else
        chart->setWindowFlag(Qt::Window);
    return chart;
}

// The header boxes of the chart that opens a sheet; all missing when the opener is not a chart.
ChartHeaderBoxes HeaderBoxesOf(QWidget* opener)
{
    // qobject_cast gives null for a null opener as well as for a window of another class, so both
    // cases end in the empty set of boxes.
    auto* chart = qobject_cast<frmFinal*>(opener);
    if (!chart)
        return {};
    // The values are matched to the fields of ChartHeaderBoxes by position, so the two orders must
    // change together.
    return {chart->txtID, chart->txtPno, chart->txtHt, chart->txtWt, chart->txtAdiet};
}

// Registers "frmHtWt", "frmPrecautions", "frmPostDiet" and "frmFluid".
void RegisterNursingSheets()
{
    // HeaderBoxesOf runs inside the factory, when the sheet is opened, so the boxes are those of
    // the chart that opens it and not of one that existed at registration. The sheet receives
    // pointers to the chart's own boxes.
    ui::RegisterWindow(QStringLiteral("frmHtWt"),
                       [](QWidget* parent) -> QWidget* { return new frmHtWt(HeaderBoxesOf(parent), parent); });
    ui::RegisterWindow(QStringLiteral("frmPrecautions"),
                       [](QWidget* parent) -> QWidget* { return new frmPrecautions(HeaderBoxesOf(parent), parent); });
    ui::RegisterWindow(QStringLiteral("frmPostDiet"),
                       [](QWidget* parent) -> QWidget* { return new frmPostDiet(HeaderBoxesOf(parent), parent); });
    // This sheet takes no header boxes, only its parent.
    ui::RegisterWindow(QStringLiteral("frmFluid"), [](QWidget* parent) -> QWidget* { return new frmFluid(parent); });
}

} // namespace

void RegisterWindows()
{
    // The name is the key under which a window is asked for, so renaming one here means changing
    // the code that opens it too.
    ui::RegisterWindow(QStringLiteral("frmFinal"), CreateChart);
    // Opened only by the main window's three radiology inquiry procedures, which nothing runs.
    ui::RegisterWindow(QStringLiteral("frmXray"), [](QWidget* parent) { return new frmXray(parent); });
    ui::RegisterWindow(QStringLiteral("frmNotificationforHemodialysis"),
                       [](QWidget* parent) { return new frmNotificationforHemodialysis(parent); });
    // Opened by whoever sets SetID and SetRoomID first; no command of the program opens it.
    ui::RegisterWindow(QStringLiteral("frmLevelCare"), [](QWidget* parent) { return new frmLevelCare(parent); });
    RegisterNursingSheets();
    ui::RegisterWindow(QStringLiteral("frmConsentSpecialTreatment"),
                       [](QWidget* parent) -> QWidget* { return new frmConsentSpecialTreatment(parent); });
    ui::RegisterWindow(QStringLiteral("frmOPDMinorProc"),
                       [](QWidget* parent) -> QWidget* { return new frmOPDMinorProc(parent); });
    ui::RegisterWindow(QStringLiteral("frmSOP"), [](QWidget* parent) { return new frmSOP(parent); });
    RegisterLabAlertLists();
    RegisterLabFormReprints();
    RegisterVerifiedResultsWindow();
    RegisterPathologyRequest();
    InstallLabReportOutput();
    RegisterTraumaWindows();
}

} // namespace chart
