/*
 * Checks how settings rows in a database table become the values that the shared Parameters()
 * object hands out. A test writes rows, calls Load() and reads the getters; the scripted message
 * box records any error prompt raised on the way. One table pairs keys with their kind, default
 * and getter, and both the defaults test and the one-key-at-a-time test walk it, comparing results
 * as text through Shown(). The smaller tests pin down the parsing rules, the effect of repeated
 * rows and the state left behind by a load that fails. The last test compares the same table with
 * the demo database.
 */
#include "foundation/clsParameters.h"

#include "foundation/Globals.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QSet>

#include <gtest/gtest.h>
#include <variant>

namespace {

using foundation::Parameters;
using P = foundation::clsParameters;

// GoogleTest builds a new fixture for each test, so rows and recorded prompts do not carry over.
// Parameters() and foundation::G() live outside the fixture, which is why tests set or reload what
// they depend on. The database is declared before the message box, so it is built first and
// destroyed last.
class clsParametersTest : public ::testing::Test
{
protected:
    // Values are bound as parameters, so blanks and empty strings need no quoting. Status '1' is
    // the one the loader accepts; passing another status plants a row that must be ignored. Some
    // tests rely on rows being handled in the order they were added.
    void AddRow(const QString& key, const QString& value, const QString& status = QStringLiteral("1"))
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, ?)"),
                {key, value, status});
    }
    // Loops call this before each case, because a row left from the case before would be read
    // again by the next load.
    void ClearRows() { db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")); }
    // Reloads the shared object and returns a reference to it, not a snapshot. A reference kept
    // from an earlier call shows the new values after the next Load(), so compare old and new
    // states only by checking before reloading.
    const P& Load()
    {
        Parameters().LoadParameters();
        return Parameters();
    }

    // Also used directly for SQL that AddRow cannot express, and to cut the connection in the
    // failure test.
    TestDb db;
    // The count adds up over several loads until Clear() is called, so one check at the end of a
    // test covers all its loads.
    ScriptedMsgBox box;
};

// Builds the whole prompt, so the comparison also covers the blank line and the closing sentence.
// For "Overflow" the result is "Overflow", two line breaks, then the request to notify the IT
// department.
QString ErrorBoxText(const QString& description)
{
    return description + QStringLiteral("\r\n\r\nPlease notify your IT department.");
}

// The keys as the settings documentation lists them: key, kind, default, property.
using Getter = std::variant<bool (P::*)() const, QString (P::*)() const, qint16 (P::*)() const, qint32 (P::*)() const>;
// One row of the settings list in a form the tests can run. The getter is held in a variant
// because the properties return four different types; a property with a fifth return type needs
// another alternative in Getter.
struct DocumentedKey
{
    const char* key;
    // The tests read only part of this text: a start of "flag" or "number", and "upper-cased"
    // anywhere in it. Other wording, such as "two-way" or "always replaced", documents the key but
    // changes no test here.
    const char* kind;
    // Must be spelled exactly as Shown() prints it. A text default therefore carries its own
    // quotes, while an empty one is the bare word empty.
    const char* defaultValue;
    Getter property;
};

