#include "suite/db/Procedures.h"

#include "suite/db/procs/ProcAreas.h"

namespace suite {

void RegisterProcedures()
{
    RegisterLogsProcedures();
    RegisterAccessProcedures();
    RegisterLookupsProcedures();
    RegisterReportsProcedures();
    RegisterPatientListProcedures();
    RegisterAlertsProcedures();
    RegisterRegistrationSearchProcedures();
    RegisterRegistrationProcedures();
    RegisterRegistrationSaveProcedures();
    RegisterPatientLoadProcedures();
    RegisterRegistrationLookupProcedures();
    RegisterExamRequestProcedures();
}

} // namespace suite
