/*
 * Runs the entry of doctors and their fees in three grids that share one set of methods, with a
 * FeeGrid value selecting the grid, its entry box and its rows. A click places the box, typing is
 * mirrored into the cell, and Enter checks the entry and moves on from code to name or amount,
 * then to the next line. FeeGrids holds the data and the grids display it, so SetFeeCell writes
 * both. The box's position is read back from the grid's placed row and column, which must
 * therefore move along with it.
 */
#include "discharge/CaseRateEntry.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/DoctorRoles.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace discharge {

namespace {

void SetUpFeeGrid(ui::FlexGrid* grid, int cols)
{
    // The row height is read before the grid is cleared and rebuilt, and becomes the least height
    // of its rows.
    grid->SetRowHeightMin(grid->RowHeight(1));
    grid->Clear();
    grid->SetFixedCols(0);
    grid->SetCols(cols);
    // Leaves the header and one blank line for the first doctor.
    grid->SetRows(2);
    const int widths[] = {1000, 4000, 1000, 0};
    const char* const headers[] = {"Doctor's ID", "Doctor's Name", "Amount", ""};
    for (int c = 0; c < cols; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
}

} // namespace

// The ID, the attending doctor's code and the two case-rate amounts are kept as references, so
// checks use their present values. They must outlive this object, and a temporary must not be
// passed.
CaseRateFeeEntry::CaseRateFeeEntry(ICaseRateOrderWindow& window,
                                   ui::FlexGrid* otherGrid,
                                   ui::FlexGrid* case1Grid,
                                   ui::FlexGrid* case2Grid,
                                   QLineEdit* otherBox,
                                   QLineEdit* case1Box,
                                   QLineEdit* case2Box,
                                   FeeGrids& fees,
                                   const QString& idNum,
                                   const QString& attendingDoctorCode,
                                   const qint64& caseRate1PF,
                                   const qint64& caseRate2PF)
    : m_window(window)
    , mshflxPF(otherGrid)
    , flxCaseRate1Dr(case1Grid)
    , flxCaseRate2Dr(case2Grid)
    , txtEntry(otherBox)
    , txtCase1Dr(case1Box)
    , txtCase2Dr(case2Box)
    , m_fees(fees)
    , m_idNum(idNum)
    , m_attendingDoctorCode(attendingDoctorCode)
    , m_caseRate1PF(caseRate1PF)
    , m_caseRate2PF(caseRate2PF)
{
}

void CaseRateFeeEntry::Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

void CaseRateFeeEntry::SetUpFeeGrids()
{
    // The other doctors' grid has a fourth column of width 0 that carries the role; the two
    // case-rate grids have none.
    SetUpFeeGrid(mshflxPF, 4);
    SetUpFeeGrid(flxCaseRate1Dr, 3);
    SetUpFeeGrid(flxCaseRate2Dr, 3);
}

ui::FlexGrid* CaseRateFeeEntry::GridOf(FeeGrid grid) const
{
    switch (grid) {
    case FeeGrid::Case1: return flxCaseRate1Dr;
    case FeeGrid::Case2: return flxCaseRate2Dr;
    case FeeGrid::Other: break;
    }
    return mshflxPF;
}

// Rebuilds one grid from its rows. Index 0 of the rows stands for the header, so grid row and
// vector index are the same number and copying starts at 1.
void CaseRateFeeEntry::ShowFeeGrid(FeeGrid grid)
{
    ui::FlexGrid* flex = GridOf(grid);
    const auto& rows = m_fees.Rows(grid);
    flex->SetRows(static_cast<int>(rows.size()));
    for (int r = 1; r < flex->Rows(); ++r) {
        const FeeRow& row = rows[static_cast<std::size_t>(r)];
        flex->SetTextMatrix(r, 0, row.code);
        flex->SetTextMatrix(r, 1, row.name);
        flex->SetTextMatrix(r, 2, row.amount);
        if (flex->Cols() > 3)
            flex->SetTextMatrix(r, 3, row.role);
        // The colour is packed with red in the lowest byte: 0x0000FF gives red and 0xFF0000 gives
        // blue. A negative value means no role colour, and then the attending doctor is blue and
        // others black.
        const QColor role(static_cast<int>(row.roleColor & 0xFF), static_cast<int>((row.roleColor >> 8) & 0xFF),
                          static_cast<int>((row.roleColor >> 16) & 0xFF));
        flex->SetRowForeColor(r, row.roleColor >= 0 ? role : row.attending ? kPackageBlue : kBlack);
    }
}

QLineEdit* CaseRateFeeEntry::BoxOf(FeeGrid grid) const
{
    switch (grid) {
    case FeeGrid::Case1: return txtCase1Dr;
    case FeeGrid::Case2: return txtCase2Dr;
    case FeeGrid::Other: break;
    }
    return txtEntry;
}

// Changes the stored row and the grid cell together, so totals and duplicate checks agree with
// what is shown. A row outside the list makes at() throw. Columns past 2 mean the role, which
// callers here set only for FeeGrid::Other.
void CaseRateFeeEntry::SetFeeCell(FeeGrid grid, int row, int col, const QString& text)
{
    FeeRow& r = m_fees.Rows(grid).at(static_cast<std::size_t>(row));
    (col == 0 ? r.code : col == 1 ? r.name : col == 2 ? r.amount : r.role) = text;
    GridOf(grid)->SetTextMatrix(row, col, text);
}

void CaseRateFeeEntry::PlaceFeeBox(FeeGrid grid, int col, int row)
{
    ui::FlexGrid* flex = GridOf(grid);
    QLineEdit* box = BoxOf(grid);
    QRect cell = flex->CellRect(row, col);
    cell.translate(flex->frameWidth(), flex->frameWidth());
    box->setGeometry(cell);
    box->setVisible(true);
    box->raise();
    box->setText(flex->TextMatrix(row, col));
}

// Closes the boxes of the other two grids first, so that one fee box at most stays open.
void CaseRateFeeEntry::flxDx_Click(FeeGrid grid)
{
    for (FeeGrid other : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2})
        if (other != grid)
            BoxOf(other)->hide();
    ui::FlexGrid* flex = GridOf(grid);
    QLineEdit* box = BoxOf(grid);
    const int row = flex->PlacedRow(); // the cell the fee box stands on
    const int col = flex->Col();
    if (row < 1)
        return;
    // A name can be typed only when the code is "0", since otherwise it comes from the doctor
    // search. An amount needs a name first, and the role column is not typed into at all.
    if ((col == 1 && flex->TextMatrix(row, 0) != u"0") || (col == 2 && flex->TextMatrix(row, 1).trimmed().isEmpty())
        || col > 2) {
        box->hide();
        return;
    }
    PlaceFeeBox(grid, col, row);
    box->setFocus();
    box->end(false);
}

