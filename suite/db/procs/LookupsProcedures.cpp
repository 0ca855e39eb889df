// Stand-ins of the procedures and functions behind the shared look-ups and checks: patient
// state, exam requests, prices and rate classes, stock and credit-memo staging.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDate>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Answers procedure calls made by name with SQL run on the caller's connection.
// RegisterLookupsProcedures, at the end, ties each handler to its procedure name; a handler reads
// its arguments by position, some trimmed through this helper and some as they came, and returns a
// Recordset. The handlers keep no state of their own: what they share is the database, and several
// first load the visit with FindVisit and go on from its accounts or hospital number. Finding
// nothing is not answered alike everywhere: some return no row, others one row with a default or a
// null, so check the handler before changing how a caller tests its result.
QString Trimmed(const ProcCall& call, int i)
{
    return call.Text(i).trimmed();
}

// ---- patient and visit state --------------------------------------------------------------

Recordset UpdateOtherInfo(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0);
    const QString transplant = call.Text(1);
    const QString dialysis = call.Text(2);
    // The count of matched rows decides between update and insert. SQLite counts a matched row
    // even when its values stay the same, so saving the same two values twice does not lead to the
    // insert.
    const int changed =
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET transplantID = ?, dialysisID = ? "
                                    "WHERE IDNum = ?"),
                     {transplant, dialysis, idNum});
    if (changed == 0) {
        // An ER visit gets its second row here; it is not on cash basis.
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, transplantID, dialysisID, OkeyER) "
                                    "VALUES (?, ?, ?, 1)"),
                     {idNum.trimmed(), transplant, dialysis});
    }
    return {};
}

// The number is tried as an admission first and, when no admission has it, as the outpatient visit
// that admissions point back to through OPDIDNum. The second search can give several rows, the
// latest admission first, so a caller reading one row gets the newest.
Recordset GetInPxAccount(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0);
    Recordset own =
        conn.open(QStringLiteral("SELECT IDNum AS IdNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum});
    // An admission's own number ends the search here, and both queries name their column IdNum, so
    // the caller need not know which of them answered.
    if (!own.IsEmpty())
        return own;
    return conn.open(QStringLiteral("SELECT IDNum AS IdNum FROM PATIENT_DATA..tbPatient WHERE OPDIDNum = ? "
                                    "ORDER BY AdmDate DESC, IDNum"),
                     {idNum});
}

// The answer lies in whether there is a row: one row holding 1 for a senior, none otherwise. An
// unknown visit and a visit without a master record also give no row, so the caller cannot tell
// them from a patient who is not a senior.
Recordset IsSeniorCitizen(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, Trimmed(call, 0));
    if (!visit)
        return Rows({QStringLiteral("IsSenior")}, {});
    const Recordset master = conn.open(QStringLiteral("SELECT BirthDate, SeniorCitizenID FROM PATIENT_DATA..tbMaster "
                                                      "WHERE HospNum = ?"),
                                       {visit->hospNum});
    if (master.IsEmpty())
        return Rows({QStringLiteral("IsSenior")}, {});
    // A senior citizen number on file is enough by itself, even when the birth date is missing or
    // gives a lower age.
    bool senior = !master.Text(QStringLiteral("SeniorCitizenID")).trimmed().isEmpty();
    const QDate birth = master.DateTime(QStringLiteral("BirthDate")).date();
    // The age is taken on the admission date, so a visit of 2020 is still judged by the age in
    // 2020 when it is opened years later. Today's date serves only when the visit has no valid
    // admission date.
    const QDate on = visit->admDate.isValid() ? visit->admDate.date() : db::EmbeddedNow().date();
    // This test can only raise the answer to true, never take back what the number on file gave.
    // Sixty itself counts, and an invalid birth date is skipped before any years are counted.
    if (birth.isValid() && YearsBetween(birth, on) >= 60)
        senior = true;
    if (!senior)
        return Rows({QStringLiteral("IsSenior")}, {});
    return Rows({QStringLiteral("IsSenior")}, {{1}});
}

// A row means valid. The number returned is the one of the visit that was found, not the argument
// as the caller wrote it.
Recordset CheckIfValidPHICPatient(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, call.Text(0));
    // An unknown visit becomes an empty type here, so one test below turns away unknown visits,
    // blank types and "NN" in upper or lower case.
    const QString type = visit ? visit->medicareType.trimmed() : QString();
    if (type.isEmpty() || type.compare(QStringLiteral("NN"), Qt::CaseInsensitive) == 0)
        return Rows({QStringLiteral("IDNum")}, {});
    return Rows({QStringLiteral("IDNum")}, {{visit->idNum}});
}

