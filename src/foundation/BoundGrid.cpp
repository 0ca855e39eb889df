#include "foundation/BoundGrid.h"

#include "db/Recordset.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace foundation {

namespace {

QString CellText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return text::FormatDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return text::FormatDate(v.toDate());
    if (v.typeId() == QMetaType::Double)
        return text::NumberText(v.toDouble());
    return v.toString();
}

} // namespace

QString DateCellText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return CellText(value);
    const QString s = value.toString();
    const std::optional<text::DateTimeFields> stored = text::ReadStoredDateTime(s.trimmed());
    if (!stored)
        return s;
    return s.trimmed().size() == 10 ? text::FormatDate(stored->date)
                                    : text::FormatDateTime(stored->date, stored->time);
}

void ShowDateColumn(ui::FlexGrid& grid, int col)
{
    if (col >= grid.Cols())
        return;
    QString longest;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString shown = DateCellText(grid.TextMatrix(r, col));
        grid.SetTextMatrix(r, col, shown);
        if (shown.size() > longest.size())
            longest = shown;
    }
    // A column narrower than its dates is widened to show them whole, with the time's AM or PM.
    WidenColumnFor(grid, col, longest);
}

void WidenColumnFor(ui::FlexGrid& grid, int col, const QString& shown)
{
    if (shown.isEmpty() || grid.ColWidth(col) <= 0 || grid.ColHidden(col))
        return;
    const int needed = (grid.fontMetrics().horizontalAdvance(shown) + 12) * ui::TwipsPerPixel;
    if (grid.ColWidth(col) < needed)
        grid.SetColWidth(col, needed);
}

QString LongestText(const ui::FlexGrid& grid, int col)
{
    QString longest;
    for (int r = 0; r < grid.Rows(); ++r) {
        const QString shown = grid.TextMatrix(r, col);
        if (shown.size() > longest.size())
            longest = shown;
    }
    return longest;
}

void ShowDateColumn(ui::FlexGrid& grid, const QString& heading)
{
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.TextMatrix(0, c) == heading)
            ShowDateColumn(grid, c);
    }
}

namespace {

// A row for each record under the heading row, a column for each field after column 0; the
// heading row shows the result's field names, where the window has set no heading of its own.
void ShapeFor(ui::FlexGrid& grid, const db::Recordset& rs)
{
    if (grid.Cols() < rs.FieldCount() + 1)
        grid.SetCols(rs.FieldCount() + 1);
    grid.SetRows(rs.RecordCount() + 1);
    const QStringList fields = rs.FieldNames();
    for (int c = 1; c < grid.Cols() && c - 1 < fields.size(); ++c)
        if (grid.TextMatrix(0, c).isEmpty())
            grid.SetTextMatrix(0, c, fields.at(c - 1));
}

} // namespace

void BindRecordset(ui::FlexGrid& grid, const db::Recordset& rs)
{
    // A caller that loads more than the rows keeps redraw off until it is done.
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    ShapeFor(grid, rs);
    int r = 1;
    for (const QVariantList& row : rs.Rows()) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.SetTextMatrix(r, c, c >= 1 && c - 1 < row.size() ? CellText(row.at(c - 1)) : QString());
        ++r;
    }
    grid.SetRedraw(redraw);
}

void BindRecordsetAsShown(ui::FlexGrid& grid, db::Recordset rs, const QStringList& dateFields)
{
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    ShapeFor(grid, rs);
    std::vector<char> dates(static_cast<size_t>(grid.Cols()), 0);
    for (int c = 0; c < grid.Cols(); ++c)
        dates[static_cast<size_t>(c)] = dateFields.contains(grid.TextMatrix(0, c)) ? 1 : 0;
    grid.SetRowValues(1, 1, rs.TakeRows(), [dates](int col, const QVariant& value) {
        const bool date = col < static_cast<int>(dates.size()) && dates[static_cast<size_t>(col)];
        return date ? DateCellText(CellText(value)) : CellText(value);
    });
    // The dates of a list are written alike: the first screenfuls tell the width they need.
    constexpr int kWidthRows = 100;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (!dates[static_cast<size_t>(c)])
            continue;
        QString longest;
        for (int r = 1; r < grid.Rows() && r <= kWidthRows; ++r) {
            const QString shown = grid.TextMatrix(r, c);
            if (shown.size() > longest.size())
                longest = shown;
        }
        WidenColumnFor(grid, c, longest);
    }
    grid.SetRedraw(redraw);
}

void ResetToOneEmptyRow(ui::FlexGrid& grid)
{
    grid.SetRows(2);
    for (int c = 0; c < grid.Cols(); ++c)
        grid.SetTextMatrix(1, c, QString());
}

} // namespace foundation
