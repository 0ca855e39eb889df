#pragma once

#include "chart/DepartmentGates.h"

#include <QString>

#include <optional>

// When the chart patient may be assessed for cash payment, and which of the chart's request
// controls the account's basis leaves enabled.
namespace chart {

// The cash-assessment button: true when the cash-assessment window may open; otherwise the
// reason to post charges instead has been shown. `idNum` is the visit number as shown.
bool CashAssessmentGate(const QString& idNum, const GateSettings& settings, IGateLookups& lookups);

// What the loaded admission may be charged by each department (false: cash basis).
struct AdmissionCharging
{
    bool lab = true;
    bool xray = true;
    bool ultra = true;
    bool pharmacy = true;
    bool supply = true;
};

class IRequestButtonLookups
{
public:
    virtual ~IRequestButtonLookups() = default;
    // Reads the loaded admission again and answers its department flags.
    virtual AdmissionCharging RefreshAdmission() = 0;
    // Reads the loaded ER or out-patient visit again.
    virtual void RefreshOutPatient() = 0;
    virtual QString OPDRateType() = 0; // "A": OPD cash
};

// The enabled state of the request controls; an empty value leaves the control as it is.
struct RequestButtonStates
{
    std::optional<bool> laboratory; // lstListLaboratory, cmdLabMore
    std::optional<bool> xray;       // lstListXray, cmdXrayMore
    std::optional<bool> ultra;      // lstListUltra, cmdUltraMore
    std::optional<bool> others;     // lstListOthers
    std::optional<bool> pharmacy;   // cmdNextPatient(1)
    std::optional<bool> supply;     // cmdNextPatient(2)
    // Why a control set off is off, for its tool tip (the rule that turned it off).
    QString offReason;

    bool operator==(const RequestButtonStates&) const = default;
};

// The request controls for the visit by its account basis and the settings; the patient kind
// comes from the visit number.
// The tool tips of request controls turned off by the account's basis.
extern const QString kCashBasisOffReason;
extern const QString kAdmissionOffReason;

RequestButtonStates
RequestButtonEnabling(const QString& idNum, const GateSettings& settings, IRequestButtonLookups& lookups);

// The patient-search component and the shared connection.
class DbRequestButtonLookups : public IRequestButtonLookups
{
public:
    explicit DbRequestButtonLookups(const QString& idNum)
        : m_idNum(idNum)
    {}
    AdmissionCharging RefreshAdmission() override;
    void RefreshOutPatient() override;
    QString OPDRateType() override;

private:
    QString m_idNum;
};

} // namespace chart
