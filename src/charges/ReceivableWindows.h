#pragma once

namespace charges {

// Registers the receivable update window ("&Receivable Update" of the main menu).
void RegisterReceivableWindows();

} // namespace charges
