/*
 * Declares the entry points that fill the procedure catalogue, one per area. In the areas defined
 * in this document, each function passes db::RegisterProcedure a procedure name, its handler and
 * an argument count. The handlers sit in unnamed namespaces, so other source files reach them
 * through the catalogue and not by direct call. Nothing is registered until the area's function
 * runs, so that call has to come before the first use of its procedures.
 */
#pragma once

// One registration function per area of the hospital system; each adds its stand-ins.
namespace suite {
void RegisterLogsProcedures();
void RegisterAccessProcedures();
void RegisterLookupsProcedures();
void RegisterReportsProcedures();
void RegisterReportsMainProcedures();
void RegisterReportsCensusProcedures();
void RegisterPatientListProcedures();
void RegisterAlertsProcedures();
void RegisterRegistrationSearchProcedures();
void RegisterRegistrationProcedures();
void RegisterRegistrationSaveProcedures();
void RegisterPatientLoadProcedures();
void RegisterRegistrationLookupProcedures();
void RegisterReportMenuProcedures();
void RegisterRequestStatusProcedures();
void RegisterChartActionProcedures();
void RegisterChartProcedures();
void RegisterExamRequestProcedures();
void RegisterHemodialysisProcedures();
void RegisterNursingSheetProcedures();
void RegisterChartReportProcedures();
void RegisterSOPProcedures();
void RegisterOrderSaveProcedures();
void RegisterCaseRateProcedures();
void RegisterResultsProcedures();
void RegisterChargePostingProcedures();
void RegisterChargeEntryProcedures();
// Also registers the SCHEDULE procedures for operating-room schedule requests, next to the nursing
// profile and allergy ones.
void RegisterProfileProcedures();
void RegisterClinicalChartProcedures();
void RegisterAssessmentProcedures();
void RegisterCashCMProcedures();
void RegisterReceivableProcedures();
void RegisterERRecordProcedures();
void RegisterDischargeOrderProcedures();
void RegisterReturnProcedures();
void RegisterLabFormProcedures();
void RegisterOperatingRoomProcedures();
void RegisterDischargeSupportProcedures();
void RegisterHomeCarePlanProcedures();
} // namespace suite
