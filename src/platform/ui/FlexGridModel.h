#pragma once

// Private to the grid: the model behind FlexGrid.

#include "ui/FlexGrid.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

// The grid's own messages for a row, column or cell outside it.
inline constexpr const char* kInvalidRow = "Invalid Row value";
inline constexpr const char* kInvalidCol = "Invalid Col value";
inline constexpr const char* kOutOfRange = "Subscript out of range";

// The grid's cells. A cell is its text, an index into the colours the grid has used for each of
// its two colours and a bold flag; alignment, font and data under other roles, which few cells
// carry, hang off it. While the grid is quiet (redraw off) changes to cells are collected and
// reported as one change of the whole grid.
//
// A row gets its cells when one of them is first read or written: until then its cells are blank,
// or, for a row of bound values (SetBoundRows), the texts of its values, made then. A list of
// thousands of rows so makes the cells it shows and the cells that are read, not all of them.
class FlexGridModel : public QAbstractTableModel
{
public:
    // A bound cell's text from its column and its value.
    using BoundText = std::function<QString(int col, const QVariant& value)>;

    struct Extra
    {
        std::optional<Qt::Alignment> alignment;
        std::optional<QFont> font;
        std::vector<std::pair<int, QVariant>> data;
    };

    struct Cell
    {
        QString text;
        quint16 fore = 0; // 0 = none, else 1 + an index into m_colors
        quint16 back = 0;
        bool bold = false;
        std::unique_ptr<Extra> extra;

        bool Plain() const { return text.isEmpty() && fore == 0 && back == 0 && !bold && !extra; }
    };

