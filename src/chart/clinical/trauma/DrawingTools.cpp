/*
 * Turns the mouse, key and timer events of two drawing surfaces into strokes, shapes and typed
 * text. Tool, colour, pen size and the open text label are held once and shared by both surfaces,
 * so every choice is pushed to both. Pencil and eraser paint into the image while the mouse moves;
 * line, rectangle and oval live as a preview from press to release and are painted only then; text
 * lives in a label until a later release or CommitText prints it. Reset has to run before the
 * first event, because the constructor leaves the tool empty.
 */
#include "chart/clinical/trauma/DrawingTools.h"

#include "chart/clinical/trauma/DrawingSurface.h"
#include "text/Convert.h"

#include <QApplication>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace chart {

namespace {

// One chooser serves every DrawingTools object. While it is empty, ChooseDrawingColor opens the
// standard colour dialog.
DrawingTools::ColorChooser& Chooser()
{
    static DrawingTools::ColorChooser chooser;
    return chooser;
}

// The three cursor pictures, 32 by 32.
QCursor PencilCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(12, 24), QPointF(14, 17), QPointF(26, 5), QPointF(31, 10), QPointF(19, 22)}));
    p.drawLine(QPointF(14, 17), QPointF(19, 22));
    // The hot spot is the pencil's tip, the first point of the polygon, so strokes start where the
    // tip stands.
    return QCursor(pixmap, 12, 24);
}

QCursor EraserCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(240, 150, 170));
    p.drawPolygon(QPolygonF({QPointF(8, 21), QPointF(18, 11), QPointF(26, 19), QPointF(16, 29)}));
    // The hot spot is the left corner of the eraser, not its middle.
    return QCursor(pixmap, 8, 21);
}

QCursor TextCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(0, 0, 6, 6);
    p.drawLine(0, 0, 5, 0);
    p.drawLine(0, 0, 0, 5);
    p.drawLine(12, 8, 26, 8);
    p.drawLine(19, 8, 19, 28);
    // The hot spot is the arrow's tip in the corner, which is where the label's top-left corner
    // will be placed.
    return QCursor(pixmap, 0, 0);
}

int RoundToPixel(double v)
{
    return static_cast<int>(text::RoundHalfEven(v));
}

} // namespace

QColor EraserColor()
{
    return QApplication::palette().color(QPalette::HighlightedText);
}

// Cell X from, X to, Y from, Y to, marker left, top, font size, the button's point.
const std::array<DrawingTools::PenSize, 8> DrawingTools::PenSizes{{
    {120, 360, 180, 420, 50, 180, 8.25, 359, 359},
    {390, 630, 180, 420, 320, 180, 10.25, 629, 359},
    {660, 900, 180, 420, 590, 180, 12.25, 899, 359},
    {930, 1170, 180, 420, 860, 180, 14.25, 1169, 359},
    {120, 360, 450, 750, 50, 450, 16.25, 121, 749},
    {390, 630, 450, 750, 320, 450, 18.25, 391, 749},
    {660, 900, 450, 750, 590, 450, 20.25, 661, 749},
    {930, 1170, 450, 750, 860, 450, 24.25, 931, 749},
}};

void DrawingTools::SetColorChooser(ColorChooser chooser)
{
    Chooser() = std::move(chooser);
}

// The surfaces, the frame and the marker are held by reference and must outlive this object. The
// signals are connected here once, so a later Reset changes values but never wiring.
DrawingTools::DrawingTools(DrawingSurface& frontBack, DrawingSurface& side, QFrame& dotFrame, QLabel& dotMarker,
                           ReleaseHook onRelease, QObject* parent)
    : QObject(parent)
    , m_front(frontBack)
    , m_side(side)
    , m_dotFrame(dotFrame)
    , m_dotMarker(dotMarker)
    , m_onRelease(std::move(onRelease))
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The caret blinks twice a second in each state change, and the timer runs all the time;
    // Timer1_Timer returns at once when no text is open.
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &DrawingTools::Timer1_Timer);
    // The index is captured by value, so each handler knows its surface: 0 for front and back, 1
    // for side.
    for (int s = 0; s < 2; ++s) {
        DrawingSurface& surface = Surface(s);
        connect(&surface, &DrawingSurface::MouseDown, this,
                [this, s](int b, double x, double y) { SurfaceMouseDown(s, b, x, y); });
        connect(&surface, &DrawingSurface::MouseMove, this,
                [this, s](int b, double x, double y) { SurfaceMouseMove(s, b, x, y); });
        connect(&surface, &DrawingSurface::MouseUp, this,
                [this, s](int b, double x, double y) { SurfaceMouseUp(s, b, x, y); });
        // Keys carry no surface index, because at most one label is active across both surfaces.
        connect(&surface, &DrawingSurface::KeyPress, this, &DrawingTools::SurfaceKeyPress);
    }
    m_timer->start();
}

