/*
 * Fills the program-wide settings from the first row of two database tables. Each load resets
 * values, then ReadFirstRow opens a table and passes its row to a reader function, which copies
 * column by column through the Read overloads into G(). A value that cannot be read keeps what it
 * held, so the resets decide what a missing column means. Hospital information is read before
 * nursing settings because both can set ZeroStockCheck. The general load and the case-rate load
 * fill separate sets of fields, and both end by reloading Parameters().
 */
#include "foundation/LoadHospitalSettings.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"

namespace foundation {

namespace {

// One column of the first row; a missing column, a null or an unconvertible value keeps the global.
template <typename T, typename Convert>
void Read(const db::Recordset& rs, const QString& column, T& global, Convert convert)
{
    // The try surrounds a single column, so an ignored failure costs only that value and the
    // reader goes on with the next column.
    try {
        // Tested first so that a column the table does not have is skipped quietly, without going
        // through the exception path, even inside a save.
        if (!rs.HasField(column))
            return;
        // The test is whether the converter returned a value, not what the value is: a converted
        // false or 0 still overwrites the global.
        if (const auto value = convert(rs.Value(column)))
            global = *value;
    } catch (const std::exception&) {
        // the read fails: the global keeps its value
        IgnoreOutsideSave();
    }
}

// The three-argument overloads choose the converter from the type of the global. A field of
// another type, such as int, does not compile here until it gets an overload or is read with an
// explicit converter.
void Read(const db::Recordset& rs, const QString& column, bool& global)
{
    Read(rs, column, global, text::ToFlag);
}

void Read(const db::Recordset& rs, const QString& column, QString& global)
{
    Read(rs, column, global, text::ToText);
}

void Read(const db::Recordset& rs, const QString& column, qint16& global)
{
    Read(rs, column, global, text::ToInteger16);
}

// Doubles are converted as rates; a double that is not a rate needs the four-argument form with
// its own converter.
void Read(const db::Recordset& rs, const QString& column, double& global)
{
    Read(rs, column, global, text::ToRate);
}

// Upper case first, then only the blanks at both ends go (tabs stay, as the original's Trim left them).
std::optional<QString> ClientCode(const QVariant& v)
{
    // No text means no result, and Read then leaves the former client code in place. Otherwise "
    // abc " becomes "ABC", the form in which the code is compared with fixed site codes.
    const auto code = text::ToText(v);
    if (!code)
        return std::nullopt;
    return text::TrimBlanks(code->toUpper());
}

// "" & value: a null gives the empty text.
std::optional<QString> TextOrEmpty(const QVariant& v)
{
    // This always returns a value, so Read overwrites the global even when the conversion yields
    // nothing. With plain ToText the global would keep its former text in that case.
    return text::ToText(v).value_or(QString());
}

// Values with a reset value start every load from it; the others keep what the last load read.
void ResetLoadedValues(HospitalSettingsGlobals& g)
{
    // Fields read from the hospital row but absent from this list, among them the company name,
    // client code, direct-charging flags, HospitalPrintChargeSlip, HospitalCashStatRate and
    // HospitalMarkUp, survive a load that cannot read them. If the rate was 10 and its column is
    // missing, it stays 10, while HospitalStatCharging falls back to false. A new setting belongs
    // here only if a missing column should mean its default.
    g.HospitalNursePrint = false;
    g.HospitalShowAmount = false;
    g.HospitalShowDischargeNotice = false;
    g.HospitalSupervisorCodeForCancellation = false;
    g.HospitalReasonForCancellation = false;
    g.HospitalOxygenComputationType = 0;
    g.HospitalPastHistoryFreeText = false;
    g.HospitalStatCharging = false;
    g.ZeroStockCheck = false;
    g.HospitalShowSOP = false;
    g.HospitalListCost = false;
    g.HospitalAllowRevoke = false;
    g.HospitalPostChargesIfCashBasis = false;
    g.HospitalCashIfPostCharge = false;
    g.HospitalCompanyPrice = false;
    g.HospitalAllowEditAmount = false;
    g.HospitalAffiliateAccounts = false;
    g.RequireRadiologyReason = false;
    g.HospitalRevokeOtherStation = false;
    g.HospitalPostReturnedMedicines = false;
    g.HospitalAllowZeroDoctorFee = false;
    g.HospitalVitalSignsAllowIncomplete = false;
    g.HospitalORTechPrint = false;
    g.HospitalSeafarerMode = false;

    // Every field that ReadNursingSettings fills is reset, so nothing from an earlier nursing row
    // carries over.
    g.NursingAutoStat = false;
    g.NursingDefaultRemarks.clear();
    g.NursingHidePatientType = false;
    g.NursingHideAssessmentEntry = false;
    g.NursingHidePackage = false;
    g.NursingPlainSlipPrint = false;
    g.NursingHideBuildFile = false;
    g.NursingERRegisteredOnly = false;
    g.NursingShowCensusByShift = false;
    g.NursingInternationalRateClass = false;
    // This field is text, so its off state is the word "False" and not an empty string.
    g.NursingShowPrecautions = QStringLiteral("False");
    g.NursingDisableCash = false;
    g.NursingEditOldPatientName = false;
    g.NursingNoSOAOnPending = false;
    g.NursingEditAdmissionTime = false;
    g.NursingRequireDiagnosis = false;
    g.NursingRequireComplaints = false;
    g.NursingRequireVitalSigns = false;
    g.NursingInpatientClearanceOff = false;
    g.NursingNoRequestAfterDischargeOrder = false;
    g.NursingTagForOR = false;
    g.NursingPersonalAsCharge = false;
    g.NursingShowLabAbnormal = false;
    g.NursingSuppliesSellingPriceIn = false;
    g.NursingAppendDrugName = false;
    g.NursingPrintPHCSRequest = false;
    g.NursingAssessmentMaxItems = 0;
    g.NursingUseSearchDialog = false;
    // The one flag that resets to true: without a readable column the classification tag stays
    // disabled. Before the first load it holds the struct's default, false.
    g.NursingNoClassificationTag = true;
    g.NursingVitalSignsAuthorOnly = false;
    g.NursingEditDeleteVitalSigns = false;
    g.NursingORCategoryAuto = false;
}

void ReadHospitalInfo(const db::Recordset& rs, HospitalSettingsGlobals& g)
{
    // The column names are those of the table and often differ from the field names, so the
    // pairing here is the only link between them. A misspelt column raises no error; HasField
    // simply finds nothing and the field keeps its value.
    Read(rs, QStringLiteral("Company"), g.HospitalCompanyName);
    Read(rs, QStringLiteral("Address1"), g.HospitalAddress);
    Read(rs, QStringLiteral("Bygeneric"), g.HospitalDrugListByGeneric);
    Read(rs, QStringLiteral("MTSServerName"), g.HospitalMTSServerName);
    Read(rs, QStringLiteral("IsNursePrint"), g.HospitalNursePrint);
    Read(rs, QStringLiteral("PhoneNum"), g.HospitalPhoneNumber);
    // Needs its own converter, since the String overload would keep the case and the outer blanks.
    Read(rs, QStringLiteral("ClientName"), g.HospitalClientCode, ClientCode);
    Read(rs, QStringLiteral("IsLBDirectCharging"), g.HospitalLabDirectCharging);
    Read(rs, QStringLiteral("IsXRDirectCharging"), g.HospitalXrayDirectCharging);
    Read(rs, QStringLiteral("IsUSDirectCharging"), g.HospitalUltrasoundDirectCharging);
    Read(rs, QStringLiteral("IsCTDirectCharging"), g.HospitalCTDirectCharging);
    Read(rs, QStringLiteral("IsHSDirectCharging"), g.HospitalHeartStationDirectCharging);
    Read(rs, QStringLiteral("IsShowAmount"), g.HospitalShowAmount);
    Read(rs, QStringLiteral("IsPrintChargeSlip"), g.HospitalPrintChargeSlip);
    Read(rs, QStringLiteral("IsShowERDischargeNotice"), g.HospitalShowDischargeNotice);
    Read(rs, QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), g.HospitalSupervisorCodeForCancellation);
    Read(rs, QStringLiteral("IsAllowEntryOfReasonForCancellation"), g.HospitalReasonForCancellation);
    Read(rs, QStringLiteral("PSIOxygenComputationType"), g.HospitalOxygenComputationType);
    Read(rs, QStringLiteral("IsAllowERPastHistoryFreeTextTyping"), g.HospitalPastHistoryFreeText);
    Read(rs, QStringLiteral("isstat"), g.HospitalStatCharging);
    Read(rs, QStringLiteral("CashStatRate"), g.HospitalCashStatRate);
    // Provisional: the nursing row is read later and may replace it. With AllowZeroOnHand true and
    // ERShowZeroOnHand false the result is false; if the second column is missing, true stands.
    Read(rs, QStringLiteral("AllowZeroOnHand"), g.ZeroStockCheck);
    Read(rs, QStringLiteral("IsShowSOP"), g.HospitalShowSOP);
    Read(rs, QStringLiteral("IsListCost"), g.HospitalListCost);
    Read(rs, QStringLiteral("isMarkUp"), g.HospitalMarkUp);
    Read(rs, QStringLiteral("isAllowERRevoke"), g.HospitalAllowRevoke);
    Read(rs, QStringLiteral("isAllowERPostChargesIfCashBasis"), g.HospitalPostChargesIfCashBasis);
    Read(rs, QStringLiteral("isAllowERCashIfPostCharge"), g.HospitalCashIfPostCharge);
    Read(rs, QStringLiteral("isCompanyPrice"), g.HospitalCompanyPrice);
    Read(rs, QStringLiteral("isAllowEditAmount"), g.HospitalAllowEditAmount);
    Read(rs, QStringLiteral("IsQuarlow"), g.HospitalAffiliateAccounts);
    Read(rs, QStringLiteral("blnRequireRadioReason"), g.RequireRadiologyReason);
    Read(rs, QStringLiteral("ERRevokeOtherStation"), g.HospitalRevokeOtherStation);
    Read(rs, QStringLiteral("IsAllowPostReturnMedicinesInER"), g.HospitalPostReturnedMedicines);
    Read(rs, QStringLiteral("AllowZeroMD"), g.HospitalAllowZeroDoctorFee);
    Read(rs, QStringLiteral("VSAllowINC"), g.HospitalVitalSignsAllowIncomplete);
    Read(rs, QStringLiteral("isORTechPrint"), g.HospitalORTechPrint);
    Read(rs, QStringLiteral("Seafarer"), g.HospitalSeafarerMode);
}

void ReadNursingSettings(const db::Recordset& rs, HospitalSettingsGlobals& g)
{
    Read(rs, QStringLiteral("ERClinicalDFSTAT"), g.NursingAutoStat);
    // Uses TextOrEmpty so that a null remark gives an empty text.
    Read(rs, QStringLiteral("ERAutoRemarks"), g.NursingDefaultRemarks, TextOrEmpty);
    Read(rs, QStringLiteral("HideERPatientType"), g.NursingHidePatientType);
    Read(rs, QStringLiteral("HideERAssessmentEntry"), g.NursingHideAssessmentEntry);
    Read(rs, QStringLiteral("HideERPackage"), g.NursingHidePackage);
    Read(rs, QStringLiteral("HideERPreprinted"), g.NursingPlainSlipPrint);
    Read(rs, QStringLiteral("HideERBuildFile"), g.NursingHideBuildFile);
    Read(rs, QStringLiteral("DisableERRegistrationIfOPD"), g.NursingERRegisteredOnly);
    Read(rs, QStringLiteral("ShowERCensusByShift"), g.NursingShowCensusByShift);
    Read(rs, QStringLiteral("ERRateI"), g.NursingInternationalRateClass);
    // The field is a QString, so this picks the text overload and stores the column's text, not a
    // flag.
    Read(rs, QStringLiteral("ShowPrecautions"), g.NursingShowPrecautions);
    Read(rs, QStringLiteral("DisableERCash"), g.NursingDisableCash);
    Read(rs, QStringLiteral("EREnableEditOldPxName"), g.NursingEditOldPatientName);
    Read(rs, QStringLiteral("ERDisableSOAOnPending"), g.NursingNoSOAOnPending);
    Read(rs, QStringLiteral("ERAllowEditAdmTime"), g.NursingEditAdmissionTime);
    Read(rs, QStringLiteral("ERMustDiagnosis"), g.NursingRequireDiagnosis);
    Read(rs, QStringLiteral("ERMustComplaints"), g.NursingRequireComplaints);
    Read(rs, QStringLiteral("ERMustVSRegistration"), g.NursingRequireVitalSigns);
    Read(rs, QStringLiteral("ERHideClearanceIn"), g.NursingInpatientClearanceOff);
    Read(rs, QStringLiteral("NoRequestingAfterFinalNotice"), g.NursingNoRequestAfterDischargeOrder);
    Read(rs, QStringLiteral("TagforOR"), g.NursingTagForOR);
    Read(rs, QStringLiteral("ERPersonalAsCharge"), g.NursingPersonalAsCharge);
    Read(rs, QStringLiteral("ShowLBAbnormal"), g.NursingShowLabAbnormal);
    Read(rs, QStringLiteral("ERSuppliesSellingPriceIn"), g.NursingSuppliesSellingPriceIn);
    Read(rs, QStringLiteral("ERShowZeroOnHand"), g.ZeroStockCheck); // wins over AllowZeroOnHand when readable
    Read(rs, QStringLiteral("AppendDrugDescCharge"), g.NursingAppendDrugName);
    Read(rs, QStringLiteral("PrintPHCSRequest"), g.NursingPrintPHCSRequest);
    Read(rs, QStringLiteral("AssessmentMaxItems"), g.NursingAssessmentMaxItems);
    Read(rs, QStringLiteral("UseMasterSearchPx"), g.NursingUseSearchDialog);
    // A readable false here is what turns off the true set by ResetLoadedValues.
    Read(rs, QStringLiteral("DisableERClassificationTag"), g.NursingNoClassificationTag);
    Read(rs, QStringLiteral("EditVSByAuthor"), g.NursingVitalSignsAuthorOnly);
    Read(rs, QStringLiteral("AllowEditDeleteVitalSigns"), g.NursingEditDeleteVitalSigns);
    Read(rs, QStringLiteral("ORCategoryAuto"), g.NursingORCategoryAuto);
}

void ReadCaseRateHospital(const db::Recordset& rs, HospitalSettingsGlobals& g)
{
    // None of these fields is touched by LoadHospitalSettings; they change only through
    // LoadHBPSSettings, which clears them first.
    Read(rs, QStringLiteral("MultipleDxNurseCaseRate"), g.HospitalMultipleDoctorsCaseRate);
    Read(rs, QStringLiteral("UseICDNurseDischarge"), g.HospitalICDDischarge);
    Read(rs, QStringLiteral("IsAutoSavingOfDischargeOrderDateTime"), g.HospitalAutoDischargeOrderTime);
    Read(rs, QStringLiteral("ERClearFinalDiag"), g.HospitalRequireFinalDiagnosis);
    Read(rs, QStringLiteral("RequireCaseRateTag"), g.HospitalRequireCaseRateTag);
    Read(rs, QStringLiteral("RequireNurseMedicalFee"), g.HospitalRequireProfessionalFees);
    Read(rs, QStringLiteral("IsAllowBillingCheckListEntry"), g.HospitalBillingChecklistEntry);
}

void ReadCaseRateNursing(const db::Recordset& rs, HospitalSettingsGlobals& g)
{
    // Same rule as for the hospital half: LoadHBPSSettings has already set these three to false,
    // so a column that cannot be read leaves its setting off.
    Read(rs, QStringLiteral("ERDOrderCaseRate"), g.NursingCaseRateDischargeOrder);
    Read(rs, QStringLiteral("PHICOneDay"), g.NursingPhilHealthOneDay);
    Read(rs, QStringLiteral("ERSaveButtonDischargeOrder"), g.NursingDischargeOrderSaveButton);
}

// Reads the first row of a one-row table; a failed open or an empty table reads nothing.
void ReadFirstRow(const QString& sql, void (*read)(const db::Recordset&, HospitalSettingsGlobals&))
{
    // Covers the open and the whole reader. An exception that leaves Read during a save lands here
    // as well, and IgnoreOutsideSave decides again whether it goes on to the caller.
    try {
        // Db() throws when the shared connection is missing or closed, so that case ends in the
        // same handler as a failed query.
        const db::Recordset rs = Db().open(sql);
        // Without this check an empty table would send every column read to a row that does not
        // exist. G() is passed as its HospitalSettingsGlobals base, so the readers see only the
        // loaded settings.
        if (!rs.IsEmpty())
            read(rs, G());
    } catch (const std::exception&) {
        // no connection or no table: every value stays as it is
        IgnoreOutsideSave();
    }
}

} // namespace

