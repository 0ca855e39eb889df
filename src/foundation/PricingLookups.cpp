/*
 * Answers the pricing questions of charge entry: which class a visit or patient falls in, what an
 * item costs in that class, and what kind of item, department or patient it is. The
 * class-dependent rates share one path: VisitRateClass picks the class, FindRateByClass asks the
 * given procedure for it, and RateByClass turns a missing rate into 0. The public rate functions
 * differ in the HMO check they put before that path and in what becomes of an error. The answers
 * are returned to the caller, except that Check_RevenueLocation also stores the location it finds
 * in the shared lookup values.
 */
#include "foundation/PricingLookups.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/LookupSupport.h"
#include "text/Convert.h"

namespace foundation {

using namespace lookup;

namespace {

// The class of the class-dependent rates: "I" or "A" for an ER visit, else the room's class.
QString VisitRateClass(const QString& idNum, const QString& roomId)
{
    // The last character of the visit number decides alone, so the room is not looked up for an ER
    // visit: "1234B" gives "I" or "A" by the setting, whatever roomId holds.
    if (LastChar(idNum) == u"B")
        return G().NursingInternationalRateClass ? QStringLiteral("I") : QStringLiteral("A");
    return GetRoomClass(roomId);
}

// Keeps "no rate" apart from a rate of 0: a blank class, no row or a null column answers none,
// while a stored 0 answers 0. FindHMORateByClass passes this difference on to its caller.
std::optional<double> FindRateByClass(const QString& procedure,
                                      const QString& column,
                                      const QString& idNum,
                                      const QString& roomId,
                                      const QString& revenueCode,
                                      const QString& itemCode)
{
    const QString rateClass = VisitRateClass(idNum, roomId);
    // A room without a class leaves nothing to price by, so the rate procedure is not called at
    // all.
    if (text::TrimBlanks(rateClass).isEmpty())
        return std::nullopt;
    // The HMO and the plain rate procedure both take these three values in this order; they differ
    // in the name of the column that holds the rate.
    const db::Recordset rows = Db().callProc(procedure, {revenueCode, itemCode, rateClass});
    if (rows.IsEmpty() || rows.IsNull(column))
        return std::nullopt;
    return rows.Number(column);
}

// For callers that add up amounts and need no difference between a missing rate and a rate of 0.
// Errors pass through; trapping is up to the public function that calls it.
double RateByClass(const QString& procedure,
                   const QString& column,
                   const QString& idNum,
                   const QString& roomId,
                   const QString& revenueCode,
                   const QString& itemCode)
{
    return FindRateByClass(procedure, column, idNum, roomId, revenueCode, itemCode).value_or(0);
}

} // namespace

QString GetARCode(const QString& revenueCode, const QString& systemCode, const QString& mode)
{
    return FirstText(
        Db().callProc(QStringLiteral("STATION..sp_Get_ARCodes"),
                      {text::TrimBlanks(revenueCode), text::TrimBlanks(systemCode), text::TrimBlanks(mode)}),
        QStringLiteral("ARCode"));
}

// Also the fallback of VisitRateClass and GetPatientRateClass, so a change in what it answers
// moves the prices of both paths. It traps nothing itself.
QString GetRoomClass(const QString& roomId)
{
    return FirstText(
        Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {text::TrimBlanks(roomId)}),
        QStringLiteral("RoomClassID"));
}

QString GetPackageRate(const QString& packageId, const QString& rateClass)
{
    const db::Recordset rows = Db().open(QStringLiteral("Select RateA, RateB, RateC, RateD, RateE "
                                                        "from INVENTORY..tbInvPackage "
                                                        "where packageid =?"),
                                         {text::TrimBlanks(packageId)});
    if (rows.IsEmpty())
        return QString();
    const QString c = text::TrimBlanks(rateClass);
    // The letter becomes part of a column name below, so only the five columns the query reads may
    // pass. The comparison is case-sensitive: "c" answers "" just as "F" does.
    if (c != u"A" && c != u"B" && c != u"C" && c != u"D" && c != u"E")
        return QString();
    // Class "C" reads RateC.
    const QString column = QStringLiteral("Rate") + c;
    // A class without a rate on file has no price text.
    if (rows.IsNull(column))
        return QString();
    return text::Str(rows.Number(column));
}

QString GetInventoryType(const QString& locationId)
{
    return FirstText(Db().open(QStringLiteral("Select Isnull(InventoryType,'') As InventoryType "
                                              "From INVENTORY..tbInvLocation "
                                              "Where LocationID =?"),
                               {text::TrimBlanks(locationId)}),
                     QStringLiteral("InventoryType"));
}

QString GetOPDRateType(const QString& idNum)
{
    return FirstText(
        Db().callProc(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), {text::TrimBlanks(idNum)}),
        QStringLiteral("RateType"));
}

