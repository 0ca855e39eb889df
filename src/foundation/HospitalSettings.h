#pragma once

#include <QString>

namespace foundation {

// Values loaded from the hospital-information row (PATIENT_DATA..tbHospitalInfo) and the
// nursing-settings row (STATION..tbNursing_Settings) by LoadHospitalSettings. Read them at the
// moment of acting: every main entry window reloads them.
struct HospitalSettingsGlobals
{
    // From the hospital-information row, in reading order.
    QString HospitalCompanyName; // first report text
    QString HospitalAddress;     // second report text
    bool HospitalDrugListByGeneric = false;
    QString HospitalMTSServerName;
    bool HospitalNursePrint = false;
    QString HospitalPhoneNumber;
    QString HospitalClientCode; // upper case, no outer blanks; compared with fixed site codes
    bool HospitalLabDirectCharging = false;
    bool HospitalXrayDirectCharging = false;
    bool HospitalUltrasoundDirectCharging = false;
    bool HospitalCTDirectCharging = false;
    bool HospitalHeartStationDirectCharging = false;
    bool HospitalShowAmount = false;
    bool HospitalPrintChargeSlip = false;
    bool HospitalShowDischargeNotice = false;
    bool HospitalSupervisorCodeForCancellation = false;
    bool HospitalReasonForCancellation = false;
    qint16 HospitalOxygenComputationType = 0; // 1 = by PSI reading
    bool HospitalPastHistoryFreeText = false;
    bool HospitalStatCharging = false;
    double HospitalCashStatRate = 0.0; // percent added for STAT/holiday lines
    bool ZeroStockCheck = false;       // AllowZeroOnHand, overwritten by the nursing row's ERShowZeroOnHand
    bool HospitalShowSOP = false;
    bool HospitalListCost = false;
    bool HospitalMarkUp = false;
    bool HospitalAllowRevoke = false;
    bool HospitalPostChargesIfCashBasis = false;
    bool HospitalCashIfPostCharge = false;
    bool HospitalCompanyPrice = false;
    bool HospitalAllowEditAmount = false;
    bool HospitalAffiliateAccounts = false;
    bool RequireRadiologyReason = false; // the settings key ERRequireRadioReason overrides it
    bool HospitalRevokeOtherStation = false;
    bool HospitalPostReturnedMedicines = false;
    bool HospitalAllowZeroDoctorFee = false;
    bool HospitalVitalSignsAllowIncomplete = false;
    bool HospitalORTechPrint = false;
    bool HospitalSeafarerMode = false;

    // From the nursing-settings row, in reading order.
    bool NursingAutoStat = false;
    QString NursingDefaultRemarks;
    bool NursingHidePatientType = false;
    bool NursingHideAssessmentEntry = false;
    bool NursingHidePackage = false;
    bool NursingPlainSlipPrint = false;
    bool NursingHideBuildFile = false;
    bool NursingERRegisteredOnly = false;
    bool NursingShowCensusByShift = false;
    bool NursingInternationalRateClass = false;
    QString NursingShowPrecautions; // kept as text ("False" after a load without the column); read as a flag
    bool NursingDisableCash = false;
    bool NursingEditOldPatientName = false;
    bool NursingNoSOAOnPending = false;
    bool NursingEditAdmissionTime = false;
    bool NursingRequireDiagnosis = false;
    bool NursingRequireComplaints = false;
    bool NursingRequireVitalSigns = false;
    bool NursingInpatientClearanceOff = false;
    bool NursingNoRequestAfterDischargeOrder = false;
    bool NursingTagForOR = false;
    bool NursingPersonalAsCharge = false;
    bool NursingShowLabAbnormal = false;
    bool NursingSuppliesSellingPriceIn = false;
    bool NursingAppendDrugName = false;
    bool NursingPrintPHCSRequest = false;
    qint16 NursingAssessmentMaxItems = 0; // 0 = no limit
    bool NursingUseSearchDialog = false;
    bool NursingNoClassificationTag = false; // on after any load unless the row turns it off
    bool NursingVitalSignsAuthorOnly = false;
    bool NursingEditDeleteVitalSigns = false;
    bool NursingORCategoryAuto = false;

    // The discharge order's case-rate settings, from the same two rows (LoadHBPSSettings).
    bool HospitalMultipleDoctorsCaseRate = false; // MultipleDxNurseCaseRate
    bool HospitalICDDischarge = false;            // UseICDNurseDischarge
    bool HospitalAutoDischargeOrderTime = false;  // IsAutoSavingOfDischargeOrderDateTime
    bool HospitalRequireFinalDiagnosis = false;   // ERClearFinalDiag
    bool HospitalRequireCaseRateTag = false;      // RequireCaseRateTag
    bool HospitalRequireProfessionalFees = false; // RequireNurseMedicalFee
    bool HospitalBillingChecklistEntry = false;   // IsAllowBillingCheckListEntry
    bool NursingCaseRateDischargeOrder = false;   // ERDOrderCaseRate
    bool NursingPhilHealthOneDay = false;         // PHICOneDay
    bool NursingDischargeOrderSaveButton = false; // ERSaveButtonDischargeOrder
};

} // namespace foundation
