#include "ui/TextWidth.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

namespace {

struct Measured
{
    QFont font;
    QHash<QString, int> widths;
};

} // namespace

int TextWidth(const QFont& font, const QString& text)
{
    // Kept to the end of the process; one font at a time, and texts that name a patient never
    // grow it without end.
    static auto* measured = new QList<Measured>;
    Measured* in = nullptr;
    for (Measured& m : *measured) {
        if (m.font == font) {
            in = &m;
            break;
        }
    }
    if (!in) {
        if (measured->size() >= 8)
            measured->clear();
        measured->append(Measured{font, {}});
        in = &measured->last();
    }
    if (in->widths.size() > 1000)
        in->widths.clear();
    auto width = in->widths.constFind(text);
    if (width == in->widths.constEnd())
        width = in->widths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    return *width;
}

int BoxWidthFor(const QLineEdit& box, const QString& shown)
{
    // The style's own rectangle for the text of a box far wider than any text: what the box keeps
    // beside it (frame, padding, its text margins) is the same at every width.
    constexpr int kWide = 1000;
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = QRect(0, 0, kWide, box.height());
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect inside =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).marginsRemoved(box.textMargins());
    const QMargins around = box.contentsMargins();
    // A box keeps two pixels free on either side of its text, and scrolls a text that leaves no
    // pixel after it or no room for the glyphs that reach out of their cells.
    const QFontMetrics metrics(box.font());
    const int beside = 4 + 1 + std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    return TextWidth(box.font(), shown) + beside + kWide - inside.width() + around.left() + around.right();
}

void ShowTextsFromStart(QWidget& container, int widest)
{
    for (QLineEdit* box : container.findChildren<QLineEdit*>()) {
        if (box->isReadOnly())
            box->setMinimumWidth(box->text().isEmpty() ? 0 : std::min(BoxWidthFor(*box, box->text()), widest));
        box->setCursorPosition(0);
    }
    // A window already shown keeps its size when its boxes ask for more room: its layout would
    // then lay the boxes over their neighbours' captions. It grows to its layout's width, as far
    // as the screen allows.
    QWidget* window = container.window();
    if (!window || !window->isWindow() || !window->layout())
        return;
    window->layout()->activate();
    int wanted = window->minimumSizeHint().width();
    if (const QScreen* screen = window->screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    if (window->width() < wanted)
        window->resize(wanted, window->height());
}

} // namespace ui
