/*
 * Keeps an arrow picture beside a button by filtering the button's events: the constructor places
 * the label and copies the button's shown state, and eventFilter then follows it.
 */
#include "ui/ButtonPicture.h"

#include "ui/Icons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QIcon>

#include <algorithm>

namespace ui {

namespace {

constexpr int kPictureSize = 16;

} // namespace

ButtonPicture::ButtonPicture(QBoxLayout& row, QWidget* button, const QString& name, bool lightsOnHover)
    : QLabel(button->parentWidget())
    , m_button(button)
    , m_lightsOnHover(lightsOnHover)
{
    setObjectName(name);
    SetLit(false);
    // indexOf gives -1 for a button outside this row, and the picture then goes to the front, at
    // 0.
    row.insertWidget(std::max(row.indexOf(button), 0), this);
    // isHidden, unlike isVisible, stays false for a button that only waits for its window to be
    // shown.
    setVisible(!button->isHidden());
    button->installEventFilter(this);
}

QPixmap ButtonPicture::Normal()
{
    return StandardIcon(QStyle::SP_ArrowRight).pixmap(kPictureSize);
}

// The same arrow in the selection's colours, so that the lit button stands out from the others.
QPixmap ButtonPicture::Highlighted()
{
    return StandardIcon(QStyle::SP_ArrowRight).pixmap(kPictureSize, QIcon::Selected);
}

void ButtonPicture::SetLit(bool lit)
{
    m_lit = lit;
    setPixmap(lit ? Highlighted() : Normal());
}

bool ButtonPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button) {
        switch (event->type()) {
        case QEvent::ShowToParent:
            show();
            break;
        case QEvent::HideToParent:
            hide();
            break;
        case QEvent::Enter:
            SetLit(m_lightsOnHover);
            break;
        case QEvent::Leave:
            SetLit(false);
            break;
        default:
            break;
        }
    }
    // The base class answers false, so the button still receives the event.
    return QLabel::eventFilter(watched, event);
}

} // namespace ui
