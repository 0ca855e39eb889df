-- Demo hospital: a plain provincial general hospital with most site-specific switches off.
-- The client code matches none of the special sites.
INSERT INTO PATIENT_DATA..tbHospitalInfo (
    Company, Address1, Bygeneric, MTSServerName, IsNursePrint, PhoneNum, ClientName,
    IsLBDirectCharging, IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging,
    IsShowAmount, IsPrintChargeSlip, IsShowERDischargeNotice,
    IsAllowSupervisorCodeForCancellationOfCharges, IsAllowEntryOfReasonForCancellation,
    PSIOxygenComputationType, IsAllowERPastHistoryFreeTextTyping, isstat, CashStatRate,
    AllowZeroOnHand, IsShowSOP, IsListCost, isMarkUp, isAllowERRevoke, isAllowERPostChargesIfCashBasis,
    isAllowERCashIfPostCharge, isCompanyPrice, isAllowEditAmount, IsQuarlow, blnRequireRadioReason,
    ERRevokeOtherStation, IsAllowPostReturnMedicinesInER, AllowZeroMD, VSAllowINC, isORTechPrint,
    Seafarer, MultipleDxNurseCaseRate, UseICDNurseDischarge, IsAutoSavingOfDischargeOrderDateTime,
    ERClearFinalDiag, RequireCaseRateTag, RequireNurseMedicalFee, IsAllowBillingCheckListEntry
) VALUES (
    'LIWAYWAY GENERAL HOSPITAL',                               -- Company
    '1045 Mabini Street, Poblacion, Santa Elvira, Pangasinan', -- Address1
    0,                                                         -- Bygeneric
    '',                                                        -- MTSServerName
    1,                                                         -- IsNursePrint
    '(075) 632-1840',                                          -- PhoneNum
    'LWGH',                                                    -- ClientName
    0,                                                         -- IsLBDirectCharging
    0,                                                         -- IsXRDirectCharging
    0,                                                         -- IsUSDirectCharging
    0,                                                         -- IsCTDirectCharging
    0,                                                         -- IsHSDirectCharging
    1,                                                         -- IsShowAmount
    1,                                                         -- IsPrintChargeSlip
    1,                                                         -- IsShowERDischargeNotice
    0,                                                         -- IsAllowSupervisorCodeForCancellationOfCharges
    0,                                                         -- IsAllowEntryOfReasonForCancellation
    0,                                                         -- PSIOxygenComputationType
    0,                                                         -- IsAllowERPastHistoryFreeTextTyping
    0,                                                         -- isstat
    30.0,                                                      -- CashStatRate
    0,                                                         -- AllowZeroOnHand
    0,                                                         -- IsShowSOP
    0,                                                         -- IsListCost
    0,                                                         -- isMarkUp
    1,                                                         -- isAllowERRevoke
    0,                                                         -- isAllowERPostChargesIfCashBasis
    0,                                                         -- isAllowERCashIfPostCharge
    0,                                                         -- isCompanyPrice
    0,                                                         -- isAllowEditAmount
    0,                                                         -- IsQuarlow
    0,                                                         -- blnRequireRadioReason
    0,                                                         -- ERRevokeOtherStation
    0,                                                         -- IsAllowPostReturnMedicinesInER
    0,                                                         -- AllowZeroMD
    0,                                                         -- VSAllowINC
    1,                                                         -- isORTechPrint
    0,                                                         -- Seafarer
    0,                                                         -- MultipleDxNurseCaseRate
    0,                                                         -- UseICDNurseDischarge
    0,                                                         -- IsAutoSavingOfDischargeOrderDateTime
    0,                                                         -- ERClearFinalDiag
    0,                                                         -- RequireCaseRateTag
    0,                                                         -- RequireNurseMedicalFee
    0                                                          -- IsAllowBillingCheckListEntry
);

