#pragma once

#include <QString>

namespace chart {

// What the clinical tabs of the chart (vital signs, nurses' notes) see of the chart: its own
// patient's keys and header texts, and the kind of that patient's visit.
class IClinicalChart
{
public:
    virtual ~IClinicalChart() = default;
    virtual QString ClinicalIdNum() const = 0;         // admission or visit number (txtID)
    virtual QString ClinicalHospNum() const = 0;       // txtPno
    virtual QString ClinicalPatientName() const = 0;   // txtPatient
    virtual QString ClinicalRoom() const = 0;          // txtRoom
    virtual QString ClinicalSex() const = 0;           // txtSex
    virtual QString ClinicalAge() const = 0;           // txtAge
    virtual QString ClinicalDateAdmitted() const = 0;  // txtDateAdmitted, "mm/dd/yyyy"
    // In-patient by the chart's own visit number.
    virtual bool IsInPatient() const = 0;
};

} // namespace chart