// Asks the same procedure as GetOPDRateType, but a failed call answers false here instead of
// reaching the caller. GetPatientRateClass relies on it to choose class "H".
bool IsOPDRateTypeH(const QString& idNum)
{
    return Trapped(false, [&] {
        return FirstText(Db().callProc(QStringLiteral("Patient_data..sp_Get_OPD_Classification"), {idNum}),
                         QStringLiteral("RateType")) == u"H";
    });
}

double GetDoctorRate(const QString& doctorId, const QString& rateClass)
{
    const db::Recordset rows = Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"),
                                             {text::TrimBlanks(doctorId), text::TrimBlanks(rateClass)});
    // No row counts as a rate of 0, so the caller cannot tell an unknown doctor from one without a
    // charge.
    return rows.IsEmpty() ? 0 : rows.Number(QStringLiteral("Amount"));
}

// Only the existence of a row matters: an inactive entry (Status other than 1) or one with an
// amount of 0 does not count as a bill rate.
bool HasDoctorBillRate(const QString& doctorId)
{
    return HasRow(QStringLiteral("Select TOP 1 1 "
                                 "from BUILD_FILE..tbCoDoctorBill "
                                 "Where DoctorID =? and Status = 1 and Amount >0"),
                  {text::TrimBlanks(doctorId)});
}

bool Check_RevenueLocation(const QString& revenueCode)
{
    return Trapped(false, [&] {
        const QString location = FirstText(Db().open(QStringLiteral("Select isnull(LocationID,'') AS LocationID "
                                                                    "from BUILD_FILE..tbCoRevenueCode "
                                                                    "where revenueid = ?"),
                                                     {text::TrimBlanks(revenueCode)}),
                                           QStringLiteral("LocationID"));
        // An unknown revenue code and one without a location both end here, and CurrentLocationID
        // keeps its former value. A caller must therefore look at the answer before it uses that
        // location.
        if (location.isEmpty())
            return false;
        LookupValues().CurrentLocationID = location;
        return true;
    });
}

// The department's stock card code decides, not its own code: a department with another RevenueID
// still counts when its StockCardRevenueID is "PH".
bool IsPharmacyRevenue(const QString& revenueCode)
{
    return Trapped(false, [&] {
        return HasRow(QStringLiteral("SELECT 1 "
                                     "FROM BUILD_FILE..tbCoRevenueCode "
                                     "WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
                      {revenueCode});
    });
}

// Looks only at items filed under section "OR"; the same item code in another section does not
// count. An item that is not found gives an empty section and so false.
bool IsORProcedureItem(const QString& otherRevenueId)
{
    return text::TrimBlanks(FirstText(Db().open(QStringLiteral("Select IsNull(SectionID,'') SectionID "
                                                               "From Build_File..tbCoOtherRevenue "
                                                               "Where Othersectionid = 'OR' and OtherRevenueID =?"),
                                                {text::TrimBlanks(otherRevenueId)}),
                                      QStringLiteral("SectionID"))) == u"PRC";
}

// Membership is the single class value "P"; another class or no row means no member. Both HMO rate
// functions ask this first and skip the rate procedure for a non-member.
bool IsHMOPatient(const QString& idNum)
{
    return Trapped(false, [&] {
        return FirstText(Db().callProc(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {text::TrimBlanks(idNum)}),
                         QStringLiteral("Class")) == u"P";
    });
}

bool IsInternationalPatient(const QString& idNum)
{
    return Trapped(false, [&] {
        return FirstText(Db().callProc(QStringLiteral("STATION..CheckIfInternational"), {idNum}),
                         QStringLiteral("isInternational")) == u"Y";
    });
}

// The function's result is read as text and then as a flag. A blank text, or one that ToFlag
// cannot read, counts as no VA account.
bool Check_VAAccount(const QString& idNum)
{
    return Trapped(false, [&] {
        const QString flag = FirstText(ScalarFunction(QStringLiteral("PATIENT_DATA"),
                                                      QStringLiteral("fn_CheckVAAccount"),
                                                      QStringLiteral("isVAAccount"),
                                                      {text::TrimBlanks(idNum)}),
                                       QStringLiteral("isVAAccount"));
        if (text::TrimBlanks(flag).isEmpty())
            return false;
        return text::ToFlag(flag).value_or(false);
    });
}

// The mark-up travels as text and becomes a number only at the end, so a fraction such as "0.1" is
// returned as 0.1 and not as a percentage.
double GetVAMarkUp(const QString& patientKind, const QString& sourceCode, const QString& itemCode)
{
    return Trapped(0.0, [&] {
        const QString markUp = FirstText(ScalarFunction(QStringLiteral("PATIENT_DATA"),
                                                        QStringLiteral("fn_GetVAMarkUp"),
                                                        QStringLiteral("MarkUp"),
                                                        {text::TrimBlanks(patientKind), sourceCode, itemCode}),
                                         QStringLiteral("MarkUp"));
        return text::Val(markUp);
    });
}

// The procedure's columns are not read: getting a row back is the yes, an empty result the no.
bool IsPNFDrug(const QString& itemCode)
{
    return Trapped(false, [&] { return !Db().callProc(QStringLiteral("Station..CheckIfPNF"), {itemCode}).IsEmpty(); });
}

bool GetRoomClassRateSwitch()
{
    const db::Recordset rows = Db().open(
        QStringLiteral("SELECT ISNULL(KeyValue, 0) AS KeyValue FROM INVENTORY..tbInvSwitch WHERE IDKey = '89'"));
    // A missing switch row means off, and so does a null value, which the query turns into 0.
    return !rows.IsEmpty() && rows.Flag(QStringLiteral("KeyValue"));
}

QString GetOldHospNum(const QString& hospNum)
{
    return TrappedSilently(QString(), [&] {
        return FirstText(ScalarFunction(QStringLiteral("PATIENT_DATA"),
                                        QStringLiteral("fn_GetOldHospNum"),
                                        QStringLiteral("OldHospNum"),
                                        {text::TrimBlanks(hospNum)}),
                         QStringLiteral("OldHospNum"));
    });
}

// Three outcomes decide the class: no patient type row gives "A", a special patient gives "F", and
// a plain patient gets a class by kind. A null, unreadable or other isSpecial value, such as 2,
// falls through to the room's class.
QString GetPatientRateClass(const QString& idNum, const QString& patientKind, const QString& roomId)
{
    const db::Recordset rows = Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_PatientType"),
                                             {text::TrimBlanks(idNum), text::TrimBlanks(patientKind)});
    if (rows.IsEmpty())
        return QStringLiteral("A");
    // isSpecial compares as a number when it reads as one: 0 plain, 1 or 9 special.
    const QVariant special = rows.Value(QStringLiteral("isSpecial"));
    // A null must not reach the comparison as text; without a number both tests below fail and the
    // last line answers.
    const std::optional<double> number = special.isNull() ? std::nullopt : text::StrictNumber(special.toString());
    if (number && *number == 0) {
        // Only kind "O" is priced without a room. Each other kind with isSpecial 0 takes the class
        // of its room.
        if (patientKind != u"O")
            return GetRoomClass(roomId);
        // The client code is tested first, so other sites never make the extra call for the rate
        // type.
        if (G().HospitalClientCode == u"FORVY" && IsOPDRateTypeH(idNum))
            return QStringLiteral("H");
        return QStringLiteral("A");
    }
    if (number && (*number == 1 || *number == 9))
        return QStringLiteral("F");
    return GetRoomClass(roomId);
}

