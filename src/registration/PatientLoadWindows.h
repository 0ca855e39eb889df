#pragma once

namespace registration {

// Registers the look-up's dialogs "frmMasterSearch" and "frmBalanceCheck" (QDialogs that the
// caller shows with ui::ShowModal and deletes).
void RegisterPatientLoadWindows();

} // namespace registration