// Index, width and font size have to agree: index 1 means width 2 and font size 10.25 of the
// second cell. The swatch and the colour held for the dialog keep their values.
void DrawingTools::Reset()
{
    m_tool = QStringLiteral("Pencil");
    m_color = QColor(0, 0, 0);
    m_penWidth = 2;
    m_penSizeIndex = 1;
    m_textFontSize = 10.25;
    m_activeText = nullptr;
    m_lastX = m_lastY = 0;
    m_dragStartX = m_dragStartY = 0;
    m_dotColors.fill(QColor(0, 0, 0));
    // Twips become pixels by dividing by 15 in whole numbers: 320 / 15 gives 21 and 180 / 15 gives
    // 12.
    m_dotMarker.move(PenSizes[1].markerLeft / 15, PenSizes[1].markerTop / 15);
    for (int s = 0; s < 2; ++s) {
        Surface(s).linePreviewWidth = 2;
        Surface(s).shapePreviewWidth = 1;
        Surface(s).SetDrawWidth(m_penWidth);
    }
    emit PickerChanged();
    // Comes last because selecting the pencil pushes m_color to the surfaces, so the colour must
    // already be set.
    btnPencil1_Click();
}

void DrawingTools::ApplyToSurfaces(const QColor& drawColor, bool defaultPointer)
{
    for (int s = 0; s < 2; ++s) {
        Surface(s).SetDrawColor(drawColor);
        if (defaultPointer)
            Surface(s).SetPointer(QCursor(Qt::ArrowCursor));
    }
}

// The eraser only changes the colour of the surfaces and leaves m_color alone, so going back to
// the pencil brings the chosen colour back. A text still open is not closed by a change of tool;
// its keys and caret just rest until Text is selected again.
void DrawingTools::SelectTool(const QString& tool)
{
    m_tool = tool;
    const bool eraser = tool == u"Eraser";
    ApplyToSurfaces(eraser ? EraserColor() : m_color, false);
    QCursor cursor(Qt::ArrowCursor);
    if (tool == u"Pencil")
        cursor = PencilCursor();
    else if (eraser)
        cursor = EraserCursor();
    else if (tool == u"Text")
        cursor = TextCursor();
    for (int s = 0; s < 2; ++s)
        Surface(s).SetPointer(cursor);
}

// Undoes what a colour choice did to the pointer, and gives the eraser its own colour back, so
// that choosing red while erasing does not make the eraser paint red. Line and Rectangle need
// nothing more: they use the arrow and already have the new colour.
void DrawingTools::ReapplyTool(bool withOval)
{
    if (m_tool == u"Pencil" || m_tool == u"Eraser" || m_tool == u"Text" || (withOval && m_tool == u"Oval"))
        SelectTool(m_tool);
}

// The dialog's colour and the swatch stay as they were; only ChooseDrawingColor changes them.
void DrawingTools::ChooseFixedColor(const QColor& color)
{
    m_color = color;
    ApplyToSurfaces(m_color, true);
    ReapplyTool(false);
}

void DrawingTools::ChooseDrawingColor()
{
    const QColor chosen = Chooser() ? Chooser()(m_dialogColor) : QColorDialog::getColor(m_dialogColor);
    // A cancelled dialog keeps the colour it held.
    m_dialogColor = chosen.isValid() ? chosen : m_dialogColor;
    // The drawing colour takes the colour the dialog holds, whether it was picked just now or kept
    // from before.
    m_color = m_dialogColor;
    m_swatch = m_dialogColor;
    emit PickerChanged();
    ApplyToSurfaces(m_color, true);
    ReapplyTool(true);
}

