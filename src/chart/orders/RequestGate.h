#pragma once

#include <QString>

// The checks every request control of the chart's send tab runs before it orders anything: the
// user's right, a closed account, a department that has cleared the patient, a final discharge
// order already sent and the department's cash basis. Each refusal is told in a box titled
// "Notification"; look-up failures are raised to the caller's handler.
namespace chart {

// Where the click came from: the texts and a few steps differ.
enum class RequestSource
{
    CommonList,   // lstListLaboratory, lstListXray, lstListUltra
    SearchButton, // cmdLabMore, cmdXrayMore, cmdUltraMore
    OthersList    // lstListOthers
};

enum class GateOutcome
{
    Pass,   // go on
    Untick, // refused: the clicked item is unticked
    Stop    // refused: the item keeps its tick (a closed account), or there is no item
};

// The look-ups behind the gate, asked only when a step reaches them.
class IRequestGateLookups
{
public:
    virtual ~IRequestGateLookups() = default;
    // Right "1" of the logged-in user.
    virtual bool HasRequestRight() = 0;
    // The account is closed; the look-up tells the user itself.
    virtual bool AccountClosed() = 0;
    virtual bool ClearedDepartment(const QString& departmentCode) = 0;
    virtual bool DischargeNoticeSent() = 0;
    // The admission may be charged by the department (false: cash basis).
    virtual bool AdmissionAllows(const QString& departmentCode) = 0;
};

struct RequestGateClick
{
    RequestSource source = RequestSource::CommonList;
    QString department;                        // "LB", "XR", "US", or the other department's code
    QString departmentName;                    // other departments: the name the cleared message gives
    bool ticked = true;                        // the click ticked the item (search buttons: always true)
    bool inPatient = false;                    // from the chart's own visit number
    QString patientName;                       // the chart's txtPatient
    bool noRequestAfterDischargeOrder = false; // NursingNoRequestAfterDischargeOrder
};

// Steps 1 to 5 for the common lists and the search buttons, steps 1 to 4 for the other
// departments (their cash basis is part of the department's dispatch: OthersCashBasisRefused).
GateOutcome RunRequestGate(const RequestGateClick& click, IRequestGateLookups& lookups);

// The name of another department in its cleared message, from its code and its list item.
QString OtherDepartmentName(const QString& code, const QString& itemText);

// The cash-basis flag of another department's picker ("PT", "CT", "PA", "AU", "NU", "HS"):
// tells the refusal and answers true when the admission is on cash basis for it. Every patient
// is tested, in-patient or not. Other codes never refuse.
bool OthersCashBasisRefused(const QString& code, IRequestGateLookups& lookups);

// The look-ups on the shared connection, the logged-in user and the admission of the visit.
class DbRequestGateLookups : public IRequestGateLookups
{
public:
    explicit DbRequestGateLookups(QString idNum)
        : m_idNum(std::move(idNum))
    {}
    bool HasRequestRight() override;
    bool AccountClosed() override;
    bool ClearedDepartment(const QString& departmentCode) override;
    bool DischargeNoticeSent() override;
    bool AdmissionAllows(const QString& departmentCode) override;

private:
    QString m_idNum;
};

} // namespace chart
