#pragma once

#include <QString>
#include <QVariantList>

class QLineEdit;

namespace chart {

// The procedure forms of the main menu (consent to a treatment, the OPD minor procedure sheet)
// print on the chosen visit and name their procedure from the other-revenue list.

// Prints `file` from the program's report folder with the visit number first, then `more`,
// titled `caption`; tells to select a patient when there is no visit, since a form for nobody
// would print blank.
void PrintVisitForm(const QString& idNum, const QString& file, const QVariantList& more, const QString& caption);

// The other-revenue look-up of `section`, starting from `typed`; the item chosen goes into `box`
// by name.
void PickOtherRevenue(const QString& section, const QString& typed, QLineEdit* box);

} // namespace chart
