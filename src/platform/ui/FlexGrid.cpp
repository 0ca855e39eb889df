/*
 * Builds a grid with fixed header rows and sizes in twips on top of QTableView. Two views share
 * one model: the table itself, which scrolls, and an overlay, m_fixedView, laid over its top to
 * keep the fixed rows in sight. Column settings are stored in per-column vectors, and ApplyColumn
 * passes widths and hiding on to both views. While redraw is off, column and overlay changes are
 * only marked as due; SetRedraw(true) carries them out, and so does LayOutNow, which the position
 * and scroll methods call before they read a position.
 */
#include "ui/FlexGrid.h"

#include "text/Convert.h"
#include "ui/ChoiceRecord.h"
#include "ui/FlexGridModel.h"
#include "ui/KeyFilter.h"
#include "ui/TextWidth.h"

#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <memory>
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
    // The base call has to come first: it fills option with the model's text and colours, which
    // the steps after it read and override. A colour or alignment that the cell itself carries in
    // the model wins over the fixed colours and the column alignment.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->IsFixedCell(index.row(), index.column())) {
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = m_grid->BackColorFixed();
            if (!index.data(Qt::ForegroundRole).isValid())
                option->palette.setColor(QPalette::Text, m_grid->ForeColorFixed());
            // Without this a fixed cell in a selected row would be painted with the selection
            // highlight.
            option->state &= ~QStyle::State_Selected;
        }
        if (!index.data(Qt::TextAlignmentRole).isValid())
            option->displayAlignment = m_grid->AlignmentOf(index.column(), option->text);
    }

private:
    FlexGrid* m_grid;
};

namespace {

// Rounds to the nearest pixel; the division is done in double because an integer division would
// cut the fraction off.
int ToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(TwipsPerPixel)));
}

// Covers the active and the inactive window, so a selection keeps its colour when the window loses
// focus; the Disabled group keeps its own.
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
    // A minimum of 1 pixel lets narrow columns and low rows keep the size asked for instead of
    // being held to the style's larger minimum.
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
    // A view does not take ownership of its delegate, so each of the two gets the grid as parent
    // and is deleted with it.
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
    // The keys stay with the table: the overlay takes no focus, edits nothing and selects nothing.
    m_fixedView->setFocusPolicy(Qt::NoFocus);
    m_fixedView->setWordWrap(false);
    m_fixedView->setTextElideMode(Qt::ElideNone);
    m_fixedView->setMouseTracking(true);
    m_fixedView->viewport()->installEventFilter(this);

    // The overlay follows the table sideways only; vertically it has to stay on the top rows, so
    // the vertical bar below just reports the scroll.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_fixedView->horizontalScrollBar()->setValue(value);
        emit Scroll();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        m_fixedView->setColumnWidth(c, size);
    });
    // The overlay is as high as the fixed rows together, so a resized data row does not concern
    // it.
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

    // Going through the setters sizes the per-column vectors along with the model; ColWidth and
    // AlignmentOf index them by column.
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
    // The fixed rows shrink with the grid and do not come back by themselves: with 1 fixed row,
    // SetRows(0) followed by SetRows(5) leaves none fixed until SetFixedRows is called again.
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
    m_colDue.resize(m_colTwips.size());
    // -1 stands for the default width. Going from 3 columns to 5, entries 3 and 4 get -1 and the
    // loop below applies just these two; on a shrink the loop does not run.
    m_colTwips.resize(static_cast<size_t>(n), -1);
    m_colHidden.resize(static_cast<size_t>(n), 0);
    m_colDue.resize(static_cast<size_t>(n), 0);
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

// The overlay holds rows only, so a change of the fixed columns needs both views repainted but
// nothing placed.
void FlexGrid::SetFixedCols(int n)
{
    if (n < 0 || n > Cols())
        throw std::out_of_range(kInvalidCol);
    m_fixedCols = n;
    viewport()->update();
    m_fixedView->viewport()->update();
}

// While m_leaving holds a cell, that cell counts as the current one, whatever index the view
// itself reports. -1 means that no cell is current.
int FlexGrid::CurrentRow() const
{
    if (m_leaving.isValid())
        return m_leaving.row();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Falls back to the first data row: with 1 fixed row that is row 1 of 2, row 0 when only the
// header is there, and -1 in a grid without rows. Unlike Row, it records nothing.
int FlexGrid::PlacedRow() const
{
    const int current = CurrentRow();
    return current >= 0 ? current : std::min(m_fixedRows, Rows() - 1);
}

// The record is a side effect, built only while choices are watched; the row returned is that of
// PlacedRow, chosen or not.
int FlexGrid::Row(std::source_location where) const
{
    const int row = PlacedRow();
    // A data row nobody chose: none is current, or the one current is not lit (the view makes the
    // first row current, unlit, as the keys come into a list nobody moved in).
    const bool chosen =
        m_leaving.isValid() || row < m_fixedRows ||
        (currentIndex().isValid() && selectionModel() &&
         (selectionModel()->isRowSelected(row, QModelIndex()) || selectionModel()->isSelected(currentIndex())));
    if (!chosen && ChoicesWatched()) {
        Choice read;
        read.kind = Choice::Kind::RowNobodyChose;
        read.window = WindowName(this);
        read.control = objectName();
        read.where = where;
        NoteChoice(read);
    }
    return row;
}

// Falls back to the first column that is not fixed, held within the grid. Without columns the
// result is -1, which SetRow raises to 0.
int FlexGrid::Col() const
{
    if (m_leaving.isValid())
        return m_leaving.column();
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column();
    return std::min(m_fixedCols, Cols() - 1);
}

// Checks nothing itself: SetRow and SetCol check the part they change and take the other part from
// the present position.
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
    // Uses PlacedRow and not Row, so that moving to a column is not recorded as reading a row
    // nobody chose.
    setCurrentCell(std::max(PlacedRow(), 0), c);
}

