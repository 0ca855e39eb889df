// What the windows read and write in a grid's cells: texts, colours, fonts, alignment, data of
// their own, bound rows, and rows added, removed or blanked. The view's shape, current cell,
// columns and layout are FlexGrid.cpp; the cells themselves the model (FlexGridModel.h).
#include "ui/FlexGrid.h"
#include "ui/FlexGridModel.h"

#include <QBrush>

#include <algorithm>
#include <stdexcept>

namespace ui {

// Reading is not free of side effects on the model: the first access to any cell of a row makes
// the whole row's cells, running the bound text function for each of its values.
QString FlexGrid::TextMatrix(int r, int c) const
{
    CheckCell(r, c);
    return m_model->At(r, c).text;
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& text)
{
    CheckCell(r, c);
    QString& cell = m_model->At(r, c).text;
    // An unchanged text returns before Changed, so the view gets no dataChanged for it. On a bound
    // row At has already made the texts, so the comparison is with the bound text.
    if (cell == text)
        return;
    cell = text;
    m_model->Changed(r, c);
}

QColor FlexGrid::CellBackColor(int r, int c) const
{
    CheckCell(r, c);
    return m_model->ColorAt(m_model->At(r, c).back);
}

void FlexGrid::SetCellBackColor(int r, int c, const QColor& color)
{
    CheckCell(r, c);
    // An invalid colour gives index 0, which Data answers with no brush, so the cell falls back to
    // the grid's own colour.
    const quint16 index = m_model->ColorIndex(color);
    quint16& back = m_model->At(r, c).back;
    // Colouring a list paints most cells as they already are.
    if (back == index)
        return;
    back = index;
    m_model->Changed(r, c);
}

QColor FlexGrid::CellForeColor(int r, int c) const
{
    CheckCell(r, c);
    return m_model->ColorAt(m_model->At(r, c).fore);
}

void FlexGrid::SetCellForeColor(int r, int c, const QColor& color)
{
    CheckCell(r, c);
    const quint16 index = m_model->ColorIndex(color);
    quint16& fore = m_model->At(r, c).fore;
    if (fore == index)
        return;
    fore = index;
    m_model->Changed(r, c);
}

void FlexGrid::SetRowBackColor(int r, const QColor& color)
{
    // Checked here as well as per cell, so that a bad row also throws in a grid without columns,
    // where the loop never runs.
    CheckRow(r);
    for (int c = 0; c < Cols(); ++c)
        SetCellBackColor(r, c, color);
}

void FlexGrid::SetRowForeColor(int r, const QColor& color)
{
    CheckRow(r);
    for (int c = 0; c < Cols(); ++c)
        SetCellForeColor(r, c, color);
}

void FlexGrid::SetRowColors(int r, int fromCol, const QColor& fore, const QColor& back)
{
    CheckRow(r);
    // fromCol equal to Cols() is accepted as an empty range: with 5 columns, 5 colours nothing and
    // 6 throws.
    if (fromCol < 0 || fromCol > Cols())
        throw std::out_of_range(kInvalidCol);
    const quint16 foreIndex = m_model->ColorIndex(fore);
    const quint16 backIndex = m_model->ColorIndex(back);
    bool changed = false;
    for (int c = fromCol; c < Cols(); ++c) {
        FlexGridModel::Cell& cell = m_model->At(r, c);
        // Compared before the assignments below overwrite the old indexes; one differing cell is
        // enough to report the range.
        changed = changed || cell.fore != foreIndex || cell.back != backIndex;
        cell.fore = foreIndex;
        cell.back = backIndex;
    }
    // One report covers the whole range. For an empty range changed stays false, so no range
    // ending before its start is sent.
    if (changed)
        m_model->Changed(r, fromCol, Cols() - 1);
}

bool FlexGrid::CellFontBold(int r, int c) const
{
    CheckCell(r, c);
    const FlexGridModel::Cell& cell = m_model->At(r, c);
    return cell.bold || (cell.extra && cell.extra->font && cell.extra->font->bold());
}

void FlexGrid::SetCellFontBold(int r, int c, bool bold)
{
    CheckCell(r, c);
    FlexGridModel::Cell& cell = m_model->At(r, c);
    cell.bold = bold;
    // Bold can come from the flag or from the cell's own font, so switching it off has to clear
    // both. Switching it on needs only the flag, which Data applies over the own font.
    if (!bold && cell.extra && cell.extra->font)
        cell.extra->font->setBold(false);
    m_model->Changed(r, c);
}

std::optional<Qt::Alignment> FlexGrid::CellAlignment(int r, int c) const
{
    CheckCell(r, c);
    const FlexGridModel::Cell& cell = m_model->At(r, c);
    return cell.extra ? cell.extra->alignment : std::nullopt;
}

void FlexGrid::SetCellAlignment(int r, int c, std::optional<Qt::Alignment> alignment)
{
    CheckCell(r, c);
    FlexGridModel::Cell& cell = m_model->At(r, c);
    // Nothing to take away, so no Extra is allocated just to hold an empty alignment.
    if (!alignment && !cell.extra)
        return;
    FlexGridModel::ExtraOf(cell).alignment = alignment;
    m_model->Changed(r, c);
}

std::optional<QFont> FlexGrid::CellFont(int r, int c) const
{
    CheckCell(r, c);
    const FlexGridModel::Cell& cell = m_model->At(r, c);
    return cell.extra ? cell.extra->font : std::nullopt;
}

void FlexGrid::SetCellFont(int r, int c, const std::optional<QFont>& font)
{
    CheckCell(r, c);
    FlexGridModel::Cell& cell = m_model->At(r, c);
    if (!font && !cell.extra)
        return;
    // The bold flag is left as it is: a cell flagged bold still shows bold with a regular font set
    // here.
    FlexGridModel::ExtraOf(cell).font = font;
    m_model->Changed(r, c);
}

QVariant FlexGrid::CellData(int r, int c, int role) const
{
    CheckCell(r, c);
    return m_model->Data(m_model->At(r, c), role);
}

void FlexGrid::SetCellData(int r, int c, int role, const QVariant& value)
{
    CheckCell(r, c);
    // Data answers these roles from the cell's own fields and never looks in the extra list for
    // them, so they must go through the setters. An invalid value clears the text or puts the
    // default back.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        SetTextMatrix(r, c, value.toString());
        return;
    case Qt::ForegroundRole:
        // Only the brush's colour is kept; a pattern or texture is dropped.
        SetCellForeColor(r, c, value.isValid() ? value.value<QBrush>().color() : QColor());
        return;
    case Qt::BackgroundRole:
        SetCellBackColor(r, c, value.isValid() ? value.value<QBrush>().color() : QColor());
        return;
    case Qt::FontRole:
        SetCellFont(r, c, value.isValid() ? std::optional<QFont>(value.value<QFont>()) : std::nullopt);
        return;
    case Qt::TextAlignmentRole:
        SetCellAlignment(
            r, c, value.isValid() ? std::optional<Qt::Alignment>(Qt::Alignment(value.toInt())) : std::nullopt);
        return;
    default:
        break;
    }
    FlexGridModel::Cell& cell = m_model->At(r, c);
    if (!value.isValid() && !cell.extra)
        return;
    auto& roles = FlexGridModel::ExtraOf(cell).data;
    const auto it = std::find_if(roles.begin(), roles.end(), [role](const auto& entry) { return entry.first == role; });
    // Keeps at most one entry per role: a valid value replaces the old one, an invalid one removes
    // it.
    if (it != roles.end()) {
        if (value.isValid())
            it->second = value;
        else
            roles.erase(it);
    } else if (value.isValid()) {
        roles.emplace_back(role, value);
    }
    m_model->Changed(r, c);
}

