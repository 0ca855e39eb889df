/*
 * Decides whether a click that would order exams may go on, and tells the user why when it may
 * not. RunRequestGate puts its questions in a fixed order and ends at the first refusal, so a
 * click brings up at most one reason and the later look-ups are not run. The cash basis of the
 * other departments is tested apart, by OthersCashBasisRefused, with the texts in kOthers.
 * DbRequestGateLookups answers the questions for the one visit number it was built with.
 */
#include "chart/orders/RequestGate.h"

#include "components/PatientSearch.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/PatientChecks.h"
#include "ui/MsgBox.h"

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");
// The cash-basis message is this start, a department's middle part and a closing sentence joined
// without a separator, so the first two parts must end in a blank.
const QString kCashBasisStart = QStringLiteral("The patient's account has been placed under cash basis ");
const QString kBillingStaff =
    QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");

void Tell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kNotification);
}

// The source is tested first because the others list has one text for all its departments. For the
// other two sources any code but LB and US falls through to the Xray text.
QString NoRightText(RequestSource source, const QString& department)
{
    if (source == RequestSource::OthersList)
        return QStringLiteral("Sorry, you don't have access right to request exams.");
    const bool list = source == RequestSource::CommonList;
    if (department == u"LB")
        return list ? QStringLiteral("Sorry, you don't have access right to request laboratory exams.")
                    : QStringLiteral("Sorry, you don't have access right to request Laboratory Exams.");
    if (department == u"US")
        return list ? QStringLiteral("Sorry, you don't have access right to request Ultrasound exams.")
                    : QStringLiteral("Sorry, you don't have access right to Request Ultrasound Exams.");
    return QStringLiteral("Sorry, you don't have access right to Request Xray Exams.");
}

// For the others list the name comes from the click, so the caller must have filled
// departmentName; the common departments have theirs written out here.
QString ClearedText(const RequestGateClick& click)
{
    const QString notify = QStringLiteral("If you have requests to make, notify the Billing staff");
    const QString end = QStringLiteral(" immediately for further instructions.");
    if (click.source == RequestSource::OthersList)
        return QStringLiteral("Patient is already cleared by (") + click.departmentName +
               QStringLiteral(" Department). ") + notify + end;
    if (click.department == u"LB")
        return QStringLiteral("Patient is already cleared by (Laboratory Department). ") +
               QStringLiteral("If you have requests to make, please notify the Billing staff") + end;
    if (click.department == u"US")
        return QStringLiteral("Patient is already cleared by (Ultrasound Department). ") + notify + end;
    return QStringLiteral("Patient is already cleared by (Xray Department). ") + notify + end;
}

QString CashBasisMiddle(RequestSource source, const QString& department)
{
    if (department == u"LB")
        return source == RequestSource::SearchButton
                   ? QStringLiteral("for (Laboratory Charges) by the Billing Officer. ")
                   : QStringLiteral("for ( Laboratory Charges ) by the Billing Officer. ");
    if (department == u"US")
        return QStringLiteral("for ( Ultrasound Charges ) by the Billing Officer. ");
    return QStringLiteral("for ( Xray Charges ) by the Billing Officer. ");
}

// The other departments that have a picker with a cash-basis test of their own.
struct OtherDepartment
{
    const char* code;
    const char* name;   // in the cleared message
    // Null also keeps the admission look-up from being asked for this department.
    const char* middle; // of the cash-basis message; null: no cash-basis test
    // Picks the closing sentence: true refers the patient to Credit & Collection, false to the
    // Billing staff.
    bool creditAndCollection;
};

constexpr OtherDepartment kOthers[] = {
    {"PT", "Physical Therapy", "for ( Physical Therapy Charges ) by the Billing Officer. ", false},
    {"CT", "CT-Scan ", "for ( CT-SCAN Charges ) by the Billing Officer. ", false},
    {"PA", "Pulmonary", "for ( Pulmonary Charges ) by the Billing Officer. ", false},
    {"AU", "Audiometry", "for ( Audiometry Charges ) by the Credit & Collection Officer. ", true},
    {"NU", "Nuclear Medicine", "for ( Nuclear Charges ) by the Billing Officer. ", false},
    {"NE", "Neurology", nullptr, false},
    {"HS", "Heart Station", "for ( Heart Station Charges ) by the Billing Officer. ", false},
    {"MI", "MAGNETIC RESONANCE IMAGING", nullptr, false},
    {"MR", "MAGNETIC RESONANCE IMAGING", nullptr, false},
    {"WC", "CENTRE FOR WOMEN", nullptr, false},
};

// The result points into the constant table, so it stays valid and must not be deleted; null means
// the code is not listed.
const OtherDepartment* FindOther(const QString& code)
{
    for (const OtherDepartment& other : kOthers) {
        if (code == QLatin1String(other.code))
            return &other;
    }
    return nullptr;
}

} // namespace

