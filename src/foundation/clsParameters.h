#pragma once

#include <QString>

#include <vector>

namespace foundation {

// The settings table STATION..tbNurseSetup as the program sees it: one read-only value per key,
// refilled in place by LoadParameters. Getters carry the property names, which differ from the
// stored key in places (the key is noted after such a getter). A new object holds all values
// off, empty or 0 until its first load.
class clsParameters
{
public:
    // Resets every value to its default, then reads the rows whose status is '1'. An error
    // (no connection, a non-numeric number) shows the error box and ends the load; the values
    // read up to then stay.
    void LoadParameters();

    // Patient list and registration look-up
    bool ShowCovidPatients() const { return m_ShowCovidPatients; } // NURSEShowCovidPatients
    bool PendingLegend() const { return m_PendingLegend; }         // ERPendingLegend
    bool ERShowWithClearance() const { return m_ERShowWithClearance; }
    bool ERHideCashLegend() const { return m_ERHideCashLegend; }
    bool ShowERNoDays() const { return m_ShowERNoDays; }
    bool ShowRegisteredBy() const { return m_ShowRegisteredBy; } // ERShowRegisteredBy
    bool EREnablePxSearchbyAdmDate() const { return m_EREnablePxSearchbyAdmDate; }
    bool AllowInPatientDataSheet() const { return m_AllowInPatientDataSheet; } // ERAllowInPatientDataSheet
    bool DisableRevokeAdm() const { return m_DisableRevokeAdm; }               // ERDisableRevokeAdm
    bool NoBlackListByPass() const { return m_NoBlackListByPass; }             // ERNoBlackListByPass
    bool ERNotifyAbsconded() const { return m_ERNotifyAbsconded; }
    bool DontRegisterWBalance() const { return m_DontRegisterWBalance; }       // ERDontRegisterWBalance
    bool AllowPrintUnpaidBalance() const { return m_AllowPrintUnpaidBalance; } // ERAllowPrintUnpaidBalance
    bool DontShowPrintbalance() const { return m_DontShowPrintbalance; }       // ERDontShowPrintBalance
    bool CarryParentsInfo() const { return m_CarryParentsInfo; }               // ERCarryParentsInfo
    bool AutoDischargeOPD() const { return m_AutoDischargeOPD; }               // ERAutoDischargeOPD

