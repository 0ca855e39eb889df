/*
 * Draws simple line figures of the human body into a white image, one picture for each Outline
 * value. OutlinePicture prepares the image and pen, then places figures by centre and top through
 * the three helpers, which hold the shapes as fixed pixel offsets. The helpers set no pen or brush
 * of their own and rely on what OutlinePicture has set.
 */
#include "chart/clinical/trauma/BodyOutlines.h"

#include <QPainter>
#include <QPainterPath>

namespace chart {

namespace {

// The positions in OutlinePicture are fixed for this size: a figure with top 40 has its feet at 40
// + 470 = 510, within the 550.
constexpr int kWidth = 800;
constexpr int kHeight = 550;

// A standing figure seen from the front or back, centred on `cx`, 480 pixels tall from `top`.
void Figure(QPainter& p, double cx, double top, bool woman)
{
    p.drawEllipse(QPointF(cx, top + 35), 26, 33);                       // head
    // Ten pixels off centre the head's outline ends at about top + 65.5, so the neck lines start
    // at 66 to meet it.
    p.drawLine(QPointF(cx - 10, top + 66), QPointF(cx - 10, top + 80)); // neck
    p.drawLine(QPointF(cx + 10, top + 66), QPointF(cx + 10, top + 80));
    QPainterPath body;
    // Half widths, measured from `cx`: at 200 a woman's waist runs from 164 to 236, a man's from
    // 158 to 242.
    const double waist = woman ? 36 : 42;
    const double hip = woman ? 58 : 50;
    // One line down the left side, between the legs and up the right side in mirror image, so a
    // point moved on one side must be moved on the other. It is left open at the neck.
    body.moveTo(cx - 10, top + 80);
    body.lineTo(cx - 60, top + 95);                 // shoulder
    body.lineTo(cx - 95, top + 245);                // outer arm
    body.lineTo(cx - 82, top + 250);                // hand
    body.lineTo(cx - 58, top + 130);                // inner arm
    body.lineTo(cx - waist, top + 200);             // waist
    body.lineTo(cx - hip, top + 250);               // hip
    body.lineTo(cx - 30, top + 470);                // outer leg
    body.lineTo(cx - 6, top + 470);                 // foot
    body.lineTo(cx - 4, top + 285);                 // inner leg
    body.lineTo(cx + 4, top + 285);
    body.lineTo(cx + 6, top + 470);
    body.lineTo(cx + 30, top + 470);
    body.lineTo(cx + hip, top + 250);
    body.lineTo(cx + waist, top + 200);
    body.lineTo(cx + 58, top + 130);
    body.lineTo(cx + 82, top + 250);
    body.lineTo(cx + 95, top + 245);
    body.lineTo(cx + 60, top + 95);
    body.lineTo(cx + 10, top + 80);
    p.drawPath(body);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right: this one runs
    // from 20 to 160 degrees, over the top of the head.
    if (woman)
        p.drawArc(QRectF(cx - 30, top - 4, 60, 50), 20 * 16, 140 * 16); // hair line
}

// A standing figure seen from the side, facing right when `facing` is 1, left when -1.
void SideFigure(QPainter& p, double cx, double top, int facing, bool woman)
{
    // Mirrors each x offset: the nose line of a figure at 200 facing left runs from 186 to 170.
    const double f = facing;
    p.drawEllipse(QPointF(cx + 4 * f, top + 35), 24, 33);
    p.drawLine(QPointF(cx + 14 * f, top + 60), QPointF(cx + 30 * f, top + 52)); // nose line
    QPainterPath body;
    body.moveTo(cx - 8 * f, top + 68);
    body.lineTo(cx - 20 * f, top + 95);
    body.lineTo(cx - 24 * f, top + 200);
    body.lineTo(cx - (woman ? 32 : 26) * f, top + 260);
    body.lineTo(cx - 16 * f, top + 470);
    body.lineTo(cx + 26 * f, top + 470);
    body.lineTo(cx + 12 * f, top + 285);
    body.lineTo(cx + 24 * f, top + 240);
    body.lineTo(cx + (woman ? 30 : 24) * f, top + 120);
    body.lineTo(cx + 12 * f, top + 68);
    p.drawPath(body);
    p.drawLine(QPointF(cx - 4 * f, top + 100), QPointF(cx + 6 * f, top + 245)); // arm
}

void Head(QPainter& p, double cx, double cy, bool back)
{
    p.drawEllipse(QPointF(cx, cy), 90, 115);
    p.drawLine(QPointF(cx - 30, cy + 112), QPointF(cx - 30, cy + 160));
    p.drawLine(QPointF(cx + 30, cy + 112), QPointF(cx + 30, cy + 160));
    // The back of the head is only the contour and neck, without eyes, nose and mouth.
    if (back)
        return;
    p.drawEllipse(QPointF(cx - 32, cy - 20), 14, 8);
    p.drawEllipse(QPointF(cx + 32, cy - 20), 14, 8);
    p.drawLine(QPointF(cx, cy - 10), QPointF(cx - 8, cy + 25));
    p.drawArc(QRectF(cx - 30, cy + 35, 60, 30), 200 * 16, 140 * 16);
}

} // namespace

QImage OutlinePicture(Outline outline)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::NoBrush);
    switch (outline) {
    case Outline::WomenFront:
    case Outline::MenFront:
        // Both figures are the same drawing; only the captions tell front from back.
        Figure(p, 200, 40, outline == Outline::WomenFront);
        Figure(p, 600, 40, outline == Outline::WomenFront);
        p.drawText(QRectF(150, 10, 100, 20), Qt::AlignCenter, QStringLiteral("FRONT"));
        p.drawText(QRectF(550, 10, 100, 20), Qt::AlignCenter, QStringLiteral("BACK"));
        break;
    case Outline::WomenSide:
    case Outline::MenSide:
        SideFigure(p, 200, 40, -1, outline == Outline::WomenSide);
        SideFigure(p, 600, 40, 1, outline == Outline::WomenSide);
        p.drawText(QRectF(150, 10, 100, 20), Qt::AlignCenter, QStringLiteral("RIGHT"));
        p.drawText(QRectF(550, 10, 100, 20), Qt::AlignCenter, QStringLiteral("LEFT"));
        break;
    case Outline::RUFHead:
        Head(p, 200, 250, false);
        Head(p, 600, 250, true);
        break;
    case Outline::RUFFrontBack:
        Figure(p, 200, 40, false);
        Figure(p, 600, 40, false);
        break;
    case Outline::Brewick:
        // The front figures reach 95 pixels to each side, here 15 to 205 and 235 to 425, which
        // leaves the right part free for the side figures.
        Figure(p, 110, 40, false);
        Figure(p, 330, 40, false);
        SideFigure(p, 520, 40, -1, false);
        SideFigure(p, 700, 40, 1, false);
        break;
    }
    return image;
}

} // namespace chart