// There are three outcomes: no row for an unknown doctor, "0" for a licence that still holds and
// "1" for an expired one. The flag is text, not a number.
Recordset CheckIfExpiredPRC(Connection& conn, ProcCall& call)
{
    const Recordset doctor = conn.open(
        QStringLiteral("SELECT PRCExpireDate FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {call.Text(0)});
    if (doctor.IsEmpty())
        return Rows({QStringLiteral("isExpired")}, {});
    // Only the dates are compared, and strictly: a licence that expires today still gives "0" for
    // the whole day and turns to "1" tomorrow.
    const QDateTime expiry = doctor.DateTime(QStringLiteral("PRCExpireDate"));
    // A licence without an expiry on file is not taken as expired.
    const bool expired = expiry.isValid() && expiry.date() < db::EmbeddedNow().date();
    return Rows({QStringLiteral("isExpired")}, {{expired ? QStringLiteral("1") : QStringLiteral("0")}});
}

// An assessment counts as unpaid while both its status and its ORNumber are blank. COALESCE makes
// null and empty text equal, so lines stored either way are found.
Recordset CheckUnpaidAssessments(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT AssessNum, ItemID, Description, Amount FROM BILLING..tbCashAssessment "
                                    "WHERE idnum = ? AND StationID = ? AND COALESCE(RecordStatus, '') = '' "
                                    "AND COALESCE(ORNumber, '') = '' ORDER BY AssessID"),
                     {call.Text(0), call.Text(1)});
}

// Gives 1 when the visit has a valid billing date but a blank invoice number, and 0 both before
// billing and once an invoice number is there. An unknown visit gives no row, which is not the
// same as 0.
Recordset CheckForReceivableUpdate(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, Trimmed(call, 0));
    if (!visit)
        return Rows({QStringLiteral("IsReceivableUpdate")}, {});
    const bool billedNotInvoiced = visit->billingDate.isValid() && visit->invoiceNum.trimmed().isEmpty();
    return Rows({QStringLiteral("IsReceivableUpdate")}, {{billedNotInvoiced ? 1 : 0}});
}

Recordset CheckZFirstPackagePx(Connection& conn, ProcCall& call)
{
    // Callers pass the visit number or the hospital number.
    const QString id = call.Text(0);
    // The one value is bound to both columns. A hospital number can therefore bring back rows of
    // several visits, in the order of SQLite's own row key.
    return conn.open(QStringLiteral("SELECT HospNum, IDNum, LastPDTransaction FROM capd..tbCapdZFirstPackage "
                                    "WHERE IDNum = ? OR HospNum = ? ORDER BY rowid"),
                     {id, id});
}

// ---- exam requests ----------------------------------------------------------------------

Recordset CheckClearedDepartment(Connection& conn, ProcCall& call)
{
    // No row means that no clearance is recorded for this visit and department.
    return conn.open(QStringLiteral("SELECT ClearDate, ClearedBy FROM STATION..tbNurseDepartmentClearance "
                                    "WHERE IDNum = ? AND RevenueID = ?"),
                     {Trimmed(call, 0), Trimmed(call, 1)});
}

// Sums what was issued but not administered over all lines of the item. Lines of 10 issued and 4
// administered, and of 5 issued with a null administered, give 6 + 5 = 11. A sum without GROUP BY
// yields one row even when no line matches; the outer COALESCE turns its null into 0.
Recordset CheckNotAdministeredMeds(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(QtyIssued, 0) - COALESCE(QtyAdministered, 0)), 0) "
                                    "AS Unused FROM STATION..tbNursePatientMedicines WHERE IDNum = ? AND ItemID = ?"),
                     {call.Text(0), call.Text(1)});
}

// Finds the newest request of the exam that is still open, meaning a blank status and no process
// date. The request number settles ties between lines of the same date, so the same line is picked
// each time.
Recordset NurseCheckExamStatus(Connection& conn, ProcCall& call)
{
    const Recordset line =
        conn.open(QStringLiteral("SELECT RequestNum, Requestdate FROM STATION..tbNurseCommunicationFile "
                                 "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                                 "AND COALESCE(TRIM(RecordStatus), '') = '' AND ProcessDate IS NULL "
                                 "ORDER BY Requestdate DESC, RequestNum DESC LIMIT 1"),
                  {Trimmed(call, 0), Trimmed(call, 1), Trimmed(call, 2)});
    if (line.IsEmpty())
        return Rows({QStringLiteral("RequestNum"), QStringLiteral("Requestdate")}, {});
    // The date leaves as text in the program's own form, not as the column stored it.
    return Rows({QStringLiteral("RequestNum"), QStringLiteral("Requestdate")},
                {{line.Text(QStringLiteral("RequestNum")),
                  text::FormatDateTime(line.DateTime(QStringLiteral("Requestdate")))}});
}