    // Registration entry and save
    bool ShowInformant() const { return m_ShowInformant; }                 // ERShowInformant
    bool RequireServices() const { return m_RequireServices; }             // ERRequireServices
    bool RequireDoctors() const { return m_RequireDoctors; }               // ERRequireDoctors
    bool RequireBroughtBy() const { return m_RequireBroughtBy; }           // ERRequireBroughtBy
    bool RequireHowAdmitted() const { return m_RequireHowAdmitted; }       // ERRequireHowAdmitted
    bool RequireChiefComplaint() const { return m_RequireChiefComplaint; } // ERRequireChiefComplaint
    bool RequirePHIC() const { return m_RequirePHIC; }                     // ERRequirePHIC
    bool RequireHMO() const { return m_RequireHMO; }                       // ERRequireHMO
    bool RequireSC() const { return m_RequireSC; }                         // ERRequireSC
    bool RequireMobileNo() const { return m_RequireMobileNo; }             // ERRequireMobileNo
    bool RequireHouseStreet() const { return m_RequireHouseStreet; }       // ERRequireHouseStreet
    bool RequireBrgy() const { return m_RequireBrgy; }                     // ERRequireBrgy
    bool RequiredAdmDiagnosisRegistration() const
    {
        return m_RequiredAdmDiagnosisRegistration;
    } // ERRequiredAdmDiagnosisRegistration
    bool ERRequireTypeofAdmission() const { return m_ERRequireTypeofAdmission; }
    bool RequireMedicoLegal() const { return m_RequireMedicoLegal; } // ERRequireMedicoLegal
    bool RequireVehicular() const { return m_RequireVehicular; }     // ERRequireVehicular
    bool VehicularAccident() const { return m_VehicularAccident; }   // ERVehicularAccident
    bool WorkingDiagnosis() const { return m_WorkingDiagnosis; }     // ERWorkingDiagnosis
    bool HeightWaistReq() const { return m_HeightWaistReq; }         // ERHeightWaistReq
    bool AllowNoHtandWt() const { return m_AllowNoHtandWt; }
    bool EnableCAPMonitoring() const { return m_EnableCAPMonitoring; } // EREnableCAPMonitoring
    bool ShowAddlInfo() const { return m_ShowAddlInfo; }               // ERShowAddlInfo
    bool TimeSeenArrived() const { return m_TimeSeenArrived; }         // ERTimeSeenArrived
    bool ERRenalTag() const { return m_ERRenalTag; }
    bool SearchReferred() const { return m_SearchReferred; } // ERSearchReferral
    bool EREnableBroughtByInfo() const { return m_EREnableBroughtByInfo; }
    bool EREnablePxCategory() const { return m_EREnablePxCategory; }
    bool EREnableShowAdmDx() const { return m_EREnableShowAdmDx; }
    bool ERRegSelectAdmType() const { return m_ERRegSelectAdmType; }
    bool ERShowTabIndex4() const { return m_ERShowTabIndex4; }
    bool ERAllowEnterManualHospnum() const { return m_ERAllowEnterManualHospnum; }
    bool AddlRegConfirm() const { return m_AddlRegConfirm; }   // ERAddlRegConfirm
    bool CheckExpiredPRC() const { return m_CheckExpiredPRC; } // ERCheckExpiredPRC
    bool EnableRFID() const { return m_EnableRFID; }           // EREnableRFID
    bool AutoRoomCharge() const { return m_AutoRoomCharge; }
    bool DisableDataSheet() const { return m_DisableDataSheet; }
    bool CF4AfterRegistration() const { return m_CF4AfterRegistration; } // ERCF4AfterRegistration
    bool EREnableColumnChecking() const { return m_EREnableColumnChecking; }

    // Chart, nursing sheets, clinical tabs and results
    QString ERHeightUnit() const { return m_ERHeightUnit; }
    qint16 SystolicMax() const { return m_SystolicMax; }
    qint16 DiastolicMin() const { return m_DiastolicMin; }
    bool Doc1AttendingDR() const { return m_Doc1AttendingDR; } // ERDoc1AttendingDR
    bool OutInPHICSameChecking() const { return m_OutInPHICSameChecking; }
    bool InpatientViewOnly() const { return m_InpatientViewOnly; } // ERInpatientViewOnly
    bool EnableDischargeOrderOPD() const { return m_EnableDischargeOrderOPD; }
    bool MultiRevokePending() const { return m_MultiRevokePending; } // ERMultiRevokePending
    bool DisableLBCancellation() const { return m_DisableLBCancellation; }
    bool EnableHemoNotification() const { return m_EnableHemoNotification; }
    bool EnableCytologyButton() const { return m_EnableCytologyButton; }
    bool NurseFinalFormResize() const { return m_NurseFinalFormResize; }
    bool EREditNotes() const { return m_EREditNotes; }
    bool EREnterNursesNotesProblem() const { return m_EREnterNursesNotesProblem; }
    bool EnablePulmoResultPrint() const { return m_EnablePulmoResultPrint; }
    bool LabTabularSelection() const { return m_LabTabularSelection; }
    bool HistoricalUseLabFormat() const { return m_HistoricalUseLabFormat; }

