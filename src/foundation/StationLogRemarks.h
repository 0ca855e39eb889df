#pragma once

#include <QLatin1String>
#include <QString>

// Remark texts of the activity log (STATION..tbStationLogs.Remarks). The viewer filters on
// them, so every window writes them exactly as they are here.
namespace foundation::remarks {

inline constexpr QLatin1String SaveRegistrationInfo("Save Registration Info");
inline constexpr QLatin1String RevokedRegistration("REVOKED REGISTRATION");
inline constexpr QLatin1String AutoDischargeOpd("Auto discharge OPD upon ER Registration");
inline constexpr QLatin1String RevokedHemoNotification("Revoked Hemo Notification");
inline constexpr QLatin1String ResetDoctors("Reset doctors");
inline constexpr QLatin1String PrintClinicalOperation("PRINT CLINICAL OPERATION");

// Prefixes: the values follow with no separator unless the caller adds one.
inline constexpr QLatin1String LogInVersion("Log In: Version: ");
inline constexpr QLatin1String UpdateHmoApprovalNum("Update HMO ApprovalNum:");
inline constexpr QLatin1String UpdateHmoLoaNum("Update HMO LOA Num:");
inline constexpr QLatin1String DeletedNurseNotes("DELETED NURSE NOTES: ");
inline constexpr QLatin1String UpdatePrecautions("UPDATE PRECAUTIONS: ");
inline constexpr QLatin1String PrintMedicalCertificate("Print Medical Certificate:");
inline constexpr QLatin1String RevokedPostReturnRequest("REVOKED POST RETURN REQUEST:");
inline constexpr QLatin1String PrintAdjustmentSlip("Print Adjustment Slip: Remarks - ");
inline constexpr QLatin1String ResetOrChart("RESET OR CHART: ");
// The employee whose access code an administrator set follows; the code itself is never logged.
inline constexpr QLatin1String SetAccessCode("SET ACCESS CODE: ");
// Written by their windows straight into the table, not through WriteStationLog.
inline constexpr QLatin1String UpdateVitalSigns("UPDATE VITAL SIGNS: ");
inline constexpr QLatin1String DeleteVitalSigns("DELETE VITAL SIGNS: ");
inline constexpr QLatin1String AllowPhicLessThanOneDay("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ");

// Profile fields of an existing patient, in the order the registration save logs them.
inline constexpr QLatin1String UpdatedLastName("Updated LASTNAME from ");
inline constexpr QLatin1String UpdatedFirstName("Updated FIRSTNAME from ");
inline constexpr QLatin1String UpdatedMiddleName("Updated MIDDLENAME from ");
inline constexpr QLatin1String UpdatedSex("Updated SEX from ");
inline constexpr QLatin1String UpdatedBirthDate("Updated BIRTHDATE from ");
inline constexpr QLatin1String UpdatedCivilStatus("Updated CIVIL STATUS from ");
inline constexpr QLatin1String UpdatedNationality("Updated NATIONALITY from ");
inline constexpr QLatin1String UpdatedReligion("Updated RELIGION from ");
inline constexpr QLatin1String UpdatedZipCode("Updated ZIP CODE from "); // the town box
inline constexpr QLatin1String UpdatedBarangay("Updated BARANGAY from ");
inline constexpr QLatin1String UpdatedStreet("Updated STREET from ");
inline constexpr QLatin1String UpdatedEmbarkedDate("Updated EMBARKED DATE from ");
inline constexpr QLatin1String UpdatedDisembarkedDate("Updated DISEMBARKED DATE from ");

// "Log In: Version: 8.1.176" for version "8.1.176" (major.minor.revision).
inline QString LogIn(const QString& version)
{
    return LogInVersion + version;
}

// One of the Updated... prefixes, then "<old> to <new>".
inline QString ProfileFieldUpdated(QLatin1String prefix, const QString& oldValue, const QString& newValue)
{
    return prefix + oldValue + QLatin1String(" to ") + newValue;
}

} // namespace foundation::remarks
