#include "registration/ChartHandOver.h"

#include "foundation/PatientWindows.h"
#include "registration/PatientListState.h"
#include "ui/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace registration {

namespace {

const QString kChartWindow = QStringLiteral("frmFinal");

// The frame the user sees: the MDI sub-window around a child window, or the window itself.
QWidget* FrameOf(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

void BringForward(QWidget* window)
{
    QWidget* frame = FrameOf(window);
    frame->show();
    window->show();
    frame->raise();
    window->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    // The chart's keys work from its opening: the focus is in the chart, on its own field.
    if (QWidget* field = window->focusWidget())
        field->setFocus(Qt::OtherFocusReason);
    else
        window->setFocus(Qt::OtherFocusReason);
}

// The problem and the tab; the visit is handed only to a new chart.
void ShowRequest(QWidget* chart, IChartWindow& contract, const ChartRequest& request)
{
    if (request.problem)
        contract.SetProblem(*request.problem);
    contract.ShowTab(request.tab);
    BringForward(chart);
}

} // namespace

QWidget* OpenChart(QWidget* parent, const ChartRequest& request)
{
    auto& current = ListState();
    if (QWidget* open = current.ChartWindow) {
        auto* contract = dynamic_cast<IChartWindow*>(open);
        if (open->isVisible() && contract && contract->PatientIdNum().trimmed() == request.idNum.trimmed()) {
            ShowRequest(open, *contract, request);
            return open;
        }
        if (contract)
            contract->OfferUnsentOrders();
        if (!foundation::CloseWithFrame(open))
            return nullptr;
        current.ChartWindow = nullptr;
    }
    if (!ui::IsWindowRegistered(kChartWindow))
        return nullptr;
    QWidget* chart = ui::CreateWindow(kChartWindow, parent);
    auto* contract = dynamic_cast<IChartWindow*>(chart);
    if (!contract) {
        delete chart;
        return nullptr;
    }
    current.ChartWindow = chart;
    contract->ShowPatient(request.hospNum, request.idNum);
    ShowRequest(chart, *contract, request);
    return chart;
}

} // namespace registration
