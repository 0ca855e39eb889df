#include "chart/ChartWindows.h"

#include "chart/frmFinal.h"
#include "chart/frmSOP.h"
#include "shell/WindowContracts.h"
#include "ui/WindowRegistry.h"

namespace chart {

namespace {

QWidget* CreateChart(QWidget* parent)
{
    auto* chart = new frmFinal(parent);
    if (auto* entries = shell::WindowAs<shell::IMainWindowEntries>(parent))
        entries->AddChildWindow(chart);
    else
        chart->setWindowFlag(Qt::Window);
    return chart;
}

} // namespace

void RegisterWindows()
{
    ui::RegisterWindow(QStringLiteral("frmFinal"), CreateChart);
    ui::RegisterWindow(QStringLiteral("frmSOP"), [](QWidget* parent) { return new frmSOP(parent); });
}

} // namespace chart
