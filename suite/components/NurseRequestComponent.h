#pragma once

#include "components/SiblingRegistry.h"

#include <memory>

namespace suite {

// Our Stobwell.clsRequest: the request lines of a visit as the departments leave them, through
// the connection each call passes.
std::unique_ptr<components::SiblingComponent> CreateNurseRequestComponent();

} // namespace suite
