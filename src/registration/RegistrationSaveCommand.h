#pragma once

#include <QString>

class QWidget;

namespace registration {

class frmRegister;

// The Save command of the registration window: the checks, the sign-in, the save in one
// transaction, then the numbers, the data sheet, the CF4 entry, the patient list and the close.
// Every question and message comes before the transaction or after it ends; a failed save
// leaves the window open with the user's entries.
void RunRegistrationSave(frmRegister& w);

// A supervisor's approval of this registration (a blacklisted patient), set by the patient
// search of this window only. Cleared at every reset and after every save attempt.
void SetBlacklistApproval(frmRegister& w, const QString& supervisorId);
QString BlacklistApproval(const frmRegister& w);
void ClearRegistrationSaveState(frmRegister& w);

// The registration's refresh: RefreshPatientWindows (PatientRefresh.h).
void RefreshAfterRegistration();

} // namespace registration
