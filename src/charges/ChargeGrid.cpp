/*
 * Lays out the grid in which charge lines are typed and answers the checks made on what is typed
 * there. The layout leaves a header and one blank line numbered 1, with the current cell on its
 * department. The checks look up a revenue code's location, a department in the list and an item
 * repeated on another line. They show no message; the caller acts on the true or false.
 */
#include "charges/ChargeGrid.h"

#include "charges/frmCharge.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <QTreeWidget>

namespace charges {

void SetUpChargeGrid(ui::FlexGrid& g, const ChargeGridLayout& layout)
{
    g.Clear();
    g.SetFormatString(QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|"
                                     "<Amount |||||||||||<Dosage ID"));
    g.SetCols(ChargeCol::Count);
    g.SetRows(2);
    // Read before the width loops below, so that keepDosageWidth can put back the width the header
    // gave.
    const int dosageHeaderWidth = g.ColWidth(ChargeCol::DosageID);
    for (int c = 0; c < ChargeCol::Count; ++c)
        g.SetTextMatrix(1, c, QString());
    g.SetTextMatrix(1, ChargeCol::Line, text::Str(1));
    g.SetRowHeightMin(g.RowHeight(1));
    g.SetColWidth(ChargeCol::Qty, 1000);
    // Integer division: 1333 + 50 = 1383, so department and code get 2466 each.
    const int lineWidth = 4000 / 3 + 50;
    g.SetColWidth(ChargeCol::Line, lineWidth);
    g.SetColWidth(ChargeCol::Dept, lineWidth * 2 - 300);
    g.SetColWidth(ChargeCol::Code, lineWidth * 2 - 300);
    g.SetColWidth(ChargeCol::Description, g.ColWidth(ChargeCol::Qty) * 4);
    const int amountWidth = layout.showAmount ? 1000 : 0;
    g.SetColWidth(ChargeCol::UnitPrice, amountWidth);
    g.SetColWidth(ChargeCol::Amount, amountWidth);
    for (int c = ChargeCol::Location; c <= ChargeCol::FloorPrice; ++c)
        g.SetColWidth(c, 1);
    for (int c = ChargeCol::PSIFlag; c < ChargeCol::Count; ++c)
        g.SetColWidth(c, 0);
    if (layout.showDosage) {
        g.SetColWidth(ChargeCol::DosageID, 1000);
        // The dosage column's 1000 comes out of the description, 4000 down to 3000, so the total
        // width stays the same.
        g.SetColWidth(ChargeCol::Description, g.ColWidth(ChargeCol::Description) - 1000);
    } else if (layout.keepDosageWidth) {
        g.SetColWidth(ChargeCol::DosageID, dosageHeaderWidth);
    }
    g.setCurrentCell(1, ChargeCol::Dept);
}

// On true the location found becomes the shared CurrentLocationID; on false the previous one
// stays.
bool CheckRevenueLocation(const QString& revenueId)
{
    const db::Recordset rs =
        foundation::Db().open(QStringLiteral("Select COALESCE(locationid,'') AS LocationID "
                                             "from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
                              {revenueId.trimmed()});
    if (rs.IsEmpty() || rs.Text(QStringLiteral("LocationID")).isEmpty())
        return false;
    foundation::LookupValues().CurrentLocationID = rs.Text(QStringLiteral("LocationID"));
    return true;
}

bool DepartmentListed(const QTreeWidget& departments, const QString& code)
{
    if (code.trimmed().isEmpty())
        return false;
    for (int i = 0; i < departments.topLevelItemCount(); ++i) {
        if (departments.topLevelItem(i)->text(0) == code)
            return true;
    }
    return false;
}

bool ItemOnAnotherLine(const ui::FlexGrid& g, const QString& itemCode)
{
    const int current = g.Row();
    const QString dept = g.TextMatrix(current, ChargeCol::Dept).trimmed();
    const QString code = itemCode.trimmed();
    // Row 0 is the header and the last row is left out: with 5 rows, 1 to 3 are compared.
    for (int i = 1; i <= g.Rows() - 2; ++i) {
        if (i == current)
            continue;
        if (g.TextMatrix(i, ChargeCol::Dept).trimmed() == dept && g.TextMatrix(i, ChargeCol::Code).trimmed() == code)
            return true;
    }
    return false;
}

} // namespace charges