    // Exam requests
    bool SearchOtherExamRequest() const { return m_SearchOtherExamRequest; } // ERSearchOtherExamRequests
    bool ShowSchedExamReq() const { return m_ShowSchedExamReq; }
    bool NoDefaultRequestingDR() const { return m_NoDefaultRequestingDR; }              // ERNoDefaultRequestingDR
    QString RevenueForRequestingDoctor() const { return m_RevenueForRequestingDoctor; } // ERRevenueForRequestingDoctor
    // ERRequireRadioReason has no property: it sets G().RequireRadiologyReason.
    bool DisableSunday5PMStatLB() const { return m_DisableSunday5PMStatLB; } // ERDisableSunday5PMStatLB
    bool HideAmountRequesting() const { return m_HideAmountRequesting; }
    bool DontPrintToInclude() const { return m_DontPrintToInclude; }
    bool AutoPrintLabRequest() const { return m_AutoPrintLabRequest; } // ERAutoPrintLabRequest
    bool ShowReprintLab() const { return m_ShowReprintLab; }
    bool ShowApprovalNo() const { return m_ShowApprovalNo; }
    bool ERCheckLOAandApproval() const { return m_ERCheckLOAandApproval; } // ERCheckLOAandApprovalNumber

    // Prices and rate classes
    bool AllowInternationalRate() const { return m_AllowInternationalRate; } // ERAllowInternationalRate
    bool EnableERHMORate() const { return m_EnableERHMORate; }
    bool ERHMORateByRoomClass() const { return m_ERHMORateByRoomClass; }
    bool EnableVAMarkUp() const { return m_EnableVAMarkUp; } // VAMarkUp
    bool UseNewERMarkUp() const { return m_UseNewERMarkUp; }
    bool ERInputMarkUpPostCharge() const { return m_ERInputMarkUpPostCharge; }
    bool SupplyRateBasePType() const { return m_SupplyRateBasePType; } // ERSupplyRateBasePType
    bool InventoryRoomClassRate() const { return m_InventoryRoomClassRate; }
    bool UseBFileFixRate() const { return m_UseBFileFixRate; } // ERUseBFileFixRate
    bool ERExcludeCashInRateI() const { return m_ERExcludeCashInRateI; }
    QString ERClinAssessRate() const { return m_ERClinAssessRate; }
    qint32 PortableAmount() const { return m_PortableAmount; } // RadioPortableAmount
    bool HidePortableClinAss() const { return m_HidePortableClinAss; }
    bool ERAllowDecimalQty() const { return m_ERAllowDecimalQty; }

    // Charge posting, packages and slips
    QString NewCSlipFormat() const { return m_NewCSlipFormat; } // CSlipFormat
    bool FifteenCSlipFormat() const { return m_FifteenCSlipFormat; }
    QString BirCSlipFormat() const { return m_BirCSlipFormat; }
    bool NoValidationReprinting() const { return m_NoValidationReprinting; }         // ERNoValidationReprinting
    bool AllowZeroAmountORProcedure() const { return m_AllowZeroAmountORProcedure; } // ERAllowZeroAmounORProcedure
    bool ShowDosagePostMedicines() const { return m_ShowDosagePostMedicines; }       // ERShowDosagePostMedicines
    bool MultiCancelChargeAssess() const { return m_MultiCancelChargeAssess; }       // ERMultiCancelChargeAssess
    bool MultiCancelChargeSuperVisor() const { return m_MultiCancelChargeSuperVisor; }
    bool DisablePackageIfNotTagged() const { return m_DisablePackageIfNotTagged; }
    bool DontMixPackages() const { return m_DontMixPackages; }
    bool AllowExcludePackageItems() const { return m_AllowExcludePackageItems; } // NurseAllowExcludePackageItems
    bool NoPackageItemExclude() const { return m_NoPackageItemExclude; }
    bool DontAllowINCPackage() const { return m_DontAllowINCPackage; } // ERDontAllowINCPackage
    bool HidePackageItemPrice() const { return m_HidePackageItemPrice; }
    bool OnlyShowPackageCSlip() const { return m_OnlyShowPackageCSlip; }
    bool CheckPNF() const { return m_CheckPNF; }
    bool NoPNFByPass() const { return m_NoPNFByPass; }
    QString RequireCF4Start() const { return m_RequireCF4Start; } // CF4RequireStart

