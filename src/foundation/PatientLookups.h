#pragma once

#include <QString>

// Look-ups of one value about a patient, a visit or a code. Each reads the first row of one
// query on the shared connection. Unless a procedure says otherwise, a database error is left
// to the caller's handler; a missing row is the ordinary "empty" answer. A procedure that traps
// its errors (error box or silently) does so outside a save only: inside one (a transaction
// open on the shared connection) it raises, so that the save rolls back.
namespace foundation {

// The chart window as the chart-tag procedures see it.
class IChartPatientView
{
public:
    virtual ~IChartPatientView() = default;
    virtual QString ChartVisitNumber() const = 0; // the visit number box, as shown
    virtual QString ChartTitle() const = 0;
    virtual void SetChartTitle(const QString& title) = 0;
};

// "Last, First Middle" of the master record; "" when not on file.
QString GetPatientName(const QString& hospNum);
QString GetPatientSex(const QString& hospNum);
// The admission package of a visit; kind "I" reads the admission, any other the ER visit.
QString GetAdmissionPackage(const QString& idNum, const QString& kind);
// Precautions of the visit (error box, "").
QString GetPrecautions(const QString& idNum);
// Text of a chief-complaint code; "" for a blank code (error box, "").
QString GetChiefComplaint(const QString& code);
// "PAY PATIENT", "SERVICE PATIENT" or "" (errors answer "" silently).
QString GetPatientClassText(const QString& idNum);
// "Ambulatory", "Armborne", "Wheelchair", "Stretcher" or "" (error box, "").
QString GetHowAdmitted(const QString& idNum);
QString GetPatientProblem(const QString& idNum);
// The in-patient admission made from a visit (error box, "").
QString GetInPatientAccount(const QString& idNum);
// The hospital number of a visit that is still open (not discharged, for an ER visit not revoked).
QString GetOpenAdmissionHospNum(const QString& idNum);
QString GetRoomStation(const QString& roomId);
// "PERSONAL" or the company, then "/" and the second account; "" for an ER visit. Never fails.
QString GetAccountCompanies(const QString& idNum);

bool IsValidDoctor(const QString& code);
bool IsValidService(const QString& code);
bool IsValidChiefComplaint(const QString& code); // errors answer false silently

// Transplant and dialysis codes and the package, VIP and senior-citizen tags of the chart's
// visit into the chart's title and the tag globals (error box).
void LoadChartPatientTags(IChartPatientView& chart);
// Writes TransplantCode and DialysisCode for the chart's visit (error box).
void SaveOtherInfo(const IChartPatientView& chart);

} // namespace foundation