// Looks for a sign that the exam was already processed or charged today, in four places joined by
// UNION ALL, and returns the time of the newest one. Request lines must have status X, charge
// lines a blank status; a stock movement without a department also counts, since the item and
// visit already match. Each of the four parts takes the same four values, so a part added or
// removed must change the bound list too.
Recordset NurseCheckExamPosted(Connection& conn, ProcCall& call)
{
    const QString idNum = Trimmed(call, 0);
    const QString item = Trimmed(call, 1);
    const QString dept = Trimmed(call, 2);
    // The text must have the form of the first ten characters of the stored dates, because the
    // query compares substr(date, 1, 10) with it: "2024-03-05 14:30:00" matches "2024-03-05".
    const QString today = db::EmbeddedNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    // Processed request lines, charge lines and stock movements of the visit on the server's day.
    const Recordset hits = conn.open(
        QStringLiteral("SELECT ProcessDate AS At FROM STATION..tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND TRIM(RecordStatus) = 'X' "
                       "AND substr(ProcessDate, 1, 10) = ? "
                       "UNION ALL SELECT TransDate FROM BILLING..tbBillOPDailyOut "
                       "WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND COALESCE(RecordStatus, '') = '' "
                       "AND substr(TransDate, 1, 10) = ? "
                       "UNION ALL SELECT TransDate FROM BILLING..tbBillDailyBill "
                       "WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND COALESCE(RecordStatus, '') = '' "
                       "AND substr(TransDate, 1, 10) = ? "
                       "UNION ALL SELECT TransDate FROM INVENTORY..tbInvStockCard "
                       "WHERE IDNum = ? AND ItemID = ? AND (RevenueID = ? OR COALESCE(RevenueID, '') = '') "
                       "AND substr(TransDate, 1, 10) = ? "
                       "ORDER BY 1 DESC LIMIT 1"),
        {idNum, item, dept, today, idNum, item, dept, today, idNum, item, dept, today, idNum, item, dept, today});
    if (hits.IsEmpty())
        return Rows({QStringLiteral("ProcessDate")}, {});
    // The column is called At because a UNION takes its column names from its first SELECT.
    // Renaming the alias there breaks this read.
    return Rows({QStringLiteral("ProcessDate")}, {{text::FormatDateTime(hits.DateTime(QStringLiteral("At")))}});
}

Recordset GetLabExamSpecimen(Connection& conn, ProcCall& call)
{
    // The outer join keeps a specimen that has no entry in the specimen table; its code then comes
    // with a null description.
    return conn.open(QStringLiteral("SELECT E.SpecimenID AS Code, S.Description AS Description "
                                    "FROM BUILD_FILE..tbCoLabExamSpecimen E "
                                    "LEFT OUTER JOIN BUILD_FILE..tbCoSpecimen S ON S.SpecimenID = E.SpecimenID "
                                    "WHERE E.LabExamID = ? ORDER BY E.SortOrder, E.SpecimenID"),
                     {Trimmed(call, 0)});
}

Recordset GetProfileList(Connection& conn, ProcCall& call)
{
    // The exam table is joined twice, as M for the name of each member exam and as R for the name
    // of the profile itself. Outer joins keep a member whose name is missing.
    return conn.open(QStringLiteral("SELECT P.ExamID AS ExamID, M.LabExam AS ExamName, P.ProfileID AS ProfileID, "
                                    "R.LabExam AS ProfileName FROM BUILD_FILE..tbCoLabProfile P "
                                    "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam M ON M.LabexamID = P.ExamID "
                                    "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam R ON R.LabexamID = P.ProfileID "
                                    "WHERE P.ProfileID = ? ORDER BY P.SortOrder, P.ExamID"),
                     {Trimmed(call, 0)});
}

