#pragma once

namespace suite {

// Registers our implementations of the sibling components that start-up creates besides the
// current user, the patient search and the code search (components/SiblingComponents.h).
void RegisterSiblingComponents();

} // namespace suite