// Keys and getters are paired by hand, since their names often differ, as with
// ERDeadOnArrivalCensus and ERDOA. A key or getter must not be entered twice: the one-key test
// would change both entries and report the second as an unwanted change. ERRequireRadioReason is
// absent because its value goes to foundation::G() and not to a getter; it has its own test.
const DocumentedKey kDocumentedKeys[] = {
    {"NURSEShowCovidPatients", "flag", "off", &P::ShowCovidPatients},
    {"ERPendingLegend", "flag", "off", &P::PendingLegend},
    {"ERShowWithClearance", "flag", "off", &P::ERShowWithClearance},
    {"ERHideCashLegend", "flag", "off", &P::ERHideCashLegend},
    {"ShowERNoDays", "flag", "off", &P::ShowERNoDays},
    {"ERShowRegisteredBy", "flag", "off", &P::ShowRegisteredBy},
    {"EREnablePxSearchbyAdmDate", "flag", "off", &P::EREnablePxSearchbyAdmDate},
    {"ERAllowInPatientDataSheet", "flag", "off", &P::AllowInPatientDataSheet},
    {"ERDisableRevokeAdm", "flag", "off", &P::DisableRevokeAdm},
    {"ERNoBlackListByPass", "flag", "off", &P::NoBlackListByPass},
    {"ERNotifyAbsconded", "flag", "off", &P::ERNotifyAbsconded},
    {"ERDontRegisterWBalance", "flag", "off", &P::DontRegisterWBalance},
    {"ERAllowPrintUnpaidBalance", "flag", "off", &P::AllowPrintUnpaidBalance},
    {"ERDontShowPrintBalance", "flag", "off", &P::DontShowPrintbalance},
    {"ERCarryParentsInfo", "flag, two-way", "on", &P::CarryParentsInfo},
    {"ERAutoDischargeOPD", "flag", "off", &P::AutoDischargeOPD},
    {"ERShowInformant", "flag", "off", &P::ShowInformant},
    {"ERRequireServices", "flag, default on", "on", &P::RequireServices},
    {"ERRequireDoctors", "flag, default on", "on", &P::RequireDoctors},
    {"ERRequireBroughtBy", "flag, default on", "on", &P::RequireBroughtBy},
    {"ERRequireHowAdmitted", "flag, default on", "on", &P::RequireHowAdmitted},
    {"ERRequireChiefComplaint", "flag, default on", "on", &P::RequireChiefComplaint},
    {"ERRequirePHIC", "flag", "off", &P::RequirePHIC},
    {"ERRequireHMO", "flag", "off", &P::RequireHMO},
    {"ERRequireSC", "flag", "off", &P::RequireSC},
    {"ERRequireMobileNo", "flag", "off", &P::RequireMobileNo},
    {"ERRequireHouseStreet", "flag", "off", &P::RequireHouseStreet},
    {"ERRequireBrgy", "flag", "off", &P::RequireBrgy},
    {"ERRequiredAdmDiagnosisRegistration", "flag", "off", &P::RequiredAdmDiagnosisRegistration},
    {"ERRequireTypeofAdmission", "flag", "off", &P::ERRequireTypeofAdmission},
    {"ERRequireMedicoLegal", "flag", "off", &P::RequireMedicoLegal},
    {"ERRequireVehicular", "flag", "off", &P::RequireVehicular},
    {"ERVehicularAccident", "flag", "off", &P::VehicularAccident},
    {"ERWorkingDiagnosis", "flag", "off", &P::WorkingDiagnosis},
    {"ERHeightWaistReq", "flag", "off", &P::HeightWaistReq},
    {"AllowNoHtandWt", "flag", "off", &P::AllowNoHtandWt},
    {"EREnableCAPMonitoring", "flag", "off", &P::EnableCAPMonitoring},
    {"ERShowAddlInfo", "flag", "off", &P::ShowAddlInfo},
    {"ERTimeSeenArrived", "flag", "off", &P::TimeSeenArrived},
    {"ERRenalTag", "flag", "off", &P::ERRenalTag},
    {"ERSearchReferral", "flag", "off", &P::SearchReferred},
    {"EREnableBroughtByInfo", "flag", "off", &P::EREnableBroughtByInfo},
    {"EREnablePxCategory", "flag", "off", &P::EREnablePxCategory},
    {"EREnableShowAdmDx", "flag", "off", &P::EREnableShowAdmDx},
    {"ERRegSelectAdmType", "flag", "off", &P::ERRegSelectAdmType},
    {"ERShowTabIndex4", "flag", "off", &P::ERShowTabIndex4},
    {"ERAllowEnterManualHospnum", "flag", "off", &P::ERAllowEnterManualHospnum},
    {"ERAddlRegConfirm", "flag", "off", &P::AddlRegConfirm},
    {"ERCheckExpiredPRC", "flag", "off", &P::CheckExpiredPRC},
    {"EREnableRFID", "flag", "off", &P::EnableRFID},
    {"AutoRoomCharge", "flag", "off", &P::AutoRoomCharge},
    {"DisableDataSheet", "flag", "off", &P::DisableDataSheet},
    {"ERCF4AfterRegistration", "flag", "off", &P::CF4AfterRegistration},
    {"EREnableColumnChecking", "flag", "off", &P::EREnableColumnChecking},
    {"ERHeightUnit", "text", "\"cm.\"", &P::ERHeightUnit},
    {"SystolicMax", "number, 16-bit", "300", &P::SystolicMax},
    {"DiastolicMin", "number, 16-bit", "0", &P::DiastolicMin},
    {"ERDoc1AttendingDR", "flag", "off", &P::Doc1AttendingDR},
    {"OutInPHICSameChecking", "flag", "off", &P::OutInPHICSameChecking},
    {"ERInpatientViewOnly", "flag", "off", &P::InpatientViewOnly},
    {"EnableDischargeOrderOPD", "flag", "off", &P::EnableDischargeOrderOPD},
    {"ERMultiRevokePending", "flag", "off", &P::MultiRevokePending},
    {"DisableLBCancellation", "flag", "off", &P::DisableLBCancellation},
    {"EnableHemoNotification", "flag", "off", &P::EnableHemoNotification},
    {"EnableCytologyButton", "flag", "off", &P::EnableCytologyButton},
    {"NurseFinalFormResize", "flag", "off", &P::NurseFinalFormResize},
    {"EREditNotes", "flag", "off", &P::EREditNotes},
    {"EREnterNursesNotesProblem", "flag", "off", &P::EREnterNursesNotesProblem},
    {"EnablePulmoResultPrint", "flag", "off", &P::EnablePulmoResultPrint},
    {"LabTabularSelection", "flag", "off", &P::LabTabularSelection},
    {"HistoricalUseLabFormat", "flag", "off", &P::HistoricalUseLabFormat},
    {"ERSearchOtherExamRequests", "flag", "off", &P::SearchOtherExamRequest},
    {"ShowSchedExamReq", "flag", "off", &P::ShowSchedExamReq},
    {"ERNoDefaultRequestingDR", "flag", "off", &P::NoDefaultRequestingDR},
    {"ERRevenueForRequestingDoctor", "text", "empty", &P::RevenueForRequestingDoctor},
    {"ERDisableSunday5PMStatLB", "flag", "off", &P::DisableSunday5PMStatLB},
    {"HideAmountRequesting", "flag", "off", &P::HideAmountRequesting},
    {"DontPrintToInclude", "flag", "off", &P::DontPrintToInclude},
    {"ERAutoPrintLabRequest", "flag", "off", &P::AutoPrintLabRequest},
    {"ShowReprintLab", "flag", "off", &P::ShowReprintLab},
    {"ShowApprovalNo", "flag", "off", &P::ShowApprovalNo},
    {"ERCheckLOAandApprovalNumber", "flag", "off", &P::ERCheckLOAandApproval},
    {"ERAllowInternationalRate", "flag", "off", &P::AllowInternationalRate},
    {"EnableERHMORate", "flag", "off", &P::EnableERHMORate},
    {"ERHMORateByRoomClass", "flag", "off", &P::ERHMORateByRoomClass},
    {"VAMarkUp", "flag", "off", &P::EnableVAMarkUp},
    {"UseNewERMarkUp", "flag", "off", &P::UseNewERMarkUp},
    {"ERInputMarkUpPostCharge", "flag", "off", &P::ERInputMarkUpPostCharge},
    {"ERSupplyRateBasePType", "flag", "off", &P::SupplyRateBasePType},
    {"InventoryRoomClassRate", "flag", "off", &P::InventoryRoomClassRate},
    {"ERUseBFileFixRate", "flag", "off", &P::UseBFileFixRate},
    {"ERExcludeCashInRateI", "flag", "off", &P::ERExcludeCashInRateI},
    {"ERClinAssessRate", "text, always replaced, upper-cased", "empty", &P::ERClinAssessRate},
    {"RadioPortableAmount", "number, 32-bit", "100", &P::PortableAmount},
    {"HidePortableClinAss", "flag", "off", &P::HidePortableClinAss},
    {"ERAllowDecimalQty", "flag", "off", &P::ERAllowDecimalQty},
    {"CSlipFormat", "text", "empty", &P::NewCSlipFormat},
    {"FifteenCSlipFormat", "flag", "off", &P::FifteenCSlipFormat},
    {"BirCSlipFormat", "text", "empty", &P::BirCSlipFormat},
    {"ERNoValidationReprinting", "flag", "off", &P::NoValidationReprinting},
    {"ERAllowZeroAmounORProcedure", "flag", "off", &P::AllowZeroAmountORProcedure},
    {"ERShowDosagePostMedicines", "flag", "off", &P::ShowDosagePostMedicines},
    {"ERMultiCancelChargeAssess", "flag", "off", &P::MultiCancelChargeAssess},
    {"MultiCancelChargeSuperVisor", "flag", "off", &P::MultiCancelChargeSuperVisor},
    {"DisablePackageIfNotTagged", "flag", "off", &P::DisablePackageIfNotTagged},
    {"DontMixPackages", "flag", "off", &P::DontMixPackages},
    {"NurseAllowExcludePackageItems", "flag", "off", &P::AllowExcludePackageItems},
    {"NoPackageItemExclude", "flag", "off", &P::NoPackageItemExclude},
    {"ERDontAllowINCPackage", "flag", "off", &P::DontAllowINCPackage},
    {"HidePackageItemPrice", "flag", "off", &P::HidePackageItemPrice},
    {"OnlyShowPackageCSlip", "flag", "off", &P::OnlyShowPackageCSlip},
    {"CheckPNF", "flag", "off", &P::CheckPNF},
    {"NoPNFByPass", "flag", "off", &P::NoPNFByPass},
    {"CF4RequireStart", "text", "empty", &P::RequireCF4Start},
    {"NurseShowDosage", "flag", "off", &P::NurseShowDosage},
    {"NurseShowRoute", "flag", "off", &P::NurseShowRoute},
    {"DefaultDosage", "text, always replaced", "\"PRN\"", &P::DefaultDosage},
    {"ERHidePHCSSTATCol", "flag", "off", &P::HidePHCSSTATCol},
    {"HideCSPHRequestAmt", "flag", "off", &P::HideCSPHRequestAmt},
    {"NurseCheckZPDFirstPackage", "flag", "off", &P::CheckZPDFirstPackage},
    {"NoDirectReturnSupplies", "flag", "off", &P::NoDirectReturnSupplies},
    {"ClinAssessRequireDx", "flag", "off", &P::ClinAssessRequireDx},
    {"ERAssessmentRemarksPerColumn", "flag", "off", &P::AssessmentRemarksPerColumn},
    {"ShowUpdateERRecord", "flag", "off", &P::ShowUpdateERRecord},
    {"ERShowMedicalCertificate", "flag", "off", &P::ShowMedicalCertificate},
    {"ERShowMedicalCert", "flag", "off", &P::ShowMedicalCert},
    {"ERShowFluidIO", "flag", "off", &P::ShowFluidIO},
    {"ERShowERDeath", "flag", "off", &P::ShowErDeath},
    {"MnuERDeathCaption", "text", "empty", &P::MnuErDeathCaption},
    {"ERShowOPDERLogBook", "flag", "off", &P::ShowOPDERLogBook},
    {"ERShowClinOperation", "flag", "off", &P::ShowClinOperation},
    {"ERAdjustmentSlip", "flag", "off", &P::AdjustmentSlip},
    {"ERShowCF4", "flag", "off", &P::ShowCF4},
    {"ERPrintCSF", "flag", "off", &P::NursePrintCSF},
    {"ERCSFTemplate", "flag", "off", &P::ERCSFTemplate},
    {"ERPrintCF4", "flag", "off", &P::NursePrintCF4},
    {"ERHideStockMonitoring", "flag", "off", &P::HideStockMonitor},
    {"DisableERDcrNotice", "flag", "off", &P::DisableERDcrNotice},
    {"EREnableDischargeMedication", "flag", "off", &P::EnableDischargeMedication},
    {"ERShowTotalCurrent", "flag", "off", &P::ERShowTotalCurrent},
    {"EnableOPDCommunicationBtn", "flag", "off", &P::EnableOPDCommunicationBtn},
    {"SearchAffiliatedOnly", "flag", "off", &P::SearchAffiliatedOnly},
    {"HideServerIP", "flag", "off", &P::HideServerIP},
    {"LiveServerIP", "text", "empty", &P::LiveServer},
    {"TestServerIP", "text", "empty", &P::TestServer},
    {"ERActivateWriteToLog", "flag", "off", &P::ActivateWriteToLog},
    {"ER24HrCensus", "flag", "off", &P::ER24HrCensus},
    {"ERDeadOnArrivalCensus", "flag", "off", &P::ERDOA},
    {"ERTransferredCensus", "flag", "off", &P::ERTransferred},
    {"ERMedicoLegalCensus", "flag", "off", &P::ERMedicoLegal},
    {"ERCensusPerAdmissionType", "flag", "off", &P::CensusPerAdmissionType},
    {"ERCensusByHMO", "flag", "off", &P::CensusByHMO},
    {"ERCensusDOHMonthly", "flag", "off", &P::CensusDOHMonthly},
    {"ERSummaryAdmission", "flag", "off", &P::SummaryERAdmission},
    {"SummaryEROPD", "flag", "off", &P::SummaryEROPD},
    {"ERMonthlyIPD", "flag", "off", &P::IPDMonthly},
    {"SummaryERDiagnosis", "flag", "off", &P::SummaryERDiagnosis},
    {"PxDiagnosisPerService", "flag", "off", &P::PxDiagnosisPerService},
    {"ReplenishmentReport", "flag", "off", &P::ReplenishmentReport},
    {"ERLOATxn", "flag", "off", &P::ERLOATxn},
    {"ERAdmissionRec", "flag", "off", &P::ERAdmissionRec},
    {"ShowRPTPerType", "flag", "off", &P::ShowRPTPerType},
    {"ShowRPTERDailyTx", "flag", "off", &P::ShowRPTDailyTx},
    {"ShowNewFormatIncomeReport", "flag", "off", &P::ShowNewFormatIncomeReport},
    {"ERHBPSDoctorAccess", "flag", "off", &P::HBPSDoctorAccess},
    {"ERFeeOnDCRNotice", "flag", "off", &P::ERFeeOnDCRNotice},
    {"ERDcrOrderValidateCF4", "flag", "off", &P::DcrOrderValidateCF4},
    {"DontRequireICDOnECU", "flag", "off", &P::DontRequireICDOnECU},
    {"HideBillingCheckList", "flag", "off", &P::HideBillingCheckList},
    {"HBPSSearchRVS", "flag", "off", &P::HBPSSearchRVS},
    {"HideCaseRateOptions", "flag", "off", &P::HideCaseRateOptions},
    {"NurseShowDoctorRoles", "flag", "off", &P::ShowDoctorRoles},
    {"NurseHBPSMoreThan5Dr", "flag", "off", &P::HBPSMoreThan5Dr},
    {"NurseHas3rd4thDxFields", "flag", "off", &P::Has3rd4thDxFields},
    {"DisableAutoUCaseHBPS", "flag", "off", &P::DisableAutoUCaseHBPS},
    {"RetainDataRevokeDischarge", "flag", "off", &P::RetainDataRevokeDischarge},
    {"ErUnlockDietRemarks", "flag", "off", &P::UnlockDietRemarks},
    {"ERNoDefaultPatientCategory", "flag", "off", &P::NoDefaultPatientCategory},
    {"ERAdmDcrDisposition", "flag", "off", &P::ERAdmDcrDisposition},
    {"ERShowReferredDWX", "flag", "off", &P::ShowReferredDWX},
    {"ERShowK4ZBNewERClass", "flag", "off", &P::ShowK4ZBNewERClass},
    {"ERShowDeathInfo", "flag", "off", &P::ShowDeathInfo},
    {"ERShowConditionDischarge", "flag", "off", &P::ShowConditionDischarge},
    {"ERNewPrecaution", "flag", "off", &P::NewPrecaution},
    {"ERRequireNewPrecaution", "flag", "off", &P::RequireNewPrecaution},
    {"ERNoDcrDateForAdm", "flag", "off", &P::ERNoDcrDateForAdm},
    {"ERRequireAdmDiagIfForAdm", "flag", "off", &P::RequireAdmDiagIfForAdm},
    {"ERCheckSameDayForAdmission", "flag", "off", &P::CheckSameDayForAdmission},
    {"ERValidateNotForAdmission", "flag", "off", &P::ValidateNotForAdmission},
    {"ERcheckPendingCM", "flag", "off", &P::CheckPendingCM},
    {"ERCheckAssessResultEntry", "flag", "off", &P::ChkUnpaidAssessResultEntry},
    {"ERDcrOnlyBilled", "flag", "off", &P::DcrOnlyBilled},
    {"ERCutOffDcrNotBilled", "text", "empty", &P::CutOffDcrNotBilled},
    {"ERValidAdmRevokeAdm", "flag", "off", &P::ValidAdmRevokeAdm},
    {"AllowPrintHCPDraft", "flag", "off", &P::AllowPrintHCPDraft},
    {"AllowPrintHCPDraftER", "flag", "off", &P::AllowPrintHCPDraftER},
    {"EnableSpellChecker", "flag", "off", &P::EnableSpellChecker},
    {"ORScheduleProcedureFreeTyping", "flag", "off", &P::ORScheduleProcedureFreeTyping},
    {"ClinicalOperationWithNoPostCharge", "flag", "off", &P::ClinicalOperationWithNoPostCharge},
    {"NurseValidateIfORProcedure", "flag", "off", &P::ValidateIfORProcedure},
    {"ORRequireChartCategory", "flag", "off", &P::RequireChartCategory},
    {"ORHideMediumCategory", "flag", "off", &P::HideMediumCategory},
    {"ORHideOpenHeartCategory", "flag", "off", &P::HideOpenHeartCategory},
    {"ORDontRequirePHICCode", "flag", "off", &P::DontRequirePHICCOde},
    {"ORUseNonPHICDescription", "flag", "off", &P::UseNonPHICDescription},
    {"ORDontRequireAnes", "flag", "off", &P::DontRequireAnes},
    {"ORDontRequireAnesthesia", "flag", "off", &P::DontRequireAnesthesia},
    {"ORDontRequireCirc", "flag", "off", &P::DontRequireCirc},
    {"ORDontRequireScrub", "flag", "off", &P::DontRequireScrub},
    {"ORShowAnesthesiaDone", "flag", "off", &P::ShowAnesthesiaDone},
    {"ORShowCompleteInc", "flag", "off", &P::ShowCompleteInc},
    {"ORValidateCF4ORTech", "flag", "off", &P::ValidateCF4ORTech},
};

