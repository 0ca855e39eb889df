/*
 * Fills the diagnosis grid from the visit's stored data and keeps its fees, its tags and the
 * doctor grids in step. LoadStoredDiagnoses writes from row 1 down, so it has to run before
 * AddPostedProcedures, which puts the remaining posted operations into free rows. Fees follow from
 * a row's package and its tag: order 2 for a second case rate, order 1 otherwise. The tagging
 * functions change tag and fees together and report the effect through ICaseRateDoctors, while
 * ComputeCaseRateTotals later reads the sums back from the cell texts.
 */
#include "discharge/CaseRateRows.h"

#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "foundation/ErrorBox.h"
#include "text/Convert.h"

namespace discharge {

namespace {

// The caption while no row is tagged as first case rate.
const QString kAttending = QStringLiteral("Attending Doctor:");
const QString kCase1Loaded = QStringLiteral("Case Rate 1 Doctor:");

bool IsPosted(const std::vector<PostedProcedure>& posted, const QString& code)
{
    for (const PostedProcedure& p : posted) {
        if (p.code == code) // exactly, letter case too
            return true;
    }
    return false;
}

// The stored case type of a row applied to it: its tag, and for a second case rate the fees at
// order 2 of the stored operation's package, else of the ICD's.
void ApplyCaseType(db::Connection& conn,
                   const QString& caseType,
                   const QString& storedRvs,
                   int r,
                   DiagnosisRows& rows,
                   ICaseRateDoctors& doctors)
{
    // Values other than 1 and 2 leave the row untagged as it was. Type 1 writes no fees, because
    // the callers have already filled the cells for a first case rate.
    const QString type = text::TrimBlanks(caseType);
    if (type == u"1") {
        rows.SetTag(r, CaseTag::First);
        doctors.SetCase1Caption(kCase1Loaded);
    } else if (type == u"2") {
        rows.SetTag(r, CaseTag::Second);
        doctors.SetCase2Enabled(true);
        const QString package =
            storedRvs.isEmpty() ? GetICDPackageID(conn, rows.Cell(r, kDxIcd)) : GetRVSPackageID(conn, storedRvs);
        rows.SetCell(r, kDxHospFee, FormatFee(GetCaseRateHospitalFee(conn, package, 2)));
        rows.SetCell(r, kDxProfFee, FormatFee(GetCaseRateProfFee(conn, package, 2)));
    }
}

} // namespace

// The heading row always remains: SetRows(0) leaves one row. Taking the maximum before the cast
// keeps a negative n from turning into a huge size. Rows that survive keep their texts and tags.
void DiagnosisRows::SetRows(int n)
{
    m_rows.resize(static_cast<size_t>(std::max(n, 1)));
}

// Rows below r move up by one, so row numbers held by a caller go stale. There is no range check
// here, unlike in Cell and SetCell.
void DiagnosisRows::RemoveRow(int r)
{
    m_rows.erase(m_rows.begin() + r);
}

// The search starts below the heading, which is what frees 0 to mean "none".
int DiagnosisRows::TaggedRow(CaseTag tag) const
{
    for (int r = 1; r < Rows(); ++r) {
        if (m_rows[static_cast<size_t>(r)].tag == tag)
            return r;
    }
    return 0;
}

// Passing 0 as row excludes no data row.
bool DiagnosisRows::CodeInOtherRow(int col, const QString& code, int row) const
{
    for (int r = 1; r < Rows(); ++r) {
        const QString& cell = Cell(r, col);
        if (r != row && !cell.isEmpty() && cell.compare(code, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An operation without a package gives ""; there is no fallback to the ICD code's package.
QString RowPackage(db::Connection& conn, const DiagnosisRows& rows, int r)
{
    const QString rvs = rows.Cell(r, kDxRvs);
    return rvs.isEmpty() ? GetICDPackageID(conn, rows.Cell(r, kDxIcd)) : GetRVSPackageID(conn, rvs);
}

void WriteRowFees(db::Connection& conn, DiagnosisRows& rows, int r, int order)
{
    const QString package = RowPackage(conn, rows, r);
    rows.SetCell(r, kDxHospFee, FormatFee(GetCaseRateHospitalFee(conn, package, order)));
    rows.SetCell(r, kDxProfFee, FormatFee(GetCaseRateProfFee(conn, package, order)));
}

// Works on the cell texts, not on the packages. A first row with 7,000 and 3,000 and a second with
// 3,500 and 1,500 give 10500, 4500, 3000 and 1500. The two case-rate fees are assigned, not added,
// so they count on one row per tag.
CaseRateTotals ComputeCaseRateTotals(const DiagnosisRows& rows)
{
    CaseRateTotals totals;
    for (int r = 1; r < rows.Rows(); ++r) {
        const CaseTag tag = rows.Tag(r);
        if (tag == CaseTag::None)
            continue;
        totals.hospitalFee += FeeValue(rows.Cell(r, kDxHospFee));
        const double pf = FeeValue(rows.Cell(r, kDxProfFee));
        totals.profFee += pf;
        const auto whole = static_cast<qint64>(text::RoundHalfEven(pf));
        if (tag == CaseTag::First)
            totals.caseRate1PF = whole;
        else
            totals.caseRate2PF = whole;
    }
    return totals;
}

// Works in two passes: the stored fields are copied in first, then the coded rows are completed,
// since the lookups need the ICD code in its cell.
void LoadStoredDiagnoses(db::Connection& conn,
                         const QString& idNum,
                         bool qarv,
                         const std::vector<PostedProcedure>& posted,
                         DiagnosisRows& rows,
                         ICaseRateDoctors& doctors)
{
    const QString visit = text::TrimBlanks(idNum);
    const db::Recordset rs = conn.callProc(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), {visit});
    if (rs.IsEmpty()) {
        doctors.SetCase1Caption(kAttending);
    } else {
        rows.SetRows(rs.RecordCount() + 1);
        // Field 0 lands in column 1, because column 0 is kept for the hidden ICD description. At
        // most eight fields fit; further ones are ignored.
        const int columns = std::min(rs.FieldCount(), kDxCols - 1);
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const QVariantList& values = rs.Rows().at(i);
            for (int c = 0; c < columns; ++c)
                rows.SetCell(i + 1, c + 1, values.value(c).isNull() ? QString() : values.value(c).toString());
        }
    }
    // Runs before the return for an empty result, so a visit without diagnoses also gets nine
    // blank data rows. Twelve diagnoses keep their 13 rows.
    if (rows.Rows() <= 10)
        rows.SetRows(10);
    if (rs.IsEmpty())
        return;
    for (int r = 1; r < rows.Rows(); ++r) {
        const QString code = rows.Cell(r, kDxIcd);
        if (code.isEmpty())
            continue;
        const QString package = GetICDPackageID(conn, code);
        rows.SetCell(r, kDxPackage, GetCaseRatePackageName(conn, package));
        rows.SetCell(r, kDxHospFee, FormatFee(GetCaseRateHospitalFee(conn, package, 1)));
        rows.SetCell(r, kDxProfFee, FormatFee(GetCaseRateProfFee(conn, package, 1)));
        // The text saved for the visit comes first, then the case-rate table if the code has a
        // package, else the general ICD table.
        QString description = GetStoredICDDescription(conn, code, visit);
        if (description.isEmpty())
            description = package.isEmpty() ? GetICDDescription(conn, code) : GetICDCaseRateDescription(conn, code);
        rows.SetCell(r, kDxDescription, description);
        // Kept apart because LoadSavedCaseRate may replace the visible description with the
        // operation's.
        rows.SetCell(r, kDxIcdText, description);
        if (rows.Cell(r, kDxPackage).isEmpty())
            rows.SetCell(r, kDxPackage, kNoCaseRate);
        // Has to come last: it overwrites the ICD's package, fees and description with those of
        // the saved operation.
        if (!qarv)
            LoadSavedCaseRate(conn, code, visit, r, posted, rows, doctors);
    }
}

// An operation that is no longer posted also ends the call before the case type is applied, so the
// row gets no tag. On an error the cells written so far stay.
void LoadSavedCaseRate(db::Connection& conn,
                       const QString& icd,
                       const QString& idNum,
                       int r,
                       const std::vector<PostedProcedure>& posted,
                       DiagnosisRows& rows,
                       ICaseRateDoctors& doctors)
{
    try {
        // Only while no row is tagged first; otherwise a later row would wipe the caption an
        // earlier one has set.
        if (rows.TaggedRow(CaseTag::First) == 0)
            doctors.SetCase1Caption(kAttending);
        const db::Recordset rs = conn.open(
            QStringLiteral("SELECT RVS, CASETYPE FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND ICD = ?"), {idNum, icd});
        if (rs.IsEmpty())
            return;
        const QString rvs = rs.Text(QStringLiteral("RVS"));
        if (!rvs.isEmpty()) {
            // The operation saved with the diagnosis is no longer posted: the row stays as loaded.
            if (!IsPosted(posted, rvs))
                return;
            rows.SetCell(r, kDxRvs, rvs);
            QString description = GetStoredRVSDescription(conn, rvs, idNum);
            if (description.isEmpty())
                description = GetRVSDescription(conn, rvs);
            rows.SetCell(r, kDxDescription, description);
            rows.SetCell(r, kDxRuv, GetRVSUnit(conn, rvs));
            rows.SetCell(r, kDxPackage, GetRVSPackageName(conn, rvs));
            const QString package = GetRVSPackageID(conn, rvs);
            // Order 1 for now; ApplyCaseType replaces both fees if the saved type is 2.
            rows.SetCell(r, kDxHospFee, FormatFee(GetCaseRateHospitalFee(conn, package, 1)));
            rows.SetCell(r, kDxProfFee, FormatFee(GetCaseRateProfFee(conn, package, 1)));
        }
        ApplyCaseType(conn, rs.Text(QStringLiteral("CASETYPE")), rvs, r, rows, doctors);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The ICD code decides the search when both codes are given. Unlike LoadSavedCaseRate this has no
// catch, so an error reaches the caller and ends its loop.
void LoadSavedCaseType(db::Connection& conn,
                       const QString& icd,
                       const QString& rvs,
                       const QString& idNum,
                       int r,
                       DiagnosisRows& rows,
                       ICaseRateDoctors& doctors)
{
    db::Recordset rs;
    if (!icd.isEmpty())
        rs = conn.open(QStringLiteral("SELECT RVS, CASETYPE FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND ICD = ?"),
                       {idNum, icd});
    else if (!rvs.isEmpty())
        rs = conn.open(QStringLiteral("SELECT RVS, CASETYPE FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND RVS = ?"),
                       {idNum, rvs});
    else
        return;
    if (rs.IsEmpty())
        return;
    ApplyCaseType(conn, rs.Text(QStringLiteral("CASETYPE")), rs.Text(QStringLiteral("RVS")), r, rows, doctors);
}

std::vector<PostedProcedure> ReadPostedProcedures(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs = conn.callProc(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), {idNum});
    std::vector<PostedProcedure> list;
    for (const QVariantList& row : rs.Rows()) {
        // Fields are taken by position, so the procedure's columns must keep the order of the
        // PostedProcedure members. A Null or absent field becomes "".
        const auto at = [&row](int i) { return row.value(i).isNull() ? QString() : row.value(i).toString(); };
        list.push_back({at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
    }
    return list;
}

void AddPostedProcedures(db::Connection& conn,
                         const QString& idNum,
                         const std::vector<PostedProcedure>& posted,
                         DiagnosisRows& rows,
                         ICaseRateDoctors& doctors)
{
    // A free row has neither a diagnosis nor an operation, so no operation is written over.
    const auto freeFrom = [&rows](int from) {
        for (int r = std::max(from, 1); r < rows.Rows(); ++r) {
            if (rows.Cell(r, kDxIcd).isEmpty() && rows.Cell(r, kDxRvs).isEmpty())
                return r;
        }
        rows.AddRow();
        return rows.Rows() - 1;
    };
    // Runs even when nothing is posted, so a full grid still gains an empty row.
    int t = freeFrom(1);
    for (const PostedProcedure& p : posted) {
        bool listed = false;
        // The search includes rows written in this loop, so a code posted twice is added once.
        for (int r = 1; r < rows.Rows() && !listed; ++r)
            listed = rows.Cell(r, kDxRvs) == p.code;
        if (listed)
            continue;
        // In a new grid of three rows the first operation goes to row 1; the second finds t = 2 =
        // Rows() - 1, so a row is added before row 2 is filled.
        if (t == rows.Rows() - 1)
            rows.AddRow(); // one empty row stays below
        rows.SetCell(t, kDxRvs, p.code);
        rows.SetCell(t, kDxDescription, p.description);
        rows.SetCell(t, kDxRuv, p.ruv);
        rows.SetCell(t, kDxPackage, GetRVSPackageName(conn, p.code));
        rows.SetCell(t, kDxHospFee, FormatFee(p.hospitalFee));
        rows.SetCell(t, kDxProfFee, FormatFee(p.profFee));
        // The posted list's own fees stay unless the stored type is 2, which puts in the package's
        // order 2 fees.
        LoadSavedCaseType(conn, QString(), p.code, idNum, t, rows, doctors);
        t = freeFrom(t + 1);
    }
}

// Moves the first tag to row r: a previous first row loses its tag and gets order 1 fees, while a
// second case rate elsewhere keeps both tag and fees. Tagging the same row again leaves the
// doctors' amounts alone.
void TagFirst(db::Connection& conn, DiagnosisRows& rows, int r, ICaseRateDoctors& doctors)
{
    for (int i = 1; i < rows.Rows(); ++i) {
        if (i == r) {
            if (rows.Tag(i) != CaseTag::First) {
                doctors.SetCase1Caption(kCase1Loaded);
                doctors.ClearCase1Amounts(true);
            }
            // The row gives up its second case rate, so that doctor grid is emptied and disabled.
            // The old tag must be read before SetTag below.
            if (rows.Tag(i) == CaseTag::Second) {
                doctors.SetCase2Enabled(false);
                doctors.ClearCase2Amounts(true);
            }
            rows.SetTag(i, CaseTag::First);
            doctors.SetCase1Caption(QStringLiteral("Case Rate1 Doctor:"));
            WriteRowFees(conn, rows, i, 1);
            continue;
        }
        if (rows.Tag(i) == CaseTag::Second)
            continue;
        rows.SetTag(i, CaseTag::None);
        if (!rows.Cell(i, kDxRvs).isEmpty() || !rows.Cell(i, kDxIcd).isEmpty())
            WriteRowFees(conn, rows, i, 1);
    }
}

QString TagSecond(db::Connection& conn, DiagnosisRows& rows, int r, ICaseRateDoctors& doctors)
{
    // Asked once, before the loop, because the answer also decides how the other rows are treated.
    const bool allowed = IsSecondCaseRateAllowed(conn, RowPackage(conn, rows, r));
    for (int i = 1; i < rows.Rows(); ++i) {
        if (i == r) {
            if (!allowed)
                return QStringLiteral("Case rate ") + rows.Cell(r, kDxPackage).toUpper() +
                       QStringLiteral(" is not allowed for PHIC Second Case Rate.");
            if (rows.Tag(i) != CaseTag::Second) {
                doctors.SetCase2Enabled(true);
                doctors.ClearCase2Amounts(true);
            }
            if (rows.Tag(i) == CaseTag::First) {
                doctors.SetCase1Caption(kAttending);
                doctors.ClearCase1Amounts(true);
            }
            rows.SetTag(i, CaseTag::Second);
            WriteRowFees(conn, rows, i, 2);
            continue;
        }
        // A refusal returns only on reaching row r, after the rows above it were visited. Without
        // the second condition, a refused request for row 3 would already have stripped the second
        // tag from row 1.
        if (rows.Tag(i) == CaseTag::First || (rows.Tag(i) == CaseTag::Second && !allowed))
            continue;
        rows.SetTag(i, CaseTag::None);
        WriteRowFees(conn, rows, i, 1);
    }
    return QString();
}

// Clears the amounts of the first doctor row alone, whereas TagFirst and TagSecond clear those of
// every row.
void DropTag(DiagnosisRows& rows, int r, ICaseRateDoctors& doctors)
{
    if (rows.Tag(r) == CaseTag::First) {
        doctors.SetCase1Caption(kAttending);
        doctors.ClearCase1Amounts(false);
    } else if (rows.Tag(r) == CaseTag::Second) {
        doctors.SetCase2Enabled(false);
        doctors.ClearCase2Amounts(false);
    }
    rows.SetTag(r, CaseTag::None);
}

void Untag(db::Connection& conn, DiagnosisRows& rows, int r, ICaseRateDoctors& doctors)
{
    DropTag(rows, r, doctors);
    // Needed after a second case rate, whose cells still hold order 2 fees.
    WriteRowFees(conn, rows, r, 1);
}

bool AnySecondCaseRateAllowed(db::Connection& conn, const DiagnosisRows& rows)
{
    for (int r = 1; r < rows.Rows(); ++r) {
        if (rows.Cell(r, kDxIcd).isEmpty() && rows.Cell(r, kDxRvs).isEmpty())
            continue;
        if (IsSecondCaseRateAllowed(conn, RowPackage(conn, rows, r)))
            return true;
    }
    return false;
}

// With an operation in the row, clearing the ICD code leaves package, fees and tag, as they belong
// to the operation. Clearing the RVS code removes just the code and its unit.
void ClearEditedDiagnosisCell(
    db::Connection& conn, DiagnosisRows& rows, int r, int col, bool qarv, ICaseRateDoctors& doctors)
{
    if (col == kDxIcd) {
        rows.SetCell(r, kDxIcd, QString());
        rows.SetCell(r, kDxIcdText, QString());
        const bool noOperation = rows.Cell(r, kDxRvs).isEmpty();
        if (noOperation || qarv)
            rows.SetCell(r, kDxDescription, QString());
        if (!qarv && noOperation) {
            for (int c = kDxRuv; c < kDxCols; ++c)
                rows.SetCell(r, c, QString());
            // Read before DropTag, which resets the tag.
            const bool wasSecond = rows.Tag(r) == CaseTag::Second;
            DropTag(rows, r, doctors);
            // Asked once the row is empty, so the diagnosis being replaced no longer counts.
            if (wasSecond && !AnySecondCaseRateAllowed(conn, rows))
                doctors.ClearCase2FirstDoctor();
            rows.SetTag(r, CaseTag::None);
        }
    } else if (col == kDxRvs) {
        rows.SetCell(r, kDxRvs, QString());
        rows.SetCell(r, kDxRuv, QString());
    }
}

} // namespace discharge
