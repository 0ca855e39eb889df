#include "registration/RegisterHooks.h"

#include "registration/RegistrationCommands.h"
#include "registration/RegistrationEntry.h"
#include "registration/RegistrationOptions.h"
#include "registration/VitalSigns.h"

namespace registration {

void ConnectRegistrationEntry(const RegisterHooks& hooks)
{
    ConnectEntryRules(hooks);
    ConnectOptionRules(hooks);
    ConnectVitalSigns(hooks);
    ConnectCommandButtons(hooks);
}

} // namespace registration
