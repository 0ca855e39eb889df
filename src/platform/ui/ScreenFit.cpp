#include "ui/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

namespace {

// The title bar and borders a window manager puts around a window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

// Prefers the whole body, scroll bars included, but can shrink to a corner of it.
class BodyScrollArea : public QScrollArea
{
public:
    explicit BodyScrollArea(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("BodyScrollArea"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Moving the focus does not scroll: the body follows the field that takes it (by Enter,
        // Tab or a window's own step), so nothing is typed into a field out of sight.
        m_following =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
    }

    // The focus moves while the widgets below are destroyed, after this part of the area is gone.
    ~BodyScrollArea() override { disconnect(m_following); }

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame, frame);
    }

    QSize minimumSizeHint() const override
    {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return QSize(8 * bar, 6 * bar);
    }

private:
    QMetaObject::Connection m_following;

    void FollowFocus(QWidget* now)
    {
        QWidget* body = widget();
        if (!now || !body || !body->isAncestorOf(now) || !now->isVisible())
            return;
        // A field larger than the view (a grid, a long list) stays where it is while a part of it
        // shows: the user works in that part.
        const QRect field(now->mapTo(body, QPoint(0, 0)), now->size());
        const QRect shown(-body->pos(), viewport()->size());
        if ((field.width() > shown.width() || field.height() > shown.height()) && field.intersects(shown))
            return;
        ensureWidgetVisible(now, kFocusMargin, kFocusMargin);
    }

    // Room kept around the focused field, so that its caption beside or above it shows too.
    static constexpr int kFocusMargin = 24;
};

} // namespace

QVBoxLayout* ScrollBody(QWidget* window, QLayout* body, QScrollArea** area)
{
    auto* scroll = new BodyScrollArea(window);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("BodyContent"));
    content->setLayout(body);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    if (area)
        *area = scroll;
    return outer;
}

void SetGeometryOnScreen(QWidget* window, const QRect& wanted)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->setGeometry(wanted);
        return;
    }
    const QRect free = screen->availableGeometry();
    // The inside of the window may use the free area less the title bar and borders.
    const QRect inside =
        free.adjusted(kFrameWidth / 2, kFrameHeight - kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2);
    QRect rect(wanted.topLeft(), wanted.size().boundedTo(inside.size()));
    if (rect.right() > inside.right())
        rect.moveRight(inside.right());
    if (rect.bottom() > inside.bottom())
        rect.moveBottom(inside.bottom());
    if (rect.left() < inside.left())
        rect.moveLeft(inside.left());
    if (rect.top() < inside.top())
        rect.moveTop(inside.top());
    window->setGeometry(rect);
}

void FitToScreen(QWidget* window)
{
    QSize size = window->sizeHint();
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight));
    window->resize(size);
}

} // namespace ui
