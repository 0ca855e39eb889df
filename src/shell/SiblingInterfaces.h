#pragma once

// The facets live with the components' interfaces; the shell keeps its names for them.
#include "components/SiblingFacets.h"

namespace shell {

using components::ActiveConnectionUser;
using components::ConnectionHandOver;
using components::DrugListSwitches;
using components::NurseActivityComponent;

} // namespace shell
