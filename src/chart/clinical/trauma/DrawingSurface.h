#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QLabel;

namespace chart {

// A drawing surface of the trauma diagram: a white picture box with two layers, the background
// picture (a stored picture or a body outline) and the persistent image that holds the
// background as painted plus everything drawn on it. Over the image float the previews of a line
// and of a rectangle or oval, and the text labels being typed. Mouse and key events are handed to
// whoever listens; the surface draws only when told.
class DrawingSurface : public QWidget
{
    Q_OBJECT

public:
    enum class ShapeKind { Rectangle, Oval };

    explicit DrawingSurface(const QSize& size, QWidget* parent = nullptr);

    // The persistent image, and the background picture (null when none).
    const QImage& Image() const { return m_image; }
    const QImage& Background() const { return m_background; }
    // A loaded picture: it becomes the background and the image is that picture on white.
    void SetBackgroundPicture(const QImage& picture);
    // Only the background picture changes; the image keeps what it shows.
    void SetBackgroundOnly(const QImage& picture) { m_background = picture; }
    // Paints a picture into the image, stretched over `target`.
    void PaintPicture(const QImage& picture, const QRectF& target);

    void SetDrawColor(const QColor& color) { m_drawColor = color; }
    QColor DrawColor() const { return m_drawColor; }
    void SetDrawWidth(int width) { m_drawWidth = width; }
    int DrawWidth() const { return m_drawWidth; }
    void SetFontSize(double points) { m_fontSize = points; }
    double FontSize() const { return m_fontSize; }
    void SetPointer(const QCursor& cursor) { setCursor(cursor); }

    void DrawLine(const QPointF& from, const QPointF& to);
    // Centre, radius and aspect (height over width): the radius is the horizontal half-axis when
    // the aspect is 1 or less, the vertical one when it is greater.
    void DrawEllipse(const QPointF& centre, double radius, double aspect);
    // Prints the text with its top-left corner at `at`, transparent behind.
    void PrintText(const QPointF& at, const QString& text);

    // The previews (overlay controls).
    QLineF linePreview;
    bool linePreviewVisible = false;
    QColor linePreviewColor = Qt::black;
    int linePreviewWidth = 2;
    QRectF shapePreview;
    bool shapePreviewVisible = false;
    ShapeKind shapeKind = ShapeKind::Rectangle;
    QColor shapePreviewColor = Qt::black;
    int shapePreviewWidth = 1;
    void RefreshPreviews() { update(); }

    // The text labels: element 0 is the template and never holds text.
    QLabel* LoadLabel();
    QList<QLabel*> labels;

signals:
    void MouseDown(int button, double x, double y);
    void MouseMove(int buttons, double x, double y);
    void MouseUp(int button, double x, double y);
    void KeyPress(int keyAscii);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPen Pen() const;

    QImage m_image;
    QImage m_background;
    QColor m_drawColor = Qt::black;
    int m_drawWidth = 1;
    double m_fontSize = 8.25;
};

// The platform's mouse buttons as the surfaces report them: 1 left, 2 right, 4 middle.
int ButtonCode(Qt::MouseButtons buttons);

} // namespace chart
