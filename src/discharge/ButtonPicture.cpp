/*
 * Keeps a small picture in step with a button by watching that button's events. The constructor
 * places the label and installs it as event filter; eventFilter then drives visibility, and SetLit
 * swaps the icon.
 */
#include "discharge/ButtonPicture.h"

#include "ui/Icons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QPushButton>

#include <algorithm>

namespace discharge {

namespace {

constexpr int kPictureSize = 16;

} // namespace

ButtonPicture::ButtonPicture(QBoxLayout& row, QPushButton* button, const QString& name, bool lightsOnHover)
    : QLabel(button->parentWidget())
    , m_button(button)
    , m_lightsOnHover(lightsOnHover)
{
    setObjectName(name);
    SetLit(false);
    // indexOf gives -1 for a button outside this row; the picture then goes to the front.
    row.insertWidget(std::max(row.indexOf(button), 0), this);
    // isHidden is about the button's own state, so a page not yet on screen still gets its
    // picture.
    setVisible(!button->isHidden());
    button->installEventFilter(this);
}

void ButtonPicture::SetLit(bool lit)
{
    m_lit = lit;
    setPixmap(ui::StandardIcon(lit ? QStyle::SP_CommandLink : QStyle::SP_ArrowRight).pixmap(kPictureSize));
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
    return QLabel::eventFilter(watched, event);
}

} // namespace discharge