Recordset CheckRequest(Connection& conn, ProcCall& call)
{
    // There is no filter on status, so revoked and processed requests come back as well and the
    // caller judges by the columns.
    return conn.open(QStringLiteral("SELECT RequestNum, StationID, RecordStatus, RevokeBy, RevokeDate, ProcessBy, "
                                    "ProcessDate FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                     {Trimmed(call, 0)});
}

// ---- prices and rate classes --------------------------------------------------------------

Recordset GetARCodes(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT ARCode FROM STATION..tbARCodes WHERE RevenueID = ? AND SystemCode = ? "
                                    "AND Mode = ?"),
                     {Trimmed(call, 0), Trimmed(call, 1), Trimmed(call, 2)});
}

Recordset GetRoomClassification(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"),
                     {Trimmed(call, 0)});
}

// The rate type stored with the visit wins. Only a blank one is worked out from the account, and
// the result is returned without being saved. The outer join to the company keeps visits whose
// account is not a company, which the personal case below depends on.
Recordset GetOPDClassification(Connection& conn, ProcCall& call)
{
    const Recordset visit =
        conn.open(QStringLiteral("SELECT V.HospNum, V.AccountNum, V.RateType, C.IsHMO "
                                 "FROM PATIENT_DATA..tbOutPatient V "
                                 "LEFT OUTER JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = V.AccountNum "
                                 "WHERE V.IDNum = ?"),
                  {call.Text(0)});
    if (visit.IsEmpty())
        return Rows({QStringLiteral("RateType")}, {});
    QString rateType = visit.Text(QStringLiteral("RateType")).trimmed();
    if (rateType.isEmpty()) {
        // Not classified at registration: HMO members "H", personal accounts the cash rate.
        const QString account = visit.Text(QStringLiteral("AccountNum")).trimmed();
        // The order matters: the HMO flag is tested before the account number. After it, an empty
        // account or one equal to the patient's hospital number is personal and gives "A"; another
        // account, such as a company that is not an HMO, gives "C".
        if (visit.Flag(QStringLiteral("IsHMO")))
            rateType = QStringLiteral("H");
        else if (account.isEmpty() ||
                 account.compare(visit.Text(QStringLiteral("HospNum")).trimmed(), Qt::CaseInsensitive) == 0)
            rateType = QStringLiteral("A");
        else
            rateType = QStringLiteral("C");
    }
    return Rows({QStringLiteral("RateType")}, {{rateType}});
}

Recordset GetDoctorsRate(Connection& conn, ProcCall& call)
{
    return conn.open(
        QStringLiteral("SELECT Amount FROM STATION..tbNurseDoctorRate WHERE DoctorID = ? AND RateClass = ?"),
        {Trimmed(call, 0), Trimmed(call, 1)});
}

// Gives "P" when either of the visit's two accounts is an HMO and "C" otherwise. These letters are
// not those of GetOPDClassification, where an HMO is "H". An unknown visit gives no row.
Recordset RadiologyCheckIfHMO(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, Trimmed(call, 0));
    if (!visit)
        return Rows({QStringLiteral("Class")}, {});
    const Recordset hmo = conn.open(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoCompany WHERE IsHMO = 1 "
                                                   "AND (AccountNum = ? OR AccountNum = ?)"),
                                    {visit->accountNum, visit->accountNumII});
    return Rows({QStringLiteral("Class")}, {{hmo.IsEmpty() ? QStringLiteral("C") : QStringLiteral("P")}});
}

Recordset CheckIfInternational(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, call.Text(0));
    if (!visit)
        return Rows({QStringLiteral("isInternational")}, {});
    const Recordset foreign = conn.open(QStringLiteral("SELECT N.IsForeign FROM PATIENT_DATA..tbMaster M "
                                                       "INNER JOIN BUILD_FILE..tbCoNationality N "
                                                       "ON N.NationalityID = M.NationalityID WHERE M.HospNum = ?"),
                                        {visit->hospNum});
    // The inner join gives no row when the master record or its nationality is missing, and such a
    // patient counts as "N".
    const bool isForeign = !foreign.IsEmpty() && foreign.Flag(QStringLiteral("IsForeign"));
    return Rows({QStringLiteral("isInternational")}, {{isForeign ? QStringLiteral("Y") : QStringLiteral("N")}});
}

// Unlike CheckIfInternational, an unknown visit still gets a row here, with 0, so the caller
// cannot tell it from a visit without such an account.
Recordset CheckVAAccount(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, call.Text(0));
    int isVA = 0;
    if (visit) {
        const Recordset va = conn.open(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoCompany WHERE IsVA = 1 "
                                                      "AND (AccountNum = ? OR AccountNum = ?)"),
                                       {visit->accountNum, visit->accountNumII});
        isVA = va.IsEmpty() ? 0 : 1;
    }
    return Rows({QStringLiteral("isVAAccount")}, {{isVA}});
}

