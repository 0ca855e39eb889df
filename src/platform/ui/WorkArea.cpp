#include "ui/WorkArea.h"

#include <QEvent>
#include <QWidget>

namespace ui {

WorkArea::WorkArea(QWidget* parent)
    : QMdiArea(parent)
{
}

bool WorkArea::eventFilter(QObject* watched, QEvent* event)
{
    // The area watches the keys of the whole program and finds itself above a dialog through the
    // dialog's owner; a key pressed in another window is left to that window.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() != window())
            return QAbstractScrollArea::eventFilter(watched, event);
    }
    return QMdiArea::eventFilter(watched, event);
}

} // namespace ui
