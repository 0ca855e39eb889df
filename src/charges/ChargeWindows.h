#pragma once

namespace charges {

// Registers the charge windows with the window registry. Called once at start-up.
void RegisterWindows();

} // namespace charges