// Goes through the same path as a mouse click, with a point that lies inside the cell: for index 0
// the point (359, 359) is within 120 to 359 and 180 to 419. Other indexes are ignored.
void DrawingTools::cmdDot_Click(int index)
{
    if (index >= 0 && index < static_cast<int>(PenSizes.size()))
        FraOptDot_MouseDown(1, PenSizes[index].clickX, PenSizes[index].clickY);
}

// A left press outside the cells keeps the size and only marks its dot white again. For example
// (400, 500) falls in cell 5, which gives width 6, font size 18.25 and the marker at pixel (21,
// 30).
void DrawingTools::FraOptDot_MouseDown(int button, int x, int y)
{
    m_dotColors.fill(QColor(0, 0, 0));
    if (button == 1) {
        for (int i = 0; i < static_cast<int>(PenSizes.size()); ++i) {
            const PenSize& cell = PenSizes[i];
            // The upper bounds are excluded, and the gaps between cells, such as X 360 to 389,
            // belong to no size.
            if (x >= cell.x0 && x < cell.x1 && y >= cell.y0 && y < cell.y1) {
                m_penSizeIndex = i;
                m_dotMarker.move(cell.markerLeft / 15, cell.markerTop / 15);
                m_textFontSize = cell.fontSize;
                for (int s = 0; s < 2; ++s) {
                    Surface(s).linePreviewWidth = i + 1;
                    Surface(s).shapePreviewWidth = i + 1;
                    Surface(s).SetFontSize(m_textFontSize);
                }
                break;
            }
        }
        m_dotColors[m_penSizeIndex] = QColor(255, 255, 255);
        m_penWidth = m_penSizeIndex + 1;
        for (int s = 0; s < 2; ++s)
            Surface(s).SetDrawWidth(m_penWidth);
    }
    emit PickerChanged();
}

// Pencil and eraser start nothing here: their first stroke begins at the last position a move
// reported.
void DrawingTools::SurfaceMouseDown(int s, int, double x, double y)
{
    DrawingSurface& surface = Surface(s);
    if (m_tool == u"Line") {
        surface.linePreview = QLineF(x, y, x, y);
        surface.linePreviewVisible = true;
    } else if (m_tool == u"Rectangle" || m_tool == u"Oval") {
        surface.shapeKind = m_tool == u"Oval" ? DrawingSurface::ShapeKind::Oval : DrawingSurface::ShapeKind::Rectangle;
        surface.shapePreview = QRectF(RoundToPixel(x), RoundToPixel(y), 0, 0);
        // The start is the rounded corner, so the final shape begins at the same pixel as its
        // preview.
        m_dragStartX = surface.shapePreview.left();
        m_dragStartY = surface.shapePreview.top();
        surface.shapePreviewVisible = true;
    }
    surface.RefreshPreviews();
}

// The value 1 means the left button alone; with other buttons held nothing is drawn.
void DrawingTools::SurfaceMouseMove(int s, int buttons, double x, double y)
{
    DrawingSurface& surface = Surface(s);
    if (m_tool == u"Pencil" || m_tool == u"Eraser") {
        if (buttons == 1) {
            surface.SetDrawWidth(m_penWidth);
            surface.DrawLine(QPointF(x, y), QPointF(m_lastX, m_lastY));
        }
        // Kept on moves without a button too, so that a stroke starts at the pointer and not at
        // the end of the previous stroke.
        m_lastX = x;
        m_lastY = y;
    } else if (m_tool == u"Line" && buttons == 1) {
        surface.linePreviewColor = m_color;
        surface.linePreview.setP2(QPointF(x, y));
        surface.RefreshPreviews();
    } else if ((m_tool == u"Rectangle" || m_tool == u"Oval") && buttons == 1) {
        surface.shapePreviewColor = m_color;
        // Keeps width and height positive in any drag direction: from (100, 100) to (60, 130)
        // gives left 60, top 100, width 40, height 30.
        surface.shapePreview = QRectF(RoundToPixel(std::min(x, m_dragStartX)), RoundToPixel(std::min(y, m_dragStartY)),
                                      RoundToPixel(std::abs(x - m_dragStartX)),
                                      RoundToPixel(std::abs(y - m_dragStartY)));
        surface.RefreshPreviews();
    }
}

