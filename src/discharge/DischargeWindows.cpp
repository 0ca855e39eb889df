/*
 * Ties window names to the code that builds them, so that a window can be created by name.
 * RegisterWindows passes a lambda for four forms, which constructs the form with the given parent
 * when it is called. The remaining windows are handed to the registration functions of their own
 * units, called in between.
 */
#include "discharge/DischargeWindows.h"

#include "discharge/frmAdjustmentSlip.h"
#include "discharge/frmCSFDoctors.h"
#include "discharge/frmHBPS.h"
#include "discharge/DischargeNotices.h"
#include "discharge/ERRevokes.h"
#include "discharge/HomeCarePlanTemplates.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "discharge/frmHBPSCaseRate.h"
#include "discharge/frmUpdateERRecord.h"
#include "ui/WindowRegistry.h"

namespace discharge {

void RegisterWindows()
{
    ui::RegisterWindow(QStringLiteral("frmHBPSCaseRate"), [](QWidget* parent) { return new frmHBPSCaseRate(parent); });
    RegisterERRecordWindows();
    ui::RegisterWindow(QStringLiteral("frmHBPS"), [](QWidget* parent) { return new frmHBPS(parent); });
    ui::RegisterWindow(QStringLiteral("frmAdjustmentSlip"), [](QWidget* parent) { return new frmAdjustmentSlip(parent); });
    ui::RegisterWindow(QStringLiteral("frmCSFDoctors"), [](QWidget* parent) { return new frmCSFDoctors(parent); });
    RegisterDischargeNoticeWindows();
    RegisterRevokeWindows();
    RegisterHomeCarePlanWindows();
    RegisterDischargeSheetWindows();
}

} // namespace discharge