// A property's value written as the documentation writes defaults: on/off, "text" or empty, a number.
QString Shown(const P& p, const Getter& getter)
{
    // The variant decides at run time which getter type is held, and the lambda is compiled once
    // for each. SystolicMax at 300 gives "300", ERHeightUnit gives "cm." with quotes around it,
    // and an empty string gives empty without quotes, so it cannot be confused with a stored text
    // that reads "empty".
    return std::visit(
        [&p](auto property) {
            // The const here becomes part of decltype(value), so it has to be stripped before the
            // type comparisons below; otherwise neither bool nor QString would match.
            const auto value = (p.*property)();
            using T = std::remove_cv_t<decltype(value)>;
            // The choice is made at compile time. An ordinary if would have to compile each branch
            // for each type, and a call such as isEmpty() does not exist on a bool or a number.
            if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("on") : QStringLiteral("off");
            else if constexpr (std::is_same_v<T, QString>)
                return value.isEmpty() ? QStringLiteral("empty") : u'"' + value + u'"';
            else
                return QString::number(value);
        },
        getter);
}

// The table is not really empty: it holds two rows whose status is not '1'. Each would flip a
// default if it were read, so the test covers the status filter as well as the defaults.
TEST_F(clsParametersTest, EveryDocumentedKeyHasItsDefaultWithoutRows)
{
    AddRow(QStringLiteral("ERShowCF4"), QStringLiteral("1"), QStringLiteral("0")); // not status '1'
    // A null status does not count as '1' either. If this row were accepted, ERRequireDoctors
    // would go from on to off and the loop below would report it.
    AddRow(QStringLiteral("ERRequireDoctors"), QStringLiteral("0"), QString());
    // Set to true first, so that a load which reset it to false would be noticed. No
    // ERRequireRadioReason row exists here, so the load has to leave it as it was.
    foundation::G().RequireRadiologyReason = true;
    const P& p = Load();
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists all the
    // wrong defaults by key.
    for (const DocumentedKey& k : kDocumentedKeys)
        EXPECT_EQ(Shown(p, k.property), QString::fromLatin1(k.defaultValue)) << k.key;
    EXPECT_TRUE(foundation::G().RequireRadiologyReason) << "kept from the hospital-information row";
    EXPECT_EQ(box.Count(), 0);
}

