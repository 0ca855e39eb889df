// Stand-ins of the procedures behind the patient profile, its previous admissions and the
// operating-room schedule requests.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QStringList>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The columns of the nursing profile in the order of the procedure's arguments; the first 29
// are sent in every layout, all 46 in the seafarer layout.
const char* const kProfileColumns[] = {
    "HospNum",       "IDNum",          "BriefHistory",     "PEskin",           "PEheadneck",       "PEthorax",
    "PEabdomen",     "PEextremeties",  "PElympnodes",      "PEgenitalia",      "PErectal",         "PEneurological",
    "PH1",           "PH2",            "PH3",              "PH4",              "PSH1",             "PSH2",
    "PSH3",          "FH1",            "FH2",              "FH3",              "FH4",              "Transdate",
    "UserID",        "Others",         "PEOthers",         "PastHistory",      "PshOthers",        "Feeding",
    "CurrentMedication", "CourseWard", "AdmImpression",    "GrowthDevHistory", "ImmunizationStatus",
    "PhysicalExamination", "Smoker",   "Alcoholic",        "DrugUser",         "SmokePackYears",   "General",
    "Chest",         "Heart",          "internal",         "Speculum",         "PEHEEnt"};
// Must equal the number of entries in kProfileColumns: it caps the index in SaveProfile and is the
// argument count given at registration.
constexpr int kProfileColumnCount = 46;

// Arguments 2-6 and 8-14 are the twelve codes, argument 7 the others text.
Recordset SaveAllergy(Connection& conn, ProcCall& call)
{
    // The list follows the column order of the INSERT, not the argument order, because the others
    // text arrives in the middle of the codes.
    QVariantList values{call.Text(0)};
    for (int i = 1; i <= 5; ++i)
        values << call.Text(i);
    // From here code numbers lag the argument index by one: index 7 fills AllergyID6 and index 13
    // fills AllergyID12.
    for (int i = 7; i <= 13; ++i)
        values << call.Text(i);
    values << call.Text(6);
    // REPLACE drops a row that conflicts on a unique key and inserts a new one, so the call has to
    // carry the patient's whole set of codes; nothing is merged from the earlier row.
    conn.execute(QStringLiteral("INSERT OR REPLACE INTO PATIENT_DATA..tbMasterAllergies (HospNum, AllergyID1, "
                                "AllergyID2, AllergyID3, AllergyID4, AllergyID5, AllergyID6, AllergyID7, AllergyID8, "
                                "AllergyID9, AllergyID10, AllergyID11, AllergyID12, Others) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    return {};
}

// Writes the columns of the arguments given (29 or 46) into the visit's row, adding the row
// when there is none; the columns of arguments not sent keep their values.
Recordset SaveProfile(Connection& conn, ProcCall& call)
{
    // The cap keeps surplus arguments from indexing past the column table. At least three
    // arguments are needed, as the first two are keys and the UPDATE must set something.
    const int count = std::min(static_cast<int>(call.args.size()), kProfileColumnCount);
    QVariantList values;
    QStringList sets;
    // Starts at 2 because HospNum and IDNum select the row and are not updated. With 29 arguments,
    // indexes 2 to 28 give 27 assignments, ending at PshOthers.
    for (int i = 2; i < count; ++i) {
        sets << QString::fromLatin1(kProfileColumns[i]) + QStringLiteral(" = ?");
        // Index 23 is Transdate. It is bound as a date and time when it parses; otherwise the text
        // is kept as it came. Reordering kProfileColumns means changing this index too.
        if (i == 23) {
            const QDateTime when = text::ParseDateTime(call.Text(i));
            values << (when.isValid() ? QVariant(when) : QVariant(call.Text(i)));
        } else {
            values << call.Text(i);
        }
    }
    const QString hospNum = call.Text(0);
    const QString idNum = text::TrimBlanks(call.Text(1));
    // Makes sure the row exists before the UPDATE, relying on a unique key to skip an existing
    // one. Replacing the row instead would lose the columns that the 29-argument layout does not
    // send.
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO STATION..tbNurseProfile (HospNum, IDNum) VALUES (?, ?)"),
                 {hospNum, idNum});
    // Placeholders bind by position, so the values come in the order of the assignments and the
    // two keys last.
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseProfile SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE HospNum = ? AND IDNum = ?"),
                 values + QVariantList{hospNum, idNum});
    return {};
}

// The patient's discharged admissions, latest first, with the texts of their profiles and
// their final diagnoses.
Recordset PreviousAdmissions(Connection& conn, ProcCall& call)
{
    // The left joins keep an admission that has no profile or no history row; its texts are then
    // null. The profile is matched on both patient and visit, the history on the visit alone.
    return conn.open(QStringLiteral("SELECT A.AdmDate AS AdmDate, P.Others AS Others, P.PastHistory AS PastHistory, "
                                    "P.PshOthers AS PshOthers, H.FinalDiagnosis AS FinalDiagnosis "
                                    "FROM PATIENT_DATA..tbPatient A "
                                    "LEFT JOIN STATION..tbNurseProfile P ON P.HospNum = A.HospNum AND P.IDNum = A.IDNum "
                                    "LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = A.IDNum "
                                    "WHERE A.HospNum = ? AND A.DcrDate IS NOT NULL ORDER BY A.AdmDate DESC"),
                     {text::TrimBlanks(call.Text(0))});
}

