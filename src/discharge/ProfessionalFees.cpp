/*
 * Fills the three fee grids with a visit's doctors and fees, totals a grid and deletes the saved
 * fees of a visit. LoadProfessionalFees takes saved rows first and turns to the visit's own
 * doctors when there are none. Doctors from the visit go through AddDoctorToGrid or
 * AppendAdditionalDoctor, which ask IsDoctorListed before keeping a row; saved rows are copied
 * without that check. Loading does not clear the grids beforehand, so doctors from the visit are
 * added to whatever the grids already hold.
 */
#include "discharge/ProfessionalFees.h"

#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/DoctorRoles.h"
#include "foundation/CurrentPatient.h"
#include "foundation/StationLog.h"
#include "text/Convert.h"

#include <QStringList>

namespace discharge {

namespace {

const QString kSavedFees = QStringLiteral(
    "SELECT DoctorID, DoctorName, PF FROM STATION..tbNurseProfFees "
    "WHERE IDNum = ? AND COALESCE(CaseType, '') = ? ORDER BY OrderNumber ASC");
// Has no case type condition, so the fees of all three grids come back as one list. The outer join
// keeps fee rows that have no matching role. FillSaved reads the columns by position, in both
// queries.
const QString kAllSavedFees = QStringLiteral(
    "SELECT PF.DoctorID, PF.DoctorName, PF.PF, COALESCE(R.Role, '') AS Role FROM STATION..tbNurseProfFees PF "
    "LEFT OUTER JOIN STATION..tbPHICDxRole R ON R.RoleID = PF.RoleID "
    "WHERE PF.IDNum = ? ORDER BY PF.OrderNumber ASC");

// The comparison ignores case, so "d12" and "D12" are one doctor. The codes "" and "0" never
// match, which lets free rows and hand-typed doctors repeat.
bool Holds(const FeeRow& r, const QString& code)
{
    return !r.code.isEmpty() && r.code != QLatin1String("0") && r.code.toUpper() == code.toUpper();
}

// skipRow keeps a row from being found as its own duplicate; -1 matches no index and so searches
// the whole grid. The heading row needs no special case because its code is empty.
bool Searched(const std::vector<FeeRow>& rows, const QString& code, int skipRow)
{
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (i != skipRow && Holds(rows[static_cast<std::size_t>(i)], code))
            return true;
    return false;
}

void FillSaved(const db::Recordset& rs, std::vector<FeeRow>& rows, const QString& attendingCode, bool withRole)
{
    // Drops the old rows and leaves the heading row, so data starts at row 1.
    rows.assign(1, FeeRow{});
    for (const QVariantList& values : rs.Rows()) {
        FeeRow r;
        r.code = values.value(0).isNull() ? QString() : values.value(0).toString();
        r.name = values.value(1).toString();
        // A NULL fee stays an empty amount; converting it directly would turn it into 0.
        const QString pf = values.value(2).isNull() ? QString() : text::NumberText(values.value(2).toDouble());
        r.amount = FormatFeeEntry(pf);
        if (withRole)
            r.role = values.value(3).toString();
        // The test for an empty code keeps a row without a doctor from being marked when
        // attendingCode is empty too.
        r.attending = !r.code.isEmpty() && r.code == attendingCode;
        rows.push_back(r);
    }
    if (rows.size() < 2)
        rows.emplace_back();
}

QString DoctorName(db::Connection& conn, const QString& code)
{
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {code});
    if (rs.IsEmpty())
        return QString();
    return rs.Text(0).trimmed() + QStringLiteral(", ") + rs.Text(1).trimmed() + QLatin1Char(' ') + rs.Text(2).trimmed();
}

} // namespace

QString CaseTypeOf(FeeGrid grid)
{
    switch (grid) {
    case FeeGrid::Case1: return QStringLiteral("1");
    case FeeGrid::Case2: return QStringLiteral("2");
    case FeeGrid::Other: break;
    }
    return QString();
}

