#pragma once

namespace pharmacy {

// Registers the request menu, the four request windows, the return window and the form reprint.
void RegisterWindows();

} // namespace pharmacy
