#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// Laboratory profiles on the request grids. A profile grid holds the member exams of the
// ordered profiles: 1 ExamID, 2 ExamName, 3 ProfileID, 4 ProfileName. Row 0 is the header and
// a grid keeps at least one data row: an empty grid is one data row with an empty cell (1, 1).
// Grid and database errors are left to the caller's handler.
namespace foundation {

// The chart's laboratory exam list, where a profile gives back the list items of the exams it covers.
class ILabExamList
{
public:
    virtual ~ILabExamList() = default;
    virtual void RemoveItem(int index) = 0;
    virtual void AddItem(const QString& text) = 0;
    virtual void Refresh() = 0;
};

// Appends the member exams of a profile to the profile grid; true when the code is a profile.
bool LoadProfileExams(const QString& examCode, ui::FlexGrid& profileGrid);
// An exam on the order list is covered by the profile grid: warns and answers true.
bool Check_OrderInProfile(ui::FlexGrid& profileGrid, ui::FlexGrid& targetGrid, int codeColumn);
// Takes off the target grid every exam the profile grid holds. With the chart's order grid
// (code column 2) each removed exam's list item goes back to the end of `labList`.
void RemoveProfileOrders(ui::FlexGrid& profileGrid,
                         ui::FlexGrid& targetGrid,
                         int codeColumn,
                         ILabExamList* labList = nullptr);
// An ordered profile already covers this exam: warns and answers true.
bool Check_ExamInProfile(const QString& examCode, ui::FlexGrid& profileGrid);
// Takes the rows of one profile off the profile grid.
void RemoveProfileRows(const QString& profileId, ui::FlexGrid& profileGrid);

// An entry grid line of the ER or of the requesting-doctor department needs a requesting doctor.
bool NeedsRequestingDoctor(ui::FlexGrid& entryGrid);

} // namespace foundation
