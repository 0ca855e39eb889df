#include "ui/FlexGrid.h"

#include "ui/FlexGridModel.h"
#include "ui/KeyFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

// The grid's scrolling and its answers to the mouse and the keys.

namespace ui {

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

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    // A list chosen from by rows with no row current gets none of the view's own as the keys come
    // in (its first row, unlit, which the first arrow key would then move past): the first arrow
    // key moves onto the first row and lights it.
    if (selectionBehavior() == QAbstractItemView::SelectRows && !currentIndex().isValid() && selectionModel() &&
        !selectionModel()->hasSelection())
        setCurrentIndex(QModelIndex());
    QTableView::focusInEvent(event);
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

namespace {

class RowKeysFilter : public QObject
{
public:
    RowKeysFilter(FlexGrid& grid, std::function<void()> chosen)
        : QObject(&grid)
        , m_grid(grid)
        , m_chosen(std::move(chosen))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_grid || event->type() != QEvent::KeyPress || m_moving)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        if (!IsRowMoveKey(key->key()))
            return false;
        m_moving = true;
        QCoreApplication::sendEvent(&m_grid, event);
        m_moving = false;
        if (m_grid.CurrentRow() >= 1 && m_chosen)
            m_chosen();
        return true;
    }

private:
    FlexGrid& m_grid;
    std::function<void()> m_chosen;
    bool m_moving = false;
};

} // namespace

bool IsRowMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

void ChooseOnRowKeys(FlexGrid& grid, std::function<void()> chosen)
{
    grid.installEventFilter(new RowKeysFilter(grid, std::move(chosen)));
}

} // namespace ui