void DrawingTools::SurfaceMouseUp(int s, int button, double x, double y)
{
    // Runs for every button and tool, before anything is painted, so the owner hears of plain
    // clicks as well.
    if (m_onRelease)
        m_onRelease(s);
    DrawingSurface& surface = Surface(s);
    if (m_tool == u"Line" && button == 1) {
        surface.SetDrawWidth(m_penWidth);
        // The end point is that of the last move with the left button, not the release position.
        surface.DrawLine(surface.linePreview.p1(), surface.linePreview.p2());
        surface.linePreviewVisible = false;
    } else if (m_tool == u"Rectangle" && button == 1) {
        surface.SetDrawWidth(m_penWidth);
        const QPointF a(m_dragStartX, m_dragStartY);
        surface.DrawLine(a, QPointF(x, m_dragStartY));
        surface.DrawLine(QPointF(x, m_dragStartY), QPointF(x, y));
        surface.DrawLine(QPointF(x, y), QPointF(m_dragStartX, y));
        surface.DrawLine(QPointF(m_dragStartX, y), a);
        surface.shapePreviewVisible = false;
    } else if (m_tool == u"Oval" && button == 1) {
        surface.SetDrawWidth(m_penWidth);
        // The size comes from the last preview. A drag from (100, 100) to (180, 140) has width 80
        // and height 40, so aspect 0.5, centre (140, 120) and radius 40, half the width; above
        // aspect 1 half the height is the radius.
        const double w = surface.shapePreview.width();
        const double h = surface.shapePreview.height();
        // A preview without width has no aspect: nothing is drawn, the preview still goes.
        if (w > 0) {
            const double aspect = h / w;
            const double cx = RoundToPixel(x > m_dragStartX ? x - w / 2 : m_dragStartX - w / 2);
            const double cy = RoundToPixel(y > m_dragStartY ? y - h / 2 : m_dragStartY - h / 2);
            surface.DrawEllipse(QPointF(cx, cy), aspect > 1 ? h / 2 : w / 2, aspect);
        }
        surface.shapePreviewVisible = false;
    } else if (m_tool == u"Text") {
        // Releases alternate: one opens a label, the next prints it, and a third is needed to open
        // another.
        if (m_activeText.isNull()) {
            QLabel* label = surface.LoadLabel();
            label->move(RoundToPixel(x), RoundToPixel(y));
            label->show();
            m_activeText = label;
        } else {
            CommitText(s);
        }
    }
    surface.RefreshPreviews();
}

// The surface must be the one the text was begun on, because the place to print is read from that
// surface's newest label.
void DrawingTools::CommitText(int s)
{
    if (m_activeText.isNull())
        return;
    QLabel* label = m_activeText;
    // Let go before the early return, so even an empty label stops taking keys.
    m_activeText = nullptr;
    QString caption = label->text();
    if (caption.isEmpty())
        return;
    if (caption.endsWith(u'|'))
        caption.chop(1);
    DrawingSurface& surface = Surface(s);
    QLabel* newest = surface.labels.last();
    surface.PrintText(QPointF(newest->x() + 1, newest->y() + 1), caption);
    newest->hide();
}

// The caret is a character of the label's text, so it is removed before editing: backspace turns
// "ab|" into "a", not "ab". Enter adds nothing. The caret returns with the next timer tick.
void DrawingTools::SurfaceKeyPress(int keyAscii)
{
    if (m_tool != u"Text" || m_activeText.isNull())
        return;
    QLabel* label = m_activeText;
    QFont font = label->font();
    // Set on each key, so a pen size chosen while typing resizes the whole label.
    font.setPointSizeF(m_textFontSize);
    label->setFont(font);
    QString caption = label->text();
    if (caption.endsWith(u'|'))
        caption.chop(1);
    if (keyAscii == 8) {
        if (!caption.isEmpty())
            caption.chop(1);
    } else if (keyAscii != 13) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, m_color);
        label->setPalette(palette);
        caption.append(QChar(keyAscii));
    }
    label->setText(caption);
    label->adjustSize();
}

// Adds or removes the trailing bar at each tick, which is why the other text methods strip it
// first.
void DrawingTools::Timer1_Timer()
{
    if (m_tool != u"Text" || m_activeText.isNull())
        return;
    QString caption = m_activeText->text();
    if (caption.endsWith(u'|'))
        caption.chop(1);
    else
        caption.append(u'|');
    m_activeText->setText(caption);
    m_activeText->adjustSize();
}

} // namespace chart
