#include "foundation/clsParameters.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "text/Convert.h"

#include <QHash>

#include <limits>
#include <stdexcept>

namespace foundation {

// One known key: how its value is read and which value it sets.
struct clsParameters::Setting
{
    enum class Rule
    {
        Flag,            // "1" turns it on; default off
        FlagDefaultOn,   // "0" turns it off; default on
        FlagTwoWay,      // on for "1", off for anything else; default on
        RadiologyReason, // sets G().RequireRadiologyReason: on for "1", off for anything else
        Text,            // a non-empty value replaces it
        TextAlways,      // the value replaces it, even when empty
        TextAlwaysUpper, // the value in upper case replaces it, even when empty
        Number,          // a non-empty value, rounded half to even; must fit the width
    };

    Setting(QStringView k, Rule r)
        : key(k)
        , rule(r)
    {}
    Setting(QStringView k, Rule r, bool clsParameters::*m)
        : key(k)
        , rule(r)
        , flag(m)
    {}
    Setting(QStringView k, Rule r, QString clsParameters::*m, QStringView defaultText = {})
        : key(k)
        , rule(r)
        , text(m)
        , textDefault(defaultText)
    {}
    Setting(QStringView k, Rule r, qint16 clsParameters::*m, int defaultNumber = 0)
        : key(k)
        , rule(r)
        , number16(m)
        , numberDefault(defaultNumber)
    {}
    Setting(QStringView k, Rule r, qint32 clsParameters::*m, int defaultNumber = 0)
        : key(k)
        , rule(r)
        , number32(m)
        , numberDefault(defaultNumber)
    {}

