/*
 * Decides whether a chart command may go ahead for a visit, and tells the user why when it may
 * not. Each gate takes the visit, a set of settings and an IGateLookups, asks its questions in a
 * fixed order and stops at the first refusal. DbGateLookups answers those questions from the
 * database, the loaded visit record and two callbacks supplied by its creator. Because the gates
 * reach patient data mainly through the interface, the rules stay apart from the way the answers
 * are read.
 */
#include "chart/DepartmentGates.h"

#include "chart/ChartHeader.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "ui/MsgBox.h"

namespace chart {

namespace {

const QString kTitle = QStringLiteral("Notification");

void Tell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kTitle);
}

void PharmacyCleared()
{
    Tell(QStringLiteral("Patient is already cleared by (Pharmacy Department). ") +
             QStringLiteral("If you have requests to make, notify the Billing staff") +
             QStringLiteral(" immediately for further instructions."),
         ui::vbInformation);
}

void SupplyCleared()
{
    Tell(QStringLiteral("Patient is already cleared by (Central Supply Department). ") +
             QStringLiteral("If you have requests to make, please notify the Billing staff") +
             QStringLiteral(" immediately for further instructions."),
         ui::vbInformation);
}

void ERCleared()
{
    Tell(QStringLiteral("Patient is already cleared by (ER Department). ") +
             QStringLiteral("If you have charges to make, notify the Billing staff") +
             QStringLiteral(" immediately for further instructions."),
         ui::vbInformation);
}

void OrderSent(const QString& patientName)
{
    Tell(QStringLiteral("Final discharge order was already sent for ") + patientName + QStringLiteral(".") +
             QStringLiteral("\r\n\r\n") +
             QStringLiteral("You have to revoke the discharge order to send additional requests."),
         ui::vbCritical);
}

void CashBasis(const QString& department)
{
    Tell(QStringLiteral("The patient's account has been placed under cash basis ") + department +
             QStringLiteral("by the Billing Officer. ") +
             QStringLiteral(
                 "Please advise the patient/watcher to see the Billing staff immediately for further instructions."),
         ui::vbExclamation);
}

// Account, department clearance and (when the setting asks) a sent discharge order.
bool AccountAndClearance(const GateVisit& visit,
                         const GateSettings& settings,
                         IGateLookups& lookups,
                         const QString& department,
                         void (*cleared)())
{
    // This refusal shows no message here, unlike the two that follow.
    if (lookups.AccountClosed())
        return false;
    // The department code and the notice come in as a pair, so a caller must pass the notice that
    // names the same department, as "PH" with PharmacyCleared.
    if (lookups.ClearedDepartment(department)) {
        cleared();
        return false;
    }
    // The setting is tested first, so the discharge notice isn't looked up at sites that don't use
    // the rule.
    if (settings.NoRequestAfterDischargeOrder && lookups.DischargeNoticeSent()) {
        OrderSent(visit.patientName);
        return false;
    }
    return true;
}

} // namespace

// Copies the values from the globals and the parameters into one snapshot. Later changes to either
// aren't seen until this is called again, which ERCashBasis relies on to refresh a gate's
// settings.
GateSettings GateSettings::Current()
{
    const foundation::Globals& g = foundation::G();
    const foundation::clsParameters& p = foundation::Parameters();
    GateSettings s;
    s.NoRequestAfterDischargeOrder = g.NursingNoRequestAfterDischargeOrder;
    s.DisableCash = g.NursingDisableCash;
    s.CaseRateDischargeOrder = g.NursingCaseRateDischargeOrder;
    s.DischargeOrderSaveButton = g.NursingDischargeOrderSaveButton;
    s.InpatientClearanceOff = g.NursingInpatientClearanceOff;
    s.CashIfPostCharge = g.HospitalCashIfPostCharge;
    s.PostChargesIfCashBasis = g.HospitalPostChargesIfCashBasis;
    s.HBPSDoctorAccess = p.HBPSDoctorAccess();
    s.InpatientViewOnly = p.InpatientViewOnly();
    s.EnableDischargeOrderOPD = p.EnableDischargeOrderOPD();
    return s;
}

