#include "shell/reports/ReportGlobals.h"

#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportLoader.h"

namespace shell {

namespace {
ReportGlobals g_reportGlobals;
}

ReportGlobals& RG()
{
    return g_reportGlobals;
}

void ResetReportGlobals()
{
    g_reportGlobals = ReportGlobals();
    ClearReportApplication();
}

QDate LastServerDate()
{
    if (!foundation::G().ServerDateTime.isValid())
        foundation::GetServerDate();
    return foundation::G().ServerDateTime.date();
}

} // namespace shell