Recordset GetVAMarkUp(Connection& conn, ProcCall& call)
{
    // The item's own mark-up first, then the mark-up of every item of the source.
    const Recordset markUp =
        conn.open(QStringLiteral("SELECT MarkUp FROM PATIENT_DATA..tbVAMarkUp "
                                 "WHERE PatientKind = ? AND SourceCode = ? AND (ItemID = ? OR ItemID = '') "
                                 "ORDER BY CASE WHEN ItemID = '' THEN 1 ELSE 0 END LIMIT 1"),
                  {call.Text(0), call.Text(1), call.Text(2)});
    // There is a row in every case. Its value is null when neither the item nor the source has a
    // mark-up, which keeps that apart from a mark-up of 0.
    return Rows({QStringLiteral("MarkUp")}, {{markUp.IsEmpty() ? QVariant() : markUp.Value(QStringLiteral("MarkUp"))}});
}

Recordset GetOldHospNum(Connection& conn, ProcCall& call)
{
    const Recordset master =
        conn.open(QStringLiteral("SELECT OldHospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {call.Text(0)});
    // One row in every case; an unknown patient and a patient without an old number on file can
    // both give null.
    return Rows({QStringLiteral("OldHospNum")},
                {{master.IsEmpty() ? QVariant() : master.Value(QStringLiteral("OldHospNum"))}});
}

Recordset CheckIfPNF(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT ItemID FROM STATION..tbPNFDrugs WHERE ItemID = ?"), {call.Text(0)});
}

Recordset GetPatientType(Connection& conn, ProcCall& call)
{
    // Only a capital "I" selects the admissions; whatever else comes, an empty argument included,
    // selects the outpatient visits. The table name joined into the SQL is one of these two
    // literals and never the caller's text.
    const QString table = Trimmed(call, 1) == u"I" ? QStringLiteral("PATIENT_DATA..tbPatient")
                                                   : QStringLiteral("PATIENT_DATA..tbOutPatient");
    return conn.open(QStringLiteral("SELECT IsSpecial AS isSpecial FROM ") + table + QStringLiteral(" WHERE IDNum = ?"),
                     {Trimmed(call, 0)});
}

// Only an exact match of department, item and class answers. There is no fall-back to the price
// list as in GetRateByClass.
Recordset GetHMORateByClass(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT HMORate FROM STATION..tbNurseHMORateByClass "
                                    "WHERE RevenueID = ? AND ItemID = ? AND RateClass = ?"),
                     {call.Text(0), call.Text(1), call.Text(2)});
}

// A rate set for the class itself goes before the department's price list, which is read only when
// there is no such row.
Recordset GetRateByClass(Connection& conn, ProcCall& call)
{
    const QString dept = call.Text(0);
    const QString item = call.Text(1);
    // The class is trimmed and put in upper case once, so " b" is searched as "B" both in the rate
    // table and in the price list.
    const QString rateClass = call.Text(2).trimmed().toUpper();
    const Recordset own = conn.open(QStringLiteral("SELECT Rate FROM STATION..tbNurseRateByClass "
                                                   "WHERE RevenueID = ? AND ItemID = ? AND RateClass = ?"),
                                    {dept, item, rateClass});
    if (!own.IsEmpty())
        return own;
    // Classes A to I are columns of the department's price list.
    const std::optional<double> listed = PriceListRate(conn, dept, item, rateClass);
    // Having no listed rate is kept apart from a rate of zero: the first gives no row, the second
    // a row with 0.
    if (!listed)
        return Rows({QStringLiteral("Rate")}, {});
    return Rows({QStringLiteral("Rate")}, {{*listed}});
}

// ---- stock and credit memos ---------------------------------------------------------------

Recordset DrugInvent(Connection& conn, ProcCall& call)
{
    // No row means that the location keeps no balance record for the item, which differs from a
    // record with 0 on hand.
    return conn.open(QStringLiteral("SELECT ItemID, LocationID, OnHand FROM INVENTORY..tbInvStockBalance "
                                    "WHERE LocationID = ? AND ItemID = ?"),
                     {call.Text(0), call.Text(1)});
}

