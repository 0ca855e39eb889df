/*
 * Builds the expected values that printed records are checked against, as SQL text and nothing
 * more: no query runs here. The single function first writes shared query tails, each a FROM with
 * its joins and filter, then puts a column list in front of a tail to make the query for a caption
 * or a table column, often through a small lambda. The queries are gathered per report file name
 * and returned as one list. A Form beside a query goes with the shape of its result, so the number
 * and order of selected columns have to change together with it.
 */
#pragma once

// What the records, certificates and sheets a window prints must carry under their captions: the
// ER data sheet, the consent and minor-procedure forms, the chart's examination, summary, fluid
// sheet and single note, the discharge sheets and the home care plan, the anaesthesia record and
// the station's list of the discharged. Each caption names the stored row its value comes from.
#include "shell/reports/WindowPrintValues.h"

namespace window_prints {

// The lambdas capture the tails by reference, so they may be used only inside this function; the
// returned entries hold strings already joined and need none of the locals afterwards. Each tail
// starts with a space because a column list is put directly before it. The visit tail starts from
// the outpatient table and reaches the ER record, patient and history by LEFT JOIN, so a visit
// lacking one of them still gives a row, with nulls for those columns. Its aliases o, e, m and h
// are relied on by every caption that appends it.
inline std::vector<WindowPrint> RecordPrints()
{
    // An ER visit: its row, its ER record, its patient and the history the registration writes.
    const QString visit = QStringLiteral(
        " FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
        "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum WHERE o.IDNum = ?");
    // A complete query, not a column list before the visit tail, because that tail doesn't join
    // the address table. Town and province aren't taken from the patient's row: they are looked up
    // by his zip code. That lookup is a LEFT JOIN, so an unknown zip code still returns the street
    // and barangay, with null town and province. The other queries given Form::Address select the
    // same four columns in this same order.
    const QString address = QStringLiteral(
        "SELECT m.HouseStreet, m.Barangay, a.Town, a.Province FROM PATIENT_DATA..tbOutPatient o "
        "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode WHERE o.IDNum = ?");
    // Selects the three name parts, last, first and middle, in the order used by the other queries
    // given Form::Doctor. The LEFT JOIN keeps a row of nulls for a visit whose DoctorID1 is empty
    // or unknown. The consent and minor-procedure forms share this text, while the data sheet
    // spells out the same query under its Doctor caption, so a change in how the doctor is found
    // belongs in both places.
    const QString attending = QStringLiteral(
        "SELECT d.LastName, d.FirstName, d.MiddleName FROM PATIENT_DATA..tbOutPatient o "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 WHERE o.IDNum = ?");
    // Gathers two sources of the diagnosis in one row: the code in the patient's diagnosis table
    // with its description, then the code in the history with its description, followed by what
    // WrittenDiagnosisSql selects. The code table is joined twice, as fdx and rdx, so the two
    // codes resolve independently. ORDERNUMBER = 1 stands in the ON clause because in the WHERE
    // clause it would drop visits with no diagnosis row. TRIM lets a padded code such as 'A09 '
    // match 'A09'. The data sheet and the minor-procedure form read this same row under different
    // Forms.
    const QString diagnosis =
        QStringLiteral("SELECT pd.DIAGNOSISID, fdx.Description, h.Diagnosis1, rdx.Description, ") +
        suite::WrittenDiagnosisSql(QStringLiteral("h")) +
        QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o "
                       "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                       "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis pd ON pd.IDNUM = o.IDNum AND pd.ORDERNUMBER = 1 "
                       "LEFT JOIN BUILD_FILE..tbicddiagmain fdx ON fdx.code = TRIM(pd.DIAGNOSISID) "
                       "LEFT JOIN BUILD_FILE..tbicddiagmain rdx ON rdx.code = TRIM(h.Diagnosis1) WHERE o.IDNum = ?");
    // The two doctors a form names, by the codes picked for them, in their order.
    const QString pickedDoctors = QStringLiteral(
        " FROM (SELECT ? AS Doctor1, ? AS Doctor2) k JOIN BUILD_FILE..tbCoDoctor d "
        "ON d.DoctorID IN (k.Doctor1, k.Doctor2) ORDER BY d.DoctorID = k.Doctor2");
    // The heading every form of a visit prints: who, which visit, where he lives, when he came.
    const std::vector<StoredCaption> visitForm{
        {QStringLiteral("Patient:"), kPatientName},
        {QStringLiteral("Hospital #:"), QStringLiteral("SELECT o.HospNum") + visit},
        {QStringLiteral("Sex:"), QStringLiteral("SELECT m.SEX") + visit},
        {QStringLiteral("Address:"), address, Form::Address},
        {QStringLiteral("ER No.:"), QStringLiteral("SELECT e.ERNum") + visit},
        {QStringLiteral("Registered:"), QStringLiteral("SELECT o.AdmDate") + visit, Form::DateTime},
    };

    // The nurse's examination of a visit.
    const QString profile = QStringLiteral(" FROM STATION..tbNurseProfile p WHERE p.IDNum = ?");
    // Makes one caption of the examination from a column of the nurse's profile. The column name
    // is written into the SQL as it stands, so it must be a fixed name from this file, never a
    // value. Check the pairing by column and not by caption: "Family history:" reads Others,
    // "Other findings:" reads PEOthers and "Personal/social:" reads PshOthers. The form is text
    // unless given; "Saved:" passes Form::DateTime for its time stamp.
    const auto examined = [&profile](const char* caption, const char* column, Form form = Form::Text) {
        // For example, "Skin:" with PEskin becomes SELECT p.PEskin FROM STATION..tbNurseProfile p
        // WHERE p.IDNum = ?, leaving one placeholder for the visit number. The p. prefix is added
        // here, so callers pass the bare column name.
        return StoredCaption{QString::fromLatin1(caption), QStringLiteral("SELECT p.") + QLatin1String(column) + profile,
                             form};
    };

    // A visit's fluid sheet, all its days, in the order the sheet prints them.
    const QString fluid =
        QStringLiteral(" FROM STATION..tbNurseFluid f WHERE f.IDNum = ? ORDER BY f.DateEntered, f.Shift, f.Transdate");
    // Takes a whole SQL expression, unlike the examination helper, so a caller can pass a CASE, a
    // sum or a formatted date and must write the f. prefix himself. Every column is a query of its
    // own over the same tail, and it is the shared filter and ORDER BY that make the third row of
    // one column belong to the same shift as the third row of another. A column with another order
    // or filter would be compared against the wrong lines.
    const auto fluidColumn = [&fluid](const char* heading, const QString& column, Form form = Form::Text) {
        // The Nurse column can't be made here, since its user join must stand between FROM and
        // WHERE. It writes its own FROM and takes the rest of the tail from " WHERE" on, so that
        // exact text must stay in the tail, or the FROM clause would appear twice. The input total
        // casts both parts to numbers before adding, so '300' and '500' give 800, not joined text.
        // The group heading is also one value per row: a DateEntered of 2024-03-05 gives "Date:
        // 03/05/2024".
        return LineColumn{QString::fromLatin1(heading), QStringLiteral("SELECT ") + column + fluid, form};
    };

    // The discharge sheet the visit was given last, and its medications.
    const QString sheet = QStringLiteral(
        " FROM STATION..tbNurseDischargeInstructions s WHERE s.IDNum = ? ORDER BY s.TransNum DESC LIMIT 1");
    // A discharge sheet may belong to an outpatient visit or to an admission, so both tables are
    // stacked and the number is matched once, outside the union, which keeps a single placeholder.
    // Both halves must list the same columns in the same order. Keep " WHERE" to one occurrence:
    // the Address caption copies this text and replaces " WHERE" with the address join followed by
    // WHERE, and QString::replace changes every occurrence, so a filter inside the union would
    // receive the join too. The copy is needed because replace alters the string it is called on.
    const QString sheetVisit = QStringLiteral(
        " FROM (SELECT IDNum, HospNum, AdmDate, DcrDate FROM PATIENT_DATA..tbOutPatient UNION ALL "
        "SELECT IDNum, HospNum, AdmDate, DcrDate FROM PATIENT_DATA..tbPatient) v "
        "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = v.HospNum WHERE v.IDNum = ?");
    // The captions that both discharge sheets share. The first four read the visit, and "On/In:"
    // reads the instruction sheet. The sheet tail sorts by TransNum descending and keeps one row,
    // so with sheets 4 and 7 stored for a visit, sheet 7 is read; each caption using that tail
    // picks its row by the same rule, so they all describe the same sheet. The follow-up caption
    // stays out of this list because the two reports print it differently, "with:" on one and
    // "With:" on the other.
    const std::vector<StoredCaption> sheetHeading{
        {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT v.HospNum") + sheetVisit},
        {QStringLiteral("Sex:"), QStringLiteral("SELECT m.SEX") + sheetVisit},
        {QStringLiteral("Admitted:"), QStringLiteral("SELECT v.AdmDate") + sheetVisit, Form::DateTime},
        {QStringLiteral("Discharged:"), QStringLiteral("SELECT v.DcrDate") + sheetVisit, Form::DateTime},
        {QStringLiteral("On/In:"), QStringLiteral("SELECT s.CheckUpInOn") + sheet},
    };
    // Filtered by the visit alone, with no limit, so every medication line stored under the number
    // is expected on the page. Ordering by LineID in every column's query keeps drug, dose and the
    // rest of a line on the same row. Only the "New" sheet prints these lines as a table; the
    // other sheet prints the Medications text of the instruction row as one block between two
    // headings.
    const QString medications =
        QStringLiteral(" FROM STATION..tbNurseDischargeMedications l WHERE l.IDNum = ? ORDER BY l.LineID");
    // Makes one column of the medication table from a bare column name, adding the l. prefix
    // itself. The captions and the stored names differ for the times of day: AM reads TimeA, PM
    // reads TimeB and Night reads TimeC, so swapping two of them would still run and yet compare
    // the wrong cells.
    const auto medication = [&medications](const char* heading, const char* column) {
        // "AM" gives SELECT l.TimeA FROM STATION..tbNurseDischargeMedications l WHERE l.IDNum = ?
        // ORDER BY l.LineID. No form is passed, so the column keeps the default of LineColumn.
        return LineColumn{QString::fromLatin1(heading), QStringLiteral("SELECT l.") + QLatin1String(column) + medications};
    };

    // An admission's stored rows, by its number.
    const QString admission = QStringLiteral(
        " FROM PATIENT_DATA..tbPatient a LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoCivilStatus cs ON cs.CivilStatusID = m.CivilStatusID "
        "LEFT JOIN BUILD_FILE..tbCoAddress z ON z.ZipCode = m.ZipCode "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = a.AttendingDr1 "
        "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = a.IDNum "
        "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = a.AccountNum WHERE a.IDNum = ?");

    // A visit's final diagnosis of that place, by the description of its code; and the line the
    // summary prints it on: the diagnoses one a line under their caption, in their order.
    const auto finalDiagnosis = [](int place) {
        // The place becomes part of a column name, which can't be bound as a value, so arg writes
        // it into the text: place 3 reads h.Diagnosis3, and the ? remains for the visit number.
        // Callers pass 1 to 5. COALESCE turns an empty or unknown code into an empty string, so a
        // place without a diagnosis expects a blank and not a null. A visit with no history row
        // returns no row at all.
        return QStringLiteral("SELECT COALESCE(x.Description, '') FROM PATIENT_DATA..tbOutPatientHistory h LEFT JOIN "
                              "BUILD_FILE..tbicddiagmain x ON x.code = h.Diagnosis%1 WHERE h.IDNum = ?")
            .arg(place);
    };
    // Gives the pattern that finds a diagnosis having no caption of its own. The first one is
    // found by its printed caption; the second to fifth carry names in braces and are found by
    // counting lines below that caption. The count relies on every place keeping its line even
    // when blank: if the page closed up an empty second diagnosis, the third would be read as the
    // second. The place must be at least 1, where nothing is skipped.
    const auto finalDiagnosisLine = [](int place) {
        // For place 3 the skipping part is repeated twice: with lines A, B and C under the
        // caption, A and B are passed over and C is captured. The star accepts an empty line, so a
        // blank diagnosis is still counted. The leading line break makes the caption match only at
        // the start of a line that has another line before it.
        return QStringLiteral("\\nFinal diagnosis:\\n") + QStringLiteral("[^\\n]*\\n").repeated(place - 1) +
               QStringLiteral("([^\\n]*)");
    };

    // The visit's home care plan.
    const QString plan = QStringLiteral(" FROM STATION..tbNurseHomeCarePlan p WHERE p.IDNum = ?");

    // The operation record the anaesthesia record is printed from.
    const QString operation = QStringLiteral(" FROM STATION..tbORMasterFile x WHERE x.IDNUM = ?");
    // Makes one caption of the anaesthesia record from a bare column of the operation record, with
    // no form argument because none of its captions passes one. The patient's name on that report
    // doesn't come through here but from the name query shared with the other forms.
    const auto anaesthesia = [&operation](const char* caption, const char* column) {
        // "OR No.:" with ManualORNo gives SELECT x.ManualORNo FROM STATION..tbORMasterFile x WHERE
        // x.IDNUM = ?. Some column names differ by a single letter, such as PreOPPR for the pulse
        // and PreOPRR for the respiration, so read them closely when editing the list.
        return StoredCaption{QString::fromLatin1(caption), QStringLiteral("SELECT x.") + QLatin1String(column) + operation};
    };

    // A nurse's note, the newest of the visit (the page names no note number: the test prints the
    // note on the first line of the chart's list, which lists the newest first).
    const QString note =
        QStringLiteral(" FROM STATION..tbNurseNotes n WHERE n.IDNum = ? ORDER BY n.Transdate DESC, n.TransNum DESC");

    // The ER visits sent home on the day the station's list of the discharged was made for, as the
    // list prints them (its rows need no key: the list is the day's).
    const QString discharged =
        QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                       "JOIN (SELECT MAX(ListDate) AS ListDate FROM STATION..tbNurseDischargeList WHERE StationID = 'ER') d "
                       "WHERE o.VisitType = 'E' AND o.DcrDate >= d.ListDate AND o.DcrDate < date(d.ListDate, '+1 day') AND ") +
        suite::NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.DcrDate");
    // Takes a list of columns, not just one, because the disposition is worked out from several.
    // The day is a half-open range: for a list of 2024-03-05, a discharge at 23:59 that day is in
    // and one at 00:00 on the 6th is out. MAX always returns one row, so the join needs no ON
    // clause and doesn't multiply visits. If the ER has no list yet, that row holds null, both
    // comparisons fail and no visits are expected.
    const auto dischargedColumn = [&discharged](const char* heading, const QString& columns, Form form = Form::Text) {
        // The shared ORDER BY keeps the columns of a visit on one row. For the disposition, the
        // scheme columns are appended straight after o.DcrDate, so their text has to bring its own
        // leading comma; the empty string at the end fills the place where the data sheet passes
        // ReferredTo.
        return LineColumn{QString::fromLatin1(heading), QStringLiteral("SELECT ") + columns + discharged, form};
    };

    // Entries are filled by position, so an empty {} holds a member's place and can't be dropped.
    // The anatomical diagram cuts the last caption from visitForm, so "Registered:" must stay last
    // there. The claim form binds two codes; sorting by whether a doctor equals the second puts
    // the first one first, since false sorts before true. Note queries add LIMIT 1 themselves,
    // after the tail's ORDER BY. The contact box is split at its first double space: "A B", two
    // spaces, then "Spouse" gives the name "A B" and the relationship "Spouse".
    return {
        {QStringLiteral("NurseDischargeReport.rpt"),
         Family::Record,
         QStringLiteral("Visit No."),
         true,
         {},
         {},
         {
             dischargedColumn("Visit No.", QStringLiteral("o.IDNum")),
             dischargedColumn("Hospital #", QStringLiteral("o.HospNum")),
             dischargedColumn("Patient Name", QStringLiteral("m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName")),
             dischargedColumn("Registered", QStringLiteral("o.AdmDate"), Form::DateTime),
             dischargedColumn("Discharged", QStringLiteral("o.DcrDate"), Form::DateTime),
             dischargedColumn("Disposition",
                              QStringLiteral("o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() +
                                  QStringLiteral(", ''"),
                              Form::Disposition),
         }},
        {QStringLiteral("DataSheet.RPT"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         WithCaptions(visitForm,
                      {
                          {QStringLiteral("Birth date:"), QStringLiteral("SELECT m.BirthDate") + visit, Form::Date},
                          {QStringLiteral("Telephone:"), QStringLiteral("SELECT m.TelNum") + visit},
                          {QStringLiteral("Arrived:"), QStringLiteral("SELECT e.TimeArrived") + visit, Form::DateTime},
                          {QStringLiteral("Seen:"), QStringLiteral("SELECT e.TimeSeen") + visit, Form::DateTime},
                          {QStringLiteral("Discharged:"), QStringLiteral("SELECT o.DcrDate") + visit, Form::DateTime},
                          {QStringLiteral("Doctor:"),
                           QStringLiteral("SELECT d.LastName, d.FirstName, d.MiddleName FROM PATIENT_DATA..tbOutPatient o "
                                          "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 WHERE o.IDNum = ?"),
                           Form::Doctor},
                          {QStringLiteral("Service:"),
                           QStringLiteral("SELECT s.Service FROM PATIENT_DATA..tbOutPatient o LEFT JOIN "
                                          "BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 WHERE o.IDNum = ?")},
                          {QStringLiteral("Contact address:"), QStringLiteral("SELECT m.ContactAddress") + visit},
                          // Who brought him, by the registration's name of its choice, then his name.
                          {QStringLiteral("Brought by:"),
                           QStringLiteral("SELECT TRIM(CASE TRIM(h.BroughtBy) WHEN '1' THEN 'Self' WHEN '2' THEN "
                                          "'Relatives' WHEN '3' THEN 'Police' WHEN '4' THEN 'Ambulance' WHEN '5' THEN "
                                          "'Others' WHEN '6' THEN 'Ambul. (Uncoord)' ELSE '' END || ' ' || "
                                          "COALESCE(h.BroughtbyName, ''))") +
                               visit},
                          // The person to notify and how he is related, side by side in one box.
                          {QStringLiteral("{ContactName}"), QStringLiteral("SELECT m.ContactName") + visit, Form::Text,
                           QStringLiteral("\\nContact:\\n([^\\n]*?)(?: {2}[^\\n]*)?\\n")},
                          {QStringLiteral("{ContactRelationship}"), QStringLiteral("SELECT m.ContactRelationship") + visit,
                           Form::Text, QStringLiteral("\\nContact:\\n[^\\n]*? {2}([^\\n]*)\\n")},
                          // The account by the one rule: a personal one is "PERSONAL", as every list names it.
                          {QStringLiteral("Account:"),
                           QStringLiteral("SELECT o.AccountNum, o.HospNum, c.Company FROM PATIENT_DATA..tbOutPatient o LEFT "
                                          "JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum WHERE o.IDNum = ?"),
                           Form::Account},
                          {QStringLiteral("Chief complaint:"), QStringLiteral("SELECT h.ChiefComplaints") + visit},
                          {QStringLiteral("Diagnosis:"), diagnosis, Form::DiagnosisThenCode},
                          {QStringLiteral("Disposition:"),
                           QStringLiteral("SELECT o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() +
                               QStringLiteral(", e.ReferredTo") + visit,
                           Form::Disposition},
                      })},
        {QStringLiteral("Trauma.rpt"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         {
             {QStringLiteral("Patient:"), kPatientName},
             {QStringLiteral("Hospital #:"), QStringLiteral("SELECT o.HospNum") + visit},
             {QStringLiteral("Sex:"), QStringLiteral("SELECT m.SEX") + visit},
             {QStringLiteral("Incident:"), QStringLiteral("SELECT h.NOI") + visit},
             {QStringLiteral("Time:"), QStringLiteral("SELECT h.TOI") + visit},
             {QStringLiteral("Place:"), QStringLiteral("SELECT h.POI") + visit},
             {QStringLiteral("Date:"), QStringLiteral("SELECT h.DOI") + visit},
         }},
        {QStringLiteral("ConsentToSpecialTreatmentProcedure.rpt"), Family::Record, QStringLiteral("Visit No.:"), false,
         WithCaptions(visitForm, {{QStringLiteral("Attending:"), attending, Form::Doctor}})},
        {QStringLiteral("MinorProcedureDataSheet.rpt"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         WithCaptions(visitForm,
                      {
                          {QStringLiteral("Attending:"), attending, Form::Doctor},
                          {QStringLiteral("Chief complaint:"), QStringLiteral("SELECT h.ChiefComplaints") + visit},
                          {QStringLiteral("Diagnosis:"), diagnosis, Form::DiagnosisAlone},
                      })},
        {QStringLiteral("Physical_Exam.RPT"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         {
             {QStringLiteral("Patient:"), kPatientName},
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum FROM ") + kVisits + QStringLiteral(" o WHERE o.IDNum = ?")},
             examined("History:", "BriefHistory"),
             examined("Skin:", "PEskin"),
             examined("Head/ Neck:", "PEheadneck"),
             examined("Thorax:", "PEthorax"),
             examined("Abdomen:", "PEabdomen"),
             examined("Extremities:", "PEextremeties"),
             examined("Lymph Nodes:", "PElympnodes"),
             examined("Genitalia:", "PEgenitalia"),
             examined("Rectal:", "PErectal"),
             examined("Neuro Exam:", "PEneurological"),
             examined("Other findings:", "PEOthers"),
             examined("Past history:", "PastHistory"),
             examined("Family history:", "Others"),
             examined("Personal/social:", "PshOthers"),
             examined("Saved:", "Transdate", Form::DateTime),
         }},
        {QStringLiteral("Clinical_Summary.RPT"),
         Family::Record,
         QStringLiteral("Admission No.:"),
         false,
         {
             {QStringLiteral("Patient:"), kPatientName},
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum") + visit},
             {QStringLiteral("Date admitted:"), QStringLiteral("SELECT o.AdmDate") + visit, Form::DateTime},
             {QStringLiteral("Date discharged:"), QStringLiteral("SELECT o.DcrDate") + visit, Form::DateTime},
             {QStringLiteral("Admitting diagnosis:"), QStringLiteral("SELECT h.AdmDiagnosis") + visit},
             {QStringLiteral("Chief complaints:"), QStringLiteral("SELECT h.ChiefComplaints") + visit},
             {QStringLiteral("Impression:"), QStringLiteral("SELECT h.AdmImpression") + visit},
             {QStringLiteral("History:"), QStringLiteral("SELECT h.BriefHistory") + visit},
             {QStringLiteral("Physical examination:"), QStringLiteral("SELECT h.PhysicalExamination") + visit},
             {QStringLiteral("Course in the ward:"), QStringLiteral("SELECT h.CourseWard") + visit},
             {QStringLiteral("Findings:"), QStringLiteral("SELECT h.Findings") + visit},
             {QStringLiteral("Final diagnosis:"), finalDiagnosis(1)},
             // The second to fifth final diagnoses, each on its own line under the first.
             {QStringLiteral("{FinalDiagnosis2}"), finalDiagnosis(2), Form::Text, finalDiagnosisLine(2)},
             {QStringLiteral("{FinalDiagnosis3}"), finalDiagnosis(3), Form::Text, finalDiagnosisLine(3)},
             {QStringLiteral("{FinalDiagnosis4}"), finalDiagnosis(4), Form::Text, finalDiagnosisLine(4)},
             {QStringLiteral("{FinalDiagnosis5}"), finalDiagnosis(5), Form::Text, finalDiagnosisLine(5)},
             // An ER visit's room as the chart's header names it.
             {QStringLiteral("Room:"), QStringLiteral("SELECT 'ER/OPD'") + visit},
         },
         {},
         {},
         // The fullest patient is still in the ER, and an ER visit's impression, history,
         // examination and course are written by the chart only in its seafarers' layout.
         {{QStringLiteral("Date discharged:"), QStringLiteral("Impression:"), QStringLiteral("History:"),
           QStringLiteral("Physical examination:"), QStringLiteral("Course in the ward:")}}},
        {QStringLiteral("FluidInOut.RPT"),
         Family::Record,
         QStringLiteral("Admission No.:"),
         false,
         {{QStringLiteral("Patient Name:"), kPatientName}},
         {},
         {
             fluidColumn("Shift",
                         QStringLiteral("CASE f.Shift WHEN '0' THEN '7 AM - 3 PM' WHEN '1' THEN '3 PM - 11 PM' "
                                        "WHEN '2' THEN '11 PM - 7 AM' WHEN '3' THEN '24 HRS. TOTAL' ELSE f.Shift END")),
             fluidColumn("Oral", QStringLiteral("f.Oral")),
             fluidColumn("Parenteral", QStringLiteral("f.Parenteral")),
             // A shift's intake is what it took by mouth and by vein.
             fluidColumn("Input Total", QStringLiteral("CAST(f.Oral AS REAL) + CAST(f.Parenteral AS REAL)")),
             fluidColumn("Urine", QStringLiteral("f.Urine")),
             fluidColumn("Drainage", QStringLiteral("f.Drainage")),
             fluidColumn("Others", QStringLiteral("f.Others")),
             fluidColumn("Output Total", QStringLiteral("f.OutputTotal")),
             LineColumn{QStringLiteral("Nurse"),
                        QStringLiteral("SELECT ") + UserColumns(QStringLiteral("f.NurseID")) +
                            QStringLiteral(" FROM STATION..tbNurseFluid f") + UserJoin(QStringLiteral("f.NurseID")) +
                            fluid.mid(fluid.indexOf(QStringLiteral(" WHERE"))),
                        Form::User},
             fluidColumn("Entered", QStringLiteral("f.Transdate"), Form::DateTime),
             fluidColumn("[group DayShown]", QStringLiteral("'Date: ' || strftime('%m/%d/%Y', f.DateEntered)")),
         }},
        {QStringLiteral("NursesNotes.rpt"),
         Family::Record,
         QStringLiteral("Adm/Visit #:"),
         false,
         {},
         {},
         {
             {QStringLiteral("Date / Time"), QStringLiteral("SELECT n.Transdate") + note + QStringLiteral(" LIMIT 1"),
              Form::DateTime},
             {QStringLiteral("Shift"), QStringLiteral("SELECT n.Dayshift") + note + QStringLiteral(" LIMIT 1")},
             {QStringLiteral("Problem"), QStringLiteral("SELECT n.Problem") + note + QStringLiteral(" LIMIT 1")},
             {QStringLiteral("Notes"), QStringLiteral("SELECT n.Notes") + note + QStringLiteral(" LIMIT 1")},
             {QStringLiteral("Entered By"),
              QStringLiteral("SELECT ") + UserColumns(QStringLiteral("n.UserID")) + QStringLiteral(" FROM STATION..tbNurseNotes n") +
                  UserJoin(QStringLiteral("n.UserID")) + note.mid(note.indexOf(QStringLiteral(" WHERE"))) +
                  QStringLiteral(" LIMIT 1"),
              Form::User},
         }},
        {QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt"),
         Family::Record,
         QStringLiteral("Admission No.:"),
         false,
         WithCaptions(sheetHeading,
                      {
                          {QStringLiteral("Patient Name:"), kPatientName},
                          {QStringLiteral("Birth Date:"), QStringLiteral("SELECT m.BirthDate") + sheetVisit, Form::Date},
                          {QStringLiteral("Address:"),
                           QStringLiteral("SELECT m.HouseStreet, m.Barangay, a.Town, a.Province") +
                               QString(sheetVisit).replace(QStringLiteral(" WHERE"),
                                                           QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoAddress a ON "
                                                                          "a.ZipCode = m.ZipCode WHERE")),
                           Form::Address},
                          {QStringLiteral("Follow-up/Check-up with:"), QStringLiteral("SELECT s.CheckUpTo") + sheet},
                          {QStringLiteral("Diet:"), QStringLiteral("SELECT s.Diet") + sheet},
                          {QStringLiteral("{Instructions}"), QStringLiteral("SELECT s.Instructions") + sheet, Form::Text,
                           Between(QStringLiteral("DISCHARGE INSTRUCTIONS"), QStringLiteral("Follow-up/Check-up with:"))},
                      }),
         {},
         {
             medication("Drug", "Drug"),
             medication("Dose", "Dose"),
             medication("Frequency", "Frequency"),
             medication("Duration", "Duration"),
             medication("AM", "TimeA"),
             medication("PM", "TimeB"),
             medication("Night", "TimeC"),
             medication("Remarks", "Remarks"),
         }},
        {QStringLiteral("DischargeInstructions_MedicationSheet.rpt"),
         Family::Record,
         QStringLiteral("Admission No.:"),
         false,
         WithCaptions(sheetHeading,
                      {
                          {QStringLiteral("Patient Name:"), kPatientName},
                          {QStringLiteral("Follow-up/Check-up With:"), QStringLiteral("SELECT s.CheckUpTo") + sheet},
                          // The instructions and the medications, each a block under its heading.
                          {QStringLiteral("{Instructions}"), QStringLiteral("SELECT s.Instructions") + sheet, Form::Text,
                           Between(QStringLiteral("DISCHARGE INSTRUCTIONS"), QStringLiteral("DISCHARGE MEDICATIONS"))},
                          {QStringLiteral("{Medications}"), QStringLiteral("SELECT s.Medications") + sheet, Form::Text,
                           Between(QStringLiteral("DISCHARGE MEDICATIONS"), QStringLiteral("Follow-up/Check-up With:"))},
                      })},
        {QStringLiteral("NurseHomeCarePlan.RPT"),
         Family::Record,
         QStringLiteral("Admission No.:"),
         false,
         {
             {QStringLiteral("Patient Name:"), QStringLiteral("SELECT p.PatientName") + plan},
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum FROM ") + kVisits + QStringLiteral(" o WHERE o.IDNum = ?")},
             {QStringLiteral("Age:"), QStringLiteral("SELECT p.Age") + plan},
             {QStringLiteral("Date:"), QStringLiteral("SELECT p.OrderDate") + plan, Form::Date},
             {QStringLiteral("Plan:"),
              QStringLiteral("SELECT COALESCE(i.Description, '') FROM STATION..tbNurseHomeCarePlan p LEFT JOIN "
                             "STATION..tbHCPInterpretation i ON CAST(i.Code AS varchar(12)) = p.DescriptionID WHERE p.IDNum = ?")},
             {QStringLiteral("Follow-up/Check-up With:"), QStringLiteral("SELECT p.DocName") + plan},
             {QStringLiteral("On/In:"), QStringLiteral("SELECT p.DocDate") + plan, Form::Date},
             {QStringLiteral("Received By:"), QStringLiteral("SELECT p.ReceivedBy") + plan},
             {QStringLiteral("Parent/Guardian:"), QStringLiteral("SELECT p.GuardianName") + plan},
             {QStringLiteral("Discharge Nurse:"), QStringLiteral("SELECT p.DischargeNurse") + plan},
             // The patient of the plan's visit: his sex and address as his file keeps them.
             {QStringLiteral("Sex:"), QStringLiteral("SELECT m.SEX FROM ") + kVisits +
                                          QStringLiteral(" o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE "
                                                         "o.IDNum = ?")},
             {QStringLiteral("Address:"),
              QStringLiteral("SELECT m.HouseStreet, m.Barangay, a.Town, a.Province FROM ") + kVisits +
                  QStringLiteral(" o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum LEFT JOIN "
                                 "BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode WHERE o.IDNum = ?"),
              Form::Address},
             // The plan's five texts, each a block under its heading, in the order the plan prints them.
             {QStringLiteral("{ActivityLevel}"), QStringLiteral("SELECT p.ActivityLevel") + plan, Form::Text,
              Between(QStringLiteral("ACTIVITY LEVEL"), QStringLiteral("DIET INSTRUCTIONS"))},
             {QStringLiteral("{DietInstruction}"), QStringLiteral("SELECT p.DietInstruction") + plan, Form::Text,
              Between(QStringLiteral("DIET INSTRUCTIONS"), QStringLiteral("WHAT TO OBSERVE"))},
             {QStringLiteral("{WhatToObserve}"), QStringLiteral("SELECT p.WhatToObserve") + plan, Form::Text,
              Between(QStringLiteral("WHAT TO OBSERVE"), QStringLiteral("OTHER CONSIDERATIONS"))},
             {QStringLiteral("{Consideration}"), QStringLiteral("SELECT p.Consideration") + plan, Form::Text,
              Between(QStringLiteral("OTHER CONSIDERATIONS"), QStringLiteral("TREATMENTS"))},
             {QStringLiteral("{Treatment}"), QStringLiteral("SELECT p.Treatment") + plan, Form::Text,
              Between(QStringLiteral("TREATMENTS"), QStringLiteral("FOLLOW-UP INFORMATION"))},
         }},
        {QStringLiteral("AnesthesiaRecord.RPT"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         {
             {QStringLiteral("Patient:"), kPatientName},
             anaesthesia("Operation:", "OperationProposed"),
             anaesthesia("OR No.:", "ManualORNo"),
             anaesthesia("Food intake:", "FoodIntake"),
             anaesthesia("Pre-op BP:", "PreOPBP"),
             anaesthesia("Pre-op temperature:", "PreOPTemp"),
             anaesthesia("Pre-op pulse rate:", "PreOPPR"),
             anaesthesia("Pre-op resp. rate:", "PreOPRR"),
             anaesthesia("Post-op BP:", "PostOPBP"),
             anaesthesia("Post-op pulse rate:", "PostOPPR"),
             anaesthesia("Post-op resp. rate:", "PostOPRR"),
             anaesthesia("Post-op O2 sat.:", "PostOPO2Sat"),
             anaesthesia("Post-op status:", "PostOPStatus"),
             anaesthesia("Total fluids:", "TotalFluids"),
             anaesthesia("Blood loss:", "BloodLoss"),
             anaesthesia("Blood/products:", "BloodProducts"),
             anaesthesia("Premedication:", "Premedication"),
             anaesthesia("Inductions:", "Inductions"),
             anaesthesia("Maintenance:", "Maintenance"),
             anaesthesia("System review:", "SystemReview"),
         }},
        // The PhilHealth claim form's two doctors as the nurse picked them by code (the page prints
        // neither code): each named from the doctor file, last name first, with his accreditation
        // number as kept there, its dashes left out.
        {QStringLiteral("CSFTemplateWithMD.rpt"),
         Family::Record,
         QString(),
         false,
         {},
         {},
         {
             {QStringLiteral("Accreditation No."),
              QStringLiteral("SELECT REPLACE(COALESCE(d.PhilHealthNum, ''), '-', '')") + pickedDoctors},
             {QStringLiteral("Signature over printed name"),
              QStringLiteral("SELECT TRIM(d.LastName) || ', ' || TRIM(d.FirstName)") + pickedDoctors},
         }},
        // The anatomical diagram (the trauma sheet at HOPRA) prints the visit's heading and the
        // complaint the registration wrote.
        {QStringLiteral("AnatomicalDiagram.RPT"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         WithCaptions({visitForm.begin(), visitForm.end() - 1},
                      {{QStringLiteral("Chief complaint:"), QStringLiteral("SELECT h.ChiefComplaints") + visit}})},
        // The data sheet of an admission, by its admission number: the admission, its patient, its
        // attending doctor and the ER visit it came from.
        {QStringLiteral("DataSheetInPatient.RPT"),
         Family::Record,
         QStringLiteral("Admission No.:"),
         false,
         {
             {QStringLiteral("Patient:"), QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName") + admission,
              Form::Person},
             {QStringLiteral("Hospital #:"), QStringLiteral("SELECT a.HospNum") + admission},
             {QStringLiteral("Sex:"), QStringLiteral("SELECT m.SEX") + admission},
             {QStringLiteral("Birth date:"), QStringLiteral("SELECT m.BirthDate") + admission, Form::Date},
             {QStringLiteral("Civil status:"), QStringLiteral("SELECT cs.CivilStatus") + admission},
             {QStringLiteral("Address:"), QStringLiteral("SELECT m.HouseStreet, m.Barangay, z.Town, z.Province") + admission,
              Form::Address},
             {QStringLiteral("Room:"), QStringLiteral("SELECT a.RoomID") + admission},
             {QStringLiteral("Admitted:"), QStringLiteral("SELECT a.AdmDate") + admission, Form::DateTime},
             {QStringLiteral("Account:"), QStringLiteral("SELECT a.AccountNum, a.HospNum, c.Company") + admission,
              Form::Account},
             {QStringLiteral("Doctor:"), QStringLiteral("SELECT d.LastName, d.FirstName, d.MiddleName") + admission,
              Form::Doctor},
             {QStringLiteral("From ER visit:"), QStringLiteral("SELECT a.OPDIDNum") + admission},
             {QStringLiteral("Admitting diagnosis:"), QStringLiteral("SELECT h.AdmDiagnosis") + admission},
         }},
    };
}

} // namespace window_prints
