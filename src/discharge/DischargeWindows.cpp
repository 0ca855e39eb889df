#include "discharge/DischargeWindows.h"

#include "discharge/frmHBPSCaseRate.h"
#include "ui/WindowRegistry.h"

namespace discharge {

void RegisterWindows()
{
    ui::RegisterWindow(QStringLiteral("frmHBPSCaseRate"), [](QWidget* parent) { return new frmHBPSCaseRate(parent); });
}

} // namespace discharge