// Clears the staged lines of one user, visit and reference number, leaving those of other users
// alone. Finding nothing to delete is no error.
Recordset PharmaEraseCM(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("DELETE FROM INVENTORY..tbPharmaCMPrint WHERE UserID = ? AND IdNum = ? AND RefNum = ?"),
                 {call.Text(0), call.Text(1), call.Text(2)});
    return {};
}

// Adds one staged line with no check for an equal one, so sending a memo again doubles its lines
// unless PharmaEraseCM is called first. The arguments are ordered differently there: the visit is
// second and the reference third, while here the reference is second and the visit last.
Recordset PharmaAppendCM(Connection& conn, ProcCall& call)
{
    conn.execute(
        QStringLiteral("INSERT INTO INVENTORY..tbPharmaCMPrint (UserID, RefNum, Description, Quantity, Amount, "
                       "ChargeSlip, QtyIssued, IdNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.Text(0),
         call.Text(1),
         call.Text(2).left(90),
         call.Arg(3).toDouble(),
         call.Arg(4).toDouble(),
         call.Text(5),
         call.Arg(6).toInt(),
         call.Text(7)});
    return {};
}

} // namespace

// The handlers are in an unnamed namespace, so other files reach them only through the names given
// here, and a new handler needs its own line. Callers depend on the exact name, on the order of
// the arguments and on the column names of the result.
void RegisterLookupsProcedures()
{
    using db::RegisterProcedure;
    // Patient and visit state.
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), UpdateOtherInfo, 4);
    RegisterProcedure(QStringLiteral("STATION..GetInPxAccount"), GetInPxAccount, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Check_Patient_IsSeniorCitizen"), IsSeniorCitizen, 1);
    RegisterProcedure(QStringLiteral("STATION..CheckIfValidPHICPatient"), CheckIfValidPHICPatient, 1);
    RegisterProcedure(QStringLiteral("STATION..checkIfExpiredPRC"), CheckIfExpiredPRC, 1);
    RegisterProcedure(QStringLiteral("STATION..Check_UnpaidAssessments"), CheckUnpaidAssessments, 2);
    RegisterProcedure(
        QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), CheckForReceivableUpdate, 1);
    RegisterProcedure(QStringLiteral("STATION..CheckZFirstPackagePx"), CheckZFirstPackagePx, 1);
    // Exam requests.
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), CheckClearedDepartment, 2);
    RegisterProcedure(QStringLiteral("STATION..Check_NotAdministeredMeds"), CheckNotAdministeredMeds, 3);
    RegisterProcedure(QStringLiteral("STATION..Nurse_CheckExamStatus"), NurseCheckExamStatus, 3);
    RegisterProcedure(QStringLiteral("STATION..Nurse_CheckExam_Posted"), NurseCheckExamPosted, 3);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), GetLabExamSpecimen, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), GetProfileList, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Check_Request"), CheckRequest, 1);
    // Prices and rate classes.
    RegisterProcedure(QStringLiteral("STATION..sp_Get_ARCodes"), GetARCodes, 3);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), GetRoomClassification, 1);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), GetOPDClassification, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), GetDoctorsRate, 2);
    RegisterProcedure(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), RadiologyCheckIfHMO, 1);
    RegisterProcedure(QStringLiteral("STATION..CheckIfInternational"), CheckIfInternational, 1);
    // The three fn_ entries here return exactly one row in every case, with 0 or null when nothing
    // is found, so their callers can read the value without testing for an empty result.
    RegisterProcedure(QStringLiteral("PATIENT_DATA..fn_CheckVAAccount"), CheckVAAccount, 1);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..fn_GetVAMarkUp"), GetVAMarkUp, 3);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..fn_GetOldHospNum"), GetOldHospNum, 1);
    RegisterProcedure(QStringLiteral("STATION..CheckIfPNF"), CheckIfPNF, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), GetPatientType, 2);
    RegisterProcedure(QStringLiteral("STATION..Nurse_GetHMORateByClass"), GetHMORateByClass, 3);
    RegisterProcedure(QStringLiteral("STATION..Nurse_GetRateByClass"), GetRateByClass, 3);
    // Stock and credit memos.
    RegisterProcedure(QStringLiteral("INVENTORY..Drug_Invent"), DrugInvent, 2);
    RegisterProcedure(QStringLiteral("INVENTORY..Pharma_EraseCM"), PharmaEraseCM, 3);
    RegisterProcedure(QStringLiteral("INVENTORY..Pharma_AppendCM"), PharmaAppendCM, 8);
}

} // namespace suite
