#pragma once

// Rules that several stand-ins share, so that the ER's lists and its alert counts agree.
#include "db/Connection.h"
#include "text/PrintRules.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace suite {

struct SqlCondition
{
    QString sql;
    db::Params params;
};

// The ER census: a visit is on it while open and for a day after its discharge; a revoked ER
// visit is not. `alias` names the visit table of the statement; `erVisits` is false for
// admissions, which have no revoked state.
SqlCondition CensusCondition(const QString& alias, bool erVisits);

// The visit `alias` is not revoked. Compared on the column itself so that its server-like
// collation applies ('r' and 'R ' are revoked too); COALESCE would lose it.
QString NotRevoked(const QString& alias);

// A charge line that stands, on a charge ledger table `alias` (BILLING..tbBillOPDailyOut or
// BILLING..tbBillDailyBill): one that was not cancelled. Every report that adds up charges
// reads the ledgers through this rule and the two signed columns below.
QString ChargeStands(const QString& alias);
// The line's amount as the ledger counts it: a credit ("C") takes away, anything else adds.
QString SignedAmount(const QString& alias);
// The line's quantity the same way: a credit returns what a debit charged.
QString SignedQuantity(const QString& alias);

// Every charge of the visits that stands, one row a line, amounts and quantities signed (a
// reversal or a return takes away): services and fees from both bill tables, medicines and
// supplies from the stock card under their slips (issues, reversals, returns). A derived table to
// put after FROM under `alias`, with the columns TransDate, Refnum, ItemID, Description,
// Quantity, Amount, UserID, IdNum, RevenueID. Every statement of a visit's charges reads this.
QString StandingChargeLines(const QString& alias);

// The medicines and supplies the ER charged, from the stock card, as a bill table holds its lines: a
// derived table to put where a bill table goes, with the columns TransDate, IdNum, HospNum,
// RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus and DrCr.
// The stock card names no station: its movements under a slip on the ER's own visits (those with
// their ER row) are the ER's ("ER"), issues adding, reversals and returns taking away, a return under
// the department that issued it. Every report of a station's charges reads them beside the bills.
QString ErStockLedger();

// The statuses of a discharge order that was sent (final or pending), for "IN (...)".
inline constexpr const char* SentOrderStatuses = "('F', 'P')";

// The visit `alias` has a discharge order that was sent (final or pending).
QString SentDischargeOrder(const QString& alias);

// A discharge notice the ER has still to clear, on STATION..tbNurseDischargeNotice `alias`.
QString NoticeWaitingForClearance(const QString& alias);

// The ER's shifts. The reports count them as the shift dialog offers them: "1" 6 AM - 2 PM,
// "2" 2 PM - 10 PM, "3" 10 PM - 6 AM of the next day, the report day running from 6 AM. The
// census-by-shift launcher names its own clock on its options, 7 AM - 3 PM, 3 PM - 11 PM and
// 11 PM - 7 AM, and its census keeps to it.
enum class ShiftClock
{
    Report,
    CensusLauncher
};

struct ShiftWindow
{
    QDateTime from;
    QDateTime to; // exclusive
};

// Shift 1 to 3 of `day`; any other number gives the whole day of the clock.
ShiftWindow ShiftWindowOf(const QDate& day, int shift, ShiftClock clock = ShiftClock::Report);
// The shift (1 to 3) that the hour of the day falls in.
int ShiftAtHour(int hour, ShiftClock clock = ShiftClock::Report);
// How a report names shift 1 to 3: "1st Shift (6:00 AM - 2:00 PM)". One shared text per shift.
const QString& ShiftLabel(int shift, ShiftClock clock = ShiftClock::Report);

// What became of an ER visit, as the ER record of the hospital's scheme names its letter: the one
// rule of every list and form (text::DispositionLabel).
using text::DispositionLabel;
using text::DispositionScheme;
// The hospital's scheme as stored: its client code and its ERAdmDcrDisposition setting.
DispositionScheme DispositionSchemeOf(db::Connection& conn);
// The same two as columns DispositionSite and DispositionKeld of a statement (each after a comma),
// for text::DispositionSchemeOf; a report file selects them alike for its "dispositions" entry.
QString DispositionSchemeColumns();

// The account a list names for a visit, and whether it is a company's (or an HMO's): the one rule
// of every list and form (text::AccountLabel; the report files reach it through "accounts").
using text::AccountLabel;
using text::CompanyAccount;

// A doctor as every list and form names him (text::DoctorName; the report files reach it through
// "doctors").
using text::DoctorName;
// The same built by a statement from the doctor-file row `alias`.
QString DoctorNameSql(const QString& alias);

// Who attends an ER visit, by the hospital's setting: the one rule of every window, list and form
// (text::AttendingDoctorOf). The setting as stored.
bool FirstDoctorAttends(db::Connection& conn);
// The same as a column AttendingSetting of a statement (after a comma), for text::FirstDoctorAttends;
// a report file selects it alike for its "attendingDoctors" entry.
QString AttendingSettingColumn();
// The doctor-code column of the ER visit table `visit` (tbOutPatient) that holds its attending
// doctor: DoctorID1 or DoctorID2, as the setting has it.
QString AttendingDoctorColumn(db::Connection& conn, const QString& visit);

