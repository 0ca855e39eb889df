#pragma once

#include "foundation/CurrentPatient.h"

#include <QString>

#include <optional>

namespace components {
class AdmissionRecord;
class OutPatientRecord;
} // namespace components

namespace chart {

class ChartView;

// The age, sex and room the chart's header shows for its visit: an ER visit's room is "ER/OPD", an
// admission's its own; the age is the admission's (at admission) or the patient's.
struct HeaderPerson
{
    QString age;
    QString sex;
    QString room;
};
HeaderPerson HeaderPersonOf(components::OutPatientRecord& visit); // its patient loaded
HeaderPerson HeaderPersonOf(components::AdmissionRecord& admission);
// The same for a visit by its number, read through a patient search of its own, so that the shared
// one the chart and the patient list hold stays on their patient. Empty where it cannot be read.
HeaderPerson ReadHeaderPerson(const QString& idNum, const QString& hospNum);

// What the header load learns of the chart's visit besides the current patient's details
// (foundation::Patient(): rate class, room, dates, address). Emptied for every chart opened.
struct ChartVisit
{
    QString Station;             // CurrentPatientStation
    QString AttendingDoctorCode; // of the attending doctor (the first doctor of an ER visit)
    QString Membership;          // PhilHealth membership from the membership procedure
    QString AdmissionType;
    QString PhilHealth; // the membership, or for an ER visit the master row's PhilHealth value
    QString AccountCompany; // "PERSONAL" for an account that is the patient's own
    QString RateClass;      // the rate class of the visit (RateClass below)
};
ChartVisit& CurrentVisit();

// The kind of a visit from its own number: the one rule of the program.
using foundation::IsOutPatientVisit;
using foundation::VisitKind;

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

// The PhilHealth caption of the header and of the operating-room schedule (always starting with
// one blank). `masterPhilHealth` is the patient's second master row's value ("0" for null); absent
// when there is no such row. An ER/OPD visit is "NON-PHIC" where the value is "0" or was never
// answered (empty), else "WITH-PHIC". `philHealth` is updated as the header keeps it.
QString PhilHealthCaption(const QString& idNum,
                          bool sameCheckingForBoth,
                          QString& philHealth,
                          const std::optional<QString>& masterPhilHealth);

// Fills the chart for the visit in its key boxes: the header boxes and labels, the admission
// information of the profile tab, the current-visit details, the VA flag and the account
// number. Raises db::DbError (or another std::exception) when a read fails; the steps after
// the failing one do not run. Reloading the request-status tab, the tags and the request
// buttons are the chart's (frmFinal::Get_PatientHeader).
void LoadHeaderFields(ChartView& chart);

} // namespace chart