    explicit FlexGridModel(QObject* parent)
        : QAbstractTableModel(parent)
    {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_cols)
            return {};
        return Data(At(index.row(), index.column()), role);
    }

    QVariant Data(const Cell& cell, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell.text;
        case Qt::ForegroundRole:
            return cell.fore ? QVariant(m_brushes[cell.fore - 1u]) : QVariant();
        case Qt::BackgroundRole:
            return cell.back ? QVariant(m_brushes[cell.back - 1u]) : QVariant();
        case Qt::FontRole: {
            if (!cell.bold && !(cell.extra && cell.extra->font))
                return {};
            QFont f = cell.extra && cell.extra->font ? *cell.extra->font : QFont();
            if (cell.bold)
                f.setBold(true);
            return f;
        }
        case Qt::TextAlignmentRole:
            if (cell.extra && cell.extra->alignment)
                return static_cast<int>(*cell.extra->alignment); // as the delegates read it
            return {};
        default:
            if (cell.extra) {
                for (const auto& [r, value] : cell.extra->data) {
                    if (r == role)
                        return value;
                }
            }
            return {};
        }
    }

    // A read makes the row's cells as a write does: a bound cell reads the same text every time.
    const Cell& At(int r, int c) const { return const_cast<FlexGridModel*>(this)->At(r, c); }
    Cell& At(int r, int c) { return CellsOf(r)[static_cast<size_t>(c)]; }

    static Extra& ExtraOf(Cell& cell)
    {
        if (!cell.extra)
            cell.extra = std::make_unique<Extra>();
        return *cell.extra;
    }

    static void Blank(Cell& cell) { cell = Cell(); }

    // 0 for no colour.
    quint16 ColorIndex(const QColor& color)
    {
        if (!color.isValid())
            return 0;
        const QRgb key = color.rgba();
        if (const auto it = m_colorIndex.constFind(key); it != m_colorIndex.cend())
            return it.value();
        m_colors.push_back(color);
        m_brushes.emplace_back(color);
        const auto index = static_cast<quint16>(m_colors.size());
        m_colorIndex.insert(key, index);
        return index;
    }

    QColor ColorAt(quint16 index) const { return index ? m_colors[index - 1u] : QColor(); }

    // One cell changed (or the row from column `c` on when `toCol` is given).
    void Changed(int r, int c, int toCol = -1)
    {
        if (m_quiet) {
            m_pending = true;
            return;
        }
        emit dataChanged(index(r, c), index(r, toCol < 0 ? c : toCol));
    }

    void ChangedAll()
    {
        if (m_quiet) {
            m_pending = true;
            return;
        }
        if (!m_rows.empty() && m_cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
    }

    void SetQuiet(bool quiet)
    {
        m_quiet = quiet;
        if (!quiet && m_pending) {
            m_pending = false;
            ChangedAll();
        }
    }

    void SetRowCount(int n)
    {
        const int old = rowCount();
        if (n > old)
            InsertRows(old, n - old);
        else if (n < old)
            RemoveRows(n, old - n);
    }

    // Rows of blank cells.
    void InsertRows(int at, int count)
    {
        beginInsertRows({}, at, at + count - 1);
        MakeBoundRows();
        if (at == rowCount()) {
            m_rows.resize(m_rows.size() + static_cast<size_t>(count));
        } else {
            std::vector<std::vector<Cell>> added(static_cast<size_t>(count));
            m_rows.insert(
                m_rows.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        }
        endInsertRows();
    }

    void RemoveRows(int at, int count)
    {
        beginRemoveRows({}, at, at + count - 1);
        MakeBoundRows();
        m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
        endRemoveRows();
    }

    void SetColumnCount(int n)
    {
        if (n == m_cols)
            return;
        if (n > m_cols)
            beginInsertColumns({}, m_cols, n - 1);
        else
            beginRemoveColumns({}, n, m_cols - 1);
        const bool growing = n > m_cols;
        m_cols = n;
        for (auto& row : m_rows) {
            if (!row.empty())
                row.resize(static_cast<size_t>(n));
        }
        // Values of columns that go are gone, as their cells' texts would be.
        if (!growing) {
            for (QVariantList& values : m_bound) {
                if (values.size() > n - m_boundFirstCol)
                    values.resize(std::max(0, n - m_boundFirstCol));
            }
        }
        if (growing)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    // Every cell blank; the view starts afresh, as the grid did when its items were deleted.
    void ClearCells()
    {
        beginResetModel();
        for (auto& row : m_rows)
            row = std::vector<Cell>();
        m_bound = {};
        m_pending = false;
        endResetModel();
    }

    // Rows from `firstRow` on take the values of `rows`, value i of a row in column `firstCol` + i,
    // the other cells' texts blank; `text` makes a cell's text from its value. A row whose cells
    // are made takes its texts now, its colours and fonts staying; the others when they are made.
    // The grid has the rows already.
    void SetBoundRows(int firstRow, int firstCol, QVector<QVariantList> rows, BoundText text)
    {
        MakeBoundRows();
        m_boundFirstRow = firstRow;
        m_boundFirstCol = firstCol;
        m_boundText = std::move(text);
        m_bound = std::move(rows);
        for (qsizetype i = 0; i < m_bound.size(); ++i) {
            QVariantList& values = m_bound[i];
            if (values.size() > m_cols - firstCol)
                values.resize(std::max(0, m_cols - firstCol));
            auto& row = m_rows[static_cast<size_t>(firstRow + i)];
            if (!row.empty()) {
                for (Cell& cell : row)
                    cell.text.clear();
                MakeTexts(firstRow + static_cast<int>(i));
            }
        }
        ChangedAll();
    }

private:
    std::vector<Cell>& CellsOf(int r)
    {
        auto& row = m_rows[static_cast<size_t>(r)];
        if (row.empty() && m_cols > 0) {
            row.resize(static_cast<size_t>(m_cols));
            MakeTexts(r);
        }
        return row;
    }

    // The texts of a bound row's values, into its cells; none for a row without values.
    void MakeTexts(int r)
    {
        const qsizetype i = r - m_boundFirstRow;
        if (i < 0 || i >= m_bound.size())
            return;
        QVariantList& values = m_bound[i];
        auto& row = m_rows[static_cast<size_t>(r)];
        for (qsizetype v = 0; v < values.size(); ++v) {
            const int c = m_boundFirstCol + static_cast<int>(v);
            row[static_cast<size_t>(c)].text = m_boundText(c, values.at(v));
        }
        values = QVariantList();
    }

    // Before the rows move, every bound row takes its texts.
    void MakeBoundRows()
    {
        for (qsizetype i = 0; i < m_bound.size(); ++i) {
            if (!m_bound.at(i).isEmpty())
                CellsOf(m_boundFirstRow + static_cast<int>(i));
        }
        m_bound = {};
    }

    // A row's cells, none until one of them is read or written.
    std::vector<std::vector<Cell>> m_rows;
    // The values of rows m_boundFirstRow on whose cells are not yet made.
    QVector<QVariantList> m_bound;
    int m_boundFirstRow = 0;
    int m_cols = 0;
    int m_boundFirstCol = 0;
    BoundText m_boundText;
    std::vector<QColor> m_colors;
    std::vector<QBrush> m_brushes;
    QHash<QRgb, quint16> m_colorIndex;
    bool m_quiet = false;
    bool m_pending = false;
};

} // namespace ui
