#include "charges/ChargePostingWindows.h"

#include "charges/frmMarkupSettings.h"
#include "ui/WindowRegistry.h"

namespace charges {

void RegisterPostingWindows()
{
    ui::RegisterWindow(QStringLiteral("frmMarkupSettings"), [](QWidget* parent) { return new frmMarkupSettings(parent); });
}

} // namespace charges
