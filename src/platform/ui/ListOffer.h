#pragma once

#include <QString>

class QAbstractItemView;

// The row a list offers when it opens from a box, whichever window draws it.
namespace ui {

// A list opened from typed text offers its first row, highlighted, for Enter to take; a list
// opened from an empty box chooses nothing: Enter takes no row until the user moves onto one.
void OfferFirstRow(QAbstractItemView& list, const QString& typed);

// Whether a row of `list` is chosen (highlighted): the row Enter or a Select button takes.
bool RowChosen(const QAbstractItemView& list);

} // namespace ui
