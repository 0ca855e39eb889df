#pragma once

namespace operating_room {

// Registers the windows of the operating room in the window registry.
void RegisterWindows();

} // namespace operating_room
