#pragma once

#include <QImage>

namespace chart {

// The outline pictures of the trauma diagram, drawn here: front and back, left and right side
// (women's and men's), the head and the front-and-back pair of site RUF, and the single sheet of
// site QZ.
enum class Outline { WomenFront, WomenSide, MenFront, MenSide, RUFHead, RUFFrontBack, Brewick };

QImage OutlinePicture(Outline outline);

} // namespace chart
