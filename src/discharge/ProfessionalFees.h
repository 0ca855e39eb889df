#pragma once

#include <QString>

#include <array>
#include <vector>

namespace db {
class Connection;
}

// The three professional-fee grids of the case-rate order kept as data: the other doctors, the
// doctors of the first case rate and those of the second. Row 0 of each grid is its heading row;
// data rows start at 1.
namespace discharge {

enum class FeeGrid : int
{
    Other = 1, // mshflxPF
    Case1 = 2, // flxCaseRate1Dr
    Case2 = 3, // flxCaseRate2Dr
};

struct FeeRow
{
    QString code;   // "0": a doctor typed by hand; "": a free row
    QString name;
    QString amount; // as shown, "#,###"
    QString role;   // other doctors only
    bool attending = false;
    qint64 roleColor = -1; // the colour of the row's role (a Windows colour number); -1: none
};

// The case type a grid's rows carry in the database: "", "1" or "2".
QString CaseTypeOf(FeeGrid grid);

class FeeGrids
{
public:
    FeeGrids();
    std::vector<FeeRow>& Rows(FeeGrid grid) { return m_grids.at(Index(grid)); }
    const std::vector<FeeRow>& Rows(FeeGrid grid) const { return m_grids.at(Index(grid)); }
    // Back to the empty layout: the heading row and one free row.
    void Clear(FeeGrid grid);

    // True when the code already stands where the asking grid forbids it: within one grid a
    // doctor stands once, an other doctor may not be a case-rate doctor and the reverse; the
    // same doctor may serve both case rates; "0" and "" are never duplicates.
    bool IsDoctorListed(const QString& code, int row, FeeGrid kind) const;
    // The sum of a grid's amounts, each rounded half to even after every addition.
    qint32 ComputeTotalPF(FeeGrid grid) const;
    // A default doctor into the first free row; refused (and false) when already listed.
    bool AddDoctorToGrid(const QString& code, const QString& name, FeeGrid kind, const QString& attendingCode);

    // An additional doctor after the last row of the other doctors; refused when already listed.
    bool AppendAdditionalDoctor(const QString& code, const QString& name);

private:
    static std::size_t Index(FeeGrid grid) { return static_cast<std::size_t>(grid) - 1; }
    std::array<std::vector<FeeRow>, 3> m_grids;
};

// "#,###" of typed digits; "0" stays "0", empty stays empty.
QString FormatFeeEntry(const QString& typed);

// Which doctors the admission lends when nothing is saved yet.
struct FeeLoadOptions
{
    QString idNum;
    QString attendingCode; // CurrentAttendingDoctorCode
    bool hideCaseRateOptions = false;
    bool has3rd4thDxFields = false;
    bool moreThan5Doctors = false;
    bool qarv = false;
    bool showDoctorRoles = false; // saved rows of the one list take their role's colour
};

// Fills the grids from the visit's saved fees, or when none are saved from the admission's
// doctors (an ER visit, which has no admission row, from the doctors of its visit row), followed
// by the visit's additional doctors at sites other than QARV. Raises db::DbError.
void LoadProfessionalFees(db::Connection& conn, const FeeLoadOptions& options, FeeGrids& grids);

// Deletes every saved fee row of the visit and writes the log row "Reset doctors", in one
// transaction. Raises db::DbError; nothing is deleted then.
void ResetProfessionalFees(db::Connection& conn, const QString& idNum, const QString& userId, const QString& stationId);

} // namespace discharge
