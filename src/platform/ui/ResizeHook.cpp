/*
 * Runs a callback on each resize of a widget, through an event filter that the widget owns as its
 * child and that is deleted with it.
 */
#include "ui/ResizeHook.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace ui {

namespace {

class ResizeHook : public QObject
{
public:
    ResizeHook(QWidget& widget, std::function<void()> fn)
        : QObject(&widget)
        , m_fn(std::move(fn))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize && m_fn)
            m_fn();
        // False passes the event on, so the widget still handles its own resize after m_fn has
        // run.
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

void OnResize(QWidget& widget, std::function<void()> fn)
{
    new ResizeHook(widget, std::move(fn));
}

} // namespace ui
