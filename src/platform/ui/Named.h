#pragma once

#include "ui/BoxText.h"

#include <QString>

#include <utility>

namespace ui {

// Creates an object with its parent and objectName in one call; constructor arguments that come
// before the parent (a button's caption, a label's text) are passed first:
//     ui::named<QLineEdit>(this, "txtID")
//     ui::named<QPushButton>(this, "cmdSave", "&Save")
// A text box made so follows the program's text rule (ui/BoxText.h).
template <typename T, typename Parent, typename... Args>
T* named(Parent* parent, const QString& objectName, Args&&... args)
{
    auto* object = new T(std::forward<Args>(args)..., parent);
    object->setObjectName(objectName);
    FollowBoxRule(object); // a text box keeps what the program's one rule lets in
    return object;
}

} // namespace ui
