#pragma once

// What every window's print must carry under its captions: for each report file a window prints
// or prints again, the row the page stands for (named by what the page prints: its slip, request,
// file or visit number), each caption with the stored value it names, and each total with the
// column it adds up. A page is read back as the nurse reads it and compared with the stored row;
// a user is named by the employee file through the one rule every print follows.
#include "LayoutCaptions.h"
#include "PrintedPage.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "foundation/Globals.h"
#include "suite/db/procs/CensusRules.h"
#include "text/Address.h"
#include "text/Convert.h"
#include "text/PrintRules.h"

#include <QDirIterator>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

#include <utility>
#include <vector>

namespace window_prints {

enum class Family
{
    Slip,        // charge and assessment slips, credit memos
    RequestForm, // request forms and their reprints
    ResultPrint, // results of the ancillary departments
    Record,      // records, certificates and sheets
    ReportList,  // the lists of the report menus, at the demo's site or at a site of their own
};

// How a stored value reads on the page.
enum class Form
{
    Text,               // the column as stored
    DateTime,           // the program's one form of a date and time
    User,               // columns code, employee, last, first, middle: the employee's name by the one rule
    CodeThenUser,       // the same as "(code) name"
    UserThenCode,       // the same as "name (code)"
    UserOrUserThenCode, // the same as "name", or as "name (code)"
    Money,              // 1,234.50
    Diagnosis,          // columns final code, its description, record code, its description, written: "text (code)"
    DiagnosisAlone,     // the same columns: "text"
    DiagnosisThenCode,  // the same columns: "text code", the code left out where it is the text
    ListDiagnosis,      // the same columns: "text", "NO DIAGNOSIS" without one, as the lists print it
    Date,               // the program's one form of a date
    Address,            // columns house and street, barangay, town, province: the one address line
    Disposition,        // columns letter, discharge date, site, KELD setting, referred to: "label referred to"
    Time,               // the program's one form of a time of day
    Person,             // columns last, first, middle: "LAST, FIRST MIDDLE", a missing part leaving no blank
    Years,              // columns birth date, a day: the whole years from the one to the other
    Account,            // columns account number, hospital number, company: the one account rule
    NumberedAccount,    // the same columns: the account number (the hospital number without one), then the account
    Number,             // a number as the lists print it: 12, 3.5
    Doctor,             // columns last, first, middle of the doctor file: the one doctor rule
    Figure,             // columns kind, text, letter, discharge date, site, KELD setting: the text ("T"), or the
                        // disposition of the letter ("D")
    AgeGroup,           // columns birth date, a day: "Age group: " and the statistics' age group of the years
    SexAndAge,          // columns sex, birth date, a day: "MALE / 38"
    Tenths,             // a number with one decimal: 3.5, 27.0
    Hundredths,         // a number with two decimals: 1.15
    DateAndTime,        // columns a day, a time of day kept apart: the program's one form of the two
};

struct StoredCaption
{
    QString caption; // ending in ":", its value follows it; else a heading over its block of text
    QString stored; // the statement that reads the stored value; each "?" is the print's row
    Form form = Form::Text;
    // For a value printed without a caption (named by its own text in the layout, "{Sex} / {Age}
    // yrs"): where it stands among the page's lines, a pattern over them (one a line, "\n" between)
    // whose first capture is the value.
    QString pattern = {};
    // The pattern's every match, in the page's order, against every row of the statement: a value
    // of each line of a table that prints no headings.
    bool everyLine = false;
};

// A pattern of words as the page writes them, where a wrapped line's end stands for any blank.
inline QString Wrapped(const QString& words)
{
    return QRegularExpression::escape(words).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
}

// A pattern of the block of text a page prints on the lines between two texts of lines of their own
// (a heading and the next), for a block whose heading does not stand at its left edge.
inline QString Between(const QString& heading, const QString& next)
{
    return QStringLiteral("\\n") + QRegularExpression::escape(heading) + QStringLiteral("\\n([\\s\\S]*?)\\n") +
           QRegularExpression::escape(next) + QStringLiteral("\\n");
}

// A total the page prints after `caption`, or under `heading` on the line `caption` opens: the
// sum of the lines printed under `heading`.
struct PrintTotal
{
    QString caption;
    QString heading;
    // The sum of the stored lines as the page prints them, each rounded to its places (a list whose
    // rows hold rounded values), rather than of the stored values.
    bool ofRoundedLines = false;
};

// A column of a print's table: on each line, what the stored row of that line holds (the
// statement gives the rows in the order the page prints them).
struct LineColumn
{
    QString heading;
    QString stored;
    Form form = Form::Text;
    // A count by a rule: the number of the statement's rows whose printed form is the line's key
    // (the visits a summary's line names by their disposition or diagnosis).
    bool countMatching = false;
};

// In a statement of a list of rows of their own, the group heading the line stands under.
inline const QString kGroup = QStringLiteral("{Group}");

struct WindowPrint
{
    QString file;
    Family family;
    // How the page names its row: the caption it prints the row's number after, a pattern over the
    // page's words with one capture, or (when `keyHeading`) the column heading whose first line
    // names it.
    QString key;
    bool keyHeading = false;
    std::vector<StoredCaption> captions;
    std::vector<PrintTotal> totals{};
    std::vector<LineColumn> lines{};
    // Captions (or columns) whose values are one by their nature, as a file number that repeats
    // the film number, or that no window fills for the printed row: the demo may hold the same
    // value (or none) under any two of a group.
    std::vector<QStringList> alike{};
    // For a subreport, the report file it is printed into (its page is that report's, its lines
    // read from its own title on).
    QString printedInto{};
    // A list of rows of their own: the heading of the column whose text names each line's row. Each
    // line column's statement is then read for that line, its "?" bound to the line's text there.
    QString lineKey{};
    // A line that names no row of its own stands for its group (a summary layout's line): its key is
    // the group's heading.
    bool groupLines = false;
};

// A laboratory request's codes by the texts the forms name them with (the request's row as `c`),
// and the room's accommodation of an admission.
inline const QString kLabPriority = QStringLiteral("CASE WHEN TRIM(c.Stat) IN ('Y', 'STAT') THEN 'STAT' ELSE 'ROUTINE' END");
inline const QString kLabTransplant =
    QStringLiteral("CASE TRIM(c.TransplantID) WHEN '0' THEN 'Non_Transplant' WHEN '1' THEN 'Transplant' ELSE '' END");
inline const QString kLabDialysis = QStringLiteral(
    "CASE TRIM(c.DialysisID) WHEN '0' THEN 'None' WHEN '1' THEN 'Pre-Dialysis' WHEN '2' THEN 'Post-Dialysis' ELSE '' END");
inline const QString kLabPatientType = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient a WHERE a.IDNum = c.IDNum) THEN 'In-Patient' ELSE "
    "'Out-Patient' END");
inline const QString kLabAccommodation =
    QStringLiteral("COALESCE((SELECT r.Accomodation FROM PATIENT_DATA..tbPatient a JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = "
                   "a.RoomID WHERE a.IDNum = c.IDNum), '')");
// The request's lines: its exam (as the exam file names it), specimen, priority and moment.
inline std::vector<std::pair<QString, std::pair<QString, Form>>> LabRequestLineColumns()
{
    return {{QStringLiteral("Code"), {QStringLiteral("c.ItemID"), Form::Text}},
            {QStringLiteral("Examination"),
             {QStringLiteral("COALESCE((SELECT x.LabExam FROM BUILD_FILE..tbCoLabExam x WHERE x.LabexamID = c.ItemID), "
                             "c.Description)"),
              Form::Text}},
            {QStringLiteral("Specimen"), {QStringLiteral("COALESCE(sp.Description, '')"), Form::Text}},
            {QStringLiteral("STAT"), {kLabPriority, Form::Text}},
            {QStringLiteral("Requested"), {QStringLiteral("c.Requestdate"), Form::DateTime}}};
}
// The same as line columns of a statement's `from` (which joins the specimen file as `sp`).
inline std::vector<LineColumn> LabRequestLines(const QString& from)
{
    std::vector<LineColumn> lines;
    for (const auto& [heading, column] : LabRequestLineColumns())
        lines.push_back({heading, QStringLiteral("SELECT ") + column.first + from, column.second});
    return lines;
}

// The line columns of a statement's `fromWhere` (its rows in the order printed): each by its heading,
// the column or expression it reads and its form.
inline auto LinesFrom(const QString& fromWhere)
{
    return [fromWhere](const char* heading, const char* column, Form form = Form::Text) {
        return LineColumn{QString::fromLatin1(heading), QStringLiteral("SELECT ") + QLatin1String(column) + fromWhere,
                          form};
    };
}

// The employee file's row of the user in `column` (of the statement's row), for Form::User.
inline QString UserColumns(const QString& column)
{
    return column + QStringLiteral(", p.EmployeeID, p.LastName, p.FirstName, p.MiddleName");
}
inline QString UserJoin(const QString& column)
{
    return QStringLiteral(" LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = ") + column;
}

// In a statement, the code of the user signed in, who prints the page.
inline const QString kSignedIn = QStringLiteral("{SignedIn}");

// The employee file's row of the user signed in, for Form::User.
inline QString SignedInUser()
{
    return QStringLiteral("SELECT ") + UserColumns(QStringLiteral("p.EmployeeID")) +
           QStringLiteral(" FROM PASSWORD..tbPasswordMain p WHERE p.EmployeeID = ") + kSignedIn;
}

// The captions of a print that begins with the captions of another.
inline std::vector<StoredCaption> WithCaptions(std::vector<StoredCaption> captions, const std::vector<StoredCaption>& more)
{
    captions.insert(captions.end(), more.begin(), more.end());
    return captions;
}

// Every visit, an ER visit or an admission, with its patient's hospital number.
inline const QString kVisits = QStringLiteral(
    "(SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient UNION ALL SELECT IDNum, HospNum FROM PATIENT_DATA..tbPatient)");

// The patient's age as the chart's header shows it, of the master row `m`: the age it holds, else
// his whole years from his birth date to today.
inline const QString kChartAge = QStringLiteral(
    "COALESCE(NULLIF(TRIM(m.Age), ''), CAST(CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - "
    "CAST(strftime('%Y', m.BirthDate) AS INTEGER) - (strftime('%m-%d', 'now', 'localtime') < "
    "strftime('%m-%d', m.BirthDate)) AS TEXT))");

