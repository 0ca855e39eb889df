/*
 * Decides from a visit's account basis whether the cash-assessment window may open, and which
 * request controls of the chart stay enabled. Both decisions take the patient kind from the visit
 * number, then combine the settings with answers from a lookup interface. The gate shows its own
 * message when it refuses, so a caller just stops. The enabling rule touches no widget: it returns
 * states in which an empty value means "leave as is", plus one shared reason. The database lookups
 * load the visit record again before reading its department flags.
 */
#include "chart/CashAssessmentGate.h"

#include "chart/ChartHeader.h"
#include "components/PatientSearch.h"
#include "foundation/PatientChecks.h"
#include "foundation/PricingLookups.h"
#include "ui/MsgBox.h"

#include <algorithm>
#include <initializer_list>

namespace chart {

bool CashAssessmentGate(const QString& idNum, const GateSettings& given, IGateLookups& lookups)
{
    // A working copy, because the cash-basis question may reload the settings; CashIfPostCharge
    // must be read from this copy, after that call.
    GateSettings settings = given;
    const bool admission = !IsOutPatientVisit(idNum);
    // Asked for every visit; for an admission it reloads the settings read below.
    const bool cashBasis = lookups.ERCashBasis(settings);
    if (admission && !cashBasis && !settings.CashIfPostCharge) {
        ui::MsgBox(QStringLiteral("The patient's account has not been placed under cash basis ") +
                       QStringLiteral("\r\n") +
                       QStringLiteral(" for ( ER Charges ). Please use the Post Charges Option to enter charges."),
                   ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Notification"));
        return false;
    }
    const QString rateType = lookups.OPDRateType();
    // An out-patient visit with rate type "A" passes; with another type it passes only when
    // CashIfPostCharge is on.
    if (!admission && rateType != u"A" && !settings.CashIfPostCharge) {
        ui::MsgBox(QStringLiteral("The patient's OPD registration is tag as OPD Charge. ") + QStringLiteral("\r\n") +
                       QStringLiteral(" Please use the Post Charges Option to enter charges."),
                   ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Notification"));
        return false;
    }
    return true;
}

const QString kCashBasisOffReason = QStringLiteral(
    "Cash basis: this visit has no charge account, so its requests go through \"CASH Assessment Entry\".");
const QString kAdmissionOffReason =
    QStringLiteral("The admission's account is closed to charges of this department (cash basis).");

RequestButtonStates
RequestButtonEnabling(const QString& idNum, const GateSettings& settings, IRequestButtonLookups& lookups)
{
    RequestButtonStates states;
    // All states are still empty here, so the caller changes no control.
    if (settings.DisableCash)
        return states;
    const bool admission = !IsOutPatientVisit(idNum);
    if (!settings.CashIfPostCharge) {
        if (admission) {
            // Asked even when InpatientViewOnly keeps the flags from being used; the five
            // department states then stay empty and only the others list gets a value.
            const AdmissionCharging charging = lookups.RefreshAdmission();
            if (!settings.InpatientViewOnly) {
                states.offReason = kAdmissionOffReason;
                states.laboratory = charging.lab;
                states.xray = charging.xray;
                states.ultra = charging.ultra;
                states.pharmacy = charging.pharmacy;
                states.supply = charging.supply;
            }
        } else {
            lookups.RefreshOutPatient();
            const bool charge = lookups.OPDRateType() != u"A";
            if (!charge)
                states.offReason = kCashBasisOffReason;
            states.laboratory = states.xray = states.ultra = charge;
            states.pharmacy = states.supply = charge;
        }
        states.others = lookups.OPDRateType() != u"A";
        // The earlier reason wins: an admission whose rate type is "A" turns the others list off
        // but keeps the admission's reason set above.
        if (!*states.others && states.offReason.isEmpty())
            states.offReason = kCashBasisOffReason;
    }
    if (settings.PostChargesIfCashBasis) {
        states.offReason.clear();
        states.laboratory = states.xray = states.ultra = states.others = true;
        states.pharmacy = states.supply = true;
        // The in-patient test is the chart's own visit, not the patient list's option.
        if (admission && settings.InpatientViewOnly)
            states.pharmacy = states.supply = false;
    }
    // A reason only where the rule turned something off.
    const bool anyOff = std::ranges::any_of(
        std::initializer_list<std::optional<bool>>{
            states.laboratory, states.xray, states.ultra, states.others, states.pharmacy, states.supply},
        [](const std::optional<bool>& on) { return on == false; });
    // The reason was set before it was known whether a flag was false. An empty state does not
    // count as off, since an empty optional never equals false.
    if (!anyOff)
        states.offReason.clear();
    return states;
}

// When the visit record cannot be loaded, the default flags come back, all true, so no department
// is turned off for that admission.
AdmissionCharging DbRequestButtonLookups::RefreshAdmission()
{
    // The chart's own admission, whatever row the patient list loaded since.
    if (!foundation::LoadVisitRecord(m_idNum))
        return {};
    components::AdmissionRecord& admission = components::PatientSearch().Admission();
    return {admission.OkeyLab, admission.OkeyXray, admission.OkeyUltra, admission.OkeyPH, admission.OkeyCS};
}

void DbRequestButtonLookups::RefreshOutPatient()
{
    foundation::LoadVisitRecord(m_idNum);
}

QString DbRequestButtonLookups::OPDRateType()
{
    return foundation::GetOPDRateType(m_idNum.trimmed());
}

} // namespace chart
