#include "discharge/DischargeWindows.h"

#include "discharge/DischargeNotices.h"
#include "discharge/ERRevokes.h"
#include "discharge/HomeCarePlanTemplates.h"
#include "discharge/frmHBPSCaseRate.h"
#include "discharge/frmUpdateERRecord.h"
#include "ui/WindowRegistry.h"

namespace discharge {

void RegisterWindows()
{
    ui::RegisterWindow(QStringLiteral("frmHBPSCaseRate"), [](QWidget* parent) { return new frmHBPSCaseRate(parent); });
    RegisterERRecordWindows();
    RegisterDischargeNoticeWindows();
    RegisterRevokeWindows();
    RegisterHomeCarePlanWindows();
}

} // namespace discharge