// The patient of a visit as every print names him.
inline const QString kPatientName = QStringLiteral("SELECT m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName FROM ") +
                                    kVisits + QStringLiteral(" o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ?");

// The head of a visit's chart as a slip printed from it names the visit: the patient, his age and sex
// boxes, the room ("ER/OPD" for an ER visit), the membership and admission type of the visit and its
// account by the one account rule. `visit` an expression of the print's row giving the visit.
inline std::vector<StoredCaption> ChartHeadCaptions(const QString& visit)
{
    const QString from =
        QStringLiteral(" FROM PATIENT_DATA..tbMaster m JOIN ") + kVisits +
        QStringLiteral(
            " o ON o.HospNum = m.HospNum LEFT JOIN PATIENT_DATA..tbOutPatient v ON v.IDNum = o.IDNum "
            "LEFT JOIN PATIENT_DATA..tbPatient a ON a.IDNum = o.IDNum LEFT JOIN PATIENT_DATA..tbPatient2 a2 ON "
            "a2.IDNum = o.IDNum "
            "LEFT JOIN PATIENT_DATA..tbAdmPHICTable ph ON ph.PHICCode = COALESCE(v.MedicareType, a.MedicareType) "
            "LEFT JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = COALESCE(v.AccountNum, a.AccountNum) WHERE "
            "o.IDNum = ") +
        visit;
    const auto of = [&from](const char* caption, const char* columns, Form form = Form::Text) {
        return StoredCaption{
            QString::fromLatin1(caption), QStringLiteral("SELECT ") + QLatin1String(columns) + from, form};
    };
    return {
        of("Patient:", "m.LastName, m.FirstName, m.MiddleName", Form::Person),
        {QStringLiteral("Age/Sex:"),
         QStringLiteral("SELECT ") + kChartAge + QStringLiteral(" || ' / ' || TRIM(m.SEX)") + from},
        of("Room:", "CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END"),
        of("Membership:", "COALESCE(ph.Description, '')"),
        of("Admission type:",
           "CASE WHEN a.IDNum IS NULL THEN COALESCE(v.AdmType, '') ELSE COALESCE(a2.AdmissiontypeID, '') END"),
        of("Account:", "COALESCE(v.AccountNum, a.AccountNum), o.HospNum, co.Company", Form::Account),
    };
}

// The doctor the chart names attending for a visit (`visit` as above): the first doctor where the
// hospital makes him the attending, else the second; an admission's first attending.
inline QString ChartAttending(const QString& visit)
{
    return QStringLiteral("SELECT d.LastName, d.FirstName, d.MiddleName FROM ") + kVisits +
           QStringLiteral(
               " o LEFT JOIN PATIENT_DATA..tbOutPatient v ON v.IDNum = o.IDNum LEFT JOIN PATIENT_DATA..tbPatient a ON "
               "a.IDNum = o.IDNum LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = CASE WHEN a.IDNum IS NOT NULL "
               "THEN "
               "a.AttendingDr1 WHEN (SELECT TRIM(value) FROM STATION..tbNurseSetup WHERE Field = 'ERDoc1AttendingDR') "
               "= '1' "
               "THEN v.DoctorID1 ELSE v.DoctorID2 END WHERE o.IDNum = ") +
           visit;
}

// Each share of the table, a family of prints (in a header of its own, below).
inline std::vector<WindowPrint> ResultPrints();
inline std::vector<StoredCaption> HeartFormCaptions(); // a heart-station result, by its request number
inline std::vector<WindowPrint> SlipAndFormPrints();
inline std::vector<WindowPrint> RecordPrints();
inline std::vector<WindowPrint> ReportListPrints();