QString FlexGrid::Text() const
{
    return TextMatrix(Row(), Col());
}

void FlexGrid::SetText(const QString& text)
{
    SetTextMatrix(Row(), Col(), text);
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

// Until a colour is set, the palette's button colour is looked up at each call, so a change of
// palette is followed.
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

// Returns the width as it was set, not as drawn, and also for a hidden column.
int FlexGrid::ColWidth(int c) const
{
    CheckCol(c);
    const int twips = m_colTwips[static_cast<size_t>(c)];
    return twips < 0 ? DefaultColWidth : twips;
}

// -1 goes back to the default width and 0 takes the column out of sight; anything below -1 throws.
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

// The stored width is left alone, so a column shown again comes back as wide as it was set.
void FlexGrid::SetColHidden(int c, bool hidden)
{
    CheckCol(c);
    m_colHidden[static_cast<size_t>(c)] = hidden ? 1 : 0;
    ApplyColumn(c);
}

void FlexGrid::ApplyColumn(int c)
{
    // While redraw is off the views hear only of where a column ends up: a list laid out again
    // sets its caption widths and then its own.
    if (!m_redraw) {
        m_colDue[static_cast<size_t>(c)] = 1;
        m_columnsDue = true;
        return;
    }
    ApplyColumnNow(c);
}

void FlexGrid::ApplyDueColumns()
{
    if (!m_columnsDue)
        return;
    // Cleared before the loop, because resizing emits signals whose handlers may ask for a
    // position and so come back here through LayOutNow; that inner call then returns at once.
    m_columnsDue = false;
    for (int c = 0; c < Cols(); ++c) {
        if (m_colDue[static_cast<size_t>(c)]) {
            m_colDue[static_cast<size_t>(c)] = 0;
            ApplyColumnNow(c);
        }
    }
}

void FlexGrid::ApplyColumnNow(int c)
{
    const int pixels = ToPixels(ColWidth(c));
    // A width that rounds to 0 pixels hides the column as well; a later, wider setting shows it
    // again unless SetColHidden keeps it hidden.
    const bool hidden = ColHidden(c) || pixels == 0;
    // A list laid out again at every load sets most columns as they already are: the views are
    // told only of what changes.
    for (QTableView* view : {static_cast<QTableView*>(this), m_fixedView}) {
        // The column is shown before it is measured: Qt reports a width of 0 for a hidden column,
        // so the comparison of widths needs this order.
        if (view->isColumnHidden(c) != hidden)
            view->setColumnHidden(c, hidden);
        if (!hidden && view->columnWidth(c) != pixels)
            view->setColumnWidth(c, pixels);
    }
}

std::optional<Qt::Alignment> FlexGrid::ColAlignment(int c) const
{
    CheckCol(c);
    return m_colAlign[static_cast<size_t>(c)];
}

// An empty alignment puts the column back to alignment by content.
void FlexGrid::SetColAlignment(int c, std::optional<Qt::Alignment> alignment)
{
    CheckCol(c);
    m_colAlign[static_cast<size_t>(c)] = alignment;
    viewport()->update();
    m_fixedView->viewport()->update();
}

// The column's own alignment comes first, then the content: a text that StrictNumber accepts goes
// right, other texts and an empty one go left. A column outside the grid is judged by content
// instead of throwing.
Qt::Alignment FlexGrid::AlignmentOf(int c, const QString& text) const
{
    if (c >= 0 && c < Cols()) {
        if (const auto& a = m_colAlign[static_cast<size_t>(c)])
            return *a | Qt::AlignVCenter;
    }
    const bool number = !text.isEmpty() && text::StrictNumber(text).has_value();
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Computed from the pixels drawn, so after SetRowHeight it can differ from the twips given by the
// rounding, whereas ColWidth returns the stored twips.
int FlexGrid::RowHeight(int r) const
{
    CheckRow(r);
    return rowHeight(r) * TwipsPerPixel;
}

// Unlike SetColWidth this knows no -1 for a default height; a negative value throws.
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
    // Raising the default lets rows added later start at the minimum too; the loop below sees to
    // the rows already there. The minimum is not stored, so SetRowHeight can still go below it.
    if (pixels > verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(pixels);
    for (int r = 0; r < Rows(); ++r) {
        if (rowHeight(r) < pixels)
            setRowHeight(r, pixels);
    }
}

// The result is in pixels relative to the grid, not to its viewport, whose offset ColPos and
// RowPos have already added. Both return whole pixels times TwipsPerPixel, so the division loses
// nothing.
QRect FlexGrid::CellRect(int r, int c) const
{
    CheckCell(r, c);
    LayOutNow();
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
    // The table may have scrolled its own copy of a fixed row out of sight, so the position is
    // asked of the overlay, which starts at the same corner as the viewport.
    const int y = r < m_fixedRows ? m_fixedView->rowViewportPosition(r) : rowViewportPosition(r);
    return (viewport()->y() + y) * TwipsPerPixel;
}

// Sets the number of columns, captions, alignments and widths at once. "<Code|>Amount" gives 2
// columns: "Code" aligned left and "Amount" aligned right, both written into row 0. Only one
// leading mark is removed, and a caption without one clears the column's earlier alignment.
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
        // The caption's width plus 8 pixels, turned into twips because that is the stored unit; it
        // replaces a width set earlier.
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
    // The overlay covers as many rows as are fixed, so the first row seen below it lies that much
    // further down: with 1 fixed row and the scroll bar at 3, row 3 is covered and the top row is
    // 4.
    return std::min(verticalScrollBar()->value() + m_fixedRows, Rows() - 1);
}

void FlexGrid::SetTopRow(int r)
{
    CheckRow(r);
    LayOutNow();
    // The reverse of TopRow: row 4 with 1 fixed row scrolls to 3. A fixed row scrolls to 0, and
    // the scroll bar stops at its maximum, so a row near the end may not reach the top.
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
    // A row partly in sight counts as visible. With 20 pixels of fixed rows, a 20-pixel row at
    // position 0 is fully covered (20 > 20 is false), while at position 1 its last pixel shows.
    return top + rowHeight(r) > FixedHeight() && top < viewport()->height();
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
    // The selection made under the old mode keeps its shape, so the current cell is selected again
    // to light its row, column or cell as the new mode asks.
    const QModelIndex current = currentIndex();
    if (current.isValid())
        selectionModel()->select(current, selectionCommand(current));
}

void FlexGrid::SetRedraw(bool on)
{
    m_redraw = on;
    if (on)
        ApplyDueColumns();
    // While redraw is off the view hears of the cells of a list being filled all at once, when
    // it comes back on.
    m_model->SetQuiet(!on);
    setUpdatesEnabled(on);
    // Placed last, because the overlay copies row heights and the total column width, which must
    // first include what changed while redraw was off.
    if (on && m_fixedViewDue)
        PlaceFixedViewNow();
}

void FlexGrid::LayOutNow() const
{
    // Sizes and scroll ranges catch up with new rows and columns before they are read.
    auto* self = const_cast<FlexGrid*>(this);
    // Due column widths enter the layout, and the overlay copies its result, hence this order. It
    // also runs while redraw is off, so reading a position during a fill carries out the deferred
    // work early.
    self->ApplyDueColumns();
    self->executeDelayedItemsLayout();
    if (m_fixedViewDue)
        self->PlaceFixedViewNow();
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
    if (!m_redraw) {
        m_fixedViewDue = true;
        return;
    }
    PlaceFixedViewNow();
}

void FlexGrid::PlaceFixedViewNow()
{
    m_fixedViewDue = false;
    // In a grid lower than its fixed rows the overlay is cut at the viewport's edge, so it does
    // not cover the scroll bar or the frame.
    const int height = std::min(FixedHeight(), viewport()->height());
    if (height <= 0 || Cols() == 0) {
        m_fixedView->hide();
        // Forgetting the placement makes the next call that has fixed rows to show lay the overlay
        // out afresh.
        m_placed.reset();
        return;
    }
    const QRect area = viewport()->geometry();
    const FixedPlacement placement{
        QRect(area.x(), area.y(), area.width(), height), Cols(), horizontalHeader()->length()};
    const int fixedRows = std::min(m_fixedRows, Rows());
    bool same = m_placed == placement && !m_fixedView->isHidden() && m_fixedView->geometry() == placement.geometry;
    // The placement knows only the total height, so the rows are compared one by one: heights of
    // 20 and 30 changed to 30 and 20 still add up to 50.
    for (int r = 0; same && r < fixedRows; ++r)
        same = m_fixedView->rowHeight(r) == rowHeight(r);
    // A list emptied and filled again leaves the fixed rows where they were: their view is laid
    // out again only when its place, its rows or its columns change.
    if (!same) {
        m_fixedView->setGeometry(placement.geometry);
        for (int r = 0; r < fixedRows; ++r)
            m_fixedView->setRowHeight(r, rowHeight(r));
        m_fixedView->doItemsLayout();
        m_placed = placement;
    }
    // Done even when the layout was kept, since the table may have been scrolled sideways in the
    // meantime.
    m_fixedView->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_fixedView->show();
    m_fixedView->raise();
}

} // namespace ui
