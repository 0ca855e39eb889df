#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// Price classes, class-dependent rates, mark-ups and the attributes of items and departments.
// Unless a procedure says otherwise, a database error is left to the caller's handler; one that
// traps its errors (error box or silently) does so outside a save only: inside one (a
// transaction open on the shared connection) it raises, so that the save rolls back.
namespace foundation {

// Accounts-receivable code of a charge line ("" when none).
QString GetARCode(const QString& revenueCode, const QString& systemCode, const QString& mode);
// Rate class of a room ("" when none).
QString GetRoomClass(const QString& roomId);
// Package rate of class A to E as text with a blank before a non-negative number; "" otherwise.
QString GetPackageRate(const QString& packageId, const QString& rateClass);
// "C" central supply, other values pharmacy; "" when the location is unknown.
QString GetInventoryType(const QString& locationId);
// Rate class of an ER or out-patient visit ("H" HMO); "" when none.
QString GetOPDRateType(const QString& idNum);
bool IsOPDRateTypeH(const QString& idNum); // error box, false
double GetDoctorRate(const QString& doctorId, const QString& rateClass);
bool HasDoctorBillRate(const QString& doctorId);
// A stock department: CurrentLocationID takes its location (error box, false).
bool Check_RevenueLocation(const QString& revenueCode);
bool IsPharmacyRevenue(const QString& revenueCode); // error box, false
bool IsORProcedureItem(const QString& otherRevenueId);
bool IsHMOPatient(const QString& idNum);           // error box, false
bool IsInternationalPatient(const QString& idNum); // error box, false
bool Check_VAAccount(const QString& idNum);        // error box, false
// VA mark-up as a fraction (0.1 = 10 %) (error box, 0).
double GetVAMarkUp(const QString& patientKind, const QString& sourceCode, const QString& itemCode);
bool IsPNFDrug(const QString& itemCode); // error box, false
bool GetRoomClassRateSwitch();
// The patient's old hospital number for the charge slips (errors answer "" silently).
QString GetOldHospNum(const QString& hospNum);

// Rate class letter of an exam for this patient.
QString GetPatientRateClass(const QString& idNum, const QString& patientKind, const QString& roomId);
// HMO rate of the item in the patient's class; 0 for a patient who is no HMO member (errors: 0 silently).
double
GetHMORateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode);
// The HMO rate of the item in the patient's class; none for a patient who is no HMO member or
// when no rate is on file (errors: none silently).
std::optional<double>
FindHMORateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode);
// RateA of an other-revenue item on the given connection, 0 when it is null, missing or cannot be
// read (the ER fee of a registration; charge entry prices other revenues by class).
double GetOtherRevenueRate(db::Connection& conn, const QString& revenueId, const QString& sectionId);

// Rate of the item in the patient's class (errors: 0 silently).
double GetRateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode);
// The same rate, 0 when none is on file; a failed read raises (the caller shows the error box).
double ReadRateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode);

} // namespace foundation
