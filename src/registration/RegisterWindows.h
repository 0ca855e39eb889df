#pragma once

namespace registration {

// Registers the windows of this folder with the window registry ("frmSearch",
// "frmRegisteredERPatient"). Called once at start-up.
//
// "frmSearch" answers the open patient list when there is one. A new list is put into the
// parent's QMdiArea when it has one, and is linked to the parent's main-window entries by their
// object names: the QActions `mnuResult`, `mnuEdit`, `mnuReprintDsheet`, `mnuTrauma`, `mnuTagOR`,
// `mnuInfo`, `mnuLedger`, `mnuRS`, `mnuReprintLab`, the action of the toolbar `Toolbar1` whose
// data or object name is "Result" (button 3), the QMenu `mnuInquiry` and the QProgressBar
// `ProgressBar1`. Entries the parent does not have are left out.
// "frmRegisteredERPatient" is a QDialog that the caller shows with ui::ShowModal and deletes.
void RegisterWindows();

} // namespace registration
