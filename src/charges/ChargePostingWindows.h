#pragma once

namespace charges {

// Registers the windows of posting and its maintenance (the mark-up table, the slip number).
void RegisterPostingWindows();

} // namespace charges
