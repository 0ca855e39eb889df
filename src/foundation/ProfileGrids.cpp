/*
 * Keeps the grid of ordered profiles and the grid of ordered exams from holding the same exam
 * twice. LoadProfileExams fills the profile grid; the two checks compare exams with it and warn at
 * the first match; the two removal routines take rows off again. They all rely on the grid
 * convention of one remaining data row, which is blanked instead of removed and reused by the next
 * load. The grids themselves are the only state.
 */
#include "foundation/ProfileGrids.h"

#include "foundation/Globals.h"
#include "foundation/LookupSupport.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <array>

namespace foundation {

using namespace lookup;

namespace {

// Two rows are the header and one data row. Both conditions count: a single row with a code in
// cell (1, 1) is real data.
bool IsEmptyGrid(const ui::FlexGrid& grid)
{
    return grid.Rows() == 2 && grid.TextMatrix(1, 1).isEmpty();
}

// An empty cell is no exam: it never matches.
bool SameExam(const QString& a, const QString& b)
{
    const QString left = text::TrimBlanks(a);
    return !left.isEmpty() && left == text::TrimBlanks(b);
}

// Starts at column 1, so column 0 keeps its content.
void BlankRow(ui::FlexGrid& grid, int row, int lastColumn)
{
    for (int c = 1; c <= lastColumn; ++c)
        grid.SetTextMatrix(row, c, QString());
}

} // namespace

bool LoadProfileExams(const QString& examCode, ui::FlexGrid& profileGrid)
{
    // Columns 1 to 4 by the names of the procedure's fields, whatever their order.
    static const std::array<QString, 4> fields = {
        QStringLiteral("ExamID"), QStringLiteral("ExamName"), QStringLiteral("ProfileID"), QStringLiteral("ProfileName")};
    db::Recordset rows =
        Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {text::TrimBlanks(examCode)});
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        // The blank row of an empty grid is filled before rows are added. Two members loaded into
        // an empty grid land in row 1 and then, after SetRows(3), in row 2; without the test row 1
        // would stay blank.
        int target = 1;
        if (!profileGrid.TextMatrix(1, 1).isEmpty()) {
            profileGrid.SetRows(profileGrid.Rows() + 1);
            target = profileGrid.Rows() - 1;
        }
        for (int c = 0; c < 4; ++c)
            profileGrid.SetTextMatrix(target, c + 1, rows.Text(fields[static_cast<size_t>(c)]));
    }
    // A code without member exams leaves the grid as it was and answers false.
    return !rows.IsEmpty();
}

bool Check_OrderInProfile(ui::FlexGrid& profileGrid, ui::FlexGrid& targetGrid, int codeColumn)
{
    for (int i = 1; i < targetGrid.Rows(); ++i) {
        for (int j = 1; j < profileGrid.Rows(); ++j) {
            if (SameExam(targetGrid.TextMatrix(i, codeColumn), profileGrid.TextMatrix(j, 1))) {
                ui::MsgBox(QStringLiteral("The Exam ") + text::TrimBlanks(profileGrid.TextMatrix(j, 2)) +
                               QStringLiteral(" in the ORDER LIST is included in this Profile(") +
                               text::TrimBlanks(profileGrid.TextMatrix(j, 4)) + u')',
                           ui::vbExclamation | ui::vbOKOnly,
                           QStringLiteral("Notification"));
                // One warning is enough, so the search ends at the first covered order even if
                // more follow.
                return true;
            }
        }
    }
    return false;
}

// Removes one row per pass and then scans again from the top, because RemoveItem moves the rows
// below up by one and the running index would skip one. It ends when a pass finds nothing or the
// last data row is blanked.
void RemoveProfileOrders(ui::FlexGrid& profileGrid, ui::FlexGrid& targetGrid, int codeColumn, ILabExamList* labList)
{
    if (IsEmptyGrid(targetGrid))
        return;
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 1; i < targetGrid.Rows() && !removed; ++i) {
            for (int j = 1; j < profileGrid.Rows(); ++j) {
                if (!SameExam(targetGrid.TextMatrix(i, codeColumn), profileGrid.TextMatrix(j, 1)))
                    continue;
                // Only the order grid with its codes in column 2 keeps the list position in column
                // 11 and the list text in column 10. An empty column 11 means that the row has no
                // list item to move. This must come before the row is removed or blanked, as both
                // cells are read here.
                if (codeColumn == 2 && labList && !targetGrid.TextMatrix(i, 11).isEmpty()) {
                    labList->RemoveItem(static_cast<int>(text::Val(targetGrid.TextMatrix(i, 11))));
                    labList->AddItem(targetGrid.TextMatrix(i, 10));
                    labList->Refresh();
                }
                if (targetGrid.Rows() == 2) {
                    // The last order is blanked, not removed: the grid keeps one data row.
                    BlankRow(targetGrid, 1, targetGrid.Cols() - 1);
                    return;
                }
                targetGrid.RemoveItem(i);
                removed = true;
                break;
            }
        }
    }
}

// The code is compared as passed while the grid cell is trimmed, so the code must come without
// surrounding blanks to match.
bool Check_ExamInProfile(const QString& examCode, ui::FlexGrid& profileGrid)
{
    for (int j = 1; j < profileGrid.Rows(); ++j) {
        const QString member = text::TrimBlanks(profileGrid.TextMatrix(j, 1));
        if (!member.isEmpty() && member == examCode) {
            ui::MsgBox(QStringLiteral("This Exam ") + text::TrimBlanks(profileGrid.TextMatrix(j, 2)) +
                           QStringLiteral(" is included in this Profile(") +
                           text::TrimBlanks(profileGrid.TextMatrix(j, 4)) + u')',
                       ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("Notification"));
            return true;
        }
    }
    return false;
}

// Rescans after each removal for the same reason as RemoveProfileOrders. With the profile in rows
// 1 and 2 of three, the first pass removes row 1, the second finds the other one again at row 1,
// and the third finds nothing.
void RemoveProfileRows(const QString& profileId, ui::FlexGrid& profileGrid)
{
    if (IsEmptyGrid(profileGrid))
        return;
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 1; i < profileGrid.Rows(); ++i) {
            if (text::TrimBlanks(profileGrid.TextMatrix(i, 3)) != text::TrimBlanks(profileId))
                continue;
            if (profileGrid.Rows() == 2) {
                BlankRow(profileGrid, 1, 4);
                return;
            }
            profileGrid.RemoveItem(i);
            removed = true;
            break;
        }
    }
}

// A single matching line is enough. The department is read from column 1, and the second
// department comes from the parameters, so it can differ between installations.
bool NeedsRequestingDoctor(ui::FlexGrid& entryGrid)
{
    const QString revenue = Parameters().RevenueForRequestingDoctor();
    for (int i = 1; i < entryGrid.Rows(); ++i) {
        const QString department = text::TrimBlanks(entryGrid.TextMatrix(i, 1));
        if (department == u"ER" || department == revenue)
            return true;
    }
    return false;
}

} // namespace foundation
