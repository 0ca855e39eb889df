#pragma once

#include <QString>

#include <functional>

// The checks the chart runs before it opens a department's request, charge or discharge-order
// window for its patient. Each gate stops at its first refusal, shows that refusal (information,
// warning or critical box titled "Notification") and writes nothing. Look-up failures are raised
// to the caller's handler.
namespace chart {

// The chart patient as the gates see it: read from the chart's header when the action runs.
struct GateVisit
{
    QString idNum;   // visit or admission number, as shown
    QString hospNum; // hospital number
    QString patientName;
    bool inPatient = false; // from the visit number (an ER/OPD visit ends in "B")
};

// Settings the gates and the chart's action keys read, taken when the action runs.
struct GateSettings
{
    bool NoRequestAfterDischargeOrder = false; // NursingNoRequestAfterDischargeOrder
    bool DisableCash = false;                  // NursingDisableCash
    bool CaseRateDischargeOrder = false;       // NursingCaseRateDischargeOrder
    bool DischargeOrderSaveButton = false;     // NursingDischargeOrderSaveButton
    bool InpatientClearanceOff = false;        // NursingInpatientClearanceOff
    bool CashIfPostCharge = false;             // HospitalCashIfPostCharge
    bool PostChargesIfCashBasis = false;       // HospitalPostChargesIfCashBasis
    bool HBPSDoctorAccess = false;
    bool InpatientViewOnly = false;
    bool EnableDischargeOrderOPD = false;

    // The values the program holds now.
    static GateSettings Current();
};

// Whether the visit still has pending requests, as the chart's request-status tab last read it.
enum class PendingAnswer
{
    None,
    Some,
    Unknown // the read failed
};

// The look-ups behind the gates, asked only when a gate reaches them (some reload settings).
class IGateLookups
{
public:
    virtual ~IGateLookups() = default;
    // The account is closed for billing; the look-up tells the user itself.
    virtual bool AccountClosed() = 0;
    virtual bool ClearedDepartment(const QString& departmentCode) = 0;
    virtual bool DischargeNoticeSent() = 0;
    // The admission's medicines are the patient's own.
    virtual bool PatientsOwnMedicines() = 0;
    // The admission is on cash basis for ER charges. The look-up may reload the hospital
    // settings; `settings` then takes the values read.
    virtual bool ERCashBasis(GateSettings& settings) = 0;
    // OPD rate type of the visit ("A": OPD cash), "" when none.
    virtual QString OPDRateType() = 0;
    virtual bool PendingERAdmitting() = 0;
    // The admission may be charged by the department ("PH" or "CS"), as the loaded admission says.
    virtual bool AdmissionAllows(const QString& departmentCode) = 0;
    // Pending requests; `reload` reads the request-status grids again first.
    virtual PendingAnswer PendingRequests(bool reload) = 0;
    // The doctor sign-in; the user id accepted, empty when cancelled or refused.
    virtual QString SignIn() = 0;
};

// The pharmacy button: account, pharmacy clearance, discharge order; the patient's-own-medicines
// notice does not stop it. True: open the pharmacy menu.
bool PharmacyButtonGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups);
// F6, the plain medicine request: as the button, then the pharmacy cash basis of an admission.
bool RequestMedicinesGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups);
// The same gate run by the pharmacy menu's "Request Entry"; its cash-basis notice has the
// menu's wording.
bool PharmacyMenuGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups);
// F7 and the supplies menu.
bool CentralSupplyGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups);
// Post charges: the ER clearance comes before the account.
bool PostChargesGate(const GateVisit& visit, const GateSettings& settings, IGateLookups& lookups);

enum class DischargeOrderVariant
{
    Button,
    Key
};

enum class DischargeOrderWindow
{
    None,     // refused, or the sign-in was cancelled
    CaseRate, // frmHBPSCaseRate
    Plain     // frmHBPS
};

// The discharge-order gate of the button and of F9 (which has no pending-admission check). Both
// ask for the doctor sign-in before the case-rate window when the setting asks for it, so the
// window judges the user who signed in for this order.
DischargeOrderWindow DischargeOrderGate(DischargeOrderVariant variant,
                                        const GateVisit& visit,
                                        const GateSettings& settings,
                                        IGateLookups& lookups);

// The look-ups on the shared connection and the patient-search component. Pending requests and
// the sign-in come from the chart.
class DbGateLookups : public IGateLookups
{
public:
    DbGateLookups(const GateVisit& visit,
                  std::function<PendingAnswer(bool reload)> pending,
                  std::function<QString()> signIn);

    bool AccountClosed() override;
    bool ClearedDepartment(const QString& departmentCode) override;
    bool DischargeNoticeSent() override;
    bool PatientsOwnMedicines() override;
    bool ERCashBasis(GateSettings& settings) override;
    QString OPDRateType() override;
    bool PendingERAdmitting() override;
    bool AdmissionAllows(const QString& departmentCode) override;
    PendingAnswer PendingRequests(bool reload) override;
    QString SignIn() override;

private:
    GateVisit m_visit;
    std::function<PendingAnswer(bool)> m_pending;
    std::function<QString()> m_signIn;
};

} // namespace chart
