#include "ui/FlexGrid.h"

#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/TextWidth.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace ui {

// The grid's cells. A cell is its text, an index into the colours the grid has used for each of
// its two colours and a bold flag; alignment, font and data under other roles, which few cells
// carry, hang off it. While the grid is quiet (redraw off) changes to cells are collected and
// reported as one change of the whole grid.
class FlexGridModel : public QAbstractTableModel
{
public:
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

    const Cell& At(int r, int c) const { return m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    Cell& At(int r, int c) { return m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }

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

    void InsertRows(int at, int count)
    {
        beginInsertRows({}, at, at + count - 1);
        std::vector<std::vector<Cell>> added(static_cast<size_t>(count));
        for (auto& row : added)
            row.resize(static_cast<size_t>(m_cols));
        m_rows.insert(
            m_rows.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        endInsertRows();
    }

    void RemoveRows(int at, int count)
    {
        beginRemoveRows({}, at, at + count - 1);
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
        for (auto& row : m_rows)
            row.resize(static_cast<size_t>(n));
        if (growing)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    // Every cell blank; the view starts afresh, as the grid did when its items were deleted.
    void ClearCells()
    {
        beginResetModel();
        for (auto& row : m_rows) {
            for (Cell& cell : row)
                Blank(cell);
        }
        m_pending = false;
        endResetModel();
    }

private:
    std::vector<std::vector<Cell>> m_rows;
    int m_cols = 0;
    std::vector<QColor> m_colors;
    std::vector<QBrush> m_brushes;
    QHash<QRgb, quint16> m_colorIndex;
    bool m_quiet = false;
    bool m_pending = false;
};

// Paints fixed cells in the fixed colours and applies the column alignment, for the table and
// for the view of the fixed rows alike.
class FlexGridDelegate : public QStyledItemDelegate
{
public:
    explicit FlexGridDelegate(FlexGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->IsFixedCell(index.row(), index.column())) {
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = m_grid->BackColorFixed();
            if (!index.data(Qt::ForegroundRole).isValid())
                option->palette.setColor(QPalette::Text, m_grid->ForeColorFixed());
            option->state &= ~QStyle::State_Selected;
        }
        if (!index.data(Qt::TextAlignmentRole).isValid())
            option->displayAlignment = m_grid->AlignmentOf(index.column(), option->text);
    }

private:
    FlexGrid* m_grid;
};

namespace {

const char* const kInvalidRow = "Invalid Row value";
const char* const kInvalidCol = "Invalid Col value";
const char* const kOutOfRange = "Subscript out of range";

int ToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(TwipsPerPixel)));
}

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& color)
{
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
    , m_fixedView(new QTableView(this))
{
    setModel(m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTableView::setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the scroll value is the top row
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setMouseTracking(true);
    setItemDelegate(new FlexGridDelegate(this));

    m_fixedView->setModel(m_model);
    m_fixedView->setItemDelegate(new FlexGridDelegate(this));
    m_fixedView->horizontalHeader()->hide();
    m_fixedView->verticalHeader()->hide();
    m_fixedView->horizontalHeader()->setMinimumSectionSize(1);
    m_fixedView->verticalHeader()->setMinimumSectionSize(1);
    m_fixedView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_fixedView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixedView->setFrameShape(QFrame::NoFrame);
    m_fixedView->setSelectionMode(QAbstractItemView::NoSelection);
    m_fixedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixedView->setFocusPolicy(Qt::NoFocus);
    m_fixedView->setWordWrap(false);
    m_fixedView->setTextElideMode(Qt::ElideNone);
    m_fixedView->setMouseTracking(true);
    m_fixedView->viewport()->installEventFilter(this);

    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_fixedView->horizontalScrollBar()->setValue(value);
        emit Scroll();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        m_fixedView->setColumnWidth(c, size);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r) {
        if (r < m_fixedRows)
            PlaceFixedView();
    });

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emit cellClicked(index.row(), index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(index.row(), index.column());
    });

    SetCols(2);
    SetRows(2);
}

int FlexGrid::Rows() const
{
    return m_model->rowCount();
}

