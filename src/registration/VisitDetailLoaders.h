#pragma once

#include <QString>

namespace registration {

class frmRegister;

// Loaders of single groups of the registration window from the stored visit, used by the open
// visit load. They read the visit number from txtHospital[2] and the hospital number from
// txtHospital[0] (both trimmed). A statement that returns no row changes nothing.

// Splits a stored "systolic/diastolic" into txtBP[0] and txtBP[1]: a value reading "NA" once
// its slashes are gone (any case) is emptied, also in the caller's text, and writes neither
// box; a value without a slash writes only the first; parts after the second are ignored.
void Set_BloodPressure(frmRegister& form, QString& bloodPressure);

// Oxygen saturation and waist; admitting diagnosis; working diagnosis. Each shows the error
// box itself on a database error and returns.
void Load_OxygenWaist(frmRegister& form);
void Load_AdmDiagnosis(frmRegister& form);
void Load_WorkingDiagnosis(frmRegister& form);

// The additional-information tab: medico-legal case, disability and its card, urgency,
// condition on arrival, and (by setting) the times of arrival and of being seen and the
// vehicular accident. A database error shows the error box and skips the rest.
void Load_AdditionalInfo(frmRegister& form);

} // namespace registration
