/*
 * Binds a registration window to the rules that act on it: HooksOf gathers the form's state and
 * operations in one struct, which ConnectRegistrationEntry hands to four connectors.
 */
#include "registration/RegisterHooks.h"

#include "registration/RegistrationCommands.h"
#include "registration/RegistrationEntry.h"
#include "registration/RegistrationOptions.h"
#include "registration/VitalSigns.h"
#include "registration/frmRegister.h"

namespace registration {

void ConnectRegistrationEntry(const RegisterHooks& hooks)
{
    ConnectEntryRules(hooks);
    ConnectOptionRules(hooks);
    ConnectVitalSigns(hooks);
    ConnectCommandButtons(hooks);
}

RegisterHooks HooksOf(frmRegister& form)
{
    RegisterHooks hooks;
    // The pointers and captured references below lead into the form, so the hooks must not outlive
    // it.
    hooks.form = &form;
    hooks.SearchOnEnter = &form.SearchOnEnter;
    hooks.CardDataLoaded = &form.CardDataLoaded;
    hooks.EntriesTyped = &form.EntriesTyped;
    hooks.ReferralHospitalCode = &form.ReferralHospitalCode;
    hooks.PatientFound = [] { return RegisterPatientFound; };
    hooks.Search = [&form] { form.cmdSearch_Click(); };
    hooks.ResetAndLayout = [&form] {
        form.Form_Initialize();
        form.Form_Load();
    };
    hooks.CheckOPDExist = [&form] { form.Check_OPDExist(); };
    return hooks;
}

void ConnectRegistrationEntry(frmRegister& form)
{
    // The struct is a temporary: a connector that needs it later must keep a copy.
    ConnectRegistrationEntry(HooksOf(form));
}

} // namespace registration
