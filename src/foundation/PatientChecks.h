#pragma once

#include <QString>

// Checks on the state of a patient or visit, each answering true or false. Unless a check
// says otherwise, a database error is left to the caller's handler; a check that traps its
// errors (error box or silently) does so outside a save only: inside one (a transaction open
// on the shared connection) it raises, so that the save rolls back.
namespace db {
class Connection;
}

namespace foundation {

bool IsERRegistered(const QString& idNum, const QString& hospNum);
// A discharge order was sent (final or pending).
bool HasDischargeNotice(const QString& idNum);
bool IsTaggedForOR(const QString& idNum); // error box, false
bool HasPendingCashAssessment(const QString& idNum);
bool HasAdmissionPackage(const QString& idNum);                           // errors answer false silently
bool IsZPackageItem(const QString& itemCode);                             // error box, false
bool HasPendingERAdmitting(const QString& hospNum, const QString& idNum); // error box, false
bool IsBlacklisted(const QString& hospNum);                               // error box, false
// The same test on `conn`, raising db::DbError, for a caller that must stop on a failed read.
bool ReadBlacklisted(db::Connection& conn, const QString& hospNum);
bool AllowsSeparateClaim(const QString& idNum);                           // error box, false
// The company account is under employee's medicine.
bool IsEmployeeMedAccount(const QString& accountNumber);
bool IsSeniorCitizen(const QString& idNum);
bool IsValidPHICPatient(const QString& idNum);                               // error box, false
bool IsDoctorPRCExpired(const QString& doctorCode);                          // error box, false
bool HasUnpaidAssessments(const QString& idNum, const QString& stationCode); // error box, false
bool IsForReceivableUpdate(const QString& idNum);
// The patient is under the PD first package; ZPackageLastPDTransaction then holds the last
// PD transaction (error box, false).
bool Check_ZFirstPackage(const QString& idNum);
bool Check_PatientsMed(const QString& idNum);

// Makes the patient-search component hold this visit, read afresh: the admission for an
// in-patient, the out-patient record otherwise. The component keeps whichever visit was loaded
// last (the patient list loads the row it was clicked on), so a window checks its own visit
// through this. False when the visit is not found.
bool LoadVisitRecord(const QString& idNum);
// The visit's account is closed for billing; with showMessage the user is told.
bool Check_AccountClosed(const QString& idNum, bool showMessage);
// The visit needs PhilHealth CF4 data (error box, what was decided so far).
bool IsCF4Required(const QString& idNum);
// An ER visit may go on as far as LOA and approval numbers go.
bool Check_LOAApproval(const QString& hospNum, const QString& idNum);

} // namespace foundation
