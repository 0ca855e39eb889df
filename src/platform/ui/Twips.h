#pragma once

namespace ui {

// Sizes and positions taken over from the original's forms are in twips: 15 to a pixel.
constexpr int TwipsPerPixel = 15;

} // namespace ui