int FlexGrid::Cols() const
{
    return m_model->columnCount();
}

void FlexGrid::CheckRow(int r) const
{
    if (r < 0 || r >= Rows())
        throw std::out_of_range(kInvalidRow);
}

void FlexGrid::CheckCol(int c) const
{
    if (c < 0 || c >= Cols())
        throw std::out_of_range(kInvalidCol);
}

void FlexGrid::CheckCell(int r, int c) const
{
    if (r < 0 || r >= Rows() || c < 0 || c >= Cols())
        throw std::out_of_range(kOutOfRange);
}

void FlexGrid::SetRows(int n)
{
    if (n < 0)
        throw std::out_of_range(kInvalidRow);
    m_fixedRows = std::min(m_fixedRows, n);
    m_model->SetRowCount(n);
    PlaceFixedView();
}

void FlexGrid::SetCols(int n)
{
    if (n < 0)
        throw std::out_of_range(kInvalidCol);
    m_fixedCols = std::min(m_fixedCols, n);
    const int old = Cols();
    m_model->SetColumnCount(n);
    // Columns that come back after a shrink start afresh, as new columns do.
    m_colTwips.resize(static_cast<size_t>(std::min(old, n)));
    m_colHidden.resize(m_colTwips.size());
    m_colAlign.resize(m_colTwips.size());
    m_colTwips.resize(static_cast<size_t>(n), -1);
    m_colHidden.resize(static_cast<size_t>(n), 0);
    m_colAlign.resize(static_cast<size_t>(n));
    for (int c = old; c < n; ++c)
        ApplyColumn(c);
    PlaceFixedView();
}

void FlexGrid::SetFixedRows(int n)
{
    if (n < 0 || n > Rows())
        throw std::out_of_range(kInvalidRow);
    m_fixedRows = n;
    PlaceFixedView();
    viewport()->update();
}

void FlexGrid::SetFixedCols(int n)
{
    if (n < 0 || n > Cols())
        throw std::out_of_range(kInvalidCol);
    m_fixedCols = n;
    viewport()->update();
    m_fixedView->viewport()->update();
}

int FlexGrid::Row() const
{
    if (m_leaving.isValid())
        return m_leaving.row();
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.row();
    return std::min(m_fixedRows, Rows() - 1);
}

int FlexGrid::Col() const
{
    if (m_leaving.isValid())
        return m_leaving.column();
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column();
    return std::min(m_fixedCols, Cols() - 1);
}

void FlexGrid::setCurrentCell(int r, int c)
{
    setCurrentIndex(m_model->index(r, c));
}

void FlexGrid::SetRow(int r)
{
    CheckRow(r);
    setCurrentCell(r, std::max(Col(), 0));
}

void FlexGrid::SetCol(int c)
{
    CheckCol(c);
    setCurrentCell(std::max(Row(), 0), c);
}

QString FlexGrid::Text() const
{
    return TextMatrix(Row(), Col());
}