void FlexGrid::SetRowValues(int firstRow,
                            int firstCol,
                            QVector<QVariantList> rows,
                            std::function<QString(int col, const QVariant& value)> text)
{
    // Ending exactly at the last row is allowed: in a grid of 10 rows, 9 rows from row 1 fit, 10
    // throw.
    if (firstRow < 0 || firstRow + rows.size() > Rows())
        throw std::out_of_range(kInvalidRow);
    if (firstCol < 0 || firstCol > Cols())
        throw std::out_of_range(kInvalidCol);
    // The model keeps the text function and calls it when a row's cells are first needed, so
    // whatever it captures must stay valid after this call returns.
    m_model->SetBoundRows(firstRow, firstCol, std::move(rows), std::move(text));
}

void FlexGrid::Clear()
{
    // This is a model reset, so the view also loses its current cell and selection. Bound values
    // not yet turned into texts are dropped, and row 0 is emptied too.
    m_model->ClearCells();
}

void FlexGrid::AddItem(const QString& itemText, int index)
{
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw std::out_of_range(kOutOfRange);
    // Bound values are found by row number, so the model makes all outstanding bound texts before
    // the rows shift. Adding to a freshly bound list therefore costs the texts of the whole list.
    m_model->InsertRows(index, 1);
    const QStringList fields = itemText.split(u'\t');
    // Surplus fields are dropped and columns without a field stay blank: three fields in a
    // two-column grid write the first two.
    for (int c = 0; c < std::min(static_cast<int>(fields.size()), Cols()); ++c)
        SetTextMatrix(index, c, fields.at(c));
    PlaceFixedView();
}

void FlexGrid::RemoveItem(int r)
{
    if (r < m_fixedRows || r >= Rows())
        throw std::out_of_range(kOutOfRange);
    // With 2 rows and 1 fixed row, 2 - 1 = 1 data row is left and the call throws; RemoveDataRow
    // blanks the row instead.
    if (Rows() - m_fixedRows <= 1)
        throw std::runtime_error("Cannot remove last non-fixed row");
    m_model->RemoveRows(r, 1);
    PlaceFixedView();
}

void FlexGrid::EnsureOneDataRow()
{
    // With 1 row and 1 fixed row this grows the grid to 2; a grid that already has a data row is
    // untouched.
    if (Rows() <= m_fixedRows)
        SetRows(m_fixedRows + 1);
}

void FlexGrid::RemoveDataRow(int r)
{
    if (r < m_fixedRows || r >= Rows())
        throw std::out_of_range(kOutOfRange);
    if (Rows() - m_fixedRows > 1) {
        RemoveItem(r);
        return;
    }
    // Every column is blanked, fixed ones included, and data kept under a window's own roles goes
    // too.
    for (int c = 0; c < Cols(); ++c)
        FlexGridModel::Blank(m_model->At(r, c));
    // Without columns the end column would be -1, which Changed takes as no end column given.
    if (Cols() > 0)
        m_model->Changed(r, 0, Cols() - 1);
}

} // namespace ui
