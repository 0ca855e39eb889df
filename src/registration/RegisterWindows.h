#pragma once

#include <QStringList>

namespace registration {

// Registers the windows of this folder with the window registry ("frmSearch",
// "frmRegisteredERPatient", "frmRegister", "frmMessage", "frmPatientRegType"). Called once at
// start-up.
//
// "frmSearch" answers the open patient list when there is one. A new list goes among the
// parent's child windows and switches the parent's entries (MainWindowEntriesUsed) when the
// parent offers shell::IMainWindowEntries.
// "frmRegisteredERPatient" is a QDialog that the caller shows with ui::ShowModal and deletes.
void RegisterWindows();

// The main-window entries the patient list switches.
QStringList MainWindowEntriesUsed();

} // namespace registration