void CaseRateFeeEntry::MirrorFeeEntry(FeeGrid grid)
{
    ui::FlexGrid* flex = GridOf(grid);
    QLineEdit* box = BoxOf(grid);
    const int row = flex->PlacedRow(); // the cell the fee box stands on
    const int col = flex->Col();
    if (row < 1 || row >= flex->Rows())
        return;
    if (col == 2 && !box->text().isEmpty()) {
        // Digits only; shown with thousands separators while typed.
        QString digits = box->text();
        // Separators from the last keystroke are removed before formatting again: "12,500" with a
        // 0 added reads "12,5000" and becomes the digits 125000.
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        box->setText(FormatFeeEntry(digits));
    }
    if (col > 0) {
        // A typed code is not stored before Enter has looked it up. As soon as it differs from the
        // stored one, code, name and amount are emptied, so an old name never stands beside a new
        // code.
        SetFeeCell(grid, row, col, box->text());
    } else if (flex->TextMatrix(row, 0) != box->text()) {
        for (int c = 0; c <= 2; ++c)
            SetFeeCell(grid, row, c, QString());
    }
    box->end(false);
}

// Finishes the cell under the box when Enter is pressed. A code is looked up, fills the name and
// leads to the amount; a name leads to the amount; an amount is checked where a minimum applies
// and may open the next line.
void CaseRateFeeEntry::CompleteFeeEntry(int keyCode, FeeGrid kind)
{
    if (keyCode != 13)
        return;
    ui::FlexGrid* flex = GridOf(kind);
    QLineEdit* box = BoxOf(kind);
    const int row = flex->PlacedRow(); // the cell the fee box stands on
    const int col = flex->Col();
    if (row < 1 || row >= flex->Rows())
        return;
    const foundation::Globals& g = foundation::G();
    if (col == 0) {
        const QString typed = box->text();
        // Code "0" stands for a doctor without a listed code: it skips the search and sends the
        // box to the name column to be typed by hand.
        if (typed == u"0") {
            SetFeeCell(kind, row, 0, typed);
            PlaceFeeBox(kind, 1, row);
            flex->SetCol(1);
            box->setFocus();
            return;
        }
        auto& search = components::CodeSearch();
        if (!search.SearchListing(typed.trimmed(), components::CodeSearchDoctor)) {
            for (int c = 0; c <= 2; ++c)
                SetFeeCell(kind, row, c, QString());
            Tell(QStringLiteral("You have entered an invalid doctor code."));
            if (flex->isEnabled())
                ui::FocusRefusedField(flex); // the line, its code emptied
            return;
        }
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        // The check comes before anything is written, so a doctor already listed leaves the line
        // unchanged.
        if (m_fees.IsDoctorListed(doctor.ResultCode, row, kind)) {
            Tell(QStringLiteral("Name of doctor already exists. Please double-check the list."));
            return;
        }
        FeeRow& r = m_fees.Rows(kind).at(static_cast<std::size_t>(row));
        r.attending = doctor.ResultCode == m_attendingDoctorCode;
        if (r.attending && kind == FeeGrid::Other)
            SetFeeCell(kind, row, 3, QStringLiteral("PHYSICIAN"));
        // Has to come before ColorizeDx, or the plain black would cover the role's colour.
        flex->SetRowForeColor(row, r.attending ? kPackageBlue : kBlack);
        if (!r.attending && kind == FeeGrid::Other && m_window.IsQARV()) {
            // The doctor's usual PhilHealth role, and its colour.
            db::Connection& conn = foundation::Db();
            const QString role = GetRoleName(conn, GetDoctorPHICRole(conn, doctor.ResultCode));
            m_window.ColorizeDx(role);
            SetFeeCell(kind, row, 3, role);
        }
        SetFeeCell(kind, row, 0, doctor.ResultCode);
        SetFeeCell(kind, row, 1,
                   doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed() + u' '
                       + doctor.MiddleName.trimmed());
        PlaceFeeBox(kind, 2, row);
        flex->SetCol(2);
        if (box->isEnabled())
            box->setFocus();
        return;
    }
    if (col == 2 && kind != FeeGrid::Other && !g.HospitalMultipleDoctorsCaseRate) {
        const qint64 minimum = kind == FeeGrid::Case1 ? m_caseRate1PF : m_caseRate2PF;
        // The total is taken from the stored rows, so the amount must already have been mirrored
        // there while typing. With a minimum of 3000, an entry of 2500 is refused and emptied,
        // while 3000 passes.
        if (m_fees.ComputeTotalPF(kind) < minimum) {
            Tell(QStringLiteral("The total amount for 'Case Rate %1 Doctor' must not be less than %2.")
                     .arg(kind == FeeGrid::Case1 ? 1 : 2)
                     .arg(FormatFee(QString::number(minimum))));
            SetFeeCell(kind, row, 2, QString());
            return;
        }
    }
    SetFeeCell(kind, row, col, col == 2 ? FormatFeeEntry(box->text()) : box->text());
    // Without several doctors per case rate, these grids need no further line, so the box closes
    // here.
    if (kind != FeeGrid::Other && !g.HospitalMultipleDoctorsCaseRate) {
        box->hide();
        return;
    }
    if (col == 2) {
        // The rows and the grid must grow together before the box moves down. With the header and
        // one doctor, finishing row 1 makes three rows and puts the box on row 2, column 0.
        if (row == flex->Rows() - 1) {
            m_fees.Rows(kind).emplace_back();
            flex->SetRows(flex->Rows() + 1);
        }
        flex->SetRow(row + 1);
        flex->SetCol(0);
        PlaceFeeBox(kind, 0, row + 1);
        if (box->isEnabled())
            box->setFocus();
    } else {
        flex->SetCol(col + 1);
        PlaceFeeBox(kind, col + 1, row);
    }
}

// Passes the order's data and the site's settings to the loader. After a failed load the message
// is shown and the grids still display whatever the rows hold, so both stay in step.
void CaseRateFeeEntry::LoadFees()
{
    const foundation::clsParameters& p = foundation::Parameters();
    FeeLoadOptions o;
    o.idNum = m_idNum;
    o.attendingCode = m_attendingDoctorCode;
    o.hideCaseRateOptions = p.HideCaseRateOptions();
    o.has3rd4thDxFields = p.Has3rd4thDxFields();
    o.moreThan5Doctors = p.HBPSMoreThan5Dr();
    o.qarv = m_window.IsQARV();
    o.showDoctorRoles = p.ShowDoctorRoles();
    try {
        LoadProfessionalFees(foundation::Db(), o, m_fees);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2})
        ShowFeeGrid(g);
}

} // namespace discharge
