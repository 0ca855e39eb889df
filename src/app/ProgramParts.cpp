#include "app/ProgramParts.h"

#include "charges/ChargeWindows.h"
#include "chart/ChartWindows.h"
#include "components/CodeSearch.h"
#include "discharge/DischargeWindows.h"
#include "operating_room/OperatingRoomWindows.h"
#include "components/PatientSearch.h"
#include "components/SiblingRegistry.h"
#include "components/clsCurrentuser.h"
#include "pharmacy/PharmacyWindows.h"
#include "registration/RegisterWindows.h"
#include "suite/components/CodeSearchComponent.h"
#include "suite/components/CurrentUser.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"

namespace app {

void RegisterProgramParts(const QString& programFolder)
{
    suite::RegisterProcedures();
    components::RegisterSibling(QString::fromLatin1(components::CurrentUserProgId),
                                [programFolder] { return std::make_unique<suite::CurrentUser>(programFolder); });
    components::RegisterSibling(QString::fromLatin1(components::PatientSearchProgId),
                                suite::CreatePatientSearchComponent);
    components::RegisterSibling(QString::fromLatin1(components::CodeSearchProgId), suite::CreateCodeSearchComponent);
    suite::RegisterSiblingComponents();
    registration::RegisterWindows();
    chart::RegisterWindows();
    charges::RegisterWindows();
    pharmacy::RegisterWindows();
    discharge::RegisterWindows();
    operating_room::RegisterWindows();
}

} // namespace app