void LoadHospitalSettings()
{
    // The reset must come before both reads, or it would wipe what they loaded. When a failure
    // raises during a save, the values have already been reset and are not restored.
    ResetLoadedValues(G());
    // Select * names no column, so a database that lacks some of them still opens the table and
    // Read skips the missing ones. The order of the two reads matters for ZeroStockCheck.
    ReadFirstRow(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"), ReadHospitalInfo);
    ReadFirstRow(QStringLiteral("Select * from STATION..tbNursing_Settings"), ReadNursingSettings);
    // Not inside a try: an exception from here reaches the caller, whereas LoadHBPSSettings passes
    // it to IgnoreOutsideSave.
    Parameters().LoadParameters();
}

void LoadHBPSSettings()
{
    HospitalSettingsGlobals& g = G();
    // Read keeps the old value when a column is missing, so all ten flags are cleared first;
    // otherwise a setting from an earlier load would stay on.
    g.HospitalMultipleDoctorsCaseRate = false;
    g.HospitalICDDischarge = false;
    g.HospitalAutoDischargeOrderTime = false;
    g.HospitalRequireFinalDiagnosis = false;
    g.HospitalRequireCaseRateTag = false;
    g.HospitalRequireProfessionalFees = false;
    g.HospitalBillingChecklistEntry = false;
    g.NursingCaseRateDischargeOrder = false;
    g.NursingPhilHealthOneDay = false;
    g.NursingDischargeOrderSaveButton = false;
    // The same tables are opened again with other readers, so this load does not depend on
    // LoadHospitalSettings having run and leaves that function's values alone.
    ReadFirstRow(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"), ReadCaseRateHospital);
    ReadFirstRow(QStringLiteral("Select * from STATION..tbNursing_Settings"), ReadCaseRateNursing);
    try {
        Parameters().LoadParameters();
    } catch (const std::exception&) {
        // errors are ignored here; the settings keep what the last load read
        IgnoreOutsideSave();
    }
}

} // namespace foundation