// Each key alone changes its own property and no other.
TEST_F(clsParametersTest, EveryDocumentedKeySetsItsOwnProperty)
{
    // All getters are read after each single row, so the work grows with the square of the table.
    // In return, a key wired to the wrong property shows up twice: its own getter stays at the
    // default and another one moves.
    for (const DocumentedKey& k : kDocumentedKeys) {
        const QString kind = QString::fromLatin1(k.kind);
        // Starting values for plain text keys. The mixed case of "Zz" makes an unwanted change of
        // case visible.
        QString stored = QStringLiteral("Zz");
        QString expected = QStringLiteral("\"Zz\"");
        if (kind.startsWith(u"flag")) {
            // The stored value has to be the opposite of the default, or the row would have no
            // visible effect. ERShowCF4 is off by default, so it stores "1" and expects on;
            // ERRequireDoctors is on by default, so it stores "0" and expects off.
            const bool onByDefault = qstrcmp(k.defaultValue, "on") == 0;
            stored = onByDefault ? QStringLiteral("0") : QStringLiteral("1");
            expected = onByDefault ? QStringLiteral("off") : QStringLiteral("on");
        } else if (kind.startsWith(u"number")) {
            // 123 differs from all the number defaults (300, 0 and 100) and fits in 16 bits, so it
            // suits every number key in the table.
            stored = expected = QStringLiteral("123");
        } else if (kind.contains(u"upper-cased")) {
            // Only the expectation changes: the row still holds "Zz", and the loader has to turn
            // it into "ZZ".
            expected = QStringLiteral("\"ZZ\"");
        }
        // Without this, the keys tried earlier would still be set and the check of the other
        // properties would fail.
        ClearRows();
        AddRow(QString::fromLatin1(k.key), stored);
        const P& p = Load();
        for (const DocumentedKey& other : kDocumentedKeys) {
            // Compares addresses, so it asks whether this is the very same table entry. Only that
            // entry may differ from its default.
            const QString want = &other == &k ? expected : QString::fromLatin1(other.defaultValue);
            EXPECT_EQ(Shown(p, other.property), want) << "row " << k.key << ", property of " << other.key;
        }
    }
    EXPECT_EQ(box.Count(), 0);
}

