#pragma once

#include "components/KeyPressFilter.h"
#include "components/NurseRequests.h"
#include "components/SiblingFacets.h"
#include "components/SiblingRegistry.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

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

// Drug or central-supply item list (DrugList, and DrugListPlain for supplies). Every drug pick
// list is one of these, the list by generic name too: callers need no other type.
class clsListDrugs : public SiblingComponent, public ConnectionHandOver, public DrugListSwitches
{
public:
    virtual bool DrugsORCSR() const = 0; // true (the default): drugs; false: central-supply items
    // Shows the pick list of the location's items, starting from the typed text; the picked item
    // code, "" when nothing was picked. Raises db::DbError on a database error.
    virtual QString ShowList(const QString& text, bool showAll, const QString& locationId) = 0;
};

// Drug list by generic name (DrugList when the hospital lists drugs by generic): its ShowList
// shows the location's medicines by generic name.
class clsListGeneric : public clsListDrugs
{
};

// Stock and prices of an item at a location.
struct DrugInvent
{
    double StockOnHand = 0;
    double SellingPriceIn = 0;  // in-patient selling price (the visit's room-class price when asked)
    double SellingPriceOut = 0; // out-patient selling price
};

// The class of an item ("" when it has none).
struct DrugClassification
{
    QString ClassificationCode;
    QString Classification;
};

// An item of the inventory as the drug look-up loads it.
struct DrugItem
{
    QString DrugCode;
    QString DrugName;
    QString Description;
    QString GenericName; // "" when the item has none
    bool Status = false; // true: inactive
    DrugClassification Classification;
    DrugInvent Invent;
};

// A generic code of the formulary as the generic search finds it.
struct DrugGeneric
{
    QString GenericCode;
    QString GenericName;
    QString ClassificationName;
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
    QString creditMemoNum; // a return: the credit memo it goes back under ("" otherwise)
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
    // Generic.Search: true when the code is a generic code; Generic() then describes it. Loads
    // no item. Raises db::DbError on a database error.
    virtual bool SearchGeneric(const QString& code) = 0;
    virtual const DrugGeneric& Generic() const = 0;
    // Writes the movement to the stock card (its RefNum the slip, no package) and changes the
    // stock on hand, before returning. Raises db::DbError on a database error.
    virtual void AppendStockCard(const StockCardEntry& entry) = 0;

    // Returns ---------------------------------------------------------------------------------
    // The quantity of the item issued to the visit under every charge slip, less revokes and
    // posted returns; 0: not posted (also for an empty code). Raises db::DbError.
    virtual double QuantityIssued(const QString& idNum, const QString& itemCode) = 0;
    // The visit's posted medicines (ListPostedDrugs) or supplies (ListPostedCSR); mode 2 lists
    // issued, returned and adjusted lines with the columns "Trans. Date", "Ref. #" (the credit
    // memo on a returned line), "Issued by", the name, the code, "Transaction" ("Issued",
    // "Returned" or "Adjusted"), "Quantity", "Amount" (text with thousands commas), "Encoder",
    // "Description", "Generic Name", "Charge Slip", "Location" and "Remarks" (the tooltip).
    virtual db::Recordset ListPostedDrugs(const QString& idNum, int mode) = 0;
    virtual db::Recordset ListPostedCSR(const QString& idNum, int mode) = 0;
    // ChargeSlip.CurrentCreditMemo / CurrentAdjustmentSlip: the next number, the counter as it
    // stands (nothing is drawn). Raises db::DbError.
    virtual QString CurrentCreditMemo() = 0;
    virtual QString CurrentAdjustmentSlip() = 0;
    // ChargeSlip.UpdateCreditMemo and its adjustment-slip twin: advances the counter inside the
    // caller's open transaction and answers the number drawn. Raises db::DbError outside a
    // transaction or without a counter row.
    virtual QString UpdateCreditMemo() = 0;
    virtual QString UpdateAdjustmentSlip() = 0;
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

// Laboratory result viewer (LabResultViewer): the caller sets the properties it needs, then
// calls Show_Results. The properties keep their values from one call to the next.
class Labresultviewer : public SiblingComponent
{
public:
    db::Connection* SQLConnection = nullptr;
    QString CSNumber;   // charge slip of the result
    QString RequestNum; // one exam; empty: the whole charge slip
    bool AutoPrint = false; // straight to the printer instead of the viewer
    int ViewMode = 0;       // 1: the verified-results copy
    QString HospitalNumber;
    QString IdNumber;
    QString RoomNumber;
    QString PatientName;
    QString Age;
    QString Sex;
    QString Status;
    QString UserID;
    QString StationID;
    bool ERPanicValuePrint = false; // the printout answers a panic value: marked opened

