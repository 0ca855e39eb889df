#pragma once

#include "components/KeyPressFilter.h"
#include "components/NurseRequests.h"
#include "components/SiblingFacets.h"
#include "components/SiblingRegistry.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The sibling components that start-up creates beside the current user, the patient search and
// the code search, with what start-up, the hand-over chain and shut-down ask of them. The windows
// that use them add their members here.
namespace components {

inline constexpr const char* ListGenericProgId = "Ostervane.clsListGeneric";
inline constexpr const char* ListDrugsProgId = "Fennick.clsListDrugs";
inline constexpr const char* InformantProgId = "Kelvorn.Informant";
inline constexpr const char* DrugProgId = "Garrowby.clsDrug";
inline constexpr const char* LabResultViewerProgId = "Merrowdyn.Labresultviewer";
inline constexpr const char* ICDCodeSearchProgId = "Brackwater.ICDCodeSearch";
inline constexpr const char* NurseRequestProgId = "Stobwell.clsRequest";
inline constexpr const char* NurseResultsProgId = "Stobwell.clsResults";
inline constexpr const char* NurseConfinementResultsProgId = "Stobwell.clsConfinementResults";
inline constexpr const char* NurseConfinementProgId = "Stobwell.clsConfinement";
inline constexpr const char* ChargeSlipProgId = "Bellquist.clsChargeSlip";
inline constexpr const char* IssuedMedicinesProgId = "Trannock.clsIssuedMedicines";
inline constexpr const char* PatientRecordProgId = "Wexmoor.Patient";
inline constexpr const char* RVSProgId = "Lintwhistle.RVS";
inline constexpr const char* HistopathRequestProgId = "Dunmarrow.clsHistopathRequest";

// Drug list by generic name (DrugList when the hospital lists drugs by generic).
class clsListGeneric : public SiblingComponent, public ConnectionHandOver
{
};

// Drug or central-supply item list (DrugList, and DrugListPlain for supplies).
class clsListDrugs : public SiblingComponent, public ConnectionHandOver, public DrugListSwitches
{
public:
    virtual bool DrugsORCSR() const = 0; // true (the default): drugs; false: central-supply items
};

// Drug look-up (DrugLookup).
class clsDrug : public SiblingComponent, public ConnectionHandOver
{
};

// Patient informant (PatientInformant); its callers pass the connection.
class Informant : public SiblingComponent
{
public:
    // Reads the informant of a visit into the members below (emptied when there is none).
    // Raises db::DbError on a database error.
    virtual void LoadInformant(const QString& idNum, db::Connection& connection) = 0;

    QString InformantName;
    QString InformantAddress;
    QString InformantTelNumber;
    QString InformantRelationship;
};

// Laboratory result viewer (LabResultViewer).
class Labresultviewer : public SiblingComponent
{
};

// ICD-10 search (ICDSearch).
class ICDCodeSearch : public SiblingComponent, public ActiveConnectionUser
{
public:
    virtual db::Connection* ActiveConnection() const = 0; // nullptr until one is set
};

// The nurse-activity components: each call passes what it needs; after Class_Terminate a
// component does no more work.
class NurseActivity : public SiblingComponent, public NurseActivityComponent
{
public:
    virtual bool Terminated() const = 0;
};

class clsRequest : public NurseActivity, public NurseRequestLists
{
};
class clsResults : public NurseActivity
{
};
// The results of one confinement for the clinical summary.
class clsConfinementResults : public NurseActivity
{
public:
    static inline const QString Medications = QStringLiteral("1");
    static inline const QString Xray = QStringLiteral("2");
    static inline const QString Ultrasound = QStringLiteral("3");
    static inline const QString CTScan = QStringLiteral("4");

    // Kind Medications: fields "TransDate", "Drug Name", "Dosage", "Quantity" in the order given;
    // the examination kinds: "Examination", "Exam. Date", "Interpretation". Any other kind gives
    // no row. Raises db::DbError.
    virtual db::Recordset GetConfinementResults(db::Connection& connection, const QString& idNum,
                                                const QString& kind) = 0;
};
// The confinements (admissions and ER or out-patient visits) of a patient.
class clsConfinement : public NurseActivity
{
public:
    // One row per confinement, latest first, with the fields "Admision No.", "Admision Date/Time",
    // "Discharged Date/Time" (texts "mm/dd/yyyy hh:mm:ss AM/PM", empty when open) and "Room".
    // The admission date is not used. Raises db::DbError.
    virtual db::Recordset GetConfinementPeriod(db::Connection& connection, const QString& hospNum,
                                               const QDateTime& admissionDate) = 0;
};

// Charge-slip list (ChargeSlipList).
class clsChargeSlip : public SiblingComponent, public ConnectionHandOver
{
};

// Issued-medicines pick list (IssuedMedicines).
class clsIssuedMedicines : public SiblingComponent, public ConnectionHandOver
{
};

// Patient record of a visit (PatientRecord).
class Patient : public SiblingComponent, public ConnectionHandOver
{
};

// Relative-value-scale list (RVSLookup).
class RVS : public SiblingComponent, public ConnectionHandOver
{
};

// Histopathology request (PathologyRequest).
class clsHistopathRequest : public SiblingComponent
{
};

} // namespace components
