#pragma once

class QString;

namespace registration {

class frmRegister;

// Fills the registration window from the patient master that the look-up found (the
// patient-search component's PatientMaster()), remembers the identity as loaded for the save's
// change log and sets ExistingPatientLoaded. Options are set as clicks, so their rules run.
// Raises (std::exception) on a database error; the boxes filled so far stay filled.
void FillFromPatientMaster(frmRegister& form);

// True when the patient in txtHospital[0] counts as a new patient of the hospital. Raises on a
// database error.
bool IsNewPatient(frmRegister& form);

// At site QARV: the MSS number and its expiry (the expiry in magenta once passed). Ends
// silently on an error.
void ShowMSSNumber(frmRegister& form);

// The patient's PhilHealth number and the member number used for the visit in txtHospital[2],
// with "Self" or "c/o Claimant". Shows the error box itself on a database error and returns.
void LoadPhilHealthNumbers(frmRegister& form);

// The patient's educational attainment. Ends silently on an error.
void LoadEducationalAttainment(frmRegister& form);

// The PhilHealth and employment options of the other master information: PhilHealth "1" Yes,
// "0" No; an employer selects Employed, none clears the employment options; location "1"
// Local, "2" Abroad; type 1 to 3. Any other value changes nothing.
void SelectPhilHealthAndEmployment(frmRegister& form,
                                   const QString& philhealth,
                                   const QString& location,
                                   const QString& type);

} // namespace registration