void FlexGrid::SetText(const QString& text)
{
    SetTextMatrix(Row(), Col(), text);
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    CheckCell(r, c);
    return m_model->At(r, c).text;
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& text)
{
    CheckCell(r, c);
    QString& cell = m_model->At(r, c).text;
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
    if (fromCol < 0 || fromCol > Cols())
        throw std::out_of_range(kInvalidCol);
    const quint16 foreIndex = m_model->ColorIndex(fore);
    const quint16 backIndex = m_model->ColorIndex(back);
    bool changed = false;
    for (int c = fromCol; c < Cols(); ++c) {
        FlexGridModel::Cell& cell = m_model->At(r, c);
        changed = changed || cell.fore != foreIndex || cell.back != backIndex;
        cell.fore = foreIndex;
        cell.back = backIndex;
    }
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
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        SetTextMatrix(r, c, value.toString());
        return;
    case Qt::ForegroundRole:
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

void FlexGrid::SetBackColor(const QColor& color)
{
    QPalette p = palette();
    SetAllGroups(p, QPalette::Base, color);
    setPalette(p);
}

void FlexGrid::SetForeColor(const QColor& color)
{
    QPalette p = palette();
    SetAllGroups(p, QPalette::Text, color);
    setPalette(p);
}

void FlexGrid::SetBackColorSel(const QColor& color)
{
    QPalette p = palette();
    SetAllGroups(p, QPalette::Highlight, color);
    setPalette(p);
}

void FlexGrid::SetForeColorSel(const QColor& color)
{
    QPalette p = palette();
    SetAllGroups(p, QPalette::HighlightedText, color);
    setPalette(p);
}

QColor FlexGrid::BackColorFixed() const
{
    return m_backColorFixed.value_or(palette().color(QPalette::Button));
}

void FlexGrid::SetBackColorFixed(const QColor& color)
{
    m_backColorFixed = color;
    viewport()->update();
    m_fixedView->viewport()->update();
}

QColor FlexGrid::ForeColorFixed() const
{
    return m_foreColorFixed.value_or(palette().color(QPalette::ButtonText));
}

void FlexGrid::SetForeColorFixed(const QColor& color)
{
    m_foreColorFixed = color;
    viewport()->update();
    m_fixedView->viewport()->update();
}

int FlexGrid::ColWidth(int c) const
{
    CheckCol(c);
    const int twips = m_colTwips[static_cast<size_t>(c)];
    return twips < 0 ? DefaultColWidth : twips;
}

void FlexGrid::SetColWidth(int c, int twips)
{
    CheckCol(c);
    if (twips < -1)
        throw std::invalid_argument("Invalid property value");
    m_colTwips[static_cast<size_t>(c)] = twips;
    ApplyColumn(c);
}

bool FlexGrid::ColHidden(int c) const
{
    CheckCol(c);
    return m_colHidden[static_cast<size_t>(c)] != 0;
}

void FlexGrid::SetColHidden(int c, bool hidden)
{
    CheckCol(c);
    m_colHidden[static_cast<size_t>(c)] = hidden ? 1 : 0;
    ApplyColumn(c);
}

void FlexGrid::ApplyColumn(int c)
{
    const int pixels = ToPixels(ColWidth(c));
    const bool hidden = ColHidden(c) || pixels == 0;
    setColumnHidden(c, hidden);
    m_fixedView->setColumnHidden(c, hidden);
    if (!hidden) {
        setColumnWidth(c, pixels);
        m_fixedView->setColumnWidth(c, pixels);
    }
}

std::optional<Qt::Alignment> FlexGrid::ColAlignment(int c) const
{
    CheckCol(c);
    return m_colAlign[static_cast<size_t>(c)];
}

void FlexGrid::SetColAlignment(int c, std::optional<Qt::Alignment> alignment)
{
    CheckCol(c);
    m_colAlign[static_cast<size_t>(c)] = alignment;
    viewport()->update();
    m_fixedView->viewport()->update();
}

Qt::Alignment FlexGrid::AlignmentOf(int c, const QString& text) const
{
    if (c >= 0 && c < Cols()) {
        if (const auto& a = m_colAlign[static_cast<size_t>(c)])
            return *a | Qt::AlignVCenter;
    }
    const bool number = !text.isEmpty() && text::StrictNumber(text).has_value();
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int FlexGrid::RowHeight(int r) const
{
    CheckRow(r);
    return rowHeight(r) * TwipsPerPixel;
}

void FlexGrid::SetRowHeight(int r, int twips)
{
    CheckRow(r);
    if (twips < 0)
        throw std::invalid_argument("Invalid property value");
    setRowHeight(r, ToPixels(twips));
}

void FlexGrid::SetRowHeightMin(int twips)
{
    const int pixels = ToPixels(twips);
    if (pixels > verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(pixels);
    for (int r = 0; r < Rows(); ++r) {
        if (rowHeight(r) < pixels)
            setRowHeight(r, pixels);
    }
}

QRect FlexGrid::CellRect(int r, int c) const
{
    CheckCell(r, c);
    return {ColPos(c) / TwipsPerPixel, RowPos(r) / TwipsPerPixel, columnWidth(c), rowHeight(r)};
}

int FlexGrid::ColPos(int c) const
{
    CheckCol(c);
    LayOutNow();
    return (viewport()->x() + columnViewportPosition(c)) * TwipsPerPixel;
}

int FlexGrid::RowPos(int r) const
{
    CheckRow(r);
    LayOutNow();
    const int y = r < m_fixedRows ? m_fixedView->rowViewportPosition(r) : rowViewportPosition(r);
    return (viewport()->y() + y) * TwipsPerPixel;
}

void FlexGrid::SetFormatString(const QString& format)
{
    m_formatString = format;
    // Text after ";" would caption the rows; the windows use only the column part.
    const QStringList captions = format.section(u';', 0, 0).split(u'|');
    SetCols(static_cast<int>(captions.size()));
    if (Rows() == 0)
        SetRows(1);
    for (int c = 0; c < Cols(); ++c) {
        QString caption = captions.at(c);
        std::optional<Qt::Alignment> alignment;
        if (caption.startsWith(u'<'))
            alignment = Qt::AlignLeft;
        else if (caption.startsWith(u'^'))
            alignment = Qt::AlignHCenter;
        else if (caption.startsWith(u'>'))
            alignment = Qt::AlignRight;
        if (alignment)
            caption.remove(0, 1);
        m_colAlign[static_cast<size_t>(c)] = alignment;
        SetTextMatrix(0, c, caption);
        m_colTwips[static_cast<size_t>(c)] = (TextWidth(font(), caption) + 8) * TwipsPerPixel;
        ApplyColumn(c);
    }
    viewport()->update();
}

int FlexGrid::TopRow() const
{
    LayOutNow();
    if (Rows() == 0)
        return 0;
    return std::min(verticalScrollBar()->value() + m_fixedRows, Rows() - 1);
}

void FlexGrid::SetTopRow(int r)
{
    CheckRow(r);
    LayOutNow();
    verticalScrollBar()->setValue(std::max(0, r - m_fixedRows));
}

bool FlexGrid::RowIsVisible(int r) const
{
    if (r < 0 || r >= Rows() || isRowHidden(r) || rowHeight(r) == 0)
        return false;
    if (r < m_fixedRows)
        return true;
    LayOutNow();
    const int top = rowViewportPosition(r);
    return top + rowHeight(r) > FixedHeight() && top < viewport()->height();
}

void FlexGrid::Clear()
{
    m_model->ClearCells();
}

void FlexGrid::AddItem(const QString& itemText, int index)
{
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw std::out_of_range(kOutOfRange);
    m_model->InsertRows(index, 1);
    const QStringList fields = itemText.split(u'\t');
    for (int c = 0; c < std::min(static_cast<int>(fields.size()), Cols()); ++c)
        SetTextMatrix(index, c, fields.at(c));
    PlaceFixedView();
}

void FlexGrid::RemoveItem(int r)
{
    if (r < m_fixedRows || r >= Rows())
        throw std::out_of_range(kOutOfRange);
    if (Rows() - m_fixedRows <= 1)
        throw std::runtime_error("Cannot remove last non-fixed row");
    m_model->RemoveRows(r, 1);
    PlaceFixedView();
}

void FlexGrid::EnsureOneDataRow()
{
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
    for (int c = 0; c < Cols(); ++c)
        FlexGridModel::Blank(m_model->At(r, c));
    if (Cols() > 0)
        m_model->Changed(r, 0, Cols() - 1);
}

void FlexGrid::SetSelectionMode(FlexSelection mode)
{
    switch (mode) {
    case flexSelectionByRow:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    case flexSelectionByColumn:
        setSelectionBehavior(QAbstractItemView::SelectColumns);
        break;
    case flexSelectionFree:
        setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    }
    const QModelIndex current = currentIndex();
    if (current.isValid())
        selectionModel()->select(current, selectionCommand(current));
}

void FlexGrid::SetRedraw(bool on)
{
    m_redraw = on;
    // While redraw is off the view hears of the cells of a list being filled all at once, when
    // it comes back on.
    m_model->SetQuiet(!on);
    setUpdatesEnabled(on);
}

void FlexGrid::LayOutNow() const
{
    // Sizes and scroll ranges catch up with new rows and columns before they are read.
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
}

int FlexGrid::FixedHeight() const
{
    int height = 0;
    for (int r = 0; r < std::min(m_fixedRows, Rows()); ++r) {
        if (!isRowHidden(r))
            height += rowHeight(r);
    }
    return height;
}

void FlexGrid::PlaceFixedView()
{
    const int height = std::min(FixedHeight(), viewport()->height());
    if (height <= 0 || Cols() == 0) {
        m_fixedView->hide();
        return;
    }
    const QRect area = viewport()->geometry();
    m_fixedView->setGeometry(area.x(), area.y(), area.width(), height);
    for (int r = 0; r < std::min(m_fixedRows, Rows()); ++r)
        m_fixedView->setRowHeight(r, rowHeight(r));
    m_fixedView->doItemsLayout();
    m_fixedView->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_fixedView->show();
    m_fixedView->raise();
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    PlaceFixedView();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.row() < m_fixedRows)
        return;
    // A data row must not end up under the fixed rows.
    QScrollBar* bar = verticalScrollBar();
    while (bar->value() > 0 && rowViewportPosition(index.row()) < FixedHeight())
        bar->setValue(bar->value() - 1);
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!next.isValid())
        return next;
    // The keys never take the current cell into the fixed rows or columns.
    int r = next.row();
    int c = next.column();
    if (r < m_fixedRows && Rows() > m_fixedRows)
        r = m_fixedRows;
    if (c < m_fixedCols && Cols() > m_fixedCols)
        c = m_fixedCols;
    return m_model->index(r, c);
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid()) {
        m_leaving = previous;
        emit LeaveCell();
        m_leaving = QModelIndex();
    }
    if (currentIndex().isValid())
        emit EnterCell();
    emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_mouseRow = rowAt(p.y());
    m_mouseCol = columnAt(p.x());
    m_pressed = event->button() == Qt::LeftButton;
    if (m_mouseRow < 0 || m_mouseCol < 0) {
        event->accept();
        return;
    }
    if (IsFixedCell(m_mouseRow, m_mouseCol)) {
        // The fixed column picks its row; the fixed rows leave the current cell alone.
        if (m_mouseRow >= m_fixedRows && m_fixedCols < Cols())
            setCurrentCell(m_mouseRow, std::max(m_fixedCols, Col()));
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        emit Click();
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_mouseRow = rowAt(p.y());
    m_mouseCol = columnAt(p.x());
    m_pressed = false; // no second Click after a double click
    if (m_mouseRow >= 0 && m_mouseCol >= 0 && !IsFixedCell(m_mouseRow, m_mouseCol))
        QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_mouseRow = rowAt(p.y());
    m_mouseCol = columnAt(p.x());
    if (event->buttons() != Qt::NoButton)
        QTableView::mouseMoveEvent(event);
    emit MouseMove();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    if (int keyCode = KeyCodeOf(*event); keyCode != 0) {
        emit KeyDown(keyCode, ShiftOf(event->modifiers()));
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    if (int keyAscii = KeyAsciiOf(*event); keyAscii != 0) {
        emit KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
    }
    // Enter belongs to the grid's own handlers; it does not go on to press a dialog's button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_fixedView->viewport())
        return QTableView::eventFilter(watched, event);
    // The fixed rows answer the mouse as part of the grid.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        m_mouseRow = m_fixedView->rowAt(p.y());
        m_mouseCol = m_fixedView->columnAt(p.x());
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = mouse->button() == Qt::LeftButton;
            setFocus(Qt::MouseFocusReason);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            m_pressed = false;
            if (mouse->button() == Qt::LeftButton)
                emit DblClick();
        } else {
            emit MouseMove();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_pressed && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressed = false;
            emit Click();
        }
        return true;
    case QEvent::Wheel:
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    default:
        return false;
    }
}

void TabLeavesGrid(FlexGrid& grid)
{
    grid.setTabKeyNavigation(false);
}

} // namespace ui
