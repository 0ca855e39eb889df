/*
 * Fills the procedure catalogue by calling one registration function for each area in turn. Each
 * area keeps its own names and functions, as RegisterAccessProcedures does, so this list stays
 * free of SQL and of argument counts.
 */
#include "suite/db/Procedures.h"

#include "suite/db/procs/ProcAreas.h"

namespace suite {

void RegisterProcedures()
{
    // A new area needs its own call in this list. RegisterAccessProcedures, for one, adds its
    // entries only when it is called; nothing there registers itself when the program loads.
    RegisterLogsProcedures();
    RegisterAccessProcedures();
    RegisterLookupsProcedures();
    RegisterReportsProcedures();
    RegisterReportsMainProcedures();
    RegisterReportsCensusProcedures();
    RegisterPatientListProcedures();
    RegisterAlertsProcedures();
    RegisterRegistrationSearchProcedures();
    RegisterRegistrationProcedures();
    RegisterRegistrationSaveProcedures();
    RegisterPatientLoadProcedures();
    RegisterRegistrationLookupProcedures();
    RegisterReportMenuProcedures();
    RegisterRequestStatusProcedures();
    RegisterChartActionProcedures();
    RegisterChartProcedures();
    RegisterExamRequestProcedures();
    RegisterHemodialysisProcedures();
    RegisterNursingSheetProcedures();
    RegisterChartReportProcedures();
    RegisterSOPProcedures();
    RegisterOrderSaveProcedures();
    RegisterCaseRateProcedures();
    RegisterResultsProcedures();
    RegisterChargePostingProcedures();
    RegisterAssessmentProcedures();
    RegisterCashCMProcedures();
    RegisterOperatingRoomProcedures();
    RegisterChargeEntryProcedures();
    RegisterProfileProcedures();
    RegisterClinicalChartProcedures();
    RegisterReceivableProcedures();
    RegisterERRecordProcedures();
    RegisterDischargeOrderProcedures();
    RegisterReturnProcedures();
    RegisterLabFormProcedures();
    RegisterDischargeSupportProcedures();
    RegisterHomeCarePlanProcedures();
}

} // namespace suite
