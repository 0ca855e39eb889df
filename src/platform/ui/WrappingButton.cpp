/*
 * Wraps a push button's caption and derives the button's size from it. The longest word sets the
 * width asked for, heightForWidth turns a width into the height of the wrapped lines, and a resize
 * that changes this height makes the layout ask again. Measuring and painting share the same text
 * flags.
 */
#include "ui/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace ui {

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

int WrappingButton::Padding() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect outer(0, 0, 400, 400);
    option.rect = outer;
    const QRect inner = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // What the style keeps for itself, plus 8 spare pixels: contents 390 wide give 400 - 390 + 8 =
    // 18.
    return outer.width() - inner.width() + 8;
}

QRect WrappingButton::CaptionRect(int textWidth) const
{
    // The height of 10000 leaves room for the lines, and the width stays at least 1 when the
    // padding exceeds the button.
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, textWidth), 10000), kTextFlags, text());
}

int WrappingButton::NarrowWidth() const
{
    int widest = 0;
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString(word).remove(u'&')));
    return widest + Padding();
}

QSize WrappingButton::sizeHint() const
{
    const int narrow = NarrowWidth();
    return {narrow, heightForWidth(std::max(width(), narrow))};
}

QSize WrappingButton::minimumSizeHint() const
{
    return sizeHint();
}

void WrappingButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // Another width, other lines: the column lays the button out again at their height.
    const int wanted = heightForWidth(width());
    // updateGeometry can lead to another resize; stopping at an unchanged height keeps the two
    // from chasing each other.
    if (wanted != m_laidOutHeight) {
        m_laidOutHeight = wanted;
        updateGeometry();
    }
}

int WrappingButton::heightForWidth(int width) const
{
    const int lines = CaptionRect(width - Padding()).height();
    return std::max(QPushButton::sizeHint().height(), lines + Padding());
}

bool WrappingButton::CaptionFits() const
{
    const QRect needed = CaptionRect(width() - Padding());
    // The 8 gives back Padding's spare pixels: at width 100 and padding 18 the caption wraps at 82
    // but may reach 90.
    return needed.width() <= width() - Padding() + 8 && needed.height() <= height();
}

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style would draw the caption unwrapped, so it draws the bare button and the caption
    // follows.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(contents, kTextFlags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

} // namespace ui