bool PharmacyButtonGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups)
{
    if (!AccountAndClearance(visit, settings, lookups, QStringLiteral("PH"), PharmacyCleared))
        return false;
    // This is a notice and not a refusal: the gate still returns true after showing it.
    if (lookups.PatientsOwnMedicines())
        Tell(QStringLiteral("Records indicate that this medicine is already under patient's medicine."),
             ui::vbInformation);
    return true;
}

namespace {

// The medicines gates of F6 and of the pharmacy menu differ only in how their cash-basis notice
// names the department.
bool MedicinesGate(const GateVisit& visit,
                   const GateSettings& settings,
                   IGateLookups& lookups,
                   const QString& cashBasisDepartment)
{
    if (!AccountAndClearance(visit, settings, lookups, QStringLiteral("PH"), PharmacyCleared))
        return false;
    // The cash-basis flag is asked for in-patients only, and an out-patient passes once account
    // and clearance are in order.
    if (visit.inPatient && !lookups.AdmissionAllows(QStringLiteral("PH"))) {
        CashBasis(cashBasisDepartment);
        return false;
    }
    return true;
}

} // namespace

bool RequestMedicinesGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups)
{
    return MedicinesGate(visit, settings, lookups, QStringLiteral("for (Pharmacy Charges) "));
}

bool PharmacyMenuGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups)
{
    return MedicinesGate(visit, settings, lookups, QStringLiteral("for ( Pharmacy Charges ) "));
}

bool CentralSupplyGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups)
{
    if (!AccountAndClearance(visit, settings, lookups, QStringLiteral("CS"), SupplyCleared))
        return false;
    // The same rule as for medicines, read from the supply flag: an admission without it is
    // refused with the cash-basis notice.
    if (visit.inPatient && !lookups.AdmissionAllows(QStringLiteral("CS"))) {
        CashBasis(QStringLiteral("for ( Central Supply Charges ) "));
        return false;
    }
    return true;
}

// Unlike the other department gates, this one checks the clearance before the account, so a
// cleared visit on a closed account gets the ER notice. It doesn't look at a sent discharge order.
bool PostChargesGate(const GateVisit& visit, const GateSettings& given, IGateLookups& lookups)
{
    // A copy is needed because ERCashBasis may overwrite the settings it is given, and the
    // caller's set is const.
    GateSettings settings = given;
    if (lookups.ClearedDepartment(QStringLiteral("ER"))) {
        ERCleared();
        return false;
    }
    if (lookups.AccountClosed())
        return false;
    // DisableCash skips both cash rules. It is read from the settings as passed in, before
    // ERCashBasis can replace them.
    if (!settings.DisableCash) {
        if (lookups.ERCashBasis(settings)) {
            CashBasis(QStringLiteral("for ( ER Charges ) "));
            return false;
        }
        // PostChargesIfCashBasis is read after ERCashBasis, so a refreshed value counts. An
        // out-patient with rate type "A" is refused while it is false and passes when it is true.
        if (IsOutPatientVisit(visit.idNum) && lookups.OPDRateType() == u"A" && !settings.PostChargesIfCashBasis) {
            Tell(QStringLiteral("The patient's OPD registration is tag as OPD Cash. ") +
                     QStringLiteral("Please use the Cash Assessment Entry option to enter charges."),
                 ui::vbExclamation);
            return false;
        }
    }
    return true;
}

