/*
 * Enters two factories in the window registry so that the dialogs can be opened by name; each call
 * builds a fresh dialog under the parent it is given.
 */
#include "registration/PatientLoadWindows.h"

#include "registration/frmBalanceCheck.h"
#include "registration/frmMasterSearch.h"
#include "ui/WindowRegistry.h"

namespace registration {

void RegisterPatientLoadWindows()
{
    ui::RegisterWindow(QStringLiteral("frmMasterSearch"),
                       [](QWidget* parent) -> QWidget* { return new frmMasterSearch(parent); });
    ui::RegisterWindow(QStringLiteral("frmBalanceCheck"),
                       [](QWidget* parent) -> QWidget* { return new frmBalanceCheck(parent); });
}

} // namespace registration