    // Pharmacy and central-supply requests and returns
    bool NurseShowDosage() const { return m_NurseShowDosage; }
    bool NurseShowRoute() const { return m_NurseShowRoute; }
    QString DefaultDosage() const { return m_DefaultDosage; }
    bool HidePHCSSTATCol() const { return m_HidePHCSSTATCol; } // ERHidePHCSSTATCol
    bool HideCSPHRequestAmt() const { return m_HideCSPHRequestAmt; }
    bool CheckZPDFirstPackage() const { return m_CheckZPDFirstPackage; } // NurseCheckZPDFirstPackage
    bool NoDirectReturnSupplies() const { return m_NoDirectReturnSupplies; }

    // Assessments
    bool ClinAssessRequireDx() const { return m_ClinAssessRequireDx; }
    bool AssessmentRemarksPerColumn() const { return m_AssessmentRemarksPerColumn; } // ERAssessmentRemarksPerColumn

    // Main window, menus, toolbar and status bar
    bool ShowUpdateERRecord() const { return m_ShowUpdateERRecord; }
    bool ShowMedicalCertificate() const { return m_ShowMedicalCertificate; } // ERShowMedicalCertificate
    bool ShowMedicalCert() const { return m_ShowMedicalCert; }               // ERShowMedicalCert
    bool ShowFluidIO() const { return m_ShowFluidIO; }                       // ERShowFluidIO
    bool ShowErDeath() const { return m_ShowErDeath; }                       // ERShowERDeath
    QString MnuErDeathCaption() const { return m_MnuErDeathCaption; }        // MnuERDeathCaption
    bool ShowOPDERLogBook() const { return m_ShowOPDERLogBook; }             // ERShowOPDERLogBook
    bool ShowClinOperation() const { return m_ShowClinOperation; }           // ERShowClinOperation
    bool AdjustmentSlip() const { return m_AdjustmentSlip; }                 // ERAdjustmentSlip
    bool ShowCF4() const { return m_ShowCF4; }                               // ERShowCF4
    bool NursePrintCSF() const { return m_NursePrintCSF; }                   // ERPrintCSF
    bool ERCSFTemplate() const { return m_ERCSFTemplate; }
    bool NursePrintCF4() const { return m_NursePrintCF4; }       // ERPrintCF4
    bool HideStockMonitor() const { return m_HideStockMonitor; } // ERHideStockMonitoring
    bool DisableERDcrNotice() const { return m_DisableERDcrNotice; }
    bool EnableDischargeMedication() const { return m_EnableDischargeMedication; } // EREnableDischargeMedication
    bool ERShowTotalCurrent() const { return m_ERShowTotalCurrent; }
    bool EnableOPDCommunicationBtn() const { return m_EnableOPDCommunicationBtn; }
    bool SearchAffiliatedOnly() const { return m_SearchAffiliatedOnly; }
    bool HideServerIP() const { return m_HideServerIP; }
    QString LiveServer() const { return m_LiveServer; }              // LiveServerIP
    QString TestServer() const { return m_TestServer; }              // TestServerIP
    bool ActivateWriteToLog() const { return m_ActivateWriteToLog; } // ERActivateWriteToLog

    // Report menus
    bool ER24HrCensus() const { return m_ER24HrCensus; }
    bool ERDOA() const { return m_ERDOA; }                                   // ERDeadOnArrivalCensus
    bool ERTransferred() const { return m_ERTransferred; }                   // ERTransferredCensus
    bool ERMedicoLegal() const { return m_ERMedicoLegal; }                   // ERMedicoLegalCensus
    bool CensusPerAdmissionType() const { return m_CensusPerAdmissionType; } // ERCensusPerAdmissionType
    bool CensusByHMO() const { return m_CensusByHMO; }                       // ERCensusByHMO
    bool CensusDOHMonthly() const { return m_CensusDOHMonthly; }             // ERCensusDOHMonthly
    bool SummaryERAdmission() const { return m_SummaryERAdmission; }         // ERSummaryAdmission
    bool SummaryEROPD() const { return m_SummaryEROPD; }
    bool IPDMonthly() const { return m_IPDMonthly; } // ERMonthlyIPD
    bool SummaryERDiagnosis() const { return m_SummaryERDiagnosis; }
    bool PxDiagnosisPerService() const { return m_PxDiagnosisPerService; }
    bool ReplenishmentReport() const { return m_ReplenishmentReport; }
    bool ERLOATxn() const { return m_ERLOATxn; }
    bool ERAdmissionRec() const { return m_ERAdmissionRec; }
    bool ShowRPTPerType() const { return m_ShowRPTPerType; }
    bool ShowRPTDailyTx() const { return m_ShowRPTDailyTx; } // ShowRPTERDailyTx
    bool ShowNewFormatIncomeReport() const { return m_ShowNewFormatIncomeReport; }

