#pragma once

#include <QString>

namespace registration {

// After a save that changes a visit (a registration, its revoke, the ER record update, a
// discharge): closes every open patient window through its contract (the chart and what it
// opened: charges, assessment, receivables), the last opened first, then reloads the ER patient
// list when it is open and the main window's count of patients in the ER when it shows one.
// The reloaded list stands on the row of `keepVisit`, else of the visit it stood on (the patient
// chosen), chosen as a click chooses it, so that the current patient stays the one just saved or
// the one the nurse was on (when the list still shows the visit).
void RefreshPatientWindows(const QString& keepVisit = QString());

} // namespace registration
