#pragma once

#include <QString>

#include <functional>
#include <memory>

// The sibling components of the hospital system, created by name the way the program's
// start-up asks for them ("Pyrrhane.clsCurrentuser", ...).
namespace components {

// Every sibling component derives from this, so that one registry can hand any of them out.
class SiblingComponent
{
public:
    virtual ~SiblingComponent() = default;
};

using SiblingFactory = std::function<std::unique_ptr<SiblingComponent>()>;

// Registered once at start-up; registering a name again replaces its factory.
void RegisterSibling(const QString& progId, SiblingFactory factory);
void UnregisterSibling(const QString& progId);
bool IsSiblingRegistered(const QString& progId);

// A new component of that name (compared without case), or nullptr when none is registered.
std::unique_ptr<SiblingComponent> CreateSiblingObject(const QString& progId);

// The same, as the interface the caller needs; nullptr also when the component is of another kind.
template <typename T>
std::unique_ptr<T> CreateSibling(const QString& progId)
{
    std::unique_ptr<SiblingComponent> made = CreateSiblingObject(progId);
    if (auto* typed = dynamic_cast<T*>(made.get())) {
        made.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

// What start-up shows when a component cannot be created.
QString CannotCreateObjectText(const QString& progId);

} // namespace components