INSERT INTO STATION..tbNursing_Settings (
    ERClinicalDFSTAT, ERAutoRemarks, HideERPatientType, HideERAssessmentEntry, HideERPackage,
    HideERPreprinted, HideERBuildFile, DisableERRegistrationIfOPD, ShowERCensusByShift, ERRateI,
    ShowPrecautions, DisableERCash, EREnableEditOldPxName, ERDisableSOAOnPending, ERAllowEditAdmTime,
    ERMustDiagnosis, ERMustComplaints, ERMustVSRegistration, ERHideClearanceIn,
    NoRequestingAfterFinalNotice, TagforOR, ERPersonalAsCharge, ShowLBAbnormal,
    ERSuppliesSellingPriceIn, ERShowZeroOnHand, AppendDrugDescCharge, PrintPHCSRequest,
    AssessmentMaxItems, UseMasterSearchPx, DisableERClassificationTag, EditVSByAuthor,
    AllowEditDeleteVitalSigns, ORCategoryAuto, ERDOrderCaseRate, PHICOneDay,
    ERSaveButtonDischargeOrder, RequireDcrInstructionsBeforeClearance
) VALUES (
    0,       -- ERClinicalDFSTAT
    '',      -- ERAutoRemarks
    0,       -- HideERPatientType
    0,       -- HideERAssessmentEntry
    0,       -- HideERPackage
    0,       -- HideERPreprinted
    0,       -- HideERBuildFile
    0,       -- DisableERRegistrationIfOPD
    0,       -- ShowERCensusByShift
    0,       -- ERRateI
    'False', -- ShowPrecautions
    0,       -- DisableERCash
    0,       -- EREnableEditOldPxName
    0,       -- ERDisableSOAOnPending
    0,       -- ERAllowEditAdmTime
    1,       -- ERMustDiagnosis
    1,       -- ERMustComplaints
    0,       -- ERMustVSRegistration
    0,       -- ERHideClearanceIn
    0,       -- NoRequestingAfterFinalNotice
    0,       -- TagforOR
    0,       -- ERPersonalAsCharge
    1,       -- ShowLBAbnormal
    0,       -- ERSuppliesSellingPriceIn
    0,       -- ERShowZeroOnHand
    0,       -- AppendDrugDescCharge
    0,       -- PrintPHCSRequest
    0,       -- AssessmentMaxItems
    0,       -- UseMasterSearchPx
    1,       -- DisableERClassificationTag
    1,       -- EditVSByAuthor
    1,       -- AllowEditDeleteVitalSigns
    0,       -- ORCategoryAuto
    0,       -- ERDOrderCaseRate
    0,       -- PHICOneDay
    0,       -- ERSaveButtonDischargeOrder
    0        -- RequireDcrInstructionsBeforeClearance
);

-- Every settings key, visible to the program (status '1').
-- Patient list and registration look-up
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('NURSEShowCovidPatients', '0', '1'),
    ('ERPendingLegend', '1', '1'),
    ('ERShowWithClearance', '0', '1'),
    ('ERHideCashLegend', '0', '1'),
    ('ShowERNoDays', '1', '1'),
    ('ERShowRegisteredBy', '1', '1'),
    ('EREnablePxSearchbyAdmDate', '0', '1'),
    ('ERAllowInPatientDataSheet', '0', '1'),
    ('ERDisableRevokeAdm', '0', '1'),
    ('ERNoBlackListByPass', '0', '1'),
    ('ERNotifyAbsconded', '0', '1'),
    ('ERDontRegisterWBalance', '0', '1'),
    ('ERAllowPrintUnpaidBalance', '0', '1'),
    ('ERDontShowPrintBalance', '0', '1'),
    ('ERCarryParentsInfo', '1', '1'),
    ('ERAutoDischargeOPD', '0', '1');

-- Registration entry and save
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ERShowInformant', '0', '1'),
    ('ERRequireServices', '1', '1'),
    ('ERRequireDoctors', '1', '1'),
    ('ERRequireBroughtBy', '1', '1'),
    ('ERRequireHowAdmitted', '1', '1'),
    ('ERRequireChiefComplaint', '1', '1'),
    ('ERRequirePHIC', '0', '1'),
    ('ERRequireHMO', '0', '1'),
    ('ERRequireSC', '0', '1'),
    ('ERRequireMobileNo', '0', '1'),
    ('ERRequireHouseStreet', '0', '1'),
    ('ERRequireBrgy', '0', '1'),
    ('ERRequiredAdmDiagnosisRegistration', '0', '1'),
    ('ERRequireTypeofAdmission', '0', '1'),
    ('ERRequireMedicoLegal', '0', '1'),
    ('ERRequireVehicular', '0', '1'),
    ('ERVehicularAccident', '0', '1'),
    ('ERWorkingDiagnosis', '0', '1'),
    ('ERHeightWaistReq', '0', '1'),
    ('AllowNoHtandWt', '0', '1'),
    ('EREnableCAPMonitoring', '0', '1'),
    ('ERShowAddlInfo', '0', '1'),
    ('ERTimeSeenArrived', '0', '1'),
    ('ERRenalTag', '0', '1'),
    ('ERSearchReferral', '0', '1'),
    ('EREnableBroughtByInfo', '0', '1'),
    ('EREnablePxCategory', '0', '1'),
    ('EREnableShowAdmDx', '0', '1'),
    ('ERRegSelectAdmType', '0', '1'),
    ('ERShowTabIndex4', '0', '1'),
    ('ERAllowEnterManualHospnum', '0', '1'),
    ('ERAddlRegConfirm', '0', '1'),
    ('ERCheckExpiredPRC', '0', '1'),
    ('EREnableRFID', '0', '1'),
    ('AutoRoomCharge', '0', '1'),
    ('DisableDataSheet', '0', '1'),
    ('ERCF4AfterRegistration', '0', '1'),
    ('EREnableColumnChecking', '0', '1');

