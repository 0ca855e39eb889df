#include "charges/ChargeWindows.h"

#include "charges/ChargePostingWindows.h"
#include "ui/WindowRegistry.h"

namespace charges {

void RegisterWindows()
{
    RegisterPostingWindows();
}

} // namespace charges
