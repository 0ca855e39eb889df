#include "registration/ChartHandOver.h"

#include "registration/CurrentPatient.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>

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
}

bool CloseChart(QWidget* chart)
{
    QWidget* frame = FrameOf(chart);
    if (!frame->close())
        return false;
    if (frame != chart)
        chart->close();
    if (!chart->testAttribute(Qt::WA_DeleteOnClose))
        chart->deleteLater();
    return true;
}

// The problem label and the tab; the header boxes are written only into a new chart.
void ShowRequest(QWidget* chart, const ChartRequest& request)
{
    if (request.problem) {
        if (auto* label = chart->findChild<QLabel*>(QStringLiteral("Label2_1")))
            label->setText(*request.problem);
    }
    if (auto* tabs = chart->findChild<QTabWidget*>(QStringLiteral("tabSSTab1")))
        tabs->setCurrentIndex(request.tab);
    BringForward(chart);
}

} // namespace

QWidget* OpenChart(QWidget* parent, const ChartRequest& request)
{
    auto& current = CurrentPatient();
    if (QWidget* open = current.ChartWindow) {
        const auto* openId = open->findChild<QLineEdit*>(QStringLiteral("txtID"));
        if (open->isVisible() && openId && openId->text().trimmed() == request.idNum.trimmed()) {
            ShowRequest(open, request);
            return open;
        }
        if (!CloseChart(open))
            return nullptr;
        current.ChartWindow = nullptr;
    }
    if (!ui::IsWindowRegistered(kChartWindow))
        return nullptr;
    QWidget* chart = ui::CreateWindow(kChartWindow, parent);
    if (!chart)
        return nullptr;
    current.ChartWindow = chart;
    if (auto* box = chart->findChild<QLineEdit*>(QStringLiteral("txtPno")))
        box->setText(request.hospNum);
    if (auto* box = chart->findChild<QLineEdit*>(QStringLiteral("txtID")))
        box->setText(request.idNum);
    ShowRequest(chart, request);
    return chart;
}

} // namespace registration
