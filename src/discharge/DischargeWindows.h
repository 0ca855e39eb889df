#pragma once

namespace discharge {

// Registers the windows of the discharge order in the window registry.
void RegisterWindows();

} // namespace discharge
