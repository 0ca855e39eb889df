#include "ui/ListOffer.h"

#include "ui/ChoiceRecord.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace ui {

namespace {

// The first row under the grid's fixed rows, or a plain list's first row.
int FirstDataRow(const QAbstractItemView& list)
{
    const auto* grid = qobject_cast<const FlexGrid*>(&list);
    return grid ? grid->FixedRows() : 0;
}

// What a box holds, whichever kind of box it is.
QString TextOf(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&box))
        return text->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&box))
        return combo->currentText();
    return {};
}

// `row` of the list made current and chosen (highlighted), in the column the list stands in.
void ChooseRow(QAbstractItemView& list, int row)
{
    const int column = list.currentIndex().isValid() ? list.currentIndex().column() : 0;
    auto* grid = qobject_cast<FlexGrid*>(&list);
    list.setCurrentIndex(list.model()->index(row, std::max(column, grid ? grid->FixedCols() : 0)));
    if (list.selectionBehavior() != QAbstractItemView::SelectRows && list.selectionModel())
        list.selectionModel()->select(list.currentIndex(), QItemSelectionModel::ClearAndSelect);
}

} // namespace

void OfferFirstRow(QAbstractItemView& list, const QString& typed)
{
    QAbstractItemModel* model = list.model();
    const int first = FirstDataRow(list);
    if (!model)
        return;
    // The box keeps what was typed until the user moves in the list.
    const QSignalBlocker quiet(list);
    if (!typed.trimmed().isEmpty() && model->rowCount() > first) {
        ChooseRow(list, first);
        return;
    }
    // No current cell either: the view would make one of the first row when the keys come to it.
    list.setCurrentIndex(QModelIndex());
    if (list.selectionModel())
        list.selectionModel()->clearSelection();
}

bool KeysIntoList(QAbstractItemView& list)
{
    const QAbstractItemModel* model = list.model();
    const int first = FirstDataRow(list);
    if (!model || model->rowCount() <= first)
        return false;
    // A list emptied to its one blank row has nothing to move onto.
    bool anything = model->rowCount() > first + 1;
    for (int c = 0; !anything && c < model->columnCount(); ++c)
        anything = !model->index(first, c).data().toString().trimmed().isEmpty();
    if (!anything)
        return false;
    if (!RowChosen(list)) {
        const auto* grid = qobject_cast<const FlexGrid*>(&list);
        const int shown = grid ? grid->TopRow() : list.indexAt(QPoint(1, 1)).row();
        ChooseRow(list, std::clamp(shown, first, model->rowCount() - 1));
    }
    list.scrollTo(list.currentIndex());
    list.setFocus(Qt::OtherFocusReason);
    return true;
}

bool RowChosen(const QAbstractItemView& list)
{
    const QModelIndex current = list.currentIndex();
    const QItemSelectionModel* selection = list.selectionModel();
    return current.isValid() && current.row() >= FirstDataRow(list) && selection &&
           (selection->isRowSelected(current.row(), QModelIndex()) || selection->isSelected(current));
}

int ChosenRow(const QAbstractItemView& list)
{
    return RowChosen(list) ? list.currentIndex().row() : -1;
}

int TakenRow(const QAbstractItemView& list, std::source_location where)
{
    const bool chosen = RowChosen(list);
    if (ChoicesWatched()) {
        Choice take;
        take.kind = Choice::Kind::Take;
        take.window = WindowName(&list);
        take.control = list.objectName();
        take.chosen = chosen;
        take.where = where;
        NoteChoice(take);
    }
    return chosen ? ChosenRow(list) : -1;
}

void AfterNothingChosen(QWidget* box)
{
    if (!box)
        return;
    if (TextOf(*box).trimmed().isEmpty() && FocusNextField(box))
        return;
    box->setFocus();
}

} // namespace ui
