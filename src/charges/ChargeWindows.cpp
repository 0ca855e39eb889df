#include "charges/ChargeWindows.h"

#include "ui/WindowRegistry.h"

namespace charges {

void RegisterWindows()
{
}

} // namespace charges
