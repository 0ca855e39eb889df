#pragma once

class QString;
class QTreeWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

// How a charge-entry grid is laid out: amounts shown or zero-width, the dosage column.
struct ChargeGridLayout
{
    bool showAmount = true;       // unit price and amount 1000 twips wide, else 0
    bool showDosage = false;      // the "Dosage ID" column 1000 twips, taken from the description
    bool keepDosageWidth = false; // without the dosage column it keeps its header's width
};

// The 19 columns of a charge-entry grid (ChargeCol), one empty line numbered 1, the current cell
// on its department column. Signals of the grid are the caller's to block.
void SetUpChargeGrid(ui::FlexGrid& g, const ChargeGridLayout& layout);

// A department that keeps stock: CurrentLocationID takes its inventory location (trimmed id).
bool CheckRevenueLocation(const QString& revenueId);
// The department code is one of the window's departments (the list's first column, as listed).
bool DepartmentListed(const QTreeWidget& departments, const QString& code);
// The item is on another line of the current line's department (the last row not counted).
bool ItemOnAnotherLine(const ui::FlexGrid& g, const QString& itemCode);

} // namespace charges
