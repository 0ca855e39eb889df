#pragma once

namespace registration {

// After a save that changes a visit (a registration, its revoke, the ER record update, a
// discharge): closes every open patient window through its contract (the chart and what it
// opened: charges, assessment, receivables), the last opened first, then reloads the ER patient
// list when it is open and the main window's count of patients in the ER when it shows one.
void RefreshPatientWindows();

} // namespace registration