    // Shows or prints what the properties select; raises on a failure (no connection, a
    // database or report error).
    virtual void Show_Results() = 0;
};

// The code picked in the ICD-10 search, and the switches of the next search.
struct clsICDRecord
{
    QString ICDCode;
    QString Description;
    bool isphilhealth = false;      // codes that carry a PhilHealth case rate first, then every other
    bool SetNoSimilarSound = false; // no codes whose words only sound like the key's
};

// How the laboratory result viewer puts out its report: the program's report loader and
// shower, given once at start-up. Arguments: report file name (in the Reports folder), the
// parameter values, the viewer's caption, straight to the printer or not.
using LabReportOutput =
    std::function<void(const QString& file, const QVariantList& values, const QString& caption, bool directPrint)>;
void SetLabReportOutput(LabReportOutput output);
const LabReportOutput& GetLabReportOutput();

// ICD-10 search (ICDSearch).
class ICDCodeSearch : public SiblingComponent, public ActiveConnectionUser
{
public:
    virtual db::Connection* ActiveConnection() const = 0; // nullptr until one is set

    // Looks the text up in the codes of the kind ("Diagnosis") and lets the user pick one, which
    // clsICD then holds; true when a code was picked. A text that is one code exactly is taken
    // without the list. Raises db::DbError without a connection or on a database error.
    virtual bool ValidateICDCode(const QString& text, const QString& kind) = 0;
    // The look-up list with no key.
    bool ValidateICDCode() { return ValidateICDCode(QString(), QStringLiteral("Diagnosis")); }
    // A search with its own switches: the component is shared, so every caller states them and
    // none inherits the switches of the last one.
    bool SearchICD(const QString& text, bool caseRatesFirst, bool noSimilarSound)
    {
        clsICD.isphilhealth = caseRatesFirst;
        clsICD.SetNoSimilarSound = noSimilarSound;
        return ValidateICDCode(text, QStringLiteral("Diagnosis"));
    }

    clsICDRecord clsICD;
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
public:
    // The result lists' kinds.
    static inline const QString Xray = QStringLiteral("1");
    static inline const QString Ultrasound = QStringLiteral("2");
    static inline const QString CT = QStringLiteral("3");
    static inline const QString Laboratory = QStringLiteral("4");

    // The resulted exams of a visit of one department, in the order they were resulted. Kinds
    // "1" to "3" give "TRANS. NO", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME",
    // "DR. FIRSTNAME", "Dr. MiddleName" and "Interpretation" (plain text); kind "4" gives
    // "RequestNum", "Resultdate", "LabExamID", "LabExam", "SectionName" and "Reference". Another
    // kind gives no row. Reads through the connection it is given; raises db::DbError.
    virtual db::Recordset GetResults(db::Connection& connection, const QString& admissionNumber,
                                     const QString& kind) = 0;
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

// Issued-medicines pick list (IssuedMedicines): the items issued to a visit, per charge slip.
// After a pick ChargeSlip() and IssuedQuantity() describe the line picked (or selected) last.
class clsIssuedMedicines : public SiblingComponent, public ConnectionHandOver, public DrugListSwitches
{
public:
    virtual bool DrugsORCSR() const = 0; // true (the default): medicines; false: supplies
    // Every item issued to the visit; the code picked, "" when the list closed without a pick.
    virtual QString ListIssuedbyDrugs(const QString& idNum, const QString& title) = 0;
    // The items issued under one charge slip; the code picked, "" when nothing was picked.
    virtual QString ShowList(const QString& idNum, const QString& chargeSlip, const QString& patientName) = 0;
    // The issued line of the item under the charge slip, without a list: true when there is one
    // (it is then the line described). Raises db::DbError.
    virtual bool SelectIssued(const QString& idNum, const QString& chargeSlip, const QString& itemCode) = 0;
    virtual QString ChargeSlip() const = 0;
    virtual double IssuedQuantity() const = 0;
};

// Patient record of a visit (PatientRecord).
class Patient : public SiblingComponent, public ConnectionHandOver
{
public:
    // Loads the visit (admission or ER/out-patient); true when found, and the texts below then
    // describe it. Raises db::DbError.
    virtual bool LoadInfo(const QString& idNum) = 0;

    QString AdmissionNumber;
    QString HospitalNumber;
    QString StationID;
    QString Station;
    QString PatientName;
    QString Doctor;
    QString RoomNumber;
    QString Room;
    QString Age;
    QString Sex;
};

// Relative-value-scale list (RVSLookup).
class RVS : public SiblingComponent, public ConnectionHandOver
{
public:
    // Shows the pick list of the relative value scale; the pick (or nothing) is then in the three
    // values below. Raises db::DbError on a database error.
    virtual void List() = 0;
    virtual QString RVSCode() const = 0;
    virtual QString RVSDescription() const = 0;
    virtual QString RVSPoints() const = 0;
};

// Histopathology request (PathologyRequest): a cytology or surgical pathology request for a
// visit, entered in the program's request window ("frmCytology") when the program has one.
class clsHistopathRequest : public SiblingComponent
{
public:
    // Shows the request window modal for the visit; nothing when the program has no such window.
    virtual void ShowRequest(const QString& idNum, QWidget* parent) = 0;
};

// The request window the histopathology request opens: handed the visit before it shows.
class IPathologyRequestWindow
{
public:
    virtual ~IPathologyRequestWindow() = default;
    virtual void SetVisit(const QString& idNum) = 0;
};

} // namespace components