FeeGrids::FeeGrids()
{
    for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2})
        Clear(g);
}

// AddDoctorToGrid depends on the heading row being there: it starts at row 1 and appends at most
// one row, which would not reach index 1 in an empty vector. The constructor therefore calls this
// for each grid.
void FeeGrids::Clear(FeeGrid grid)
{
    Rows(grid).assign(2, FeeRow{});
}

// The row number belongs to the asking grid, so it is skipped there alone and the other grids are
// searched in full. Case1 and Case2 do not search each other, which is what lets one doctor serve
// both.
bool FeeGrids::IsDoctorListed(const QString& code, int row, FeeGrid kind) const
{
    switch (kind) {
    case FeeGrid::Other:
        return Searched(Rows(FeeGrid::Other), code, row) || Searched(Rows(FeeGrid::Case1), code, -1)
            || Searched(Rows(FeeGrid::Case2), code, -1);
    case FeeGrid::Case1:
        return Searched(Rows(FeeGrid::Other), code, -1) || Searched(Rows(FeeGrid::Case1), code, row);
    case FeeGrid::Case2:
        return Searched(Rows(FeeGrid::Other), code, -1) || Searched(Rows(FeeGrid::Case2), code, row);
    }
    return false;
}

qint32 FeeGrids::ComputeTotalPF(FeeGrid grid) const
{
    double total = 0;
    const auto& rows = Rows(grid);
    // Commas are removed first, so "1,500" counts as 1500. Rounding at each step can differ from
    // rounding the sum: 2.5 and 2.5 give 2, then 4, not 5.
    for (std::size_t i = 1; i < rows.size(); ++i)
        total = text::RoundHalfEven(total + text::Val(QString(rows[i].amount).remove(QLatin1Char(','))));
    return static_cast<qint32>(total);
}

bool FeeGrids::AddDoctorToGrid(const QString& code, const QString& name, FeeGrid kind, const QString& attendingCode)
{
    auto& rows = Rows(kind);
    std::size_t target = 1;
    while (target < rows.size() && !rows[target].code.isEmpty())
        ++target;
    if (target == rows.size())
        rows.emplace_back();
    if (IsDoctorListed(code, static_cast<int>(target), kind)) {
        // Takes the refused row away again, but never below the heading and one more row. With the
        // heading and doctor A, adding A again appends row 2, finds A in row 1 and removes row 2.
        if (rows.size() > 2 && target == rows.size() - 1)
            rows.pop_back();
        return false;
    }
    // Taken after the possible emplace_back, because growing the vector would invalidate an
    // earlier reference. The reset on the next line clears an amount or role left in the free row.
    FeeRow& r = rows[target];
    r = FeeRow{};
    r.code = code;
    r.name = name;
    r.attending = code == attendingCode;
    if (r.attending && kind == FeeGrid::Other)
        r.role = QStringLiteral("PHYSICIAN");
    return true;
}

bool FeeGrids::AppendAdditionalDoctor(const QString& code, const QString& name)
{
    // Does not look for a free row: with the heading and one free row, the new doctor lands in row
    // 2 and row 1 stays free.
    auto& rows = Rows(FeeGrid::Other);
    rows.emplace_back();
    if (IsDoctorListed(code, static_cast<int>(rows.size()) - 1, FeeGrid::Other)) {
        if (rows.size() > 2)
            rows.pop_back();
        return false;
    }
    rows.back().code = code;
    rows.back().name = name;
    return true;
}

QString FormatFeeEntry(const QString& typed)
{
    if (typed == QLatin1String("0") || typed.isEmpty())
        return typed;
    return FormatFee(typed);
}