-- Chart, nursing sheets, clinical tabs and results
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ERHeightUnit', 'cm.', '1'),
    ('SystolicMax', '300', '1'),
    ('DiastolicMin', '0', '1'),
    ('ERDoc1AttendingDR', '0', '1'),
    ('OutInPHICSameChecking', '0', '1'),
    ('ERInpatientViewOnly', '0', '1'),
    ('EnableDischargeOrderOPD', '0', '1'),
    ('ERMultiRevokePending', '0', '1'),
    ('DisableLBCancellation', '0', '1'),
    ('EnableHemoNotification', '0', '1'),
    ('EnableCytologyButton', '0', '1'),
    ('NurseFinalFormResize', '0', '1'),
    ('EREditNotes', '1', '1'),
    ('EREnterNursesNotesProblem', '0', '1'),
    ('EnablePulmoResultPrint', '0', '1'),
    ('LabTabularSelection', '0', '1'),
    ('HistoricalUseLabFormat', '0', '1');

-- Exam requests
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ERSearchOtherExamRequests', '0', '1'),
    ('ShowSchedExamReq', '0', '1'),
    ('ERNoDefaultRequestingDR', '0', '1'),
    ('ERRevenueForRequestingDoctor', '', '1'),
    ('ERRequireRadioReason', '0', '1'),
    ('ERDisableSunday5PMStatLB', '0', '1'),
    ('HideAmountRequesting', '0', '1'),
    ('DontPrintToInclude', '0', '1'),
    ('ERAutoPrintLabRequest', '0', '1'),
    ('ShowReprintLab', '0', '1'),
    ('ShowApprovalNo', '0', '1'),
    ('ERCheckLOAandApprovalNumber', '0', '1');

-- Prices and rate classes
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ERAllowInternationalRate', '0', '1'),
    ('EnableERHMORate', '0', '1'),
    ('ERHMORateByRoomClass', '0', '1'),
    ('VAMarkUp', '0', '1'),
    ('UseNewERMarkUp', '0', '1'),
    ('ERInputMarkUpPostCharge', '0', '1'),
    ('ERSupplyRateBasePType', '0', '1'),
    ('InventoryRoomClassRate', '0', '1'),
    ('ERUseBFileFixRate', '0', '1'),
    ('ERExcludeCashInRateI', '0', '1'),
    ('ERClinAssessRate', '', '1'),
    ('RadioPortableAmount', '100', '1'),
    ('HidePortableClinAss', '0', '1'),
    ('ERAllowDecimalQty', '0', '1');

-- Charge posting, packages and slips
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('CSlipFormat', '', '1'),
    ('FifteenCSlipFormat', '0', '1'),
    ('BirCSlipFormat', '', '1'),
    ('ERNoValidationReprinting', '0', '1'),
    ('ERAllowZeroAmounORProcedure', '0', '1'),
    ('ERShowDosagePostMedicines', '0', '1'),
    ('ERMultiCancelChargeAssess', '0', '1'),
    ('MultiCancelChargeSuperVisor', '0', '1'),
    ('DisablePackageIfNotTagged', '0', '1'),
    ('DontMixPackages', '0', '1'),
    ('NurseAllowExcludePackageItems', '0', '1'),
    ('NoPackageItemExclude', '0', '1'),
    ('ERDontAllowINCPackage', '0', '1'),
    ('HidePackageItemPrice', '0', '1'),
    ('OnlyShowPackageCSlip', '0', '1'),
    ('CheckPNF', '0', '1'),
    ('NoPNFByPass', '0', '1'),
    ('CF4RequireStart', '', '1');

-- Pharmacy and central-supply requests and returns
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('NurseShowDosage', '0', '1'),
    ('NurseShowRoute', '0', '1'),
    ('DefaultDosage', 'PRN', '1'),
    ('ERHidePHCSSTATCol', '0', '1'),
    ('HideCSPHRequestAmt', '0', '1'),
    ('NurseCheckZPDFirstPackage', '0', '1'),
    ('NoDirectReturnSupplies', '0', '1');

-- Assessments
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ClinAssessRequireDx', '0', '1'),
    ('ERAssessmentRemarksPerColumn', '0', '1');