// Near misses in letter case, a trailing blank and a leading blank must all be ignored, without an
// error prompt.
TEST_F(clsParametersTest, KeysMatchOnlyCharacterForCharacter)
{
    AddRow(QStringLiteral("ershowcf4"), QStringLiteral("1"));
    AddRow(QStringLiteral("ERShowCF4 "), QStringLiteral("1"));
    AddRow(QStringLiteral(" ERShowCF4"), QStringLiteral("1"));
    AddRow(QStringLiteral("ERSHOWCF4"), QStringLiteral("1"));
    EXPECT_FALSE(Load().ShowCF4());
    // The near misses stay in the table on purpose: they must not stop the exact key from being
    // found.
    AddRow(QStringLiteral("ERShowCF4"), QStringLiteral("1"));
    EXPECT_TRUE(Load().ShowCF4());
    EXPECT_EQ(box.Count(), 0);
}

// A stored value and the state the flag must have after the load.
struct ValueCase
{
    const char* value;
    bool expected;
};

// The comparison is on text, not on numbers: "01" and "1.0" both equal one as numbers and still
// leave the flag off.
TEST_F(clsParametersTest, FlagTurnsOnOnlyForExactlyOne)
{
    const ValueCase cases[] = {{"1", true},
                               {"1 ", false},
                               {" 1", false},
                               {"01", false},
                               {"1.0", false},
                               {"Y", false},
                               {"true", false},
                               {"-1", false},
                               {"", false}};
    for (const auto& c : cases) {
        // A single row with "1" keeps this flag on whatever other rows say, so without clearing,
        // the first case would make the later ones fail.
        ClearRows();
        AddRow(QStringLiteral("ERShowCF4"), QString::fromLatin1(c.value));
        EXPECT_EQ(Load().ShowCF4(), c.expected) << "value '" << c.value << "'";
    }
}

