/*
 * Builds, for each slip, form, list and ledger, the SQL text whose rows its printed page is to be
 * compared with. SlipAndFormPrints first puts together the FROM, WHERE and ORDER BY texts that
 * several prints share, then returns one WindowPrint per report. LinesOf and CaptionsOf turn such
 * a text plus a list of ColumnOf into one SELECT per column or caption, and StoredDay turns a
 * printed day inside the print's row into the stored form. The result is text alone: no query is
 * run here, so a misspelt column or alias shows up when a statement is executed, not when this
 * header compiles.
 */
#pragma once

// What the slips, request forms, lists and ledgers the windows print carry: the deposit
// adjustment slip, the cash credit memo advice, the laboratory forms of the chart and their site's
// reprint, the chart's station reports and its statement of account. Each caption, total and
// table column against the stored rows it names.
#include "shell/reports/WindowPrintValues.h"
#include "suite/db/procs/CensusRules.h"

#include <vector>

namespace window_prints {

// A table's columns read from the rows of one statement's FROM and WHERE (its "?" the print's
// row), in the order the page prints them: each column the expression its heading names.
struct ColumnOf
{
    // The text the page prints over the column, or beside the value when the entry goes through
    // CaptionsOf. A heading written "[group Department]" stands for the heading of a group of
    // lines instead of a column of the table, so its expression has to be the one the statement
    // sorts by first.
    QString heading;
    // Goes between "SELECT " and the FROM text as it stands, so it may be a CASE, a subselect, an
    // aggregate over a GROUP BY, or several columns with commas between them. Its aliases must be
    // those of the FROM text it is paired with.
    QString expression; // over the statement's tables; for Form::User, UserColumns of the code
    // Has to suit the number of columns selected: Form::Doctor is given three name columns and
    // Form::Address four address columns, while a plain expression can keep the default. Money and
    // DateTime mark values that the page prints in another shape than the stored one.
    Form form = Form::Text;
};

// Each column becomes a statement of its own over the same rows: "Qty" with b.Quantity gives
// "SELECT b.Quantity" followed by fromWhere. The columns therefore line up as table rows through
// the shared WHERE and ORDER BY alone, and a filter or sort changed for one column must change for
// the others. The texts are joined with nothing between them, so fromWhere has to start with a
// blank.
inline std::vector<LineColumn> LinesOf(const QString& fromWhere, const std::vector<ColumnOf>& columns)
{
    // Keeps the order of the list it is given, which is the order of the columns on the page. An
    // empty list gives an empty result, and the print then has no table to compare.
    std::vector<LineColumn> lines;
    // The three values are placed by position: heading, statement, form. The form has to travel
    // with its statement, because the statement alone does not tell whether three selected columns
    // are one doctor's name or an amount needs money formatting.
    for (const ColumnOf& c : columns)
        lines.push_back({c.heading, QStringLiteral("SELECT ") + c.expression + fromWhere, c.form});
    return lines;
}

// The same statement's first row under each caption.
inline std::vector<StoredCaption> CaptionsOf(const QString& fromWhere, const std::vector<ColumnOf>& captions)
{
    // A caption shows one value, so where the statement can return several rows its ORDER BY
    // decides which one counts. That is why the staged laboratory rows sort by FormLineID DESC and
    // the adjustment log by LogID DESC: with rows 7 and 9 for one request, row 9 is the one read.
    // Dropping the sort would leave the choice to the database.
    std::vector<StoredCaption> read;
    // Fills the first three members of a StoredCaption and leaves the rest at their defaults. A
    // caption whose value does not simply follow its label, such as "{Room}" or the clinical texts
    // of the pathology forms, needs a pattern as its fourth member and is therefore written out by
    // hand and merged in with WithCaptions.
    for (const ColumnOf& c : captions)
        read.push_back({c.heading, QStringLiteral("SELECT ") + c.expression + fromWhere, c.form});
    return read;
}

// A day printed "mm/dd/yyyy" as the stored dates begin ("yyyy-mm-dd"), from the `at`th character
// of the print's row (1 the first).
inline QString StoredDay(int at)
{
    // Both positions count from 1, as SQLite's substr does: `from` within the day and `at` within
    // the whole row, hence the one taken off their sum. For the second day of a period, at = 15,
    // the year piece (from = 7) starts at 15 + 7 - 1 = 21 and runs through character 24.
    const auto piece = [at](int from, int size) {
        // The "?" carries no number, so each piece is a placeholder of its own and one StoredDay
        // uses three of them. A statement holding two StoredDay texts needs the same row bound six
        // times, once for each piece.
        return QStringLiteral("substr(?, %1, %2)").arg(at + from - 1).arg(size);
    };
    // Puts the year first, then month and day, because stored dates are compared as text and only
    // that order makes text order equal to time order. With at = 1 the pieces are characters 7 to
    // 10, 1 to 2 and 4 to 5, and the slashes at 3 and 6 are skipped. The row must have two-digit
    // months and days; a shorter day would shift the pieces after it.
    return piece(7, 4) + QStringLiteral(" || '-' || ") + piece(1, 2) + QStringLiteral(" || '-' || ") + piece(4, 2);
}

// The local texts and lambdas come first since the list at the end is assembled from them, and
// several of them build on earlier ones: requestLines uses `patient` and `department`, `notices`
// uses `stage`, `income` uses `ledgerColumns`. Changing one shared text changes each print that
// uses it. `patient`, for instance, serves as a column, as a caption and, in the adjustment slip,
// as the value that is matched against the printed name.
inline std::vector<WindowPrint> SlipAndFormPrints()
{
    // The visit of a chart, with its patient as every list names him.
    const QString patient = QStringLiteral(
        "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')");

    // The medicines ("PH") or supplies ("CS") the ledger keeps posted to a visit.
    const auto posted = [](const char* revenue) {
        // The visit is the bound "?", while the revenue code is written into the text, which suits
        // the two fixed codes passed below. The alias "b" given to StandingChargeLines has to
        // match the prefix of the columns that follow. UserJoin and UserColumns are given the same
        // code column, b.UserID, so that the name selected belongs to the user who was joined. The
        // "Amount" heading is also what the "Items posted:" total of both prints refers to.
        return LinesOf(QStringLiteral(" FROM ") + suite::StandingChargeLines(QStringLiteral("b")) +
                           UserJoin(QStringLiteral("b.UserID")) + QStringLiteral(" WHERE b.IdNum = ? AND b.RevenueID = '") +
                           QLatin1String(revenue) + QStringLiteral("' ORDER BY b.TransDate"),
                       {{QStringLiteral("Date"), QStringLiteral("b.TransDate"), Form::DateTime},
                        {QStringLiteral("Charge Slip"), QStringLiteral("b.Refnum")},
                        {QStringLiteral("Code"), QStringLiteral("b.ItemID")},
                        {QStringLiteral("Description"), QStringLiteral("b.Description")},
                        {QStringLiteral("Qty"), QStringLiteral("b.Quantity")},
                        {QStringLiteral("Amount"), QStringLiteral("b.Amount"), Form::Money},
                        {QStringLiteral("Posted by"), UserColumns(QStringLiteral("b.UserID")), Form::User}});
    };

    // A station's requests to the departments, under their department in its order, as the
    // request file keeps them.
    const QString requests = QStringLiteral(
        " FROM STATION..tbNurseCommunicationFile c LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = c.RevenueID ");
    // The revenue table is joined with LEFT JOIN, so a request whose code has no entry there still
    // appears, under the bare code. The same expression is used for the group heading and as the
    // first sort key. If the two differed, lines of one department could be split over several
    // groups.
    const QString department = QStringLiteral("COALESCE(r.ItemName, c.RevenueID)");
    // `headings`: the request's date, its number, the exam, the doctor, the status and the day done.
    const auto requestLines = [&](const QString& where, const QStringList& headings, bool named,
                                  const QString& order = QStringLiteral("c.Requestdate")) {
        // Reads headings 0 to 5 by position, so a caller has to pass six of them in the order
        // named above; QStringList::at does not allow an index past the end. The expressions are
        // the same for all the request lists, and just the wording of the headings differs from
        // page to page.
        std::vector<ColumnOf> columns{{headings.at(0), QStringLiteral("c.Requestdate"), Form::DateTime},
                                      {headings.at(1), QStringLiteral("c.RequestNum")}};
        // The name goes in third place, between the request number and the exam, which is why the
        // columns are added in two steps. The request orders list passes false, since that page
        // names its patient once in a caption. `patient` replaces each missing name part with an
        // empty text, because a single NULL joined with || would turn the whole name into NULL.
        if (named)
            columns.push_back({QStringLiteral("Patient Name"), patient});
        // The status is worked out from RecordStatus: 'X' prints DONE, 'R' prints REVOKED, and
        // anything else, an empty or NULL status included, falls to PENDING. The processed lists
        // filter on 'X', so their lines all read DONE, while the lists by visit or by period can
        // show the three of them. The group column closes the list and is not one of the six
        // headings.
        columns.insert(columns.end(),
                       {{headings.at(2), QStringLiteral("c.Description")},
                        {headings.at(3), QStringLiteral("c.RequestDocName")},
                        {headings.at(4), QStringLiteral("CASE WHEN c.RecordStatus = 'X' THEN 'DONE' WHEN c.RecordStatus "
                                                        "= 'R' THEN 'REVOKED' ELSE 'PENDING' END")},
                        {headings.at(5), QStringLiteral("c.ProcessDate"), Form::DateTime},
                        {QStringLiteral("[group Department]"), department}});
        // `requests` ends with a blank and `where` starts with the word WHERE, so the two join
        // cleanly. The department is sorted before `order` to keep each group together; `order`
        // then ranks the lines within it. It defaults to the request date, and the list that
        // selects by process date passes c.ProcessDate, so its lines follow the date it was
        // selected by.
        return LinesOf(requests + where + QStringLiteral(" ORDER BY ") + department + QStringLiteral(", ") + order,
                       columns);
    };
    // Shared by the three lists of processed requests. The positions are what requestLines relies
    // on: "Status" must stay fifth and "Processed" sixth, or the status text would be compared
    // with the column of process dates. The request orders list has its own wording and passes its
    // own six.
    const QStringList processed{QStringLiteral("Requested"), QStringLiteral("Request #"), QStringLiteral("Exam / Item"),
                                QStringLiteral("Requested by"), QStringLiteral("Status"), QStringLiteral("Processed")};

    // The laboratory form's staged rows of a request, the last staging first, with the visit's
    // attending doctor as the chart names him (the first doctor where the hospital makes him the
    // attending, else the second).
    const QString staged =
        QStringLiteral(" FROM LABORATORY..tbLabRequestForm f JOIN STATION..tbNurseCommunicationFile c ON c.RequestNum = "
                       "f.RequestNum JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum JOIN "
                       "PATIENT_DATA..tbOutPatient o ON o.IDNum = c.IDNum LEFT JOIN BUILD_FILE..tbCoDoctor d ON "
                       "d.DoctorID = CASE WHEN (SELECT TRIM(value) FROM STATION..tbNurseSetup WHERE Field = "
                       "'ERDoc1AttendingDR') = '1' THEN o.DoctorID1 ELSE o.DoctorID2 END") +
        UserJoin(QStringLiteral("f.UserID")) + QStringLiteral(" WHERE f.RequestNum = ? ORDER BY f.FormLineID DESC");

    // The adjustment a patient's slip was printed for: the station's log of it, the latest first.
    const QString adjustment =
        QStringLiteral(" FROM STATION..tbStationLogs l JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = l.Idnum "
                       "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                       "JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum") +
        UserJoin(QStringLiteral("l.UserID")) + QStringLiteral(" WHERE l.Remarks LIKE 'Print Adjustment Slip:%' AND ") +
        patient + QStringLiteral(" = ? ORDER BY l.LogID DESC");

    // A cash credit memo advice, its lines in the order saved.
    const QString advice = QStringLiteral(" FROM BILLING..tbCashCMAdvise x LEFT JOIN BILLING..tbCashAssessment a ON "
                                          "CAST(a.AssessID AS TEXT) = x.AssessID WHERE x.AdviseNum = ? ORDER BY x.AdviseID");

    // A pathology request by its control number, with the visit it was written for, and the user
    // signed in, who asked for it.
    const auto pathology = [&patient](const char* table,
                                      std::initializer_list<std::pair<const char*, const char*>> texts) {
        // Each clinical text the doctor wrote, on the line under its heading.
        std::vector<StoredCaption> written;
        // Each text is found by its heading, not by a label on the same line: for "Specimen" the
        // pattern asks for a line holding just that heading and captures the line after it, which
        // may be empty. The heading is escaped so that characters such as the "-" in "X-Ray
        // Findings" match literally. The braces in the caption mark a name the page does not
        // print. Where rows share a control number, the highest RequestID is read.
        for (const auto& [column, heading] : texts)
            written.push_back({u'{' + QLatin1String(column) + u'}',
                               QStringLiteral("SELECT q.") + QLatin1String(column) + QStringLiteral(" FROM LABORATORY..") +
                                   QLatin1String(table) +
                                   QStringLiteral(" q WHERE q.ControlNum = ? ORDER BY q.RequestID DESC LIMIT 1"),
                               Form::Text, QStringLiteral("\\n") + QRegularExpression::escape(QLatin1String(heading)) +
                                               QStringLiteral("\\n([^\\n]*)")});
        // Joins three sources into one list: the request with its visit and patient, the signed-in
        // user, and the clinical texts gathered above. The visit and the patient are inner joins,
        // so a request whose visit or patient is not stored gives no head at all. The user comes
        // from SignedInUser and not from the request row, so the value expected there depends on
        // who is signed in.
        return WithCaptions(CaptionsOf(QStringLiteral(" FROM LABORATORY..") + QLatin1String(table) +
                              QStringLiteral(" q JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = q.IDNum JOIN "
                                             "PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE q.ControlNum = ?"),
                          {{QStringLiteral("Hospital No.:"), QStringLiteral("q.HospNum")},
                           {QStringLiteral("Patient:"), patient},
                           {QStringLiteral("Visit No.:"), QStringLiteral("q.IDNum")},
                           {QStringLiteral("Room:"), QStringLiteral("q.RoomID")},
                           // The chart's age and sex boxes.
                           {QStringLiteral("Age / Sex:"), kChartAge + QStringLiteral(" || ' / ' || TRIM(m.SEX)")}}),
                            WithCaptions({{QStringLiteral("Requested by:"), SignedInUser(), Form::User}}, written));
    };

    // The charge lines the ledgers keep that the ER posted in a period of whole days, read from the
    // print's row "mm/dd/yyyy to mm/dd/yyyy", credits taking away.
    const auto ledger = [](const char* table) {
        // The period runs from the start of the first day to just before the day after the last.
        // Comparing with "<= last day" would lose that day's charges, since a stored date with a
        // time sorts after the bare date. The second day starts at character 15: ten characters of
        // the first day, then the four of " to ". The two days take six placeholders here, and
        // `income` uses this text twice, so it takes twelve.
        return QStringLiteral(" FROM BILLING..") + QLatin1String(table) +
               QStringLiteral(" b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                              "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = b.HospNum WHERE b.StationID = 'ER' AND "
                              "b.TransDate >= ") +
               StoredDay(1) + QStringLiteral(" AND b.TransDate < date(") + StoredDay(15) +
               QStringLiteral(", '+1 day') AND ") + suite::ChargeStands(QStringLiteral("b"));
    };
    // Gives each ledger the same eight columns under the same names, which UNION ALL needs and
    // which lets the income prints refer to plain Department, TransDate or Amount without an
    // alias. The department falls back from its name to its code and then to an empty text, and is
    // trimmed so that names differing in outer blanks count as one group. Quantity and amount
    // carry their sign already, so the totals can simply add them up.
    const QString ledgerColumns =
        QStringLiteral("SELECT COALESCE(TRIM(COALESCE(r.ItemName, b.RevenueID)), '') AS Department, b.TransDate, b.Refnum, "
                       "b.IdNum, ") +
        patient + QStringLiteral(" AS PatientName, b.Description, ") + suite::SignedQuantity(QStringLiteral("b")) +
        QStringLiteral(" AS Quantity, ") + suite::SignedAmount(QStringLiteral("b")) + QStringLiteral(" AS Amount");
    // UNION ALL matters: a plain UNION would merge identical lines, so two equal charges of 50 on
    // one slip would count as 50 instead of 100. The text ends right after the closing bracket,
    // without a sort, so that the detailed print can add its ORDER BY and the summary its GROUP
    // BY.
    const QString income = QStringLiteral(" FROM (") + ledgerColumns + ledger("tbBillOPDailyOut") +
                           QStringLiteral(" UNION ALL ") + ledgerColumns + ledger("tbBillDailyBill") + QStringLiteral(")");
    // The captured part becomes the row of both income prints, and its exact shape is what
    // StoredDay(1) and StoredDay(15) count on. The processed list that prints its period as "AS
    // OF", with " - " between the days, uses StoredDay(14) instead, as that separator is one
    // character shorter. A change to a separator has to be followed by a change to the position.
    const QString period = QStringLiteral("Station \\S+, from (\\S+ to \\S+)");

    // The discharge notices of the visits on the ER's census, under the stage each has reached.
    const QString stage = QStringLiteral(
        "CASE WHEN n.ClearDate IS NOT NULL THEN 'CLEARED' WHEN UPPER(TRIM(n.RECORDSTATUS)) = 'F' THEN 'SENT TO "
        "BILLING' WHEN UPPER(TRIM(n.RECORDSTATUS)) = 'P' THEN 'PROCESSING SHEET PRINTED' WHEN "
        "UPPER(TRIM(n.RECORDSTATUS)) = 'S' THEN 'SAVED, NOT SENT' ELSE 'OTHER (' || UPPER(TRIM(n.RECORDSTATUS)) || ')' END");
    // This list has no key of its own: the row is the fixed text "(Patients on the ER census)",
    // and "? <> ''" is there to take it up without filtering. The census keeps open visits and
    // those discharged within the last day by local time, so one discharged 23 hours ago is listed
    // and one of 25 hours ago is not. In `stage` the clearing date is tested first, so a cleared
    // notice with status 'F' stands under CLEARED. Sorting by stage first keeps its groups whole.
    const QString notices =
        QStringLiteral(" FROM STATION..tbNurseDischargeNotice n JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = n.IDNUM "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum") +
        UserJoin(QStringLiteral("n.ClearUserID")) +
        QStringLiteral(" WHERE ? <> '' AND (o.DcrDate IS NULL OR o.DcrDate >= datetime('now', 'localtime', '-1 day')) AND ") +
        suite::NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY ") + stage +
        QStringLiteral(", n.Noticedate, n.IDNUM");

    // The ER visits on the census of the day printed ("mm/dd/yyyy"): registered before it ended,
    // not discharged before it began, not revoked; under the station, by name.
    const QString census =
        QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
                       "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                       "WHERE o.VisitType = 'E' AND o.AdmDate < date(") +
        StoredDay(1) + QStringLiteral(", '+1 day') AND (o.DcrDate IS NULL OR o.DcrDate >= ") + StoredDay(1) +
        QStringLiteral(") AND ") + suite::NotRevoked(QStringLiteral("o")) +
        QStringLiteral(" ORDER BY COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                       "COALESCE(m.MiddleName, '')");

    // The ER's patients still in the ER, with their diets, by name.
    const QString diets = QStringLiteral(
        " FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = o.IDNum LEFT JOIN BUILD_FILE..tbCoDiet dt ON dt.DietID = "
        "p2.DietID WHERE ? <> '' AND o.VisitType = 'E' AND o.DcrDate IS NULL AND ") +
        suite::NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY m.LastName, m.FirstName");

    // The visit's charges the ledger keeps, under their department.
    const QString statement = QStringLiteral(" FROM ") + suite::StandingChargeLines(QStringLiteral("b")) +
                              QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                                             "WHERE b.IdNum = ? ORDER BY COALESCE(r.ItemName, b.RevenueID), b.TransDate");
    // Its head: the visit with its patient, his address, his account's company and the doctor the
    // chart names attending (the first doctor where the hospital makes him the attending, else the
    // second).
    const QString statementVisit = QStringLiteral(
        " FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
        "LEFT JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = o.AccountNum "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = CASE WHEN (SELECT TRIM(value) FROM STATION..tbNurseSetup "
        "WHERE Field = 'ERDoc1AttendingDR') = '1' THEN o.DoctorID1 ELSE o.DoctorID2 END WHERE o.IDNum = ?");

    // A charge line of a doctor's professional fee (departments "MD" and "SN"), or ("NOT IN") another.
    const QString professionalFee = QStringLiteral("b.RevenueID %1 ('MD', 'SN')");

    // A patient's discharged visits, ER and admissions, whose standing charges leave a balance to
    // pay, the oldest first.
    const auto visitsOf = [](const char* table, const char* kind, const char* standing) {
        // Gives out-patient visits and admissions the same five columns, so that the two can be
        // joined by UNION ALL, and notes in AccountKind which table a visit came from. The text
        // ends inside its WHERE clause on purpose: a further condition on `v` can follow, as
        // `unpaid` does for the out-patient visits by adding AND with NotRevoked. A visit without
        // a discharge date is left out, whatever it owes.
        return QStringLiteral("SELECT v.IDNum, v.HospNum, v.AdmDate, v.DcrDate, '") + QLatin1String(kind) +
               QStringLiteral("' AS AccountKind FROM PATIENT_DATA..") + QLatin1String(table) +
               QStringLiteral(" v WHERE v.DcrDate IS NOT NULL") + QLatin1String(standing);
    };
    // Both ledgers are read, as a visit's charges may stand in either, and UNION ALL keeps lines
    // that happen to be equal. The columns are limited to the visit number and what the balance is
    // worked out from. ChargeStands and SignedAmount are applied to this subselect as `b`, so a
    // column they read has to be listed in both halves.
    const QString charges = QStringLiteral("SELECT IdNum, Amount, DrCr, RecordStatus FROM BILLING..tbBillOPDailyOut "
                                           "UNION ALL SELECT IdNum, Amount, DrCr, RecordStatus FROM BILLING..tbBillDailyBill");
    // Adds up the signed charges of each visit and keeps those above zero: charges of 500 with a
    // credit of 200 leave 300 and are listed, while a credit of 500 leaves 0 and drops the visit,
    // as does an overpaid one. The join to the charges is an inner one, so a visit without charges
    // does not appear. The "Unpaid Balance" column repeats the SUM used in HAVING, and the two
    // must stay the same for the listed amounts to match the selection.
    const QString unpaid = QStringLiteral(" FROM (") + visitsOf("tbOutPatient", "ER/OUT-PATIENT", "") + QStringLiteral(" AND ") +
                           suite::NotRevoked(QStringLiteral("v")) + QStringLiteral(" UNION ALL ") +
                           visitsOf("tbPatient", "IN-PATIENT", "") + QStringLiteral(") a JOIN (") + charges +
                           QStringLiteral(") b ON b.IdNum = a.IDNum WHERE a.HospNum = ? AND ") +
                           suite::ChargeStands(QStringLiteral("b")) +
                           QStringLiteral(" GROUP BY a.IDNum, a.AccountKind, a.AdmDate, a.DcrDate HAVING SUM(") +
                           suite::SignedAmount(QStringLiteral("b")) + QStringLiteral(") > 0 ORDER BY a.AdmDate, a.IDNum");

    // Members are given by position: report, family, key, a flag, captions, totals, lines, then
    // optional ones. The key is a plain label such as "Visit No.:", or a pattern whose bracketed
    // part is the row. A total pairs its printed label with the column it belongs to. HospitalBill
    // and MedicalFee name the statement of account as their page and share its charges by revenue
    // code: a line coded 'MD' goes to the fees, one coded 'PH' to the hospital bill. Their two
    // conditions must stay exact opposites, or a charge would count twice or not at all.
    return {
        {QStringLiteral("ConfinementBalances.rpt"),
         Family::Record,
         QStringLiteral("Hospital #:"),
         false,
         CaptionsOf(QStringLiteral(" FROM PATIENT_DATA..tbMaster m LEFT JOIN BUILD_FILE..tbCoAddress z ON z.ZipCode = "
                                   "m.ZipCode WHERE m.HospNum = ?"),
                    {{QStringLiteral("Patient:"), patient},
                     {QStringLiteral("Address:"), QStringLiteral("m.HouseStreet, m.Barangay, z.Town, z.Province"),
                      Form::Address}}),
         {{QStringLiteral("Unpaid accounts:"), QStringLiteral("Unpaid Balance")}},
         LinesOf(unpaid,
                 {{QStringLiteral("Account No."), QStringLiteral("a.IDNum")},
                  {QStringLiteral("Account"), QStringLiteral("a.AccountKind")},
                  {QStringLiteral("Admitted"), QStringLiteral("a.AdmDate"), Form::DateTime},
                  {QStringLiteral("Discharged"), QStringLiteral("a.DcrDate"), Form::DateTime},
                  {QStringLiteral("Unpaid Balance"),
                   QStringLiteral("SUM(") + suite::SignedAmount(QStringLiteral("b")) + QStringLiteral(")"),
                   Form::Money}})},
        {QStringLiteral("AdjustmentSlip.RPT"),
         Family::Slip,
         QStringLiteral("Patient:"),
         false,
         CaptionsOf(adjustment,
                    {{QStringLiteral("Patient:"), patient},
                     // The in-patient account the visit became: its own, else the latest
                     // admission made from it.
                     {QStringLiteral("Account No.:"),
                      QStringLiteral("COALESCE((SELECT p.IDNum FROM PATIENT_DATA..tbPatient p WHERE p.IDNum = "
                                     "o.IDNum), (SELECT p.IDNum FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum "
                                     "= o.IDNum ORDER BY p.AdmDate DESC, p.IDNum LIMIT 1), '')")},
                     {QStringLiteral("Remarks:"), QStringLiteral("e.AdjustmentRemarks")},
                     {QStringLiteral("Prepared by:"), UserColumns(QStringLiteral("l.UserID")), Form::User}}),
         {},
         {}},
        {QStringLiteral("CashCM_Slip.rpt"),
         Family::Slip,
         QStringLiteral("CASH CREDIT MEMO ADVICE No\\. (\\S+)"),
         false,
         CaptionsOf(advice, {{QStringLiteral("Official Receipt:"), QStringLiteral("x.ORNumber")}}),
         {},
         LinesOf(advice,
                 {{QStringLiteral("Code"), QStringLiteral("x.ItemID")},
                  {QStringLiteral("Description"), QStringLiteral("a.Description")},
                  {QStringLiteral("Qty"), QStringLiteral("x.Quantity")},
                  {QStringLiteral("Unit Price"), QStringLiteral("x.UnitPrice"), Form::Money},
                  {QStringLiteral("Amount"), QStringLiteral("x.Amount"), Form::Money}})},
        {QStringLiteral("LabRequestForm_Reprint.RPT"),
         Family::RequestForm,
         QStringLiteral("Request No."),
         true,
         WithCaptions(
             {// The room and an admission's accommodation, side by side under "Room:".
              {QStringLiteral("{Room}"),
               QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient a WHERE a.IDNum = c.IDNum) "
                              "THEN (SELECT a.RoomID FROM PATIENT_DATA..tbPatient a WHERE a.IDNum = c.IDNum) ELSE 'ER/OPD' "
                              "END") + staged,
               Form::Text, QStringLiteral("\\nRoom:\\n(\\S*)")},
              {QStringLiteral("{Accommodation}"),
               QStringLiteral("SELECT ") + kLabAccommodation + staged,
               Form::Text, QStringLiteral("\\nRoom:\\n\\S*([^\\n]*)\\n")}},
         CaptionsOf(staged,
                    {{QStringLiteral("Patient:"), patient},
                     {QStringLiteral("Hospital No.:"), QStringLiteral("c.HospNum")},
                     {QStringLiteral("Visit No.:"), QStringLiteral("c.IDNum")},
                     {QStringLiteral("Requesting doctor:"),
                      QStringLiteral("COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' ' || "
                                     "COALESCE(d.MiddleName, '')")},
                     {QStringLiteral("Printed by:"), UserColumns(QStringLiteral("f.UserID")), Form::User},
                     // The chart's boxes as the original form printed them, and the request's codes
                     // by the texts the form names them with.
                     {QStringLiteral("Age / Sex:"), kChartAge + QStringLiteral(" || ' / ' || TRIM(m.SEX)")},
                     {QStringLiteral("Patient type:"), kLabPatientType},
                     {QStringLiteral("Reference No.:"), QStringLiteral("c.ReferenceNum")},
                     {QStringLiteral("Priority:"), kLabPriority},
                     {QStringLiteral("Transplant:"), kLabTransplant},
                     {QStringLiteral("Dialysis:"), kLabDialysis},
                     {QStringLiteral("Section:"), QStringLiteral("c.SectionID")}})),
         {},
         LabRequestLines(QStringLiteral(" FROM STATION..tbNurseCommunicationFile c LEFT JOIN BUILD_FILE..tbCoSpecimen sp "
                                        "ON sp.SpecimenID = c.SpecimenID WHERE c.RequestNum = ?")),
         {},
         {},
         QStringLiteral("Request No.")},
        {QStringLiteral("LabRequestForm_Cytology.rpt"),
         Family::RequestForm,
         QStringLiteral("Control No.:"),
         false,
         pathology("tbLabCytologyRequest", {{"Specimen", "Specimen"},
                                            {"ClinicalHistory", "Brief Clinical History"},
                                            {"XRayFindings", "X-Ray Findings"},
                                            {"ClinicalImpression", "Clinical Impression"},
                                            {"Remarks", "Remarks"}})},
        {QStringLiteral("LabRequestForm_Surgical.rpt"),
         Family::RequestForm,
         QStringLiteral("Control No.:"),
         false,
         pathology("tbLabSurgicalRequest", {{"TissueSource", "Source of Tissue"},
                                            {"OperationType", "Type of Operation"},
                                            {"OperationFindings", "Findings of Operation"},
                                            {"PreviousOperations", "Previous Operation/s"},
                                            {"PreviousRadiation", "Previous Radiation therapy and dates"},
                                            {"MenstrualHistory", "Menstrual History"},
                                            {"ClinicalData", "Pertinent Clinical Data"},
                                            {"ClinicalDiagnosis", "Clinical Diagnosis"},
                                            {"Questions", "Questions to be answered by pathological examination"}})},
        {QStringLiteral("Posted Medicines.rpt"),
         Family::Slip,
         QStringLiteral("Visit No.:"),
         false,
         {},
         {{QStringLiteral("Items posted:"), QStringLiteral("Amount")}},
         posted("PH")},
        {QStringLiteral("Posted Supplies.rpt"),
         Family::Slip,
         QStringLiteral("Visit No.:"),
         false,
         {},
         {{QStringLiteral("Items posted:"), QStringLiteral("Amount")}},
         posted("CS")},
        {QStringLiteral("List_Of_Proccess_Request_New.rpt"),
         Family::RequestForm,
         QStringLiteral("Visit No.:"),
         false,
         {},
         {},
         requestLines(
             QStringLiteral("WHERE c.IDNum = ? AND c.RecordStatus = 'X' AND c.StationID = 'ER'"), processed, true)},
        {QStringLiteral("List_of_RequestOrders.Rpt"),
         Family::RequestForm,
         QStringLiteral("Visit No.:"),
         false,
         {{QStringLiteral("Patient:"),
           QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName FROM ") + kVisits +
               QStringLiteral(" o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ?"),
           Form::Person}},
         {},
         requestLines(QStringLiteral("WHERE c.IDNum = ?"),
                      {QStringLiteral("Requested"),
                       QStringLiteral("Request No."),
                       QStringLiteral("Request"),
                       QStringLiteral("Doctor"),
                       QStringLiteral("Status"),
                       QStringLiteral("Done")},
                      false)},
        {QStringLiteral("List_Of_Proccess_Request_AllPatient.rpt"),
         Family::RequestForm,
         QStringLiteral("Period: (\\S+ to \\S+)"),
         false,
         {},
         {},
         requestLines(QStringLiteral("WHERE c.StationID = 'ER' AND c.Requestdate >= ") + StoredDay(1) +
                          QStringLiteral(" AND c.Requestdate < date(") + StoredDay(15) + QStringLiteral(", '+1 day')"),
                      processed,
                      true)},
        {QStringLiteral("List_Of_Proccess_Request.rpt"),
         Family::RequestForm,
         QStringLiteral("AS OF (\\S+ - \\S+)"),
         false,
         {},
         {},
         requestLines(QStringLiteral("WHERE c.StationID = 'ER' AND c.RecordStatus = 'X' AND c.ProcessDate >= ") +
                          StoredDay(1) + QStringLiteral(" AND c.ProcessDate < date(") + StoredDay(14) +
                          QStringLiteral(", '+1 day')"),
                      processed,
                      true,
                      QStringLiteral("c.ProcessDate"))},
        {QStringLiteral("Nurse_Station_Income_Detailed.RPT"),
         Family::Slip,
         period,
         false,
         {},
         {{QStringLiteral("Total:"), QStringLiteral("Qty")}, {QStringLiteral("Total:"), QStringLiteral("Amount")}},
         LinesOf(income + QStringLiteral(" ORDER BY Department, TransDate"),
                 {{QStringLiteral("Date Posted"), QStringLiteral("TransDate"), Form::DateTime},
                  {QStringLiteral("Charge Slip"), QStringLiteral("Refnum")},
                  {QStringLiteral("Visit No."), QStringLiteral("IdNum")},
                  {QStringLiteral("Patient Name"), QStringLiteral("PatientName")},
                  {QStringLiteral("Item"), QStringLiteral("Description")},
                  {QStringLiteral("Qty"), QStringLiteral("Quantity")},
                  {QStringLiteral("Amount"), QStringLiteral("Amount"), Form::Money},
                  {QStringLiteral("[group Department]"), QStringLiteral("Department")}})},
        {QStringLiteral("Nurse_Station_Income_Summary.RPT"),
         Family::Slip,
         period,
         false,
         {},
         {{QStringLiteral("Total income"), QStringLiteral("Charges")},
          {QStringLiteral("Total income"), QStringLiteral("Quantity")},
          {QStringLiteral("Total income"), QStringLiteral("Amount")}},
         LinesOf(income + QStringLiteral(" GROUP BY Department ORDER BY Department"),
                 {{QStringLiteral("Department"), QStringLiteral("Department")},
                  {QStringLiteral("Charges"), QStringLiteral("COUNT(*)")},
                  {QStringLiteral("Quantity"), QStringLiteral("TOTAL(Quantity)")},
                  {QStringLiteral("Amount"), QStringLiteral("TOTAL(Amount)"), Form::Money}})},
        {QStringLiteral("PatientDischargeNoticeStatus.RPT"),
         Family::Record,
         QStringLiteral("(Patients on the ER census)"),
         false,
         {},
         {},
         LinesOf(notices,
                 {{QStringLiteral("Visit No."), QStringLiteral("n.IDNUM")},
                  {QStringLiteral("Patient Name"), patient},
                  {QStringLiteral("Registered"), QStringLiteral("o.AdmDate"), Form::DateTime},
                  {QStringLiteral("Notice Date"), QStringLiteral("n.Noticedate"), Form::DateTime},
                  {QStringLiteral("Final Diagnosis"), QStringLiteral("n.FinalDiagnosis")},
                  {QStringLiteral("Cleared"), QStringLiteral("n.ClearDate"), Form::DateTime},
                  {QStringLiteral("By"), UserColumns(QStringLiteral("n.ClearUserID")), Form::User},
                  {QStringLiteral("[group Status]"), stage}})},
        {QStringLiteral("CensusByStation_WUG.rpt"),
         Family::Record,
         QStringLiteral("Census as of (\\S+)"),
         false,
         {},
         {},
         LinesOf(census,
                 {{QStringLiteral("Visit No."), QStringLiteral("o.IDNum")},
                  {QStringLiteral("Hospital #"), QStringLiteral("o.HospNum")},
                  {QStringLiteral("Patient Name"), patient},
                  {QStringLiteral("Registered"), QStringLiteral("o.AdmDate"), Form::DateTime},
                  {QStringLiteral("Doctor"), QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor},
                  {QStringLiteral("Service"), QStringLiteral("s.Service")},
                  {QStringLiteral("[group Station]"),
                   QStringLiteral("(SELECT COALESCE(MAX(x.Station), 'ER') FROM BUILD_FILE..tbCoStation x WHERE "
                                  "x.StationID = 'ER')")}})},
        {QStringLiteral("Diet_List.Rpt"),
         Family::Record,
         QStringLiteral("(DIET LIST)"),
         false,
         {},
         {},
         LinesOf(diets,
                 {{QStringLiteral("Visit No."), QStringLiteral("o.IDNum")},
                  {QStringLiteral("Patient Name"), patient},
                  {QStringLiteral("Room"), QStringLiteral("o.RoomID")},
                  {QStringLiteral("Registered"), QStringLiteral("o.AdmDate"), Form::DateTime},
                  {QStringLiteral("Diet"), QStringLiteral("dt.Diet")},
                  {QStringLiteral("Remarks"), QStringLiteral("p2.DietRemarks")}})},
        {QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"),
         Family::Slip,
         QStringLiteral("Visit No.:"),
         false,
         WithCaptions(
             CaptionsOf(
                 statementVisit,
                 {{QStringLiteral("Patient:"), patient},
                  {QStringLiteral("Hospital #:"), QStringLiteral("o.HospNum")},
                  {QStringLiteral("Address:"),
                   QStringLiteral("m.HouseStreet, m.Barangay, a.Town, a.Province"),
                   Form::Address},
                  // A personal account (the patient's own number) is printed as such.
                  {QStringLiteral("Account:"),
                   QStringLiteral("o.AccountNum || ' ' || CASE WHEN TRIM(o.AccountNum) = TRIM(o.HospNum) THEN "
                                  "'PERSONAL' ELSE COALESCE(co.Company, '') END")},
                  {QStringLiteral("Attending:"),
                   QStringLiteral("TRIM(d.LastName || ', ' || d.FirstName || ' ' || COALESCE(d.MiddleName, ''))")},
                  {QStringLiteral("Admitted:"), QStringLiteral("o.AdmDate"), Form::DateTime},
                  {QStringLiteral("Discharged:"), QStringLiteral("o.DcrDate"), Form::DateTime},
                  {QStringLiteral("Billed:"), QStringLiteral("o.BillingDate"), Form::DateTime}}),
             WithCaptions(
                 {{QStringLiteral("Prepared by:"), SignedInUser(), Form::User},
                  // The account's company after its number, by the one account rule.
                  {QStringLiteral("{AccountCompany}"),
                   QStringLiteral("SELECT o.AccountNum, o.HospNum, co.Company") + statementVisit, Form::Account,
                   QStringLiteral("\\nAccount: \\S* {2}([^\\n]*)")}},
                 // The chart's boxes: the patient's age, the visit's room and the room's rate (an
                 // ER visit has none).
                 CaptionsOf(QStringLiteral(" FROM ") + kVisits +
                                QStringLiteral(" v JOIN PATIENT_DATA..tbMaster m ON m.HospNum = v.HospNum LEFT JOIN "
                                               "PATIENT_DATA..tbPatient a ON a.IDNum = v.IDNum LEFT JOIN "
                                               "BUILD_FILE..tbCoRoom r ON r.RoomID = a.RoomID WHERE v.IDNum = ?"),
                            {{QStringLiteral("Age:"), kChartAge},
                             {QStringLiteral("Room:"), QStringLiteral("CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END")},
                             {QStringLiteral("Room rate:"),
                              QStringLiteral("COALESCE(CASE WHEN r.RoomRate = CAST(r.RoomRate AS INTEGER) THEN "
                                             "CAST(CAST(r.RoomRate AS INTEGER) AS TEXT) ELSE CAST(r.RoomRate AS TEXT) END, '')")}}))),
         {{QStringLiteral("Total charges"), QStringLiteral("Amount")}},
         LinesOf(statement,
                 {{QStringLiteral("Date"), QStringLiteral("b.TransDate"), Form::DateTime},
                  {QStringLiteral("Reference"), QStringLiteral("b.Refnum")},
                  {QStringLiteral("Particulars"), QStringLiteral("b.Description")},
                  {QStringLiteral("Qty"), QStringLiteral("b.Quantity")},
                  {QStringLiteral("Amount"), QStringLiteral("b.Amount"), Form::Money},
                  {QStringLiteral("[group Department]"), QStringLiteral("COALESCE(r.ItemName, b.RevenueID)")}}),
         // The fullest patient is still in the ER: neither discharged nor billed, and in no room.
         {{QStringLiteral("Discharged:"), QStringLiteral("Billed:"), QStringLiteral("Room rate:")}}},
        // Its hospital bill: the visit's charges but the professional fees, summed by department.
        {QStringLiteral("HospitalBill"),
         Family::Slip,
         QStringLiteral("Visit No.:"),
         false,
         {},
         {{QStringLiteral("Total hospital bill"), QStringLiteral("Amount")}},
         LinesOf(QStringLiteral(" FROM ") + suite::StandingChargeLines(QStringLiteral("b")) +
                     QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID WHERE b.IdNum "
                                    "= ? AND ") +
                     professionalFee.arg(QStringLiteral("NOT IN")) +
                     QStringLiteral(" GROUP BY COALESCE(r.ItemName, b.RevenueID) ORDER BY COALESCE(r.ItemName, b.RevenueID)"),
                 {{QStringLiteral("Department"), QStringLiteral("COALESCE(r.ItemName, b.RevenueID)")},
                  {QStringLiteral("Amount"), QStringLiteral("TOTAL(b.Amount)"), Form::Money}}),
         {},
         QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")},
        // Its professional fees: each doctor's fee line, the doctor by the one doctor rule.
        {QStringLiteral("MedicalFee"),
         Family::Slip,
         QStringLiteral("Visit No.:"),
         false,
         {},
         {{QStringLiteral("Total professional fees"), QStringLiteral("Amount")}},
         LinesOf(QStringLiteral(" FROM ") + suite::StandingChargeLines(QStringLiteral("b")) +
                     QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = b.ItemID WHERE b.IdNum = ? AND ") +
                     professionalFee.arg(QStringLiteral("IN")) + QStringLiteral(" ORDER BY b.TransDate"),
                 {{QStringLiteral("Doctor"), QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor},
                  {QStringLiteral("Date"), QStringLiteral("b.TransDate"), Form::DateTime},
                  {QStringLiteral("Amount"), QStringLiteral("b.Amount"), Form::Money}}),
         {},
         QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")},
    };
}

} // namespace window_prints
