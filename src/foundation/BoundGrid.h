#pragma once

namespace db {
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace foundation {

// Puts the rows of a record set into a grid whose row 0 and column 0 are fixed, as a bound
// grid shows them: one grid row per record from row 1, field i in column i + 1. The header
// row stays as the window set it. Dates are written "mm/dd/yyyy hh:mm:ss AM/PM".
void BindRecordset(ui::FlexGrid& grid, const db::Recordset& rs);

// Row 0 and one empty data row, every data cell blank.
void ResetToOneEmptyRow(ui::FlexGrid& grid);

} // namespace foundation