// The mirror image of the ordinary flag: it starts on, and only the exact text "0" turns it off.
// Values such as "N", "00" or an empty string leave the requirement in force.
TEST_F(clsParametersTest, RequirementFlagTurnsOffOnlyForExactlyZero)
{
    const ValueCase cases[] = {{"0", false}, {"1", true}, {"N", true}, {"", true}, {"00", true}, {"0 ", true}};
    for (const auto& c : cases) {
        ClearRows();
        AddRow(QStringLiteral("ERRequireDoctors"), QString::fromLatin1(c.value));
        EXPECT_EQ(Load().RequireDoctors(), c.expected) << "value '" << c.value << "'";
    }
}

// This key starts on like the requirement flags, but a row decides it both ways: on for "1" and
// off for anything else tried here. An empty value therefore turns it off, whereas the same empty
// value leaves ERRequireDoctors on.
TEST_F(clsParametersTest, CarryParentsInfoIsOnOnlyForOne)
{
    const ValueCase cases[] = {{"1", true}, {"", false}, {"0", false}, {"Y", false}};
    for (const auto& c : cases) {
        ClearRows();
        AddRow(QStringLiteral("ERCarryParentsInfo"), QString::fromLatin1(c.value));
        EXPECT_EQ(Load().CarryParentsInfo(), c.expected) << "value '" << c.value << "'";
    }
}