// Every report file a window prints whose page is read against the stored rows.
inline const std::vector<WindowPrint>& WindowPrints()
{
    // A charge slip's row: its lines as the ledger keeps them (the one rule for a visit's charges).
    const QString slipLines = QStringLiteral(" FROM ") + suite::StandingChargeLines(QStringLiteral("L"));
    const QString slipVisit = QStringLiteral(" JOIN ") + kVisits + QStringLiteral(" o ON o.IDNum = L.IdNum");
    const QString slipRow = QStringLiteral(" WHERE L.Refnum = ?");
    const std::vector<StoredCaption> chargeSlip{
        {QStringLiteral("Visit No.:"), QStringLiteral("SELECT L.IdNum") + slipLines + slipRow},
        {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum") + slipLines + slipVisit + slipRow},
        {QStringLiteral("Patient:"),
         QStringLiteral("SELECT m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName") + slipLines + slipVisit +
             QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum") + slipRow},
        {QStringLiteral("Posted by:"),
         QStringLiteral("SELECT ") + UserColumns(QStringLiteral("L.UserID")) + slipLines +
             UserJoin(QStringLiteral("L.UserID")) + slipRow,
         Form::CodeThenUser},
        {QStringLiteral("Total:"), QStringLiteral("SELECT SUM(L.Amount)") + slipLines + slipRow, Form::Money},
        // The moment the lines were posted, which a reprint prints again.
        {QStringLiteral("Date:"), QStringLiteral("SELECT MIN(L.TransDate)") + slipLines + slipRow, Form::DateTime},
    };
    const QString slipVisitOf = QStringLiteral("(SELECT MAX(L.IdNum)") + slipLines + slipRow + u')';
    const std::vector<StoredCaption> chargeSlipHead =
        WithCaptions(WithCaptions(chargeSlip, ChartHeadCaptions(slipVisitOf)),
                     {{QStringLiteral("Doctor:"), ChartAttending(slipVisitOf), Form::Person}});
    const std::vector<LineColumn> chargeSlipLines{
        {QStringLiteral("Dept."), QStringLiteral("SELECT L.RevenueID") + slipLines + slipRow},
        {QStringLiteral("Code"), QStringLiteral("SELECT L.ItemID") + slipLines + slipRow},
        {QStringLiteral("Description"), QStringLiteral("SELECT L.Description") + slipLines + slipRow},
        {QStringLiteral("Qty"), QStringLiteral("SELECT L.Quantity") + slipLines + slipRow, Form::Number},
        {QStringLiteral("Amount"), QStringLiteral("SELECT L.Amount") + slipLines + slipRow, Form::Money},
    };
    const PrintTotal slipTotal{QStringLiteral("Total:"), QStringLiteral("Amount")};

    // An assessment slip, by its number.
    const QString assessment = QStringLiteral(" FROM BILLING..tbCashAssessment a WHERE a.AssessNum = ?");
    // Its lines as saved (not revoked), under the heading of their requesting doctor.
    const QString assessed =
        assessment + QStringLiteral(" AND COALESCE(a.RecordStatus, '') <> 'R' ORDER BY a.AssessID");
    const std::vector<LineColumn> assessmentLines{
        {QStringLiteral("Dept."), QStringLiteral("SELECT a.RevenueID") + assessed},
        {QStringLiteral("Code"), QStringLiteral("SELECT a.ItemID") + assessed},
        {QStringLiteral("Description"), QStringLiteral("SELECT a.Description") + assessed},
        {QStringLiteral("Qty"), QStringLiteral("SELECT a.Quantity") + assessed, Form::Number},
        {QStringLiteral("Unit Price"), QStringLiteral("SELECT a.UnitPrice") + assessed, Form::Money},
        {QStringLiteral("Amount"), QStringLiteral("SELECT a.Amount") + assessed, Form::Money},
        {QStringLiteral("[group RequestDocName]"),
         QStringLiteral(
             "SELECT CASE WHEN TRIM(COALESCE(a.RequestDocName, '')) = '' THEN '' ELSE 'Requesting doctor: ' || "
             "TRIM(a.RequestDocName) END") +
             assessed},
    };
    const QString assessedVisit =
        QStringLiteral("(SELECT MAX(a.idnum) FROM BILLING..tbCashAssessment a WHERE a.AssessNum = ?)");

    // A pharmacy or supply request: the visit and the nurse who asked for it.
    const QString request = QStringLiteral(" FROM STATION..tbNurseCommunicationFile c JOIN PATIENT_DATA..tbOutPatient o "
                                           "ON o.IDNum = c.IDNum");
    const QString requestRow = QStringLiteral(" WHERE c.RequestNum = ?");
    // The head every request form prints: the visit, the patient's hospital number and name.
    const std::vector<StoredCaption> requestHead{
        {QStringLiteral("Visit No.:"), QStringLiteral("SELECT c.IDNum") + request + requestRow},
        {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum") + request + requestRow},
        {QStringLiteral("Patient:"),
         QStringLiteral("SELECT m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName") + request +
             QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum") + requestRow},
    };

    const std::vector<LineColumn> labRequestLines = LabRequestLines(
        request + QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoSpecimen sp ON sp.SpecimenID = c.SpecimenID") + requestRow);

    // A radiology result, by its film number (which its file number repeats, as the staging is given it).
    const QString radio = QStringLiteral(" FROM RADIOLOGY..tbRadioResultMaster r WHERE r.XrayNum = ?");
    const QString radioPatient = QStringLiteral(
        " FROM RADIOLOGY..tbRadioResultMaster r JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoCivilStatus cs ON cs.CivilStatusID = m.CivilStatusID "
        "LEFT JOIN BUILD_FILE..tbCoAddress z ON z.ZipCode = m.ZipCode "
        "LEFT JOIN PATIENT_DATA..tbPatient a ON a.IDNum = r.IDNum WHERE r.XrayNum = ?");

    // A credit memo, by its number on the stock card.
    const QString memo = QStringLiteral(" FROM INVENTORY..tbInvStockCard s JOIN PATIENT_DATA..tbOutPatient o ON "
                                        "o.IDNum = s.IDNum");
    const QString memoRow = QStringLiteral(" WHERE s.CreditMemoNum = ?");
    const QString memoLines = QStringLiteral(
        " FROM INVENTORY..tbInvStockCard s LEFT JOIN INVENTORY..tbInvMaster d ON d.ItemID = s.ItemID LEFT JOIN "
        "INVENTORY..tbInvClassification k ON k.ClassificationID = d.ItemClass WHERE s.CreditMemoNum = ? ORDER BY "
        "s.SequenceNumber");

    // A heart-station exam's patient and visit, by its request number.
    const QString heartChart = QStringLiteral(
        " FROM Cardio..tbHrtLogBook r JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoAddress z ON z.ZipCode = m.ZipCode "
        "LEFT JOIN PATIENT_DATA..tbPatient a ON a.IDNum = r.IDNum WHERE r.RequestNum = ?");

    // The ER record of a visit.
    const QString record = QStringLiteral(
        " FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
        "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum WHERE o.IDNum = ?");
    const QString diagnosis = QStringLiteral(
        "SELECT pd.DIAGNOSISID, fdx.Description, h.Diagnosis1, rdx.Description, h.AdmDiagnosis "
        "FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
        "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis pd ON pd.IDNUM = o.IDNum AND pd.ORDERNUMBER = 1 "
        "LEFT JOIN BUILD_FILE..tbicddiagmain fdx ON fdx.code = pd.DIAGNOSISID "
        "LEFT JOIN BUILD_FILE..tbicddiagmain rdx ON rdx.code = h.Diagnosis1 WHERE o.IDNum = ?");

    // The certificate's sentence, and the visit with its patient it names.
    const QString certified = QStringLiteral(
        "This is to certify that {LastName}, {FirstName} {MiddleName}, of {Address}, was seen and examined at the "
        "Emergency Room of this hospital on {AdmDate} (visit {IDNum}).");
    const QString certifiedVisit = QStringLiteral(
        " FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoAddress z ON z.ZipCode = m.ZipCode WHERE o.IDNum = ?");

    // A visit with its patient and its admission, as the chart's head shows them.
    const QString chartOfVisit = QStringLiteral(" FROM ") + kVisits +
                                 QStringLiteral(" o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum LEFT JOIN "
                                                "PATIENT_DATA..tbPatient a ON a.IDNum = o.IDNum WHERE o.IDNum = ?");

    // A visit's readings and notes, in the order the nurses took them.
    const QString vitals = QStringLiteral(" FROM STATION..tbNurseVitalSigns v WHERE v.IDNUM = ? ORDER BY v.TRANSDATE, v.TransNum");
    const QString notes = QStringLiteral(" FROM STATION..tbNurseNotes n WHERE n.IDNum = ? ORDER BY n.Transdate, n.TransNum");

    // The operation record of a visit.
    const QString operation = QStringLiteral(" FROM STATION..tbORMasterFile x WHERE x.IDNUM = ?");
    const auto doctor = [](const QString& column) {
        return QStringLiteral("SELECT d.LastName || ', ' || d.FirstName FROM STATION..tbORMasterFile x "
                              "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = ") +
               column + QStringLiteral(" WHERE x.IDNUM = ?");
    };
    const auto nurse = [&operation](const QString& column) {
        return QStringLiteral("SELECT ") + UserColumns(column) + operation.left(operation.indexOf(QStringLiteral(" WHERE"))) +
               UserJoin(column) + QStringLiteral(" WHERE x.IDNUM = ?");
    };

    static const std::vector<WindowPrint> prints{
        {QStringLiteral("Charge_Slip_New.RPT"),
         Family::Slip,
         QStringLiteral("Charge Slip No.:"),
         false,
         chargeSlipHead,
         {slipTotal},
         chargeSlipLines},
        {QStringLiteral("Charge_Slip_BlankForm.RPT"),
         Family::Slip,
         QStringLiteral("Charge Slip No.:"),
         false,
         WithCaptions(
             chargeSlipHead,
             {{QStringLiteral("Patient class:"),
               QStringLiteral("SELECT CASE COALESCE(e.PatientClassification, p2.PatientClass) WHEN 'P' THEN 'PAY "
                              "PATIENT' WHEN 'S' THEN 'SERVICE PATIENT' ELSE '' END FROM ") +
                   kVisits +
                   QStringLiteral(" o LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum LEFT JOIN "
                                  "PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = o.IDNum WHERE o.IDNum = ") +
                   slipVisitOf},
              {QStringLiteral("Old Hospital No.:"),
               QStringLiteral("SELECT COALESCE(m.OldHospNum, '') FROM ") + kVisits +
                   QStringLiteral(" o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ") +
                   slipVisitOf}}),
         {slipTotal},
         chargeSlipLines},
        {QStringLiteral("Assessment_Slip_BlankForm.rpt"),
         Family::Slip,
         QStringLiteral("ASSESSMENT SLIP No\\. (\\S+)"),
         false,
         WithCaptions(
             ChartHeadCaptions(assessedVisit),
             {
                 {QStringLiteral("Visit No.:"), QStringLiteral("SELECT a.idnum") + assessment},
                 {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT a.HospNum") + assessment},
                 {QStringLiteral("Prepared by:"),
                  QStringLiteral("SELECT ") + UserColumns(QStringLiteral("a.UserID")) +
                      assessment.left(assessment.indexOf(QStringLiteral(" WHERE"))) +
                      UserJoin(QStringLiteral("a.UserID")) + QStringLiteral(" WHERE a.AssessNum = ?"),
                  Form::CodeThenUser},
                 // Who saved the lines, by name, and the doctor the save named, as the original printed them.
                 {QStringLiteral("Posted by:"),
                  QStringLiteral("SELECT ") + UserColumns(QStringLiteral("a.UserID")) +
                      assessment.left(assessment.indexOf(QStringLiteral(" WHERE"))) +
                      UserJoin(QStringLiteral("a.UserID")) + QStringLiteral(" WHERE a.AssessNum = ?"),
                  Form::User},
                 {QStringLiteral("Doctor:"),
                  QStringLiteral("SELECT COALESCE(MAX(TRIM(a.RequestDocName)), '')") + assessment},
                 {QStringLiteral("Date:"), QStringLiteral("SELECT MIN(a.TransDate)") + assessment, Form::DateTime},
                 // The remarks saved with the slip, on the line under the date.
                 {QStringLiteral("{Remarks}"),
                  QStringLiteral("SELECT COALESCE(MAX(TRIM(a.Remarks)), '')") + assessment,
                  Form::Text,
                  QStringLiteral("\\nDate: [^\\n]*\\n([^\\n]*)\\n")},
             }),
         {{QStringLiteral("Items:"), QStringLiteral("Amount")}},
         assessmentLines},
        {QStringLiteral("Assessment_Slip.RPT"),
         Family::Slip,
         QStringLiteral("ASSESSMENT SLIP No\\. (\\S+)"),
         false,
         {
             {QStringLiteral("Name:"), QStringLiteral("SELECT a.PatientName") + assessment},
             {QStringLiteral("Visit No.:"), QStringLiteral("SELECT a.idnum") + assessment},
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT a.HospNum") + assessment},
             {QStringLiteral("Station:"), QStringLiteral("SELECT a.StationID") + assessment},
         },
         {{QStringLiteral("Items:"), QStringLiteral("Amount")}},
         assessmentLines,
         // A walk-in has neither a hospital number nor a visit: his slip holds "CASH" for both.
         {{QStringLiteral("Visit No.:"), QStringLiteral("Hospital No.:")}}},
        {QStringLiteral("PHCSRequest.RPT"),
         Family::RequestForm,
         QStringLiteral("Request No."),
         true,
         WithCaptions(
             requestHead,
             {{QStringLiteral("Requested by:"),
               QStringLiteral("SELECT ") + UserColumns(QStringLiteral("c.UserID")) + request +
                   UserJoin(QStringLiteral("c.UserID")) + requestRow,
               Form::UserThenCode},
              // The chart's age and sex boxes side by side, its account and room, and the
              // department asked.
              {QStringLiteral("Age/Sex:"),
               QStringLiteral("SELECT ") + kChartAge + QStringLiteral(" || '/' || TRIM(m.SEX)") + request +
                   QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum") + requestRow},
              {QStringLiteral("Account:"),
               QStringLiteral("SELECT o.AccountNum, o.HospNum, co.Company") + request +
                   QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = o.AccountNum") + requestRow,
               Form::Account},
              {QStringLiteral("Room:"), QStringLiteral("SELECT 'ER/OPD'") + request + requestRow},
              {QStringLiteral("Department:"), QStringLiteral("SELECT c.RevenueID") + request + requestRow}}),
         {},
         {
             {QStringLiteral("Code"), QStringLiteral("SELECT c.ItemID") + request + requestRow},
             {QStringLiteral("Item"), QStringLiteral("SELECT c.Description") + request + requestRow},
             {QStringLiteral("Dosage"), QStringLiteral("SELECT c.DosageID") + request + requestRow},
             {QStringLiteral("Qty"), QStringLiteral("SELECT c.Quantity") + request + requestRow},
             {QStringLiteral("STAT"), QStringLiteral("SELECT c.Stat") + request + requestRow},
             {QStringLiteral("Remarks"), QStringLiteral("SELECT COALESCE(c.Remarks, '')") + request + requestRow},
             {QStringLiteral("Requested"),
              QStringLiteral("SELECT c.Requestdate") + request + requestRow,
              Form::DateTime},
         },
         {},
         {},
         QStringLiteral("Request No.")},
        {QStringLiteral("LabRequestForm.RPT"),
         Family::RequestForm,
         QStringLiteral("Request No."),
         true,
         WithCaptions(
             requestHead,
             {{QStringLiteral("Reference No.:"), QStringLiteral("SELECT c.ReferenceNum") + request + requestRow},
              // The chart's age and sex boxes, and its room box: "ER/OPD" for an ER visit.
              {QStringLiteral("Age/Sex:"),
               QStringLiteral("SELECT ") + kChartAge + QStringLiteral(" || ' / ' || TRIM(m.SEX)") + request +
                   QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum") + requestRow},
              {QStringLiteral("Room:"), QStringLiteral("SELECT 'ER/OPD'") + request + requestRow},
              {QStringLiteral("Requesting doctor:"), QStringLiteral("SELECT c.RequestDocName") + request + requestRow},
              {QStringLiteral("Encoded by:"),
               QStringLiteral("SELECT ") + UserColumns(QStringLiteral("c.UserID")) + request +
                   UserJoin(QStringLiteral("c.UserID")) + requestRow,
               Form::User},
              {QStringLiteral("Section:"), QStringLiteral("SELECT c.SectionID") + request + requestRow},
              {QStringLiteral("Dialysis:"), QStringLiteral("SELECT ") + kLabDialysis + request + requestRow},
              // The texts the form prints without a caption: the form's priority in its title, the
              // admission's accommodation and the patient's kind after the room, the transplant
              // status before the dialysis.
              {QStringLiteral("{Title} - {Priority}"), QStringLiteral("SELECT ") + kLabPriority + request + requestRow,
               Form::Text, QStringLiteral("LABORATORY REQUEST FORM - (\\S+)")},
              {QStringLiteral("{Accommodation}"), QStringLiteral("SELECT ") + kLabAccommodation + request + requestRow,
               Form::Text, QStringLiteral("\\nAge/Sex: .*Room: \\S* {3}(.*) {3}\\S+\\n")},
              {QStringLiteral("{PatientType}"), QStringLiteral("SELECT ") + kLabPatientType + request + requestRow,
               Form::Text, QStringLiteral("\\nAge/Sex: [^\\n]*\\s(\\S+)\\n")},
              {QStringLiteral("{TransplantStatus}"), QStringLiteral("SELECT ") + kLabTransplant + request + requestRow,
               Form::Text, QStringLiteral("Reference No\\.: \\S+\\s+(\\S*)\\s+Dialysis:")}}),
         {},
         labRequestLines,
         {},
         {},
         QStringLiteral("Request No.")},
        {QStringLiteral("RadioResult.Rpt"),
         Family::ResultPrint,
         QStringLiteral("Film No.:"),
         false,
         {
             {QStringLiteral("Visit No.:"), QStringLiteral("SELECT r.IDNum") + radio},
             {QStringLiteral("File No.:"), QStringLiteral("SELECT r.XrayNum") + radio},
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT r.HospNum") + radio},
             {QStringLiteral("Exam:"), QStringLiteral("SELECT r.ExamName") + radio},
             {QStringLiteral("Film No.:"), QStringLiteral("SELECT r.XrayNum") + radio},
             {QStringLiteral("Date:"), QStringLiteral("SELECT r.TransDate") + radio, Form::DateTime},
             // The radiologist who read and signs the result, as the result file names him.
             {QStringLiteral("{ReadingDoctor}"), QStringLiteral("SELECT r.DrLastName, r.DrFirstName, r.DrMiddleName") + radio,
              Form::Person, QStringLiteral("\\n[A-Za-z ]+:\\n([^\\n]*)\\nRemarks:")},
             {QStringLiteral("Remarks:"), QStringLiteral("SELECT r.Remarks") + radio},
             // The chart's head of the visit, as the chart shows it when the result is printed.
             {QStringLiteral("Age / Sex:"),
              QStringLiteral("SELECT ") + kChartAge + QStringLiteral(" || ' / ' || TRIM(m.SEX)") + radioPatient},
             {QStringLiteral("Civil status:"), QStringLiteral("SELECT cs.CivilStatus") + radioPatient},
             {QStringLiteral("Address:"), QStringLiteral("SELECT m.HouseStreet, m.Barangay, z.Town, z.Province") + radioPatient,
              Form::Address},
             {QStringLiteral("Room:"), QStringLiteral("SELECT CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END") +
                                           radioPatient},
             // The doctor the chart names attending, who asked for the exam.
             {QStringLiteral("Requested by:"), ChartAttending(QStringLiteral("(SELECT r.IDNum") + radio + u')'),
              Form::Person},
             {QStringLiteral("Patient:"),
              QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName FROM RADIOLOGY..tbRadioResultMaster r JOIN "
                             "PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum WHERE r.XrayNum = ?"),
              Form::Person},
         },
         {},
         {},
         {{QStringLiteral("File No.:"), QStringLiteral("Film No.:")}}},
        {QStringLiteral("CMSlip.rpt"),
         Family::Slip,
         QStringLiteral("Credit Memo No.:"),
         false,
         {
             {QStringLiteral("Visit No.:"), QStringLiteral("SELECT s.IDNum") + memo + memoRow},
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum") + memo + memoRow},
             {QStringLiteral("Patient:"),
              QStringLiteral("SELECT m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName") + memo +
                  QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum") + memoRow},
             {QStringLiteral("Encoded by:"),
              QStringLiteral("SELECT ") + UserColumns(QStringLiteral("s.UserID")) + memo +
                  UserJoin(QStringLiteral("s.UserID")) + memoRow,
              Form::UserOrUserThenCode},
             {QStringLiteral("Reason:"),
              QStringLiteral("SELECT a.Remarks FROM BILLING..tbBillAdjustInfo a WHERE a.Refnum = ?")},
             {QStringLiteral("Room:"),
              QStringLiteral("SELECT CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END") + memo +
                  QStringLiteral(" LEFT JOIN PATIENT_DATA..tbPatient a ON a.IDNum = s.IDNum") + memoRow},
         },
         {{QStringLiteral("Items:"), QStringLiteral("Amount")}},
         // Each item handed back, as the stock card keeps its return (the quantities and amounts
         // taken back, printed as they count), named as the drug file names it.
         {
             {QStringLiteral("Charge Slip"), QStringLiteral("SELECT s.RefNum") + memoLines},
             {QStringLiteral("Item"),
              QStringLiteral(
                  "SELECT CASE WHEN TRIM(COALESCE(d.GenericName, '')) = '' THEN TRIM(d.DrugName) || ' ' || "
                  "TRIM(d.Description) ELSE TRIM(d.GenericName) || ' ' || TRIM(d.Description) || ' (' || "
                  "TRIM(d.DrugName) || ')' END || CASE WHEN d.ItemClass = 'I' THEN ' (' || COALESCE(k.Classification, "
                  "'') || ')' ELSE '' END") +
                  memoLines},
             {QStringLiteral("Qty"), QStringLiteral("SELECT ABS(s.Quantity)") + memoLines, Form::Hundredths},
             {QStringLiteral("Amount"), QStringLiteral("SELECT ABS(s.Amount)") + memoLines, Form::Money},
         }},
        {QStringLiteral("ResultECG.rpt"),
         Family::ResultPrint,
         QStringLiteral("Request No.:"),
         false,
         HeartFormCaptions()},
        {QStringLiteral("Exam_2DEcho_Adult.rpt"),
         Family::ResultPrint,
         QStringLiteral("Request No.:"),
         false,
         // The chart's boxes of the exam's visit beside the log book's: the patient's address, age
         // and sex, the visit's room.
         WithCaptions(
             HeartFormCaptions(),
             {{QStringLiteral("Address:"), QStringLiteral("SELECT m.HouseStreet, m.Barangay, z.Town, z.Province") + heartChart,
               Form::Address},
              {QStringLiteral("Age:"), QStringLiteral("SELECT ") + kChartAge + heartChart},
              {QStringLiteral("Sex:"), QStringLiteral("SELECT TRIM(m.SEX)") + heartChart},
              {QStringLiteral("Room:"), QStringLiteral("SELECT CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END") +
                                            heartChart}})},
        {QStringLiteral("CertificateOutPatient.rpt"),
         Family::Record,
         QStringLiteral("\\(visit (\\w+)\\)"),
         false,
         {
             {QStringLiteral("Diagnosis:"), diagnosis, Form::Diagnosis},
             {QStringLiteral("Findings:"), QStringLiteral("SELECT h.Findings") + record},
             {QStringLiteral("Medications:"), QStringLiteral("SELECT h.Medications") + record},
             {QStringLiteral("Disposition:"), QStringLiteral("SELECT e.DischargeRemarks") + record},
             // The visit's attending doctor signs it, over his service.
             {QStringLiteral("{Doctor}"),
              QStringLiteral("SELECT d.LastName, d.FirstName, d.MiddleName") + record.section(QStringLiteral(" WHERE"), 0, 0) +
                  QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 WHERE o.IDNum = ?"),
              Form::Doctor, QStringLiteral("\\n([^\\n]*)\\nAttending Physician,")},
             // The sentence that names the patient, where he lives and when he came (the visit
             // is the page's key).
             {certified, QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName") + certifiedVisit, Form::Person,
              Wrapped(QStringLiteral("This is to certify that ")) + QStringLiteral("([\\s\\S]*?)") +
                  Wrapped(QStringLiteral(", of "))},
             {certified, QStringLiteral("SELECT m.HouseStreet, m.Barangay, z.Town, z.Province") + certifiedVisit,
              Form::Address,
              Wrapped(QStringLiteral(", of ")) + QStringLiteral("([\\s\\S]*?)") +
                  Wrapped(QStringLiteral(", was seen and examined"))},
             {certified, QStringLiteral("SELECT o.AdmDate") + certifiedVisit, Form::DateTime,
              Wrapped(QStringLiteral("of this hospital on ")) + QStringLiteral("([\\s\\S]*?)") +
                  Wrapped(QStringLiteral(" (visit "))},
             {QStringLiteral("Attending Physician, {Service}"),
              QStringLiteral("SELECT s.Service") + record.section(QStringLiteral(" WHERE"), 0, 0) +
                  QStringLiteral(" LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 WHERE o.IDNum = ?"),
              Form::Text, QStringLiteral("Attending Physician, ([^\\n]*)")},
         }},
        {QStringLiteral("Vital Signs.rpt"),
         Family::Record,
         QStringLiteral("Adm/Visit #:"),
         false,
         {{QStringLiteral("Hospital #:"),
           QStringLiteral("SELECT o.HospNum FROM PATIENT_DATA..tbOutPatient o WHERE o.IDNum = ?")},
          {QStringLiteral("Patient:"), kPatientName},
          // The chart's head of the visit: when it came, its room, the patient's sex and age.
          {QStringLiteral("Admitted:"),
           QStringLiteral("SELECT COALESCE((SELECT v.AdmDate FROM PATIENT_DATA..tbOutPatient v WHERE v.IDNum = ?), (SELECT "
                          "a.AdmDate FROM PATIENT_DATA..tbPatient a WHERE a.IDNum = ?))"),
           Form::DateTime},
          {QStringLiteral("Room:"), QStringLiteral("SELECT CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END") +
                                        chartOfVisit},
          {QStringLiteral("Sex:"), QStringLiteral("SELECT TRIM(m.SEX)") + chartOfVisit},
          {QStringLiteral("Age:"), QStringLiteral("SELECT ") + kChartAge + chartOfVisit}},
         {},
         {
             {QStringLiteral("Date / Time"), QStringLiteral("SELECT v.TRANSDATE") + vitals, Form::DateTime},
             {QStringLiteral("BP"), QStringLiteral("SELECT v.BP") + vitals},
             {QStringLiteral("Temp."), QStringLiteral("SELECT v.TEMPERATURE") + vitals},
             {QStringLiteral("R.R"), QStringLiteral("SELECT v.RESPRATE") + vitals},
             {QStringLiteral("P.R"), QStringLiteral("SELECT v.PULSERATE") + vitals},
             {QStringLiteral("O.S."), QStringLiteral("SELECT v.O2Sat") + vitals},
             {QStringLiteral("Monitoring"), QStringLiteral("SELECT v.Protocol") + vitals},
             {QStringLiteral("Encoder"),
              QStringLiteral("SELECT ") + UserColumns(QStringLiteral("v.NInitial")) +
                  vitals.left(vitals.indexOf(QStringLiteral(" WHERE"))) + UserJoin(QStringLiteral("v.NInitial")) +
                  vitals.mid(vitals.indexOf(QStringLiteral(" WHERE"))),
              Form::User},
         }},
        {QStringLiteral("NursesNotes_PrintAll.rpt"),
         Family::Record,
         QStringLiteral("Adm/Visit #:"),
         false,
         {},
         {},
         {
             {QStringLiteral("Date / Time"), QStringLiteral("SELECT n.Transdate") + notes, Form::DateTime},
             {QStringLiteral("Shift"), QStringLiteral("SELECT n.Dayshift") + notes},
             {QStringLiteral("Problem"), QStringLiteral("SELECT COALESCE(n.Problem, '')") + notes},
             {QStringLiteral("Notes"), QStringLiteral("SELECT n.Notes") + notes},
             {QStringLiteral("Entered By"),
              QStringLiteral("SELECT ") + UserColumns(QStringLiteral("n.UserID")) +
                  notes.left(notes.indexOf(QStringLiteral(" WHERE"))) + UserJoin(QStringLiteral("n.UserID")) +
                  notes.mid(notes.indexOf(QStringLiteral(" WHERE"))),
              Form::User},
         }},
        {QStringLiteral("OperationProcedure.RPT"),
         Family::Record,
         QStringLiteral("Visit No.:"),
         false,
         {
             {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT x.HospNum") + operation},
             {QStringLiteral("Patient:"), kPatientName},
             {QStringLiteral("Room:"), QStringLiteral("SELECT x.ORNumber") + operation},
             {QStringLiteral("Anesthesia:"), QStringLiteral("SELECT x.Anesthesia") + operation},
             {QStringLiteral("Surgeon:"), doctor(QStringLiteral("x.SurgeonID1"))},
             {QStringLiteral("1st Asst.:"), doctor(QStringLiteral("x.SurgeonID2"))},
             {QStringLiteral("Anesthesiologist:"), doctor(QStringLiteral("x.AnestheID"))},
             {QStringLiteral("S. Nurse 1:"), nurse(QStringLiteral("x.SnurseID1")), Form::User},
             {QStringLiteral("S. Nurse 2:"), nurse(QStringLiteral("x.SnurseID2")), Form::User},
             {QStringLiteral("C. Nurse 1:"), nurse(QStringLiteral("x.CnurseID1")), Form::User},
             {QStringLiteral("C. Nurse 2:"), nurse(QStringLiteral("x.CnurseID2")), Form::User},
             {QStringLiteral("Pre-op diagnosis:"), QStringLiteral("SELECT x.prod") + operation},
             {QStringLiteral("Post-op diagnosis:"), QStringLiteral("SELECT x.psod") + operation},
             {QStringLiteral("2nd Asst.:"), doctor(QStringLiteral("x.SurgeonID3"))},
             {QStringLiteral("Procedure:"),
              QStringLiteral("SELECT r.OtherRevenue FROM STATION..tbORMasterFile x LEFT JOIN BUILD_FILE..tbCoOtherRevenue r "
                             "ON r.OtherSectionID = 'OR' AND r.OtherRevenueID = x.ProcedureID WHERE x.IDNUM = ?")},
             {QStringLiteral("Findings:"), QStringLiteral("SELECT x.Opfindings") + operation},
             {QStringLiteral("Remarks:"), QStringLiteral("SELECT x.Remarks") + operation},
             {QStringLiteral("Other surgeons:"), QStringLiteral("SELECT x.OtherSurgeons") + operation},
             {QStringLiteral("Other scrub nurses:"), QStringLiteral("SELECT x.SNOthers") + operation},
             {QStringLiteral("Other circulating nurses:"), QStringLiteral("SELECT x.CNOthers") + operation},
             // Its day, and each moment as the record keeps its day and time of day apart: the
             // patient in on the day of the operation.
             {QStringLiteral("Operation date:"), QStringLiteral("SELECT x.OperationDate") + operation, Form::Date},
             {QStringLiteral("Patient in:"), QStringLiteral("SELECT x.OperationDate, x.PatientIn") + operation,
              Form::DateAndTime, QStringLiteral("\\nPatient in:\\n([^\\n]*\\n[^\\n]*)\\nAnesthesia time:")},
             {QStringLiteral("Anesthesia time:"), QStringLiteral("SELECT x.AnesthesiaDate, x.AnesthesiaTime") + operation,
              Form::DateAndTime},
             {QStringLiteral("Time started:"), QStringLiteral("SELECT x.CuttingDate, x.OperationTime1") + operation,
              Form::DateAndTime},
             {QStringLiteral("Time ended:"), QStringLiteral("SELECT x.ClosingDate, x.OperationTime2") + operation,
              Form::DateAndTime},
             {QStringLiteral("Patient out:"), QStringLiteral("SELECT x.OperationDateEnd, x.PatientOut") + operation,
              Form::DateAndTime},
         }},
    };
    static const std::vector<WindowPrint> all = [] {
        std::vector<WindowPrint> joined = prints;
        for (const std::vector<WindowPrint>& share :
             {ResultPrints(), SlipAndFormPrints(), RecordPrints(), ReportListPrints()})
            joined.insert(joined.end(), share.begin(), share.end());
        return joined;
    }();
    return all;
}

// The report files windows print that the table does not read yet, and why.
struct NotYetRead
{
    const char* file;
    const char* why;
};

inline const std::vector<NotYetRead>& NotYetReadFiles()
{
    static const std::vector<NotYetRead> files{
        {"CSFCompleteWithMD.rpt",
         "no window prints it: the doctors template is opened only from the main menu, which sets it to "
         "the template's form (CSFTemplateWithMD.rpt); no other caller sets the complete form"},
    };
    return files;
}

// The base name of a report file, as a laid-out report names itself, the same in any case.
inline QString BaseName(const QString& file)
{
    return (file.contains(u'.') ? file.section(u'.', 0, -2) : file).toLower();
}

// The table's entry of a laid-out report, by the name it gives itself (its file's base name).
inline const WindowPrint* WindowPrintOf(const QString& reportName)
{
    for (const WindowPrint& p : WindowPrints())
        if (BaseName(p.file) == reportName.toLower())
            return &p;
    return nullptr;
}

// What a total's line prints: after its caption on its line ("Total: 1,200.00"), or, where the
// caption opens a table's total line ("Items: 2"), in the column headed `heading` of that line.
inline QString PrintedTotal(const reports::ReportDocument& page, const PrintTotal& t,
                            const QVector<printed::Placed>* bodyTexts = nullptr)
{
    const QVector<printed::Placed> texts = bodyTexts ? *bodyTexts : printed::TextsInOrder(page);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!texts.at(i).item->text.trimmed().startsWith(t.caption))
            continue;
        const QString rest = texts.at(i).item->text.trimmed().mid(t.caption.size()).trimmed();
        if (t.caption.endsWith(u':') && !rest.isEmpty() && !rest.at(0).isDigit())
            continue;
        std::optional<QRectF> column;
        for (const printed::Placed& h : texts)
            if (h.page == texts.at(i).page && h.item->text == t.heading && h.item->rect.top() < texts.at(i).item->rect.top())
                column = h.item->rect;
        for (const printed::Placed& o : texts)
            if (printed::SameLine(o, texts.at(i)) && o.item != texts.at(i).item && column &&
                qAbs(o.item->rect.left() - column->left()) <= 0.5)
                return o.item->text.trimmed();
        return printed::ValuesAfter(page, t.caption).value(0);
    }
    return QStringLiteral("(not printed)");
}

inline double AmountOf(QString printed)
{
    printed.remove(u',');
    return printed.trimmed().toDouble();
}

// A stored row's value as the page must print it.
inline QString Printed(const QVariantList& row, Form form)
{
    const auto column = [&row](int i) { return row.value(i); };
    const auto text = [&row](int i) { return row.value(i).toString().trimmed(); };
    const auto user = [&column] { return text::UserName(column(0), column(1), column(2), column(3), column(4)); };
    switch (form) {
    case Form::Text:
        return text(0).simplified();
    case Form::DateTime: {
        const auto at = text::ReadStoredDateTime(text(0));
        return at ? text::FormatDateTime(*at) : text(0);
    }
    case Form::User:
        return user();
    case Form::CodeThenUser:
        return u'(' + text(0) + QStringLiteral(") ") + user();
    case Form::UserThenCode:
        return user() + QStringLiteral(" (") + text(0) + u')';
    case Form::UserOrUserThenCode:
        return user();
    case Form::Money:
        return text(0).isEmpty() ? QString() : QLocale(QLocale::English).toString(column(0).toDouble(), 'f', 2);
    case Form::Diagnosis:
    case Form::DiagnosisAlone:
    case Form::DiagnosisThenCode:
    case Form::ListDiagnosis: {
        const text::VisitDiagnosis d = text::VisitDiagnosisOf(
            column(0), column(1), column(2), column(3), column(4),
            form == Form::ListDiagnosis ? QStringLiteral("NO DIAGNOSIS") : QString());
        if (form == Form::ListDiagnosis)
            return d.text;
        if (d.code.isEmpty() || form == Form::DiagnosisAlone || (form == Form::DiagnosisThenCode && d.code == d.text))
            return d.text;
        return form == Form::Diagnosis ? d.text + QStringLiteral(" (") + d.code + u')' : d.text + u' ' + d.code;
    }
    case Form::Date: {
        const auto at = text::ReadStoredDateTime(text(0));
        return at ? text::FormatDate(at->date) : text(0);
    }
    case Form::Address:
        return text::AddressLine({text(0), text(1), text(2), text(3)});
    case Form::Disposition:
        return (text::DispositionLabel(row.value(0).toString(), !text(1).isEmpty(),
                                       text::DispositionSchemeOf(column(2), column(3))) +
                u' ' + text(4))
            .trimmed();
    case Form::Time: {
        const auto at = text::ReadStoredDateTime(text(0));
        return at ? text::FormatClock(at->time) : text(0);
    }
    case Form::Person:
        return text::PersonName(column(0), column(1), column(2));
    case Form::Years: {
        const auto born = text::ReadStoredDateTime(text(0));
        const auto on = text::ReadStoredDateTime(text(1));
        if (!born || !on)
            return {};
        int years = on->date.year() - born->date.year();
        if (on->date < born->date.addYears(years))
            --years;
        return QString::number(years);
    }
    case Form::Account:
        return text::AccountLabel(column(0), column(1), column(2));
    case Form::NumberedAccount:
        return (text(0).isEmpty() ? text(1) : text(0)) + u' ' + text::AccountLabel(column(0), column(1), column(2));
    case Form::Doctor:
        return text::DoctorName(column(0), column(1), column(2));
    case Form::Tenths:
    case Form::Hundredths:
        return text(0).isEmpty() ? QString()
                                 : QLocale(QLocale::English).toString(column(0).toDouble(), 'f', form == Form::Tenths ? 1 : 2);
    case Form::SexAndAge: {
        const QString sex = text(0).toUpper();
        const QString word = sex == u"M"   ? QStringLiteral("MALE")
                             : sex == u"F" ? QStringLiteral("FEMALE")
                                           : QStringLiteral("UNKNOWN");
        return word + QStringLiteral(" / ") + Printed(row.mid(1), Form::Years);
    }
    case Form::AgeGroup: {
        const QString years = Printed(row, Form::Years);
        const int y = years.isEmpty() ? -1 : years.toInt();
        const QString group = y < 0    ? QStringLiteral("AGE NOT RECORDED")
                              : y < 1  ? QStringLiteral("UNDER 1 YEAR")
                              : y < 5  ? QStringLiteral("1 - 4 YEARS")
                              : y < 15 ? QStringLiteral("5 - 14 YEARS")
                              : y < 25 ? QStringLiteral("15 - 24 YEARS")
                              : y < 45 ? QStringLiteral("25 - 44 YEARS")
                              : y < 60 ? QStringLiteral("45 - 59 YEARS")
                                       : QStringLiteral("60 YEARS AND ABOVE");
        return QStringLiteral("Age group: ") + group;
    }
    case Form::Figure:
        return text(0) == u"D" ? text::DispositionLabel(row.value(2).toString(), !text(3).isEmpty(),
                                                        text::DispositionSchemeOf(column(4), column(5)))
                               : text(1);
    case Form::DateAndTime: {
        const QDate day = text::ParseDateTime(text(0)).date();
        QTime time;
        for (const char* written : {"hh:mm:ss AP", "h:mm:ss AP", "HH:mm:ss", "hh:mm AP", "h:mm AP", "HH:mm"})
            if (time = QTime::fromString(text(1), QLatin1String(written)); time.isValid())
                break;
        return day.isValid() && time.isValid() ? text::FormatDateTime(day, time) : (text(0) + u' ' + text(1)).trimmed();
    }
    case Form::Number: {
        bool ok = false;
        const double n = text(0).toDouble(&ok);
        return ok ? QLocale(QLocale::English).toString(n, 'f', QLocale::FloatingPointShortest) : text(0);
    }
    }
    return {};
}

// The parts of a row's key, as a page prints them apart ("10002", "11/17/2026", "12/17/2026").
inline constexpr QChar kKeyParts = u'|';

// In a statement, the value the caller gave the report's parameter of that name (a date as the
// statements compare dates, "yyyy-mm-dd"): "{Given:DateFrom}".
inline QString Given(const char* parameter)
{
    return QStringLiteral("{Given:") + QLatin1String(parameter) + u'}';
}

// Every stored row of the statement, as the page must print it: each "?" is the print's row, or,
// for a key of several parts, each "?" its part in turn; kSignedIn the code of the user signed in;
// Given(name) the value the report was given under that name (`given`: the page's, by lower-case
// name, as the report engine keeps them).
inline QStringList StoredTexts(db::Connection& conn, const QString& statement, Form form, const QString& key,
                               const QHash<QString, QString>* given = nullptr, const QString& group = {})
{
    static const QRegularExpression givenName(QStringLiteral("^\\{Given:(\\w+)\\}"));
    const QStringList parts = key.split(kKeyParts);
    QString sql = statement;
    db::Params params;
    qsizetype part = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QRegularExpressionMatch named = givenName.match(QStringView(sql).mid(i));
        if (QStringView(sql).mid(i).startsWith(kSignedIn)) {
            sql.replace(i, kSignedIn.size(), u'?');
            params.push_back(foundation::EmployeeCode());
        } else if (QStringView(sql).mid(i).startsWith(kGroup)) {
            sql.replace(i, kGroup.size(), u'?');
            params.push_back(group);
        } else if (named.hasMatch()) {
            QString value = given ? given->value(named.captured(1).toLower()) : QString();
            // A date as stored ("yyyy-mm-dd"), with its time where it has one.
            if (const QDate day = QDate::fromString(value.left(10), QStringLiteral("MM/dd/yyyy")); day.isValid()) {
                const QDateTime at = text::ParseDateTime(value);
                value = value.size() > 10 && at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                          : day.toString(Qt::ISODate);
            }
            sql.replace(i, named.capturedLength(), u'?');
            params.push_back(value);
        } else if (sql.at(i) == u'?') {
            params.push_back(parts.size() == 1 ? key : parts.value(part++));
        }
    }
    QStringList texts;
    const db::EmbeddedOnly own; // the test's own reading of the stored rows
    const db::Recordset rs = conn.open(sql, params);
    for (const QVariantList& row : rs.Rows())
        texts << Printed(row, form);
    return texts;
}

// The stored value a caption names, as the page must print it; "(no stored row)" without one.
inline QString StoredText(db::Connection& conn, const StoredCaption& c, const QString& key,
                          const QHash<QString, QString>* given = nullptr)
{
    return StoredTexts(conn, c.stored, c.form, key, given).value(0, QStringLiteral("(no stored row)"));
}

// The key of the row a print stands for, as its page prints it (a pattern's captures joined as
// the key's parts); `given` where the print names no key, as a page that prints no code of the
// rows it names; empty where the page prints none.
inline QString PrintedKey(const reports::ReportDocument& page, const WindowPrint& print, const QString& given = {})
{
    if (print.key.isEmpty())
        return given;
    if (print.keyHeading)
        return printed::RowsUnder(page, {print.key}).value(0).value(0).trimmed();
    if (print.key.endsWith(u':'))
        return printed::ValuesAfter(page, print.key).value(0).trimmed();
    const QRegularExpressionMatch m = QRegularExpression(print.key).match(PrintedWords(page));
    if (!m.hasMatch())
        return {};
    QStringList parts;
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
        parts << m.captured(i);
    return parts.join(kKeyParts);
}

// A body of a page the table reads: the report's own, or a subreport printed into it, each with
// its entry, the texts it printed and the key of its row.
struct PrintedBody
{
    const WindowPrint* print = nullptr;
    QVector<printed::Placed> texts;
    QString key;
    const QHash<QString, QString>* given = nullptr; // the values the body was given, by name
    const reports::ReportDocument* page = nullptr;
    const reports::BodyDefinition* def = nullptr; // the body's layout
};

// The bodies of the page the table has an entry for: the report's own first, then each subreport
// it printed, by the subreport's own name.
inline std::vector<PrintedBody> BodiesOf(const reports::ReportDocument& page, const QString& given)
{
    std::vector<PrintedBody> bodies;
    if (const WindowPrint* own = WindowPrintOf(page.Name()))
        bodies.push_back({own, printed::TextsOf(page), PrintedKey(page, *own, given), &page.Data().main.values, &page,
                          page.Data().main.def});
    for (const reports::BodyData& sub : page.Data().subreports)
        if (const WindowPrint* print = WindowPrintOf(BaseName(sub.name)))
            bodies.push_back({print, printed::TextsOf(page, sub.name), PrintedKey(page, *print, given), &sub.values,
                              &page, sub.def});
    return bodies;
}

// The table's lines of a body as its page prints them, under each heading of its columns.
// A group heading a line stands under, read as a column of its own ("[group Field]").
inline bool GroupColumn(const LineColumn& l)
{
    return l.heading.startsWith(QStringLiteral("[group "));
}

// The heading of the group column's group the line stands under: of the layout's group of that field
// ("[group Province]" the outer of Province and Town), else the innermost.
inline QString GroupHeading(const printed::GroupedRow& row, const LineColumn& column,
                            const reports::BodyDefinition* def)
{
    const QString field = column.heading.mid(7).chopped(1);
    for (qsizetype level = 0; def && level < def->groups.size(); ++level)
        if (def->groups.at(level).field.compare(field, Qt::CaseInsensitive) == 0)
            return row.levels.value(level);
    return row.group;
}

inline QVector<QStringList> PrintedLinesOf(const PrintedBody& body)
{
    QStringList headings;
    for (const LineColumn& l : body.print->lines)
        if (!GroupColumn(l))
            headings << l.heading;
    const QString end = body.print->totals.empty() ? QString() : body.print->totals.front().caption;
    QVector<QStringList> rows;
    for (const printed::GroupedRow& row : printed::GroupedRowsUnder(*body.page, body.texts, headings, end)) {
        QStringList cells;
        qsizetype plain = 0;
        for (const LineColumn& l : body.print->lines)
            cells << (GroupColumn(l) ? GroupHeading(row, l, body.def) : row.cells.value(plain++));
        rows << cells;
    }
    return rows;
}

// A line of a list that totals or counts the lines above it, not a row of its own: its key column
// holds the total's label ("Services: 3", "All:", "Totals (12 days)"), as the layout writes it.
inline bool TotalLine(const QString& key, const reports::BodyDefinition* def)
{
    if (key.isEmpty() || key.endsWith(u':') || key.contains(QStringLiteral(": ")))
        return true;
    QStringList labels;
    if (def) {
        labels << def->totals.label;
        for (const reports::Group& g : def->groups)
            labels << g.footer.label;
    }
    return std::any_of(labels.begin(), labels.end(), [&key](const QString& label) {
        const QString words = label.section(u'{', 0, 0).trimmed();
        return !words.isEmpty() && key.startsWith(words);
    });
}

// The rows of a list of rows of their own, as its page prints them: under the key column and each
// line column that is not a group heading, one list per line whose key names a row, with the group
// heading it stands under.
inline QVector<printed::GroupedRow> KeyedLinesOf(const PrintedBody& body)
{
    QStringList headings{body.print->lineKey};
    for (const LineColumn& l : body.print->lines)
        if (!l.heading.startsWith(QStringLiteral("[group ")))
            headings << l.heading;
    // A group's footer whose label is its group's value prints that value where a line's key stands.
    const bool footersNameTheirGroup =
        body.def && std::any_of(body.def->groups.begin(), body.def->groups.end(), [](const reports::Group& g) {
            return g.footer.present && g.footer.label.startsWith(QStringLiteral("{value}"));
        });
    QVector<printed::GroupedRow> rows;
    for (printed::GroupedRow row : printed::GroupedRowsUnder(*body.page, body.texts, headings)) {
        if (footersNameTheirGroup && row.cells.value(0).trimmed() == row.group.trimmed())
            continue;
        const QString next = row.cells.value(1).trimmed();
        if (body.print->groupLines && row.cells.value(0).trimmed().isEmpty() && !row.group.isEmpty() &&
            (next.isEmpty() || !TotalLine(next, body.def))) {
            row.cells[0] = row.group;
            row.standsForGroup = true;
        }
        if (!TotalLine(row.cells.value(0).trimmed(), body.def))
            rows << row;
    }
    return rows;
}

// What each line column's stored rows give, line by line: for a list of rows of their own the
// line's row (by its key as printed), else the rows of the print's row in the order printed.
inline QList<QStringList> StoredLines(const PrintedBody& body, db::Connection& conn,
                                      const QVector<printed::GroupedRow>& keyed = {}, bool raw = false)
{
    QList<QStringList> stored;
    for (LineColumn l : body.print->lines) {
        // A number as stored, for a sum that rounds once as the page's does.
        if (raw && (l.form == Form::Tenths || l.form == Form::Hundredths || l.form == Form::Money))
            l.form = Form::Text;
        QStringList column;
        if (body.print->lineKey.isEmpty()) {
            column = StoredTexts(conn, l.stored, l.form, body.key, body.given);
        } else {
            for (const printed::GroupedRow& row : keyed) {
                const QString key = row.cells.value(0).trimmed();
                if (row.standsForGroup && GroupColumn(l)) {
                    column << row.group;
                    continue;
                }
                const QStringList texts = StoredTexts(conn, l.stored, l.form, key, body.given, row.group);
                // A summary's line names no row of the visits' own columns.
                column << (l.countMatching ? QString::number(texts.count(key))
                                           : texts.value(0, row.standsForGroup ? QString() : QStringLiteral("(no stored row)")));
            }
        }
        stored << column;
    }
    return stored;
}

inline QString MisreadBody(const reports::ReportDocument& page, const PrintedBody& body, db::Connection& conn)
{
    const WindowPrint* print = body.print;
    const QString file = print->file + QStringLiteral(": ");
    const QString key = body.key;
    const QString row = QStringLiteral("\" (row ") + QString(key).replace(kKeyParts, QStringLiteral(", ")) + u')';
    // A list of a period reads its rows by the values the report was given, or line by line.
    const bool byGiven = std::any_of(print->lines.begin(), print->lines.end(),
                                     [](const LineColumn& l) { return l.stored.contains(QStringLiteral("{Given:")); });
    if (key.isEmpty() && !(print->key.isEmpty() && (!print->lineKey.isEmpty() || byGiven)))
        return file + (print->key.isEmpty() ? QStringLiteral("the rows the page names are not given")
                                            : QStringLiteral("the row's key (") + print->key + QStringLiteral(") is not printed"));
    if (body.texts.isEmpty())
        return file + QStringLiteral("not printed");
    QStringList wrong;
    QStringList captions;
    for (const StoredCaption& c : print->captions)
        captions << c.caption;
    for (const StoredCaption& c : print->captions) {
        // Its first place on the page; a box beside an empty value that opens a caption of its own
        // is the next caption, not the value.
        const QStringList values = c.caption.endsWith(u':') ? printed::ValuesAfter(page, c.caption)
                                                            : printed::BlockUnder(page, c.caption);
        QString value = values.value(0, QStringLiteral("(not printed)")).simplified();
        if (std::any_of(captions.begin(), captions.end(), [&value](const QString& o) { return value.startsWith(o); }))
            value.clear();
        if (!c.pattern.isEmpty()) {
            const QRegularExpressionMatch m = QRegularExpression(c.pattern).match(PrintedLines(page).join(u'\n'));
            value = m.hasMatch() ? m.captured(1).simplified() : QStringLiteral("(not printed)");
        }
        QString expected = StoredText(conn, c, key, body.given);
        if (c.everyLine) {
            QStringList lines;
            for (const QRegularExpressionMatch& m :
                 QRegularExpression(c.pattern).globalMatch(PrintedLines(page).join(u'\n')))
                lines << m.captured(1).simplified();
            value = lines.join(QStringLiteral(" | "));
            expected = StoredTexts(conn, c.stored, c.form, key, body.given).join(QStringLiteral(" | "));
        }
        if (value == QLatin1String("(not printed)") && expected.isEmpty())
            continue; // a caption a layout prints only over a value
        if (c.form == Form::UserOrUserThenCode && value.startsWith(expected + QStringLiteral(" (")))
            expected = value.section(QStringLiteral(" ("), 0, 0) == expected ? value : expected;
        if (value != expected)
            wrong << file + c.caption + QStringLiteral(" \"") + value + QStringLiteral("\", expected \"") + expected + row;
    }
    const QVector<printed::GroupedRow> keyed =
        print->lineKey.isEmpty() ? QVector<printed::GroupedRow>() : KeyedLinesOf(body);
    const QList<QStringList> stored = print->lines.empty() ? QList<QStringList>() : StoredLines(body, conn, keyed);
    const QList<QStringList> raw =
        print->totals.empty() || print->lines.empty() ? QList<QStringList>() : StoredLines(body, conn, keyed, true);
    for (const PrintTotal& t : print->totals) {
        // The sum of the stored lines the page lists: a line and its total moved together still
        // disagree with them. Without a line column of its heading, the sum of the printed lines.
        double sum = 0;
        QString of = QStringLiteral("the lines under \"");
        const auto column = std::find_if(print->lines.begin(), print->lines.end(),
                                         [&t](const LineColumn& l) { return l.heading == t.heading; });
        if (column != print->lines.end()) {
            for (const QString& value : (t.ofRoundedLines ? stored : raw).at(column - print->lines.begin()))
                sum += AmountOf(value);
            of = QStringLiteral("the stored lines under \"");
        } else {
            for (const QStringList& line : printed::RowsUnder(body.texts, {t.heading}, t.caption))
                sum += AmountOf(line.value(0));
        }
        const QString total = PrintedTotal(page, t, &body.texts);
        // Compared to the places the page prints (a sum of hours to one, of money to two).
        const qsizetype point = total.lastIndexOf(u'.');
        const double scale = std::pow(10.0, point < 0 ? 0 : total.trimmed().size() - total.trimmed().lastIndexOf(u'.') - 1);
        if (qRound64(AmountOf(total) * scale) != qRound64(sum * scale))
            wrong << file + t.caption + QStringLiteral(" \"") + total + QStringLiteral("\", ") + of + t.heading +
                         QStringLiteral("\" add up to \"") + QLocale(QLocale::English).toString(sum, 'f', 2) + u'"';
    }
    if (!print->lineKey.isEmpty()) {
        // Each line against its own row: the columns by their headings, a group heading by the line
        // it stands over.
        qsizetype plain = 0;
        for (size_t c = 0; c < print->lines.size(); ++c) {
            const LineColumn& l = print->lines.at(c);
            const bool group = l.heading.startsWith(QStringLiteral("[group "));
            if (!group)
                ++plain;
            for (qsizetype i = 0; i < keyed.size(); ++i) {
                const QString lineKey = keyed.at(i).cells.value(0).trimmed();
                const QString value =
                    group ? GroupHeading(keyed.at(i), l, body.def) : keyed.at(i).cells.value(plain).simplified();
                const QString expected = stored.at(static_cast<qsizetype>(c)).at(i);
                if (value != expected)
                    wrong << file + l.heading + QStringLiteral(" of ") + print->lineKey + u' ' + lineKey +
                                 QStringLiteral(" \"") + value + QStringLiteral("\", expected \"") + expected + u'"';
            }
        }
    } else if (!print->lines.empty()) {
        const QVector<QStringList> rows = PrintedLinesOf(body);
        for (size_t c = 0; c < print->lines.size(); ++c) {
            const LineColumn& l = print->lines.at(c);
            const QStringList& expected = stored.at(static_cast<qsizetype>(c));
            for (qsizetype i = 0; i < std::max(expected.size(), rows.size()); ++i) {
                const QString value = i < rows.size() ? rows.at(i).value(static_cast<qsizetype>(c)).simplified()
                                                      : QStringLiteral("(no line)");
                const QString storedValue = expected.value(i, QStringLiteral("(no stored row)"));
                if (value != storedValue)
                    wrong << file + l.heading + QStringLiteral(", line %1 \"").arg(i + 1) + value +
                                 QStringLiteral("\", expected \"") + storedValue + row;
            }
        }
    }
    return wrong.join(u'\n');
}

// The foot line of a form's every page: the user who prints, by name, and the moment.
inline const QString kFootLine = QStringLiteral("Printed by {PrintedBy} on {PrintDate}");

// A foot line naming the user who prints otherwise than the employee file names the user signed in
// ("Printed by X on ..."); empty when the page's foot lines name him so or it has none.
inline QString MisnamedPrinter(const reports::ReportDocument& page, db::Connection& conn)
{
    static const QRegularExpression foot(QStringLiteral("^Printed by (.+?) on \\d{2}/\\d{2}/\\d{4}"));
    QString expected;
    for (const QString& line : PrintedLines(page)) {
        const QRegularExpressionMatch m = foot.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        if (expected.isEmpty())
            expected = StoredTexts(conn, SignedInUser(), Form::User, QString()).value(0);
        if (m.captured(1) != expected)
            return page.Name() + QStringLiteral(": the foot line's user \"") + m.captured(1) +
                   QStringLiteral("\", expected \"") + expected + u'"';
    }
    return {};
}

// Each caption of a window's print whose page does not carry the stored value it names, each
// total that is not the sum of its lines, and each line of its tables that is not its stored
// row, of the report's own body and of each subreport printed into it: one line each
// ("file: caption "printed", expected "stored""); empty when the page reads as stored, or when no
// window prints the report. `given` is the row of a print whose page names none (the codes the
// nurse picked).
inline QString MisreadValues(const reports::ReportDocument& page, db::Connection& conn, const QString& given = {})
{
    QStringList wrong;
    for (const PrintedBody& body : BodiesOf(page, given))
        if (const QString misread = MisreadBody(page, body, conn); !misread.isEmpty())
            wrong << misread;
    if (const QString printer = MisnamedPrinter(page, conn); !printer.isEmpty())
        wrong << printer;
    return wrong.join(u'\n');
}

// Each two captions of a window's print, or two columns of its table, under which the stored rows
// of the printed row hold one and the same value, none too: a swap of the two would not change the
// page, so the demo is to tell them apart. One line each; the groups the print's entry names as
// alike are left out.
inline QString UntoldSwaps(const reports::ReportDocument& page, db::Connection& conn, const QString& given = {})
{
    QStringList same;
    for (const PrintedBody& body : BodiesOf(page, given)) {
        const WindowPrint* print = body.print;
        const QString& key = body.key;
        if (key.isEmpty() && print->lineKey.isEmpty())
            continue;
        const auto alike = [print](const QString& a, const QString& b) {
            return std::any_of(print->alike.begin(), print->alike.end(),
                               [&](const QStringList& group) { return group.contains(a) && group.contains(b); });
        };
        const auto compare = [&](const QStringList& names, const QList<QStringList>& values) {
            for (qsizetype i = 0; i < names.size(); ++i)
                for (qsizetype j = i + 1; j < names.size(); ++j)
                    if (values.at(i) == values.at(j) && !alike(names.at(i), names.at(j)))
                        same << print->file + QStringLiteral(": \"") + names.at(i) + QStringLiteral("\" and \"") +
                                    names.at(j) + QStringLiteral("\" both hold \"") + values.at(i).join(u'|') +
                                    QStringLiteral("\" (row ") + QString(key).replace(kKeyParts, QStringLiteral(", ")) +
                                    u')';
        };
        QStringList names;
        QList<QStringList> values;
        for (const StoredCaption& c : print->captions) {
            if (names.contains(c.caption))
                continue;
            names << c.caption;
            values << QStringList{StoredText(conn, c, key, body.given)};
        }
        compare(names, values);
        names.clear();
        for (const LineColumn& l : print->lines)
            names << l.heading;
        // A summary's lines name no rows: the rows of their own tell the columns apart.
        QVector<printed::GroupedRow> keyed;
        if (!print->lineKey.isEmpty())
            for (const printed::GroupedRow& row : KeyedLinesOf(body))
                if (!row.standsForGroup)
                    keyed << row;
        values = StoredLines(body, conn, keyed);
        // A table with no line on this page has nothing a swap could move; its columns are told
        // apart on a page that lists lines.
        if (std::any_of(values.begin(), values.end(), [](const QStringList& v) { return !v.isEmpty(); }))
            compare(names, values);
    }
    return same.join(u'\n');
}

// --- Which value of a layout the tables read --------------------------------------------------

// A value of a layout that no row of the tables reads, and why (a constant, the printing moment,
// what a row cannot tell apart). The caption is the layout check's (layout_captions).
struct Unread
{
    const char* file;
    const char* caption;
    const char* why;
};
inline const std::vector<Unread>& UnreadValues();
inline const std::vector<Unread>& StillUnread(); // the rows still to be written, which UnreadValues holds too

// The table's entry for a body of a layout file: the report's own (by the file's name), or a
// subreport printed into it (by the subreport's name).
inline const WindowPrint* EntryOf(const QString& file, const QString& body)
{
    for (const WindowPrint& p : WindowPrints()) {
        if (body.isEmpty() ? (p.printedInto.isEmpty() && p.file.compare(file, Qt::CaseInsensitive) == 0)
                           : (p.printedInto.compare(file, Qt::CaseInsensitive) == 0 &&
                              p.file.compare(body, Qt::CaseInsensitive) == 0))
            return &p;
    }
    return nullptr;
}

// Whether a row of the table reads the value: a column or a group heading by a line column of its
// heading, a caption by a caption row (or as the key its page names its row by), a total by a total
// row of its label and column.
inline bool ReadsValue(const QString& file, const layout_captions::PrintedValue& v)
{
    using layout_captions::Kind;
    if (v.kind == layout_captions::Kind::Caption && v.caption == kFootLine)
        return true; // MisnamedPrinter, on every page
    const WindowPrint* print = EntryOf(file, v.body);
    if (!print)
        return false;
    switch (v.kind) {
    case Kind::Column:
    case Kind::Group:
        return (v.kind == Kind::Column && print->keyHeading && print->key == v.caption) ||
               (!print->lineKey.isEmpty() && print->lineKey == v.caption) ||
               std::any_of(print->lines.begin(), print->lines.end(),
                           [&v](const LineColumn& l) { return l.heading == v.caption; });
    case Kind::Caption:
        // A form's value of each line that stands under no heading ("{Flag}") is read as a column.
        return (!print->keyHeading && print->key == v.caption) ||
               std::any_of(print->captions.begin(), print->captions.end(),
                           [&v](const StoredCaption& c) { return c.caption == v.caption; }) ||
               std::any_of(print->lines.begin(), print->lines.end(),
                           [&v](const LineColumn& l) { return l.heading == v.caption; });
    case Kind::Total: {
        const QString label = v.caption.section(QStringLiteral(" / "), 0, 0);
        const QString heading = v.caption.section(QStringLiteral(" / "), 1);
        return std::any_of(print->totals.begin(), print->totals.end(), [&](const PrintTotal& t) {
            return label.startsWith(t.caption) && t.heading == heading;
        });
    }
    }
    return false;
}

// Why the tables leave the value unread; empty when they should read it. Every layout's hospital
// texts, title, printing moment and page numbers, the lines it counts and the period its caller
// chose are read by no row; other values only where an exception names them.
inline QString UnreadReason(const QString& file, const layout_captions::PrintedValue& v)
{
    const auto all = [&v](const QStringList& names) {
        return std::all_of(v.reads.begin(), v.reads.end(), [&names](const QString& r) {
            return layout_captions::FixedName(r) || names.contains(r.section(u'.', 0, 0).trimmed().toLower());
        });
    };
    if (all({}))
        return QStringLiteral("the hospital's texts, the title, the printing moment or the page's number");
    const bool count = std::all_of(v.reads.begin(), v.reads.end(), [](const QString& r) {
        return r == u"count" || r == u"value";
    });
    if (v.kind == layout_captions::Kind::Total && count)
        return QStringLiteral("the number of lines printed above it, which the report engine counts");
    if (v.kind == layout_captions::Kind::Total && v.ofGroup)
        return QStringLiteral("a group's sum of the lines printed above it, which the report engine adds; each "
                              "line and the report's total are read against the stored lines");
    if (v.given && all({QStringLiteral("hospitalname"), QStringLiteral("hospitaladdress"), QStringLiteral("hospitalphone")}))
        return QStringLiteral("the hospital's own name, address or telephone, the same on every page");
    if (v.given && all({QStringLiteral("datefrom"), QStringLiteral("dateto"), QStringLiteral("reportdate"),
                        QStringLiteral("censusdate"), QStringLiteral("monthstart"), QStringLiteral("yearstart"),
                        QStringLiteral("periodtext"), QStringLiteral("period"), QStringLiteral("asof"),
                        QStringLiteral("shifthours")}))
        return QStringLiteral("the period the nurse chose, as its dialog gave it");
    for (const Unread& u : UnreadValues())
        if ((QLatin1String(u.file) == u"*" || file.compare(QLatin1String(u.file), Qt::CaseInsensitive) == 0) &&
            (v.caption == QString::fromUtf8(u.caption) || (QLatin1String(u.file) != u"*" && QLatin1String(u.caption) == u"*")))
            return QString::fromUtf8(u.why);
    return {};
}

// The report files the windows print: every report file a source names, but for the report
// menus' own (their table of rows, their commands and launchers, and the report engine).
inline QStringList WindowPrintedFiles(const QString& sourceDir)
{
    static const QRegularExpression named(QStringLiteral("([A-Za-z0-9_ .-]+\\.rpt)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression menus(
        QStringLiteral("^src/(shell/ReportRows\\w*\\.cpp|shell/ReportMenuCommands\\.cpp|shell/reports/|platform/)"));
    QSet<QString> seen;
    QStringList files;
    const QDir root(sourceDir);
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (menus.match(root.relativeFilePath(path)).hasMatch())
            continue;
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QString file = m.next().captured(1).trimmed();
            if (!seen.contains(file.toLower())) {
                seen.insert(file.toLower());
                files << file + QStringLiteral(" (") + root.relativeFilePath(path) + u')';
            }
        }
    }
    files.sort(Qt::CaseInsensitive);
    return files;
}

} // namespace window_prints

#include "shell/reports/WindowPrintValuesRecords.h"
#include "shell/reports/WindowPrintValuesResults.h"
#include "shell/reports/WindowPrintValuesLists.h"
#include "shell/reports/WindowPrintValuesSlips.h"
#include "shell/reports/WindowPrintValuesUnread.h"
#include "shell/reports/WindowPrintValuesExceptions.h"
