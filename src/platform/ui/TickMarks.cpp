/*
 * Paints the tick letters of one grid column as box characters. DrawTickMarks sets a delegate on
 * the column, and the delegate changes only the style option of the cell being painted, so the
 * model's data stays as it was.
 */
#include "ui/TickMarks.h"

#include "ui/FlexGrid.h"

#include <QStyledItemDelegate>

namespace ui {

namespace {

class TickMarkDelegate : public QStyledItemDelegate
{
public:
    explicit TickMarkDelegate(FlexGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A tick column is most often the grid's fixed column: its colours stay the fixed ones.
        if (m_grid->IsFixedCell(index.row(), index.column())) {
            // A colour set on the cell itself wins over the fixed one.
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = m_grid->BackColorFixed();
            if (!index.data(Qt::ForegroundRole).isValid())
                option->palette.setColor(QPalette::Text, m_grid->ForeColorFixed());
            // Otherwise the style would paint the selection's colours over the fixed ones.
            option->state &= ~QStyle::State_Selected;
        }
        if (option->text != UntickedBox && option->text != TickedBox)
            return;
        option->text = option->text == TickedBox ? QString(QChar(0x2611)) : QString(QChar(0x2610));
        option->font.setPointSize(14);
        option->displayAlignment = Qt::AlignCenter;
    }

private:
    FlexGrid* m_grid;
};

} // namespace

void DrawTickMarks(FlexGrid& grid, int col)
{
    // A column that already has a delegate keeps it, so a repeated call changes nothing.
    if (grid.itemDelegateForColumn(col))
        return;
    grid.setItemDelegateForColumn(col, new TickMarkDelegate(&grid));
}

} // namespace ui