// Stores a new request as 'Pending', then gives it a readable code built from its number. The 27
// arguments are in the column order of the INSERT, so a new argument changes the loop bound, the
// column list, the placeholders and the registered count together.
Recordset SaveORScheduleRequest(Connection& conn, ProcCall& call)
{
    QVariantList values;
    for (int i = 0; i < 27; ++i) {
        // Indexes 0 and 2 are ScheduleStart and ScheduleEnd; a text that does not parse as a date
        // is stored unchanged.
        if (i == 0 || i == 2) {
            const QDateTime when = text::ParseDateTime(call.Text(i));
            values << (when.isValid() ? QVariant(when) : QVariant(call.Text(i)));
        } else {
            values << call.Text(i);
        }
    }
    conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleRequest (ScheduleStart, Details, ScheduleEnd, IDNum, "
                                "UserID, ProcedureCode, SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks, "
                                "Extra12, Extra13, Extra14, CoSurgeon1, CoSurgeon2, Extra17, Extra18, CoSurgeon3, "
                                "ClearanceCON, ClearanceBO, ClearanceBlood, ClearanceCPP, BloodRemarks, BORemarks, "
                                "ProcedureName, UntimedStart, Status, RequestDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Pending', GETDATE())"),
                 values);
    // Has to follow the INSERT directly on the same connection, since last_insert_rowid() names
    // the latest inserted row. RequestNum 42 becomes '00000042', whose last six characters give
    // ORR000042. From 1000000 on the leading digits are cut, so the code alone no longer
    // identifies a request.
    conn.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleRequest SET RequestCode = 'ORR' || "
                                "substr('000000' || RequestNum, -6, 6) WHERE RequestNum = last_insert_rowid()"));
    return {};
}

// Lists a station's requests, newest number first, whatever their status. Each row carries the
// visit number, request code and request number that RevokeORScheduleRequest matches on.
Recordset ListORScheduleRequests(Connection& conn, ProcCall& call)
{
    // Joining with || yields null if either part is null, so a doctor who is not found, or lacks a
    // first or last name, is shown by code. With an UntimedStart, only the first ten characters of
    // ScheduleStart are kept and that text takes the place of the time.
    return conn.open(
        QStringLiteral("SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') AS PatientName, "
                       "R.ProcedureName AS ProcedureName, "
                       "COALESCE(S.LastName || ', ' || S.FirstName, R.SurgeonCode) AS Surgeon, "
                       "COALESCE(A.LastName || ', ' || A.FirstName, R.AnesthesiologistCode) AS Anesthesiologist, "
                       "CASE WHEN COALESCE(R.UntimedStart, '') <> '' "
                       "THEN substr(R.ScheduleStart, 1, 10) || ' ' || R.UntimedStart ELSE R.ScheduleStart END "
                       "AS ScheduleDate, "
                       "R.IDNum AS IDNum, R.RequestCode AS RequestCode, R.Status AS Status, R.RequestNum AS RequestNum, "
                       "R.HospNum AS HospNum "
                       "FROM SCHEDULE..tbORScheduleRequest R "
                       "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor S ON S.DoctorID = R.SurgeonCode "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor A ON A.DoctorID = R.AnesthesiologistCode "
                       "WHERE R.StationID = ? ORDER BY R.RequestNum DESC"),
        {text::TrimBlanks(call.Text(0))});
}

// Marks the request revoked and keeps its row. Visit, code and number must all match, and the
// status condition leaves a confirmed request alone and preserves who first revoked one and when.
// The result is empty whether or not a row changed, so callers must list again to see the outcome.
Recordset RevokeORScheduleRequest(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleRequest SET Status = 'Revoked', RevokedBy = ?, "
                                "RevokedDate = GETDATE() WHERE IDNum = ? AND RequestCode = ? AND RequestNum = ? "
                                "AND Status NOT IN ('Confirmed', 'Revoked')"),
                 {call.Text(2), text::TrimBlanks(call.Text(0)), text::TrimBlanks(call.Text(1)), call.Arg(3)});
    return {};
}

} // namespace

// Each count covers the highest argument index its handler reads, plus one; change the two
// together.
void RegisterProfileProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_Save_Allergy"), SaveAllergy, 14);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_Save_Profile"), SaveProfile, kProfileColumnCount);
    db::RegisterProcedure(QStringLiteral("Patient_Data..PreviousAdmissionRetrieve"), PreviousAdmissions, 1);
    db::RegisterProcedure(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), SaveORScheduleRequest, 27);
    db::RegisterProcedure(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"), ListORScheduleRequests, 1);
    db::RegisterProcedure(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), RevokeORScheduleRequest, 4);
}

} // namespace suite