// The kind of a visit's account, the one every page counts and names: "P" personal (no account, or
// the one that carries the patient's own hospital number), "H" HMO (the company file marks the
// account's company an HMO, as the HMO pricing reads it), else "C" company. `isHmo` is the company
// row's IsHMO, null without a row.
QString AccountKindOf(const QVariant& account, const QVariant& hospNum, const QVariant& isHmo);
// The same built by a statement from the visit `visit` and its company row `company` (joined on the
// visit's account number).
QString AccountKindSql(const QString& visit, const QString& company);
// How a page names the kind: "PERSONAL", "COMPANY" or "HMO".
QString AccountKindText(const QString& kind);

// The patient type of an ER visit as the censuses by patient type read it, from what the
// registration and the ER's disposition write: "I" when the visit was sent up for admission or an
// admission came from it, else "W" or "P" for a visit the registration classified walk-in/cash or
// private, else "O". A type written on the visit itself (tbOutPatient.PatientType) stands first.
// `visit` names the tbOutPatient table of the statement, `er` its tbERMaster.
QString PatientTypeSql(const QString& visit, const QString& er);

// A stored date-time, null for none.
QDateTime DateOf(const QVariant& v);
// The day of a stored date or date-time, read without building a date-time (no zone is looked
// up): a birth date a row. Invalid for none.
QDate DayOf(const QVariant& v);
// The same as a value for a result row: a date-time, or null.
QVariant DateValue(const QVariant& v);

// A visit's diagnosis on every print: its final diagnosis (the first of tbPatientDiagnosis), else
// the coded diagnosis of its ER record (tbOutPatientHistory.Diagnosis1), else the diagnosis the
// record holds in words (RecordDiagnosisSql). A code prints its description; a code the ICD table
// has no description for prints the written text, else the code itself. The joins to put after the
// visit table `visit` of a statement; they give the columns below, which DiagnosisText turns into
// the printed text.
QString VisitDiagnosisJoins(const QString& visit);
// The code the rule picks (null for none), its description, and the written text.
inline constexpr const char* VisitDiagnosisCode =
    "COALESCE(NULLIF(TRIM(vdx_final.DIAGNOSISID), ''), NULLIF(TRIM(vdx_er.Diagnosis1), ''))";
inline constexpr const char* VisitDiagnosisDescription = "vdx_icd.Description";
// The diagnosis the hospital's registration writes on the ER record `history`
// (tbOutPatientHistory): the working diagnosis where the registration asks for it
// (ERWorkingDiagnosis on), else the admitting diagnosis; the admitting one too where the working
// one is blank (a visit written before the setting). The working diagnosis is read as a text of
// its own length (the server's long text types take no trimming or comparison).
QString WrittenDiagnosisSql(const QString& history);
// The diagnosis the ER record `history` holds in words: the diagnosis/findings the ER result (or
// the medical certificate) wrote on it, else the one the registration wrote (WrittenDiagnosisSql).
// The report files select their written diagnosis by this same expression over `h`.
QString RecordDiagnosisSql(const QString& history);
// The three as columns DxCode, DxDescription and DxWritten, each after a comma.
QString VisitDiagnosisColumns();
// The diagnosis as every print names it, from the three columns above (the report files reach
// the same rule through their "diagnoses" entry).
using text::DiagnosisText;

// The department a charge line counts under: a return of issued items ("PC" pharmacy, "CC"
// central supply) under the department that issued them. `alias` names the line's table.
QString ChargeDepartmentSql(const QString& alias);

// A patient's age as the chart's header shows it: the age the master record holds, else the
// years from the birth date to today; empty with neither.
QString ChartAge(const QVariant& masterAge, const QVariant& birthDate);

// A user as the lists print him: "Last, First Middle" from the employee-file row `employee`
// joined on the code column `user`, a missing part leaving no blank behind; the code alone where
// the file has no such employee or the row names nobody (as text::UserName, which the windows call
// and the report files reach through their "users" entry).
QString UserNameSql(const QString& user, const QString& employee);
// The join that gives such a row `employee` for the code column `user`.
QString UserNameJoin(const QString& user, const QString& employee);

// The user who posted or saved a line as its slip printed them: "(code) name", the name from the
// employee-file row `employee` joined on the code column `user`; the code alone where the file
// has no such employee.
QString SlipUserSql(const QString& user, const QString& employee);

// The user who encoded a credit memo as its slip prints him: "name (code)", the name by the rule
// above; the code alone where the file names no such employee.
QString EncoderSql(const QString& user, const QString& employee);

// "Last, First Middle" as the ER's lists show a patient; empty when there is no such person.
QString PatientNameOf(const QVariant& last, const QVariant& first, const QVariant& middle = QVariant());
// The same name built by the statement itself, from the columns of the master row `alias`.
QString PatientNameSql(const QString& alias);

} // namespace suite
