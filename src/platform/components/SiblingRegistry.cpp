/*
 * Keeps one process-wide table of factories by component name and makes a component by running the
 * factory stored there, so two creations of one name run it twice and share nothing here.
 */
#include "components/SiblingRegistry.h"

#include <map>

namespace components {

namespace {

std::map<QString, SiblingFactory>& Factories()
{
    static std::map<QString, SiblingFactory> factories; // keyed by the lower-cased name
    return factories;
}

QString Key(const QString& progId)
{
    return progId.trimmed().toLower();
}

} // namespace

void RegisterSibling(const QString& progId, SiblingFactory factory)
{
    Factories()[Key(progId)] = std::move(factory);
}

void UnregisterSibling(const QString& progId)
{
    Factories().erase(Key(progId));
}

bool IsSiblingRegistered(const QString& progId)
{
    return Factories().count(Key(progId)) > 0;
}

std::unique_ptr<SiblingComponent> CreateSiblingObject(const QString& progId)
{
    const auto it = Factories().find(Key(progId));
    // A name registered with an empty factory gives nullptr too, because calling an empty
    // std::function would throw.
    if (it == Factories().end() || !it->second)
        return nullptr;
    return it->second();
}

QString CannotCreateObjectText(const QString& progId)
{
    return QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL.");
}

} // namespace components