    QStringView key;
    Rule rule;
    bool clsParameters::*flag = nullptr;
    QString clsParameters::*text = nullptr;
    qint16 clsParameters::*number16 = nullptr;
    qint32 clsParameters::*number32 = nullptr;
    QStringView textDefault;
    int numberDefault = 0;
};

namespace {

// A number setting's value as a whole number of the setting's width, or the error the load stops with.
template <typename T>
T WholeNumber(const QString& value)
{
    const auto number = text::StrictNumber(value);
    if (!number)
        throw std::runtime_error("Type mismatch");
    const double rounded = text::RoundHalfEven(*number);
    if (rounded < std::numeric_limits<T>::min() || rounded > std::numeric_limits<T>::max())
        throw std::runtime_error("Overflow");
    return static_cast<T>(rounded);
}

} // namespace

// Every key of the settings table, exactly as stored (case and odd spellings included).
const std::vector<clsParameters::Setting>& clsParameters::Settings()
{
    using Rule = Setting::Rule;
    static const std::vector<Setting> settings{
        // Patient list and registration look-up
        {u"NURSEShowCovidPatients", Rule::Flag, &clsParameters::m_ShowCovidPatients},
        {u"ERPendingLegend", Rule::Flag, &clsParameters::m_PendingLegend},
        {u"ERShowWithClearance", Rule::Flag, &clsParameters::m_ERShowWithClearance},
        {u"ERHideCashLegend", Rule::Flag, &clsParameters::m_ERHideCashLegend},
        {u"ShowERNoDays", Rule::Flag, &clsParameters::m_ShowERNoDays},
        {u"ERShowRegisteredBy", Rule::Flag, &clsParameters::m_ShowRegisteredBy},
        {u"EREnablePxSearchbyAdmDate", Rule::Flag, &clsParameters::m_EREnablePxSearchbyAdmDate},
        {u"ERAllowInPatientDataSheet", Rule::Flag, &clsParameters::m_AllowInPatientDataSheet},
        {u"ERDisableRevokeAdm", Rule::Flag, &clsParameters::m_DisableRevokeAdm},
        {u"ERNoBlackListByPass", Rule::Flag, &clsParameters::m_NoBlackListByPass},
        {u"ERNotifyAbsconded", Rule::Flag, &clsParameters::m_ERNotifyAbsconded},
        {u"ERDontRegisterWBalance", Rule::Flag, &clsParameters::m_DontRegisterWBalance},
        {u"ERAllowPrintUnpaidBalance", Rule::Flag, &clsParameters::m_AllowPrintUnpaidBalance},
        {u"ERDontShowPrintBalance", Rule::Flag, &clsParameters::m_DontShowPrintbalance},
        {u"ERCarryParentsInfo", Rule::FlagTwoWay, &clsParameters::m_CarryParentsInfo},
        {u"ERAutoDischargeOPD", Rule::Flag, &clsParameters::m_AutoDischargeOPD},

        // Registration entry and save
        {u"ERShowInformant", Rule::Flag, &clsParameters::m_ShowInformant},
        {u"ERRequireServices", Rule::FlagDefaultOn, &clsParameters::m_RequireServices},
        {u"ERRequireDoctors", Rule::FlagDefaultOn, &clsParameters::m_RequireDoctors},
        {u"ERRequireBroughtBy", Rule::FlagDefaultOn, &clsParameters::m_RequireBroughtBy},
        {u"ERRequireHowAdmitted", Rule::FlagDefaultOn, &clsParameters::m_RequireHowAdmitted},
        {u"ERRequireChiefComplaint", Rule::FlagDefaultOn, &clsParameters::m_RequireChiefComplaint},
        {u"ERRequirePHIC", Rule::Flag, &clsParameters::m_RequirePHIC},
        {u"ERRequireHMO", Rule::Flag, &clsParameters::m_RequireHMO},
        {u"ERRequireSC", Rule::Flag, &clsParameters::m_RequireSC},
        {u"ERRequireMobileNo", Rule::Flag, &clsParameters::m_RequireMobileNo},
        {u"ERRequireHouseStreet", Rule::Flag, &clsParameters::m_RequireHouseStreet},
        {u"ERRequireBrgy", Rule::Flag, &clsParameters::m_RequireBrgy},
        {u"ERRequiredAdmDiagnosisRegistration", Rule::Flag, &clsParameters::m_RequiredAdmDiagnosisRegistration},
        {u"ERRequireTypeofAdmission", Rule::Flag, &clsParameters::m_ERRequireTypeofAdmission},
        {u"ERRequireMedicoLegal", Rule::Flag, &clsParameters::m_RequireMedicoLegal},
        {u"ERRequireVehicular", Rule::Flag, &clsParameters::m_RequireVehicular},
        {u"ERVehicularAccident", Rule::Flag, &clsParameters::m_VehicularAccident},
        {u"ERWorkingDiagnosis", Rule::Flag, &clsParameters::m_WorkingDiagnosis},
        {u"ERHeightWaistReq", Rule::Flag, &clsParameters::m_HeightWaistReq},
        {u"AllowNoHtandWt", Rule::Flag, &clsParameters::m_AllowNoHtandWt},
        {u"EREnableCAPMonitoring", Rule::Flag, &clsParameters::m_EnableCAPMonitoring},
        {u"ERShowAddlInfo", Rule::Flag, &clsParameters::m_ShowAddlInfo},
        {u"ERTimeSeenArrived", Rule::Flag, &clsParameters::m_TimeSeenArrived},
        {u"ERRenalTag", Rule::Flag, &clsParameters::m_ERRenalTag},
        {u"ERSearchReferral", Rule::Flag, &clsParameters::m_SearchReferred},
        {u"EREnableBroughtByInfo", Rule::Flag, &clsParameters::m_EREnableBroughtByInfo},
        {u"EREnablePxCategory", Rule::Flag, &clsParameters::m_EREnablePxCategory},
        {u"EREnableShowAdmDx", Rule::Flag, &clsParameters::m_EREnableShowAdmDx},
        {u"ERRegSelectAdmType", Rule::Flag, &clsParameters::m_ERRegSelectAdmType},
        {u"ERShowTabIndex4", Rule::Flag, &clsParameters::m_ERShowTabIndex4},
        {u"ERAllowEnterManualHospnum", Rule::Flag, &clsParameters::m_ERAllowEnterManualHospnum},
        {u"ERAddlRegConfirm", Rule::Flag, &clsParameters::m_AddlRegConfirm},
        {u"ERCheckExpiredPRC", Rule::Flag, &clsParameters::m_CheckExpiredPRC},
        {u"EREnableRFID", Rule::Flag, &clsParameters::m_EnableRFID},
        {u"AutoRoomCharge", Rule::Flag, &clsParameters::m_AutoRoomCharge},
        {u"DisableDataSheet", Rule::Flag, &clsParameters::m_DisableDataSheet},
        {u"ERCF4AfterRegistration", Rule::Flag, &clsParameters::m_CF4AfterRegistration},
        {u"EREnableColumnChecking", Rule::Flag, &clsParameters::m_EREnableColumnChecking},

        // Chart, nursing sheets, clinical tabs and results
        {u"ERHeightUnit", Rule::Text, &clsParameters::m_ERHeightUnit, u"cm."},
        {u"SystolicMax", Rule::Number, &clsParameters::m_SystolicMax, 300},
        {u"DiastolicMin", Rule::Number, &clsParameters::m_DiastolicMin},
        {u"ERDoc1AttendingDR", Rule::Flag, &clsParameters::m_Doc1AttendingDR},
        {u"OutInPHICSameChecking", Rule::Flag, &clsParameters::m_OutInPHICSameChecking},
        {u"ERInpatientViewOnly", Rule::Flag, &clsParameters::m_InpatientViewOnly},
        {u"EnableDischargeOrderOPD", Rule::Flag, &clsParameters::m_EnableDischargeOrderOPD},
        {u"ERMultiRevokePending", Rule::Flag, &clsParameters::m_MultiRevokePending},
        {u"DisableLBCancellation", Rule::Flag, &clsParameters::m_DisableLBCancellation},
        {u"EnableHemoNotification", Rule::Flag, &clsParameters::m_EnableHemoNotification},
        {u"EnableCytologyButton", Rule::Flag, &clsParameters::m_EnableCytologyButton},
        {u"NurseFinalFormResize", Rule::Flag, &clsParameters::m_NurseFinalFormResize},
        {u"EREditNotes", Rule::Flag, &clsParameters::m_EREditNotes},
        {u"EREnterNursesNotesProblem", Rule::Flag, &clsParameters::m_EREnterNursesNotesProblem},
        {u"EnablePulmoResultPrint", Rule::Flag, &clsParameters::m_EnablePulmoResultPrint},
        {u"LabTabularSelection", Rule::Flag, &clsParameters::m_LabTabularSelection},
        {u"HistoricalUseLabFormat", Rule::Flag, &clsParameters::m_HistoricalUseLabFormat},

        // Exam requests
        {u"ERSearchOtherExamRequests", Rule::Flag, &clsParameters::m_SearchOtherExamRequest},
        {u"ShowSchedExamReq", Rule::Flag, &clsParameters::m_ShowSchedExamReq},
        {u"ERNoDefaultRequestingDR", Rule::Flag, &clsParameters::m_NoDefaultRequestingDR},
        {u"ERRevenueForRequestingDoctor", Rule::Text, &clsParameters::m_RevenueForRequestingDoctor},
        {u"ERRequireRadioReason", Rule::RadiologyReason},
        {u"ERDisableSunday5PMStatLB", Rule::Flag, &clsParameters::m_DisableSunday5PMStatLB},
        {u"HideAmountRequesting", Rule::Flag, &clsParameters::m_HideAmountRequesting},
        {u"DontPrintToInclude", Rule::Flag, &clsParameters::m_DontPrintToInclude},
        {u"ERAutoPrintLabRequest", Rule::Flag, &clsParameters::m_AutoPrintLabRequest},
        {u"ShowReprintLab", Rule::Flag, &clsParameters::m_ShowReprintLab},
        {u"ShowApprovalNo", Rule::Flag, &clsParameters::m_ShowApprovalNo},
        {u"ERCheckLOAandApprovalNumber", Rule::Flag, &clsParameters::m_ERCheckLOAandApproval},

        // Prices and rate classes
        {u"ERAllowInternationalRate", Rule::Flag, &clsParameters::m_AllowInternationalRate},
        {u"EnableERHMORate", Rule::Flag, &clsParameters::m_EnableERHMORate},
        {u"ERHMORateByRoomClass", Rule::Flag, &clsParameters::m_ERHMORateByRoomClass},
        {u"VAMarkUp", Rule::Flag, &clsParameters::m_EnableVAMarkUp},
        {u"UseNewERMarkUp", Rule::Flag, &clsParameters::m_UseNewERMarkUp},
        {u"ERInputMarkUpPostCharge", Rule::Flag, &clsParameters::m_ERInputMarkUpPostCharge},
        {u"ERSupplyRateBasePType", Rule::Flag, &clsParameters::m_SupplyRateBasePType},
        {u"InventoryRoomClassRate", Rule::Flag, &clsParameters::m_InventoryRoomClassRate},
        {u"ERUseBFileFixRate", Rule::Flag, &clsParameters::m_UseBFileFixRate},
        {u"ERExcludeCashInRateI", Rule::Flag, &clsParameters::m_ERExcludeCashInRateI},
        {u"ERClinAssessRate", Rule::TextAlwaysUpper, &clsParameters::m_ERClinAssessRate},
        {u"RadioPortableAmount", Rule::Number, &clsParameters::m_PortableAmount, 100},
        {u"HidePortableClinAss", Rule::Flag, &clsParameters::m_HidePortableClinAss},
        {u"ERAllowDecimalQty", Rule::Flag, &clsParameters::m_ERAllowDecimalQty},

        // Charge posting, packages and slips
        {u"CSlipFormat", Rule::Text, &clsParameters::m_NewCSlipFormat},
        {u"FifteenCSlipFormat", Rule::Flag, &clsParameters::m_FifteenCSlipFormat},
        {u"BirCSlipFormat", Rule::Text, &clsParameters::m_BirCSlipFormat},
        {u"ERNoValidationReprinting", Rule::Flag, &clsParameters::m_NoValidationReprinting},
        {u"ERAllowZeroAmounORProcedure", Rule::Flag, &clsParameters::m_AllowZeroAmountORProcedure},
        {u"ERShowDosagePostMedicines", Rule::Flag, &clsParameters::m_ShowDosagePostMedicines},
        {u"ERMultiCancelChargeAssess", Rule::Flag, &clsParameters::m_MultiCancelChargeAssess},
        {u"MultiCancelChargeSuperVisor", Rule::Flag, &clsParameters::m_MultiCancelChargeSuperVisor},
        {u"DisablePackageIfNotTagged", Rule::Flag, &clsParameters::m_DisablePackageIfNotTagged},
        {u"DontMixPackages", Rule::Flag, &clsParameters::m_DontMixPackages},
        {u"NurseAllowExcludePackageItems", Rule::Flag, &clsParameters::m_AllowExcludePackageItems},
        {u"NoPackageItemExclude", Rule::Flag, &clsParameters::m_NoPackageItemExclude},
        {u"ERDontAllowINCPackage", Rule::Flag, &clsParameters::m_DontAllowINCPackage},
        {u"HidePackageItemPrice", Rule::Flag, &clsParameters::m_HidePackageItemPrice},
        {u"OnlyShowPackageCSlip", Rule::Flag, &clsParameters::m_OnlyShowPackageCSlip},
        {u"CheckPNF", Rule::Flag, &clsParameters::m_CheckPNF},
        {u"NoPNFByPass", Rule::Flag, &clsParameters::m_NoPNFByPass},
        {u"CF4RequireStart", Rule::Text, &clsParameters::m_RequireCF4Start},

        // Pharmacy and central-supply requests and returns
        {u"NurseShowDosage", Rule::Flag, &clsParameters::m_NurseShowDosage},
        {u"NurseShowRoute", Rule::Flag, &clsParameters::m_NurseShowRoute},
        {u"DefaultDosage", Rule::TextAlways, &clsParameters::m_DefaultDosage, u"PRN"},
        {u"ERHidePHCSSTATCol", Rule::Flag, &clsParameters::m_HidePHCSSTATCol},
        {u"HideCSPHRequestAmt", Rule::Flag, &clsParameters::m_HideCSPHRequestAmt},
        {u"NurseCheckZPDFirstPackage", Rule::Flag, &clsParameters::m_CheckZPDFirstPackage},
        {u"NoDirectReturnSupplies", Rule::Flag, &clsParameters::m_NoDirectReturnSupplies},

        // Assessments
        {u"ClinAssessRequireDx", Rule::Flag, &clsParameters::m_ClinAssessRequireDx},
        {u"ERAssessmentRemarksPerColumn", Rule::Flag, &clsParameters::m_AssessmentRemarksPerColumn},

        // Main window, menus, toolbar and status bar
        {u"ShowUpdateERRecord", Rule::Flag, &clsParameters::m_ShowUpdateERRecord},
        {u"ERShowMedicalCertificate", Rule::Flag, &clsParameters::m_ShowMedicalCertificate},
        {u"ERShowMedicalCert", Rule::Flag, &clsParameters::m_ShowMedicalCert},
        {u"ERShowFluidIO", Rule::Flag, &clsParameters::m_ShowFluidIO},
        {u"ERShowERDeath", Rule::Flag, &clsParameters::m_ShowErDeath},
        {u"MnuERDeathCaption", Rule::Text, &clsParameters::m_MnuErDeathCaption},
        {u"ERShowOPDERLogBook", Rule::Flag, &clsParameters::m_ShowOPDERLogBook},
        {u"ERShowClinOperation", Rule::Flag, &clsParameters::m_ShowClinOperation},
        {u"ERAdjustmentSlip", Rule::Flag, &clsParameters::m_AdjustmentSlip},
        {u"ERShowCF4", Rule::Flag, &clsParameters::m_ShowCF4},
        {u"ERPrintCSF", Rule::Flag, &clsParameters::m_NursePrintCSF},
        {u"ERCSFTemplate", Rule::Flag, &clsParameters::m_ERCSFTemplate},
        {u"ERPrintCF4", Rule::Flag, &clsParameters::m_NursePrintCF4},
        {u"ERHideStockMonitoring", Rule::Flag, &clsParameters::m_HideStockMonitor},
        {u"DisableERDcrNotice", Rule::Flag, &clsParameters::m_DisableERDcrNotice},
        {u"EREnableDischargeMedication", Rule::Flag, &clsParameters::m_EnableDischargeMedication},
        {u"ERShowTotalCurrent", Rule::Flag, &clsParameters::m_ERShowTotalCurrent},
        {u"EnableOPDCommunicationBtn", Rule::Flag, &clsParameters::m_EnableOPDCommunicationBtn},
        {u"SearchAffiliatedOnly", Rule::Flag, &clsParameters::m_SearchAffiliatedOnly},
        {u"HideServerIP", Rule::Flag, &clsParameters::m_HideServerIP},
        {u"LiveServerIP", Rule::Text, &clsParameters::m_LiveServer},
        {u"TestServerIP", Rule::Text, &clsParameters::m_TestServer},
        {u"ERActivateWriteToLog", Rule::Flag, &clsParameters::m_ActivateWriteToLog},

        // Report menus
        {u"ER24HrCensus", Rule::Flag, &clsParameters::m_ER24HrCensus},
        {u"ERDeadOnArrivalCensus", Rule::Flag, &clsParameters::m_ERDOA},
        {u"ERTransferredCensus", Rule::Flag, &clsParameters::m_ERTransferred},
        {u"ERMedicoLegalCensus", Rule::Flag, &clsParameters::m_ERMedicoLegal},
        {u"ERCensusPerAdmissionType", Rule::Flag, &clsParameters::m_CensusPerAdmissionType},
        {u"ERCensusByHMO", Rule::Flag, &clsParameters::m_CensusByHMO},
        {u"ERCensusDOHMonthly", Rule::Flag, &clsParameters::m_CensusDOHMonthly},
        {u"ERSummaryAdmission", Rule::Flag, &clsParameters::m_SummaryERAdmission},
        {u"SummaryEROPD", Rule::Flag, &clsParameters::m_SummaryEROPD},
        {u"ERMonthlyIPD", Rule::Flag, &clsParameters::m_IPDMonthly},
        {u"SummaryERDiagnosis", Rule::Flag, &clsParameters::m_SummaryERDiagnosis},
        {u"PxDiagnosisPerService", Rule::Flag, &clsParameters::m_PxDiagnosisPerService},
        {u"ReplenishmentReport", Rule::Flag, &clsParameters::m_ReplenishmentReport},
        {u"ERLOATxn", Rule::Flag, &clsParameters::m_ERLOATxn},
        {u"ERAdmissionRec", Rule::Flag, &clsParameters::m_ERAdmissionRec},
        {u"ShowRPTPerType", Rule::Flag, &clsParameters::m_ShowRPTPerType},
        {u"ShowRPTERDailyTx", Rule::Flag, &clsParameters::m_ShowRPTDailyTx},
        {u"ShowNewFormatIncomeReport", Rule::Flag, &clsParameters::m_ShowNewFormatIncomeReport},

        // Discharge order and case rates
        {u"ERHBPSDoctorAccess", Rule::Flag, &clsParameters::m_HBPSDoctorAccess},
        {u"ERFeeOnDCRNotice", Rule::Flag, &clsParameters::m_ERFeeOnDCRNotice},
        {u"ERDcrOrderValidateCF4", Rule::Flag, &clsParameters::m_DcrOrderValidateCF4},
        {u"DontRequireICDOnECU", Rule::Flag, &clsParameters::m_DontRequireICDOnECU},
        {u"HideBillingCheckList", Rule::Flag, &clsParameters::m_HideBillingCheckList},
        {u"HBPSSearchRVS", Rule::Flag, &clsParameters::m_HBPSSearchRVS},
        {u"HideCaseRateOptions", Rule::Flag, &clsParameters::m_HideCaseRateOptions},
        {u"NurseShowDoctorRoles", Rule::Flag, &clsParameters::m_ShowDoctorRoles},
        {u"NurseHBPSMoreThan5Dr", Rule::Flag, &clsParameters::m_HBPSMoreThan5Dr},
        {u"NurseHas3rd4thDxFields", Rule::Flag, &clsParameters::m_Has3rd4thDxFields},
        {u"DisableAutoUCaseHBPS", Rule::Flag, &clsParameters::m_DisableAutoUCaseHBPS},
        {u"RetainDataRevokeDischarge", Rule::Flag, &clsParameters::m_RetainDataRevokeDischarge},

        // ER record update, disposition and discharge support
        {u"ErUnlockDietRemarks", Rule::Flag, &clsParameters::m_UnlockDietRemarks},
        {u"ERNoDefaultPatientCategory", Rule::Flag, &clsParameters::m_NoDefaultPatientCategory},
        {u"ERAdmDcrDisposition", Rule::Flag, &clsParameters::m_ERAdmDcrDisposition},
        {u"ERShowReferredDWX", Rule::Flag, &clsParameters::m_ShowReferredDWX},
        {u"ERShowK4ZBNewERClass", Rule::Flag, &clsParameters::m_ShowK4ZBNewERClass},
        {u"ERShowDeathInfo", Rule::Flag, &clsParameters::m_ShowDeathInfo},
        {u"ERShowConditionDischarge", Rule::Flag, &clsParameters::m_ShowConditionDischarge},
        {u"ERNewPrecaution", Rule::Flag, &clsParameters::m_NewPrecaution},
        {u"ERRequireNewPrecaution", Rule::Flag, &clsParameters::m_RequireNewPrecaution},
        {u"ERNoDcrDateForAdm", Rule::Flag, &clsParameters::m_ERNoDcrDateForAdm},
        {u"ERRequireAdmDiagIfForAdm", Rule::Flag, &clsParameters::m_RequireAdmDiagIfForAdm},
        {u"ERCheckSameDayForAdmission", Rule::Flag, &clsParameters::m_CheckSameDayForAdmission},
        {u"ERValidateNotForAdmission", Rule::Flag, &clsParameters::m_ValidateNotForAdmission},
        {u"ERcheckPendingCM", Rule::Flag, &clsParameters::m_CheckPendingCM},
        {u"ERCheckAssessResultEntry", Rule::Flag, &clsParameters::m_ChkUnpaidAssessResultEntry},
        {u"ERDcrOnlyBilled", Rule::Flag, &clsParameters::m_DcrOnlyBilled},
        {u"ERCutOffDcrNotBilled", Rule::Text, &clsParameters::m_CutOffDcrNotBilled},
        {u"ERValidAdmRevokeAdm", Rule::Flag, &clsParameters::m_ValidAdmRevokeAdm},

        // Discharge instruction and medication sheets
        {u"AllowPrintHCPDraft", Rule::Flag, &clsParameters::m_AllowPrintHCPDraft},
        {u"AllowPrintHCPDraftER", Rule::Flag, &clsParameters::m_AllowPrintHCPDraftER},
        {u"EnableSpellChecker", Rule::Flag, &clsParameters::m_EnableSpellChecker},

        // Operating room
        {u"ORScheduleProcedureFreeTyping", Rule::Flag, &clsParameters::m_ORScheduleProcedureFreeTyping},
        {u"ClinicalOperationWithNoPostCharge", Rule::Flag, &clsParameters::m_ClinicalOperationWithNoPostCharge},
        {u"NurseValidateIfORProcedure", Rule::Flag, &clsParameters::m_ValidateIfORProcedure},
        {u"ORRequireChartCategory", Rule::Flag, &clsParameters::m_RequireChartCategory},
        {u"ORHideMediumCategory", Rule::Flag, &clsParameters::m_HideMediumCategory},
        {u"ORHideOpenHeartCategory", Rule::Flag, &clsParameters::m_HideOpenHeartCategory},
        {u"ORDontRequirePHICCode", Rule::Flag, &clsParameters::m_DontRequirePHICCOde},
        {u"ORUseNonPHICDescription", Rule::Flag, &clsParameters::m_UseNonPHICDescription},
        {u"ORDontRequireAnes", Rule::Flag, &clsParameters::m_DontRequireAnes},
        {u"ORDontRequireAnesthesia", Rule::Flag, &clsParameters::m_DontRequireAnesthesia},
        {u"ORDontRequireCirc", Rule::Flag, &clsParameters::m_DontRequireCirc},
        {u"ORDontRequireScrub", Rule::Flag, &clsParameters::m_DontRequireScrub},
        {u"ORShowAnesthesiaDone", Rule::Flag, &clsParameters::m_ShowAnesthesiaDone},
        {u"ORShowCompleteInc", Rule::Flag, &clsParameters::m_ShowCompleteInc},
        {u"ORValidateCF4ORTech", Rule::Flag, &clsParameters::m_ValidateCF4ORTech},
    };
    return settings;
}

void clsParameters::ResetToDefaults()
{
    using Rule = Setting::Rule;
    for (const Setting& s : Settings()) {
        if (s.flag)
            this->*s.flag = s.rule != Rule::Flag;
        else if (s.text)
            this->*s.text = s.textDefault.toString();
        else if (s.number16)
            this->*s.number16 = static_cast<qint16>(s.numberDefault);
        else if (s.number32)
            this->*s.number32 = s.numberDefault;
    }
}

void clsParameters::Apply(const Setting& s, const QString& value)
{
    using Rule = Setting::Rule;
    const QString on = QStringLiteral("1");
    switch (s.rule) {
    case Rule::Flag:
        if (value == on)
            this->*s.flag = true;
        break;
    case Rule::FlagDefaultOn:
        if (value == QStringLiteral("0"))
            this->*s.flag = false;
        break;
    case Rule::FlagTwoWay:
        this->*s.flag = value == on;
        break;
    case Rule::RadiologyReason:
        G().RequireRadiologyReason = value == on;
        break;
    case Rule::Text:
        if (!value.isEmpty())
            this->*s.text = value;
        break;
    case Rule::TextAlways:
        this->*s.text = value;
        break;
    case Rule::TextAlwaysUpper:
        this->*s.text = value.toUpper();
        break;
    case Rule::Number:
        if (value.isEmpty())
            break;
        if (s.number16)
            this->*s.number16 = WholeNumber<qint16>(value);
        else
            this->*s.number32 = WholeNumber<qint32>(value);
        break;
    }
}

void clsParameters::LoadParameters()
{
    static const QHash<QStringView, const Setting*> byKey = [] {
        QHash<QStringView, const Setting*> index;
        for (const Setting& s : Settings())
            index.insert(s.key, &s);
        return index;
    }();

    ResetToDefaults();
    try {
        db::Recordset rs = Db().open(QStringLiteral("select * from STATION..tbNurseSetup where status = '1'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString key = rs.Text(QStringLiteral("Field"));
            const QString value = rs.Text(QStringLiteral("value"));
            // Keys match character for character; an unknown key is no error.
            if (const Setting* s = byKey.value(key))
                Apply(*s, value);
        }
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

clsParameters& Parameters()
{
    static clsParameters parameters;
    return parameters;
}

} // namespace foundation
