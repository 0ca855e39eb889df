#pragma once

#include <QString>

namespace reports {

// Finds a file the way the original's file system did: "\" and "/" both separate, and each
// component is matched without regard to case ("\Reports\charge_slip_new.rpt" finds
// "Reports/Charge_Slip_New.RPT"). `path` is either under `baseFolder` (the program folder
// followed by "\Reports\...") or relative to it. A path that would leave the folder, or that
// names nothing, raises ReportError naming the path.
QString ResolveReportPath(const QString& baseFolder, const QString& path);

} // namespace reports
