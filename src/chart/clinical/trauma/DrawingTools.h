#pragma once

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QFrame;
class QTimer;

namespace chart {

class DrawingSurface;

// The paint kit of the trauma diagram over its two surfaces: the tool, the colour, the pen size
// and the text being typed, and the mouse, key and caret handling of both surfaces.
class DrawingTools : public QObject
{
    Q_OBJECT

public:
    // The pen-size cells in twips of the picker frame: X from, X to, Y from, Y to, marker left,
    // marker top, font size, and the point the size's button clicks.
    struct PenSize
    {
        int x0, x1, y0, y1, markerLeft, markerTop;
        double fontSize;
        int clickX, clickY;
    };
    static const std::array<PenSize, 8> PenSizes;

    // Called on every mouse release of a surface (0 front and back, 1 side), before the tool acts.
    using ReleaseHook = std::function<void(int surface)>;
    // The colour dialog: the colour chosen, or `current` when it is cancelled.
    using ColorChooser = std::function<QColor(const QColor& current)>;

    DrawingTools(DrawingSurface& frontBack, DrawingSurface& side, QFrame& dotFrame, QLabel& dotMarker,
                 ReleaseHook onRelease, QObject* parent = nullptr);

    // The start values of an opening, then the pencil.
    void Reset();

    void btnPencil1_Click() { SelectTool(QStringLiteral("Pencil")); }
    void btnEraser1_Click() { SelectTool(QStringLiteral("Eraser")); }
    void btnLine_Click() { SelectTool(QStringLiteral("Line")); }
    void cmdRectangle_Click() { SelectTool(QStringLiteral("Rectangle")); }
    void cmdOval_Click() { SelectTool(QStringLiteral("Oval")); }
    void btnText1_Click() { SelectTool(QStringLiteral("Text")); }
    void btnBlack1_Click() { ChooseFixedColor(QColor(0, 0, 0)); }
    void btnRed1_Click() { ChooseFixedColor(QColor(255, 0, 0)); }
    void ChooseDrawingColor();
    void cmdDot_Click(int index);
    // Mouse down in the pen-size frame, in twips.
    void FraOptDot_MouseDown(int button, int x, int y);

    void SurfaceMouseDown(int surface, int button, double x, double y);
    void SurfaceMouseMove(int surface, int buttons, double x, double y);
    void SurfaceMouseUp(int surface, int button, double x, double y);
    void SurfaceKeyPress(int keyAscii);
    void Timer1_Timer();
    // Stamps the text being typed into that surface and lets it go (Clear, Save & Close).
    void CommitText(int surface);
    bool TextOpen() const { return !m_activeText.isNull(); }

    QString CurrentTool() const { return m_tool; }
    QColor CurrentColor() const { return m_color; }
    int PenWidth() const { return m_penWidth; }
    int PenSizeIndex() const { return m_penSizeIndex; }
    double TextFontSize() const { return m_textFontSize; }
    QLabel* ActiveTextLabel() const { return m_activeText; }
    QColor DotColor(int index) const { return m_dotColors.at(index); }
    QColor SwatchColor() const { return m_swatch; }
    QTimer* Timer1() const { return m_timer; }

    static void SetColorChooser(ColorChooser chooser);

signals:
    // The dots or the swatch changed colour.
    void PickerChanged();

private:
    DrawingSurface& Surface(int index) const { return index == 0 ? m_front : m_side; }
    void SelectTool(const QString& tool);
    void ApplyToSurfaces(const QColor& drawColor, bool defaultPointer);
    void ChooseFixedColor(const QColor& color);
    void ReapplyTool(bool withOval);

    DrawingSurface& m_front;
    DrawingSurface& m_side;
    QFrame& m_dotFrame;
    QLabel& m_dotMarker;
    ReleaseHook m_onRelease;
    QTimer* m_timer;

    QString m_tool;
    QColor m_color;
    int m_penWidth = 2;
    int m_penSizeIndex = 1;
    double m_textFontSize = 10.25;
    QPointer<QLabel> m_activeText;
    double m_lastX = 0;
    double m_lastY = 0;
    double m_dragStartX = 0;
    double m_dragStartY = 0;
    std::array<QColor, 8> m_dotColors;
    QColor m_swatch = QColor(0, 0, 0);
    QColor m_dialogColor = QColor(0, 0, 0);
};

// The system colour the eraser draws with (highlighted text).
QColor EraserColor();

} // namespace chart