void LoadProfessionalFees(db::Connection& conn, const FeeLoadOptions& o, FeeGrids& grids)
{
    // One saved row is enough to leave the visit's own doctors out altogether, additional doctors
    // included.
    const bool saved = !conn.open(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = ?"), {o.idNum})
                            .IsEmpty();
    if (saved) {
        if (o.hideCaseRateOptions) {
            auto& rows = grids.Rows(FeeGrid::Other);
            FillSaved(conn.open(kAllSavedFees, {o.idNum}), rows, o.attendingCode, true);
            if (o.showDoctorRoles) {
                for (std::size_t i = 1; i < rows.size(); ++i) {
                    // With roles shown, the attending mark gives way to the role colour. A row
                    // without a role gets 0 without a lookup.
                    rows[i].attending = false;
                    rows[i].roleColor = rows[i].role.isEmpty() ? 0 : GetRoleColor(conn, rows[i].role);
                }
            }
            return;
        }
        for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2}) {
            const db::Recordset rs = conn.open(kSavedFees, {o.idNum, CaseTypeOf(g)});
            // A grid with no saved rows is left as it stands.
            if (!rs.IsEmpty())
                FillSaved(rs, grids.Rows(g), o.attendingCode, false);
        }
        return;
    }
    // The admission's doctor columns in the order they are listed.
    QStringList columns{QStringLiteral("AttendingDr1"), QStringLiteral("AttendingDr2")};
    // With both options off, the numbered columns are 1, 2, 5, 6 and 7. With has3rd4thDxFields
    // they run from 1 to 5, and with moreThan5Doctors as well, from 1 to 15.
    const int firstRest = o.has3rd4thDxFields ? 3 : 5;
    for (int i = 0; i < (o.moreThan5Doctors ? 13 : 3); ++i)
        columns << QStringLiteral("AttendingDr%1").arg(firstRest + i);
    columns << QStringLiteral("AdmittingDr") << QStringLiteral("ReferringDr");
    db::Recordset rs = conn.open(
        QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ?").arg(columns.join(QLatin1Char(','))),
        {o.idNum});
    if (rs.IsEmpty() && foundation::IsOutPatientVisit(o.idNum)) {
        // An ER visit has no admission row: its own doctors, the first as the attending one.
        columns = QStringList{QStringLiteral("DoctorID1"), QStringLiteral("DoctorID2"), QStringLiteral("DoctorID3"),
                              QStringLiteral("DoctorID4"), QStringLiteral("DoctorID5")};
        // Columns and recordset are replaced together, since the loop below reads by position up
        // to columns.size().
        rs = conn.open(QStringLiteral("SELECT DoctorID1, DoctorID2, DoctorID3, DoctorID4, DoctorID5 "
                                      "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
                       {o.idNum});
    }
    if (!rs.IsEmpty()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QString code = rs.Text(i);
            if (code.isEmpty())
                continue;
            // Goes by the column, not by the first doctor found: if column 0 is empty, no doctor
            // is put in Case1. A doctor named again in a later column, such as AdmittingDr, is
            // refused by AddDoctorToGrid and appears once.
            const FeeGrid kind = i == 0 && !o.hideCaseRateOptions ? FeeGrid::Case1 : FeeGrid::Other;
            grids.AddDoctorToGrid(code, DoctorName(conn, code), kind, o.attendingCode);
        }
    }
    if (o.qarv)
        return;
    const db::Recordset additional =
        conn.callProc(QStringLiteral("STATION..sp_Get_Patient_AdditionalDoctors"), {o.idNum.trimmed()});
    for (const QVariantList& row : additional.Rows())
        grids.AppendAdditionalDoctor(row.value(0).toString(), row.value(1).toString());
}

// Once this has succeeded, LoadProfessionalFees finds no saved rows and starts again from the
// visit's doctors. The log row is written before Commit, so an error there also undoes the
// deletion.
void ResetProfessionalFees(db::Connection& conn, const QString& idNum, const QString& userId, const QString& stationId)
{
    db::TransactionGuard tx(conn);
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNum = ?"), {idNum});
    foundation::WriteStationLog(idNum, QStringLiteral("Reset doctors"), userId, stationId);
    tx.Commit();
}

} // namespace discharge
