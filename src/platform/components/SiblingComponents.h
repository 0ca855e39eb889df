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
    // Shows the pick list of the location's items, starting from the typed text; the picked item
    // code, "" when nothing was picked. Raises db::DbError on a database error.
    virtual QString ShowList(const QString& text, bool showAll, const QString& locationId) = 0;
};

// Stock and prices of an item at a location.
struct DrugInvent
{
    double StockOnHand = 0;
    double SellingPriceIn = 0;  // in-patient selling price (the visit's room-class price when asked)
    double SellingPriceOut = 0; // out-patient selling price
};

// An item of the inventory as the drug look-up loads it.
struct DrugItem
{
    QString DrugCode;
    QString DrugName;
    QString Description;
    bool Status = false; // true: inactive
    DrugInvent Invent;
};

// One stock-card movement of an item: the charge of a line (positive quantity and amount) or its
// reversal (negative; the item goes back to the location's stock).
struct StockCardEntry
{
    QString hospNum;
    QString idNum;
    QString itemId;
    QDateTime transDate;
    QString refNum; // the charge slip
    double quantity = 0;
    double amount = 0;
    QString userId;
    QString dosageId;
    QString locationId;
    QString roomId;
    QString revenueId;   // stock department: "PH" pharmacy, "CS" central supply
    QString drCr;        // "D" on a revoke, "" otherwise
    QString patientKind; // "I" or "O"
};

// Drug look-up (DrugLookup).
class clsDrug : public SiblingComponent, public ConnectionHandOver
{
public:
    // Loads the item of the location; true when it exists there, and the item is then returned by
    // Drug(). With a visit number the in-patient price is the visit's room-class price. Raises
    // db::DbError on a database error.
    virtual bool SearchDrug(const QString& itemCode, const QString& locationId, const QString& idNum = QString()) = 0;
    // The item last loaded (empty before the first).
    virtual const DrugItem& Drug() const = 0;
    // Writes the movement to the stock card (its RefNum the slip, no package) and changes the
    // stock on hand, before returning. Raises db::DbError on a database error.
    virtual void AppendStockCard(const StockCardEntry& entry) = 0;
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
class clsConfinementResults : public NurseActivity
{
};
class clsConfinement : public NurseActivity
{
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