// Returns the window to open, or None when the order must not be sent. Pending requests are
// checked first, then a pending admission, and the choice between the plain and the case-rate
// window comes last.
DischargeOrderWindow DischargeOrderGate(DischargeOrderVariant variant,
                                        const GateVisit& visit,
                                        const GateSettings& settings,
                                        IGateLookups& lookups)
{
    // With this setting on, pending requests aren't checked here at all. With it off, the list is
    // asked for with reload set to true.
    if (!settings.DischargeOrderSaveButton) {
        switch (lookups.PendingRequests(true)) {
        case PendingAnswer::None:
            break;
        case PendingAnswer::Some:
            Tell(QStringLiteral("You can`t send discharge order at this time. There are still pending requests."),
                 ui::vbInformation);
            return DischargeOrderWindow::None;
        case PendingAnswer::Unknown:
            // A failed read is not "nothing pending".
            Tell(QStringLiteral("You can`t send discharge order at this time. "
                                "The pending requests of the patient could not be read."),
                 ui::vbInformation);
            return DischargeOrderWindow::None;
        }
    }
    // Only the button variant on an out-patient visit asks about a pending admission; the other
    // cases skip the query.
    if (variant == DischargeOrderVariant::Button && !visit.inPatient && lookups.PendingERAdmitting()) {
        Tell(
            QStringLiteral("Sorry, can't send discharge order for the patient. A pending admission request was found."),
            ui::vbInformation);
        return DischargeOrderWindow::None;
    }
    if (!settings.CaseRateDischargeOrder)
        return DischargeOrderWindow::Plain;
    // The case-rate window judges the user by ValidatedUserID: only this order's sign-in counts.
    foundation::G().ValidatedUserID.clear();
    // The sign-in is asked for only when HBPSDoctorAccess is on, and it has to follow the clearing
    // above or its result would be wiped. An answer that is empty or only spaces opens no window.
    if (settings.HBPSDoctorAccess && lookups.SignIn().trimmed().isEmpty())
        return DischargeOrderWindow::None;
    return DischargeOrderWindow::CaseRate;
}

DbGateLookups::DbGateLookups(const GateVisit& visit,
                             std::function<PendingAnswer(bool reload)> pending,
                             std::function<QString()> signIn)
    : m_visit(visit)
    , m_pending(std::move(pending))
    , m_signIn(std::move(signIn))
{}

bool DbGateLookups::AccountClosed()
{
    return foundation::Check_AccountClosed(m_visit.idNum, true);
}

bool DbGateLookups::ClearedDepartment(const QString& departmentCode)
{
    return foundation::Check_ClearedDepartment(m_visit.idNum, departmentCode);
}

bool DbGateLookups::DischargeNoticeSent()
{
    return foundation::HasDischargeNotice(m_visit.idNum);
}

bool DbGateLookups::PatientsOwnMedicines()
{
    return foundation::Check_PatientsMed(m_visit.idNum);
}

// Replaces the caller's whole settings object, not just the cash fields. The check runs first, so
// whatever it changes in the globals is part of the new snapshot.
bool DbGateLookups::ERCashBasis(GateSettings& settings)
{
    const bool cashBasis = foundation::Check_ERCashBasis(m_visit.idNum);
    settings = GateSettings::Current();
    return cashBasis;
}

QString DbGateLookups::OPDRateType()
{
    return foundation::GetOPDRateType(m_visit.idNum.trimmed());
}

// True when at least one matching row exists. A NULL record status counts the same as a blank one,
// and the two values fill the question marks in order: hospital number, then visit number.
bool DbGateLookups::PendingERAdmitting()
{
    // Read so that a failure stops the order instead of passing for "no request".
    return !foundation::Db()
                .open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbER_Admitting_Communication "
                                     "WHERE HospNum = ? and OPDIDnum = ? and isnull(recordstatus,'') = ''"),
                      {m_visit.hospNum, m_visit.idNum})
                .IsEmpty();
}

bool DbGateLookups::AdmissionAllows(const QString& departmentCode)
{
    // Only an admission has these flags: the chart's own, whatever row the patient list loaded since.
    if (foundation::IsOutPatientVisit(m_visit.idNum) || !foundation::LoadVisitRecord(m_visit.idNum))
        return true;
    // The flags are read from the shared admission record, so LoadVisitRecord above has to run
    // first to bring in this visit.
    components::AdmissionRecord& admission = components::PatientSearch().Admission();
    // Only "CS" selects the supply flag; any other code reads the pharmacy one. A new department
    // therefore needs its own case here.
    return departmentCode == u"CS" ? admission.OkeyCS : admission.OkeyPH;
}

PendingAnswer DbGateLookups::PendingRequests(bool reload)
{
    // Without a callback the answer is Unknown, which DischargeOrderGate refuses just as it does a
    // failed read.
    return m_pending ? m_pending(reload) : PendingAnswer::Unknown;
}

QString DbGateLookups::SignIn()
{
    // Without a callback the empty text counts as no sign-in, so a gate that requires one refuses.
    return m_signIn ? m_signIn() : QString();
}

} // namespace chart
