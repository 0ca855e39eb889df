#pragma once

#include <QStringList>

class QVariant;
class QString;

namespace db {
class Recordset;
}

namespace ui {
class FlexGrid;
}

namespace foundation {

// Puts the rows of a record set into a grid whose row 0 and column 0 are fixed, as a bound
// grid shows them: one grid row per record from row 1, field i in column i + 1. A heading the
// window set stays; an empty one shows the field's name. Dates are written "mm/dd/yyyy
// hh:mm:ss AM/PM".
void BindRecordset(ui::FlexGrid& grid, const db::Recordset& rs);

// BindRecordset for a long list, with ShowDateColumn for the fields named in `dateFields`: the grid
// takes the record set's rows and makes a cell's text, the same text, only when the cell is shown
// or read, so that a list of thousands of rows writes the texts of the rows in sight. A date
// column is widened for the dates of its first rows.
void BindRecordsetAsShown(ui::FlexGrid& grid, db::Recordset rs, const QStringList& dateFields);

// A date or date-time as the program shows it ("mm/dd/yyyy", "mm/dd/yyyy hh:mm:ss AM/PM"),
// whether the database gives a date or the text the embedded database keeps; any other value
// as its text.
QString DateCellText(const QVariant& value);

// Shows the dates of column `col` (rows 1 on) as DateCellText does, the column widened to show
// them whole where it is narrower.
void ShowDateColumn(ui::FlexGrid& grid, int col);
// The same for the column headed `heading` (a bound field's name); none so headed, nothing.
void ShowDateColumn(ui::FlexGrid& grid, const QString& heading);
// Widens column `col` (shown, of some width) where it is too narrow for `shown` to read whole.
void WidenColumnFor(ui::FlexGrid& grid, int col, const QString& shown);
// The text of column `col`, heading included, with the most characters (the widest, as near as
// a count tells, without measuring every cell).
QString LongestText(const ui::FlexGrid& grid, int col);

// Row 0 and one empty data row, every data cell blank.
void ResetToOneEmptyRow(ui::FlexGrid& grid);

} // namespace foundation