    // Discharge order and case rates
    bool HBPSDoctorAccess() const { return m_HBPSDoctorAccess; } // ERHBPSDoctorAccess
    bool ERFeeOnDCRNotice() const { return m_ERFeeOnDCRNotice; }
    bool DcrOrderValidateCF4() const { return m_DcrOrderValidateCF4; } // ERDcrOrderValidateCF4
    bool DontRequireICDOnECU() const { return m_DontRequireICDOnECU; }
    bool HideBillingCheckList() const { return m_HideBillingCheckList; }
    bool HBPSSearchRVS() const { return m_HBPSSearchRVS; }
    bool HideCaseRateOptions() const { return m_HideCaseRateOptions; }
    bool ShowDoctorRoles() const { return m_ShowDoctorRoles; }     // NurseShowDoctorRoles
    bool HBPSMoreThan5Dr() const { return m_HBPSMoreThan5Dr; }     // NurseHBPSMoreThan5Dr
    bool Has3rd4thDxFields() const { return m_Has3rd4thDxFields; } // NurseHas3rd4thDxFields
    bool DisableAutoUCaseHBPS() const { return m_DisableAutoUCaseHBPS; }
    bool RetainDataRevokeDischarge() const { return m_RetainDataRevokeDischarge; }

    // ER record update, disposition and discharge support
    bool UnlockDietRemarks() const { return m_UnlockDietRemarks; }               // ErUnlockDietRemarks
    bool NoDefaultPatientCategory() const { return m_NoDefaultPatientCategory; } // ERNoDefaultPatientCategory
    bool ERAdmDcrDisposition() const { return m_ERAdmDcrDisposition; }
    bool ShowReferredDWX() const { return m_ShowReferredDWX; }               // ERShowReferredDWX
    bool ShowK4ZBNewERClass() const { return m_ShowK4ZBNewERClass; }         // ERShowK4ZBNewERClass
    bool ShowDeathInfo() const { return m_ShowDeathInfo; }                   // ERShowDeathInfo
    bool ShowConditionDischarge() const { return m_ShowConditionDischarge; } // ERShowConditionDischarge
    bool NewPrecaution() const { return m_NewPrecaution; }                   // ERNewPrecaution
    bool RequireNewPrecaution() const { return m_RequireNewPrecaution; }     // ERRequireNewPrecaution
    bool ERNoDcrDateForAdm() const { return m_ERNoDcrDateForAdm; }
    bool RequireAdmDiagIfForAdm() const { return m_RequireAdmDiagIfForAdm; }         // ERRequireAdmDiagIfForAdm
    bool CheckSameDayForAdmission() const { return m_CheckSameDayForAdmission; }     // ERCheckSameDayForAdmission
    bool ValidateNotForAdmission() const { return m_ValidateNotForAdmission; }       // ERValidateNotForAdmission
    bool CheckPendingCM() const { return m_CheckPendingCM; }                         // ERcheckPendingCM
    bool ChkUnpaidAssessResultEntry() const { return m_ChkUnpaidAssessResultEntry; } // ERCheckAssessResultEntry
    bool DcrOnlyBilled() const { return m_DcrOnlyBilled; }                           // ERDcrOnlyBilled
    QString CutOffDcrNotBilled() const { return m_CutOffDcrNotBilled; }              // ERCutOffDcrNotBilled
    bool ValidAdmRevokeAdm() const { return m_ValidAdmRevokeAdm; }                   // ERValidAdmRevokeAdm

