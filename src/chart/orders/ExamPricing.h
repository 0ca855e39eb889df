#pragma once

#include "chart/ChartHeader.h" // VisitKind: the one in-patient or out-patient rule

#include <QString>

#include <array>
#include <optional>

// Prices of ancillary exams for the chart's patient: the rate class of the visit, the exam's
// price for that class, the HMO rate by room class, the international rate and the VA mark-up.
// The request window prices a looked-up exam from the prices of its record; the pulmonary and
// neurology pickers price a listed exam from the department's price table. Database errors are
// left to the caller's handler, except where the shared look-ups used here trap their own.
namespace chart {

// The patient an exam is priced for, as the chart shows it.
struct ExamPatient
{
    QString idNum;          // visit or admission number (a trailing "B": ER or out-patient visit)
    QString room;           // the chart's room
    QString kind;           // "I" in-patient, "O" ER or out-patient
    QString roomClass;      // the visit's room class ("H" for HMO classes)
    bool vaPatient = false; // the account is a VA account
};

// The chart's patient: the kind from the visit number, the room class the chart loaded for the
// current patient (for another visit: "A" for an ER visit, else the room's class).
ExamPatient ChartExamPatient(const QString& idNum, const QString& room, bool vaPatient);

// Prices of one exam by rate-class letter "A" to "I"; an empty entry: no price for that letter.
struct ExamRates
{
    std::array<std::optional<double>, 9> byClass;

    // The price of the letter; none for a letter outside "A" to "I".
    std::optional<double> Rate(const QString& rateClass) const;
    void SetRate(const QString& rateClass, std::optional<double> price);
};

// Prices of an exam of the department read from its price table (laboratory, X-ray, ultrasound,
// CT, heart station, nuclear, physical therapy, pulmonary, neurology; the other departments from
// their services). All entries empty when the exam is not there.
ExamRates ReadExamRates(const QString& department, const QString& examCode);

// Rate class of a typed exam: the patient's type, then "I" for every patient when the
// international rate class is on, then "H" for an HMO member when HMO rates are on.
QString ExamRateClass(const ExamPatient& patient);

// The price of a looked-up exam for the rate class: the class's price (for "H" the HMO rate of
// the room class when that setting is on and a rate is on file), times 1.1 for an international patient when that
// rate is on, and for a VA account RateH with the VA mark-up whatever the class gave. None when
// the class has no price (a price of 0 is a price).
std::optional<double> LookedUpExamPrice(const ExamRates& rates,
                                        const QString& rateClass,
                                        const ExamPatient& patient,
                                        const QString& department,
                                        const QString& examCode);

// Whose rule prices a listed exam. The chart's common lists (laboratory, X-ray, ultrasound) price
// every patient by the department's amount for the visit's room class; the department pickers
// (pulmonary, neurology, CT, heart station, nuclear, physical therapy) price a special patient
// (rate class "F") from the department's rate-F prices instead.
enum class ListRule
{
    CommonList,
    DepartmentPicker
};

// The price of a listed exam: the department's amount for the visit's room class (or, by the
// picker's rule, the rate-F price for a special patient), the HMO rate of the room class when one
// is on file, the VA mark-up, then the international rate. None when no price row is found.
std::optional<double>
ListedExamPrice(const ExamPatient& patient, const QString& department, const QString& examCode, ListRule rule);

// A price as the grids hold it: plain decimal text, at most 15 significant digits; "" for none.
QString PriceText(std::optional<double> price);

} // namespace chart
