#pragma once

#include "components/SiblingRegistry.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace components {

inline constexpr const char* PatientSearchProgId = "Fellquay.clsPatientSearch";

// A code with its text (civil status, nationality, services, diagnoses, ...).
struct CodeDescription
{
    QString Code;
    QString Description;
};

// A doctor of a visit: code and "Last, First Middle".
struct DoctorName
{
    QString Code;
    QString CompleteName;
};

struct AccountInfo
{
    QString AccountNumber;
    QString Company; // company name; empty for a personal account
};

struct AddressInfo
{
    QString ZipCode;
    QString Barangay;
    QString HouseStreet;
    QString Town;
    QString Province;
    QString CompleteAddress;
};

struct ContactInfo
{
    QString ContactName;
    QString ContactAddress;
    QString ContactTelNumber;
    QString ContactRelationship;
};

struct SpouseInfo
{
    QString SpouseName;
    QString SpouseAddress;
    QString SpouseTelNumber;
};

struct FatherInfo
{
    QString FatherName;
    QString FatherAddress;
    QString FatherTelNumber;
};

struct MotherInfo
{
    QString MotherName;
    QString MotherAddress;
    QString MotherTelNumber;
};

struct EmployerInfo
{
    QString EmployerName;
    QString EmployerAddress;
    QString EmployerTelNumber;
};

// The values of a patient master record.
struct PatientMasterData
{
    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;     // "M" or "F"
    QDate BirthDate; // invalid = none (the original's 0)
    QString Age;
    QString BirthPlace;
    QString telnumber;
    QString Occupation;
    QString BloodType;
    CodeDescription CivilStatus;
    CodeDescription Nationality;
    CodeDescription religion;
    AddressInfo Address;
    AccountInfo Account;
    ContactInfo Contact;
    SpouseInfo Spouse;
    FatherInfo Father;
    MotherInfo Mother;
    EmployerInfo Employer;
};

// A patient master record (PatientMaster, and the Patient of a visit).
class PatientMasterRecord : public PatientMasterData
{
public:
    virtual ~PatientMasterRecord() = default;

    // Loads the master record of that hospital number; false (and the members cleared) when none.
    virtual bool LoadPatient(const QString& hospitalNumber) = 0;
    // Reads the loaded record again.
    virtual void Refresh() = 0;
    // Writes the members back; a record without a hospital number is a new patient and gets
    // one (readable in HospitalNumber afterwards). Raises db::DbError on failure.
    virtual void Update() = 0;
};

struct StationInfo
{
    QString Code;
    QString Description;
};

struct RoomInfo
{
    QString RoomID;
    QString RoomClassID;
    double RoomRate = 0;
    StationInfo Station;
    CodeDescription Accomodation;
};

struct AdmissionHistory
{
    QString AdmittingDiagnosis;
    QString ChiefComplaint;
    QString AdmittingImpression;
    QString Height;
    QString Weight;
    QString FinalDiagnosis;
    QString Procedures;
};

// The values of an in-patient admission.
struct AdmissionData
{
    QString IdNumber;
    QString HospitalNumber;
    QString Age; // age at admission
    QDateTime AdmissionDate;
    QDateTime DischargeDate; // invalid = not discharged (the original's 0)
    QDateTime BillingDate;   // invalid = account still open
    RoomInfo Room;
    AccountInfo Account;
    AdmissionHistory History;
    CodeDescription HowAdmitted;
    DoctorName AdmittingDoctor;
    DoctorName AttendingDoctor1;
    DoctorName AttendingDoctor2;
    // False: the department's charges to this admission are on cash basis.
    bool OkeyLab = true;
    bool OkeyXray = true;
    bool OkeyUltra = true;
    bool OkeyPT = true;
    bool OkeyCT = true;
    bool OkeyRTS = true;
    bool OkeyAU = true;
    bool OkeyNU = true;
    bool OkeyHS = true;
    bool OkeyPH = true;
    bool OkeyCS = true;
};

// An in-patient admission.
class AdmissionRecord : public AdmissionData
{
public:
    virtual ~AdmissionRecord() = default;

