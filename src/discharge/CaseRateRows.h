#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace db {
class Connection;
}

// The rows of the case-rate order's diagnosis grid (mshflxICD) kept as data: nine texts per row
// and the row's case-rate tag. The window paints the tag as the row's colour; the save reads the
// tag. Row 0 is the heading row, data rows are 1 to Rows() - 1.
namespace discharge {

enum class CaseTag
{
    None,   // white
    First,  // &HC0FFC0, PhilHealth first case rate
    Second, // &HFFFFC0, PhilHealth second case rate
};

// Columns of the diagnosis grid.
enum DxCol : int
{
    kDxIcdText = 0, // hidden copy of the ICD description
    kDxIcd = 1,
    kDxRvs = 2,
    kDxDescription = 3,
    kDxRuv = 4, // RVS unit, or the RVS description at site QARV
    kDxPackage = 5,
    kDxHospFee = 6,
    kDxProfFee = 7,
    kDxOperationDate = 8,
    kDxCols = 9,
};

inline const QString kNoCaseRate = QStringLiteral("No case rate.");

struct DiagnosisRow
{
    std::array<QString, kDxCols> cells;
    CaseTag tag = CaseTag::None;
};

class DiagnosisRows
{
public:
    DiagnosisRows() { SetRows(3); }
    int Rows() const { return static_cast<int>(m_rows.size()); }
    void SetRows(int n);
    void AddRow() { m_rows.emplace_back(); }
    void RemoveRow(int r);
    const QString& Cell(int r, int c) const { return m_rows.at(r).cells.at(c); }
    void SetCell(int r, int c, const QString& text) { m_rows.at(r).cells.at(c) = text; }
    CaseTag Tag(int r) const { return m_rows.at(r).tag; }
    void SetTag(int r, CaseTag tag) { m_rows.at(r).tag = tag; }
    // The data row carrying the tag; 0 when none.
    int TaggedRow(CaseTag tag) const;
    // Another data row holds the code in this column (letter case ignored, empty never matches).
    bool CodeInOtherRow(int col, const QString& code, int row) const;

private:
    std::vector<DiagnosisRow> m_rows;
};

// What a change of tag does to the case-rate doctor grids and their label; the window does it.
class ICaseRateDoctors
{
public:
    virtual ~ICaseRateDoctors() = default;
    virtual void SetCase1Caption(const QString& caption) = 0;
    virtual void SetCase2Enabled(bool enabled) = 0;
    // Empties the amounts of every doctor row, or of the first one only.
    virtual void ClearCase1Amounts(bool allRows) = 0;
    virtual void ClearCase2Amounts(bool allRows) = 0;
    // Empties the doctor's code and name of the first row of the second-case-rate grid.
    virtual void ClearCase2FirstDoctor() = 0;
};

// A posted operation as the operation grid (flxRVS) shows it.
struct PostedProcedure
{
    QString code;
    QString description;
    QString ruv;
    QString operationDate;
    QString hospitalFee;
    QString profFee;
    QString caseRate;
};

// The package of a row: the RVS code's when it has one, else the ICD code's.
QString RowPackage(db::Connection& conn, const DiagnosisRows& rows, int r);
// Columns 6 and 7 := the fees of the row's package at the order, "#,###".
void WriteRowFees(db::Connection& conn, DiagnosisRows& rows, int r, int order);

// Sums of the hospital and professional fees of the tagged rows, and the professional fee of each
// case rate rounded to a whole number.
struct CaseRateTotals
{
    double hospitalFee = 0;
    double profFee = 0;
    qint64 caseRate1PF = 0;
    qint64 caseRate2PF = 0;
};
CaseRateTotals ComputeCaseRateTotals(const DiagnosisRows& rows);

// The visit's stored diagnoses (Nurse_GetICDDiagnosis) into grid columns 1 onward, padded to ten
// rows, each coded row completed with its package, fees and description; away from site QARV the
// stored case-rate row follows. A stored row's failure shows the error box and the next goes on.
void LoadStoredDiagnoses(db::Connection& conn,
                         const QString& idNum,
                         bool qarv,
                         const std::vector<PostedProcedure>& posted,
                         DiagnosisRows& rows,
                         ICaseRateDoctors& doctors);
void LoadSavedCaseRate(db::Connection& conn,
                       const QString& icd,
                       const QString& idNum,
                       int r,
                       const std::vector<PostedProcedure>& posted,
                       DiagnosisRows& rows,
                       ICaseRateDoctors& doctors);
void LoadSavedCaseType(db::Connection& conn,
                       const QString& icd,
                       const QString& rvs,
                       const QString& idNum,
                       int r,
                       DiagnosisRows& rows,
                       ICaseRateDoctors& doctors);
// Copies the posted operations not yet in the grid into its free rows; returns the rows written.
void AddPostedProcedures(db::Connection& conn,
                         const QString& idNum,
                         const std::vector<PostedProcedure>& posted,
                         DiagnosisRows& rows,
                         ICaseRateDoctors& doctors);
// The visit's posted operations (sp_Get_Patient_CurrentPostedProcedure).
std::vector<PostedProcedure> ReadPostedProcedures(db::Connection& conn, const QString& idNum);

// Tagging from the row menu. TagSecond answers the refusal shown in the message box, "" when done.
void TagFirst(db::Connection& conn, DiagnosisRows& rows, int r, ICaseRateDoctors& doctors);
QString TagSecond(db::Connection& conn, DiagnosisRows& rows, int r, ICaseRateDoctors& doctors);
void Untag(db::Connection& conn, DiagnosisRows& rows, int r, ICaseRateDoctors& doctors);
// Removes the tag of a row whose ICD code is replaced (no fees written).
void DropTag(DiagnosisRows& rows, int r, ICaseRateDoctors& doctors);

// Any data row's package allows a second case rate.
bool AnySecondCaseRateAllowed(db::Connection& conn, const DiagnosisRows& rows);
// Clears what belongs to the edited cell (column 1 or 2) of a row as its code is typed over.
void ClearEditedDiagnosisCell(
    db::Connection& conn, DiagnosisRows& rows, int r, int col, bool qarv, ICaseRateDoctors& doctors);

} // namespace discharge
