#pragma once

#include "components/SiblingRegistry.h"

#include <memory>

namespace suite {

// Our Stobwell.clsConfinement and Stobwell.clsConfinementResults: a patient's confinements and
// what one of them holds (medications, X-ray, ultrasound and CT results), read through the
// connection each call passes.
std::unique_ptr<components::SiblingComponent> CreateConfinementComponent();
std::unique_ptr<components::SiblingComponent> CreateConfinementResultsComponent();

} // namespace suite