// Both starting values are needed. From false, the row "1" proves that the key can switch the
// value on; from true, the rows "0", empty and "yes" prove that it can switch it off.
TEST_F(clsParametersTest, RadiologyReasonKeyOverridesTheHospitalValueBothWays)
{
    const ValueCase cases[] = {{"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const bool hospitalValue : {false, true}) {
        for (const auto& c : cases) {
            ClearRows();
            AddRow(QStringLiteral("ERRequireRadioReason"), QString::fromLatin1(c.value));
            // Has to come before Load(), which overwrites it, and has to be repeated for each case
            // because the previous load left its own result there.
            foundation::G().RequireRadiologyReason = hospitalValue;
            Load();
            EXPECT_EQ(foundation::G().RequireRadiologyReason, c.expected) << "value '" << c.value << "'";
        }
    }
}

// Covers how text keys differ on an empty value: some keep what they had, others take the empty
// text. The second half repeats the question with two rows for one key.
TEST_F(clsParametersTest, TextRules)
{
    AddRow(QStringLiteral("ERHeightUnit"), QString());  // empty keeps "cm."
    AddRow(QStringLiteral("DefaultDosage"), QString()); // empty replaces "PRN"
    AddRow(QStringLiteral("ERClinAssessRate"), QStringLiteral("f"));
    AddRow(QStringLiteral("LiveServerIP"), QStringLiteral(" srv-01 ")); // blanks kept
    const P& p = Load();
    EXPECT_EQ(p.ERHeightUnit(), "cm.");
    EXPECT_EQ(p.DefaultDosage(), "");
    EXPECT_EQ(p.ERClinAssessRate(), "F");
    EXPECT_EQ(p.LiveServer(), " srv-01 ");

    // Start again, because the rows above include another ERClinAssessRate value.
    ClearRows();
    AddRow(QStringLiteral("ERClinAssessRate"), QStringLiteral("b"));
    AddRow(QStringLiteral("ERClinAssessRate"), QString()); // always replaced: the last row wins even empty
    // Digits in a text key stay text: reading them as a number would lose the leading zeros.
    AddRow(QStringLiteral("CSlipFormat"), QStringLiteral("00000"));
    AddRow(QStringLiteral("CSlipFormat"), QString()); // the last non-empty value stays
    EXPECT_EQ(Load().ERClinAssessRate(), "");
    // Reads the object filled by the Load() on the line before; no second load is needed.
    EXPECT_EQ(Parameters().NewCSlipFormat(), "00000");
}

TEST_F(clsParametersTest, NumbersRoundHalfToEvenAndEmptyKeepsTheDefault)
{
    struct Case
    {
        const char* key;
        const char* value;
        int expected;
        // A plain function pointer is enough, because the lambdas below capture nothing and
        // convert to it.
        int (*read)(const P&);
    };
    // Converting to int gives the 16-bit and 32-bit getters one common signature, so all cases fit
    // in a single table.
    const auto systolic = [](const P& p) { return int(p.SystolicMax()); };
    const auto portable = [](const P& p) { return int(p.PortableAmount()); };
    const auto diastolic = [](const P& p) { return int(p.DiastolicMin()); };
    // 40000 is accepted for RadioPortableAmount, which is 32-bit. The same number is too large for
    // the 16-bit SystolicMax and appears as an overflow in the next test.
    const Case cases[] = {{"SystolicMax", "250", 250, systolic},
                          {"SystolicMax", "150.5", 150, systolic},
                          {"SystolicMax", "151.5", 152, systolic},
                          {"SystolicMax", "", 300, systolic},
                          {"DiastolicMin", "-40", -40, diastolic},
                          {"RadioPortableAmount", "150", 150, portable},
                          {"RadioPortableAmount", "", 100, portable},
                          {"RadioPortableAmount", "40000", 40000, portable}};
    for (const auto& c : cases) {
        ClearRows();
        AddRow(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        EXPECT_EQ(c.read(Load()), c.expected) << c.key << " = '" << c.value << "'";
    }
    EXPECT_EQ(box.Count(), 0);
}

// A bad number ends the load: rows handled before it stay, later rows are not read.
TEST_F(clsParametersTest, BadNumberShowsTheErrorBoxAndStopsTheLoad)
{
    struct Case
    {
        const char* key;
        const char* value;
        // Only the description; ErrorBoxText() adds the rest of the prompt.
        const char* message;
    };
    // A single blank is a type mismatch, although an empty value is accepted. The overflow values
    // lie outside their ranges: 40000 is above 32767, -32769 is one below the 16-bit minimum of
    // -32768, and 3000000000 is above 2147483647.
    const Case cases[] = {{"SystolicMax", "abc", "Type mismatch"},
                          {"SystolicMax", " ", "Type mismatch"},
                          {"SystolicMax", "40000", "Overflow"},
                          {"DiastolicMin", "-32769", "Overflow"},
                          {"RadioPortableAmount", "3000000000", "Overflow"}};
    for (const auto& c : cases) {
        ClearRows();
        // Prompts from the previous case would otherwise be counted too, and the check for exactly
        // one would fail from the second case on.
        box.Clear();
        // Row order carries the test: this row comes before the bad number and must take effect,
        // while the two rows after it must not. Both later rows would change a default if they
        // were read.
        AddRow(QStringLiteral("ERShowCF4"), QStringLiteral("1"));
        AddRow(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        AddRow(QStringLiteral("ERPrintCF4"), QStringLiteral("1"));
        AddRow(QStringLiteral("ERRequireDoctors"), QStringLiteral("0"));
        // The load returns normally even when it fails; the prompt is the only sign of the error
        // that is checked here.
        const P& p = Load();
        // ASSERT is needed because the next lines take the first recorded prompt, which does not
        // exist if the count is zero.
        ASSERT_EQ(box.Count(), 1) << c.key << " = '" << c.value << "'";
        EXPECT_EQ(box.All().front().prompt, ErrorBoxText(QString::fromLatin1(c.message)));
        EXPECT_EQ(box.All().front().title, "Notification");
        EXPECT_TRUE(p.ShowCF4());
        EXPECT_FALSE(p.NursePrintCF4());
        EXPECT_TRUE(p.RequireDoctors());
        // The rejected number leaves its property at the default, so no cut-off or wrapped value
        // is stored.
        EXPECT_EQ(p.SystolicMax(), 300);
        EXPECT_EQ(p.DiastolicMin(), 0);
        EXPECT_EQ(p.PortableAmount(), 100);
    }
}

// A "1" switches the flag on and a "0" does nothing, so the order of the rows does not matter.
// This differs from ERClinAssessRate, where the last row wins.
TEST_F(clsParametersTest, TwoRowsOfOneFlagLeaveItOnInEitherOrder)
{
    for (const bool oneFirst : {false, true}) {
        ClearRows();
        // When oneFirst is false the rows are "0" then "1"; when it is true they are "1" then "0".
        AddRow(QStringLiteral("ERShowCF4"), oneFirst ? QStringLiteral("1") : QStringLiteral("0"));
        AddRow(QStringLiteral("ERShowCF4"), oneFirst ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_TRUE(Load().ShowCF4());
    }
}

// The first load moves a flag, a text, a number and a requirement away from their defaults. The
// second must bring all four back, although no accepted row mentions them any more.
TEST_F(clsParametersTest, EveryLoadStartsFromTheDefaults)
{
    AddRow(QStringLiteral("ERShowCF4"), QStringLiteral("1"));
    AddRow(QStringLiteral("DefaultDosage"), QStringLiteral("OD"));
    AddRow(QStringLiteral("SystolicMax"), QStringLiteral("250"));
    AddRow(QStringLiteral("ERRequireServices"), QStringLiteral("0"));
    Load();
    // Guards the rest of the test: if the first load had changed nothing, finding defaults
    // afterwards would prove nothing.
    ASSERT_TRUE(Parameters().ShowCF4());
    // The settings are withdrawn in two ways: this row stays but loses its status, and the next
    // statement deletes the others.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET status = '0' WHERE Field = 'ERShowCF4'"));
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field <> 'ERShowCF4'"));
    const P& p = Load();
    EXPECT_FALSE(p.ShowCF4());
    EXPECT_EQ(p.DefaultDosage(), "PRN");
    EXPECT_EQ(p.SystolicMax(), 300);
    EXPECT_TRUE(p.RequireServices());
}

TEST_F(clsParametersTest, NoConnectionOrNoTableShowsTheErrorBoxOnceAndKeepsDefaults)
{
    AddRow(QStringLiteral("ERShowCF4"), QStringLiteral("1"));
    AddRow(QStringLiteral("ERRequireDoctors"), QStringLiteral("0"));
    // Loads once while connected so that both flags leave their defaults. The failing load must
    // then reset them, not merely keep the old values.
    Load();
    db.Disconnect();
    const P& p = Load();
    // Exactly one prompt: the failure is not reported again for each setting.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt, ErrorBoxText("Operation is not allowed when the object is closed."));
    EXPECT_FALSE(p.ShowCF4());
    EXPECT_TRUE(p.RequireDoctors());
    EXPECT_EQ(p.ERHeightUnit(), "cm.");
}

// Two failures at different moments: a missing table fails even without rows, while a missing
// column is noticed only when a row is read.
TEST_F(clsParametersTest, MissingTableOrColumnShowsTheErrorBox)
{
    db.Exec(QStringLiteral("DROP TABLE STATION..tbNurseSetup"));
    Load();
    EXPECT_EQ(box.Count(), 1);

    // A table without the value column fails at its first row, not before.
    db.Exec(QStringLiteral("CREATE TABLE STATION..tbNurseSetup (Field TEXT, status TEXT)"));
    box.Clear();
    Load();
    // With no rows, the value column is never asked for, so the load ends quietly.
    EXPECT_EQ(box.Count(), 0);
    // Written as direct SQL because AddRow() names the value column, which this table does not
    // have.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, status) VALUES ('ERShowCF4', '1')"));
    Load();
    // The count was still zero after the empty table, so this prompt comes from the load that met
    // the row.
    EXPECT_EQ(box.Count(), 1);
}

// Keeps the demo data and the key table in step in both directions. It uses plain TEST because it
// opens its own database with demo content instead of the fixture's.
TEST(clsParametersDemo, DemoSettingsHoldEveryDocumentedKeyOnce)
{
    TestDb demo(TestDb::Content::Demo);
    // Seeded with the one key that kDocumentedKeys leaves out, since the demo data is expected to
    // hold it too.
    QSet<QString> documented{QStringLiteral("ERRequireRadioReason")};
    for (const DocumentedKey& k : kDocumentedKeys)
        documented.insert(QString::fromLatin1(k.key));
    // Status is selected, not filtered on, so a demo row with another status is reported instead
    // of silently skipped.
    db::Recordset rs = demo.Own().open(QStringLiteral("SELECT Field, status FROM STATION..tbNurseSetup"));
    QSet<QString> stored;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString key = rs.Text(QStringLiteral("Field"));
        EXPECT_TRUE(documented.contains(key)) << key.toStdString();
        // Has to run before the insert below, because the set would swallow a repeated key without
        // a trace.
        EXPECT_FALSE(stored.contains(key)) << key.toStdString();
        EXPECT_EQ(rs.Text(QStringLiteral("status")), "1");
        stored.insert(key);
    }
    // The loop has shown that stored keys are documented, so equal sizes mean that the two sets
    // are the same. A smaller stored set means a key was forgotten in the demo data.
    EXPECT_EQ(stored.size(), documented.size()) << "a documented key has no demo row";
}

} // namespace
