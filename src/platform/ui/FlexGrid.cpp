#include "ui/FlexGrid.h"

#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/TextWidth.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {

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
    : QTableWidget(parent)
    , m_fixedView(new QTableView(this))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTableWidget::setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the scroll value is the top row
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setMouseTracking(true);
    setItemDelegate(new FlexGridDelegate(this));

    m_fixedView->setModel(model());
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

    SetCols(2);
    SetRows(2);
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

QTableWidgetItem* FlexGrid::CellItem(int r, int c)
{
    QTableWidgetItem* cell = item(r, c);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(r, c, cell);
    }
    return cell;
}

void FlexGrid::SetRows(int n)
{
    if (n < 0)
        throw std::out_of_range(kInvalidRow);
    m_fixedRows = std::min(m_fixedRows, n);
    setRowCount(n);
    PlaceFixedView();
}

void FlexGrid::SetCols(int n)
{
    if (n < 0)
        throw std::out_of_range(kInvalidCol);
    m_fixedCols = std::min(m_fixedCols, n);
    const int old = Cols();
    setColumnCount(n);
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
    const QTableWidgetItem* cell = item(r, c);
    return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& text)
{
    CheckCell(r, c);
    // While redraw is off the view hears of the whole grid when it comes back on, not of
    // every cell of a list being filled.
    const QSignalBlocker quiet(m_redraw ? nullptr : model());
    if (QTableWidgetItem* cell = item(r, c)) {
        if (cell->text() == text)
            return;
        cell->setText(text);
    } else if (!text.isEmpty()) {
        setItem(r, c, new QTableWidgetItem(text));
    } else {
        return;
    }
    if (!m_redraw)
        m_formatsPending = true;
}

QColor FlexGrid::CellBackColor(int r, int c) const
{
    CheckCell(r, c);
    const QTableWidgetItem* cell = item(r, c);
    const QVariant v = cell ? cell->data(Qt::BackgroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void FlexGrid::SetCellBackColor(int r, int c, const QColor& color)
{
    CheckCell(r, c);
    if (!color.isValid() && !item(r, c))
        return; // an empty cell has no colour to take away
    SetCellFormat(CellItem(r, c), Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::CellForeColor(int r, int c) const
{
    CheckCell(r, c);
    const QTableWidgetItem* cell = item(r, c);
    const QVariant v = cell ? cell->data(Qt::ForegroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void FlexGrid::SetCellForeColor(int r, int c, const QColor& color)
{
    CheckCell(r, c);
    if (!color.isValid() && !item(r, c))
        return; // an empty cell has no colour to take away
    SetCellFormat(CellItem(r, c), Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

// While redraw is off, colouring a list row by row would notify the view of every cell; the
// view hears of them all at once when redraw comes back on.
void FlexGrid::SetCellFormat(QTableWidgetItem* cell, int role, const QVariant& value)
{
    // Colouring a list paints most cells as they already are.
    if (cell->data(role) == value)
        return;
    if (m_redraw) {
        cell->setData(role, value);
        return;
    }
    const QSignalBlocker quiet(model());
    cell->setData(role, value);
    m_formatsPending = true;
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
    // One brush of each for the row: a brush made per cell is an allocation per cell.
    const QVariant foreValue = fore.isValid() ? QVariant(QBrush(fore)) : QVariant();
    const QVariant backValue = back.isValid() ? QVariant(QBrush(back)) : QVariant();
    // While redraw is off the view hears of the whole grid when it comes back on.
    const QSignalBlocker quiet(m_redraw ? nullptr : model());
    for (int c = fromCol; c < Cols(); ++c) {
        QTableWidgetItem* cell = item(r, c);
        if (!cell) {
            if (!fore.isValid() && !back.isValid())
                continue;
            cell = new QTableWidgetItem;
            setItem(r, c, cell);
        }
        if (cell->data(Qt::ForegroundRole) != foreValue)
            cell->setData(Qt::ForegroundRole, foreValue);
        if (cell->data(Qt::BackgroundRole) != backValue)
            cell->setData(Qt::BackgroundRole, backValue);
    }
    if (!m_redraw)
        m_formatsPending = true;
}

bool FlexGrid::CellFontBold(int r, int c) const
{
    CheckCell(r, c);
    const QTableWidgetItem* cell = item(r, c);
    return cell && cell->font().bold();
}

void FlexGrid::SetCellFontBold(int r, int c, bool bold)
{
    CheckCell(r, c);
    QTableWidgetItem* cell = CellItem(r, c);
    QFont f = cell->font();
    f.setBold(bold);
    cell->setFont(f);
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
    clearContents();
}

void FlexGrid::AddItem(const QString& itemText, int index)
{
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw std::out_of_range(kOutOfRange);
    insertRow(index);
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
    removeRow(r);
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
        delete takeItem(r, c);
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
    if (on && m_formatsPending) {
        m_formatsPending = false;
        if (rowCount() > 0 && columnCount() > 0)
            emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    }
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
    QTableWidget::updateGeometries();
    PlaceFixedView();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || index.row() < m_fixedRows)
        return;
    // A data row must not end up under the fixed rows.
    QScrollBar* bar = verticalScrollBar();
    while (bar->value() > 0 && rowViewportPosition(index.row()) < FixedHeight())
        bar->setValue(bar->value() - 1);
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!next.isValid())
        return next;
    // The keys never take the current cell into the fixed rows or columns.
    int r = next.row();
    int c = next.column();
    if (r < m_fixedRows && Rows() > m_fixedRows)
        r = m_fixedRows;
    if (c < m_fixedCols && Cols() > m_fixedCols)
        c = m_fixedCols;
    return model()->index(r, c);
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    if (previous.isValid()) {
        m_leaving = previous;
        emit LeaveCell();
        m_leaving = QModelIndex();
    }
    if (currentIndex().isValid())
        emit EnterCell();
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
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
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
        QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_mouseRow = rowAt(p.y());
    m_mouseCol = columnAt(p.x());
    if (event->buttons() != Qt::NoButton)
        QTableWidget::mouseMoveEvent(event);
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
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_fixedView->viewport())
        return QTableWidget::eventFilter(watched, event);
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

} // namespace ui
