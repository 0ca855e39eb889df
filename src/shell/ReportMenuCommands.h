#pragma once

// The report and inquiry menu commands that do more than print one report from the command
// table (ReportCommands.h): the ledger, the data sheet, the trauma diagram, the statement of
// account, the diagnosis per service and the rooming-in forms.
namespace shell {

class MainCommands;
class mdiERMenu;

// Binds these commands to their entries.
void BindReportMenuCommands(MainCommands& commands, mdiERMenu& window);

} // namespace shell
