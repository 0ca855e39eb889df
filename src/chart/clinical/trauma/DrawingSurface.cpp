/*
 * A fixed-size drawing area that keeps its picture in m_image. The drawing methods change that
 * image and ask for a repaint; paintEvent copies it to the screen and lays the line and shape
 * previews on top without storing them. Mouse and key input is not acted on here but sent out as
 * signals, with buttons and keys turned into number codes. Text labels are child widgets copied
 * from a hidden first label.
 */
#include "chart/clinical/trauma/DrawingSurface.h"

#include "ui/KeyFilter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace chart {

namespace {

QFont SurfaceFont(double points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

} // namespace

// Adds up the buttons held: left and right together give 1 + 2 = 3, none gives 0. Other buttons
// are ignored.
int ButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

DrawingSurface::DrawingSurface(const QSize& size, QWidget* parent)
    : QWidget(parent)
    , m_image(size, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    setFixedSize(size);
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt reports moves only while a button is held; with it, MouseMove also
    // comes with code 0.
    setMouseTracking(true);
    // Qt then does not clear the widget before painting, which works because the image covers it
    // fully.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The template of the text labels.
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblArr_0"));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(SurfaceFont(8.25));
    label->hide();
    // Puts the template at index 0, where LoadLabel expects it; `labels` must not be emptied.
    labels.append(label);
}

void DrawingSurface::SetBackgroundPicture(const QImage& picture)
{
    m_background = picture;
    // Wipes everything drawn so far, and leaves white where the new picture is smaller than the
    // surface.
    m_image.fill(Qt::white);
    QPainter p(&m_image);
    p.drawImage(QPointF(0, 0), picture);
    update();
}

void DrawingSurface::PaintPicture(const QImage& picture, const QRectF& target)
{
    QPainter p(&m_image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    update();
}

QPen DrawingSurface::Pen() const
{
    // Widths below 1 are raised to 1. The round caps let short lines drawn end to end look like
    // one stroke.
    QPen pen(m_drawColor, std::max(1, m_drawWidth));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void DrawingSurface::DrawLine(const QPointF& from, const QPointF& to)
{
    QPainter p(&m_image);
    p.setPen(Pen());
    p.drawLine(from, to);
    update();
}

void DrawingSurface::DrawEllipse(const QPointF& centre, double radius, double aspect)
{
    // `radius` is the longer half axis and `aspect` is height to width: radius 40 gives 20 by 40
    // at aspect 2, and 40 by 20 at aspect 0.5.
    const double rx = aspect > 1 ? radius / aspect : radius;
    const double ry = aspect > 1 ? radius : radius * aspect;
    QPainter p(&m_image);
    p.setPen(Pen());
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, rx, ry);
    update();
}

void DrawingSurface::PrintText(const QPointF& at, const QString& text)
{
    QPainter p(&m_image);
    p.setPen(m_drawColor);
    p.setFont(SurfaceFont(m_fontSize));
    const QFontMetricsF metrics(p.font());
    // Qt places text by its baseline, so the ascent is added to make `at` the top left corner.
    p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    update();
}

// Numbers the label by the list's size before it is added, so the first one after the template
// ends in _1. The label belongs to the surface and is returned still to be placed and shown by the
// caller.
QLabel* DrawingSurface::LoadLabel()
{
    const QLabel* tmpl = labels.first();
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("%1_%2").arg(objectName() == u"Picture2" ? QStringLiteral("lblArr1")
                                                                                 : QStringLiteral("lblArr"))
                             .arg(labels.size()));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(tmpl->font());
    label->setPalette(tmpl->palette());
    // A click on the label falls on the label, not on the surface.
    label->installEventFilter(this);
    labels.append(label);
    return label;
}

bool DrawingSurface::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // True stops the event, so a click on a label does not go on to the surface and start
        // drawing there.
        return labels.contains(static_cast<QLabel*>(watched));
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void DrawingSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The image goes first, since the previews must lie over it.
    p.drawImage(0, 0, m_image);
    if (linePreviewVisible) {
        p.setPen(QPen(linePreviewColor, linePreviewWidth));
        p.drawLine(linePreview);
    }
    if (shapePreviewVisible) {
        p.setPen(QPen(shapePreviewColor, shapePreviewWidth));
        p.setBrush(Qt::NoBrush);
        if (shapeKind == ShapeKind::Oval)
            p.drawEllipse(shapePreview);
        else
            p.drawRect(shapePreview);
    }
}

void DrawingSurface::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // Press and release report the one button that changed, a move the buttons held; at release
    // the button is no longer among those held.
    emit MouseDown(ButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(ButtonCode(event->buttons()), event->position().x(), event->position().y());
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(ButtonCode(event->button()), event->position().x(), event->position().y());
}

void DrawingSurface::keyPressEvent(QKeyEvent* event)
{
    const int ascii = ui::KeyAsciiOf(*event);
    // A key without a code goes to the base class, which lets the parent have it.
    if (ascii != 0)
        emit KeyPress(ascii);
    else
        QWidget::keyPressEvent(event);
}

} // namespace chart
