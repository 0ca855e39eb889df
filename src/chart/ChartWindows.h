#pragma once

namespace chart {

// Registers the chart's windows with the window registry: "frmFinal", the patient chart, a
// child window of the main window when the parent offers one (shell::IMainWindowEntries), a
// window of its own otherwise. Called once at start-up.
void RegisterWindows();

} // namespace chart