    // Discharge instruction and medication sheets
    bool AllowPrintHCPDraft() const { return m_AllowPrintHCPDraft; }
    bool AllowPrintHCPDraftER() const { return m_AllowPrintHCPDraftER; }
    bool EnableSpellChecker() const { return m_EnableSpellChecker; }

    // Operating room
    bool ORScheduleProcedureFreeTyping() const { return m_ORScheduleProcedureFreeTyping; }
    bool ClinicalOperationWithNoPostCharge() const { return m_ClinicalOperationWithNoPostCharge; }
    bool ValidateIfORProcedure() const { return m_ValidateIfORProcedure; } // NurseValidateIfORProcedure
    bool RequireChartCategory() const { return m_RequireChartCategory; }   // ORRequireChartCategory
    bool HideMediumCategory() const { return m_HideMediumCategory; }       // ORHideMediumCategory
    bool HideOpenHeartCategory() const { return m_HideOpenHeartCategory; } // ORHideOpenHeartCategory
    bool DontRequirePHICCOde() const { return m_DontRequirePHICCOde; }     // ORDontRequirePHICCode
    bool UseNonPHICDescription() const { return m_UseNonPHICDescription; } // ORUseNonPHICDescription
    bool DontRequireAnes() const { return m_DontRequireAnes; }             // ORDontRequireAnes
    bool DontRequireAnesthesia() const { return m_DontRequireAnesthesia; } // ORDontRequireAnesthesia
    bool DontRequireCirc() const { return m_DontRequireCirc; }             // ORDontRequireCirc
    bool DontRequireScrub() const { return m_DontRequireScrub; }           // ORDontRequireScrub
    bool ShowAnesthesiaDone() const { return m_ShowAnesthesiaDone; }       // ORShowAnesthesiaDone
    bool ShowCompleteInc() const { return m_ShowCompleteInc; }             // ORShowCompleteInc
    bool ValidateCF4ORTech() const { return m_ValidateCF4ORTech; }         // ORValidateCF4ORTech

private:
    struct Setting;
    static const std::vector<Setting>& Settings();
    void ResetToDefaults();
    void Apply(const Setting& setting, const QString& value);

    bool m_ShowCovidPatients{};
    bool m_PendingLegend{};
    bool m_ERShowWithClearance{};
    bool m_ERHideCashLegend{};
    bool m_ShowERNoDays{};
    bool m_ShowRegisteredBy{};
    bool m_EREnablePxSearchbyAdmDate{};
    bool m_AllowInPatientDataSheet{};
    bool m_DisableRevokeAdm{};
    bool m_NoBlackListByPass{};
    bool m_ERNotifyAbsconded{};
    bool m_DontRegisterWBalance{};
    bool m_AllowPrintUnpaidBalance{};
    bool m_DontShowPrintbalance{};
    bool m_CarryParentsInfo{};
    bool m_AutoDischargeOPD{};

    bool m_ShowInformant{};
    bool m_RequireServices{};
    bool m_RequireDoctors{};
    bool m_RequireBroughtBy{};
    bool m_RequireHowAdmitted{};
    bool m_RequireChiefComplaint{};
    bool m_RequirePHIC{};
    bool m_RequireHMO{};
    bool m_RequireSC{};
    bool m_RequireMobileNo{};
    bool m_RequireHouseStreet{};
    bool m_RequireBrgy{};
    bool m_RequiredAdmDiagnosisRegistration{};
    bool m_ERRequireTypeofAdmission{};
    bool m_RequireMedicoLegal{};
    bool m_RequireVehicular{};
    bool m_VehicularAccident{};
    bool m_WorkingDiagnosis{};
    bool m_HeightWaistReq{};
    bool m_AllowNoHtandWt{};
    bool m_EnableCAPMonitoring{};
    bool m_ShowAddlInfo{};
    bool m_TimeSeenArrived{};
    bool m_ERRenalTag{};
    bool m_SearchReferred{};
    bool m_EREnableBroughtByInfo{};
    bool m_EREnablePxCategory{};
    bool m_EREnableShowAdmDx{};
    bool m_ERRegSelectAdmType{};
    bool m_ERShowTabIndex4{};
    bool m_ERAllowEnterManualHospnum{};
    bool m_AddlRegConfirm{};
    bool m_CheckExpiredPRC{};
    bool m_EnableRFID{};
    bool m_AutoRoomCharge{};
    bool m_DisableDataSheet{};
    bool m_CF4AfterRegistration{};
    bool m_EREnableColumnChecking{};