    virtual PatientMasterRecord& Patient() = 0;
    // Reads the loaded admission again; nothing happens when none is loaded.
    virtual void Refresh() = 0;
    // Discharges the admission; true when it was discharged. Raises db::DbError on failure.
    virtual bool DischargePatient(const QString& idNumber,
                                  const QString& dischargeDateTime,
                                  const QString& resultCode,
                                  const QString& dispositionCode,
                                  const QString& userId,
                                  const QString& room,
                                  const QString& attendingDoctorCode) = 0;
};

struct OPDHistoryInfo
{
    QString Weight;
    QString Height;
    QString BloodPressure;
    QString Temperature;
    QString PulseRate;
    QString RespiratoryRate;
    QString ChiefComplaint;
    CodeDescription BroughtBy;
    CodeDescription Diagnosis1;
    CodeDescription Diagnosis2;
    CodeDescription Diagnosis3;
    CodeDescription Diagnosis4;
    CodeDescription Diagnosis5;
    QString Findings;
    QString Medications;
};

// The values of an ER or out-patient visit.
struct OutPatientData
{
    QString IdNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime DischargeDate; // invalid = not discharged
    QDateTime BillingDate;   // invalid = account still open
    QString OPDType;         // "O" old, "N" new patient
    QString OPDStatus;       // disposition letter
    QString HospPlan;        // "P" personal, "C" company
    CodeDescription Service1;
    CodeDescription Service2;
    CodeDescription Service3;
    CodeDescription Service4;
    CodeDescription Service5;
    DoctorName Doctor1;
    DoctorName Doctor2;
    DoctorName Doctor3;
    DoctorName Doctor4;
    DoctorName Doctor5;
    AccountInfo Account;
    OPDHistoryInfo OPDHistory;
};

// An ER or out-patient visit.
class OutPatientRecord : public OutPatientData
{
public:
    virtual ~OutPatientRecord() = default;

    virtual PatientMasterRecord& Patient() = 0;
    // Loads the visit; the hospital number may be left empty. True when loaded.
    virtual bool OpenOutPatient(const QString& visitNumber, const QString& hospitalNumber = QString()) = 0;
    virtual void Refresh() = 0;
};

// PatientClass: the visit records by kind.
class PatientClassRecords
{
public:
    virtual ~PatientClassRecords() = default;
    virtual OutPatientRecord& clsOutPatient() = 0;
    virtual AdmissionRecord& clsAdmission() = 0; // the same record as Admission()
};

// The patient-search component Fellquay.clsPatientSearch: patient master records, admissions
// and ER or out-patient visits, read through the program's shared connection.
class clsPatientSearch : public SiblingComponent
{
public:
    // Hands the shared connection over (not owned); true when it can be used.
    virtual bool InitConnection(db::Connection& connection, const QString& mtsServerName) = 0;

    // Loads the master record of a hospital number into PatientMaster; true when found.
    virtual bool ValidatePatient(const QString& hospitalNumber) = 0;
    // A hospital number with two empty parts, or last, first and middle name: finds the patient,
    // showing the search window to choose among several; true when a patient was taken.
    virtual bool ValidatePatient(const QString& part1, const QString& part2, const QString& part3) = 0;
    // Loads an in-patient admission into Admission; true when found.
    virtual bool ValidateAdmission(const QString& admissionNumber) = 0;
    // Loads a room into Room; true when the room exists.
    virtual bool ValidateRoom(const QString& roomId) = 0;

    virtual PatientMasterRecord& PatientMaster() = 0;
    virtual AdmissionRecord& Admission() = 0;
    virtual PatientClassRecords& PatientClass() = 0;
    virtual RoomInfo& Room() = 0;
};

// The program-wide reference that start-up fills (not owned). PatientSearch() raises
// std::runtime_error when none is set, as an unset object reference does.
void SetPatientSearch(clsPatientSearch* component);
bool HasPatientSearch();
clsPatientSearch& PatientSearch();

} // namespace components
