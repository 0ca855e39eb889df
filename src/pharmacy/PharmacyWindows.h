#pragma once

namespace pharmacy {

// Registers the request menu and the four request windows.
void RegisterWindows();

} // namespace pharmacy
