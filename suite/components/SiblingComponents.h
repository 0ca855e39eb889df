#pragma once

#include "components/SiblingRegistry.h"

#include <memory>

namespace suite {

// Registers our implementations of the sibling components that start-up creates besides the
// current user, the patient search and the code search (components/SiblingComponents.h).
void RegisterSiblingComponents();

// The histopathology request as start-up creates it.
std::unique_ptr<components::SiblingComponent> CreateHistopathRequest();

} // namespace suite
