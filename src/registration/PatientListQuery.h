#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

// The ER patient list and the registered-patient picker without their windows: the list
// queries, the row colours and the texts the selection shows.
namespace registration {

// The columns of the list grid and of the registered-patient picker (the picker has 1 to 6).
// Column 0 is the pending-request marker; columns 7 to 12 are the list's hidden fields.
enum PatientListColumn : int
{
    Marker = 0,
    HospNum = 1,
    IdNum = 2,
    Name = 3,
    AdmissionDate = 4,
    DischargeDate = 5,
    BillingDate = 6,
    CashFlag = 7,
    CashRemark = 8,
    Days = 9,
    Clearance = 10,
    RegisteredBy = 11,
    Pending = 12,
};

// Header row of the list grid (13 columns once the count is set).
QString PatientListHeader();
// Header row of the registered-patient picker (7 columns).
QString RegisteredPatientHeader();

// What the list is asked for: the kind, the three search boxes as typed and, while the
// admission-date search is on, its two days.
struct PatientListFilter
{
    bool inPatients = false;
    QString lastName;
    QString hospNum;
    QString idNum;
    bool byAdmissionDate = false;
    QDate startDate;
    QDate endDate;
};

// "A" for in-patients, "O" for out-patient and ER visits.
QString PatientListKindArgument(bool inPatients);
// The list's rows, twelve fields in the order of grid columns 1 to 12. Raises db::DbError.
db::Recordset QueryPatientList(db::Connection& conn, const PatientListFilter& filter);

// The text of a list field in the grid. A date stored as text ("yyyy-MM-dd HH:mm:ss") is
// rearranged as text into the grid's "MM/dd/yyyy hh:mm:ss AP"; a server's date value is
// formatted the same; numbers as the grid shows them.
QString ListDateText(const QVariant& value);
QString ListCellText(const QVariant& value);

// The visits of the list whose problems allow a separate claim, read in one query for the
// whole list: the open visits of the kind and those discharged at `dischargedSince` or later
// (none when it is invalid). Raises db::DbError.
QSet<QString> VisitsAllowingSeparateClaim(db::Connection& conn, bool inPatients, const QDateTime& dischargedSince);
// The earliest of the list rows' discharge dates (field 4); invalid when none is discharged.
QDateTime EarliestDischarge(const db::Recordset& rows);

// The picker's rows: current (open) or previous registrations of ER visits. Raises db::DbError.
struct RegisteredPatientFilter
{
    bool previous = false;
    QString lastName;
    QString hospNum;
    QString idNum;
};
db::Recordset QueryRegisteredPatients(db::Connection& conn, const RegisteredPatientFilter& filter);

// ---- row colours ----------------------------------------------------------------------------

inline const QColor BilledColour{0, 0, 255};
inline const QColor CashBasisColour{255, 0, 0};
inline const QColor ClearanceColour{0, 128, 0};
inline const QColor MultiDiagnosisColour{64, 0, 0};
inline const QColor EvenRowBackColour{197, 226, 254};

struct RowColourSettings
{
    bool disableCash = false;        // NursingDisableCash
    bool showWithClearance = false;  // ERShowWithClearance
    bool showMultiDiagnosis = false; // ShowCovidPatients
};

// The cells of one list row that decide its colours.
struct RowCells
{
    int row = 1; // data row number, from 1
    QString billingDate;
    QString cashFlag;
    QString clearance;
    bool hasClearanceColumn = true; // the grid has more than 10 columns
    bool multiDiagnosis = false;    // AllowsSeparateClaim of the row's visit
};

struct RowColours
{
    QColor fore; // invalid = the grid's own text colour
    QColor back;
    bool bold = false;
    bool billed = false; // the row's cash-basis flag is to read "0"
};

RowColours PaintRow(const RowCells& cells, const RowColourSettings& settings);

// The cash-basis flag: the trimmed cell equals 1 as a number (anything else is no flag).
bool IsCashBasisFlag(const QString& cell);
// The remark label of the current row: its caption, or nullopt when it is hidden.
std::optional<QString> CashRemarkCaption(const QString& cashFlag, const QString& remark, bool disableCash);
// The selection takes the text colour of these cells; any other leaves it as it was.
bool SelectionFollowsColour(const QColor& fore);

// ---- texts of the selection -----------------------------------------------------------------

// "3  out of  12".
QString RecordCounterText(int row, int dataRows);
// "Last, First Middle", each part trimmed.
QString PatientNameText(const QString& last, const QString& first, const QString& middle);

struct AccountText
{
    QString number;
    QString company;
};
// The hospital number stands for a blank account; such an account is "PERSONAL".
AccountText AccountOf(const QString& hospNum, const QString& accountNumber, const QString& company);

} // namespace registration
