#pragma once

#include "components/CodeSearch.h"

#include <memory>

namespace suite {

// Our Peltwick.clsCodeSearch: the code tables of the build file, looked up by code or picked in
// frmCodeSearch, through the shared connection handed to it.
std::unique_ptr<components::SiblingComponent> CreateCodeSearchComponent();

} // namespace suite