-- Main window, menus, toolbar and status bar
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ShowUpdateERRecord', '1', '1'),
    ('ERShowMedicalCertificate', '0', '1'),
    ('ERShowMedicalCert', '1', '1'),
    ('ERShowFluidIO', '1', '1'),
    ('ERShowERDeath', '0', '1'),
    ('MnuERDeathCaption', 'ER Mortality Census', '1'),
    ('ERShowOPDERLogBook', '0', '1'),
    ('ERShowClinOperation', '0', '1'),
    ('ERAdjustmentSlip', '0', '1'),
    ('ERShowCF4', '0', '1'),
    ('ERPrintCSF', '0', '1'),
    ('ERCSFTemplate', '0', '1'),
    ('ERPrintCF4', '0', '1'),
    ('ERHideStockMonitoring', '0', '1'),
    ('DisableERDcrNotice', '0', '1'),
    ('EREnableDischargeMedication', '1', '1'),
    ('ERShowTotalCurrent', '1', '1'),
    ('EnableOPDCommunicationBtn', '1', '1'),
    ('SearchAffiliatedOnly', '0', '1'),
    ('HideServerIP', '0', '1'),
    ('LiveServerIP', '', '1'),
    ('TestServerIP', '', '1'),
    ('ERActivateWriteToLog', '0', '1');

-- Report menus
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ER24HrCensus', '1', '1'),
    ('ERDeadOnArrivalCensus', '1', '1'),
    ('ERTransferredCensus', '0', '1'),
    ('ERMedicoLegalCensus', '1', '1'),
    ('ERCensusPerAdmissionType', '0', '1'),
    ('ERCensusByHMO', '0', '1'),
    ('ERCensusDOHMonthly', '0', '1'),
    ('ERSummaryAdmission', '0', '1'),
    ('SummaryEROPD', '0', '1'),
    ('ERMonthlyIPD', '0', '1'),
    ('SummaryERDiagnosis', '0', '1'),
    ('PxDiagnosisPerService', '0', '1'),
    ('ReplenishmentReport', '0', '1'),
    ('ERLOATxn', '0', '1'),
    ('ERAdmissionRec', '0', '1'),
    ('ShowRPTPerType', '0', '1'),
    ('ShowRPTERDailyTx', '0', '1'),
    ('ShowNewFormatIncomeReport', '0', '1');

-- Discharge order and case rates
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ERHBPSDoctorAccess', '0', '1'),
    ('ERFeeOnDCRNotice', '0', '1'),
    ('ERDcrOrderValidateCF4', '0', '1'),
    ('DontRequireICDOnECU', '0', '1'),
    ('HideBillingCheckList', '0', '1'),
    ('HBPSSearchRVS', '0', '1'),
    ('HideCaseRateOptions', '0', '1'),
    ('NurseShowDoctorRoles', '0', '1'),
    ('NurseHBPSMoreThan5Dr', '0', '1'),
    ('NurseHas3rd4thDxFields', '0', '1'),
    ('DisableAutoUCaseHBPS', '0', '1'),
    ('RetainDataRevokeDischarge', '0', '1');

-- ER record update, disposition and discharge support
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ErUnlockDietRemarks', '0', '1'),
    ('ERNoDefaultPatientCategory', '0', '1'),
    ('ERAdmDcrDisposition', '0', '1'),
    ('ERShowReferredDWX', '0', '1'),
    ('ERShowK4ZBNewERClass', '0', '1'),
    ('ERShowDeathInfo', '0', '1'),
    ('ERShowConditionDischarge', '0', '1'),
    ('ERNewPrecaution', '0', '1'),
    ('ERRequireNewPrecaution', '0', '1'),
    ('ERNoDcrDateForAdm', '0', '1'),
    ('ERRequireAdmDiagIfForAdm', '0', '1'),
    ('ERCheckSameDayForAdmission', '0', '1'),
    ('ERValidateNotForAdmission', '0', '1'),
    ('ERcheckPendingCM', '0', '1'),
    ('ERCheckAssessResultEntry', '0', '1'),
    ('ERDcrOnlyBilled', '0', '1'),
    ('ERCutOffDcrNotBilled', '', '1'),
    ('ERValidAdmRevokeAdm', '0', '1');

-- Discharge instruction and medication sheets
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('AllowPrintHCPDraft', '0', '1'),
    ('AllowPrintHCPDraftER', '0', '1'),
    ('EnableSpellChecker', '0', '1');

-- Operating room
INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('ORScheduleProcedureFreeTyping', '0', '1'),
    ('ClinicalOperationWithNoPostCharge', '0', '1'),
    ('NurseValidateIfORProcedure', '0', '1'),
    ('ORRequireChartCategory', '0', '1'),
    ('ORHideMediumCategory', '0', '1'),
    ('ORHideOpenHeartCategory', '0', '1'),
    ('ORDontRequirePHICCode', '0', '1'),
    ('ORUseNonPHICDescription', '0', '1'),
    ('ORDontRequireAnes', '0', '1'),
    ('ORDontRequireAnesthesia', '0', '1'),
    ('ORDontRequireCirc', '0', '1'),
    ('ORDontRequireScrub', '0', '1'),
    ('ORShowAnesthesiaDone', '0', '1'),
    ('ORShowCompleteInc', '0', '1'),
    ('ORValidateCF4ORTech', '0', '1');
