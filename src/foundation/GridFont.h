#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QWidget;

namespace foundation {

// A text that a grid column must show whole: the widest the column is expected to hold, at the
// column's width in twips, bold where the grid paints such cells bold.
struct GridText
{
    QString text;
    int twips = 0;
    bool bold = false;
};

// The room a grid cell leaves around its text, in pixels (the style's text margins and the
// grid line).
int GridCellPadding(const QWidget& grid);

// The largest size of `base`, never above it, at which every text fits its column whole,
// narrowing the letters before going below the size where that suffices. Nothing fits even at
// the smallest legible size: that size, narrowed.
QFont FitGridFont(const QFont& base, const QList<GridText>& texts, int padding);

// Gives the grid that font, with its own font as the base.
void ApplyGridFont(QWidget& grid, const QList<GridText>& texts);

} // namespace foundation
