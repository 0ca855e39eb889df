#pragma once

#include <QString>

#include <optional>

namespace chart {

class frmFinal;

// The kind of a visit, from its own number: "O" for an ER or out-patient visit (the trimmed
// number ends in an upper-case "B"), "I" for an in-patient admission. Every window of the chart
// asks this one function, never the patient list's option buttons.
QString VisitKind(const QString& idNum);
bool IsOutPatientVisit(const QString& idNum);

// The rate class of the chart patient: the base class of the visit ("A" for an ER visit, the
// room's class for an admission) overwritten by "H" for an HMO or VA account, or at site FORVY
// for an out-patient classed "H".
struct RateClassFacts
{
    bool outPatient = false;
    QString baseClass;
    bool clientForvy = false;
    bool opdRateTypeH = false; // asked only at site FORVY, for an out-patient
    bool hmoRate = false;      // EnableERHMORate on and the visit is an HMO account
    bool vaAccount = false;    // EnableVAMarkUp on and the visit is a VA account
};
QString RateClass(const RateClassFacts& facts);

// The PhilHealth caption of the header (always starting with one blank). `masterPhilHealth` is
// the patient's second master row's value ("0" for null); absent when there is no such row.
// `philHealth` is updated as the header keeps it.
QString PhilHealthCaption(const QString& idNum,
                          bool sameCheckingForBoth,
                          QString& philHealth,
                          const std::optional<QString>& masterPhilHealth);

// Fills the chart for the visit in its key boxes: the header boxes and labels, the admission
// information of the profile tab, the current-visit details, the VA flag and the account
// number. Raises db::DbError (or another std::exception) when a read fails; the steps after
// the failing one do not run. Reloading the request-status tab, the tags and the request
// buttons are the chart's (frmFinal::Get_PatientHeader).
void LoadHeaderFields(frmFinal& chart);

} // namespace chart
