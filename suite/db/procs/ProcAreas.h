#pragma once

// One registration function per area of the hospital system; each adds its stand-ins.
namespace suite {
void RegisterLogsProcedures();
void RegisterAccessProcedures();
void RegisterLookupsProcedures();
void RegisterReportsProcedures();
void RegisterPatientListProcedures();
void RegisterAlertsProcedures();
void RegisterRegistrationSearchProcedures();
void RegisterRegistrationProcedures();
void RegisterRegistrationSaveProcedures();
void RegisterPatientLoadProcedures();
void RegisterRegistrationLookupProcedures();
void RegisterExamRequestProcedures();
} // namespace suite
