/*
 * Holds one replaceable watch for the whole program, hands it each noted choice, and finds the
 * window name that a choice can carry.
 */
#include "ui/ChoiceRecord.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <utility>

namespace ui {

namespace {

ChoiceWatch& Watch()
{
    static ChoiceWatch watch;
    return watch;
}

QString NameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

} // namespace

ChoiceWatch WatchChoices(ChoiceWatch watch)
{
    return std::exchange(Watch(), std::move(watch));
}

bool ChoicesWatched()
{
    return static_cast<bool>(Watch());
}

void NoteChoice(const Choice& choice)
{
    if (Watch())
        Watch()(choice);
}

QString WindowName(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // The sub-window frame is tested on the parent, so the climb stops at the widget inside
        // it, before the main window.
        if (qobject_cast<const QMdiSubWindow*>(w->parentWidget()) || w->isWindow())
            return NameOf(*w);
    }
    return {};
}

} // namespace ui
