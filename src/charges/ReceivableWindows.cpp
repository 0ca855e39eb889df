#include "charges/ReceivableWindows.h"

#include "charges/frmRecievable.h"
#include "ui/WindowRegistry.h"

namespace charges {

void RegisterReceivableWindows()
{
    // Opened modeless by the main menu, which checks right 13 first.
    ui::RegisterWindow(QStringLiteral("frmRecievable"), [](QWidget* parent) { return new frmRecievable(parent); });
}

} // namespace charges