// Answers 0 both for a non-member and for a member without a rate on file; use FindHMORateByClass
// where the two cases "0" and "none" must lead to different prices.
double
GetHMORateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode)
{
    return TrappedSilently(0.0, [&] {
        if (!IsHMOPatient(idNum))
            return 0.0;
        return RateByClass(QStringLiteral("Station..Nurse_GetHMORateByClass"),
                           QStringLiteral("HMORate"),
                           idNum,
                           roomId,
                           revenueCode,
                           itemCode);
    });
}

std::optional<double>
FindHMORateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode)
{
    // The return type is spelled out because the two returns have different types, nullopt and an
    // optional, which the compiler could not deduce as one.
    return TrappedSilently(std::optional<double>(), [&]() -> std::optional<double> {
        if (!IsHMOPatient(idNum))
            return std::nullopt;
        return FindRateByClass(QStringLiteral("Station..Nurse_GetHMORateByClass"),
                               QStringLiteral("HMORate"),
                               idNum,
                               roomId,
                               revenueCode,
                               itemCode);
    });
}

double GetRateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode)
{
    return TrappedSilently(0.0, [&] {
        return RateByClass(QStringLiteral("Station..Nurse_GetRateByClass"),
                           QStringLiteral("Rate"),
                           idNum,
                           roomId,
                           revenueCode,
                           itemCode);
    });
}

// Takes the same path as GetRateByClass but without the trap, so a failed read cannot pass for a
// price of 0.
double ReadRateByClass(const QString& idNum, const QString& roomId, const QString& revenueCode, const QString& itemCode)
{
    return RateByClass(QStringLiteral("Station..Nurse_GetRateByClass"), QStringLiteral("Rate"), idNum, roomId, revenueCode,
                       itemCode);
}

// Reads on the connection it is given, not the shared one, and catches errors itself rather than
// through Trapped. It therefore answers 0 on a failed read even inside a transaction.
double GetOtherRevenueRate(db::Connection& conn, const QString& revenueId, const QString& sectionId)
{
    try {
        // The values follow the order of the placeholders, section first, which is the reverse of
        // this function's own parameters.
        const db::Recordset rs = conn.open(QStringLiteral("SELECT COALESCE(RateA, 0) AS Rate "
                                                          "FROM BUILD_FILE..tbCoOtherRevenue "
                                                          "WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                                           {sectionId, revenueId});
        return rs.IsEmpty() ? 0.0 : rs.Value(QStringLiteral("Rate")).toDouble();
    } catch (const std::exception&) {
        // A rate that cannot be read posts the fee at 0, as a missing one does.
        return 0.0;
    }
}

} // namespace foundation
