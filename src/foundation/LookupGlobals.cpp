/*
 * Keeps one shared LookupGlobals; resetting assigns defaults in place, so references stay valid.
 */
#include "foundation/LookupGlobals.h"

namespace foundation {

namespace {
LookupGlobals g_lookupValues;
}

LookupGlobals& LookupValues()
{
    return g_lookupValues;
}

void ResetLookupValues()
{
    g_lookupValues = LookupGlobals();
}

} // namespace foundation
