#pragma once

#include <QString>

#include <source_location>

class QAbstractItemView;
class QWidget;

// The row a list offers when it opens from a box, whichever window draws it.
namespace ui {

// A list opened from typed text offers its first row, highlighted, for Enter to take; a list
// opened from an empty box chooses nothing: Enter takes no row until the user moves onto one.
void OfferFirstRow(QAbstractItemView& list, const QString& typed);

// Down in a picker's search box: the keys go into its list, on the row offered or chosen, else on
// its first row in sight (the arrow is the user moving onto it). False, the keys left where they
// are, when the list has no row (or only its one blank row).
bool KeysIntoList(QAbstractItemView& list);

// Whether a row of `list` is chosen (highlighted): the row Enter or a Select button takes.
bool RowChosen(const QAbstractItemView& list);

// The row chosen in `list`, or -1 when none is: what a counter shows or a button's enabling reads.
int ChosenRow(const QAbstractItemView& list);

// The row a take takes from `list` (Enter or a double-click on it, its window's Select, OK or
// Accept button, a command that acts on the row): the row chosen, or -1 when none is, and then
// the take takes nothing. Every take of a row goes through here; the record of a run holds each.
int TakenRow(const QAbstractItemView& list, std::source_location where = std::source_location::current());

// The keys after a look-up whose list was left with nothing chosen, for the box it was opened
// from: an empty box hands them on to the next field, so that Enter walks past an optional box
// and stores nothing in it; a box with text keeps them, so that a code that names nobody is
// mended where it was typed, never carried past its box.
void AfterNothingChosen(QWidget* box);

} // namespace ui
