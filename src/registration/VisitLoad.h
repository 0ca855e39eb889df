#pragma once

namespace registration {

class frmRegister;

// Loads the open visit already opened in PatientSearch().PatientClass().clsOutPatient() into
// the window (called by Check_OPDExist after EnableRegistrationEntry(true)); raises on a db error.
void LoadOpenVisit(frmRegister& form);

} // namespace registration