QString OtherDepartmentName(const QString& code, const QString& itemText)
{
    if (const OtherDepartment* other = FindOther(code))
        return QString::fromLatin1(other->name);
    // The item's name: what stands before the blanks and the code.
    const QString item = itemText.trimmed();
    // Takes the last two characters for the code: "Dental    DN" loses "DN", then the blanks, and
    // leaves "Dental". An item of one character comes back whole, because left() with a negative
    // length returns the full string.
    return item.left(item.size() - 2).trimmed();
}

// The order matters to the user: the right is tested before anything about the patient is
// revealed, and the cash basis comes last. Exceptions from the look-ups are not caught here.
GateOutcome RunRequestGate(const RequestGateClick& click, IRequestGateLookups& lookups)
{
    const bool others = click.source == RequestSource::OthersList;
    // A search button has no list item to untick, so its refusals answer Stop.
    const GateOutcome refused = click.source == RequestSource::SearchButton ? GateOutcome::Stop : GateOutcome::Untick;

    // 1. The right to request.
    if (!lookups.HasRequestRight()) {
        Tell(NoRightText(click.source, click.department), ui::vbInformation);
        return refused;
    }
    // 2. A closed account: told by the check; the item keeps its tick.
    if (lookups.AccountClosed())
        return GateOutcome::Stop;
    // 3. The department has cleared the patient, whether the click ticked or unticked.
    if (lookups.ClearedDepartment(click.department)) {
        Tell(ClearedText(click), ui::vbInformation);
        return refused;
    }
    // 4. A final discharge order was sent.
    if (click.noRequestAfterDischargeOrder && lookups.DischargeNoticeSent()) {
        // On the others list, taking a tick away is refused without a message; the outcome is the
        // same as for a ticked item.
        if (!others || click.ticked)
            Tell(QStringLiteral("Final discharge order was already sent for ") + click.patientName +
                     QStringLiteral(".") + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("You have to revoke the discharge order to send additional requests."),
                 ui::vbCritical);
        return refused;
    }
    // 5. Cash basis of an admission; the other departments test theirs when they open.
    if (!others && click.inPatient && !lookups.AdmissionAllows(click.department)) {
        // The tests run from left to right, so the admission is not looked up for the others list
        // or for an out-patient.
        Tell(kCashBasisStart + CashBasisMiddle(click.source, click.department) + kBillingStaff, ui::vbExclamation);
        return refused;
    }
    return GateOutcome::Pass;
}

// Needs no in-patient flag from the caller: DbRequestGateLookups::AdmissionAllows answers true for
// an out-patient visit, and nothing is refused then.
bool OthersCashBasisRefused(const QString& code, IRequestGateLookups& lookups)
{
    const OtherDepartment* other = FindOther(code);
    if (!other || !other->middle)
        return false;
    if (lookups.AdmissionAllows(code))
        return false;
    // Of the listed departments AU alone takes the Credit & Collection ending.
    const QString last =
        other->creditAndCollection
            ? QStringLiteral("Please refer to Credit & Collection Department for further instructions.")
            : kBillingStaff;
    Tell(kCashBasisStart + QString::fromLatin1(other->middle) + last, ui::vbExclamation);
    return true;
}

bool DbRequestGateLookups::HasRequestRight()
{
    return foundation::CheckUserRight(QStringLiteral("1"));
}

bool DbRequestGateLookups::AccountClosed()
{
    return foundation::Check_AccountClosed(m_idNum, true);
}

bool DbRequestGateLookups::ClearedDepartment(const QString& departmentCode)
{
    return foundation::Check_ClearedDepartment(m_idNum, departmentCode);
}

bool DbRequestGateLookups::DischargeNoticeSent()
{
    return foundation::HasDischargeNotice(m_idNum);
}

bool DbRequestGateLookups::AdmissionAllows(const QString& departmentCode)
{
    // Only an admission has these flags: the chart's own, whatever row the patient list loaded since.
    if (foundation::IsOutPatientVisit(m_idNum) || !foundation::LoadVisitRecord(m_idNum))
        return true;
    // Read after LoadVisitRecord has succeeded, since that call is what brings in this visit's
    // record; swapping the two could test another patient's flags.
    const components::AdmissionRecord& admission = components::PatientSearch().Admission();
    // Pairs each department code with the admission field that holds its flag, so a further
    // department needs one more row. The names do not always match: PA is tested with OkeyRTS.
    static const std::pair<const char*, bool components::AdmissionData::*> flags[] = {
        {"LB", &components::AdmissionData::OkeyLab},
        {"XR", &components::AdmissionData::OkeyXray},
        {"US", &components::AdmissionData::OkeyUltra},
        {"PT", &components::AdmissionData::OkeyPT},
        {"CT", &components::AdmissionData::OkeyCT},
        {"PA", &components::AdmissionData::OkeyRTS},
        {"AU", &components::AdmissionData::OkeyAU},
        {"NU", &components::AdmissionData::OkeyNU},
        {"HS", &components::AdmissionData::OkeyHS},
    };
    for (const auto& [code, flag] : flags) {
        if (departmentCode == QLatin1String(code))
            return admission.*flag;
    }
    // A code without a flag, such as NE or WC, is allowed.
    return true;
}

} // namespace chart
