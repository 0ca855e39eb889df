#pragma once

#include <QString>

namespace registration {

class frmRegister;

// The patient look-up of the registration window: the new-search question, finding the patient
// (master search window, OPD transfer, or the names through the patient-search component), the
// checks in their fixed order, the open-visit check and the fill; a patient not found starts a
// new one. Any error ends it with the error box; what was done to the window stays.
void SearchPatient(frmRegister& w);
// What the window says when the name has no record: a new patient starts.
QString NewPatientNotice();

// The open visit of the current patient (foundation::Patient()): offered in the
// already-registered dialog, then left, revoked or loaded for correction. Raises on a db error.
void CheckOPDExist(frmRegister& w);

// The toolbar's fifth button: an old hospital number typed by hand, once no master record uses
// the number already in the window.
void ManualHospNumEntry(frmRegister& w);
// The entry dialog and its check; a db error shows the error box.
void ShowManualHospNumEntry(frmRegister& w);

// Writes a toolbar click to the text log; a log that cannot be written shows its error and the
// command goes on.
void WriteClickLog(const QString& text);

} // namespace registration
