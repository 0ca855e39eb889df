/*
 * Picks a font for a grid so that given sample texts fit their column widths. ApplyGridFont takes
 * the grid's font and cell padding, FitGridFont tries smaller and narrower variants, and Fits
 * measures each one.
 */
#include "foundation/GridFont.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <array>
#include <cmath>

namespace foundation {

namespace {

constexpr double kSmallestPoints = 7.0;
constexpr double kStep = 0.25;
constexpr std::array<int, 2> kStretches = {QFont::Unstretched, QFont::SemiCondensed};

bool Fits(const QFont& font, const QList<GridText>& texts, int padding)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plainMetrics(font);
    const QFontMetrics boldMetrics(bold);
    for (const GridText& t : texts) {
        // Column widths come in twips and text is measured in pixels; the padding comes off after
        // rounding.
        const int room = static_cast<int>(std::lround(t.twips / static_cast<double>(ui::TwipsPerPixel))) - padding;
        const QFontMetrics& metrics = t.bold ? boldMetrics : plainMetrics;
        if (metrics.horizontalAdvance(t.text) > room)
            return false;
    }
    return true;
}

} // namespace

int GridCellPadding(const QWidget& grid)
{
    // The item delegate keeps the focus-frame margin and one pixel on each side; the grid line
    // takes one more.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // A style margin of 2 makes margin 3, and 2 * 3 + 1 gives 7 pixels.
    return 2 * margin + 1;
}

QFont FitGridFont(const QFont& base, const QList<GridText>& texts, int padding)
{
    // pointSizeF() is -1 for a font sized in pixels; the search then starts at 9 points.
    const double start = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    QFont font = base;
    // Both widths are tried before each step down: 9 normal, 9 narrowed, 8.75 normal, and so on.
    // The first fit is therefore the largest.
    for (double points = start; points >= kSmallestPoints - 1e-9; points -= kStep) {
        for (const int stretch : kStretches) {
            font.setPointSizeF(points);
            font.setStretch(stretch);
            if (Fits(font, texts, padding))
                return font;
        }
    }
    // A base below 7 points skips the loop; the minimum keeps it from being enlarged.
    font.setPointSizeF(std::min(start, kSmallestPoints));
    font.setStretch(kStretches.back());
    return font;
}

void ApplyGridFont(QWidget& grid, const QList<GridText>& texts)
{
    grid.setFont(FitGridFont(grid.font(), texts, GridCellPadding(grid)));
}

} // namespace foundation