    QString m_ERHeightUnit{};
    qint16 m_SystolicMax{};
    qint16 m_DiastolicMin{};
    bool m_Doc1AttendingDR{};
    bool m_OutInPHICSameChecking{};
    bool m_InpatientViewOnly{};
    bool m_EnableDischargeOrderOPD{};
    bool m_MultiRevokePending{};
    bool m_DisableLBCancellation{};
    bool m_EnableHemoNotification{};
    bool m_EnableCytologyButton{};
    bool m_NurseFinalFormResize{};
    bool m_EREditNotes{};
    bool m_EREnterNursesNotesProblem{};
    bool m_EnablePulmoResultPrint{};
    bool m_LabTabularSelection{};
    bool m_HistoricalUseLabFormat{};

    bool m_SearchOtherExamRequest{};
    bool m_ShowSchedExamReq{};
    bool m_NoDefaultRequestingDR{};
    QString m_RevenueForRequestingDoctor{};
    bool m_DisableSunday5PMStatLB{};
    bool m_HideAmountRequesting{};
    bool m_DontPrintToInclude{};
    bool m_AutoPrintLabRequest{};
    bool m_ShowReprintLab{};
    bool m_ShowApprovalNo{};
    bool m_ERCheckLOAandApproval{};

    bool m_AllowInternationalRate{};
    bool m_EnableERHMORate{};
    bool m_ERHMORateByRoomClass{};
    bool m_EnableVAMarkUp{};
    bool m_UseNewERMarkUp{};
    bool m_ERInputMarkUpPostCharge{};
    bool m_SupplyRateBasePType{};
    bool m_InventoryRoomClassRate{};
    bool m_UseBFileFixRate{};
    bool m_ERExcludeCashInRateI{};
    QString m_ERClinAssessRate{};
    qint32 m_PortableAmount{};
    bool m_HidePortableClinAss{};
    bool m_ERAllowDecimalQty{};

    QString m_NewCSlipFormat{};
    bool m_FifteenCSlipFormat{};
    QString m_BirCSlipFormat{};
    bool m_NoValidationReprinting{};
    bool m_AllowZeroAmountORProcedure{};
    bool m_ShowDosagePostMedicines{};
    bool m_MultiCancelChargeAssess{};
    bool m_MultiCancelChargeSuperVisor{};
    bool m_DisablePackageIfNotTagged{};
    bool m_DontMixPackages{};
    bool m_AllowExcludePackageItems{};
    bool m_NoPackageItemExclude{};
    bool m_DontAllowINCPackage{};
    bool m_HidePackageItemPrice{};
    bool m_OnlyShowPackageCSlip{};
    bool m_CheckPNF{};
    bool m_NoPNFByPass{};
    QString m_RequireCF4Start{};

    bool m_NurseShowDosage{};
    bool m_NurseShowRoute{};
    QString m_DefaultDosage{};
    bool m_HidePHCSSTATCol{};
    bool m_HideCSPHRequestAmt{};
    bool m_CheckZPDFirstPackage{};
    bool m_NoDirectReturnSupplies{};

    bool m_ClinAssessRequireDx{};
    bool m_AssessmentRemarksPerColumn{};

