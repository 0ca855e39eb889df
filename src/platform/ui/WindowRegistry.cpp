/*
 * Keeps window factories in one hash shared by the whole process, under lower-cased names, and
 * makes windows from them on request.
 */
#include "ui/WindowRegistry.h"

#include "ui/RegisteredWindows.h"

#include <QHash>

namespace ui {

namespace {

QHash<QString, WindowFactory>& Factories()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static QHash<QString, WindowFactory> factories;
    return factories;
}

} // namespace

void RegisterWindow(const QString& name, WindowFactory factory)
{
    Factories().insert(name.toLower(), std::move(factory));
}

void UnregisterWindow(const QString& name)
{
    Factories().remove(name.toLower());
}

QStringList RegisteredWindowNames()
{
    QStringList names = Factories().keys();
    names.sort();
    return names;
}

bool IsWindowRegistered(const QString& name)
{
    return Factories().contains(name.toLower());
}

QWidget* CreateWindow(const QString& name, QWidget* parent)
{
    const auto found = Factories().constFind(name.toLower());
    // An empty factory also gives nullptr, as calling it would throw.
    if (found == Factories().constEnd() || !*found)
        return nullptr;
    return (*found)(parent);
}

} // namespace ui
