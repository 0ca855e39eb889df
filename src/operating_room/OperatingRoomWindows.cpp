/*
 * Gives the window registry a name and a creating function for each operating-room window listed
 * here, so that a window can be made from its name.
 */
#include "operating_room/OperatingRoomWindows.h"

#include "operating_room/frmChart.h"
#include "operating_room/frmORTag.h"
#include "operating_room/frmOthers.h"
#include "operating_room/frmPatientIndexOR.h"
#include "operating_room/frmScheduler.h"
#include "operating_room/frmStaff.h"
#include "ui/WindowRegistry.h"

namespace operating_room {

void RegisterWindows()
{
    // Registering builds no window: each lambda makes a new one when it is called, with the parent
    // handed to it then.
    ui::RegisterWindow(QStringLiteral("frmPatientIndexOR"), [](QWidget* parent) { return new frmPatientIndexOR(parent); });
    ui::RegisterWindow(QStringLiteral("frmChart"), [](QWidget* parent) { return new frmChart(parent); });
    ui::RegisterWindow(QStringLiteral("frmStaff"), [](QWidget* parent) { return new frmStaff(parent); });
    ui::RegisterWindow(QStringLiteral("frmORTag"), [](QWidget* parent) { return new frmORTag(parent); });
    ui::RegisterWindow(QStringLiteral("frmOthers"), [](QWidget* parent) { return new frmOthers(parent); });
    ui::RegisterWindow(QStringLiteral("frmScheduler"), [](QWidget* parent) { return new frmScheduler(parent); });
}

} // namespace operating_room