    bool m_ShowUpdateERRecord{};
    bool m_ShowMedicalCertificate{};
    bool m_ShowMedicalCert{};
    bool m_ShowFluidIO{};
    bool m_ShowErDeath{};
    QString m_MnuErDeathCaption{};
    bool m_ShowOPDERLogBook{};
    bool m_ShowClinOperation{};
    bool m_AdjustmentSlip{};
    bool m_ShowCF4{};
    bool m_NursePrintCSF{};
    bool m_ERCSFTemplate{};
    bool m_NursePrintCF4{};
    bool m_HideStockMonitor{};
    bool m_DisableERDcrNotice{};
    bool m_EnableDischargeMedication{};
    bool m_ERShowTotalCurrent{};
    bool m_EnableOPDCommunicationBtn{};
    bool m_SearchAffiliatedOnly{};
    bool m_HideServerIP{};
    QString m_LiveServer{};
    QString m_TestServer{};
    bool m_ActivateWriteToLog{};

    bool m_ER24HrCensus{};
    bool m_ERDOA{};
    bool m_ERTransferred{};
    bool m_ERMedicoLegal{};
    bool m_CensusPerAdmissionType{};
    bool m_CensusByHMO{};
    bool m_CensusDOHMonthly{};
    bool m_SummaryERAdmission{};
    bool m_SummaryEROPD{};
    bool m_IPDMonthly{};
    bool m_SummaryERDiagnosis{};
    bool m_PxDiagnosisPerService{};
    bool m_ReplenishmentReport{};
    bool m_ERLOATxn{};
    bool m_ERAdmissionRec{};
    bool m_ShowRPTPerType{};
    bool m_ShowRPTDailyTx{};
    bool m_ShowNewFormatIncomeReport{};

    bool m_HBPSDoctorAccess{};
    bool m_ERFeeOnDCRNotice{};
    bool m_DcrOrderValidateCF4{};
    bool m_DontRequireICDOnECU{};
    bool m_HideBillingCheckList{};
    bool m_HBPSSearchRVS{};
    bool m_HideCaseRateOptions{};
    bool m_ShowDoctorRoles{};
    bool m_HBPSMoreThan5Dr{};
    bool m_Has3rd4thDxFields{};
    bool m_DisableAutoUCaseHBPS{};
    bool m_RetainDataRevokeDischarge{};

    bool m_UnlockDietRemarks{};
    bool m_NoDefaultPatientCategory{};
    bool m_ERAdmDcrDisposition{};
    bool m_ShowReferredDWX{};
    bool m_ShowK4ZBNewERClass{};
    bool m_ShowDeathInfo{};
    bool m_ShowConditionDischarge{};
    bool m_NewPrecaution{};
    bool m_RequireNewPrecaution{};
    bool m_ERNoDcrDateForAdm{};
    bool m_RequireAdmDiagIfForAdm{};
    bool m_CheckSameDayForAdmission{};
    bool m_ValidateNotForAdmission{};
    bool m_CheckPendingCM{};
    bool m_ChkUnpaidAssessResultEntry{};
    bool m_DcrOnlyBilled{};
    QString m_CutOffDcrNotBilled{};
    bool m_ValidAdmRevokeAdm{};

    bool m_AllowPrintHCPDraft{};
    bool m_AllowPrintHCPDraftER{};
    bool m_EnableSpellChecker{};

    bool m_ORScheduleProcedureFreeTyping{};
    bool m_ClinicalOperationWithNoPostCharge{};
    bool m_ValidateIfORProcedure{};
    bool m_RequireChartCategory{};
    bool m_HideMediumCategory{};
    bool m_HideOpenHeartCategory{};
    bool m_DontRequirePHICCOde{};
    bool m_UseNonPHICDescription{};
    bool m_DontRequireAnes{};
    bool m_DontRequireAnesthesia{};
    bool m_DontRequireCirc{};
    bool m_DontRequireScrub{};
    bool m_ShowAnesthesiaDone{};
    bool m_ShowCompleteInc{};
    bool m_ValidateCF4ORTech{};
};

// The program's one settings object, created on first use.
clsParameters& Parameters();

} // namespace foundation
