#pragma once

#include <QString>

namespace ui {

class FlexGrid;

// The tick column of a list whose lines are ticked for a command: a cell holds "q" (an empty
// box) or "þ" (a ticked box), the two letters of the symbol font the lists were drawn with.
inline const QString UntickedBox = QStringLiteral("q");
inline const QString TickedBox = QString(QChar(0x00FE));

// Column `col` of the grid draws its marks as boxes, centred, 14 points, in each cell's own
// colour; the cells keep their letters.
void DrawTickMarks(FlexGrid& grid, int col);

} // namespace ui
