#pragma once

#include "registration/RegisterHooks.h"

namespace registration {

// Ignore Entries: asks, then resets the window and lays it out again on Yes (true).
bool IgnoreEntries(const RegisterHooks& hooks);
// Registered Patient: picks an open ER visit and loads it into the window; over a loaded patient
// or typed entries only once both questions that drop them are answered Yes.
void RegisteredPatient(const RegisterHooks& hooks);
// The HMO's accredited doctors in the panel over the window.
void ShowAccreditedDoctors(const RegisterHooks& hooks);
// The patient's PhilHealth number, picked among the members of the same name.
void GetPHICNumber(const RegisterHooks& hooks);
// The referring hospital picked from the list: its name in the box, its code kept.
void SearchReferral(const RegisterHooks& hooks);

// Connects the window's command buttons ("..." look-ups, accredited doctors, Close, Exit,
// Ignore and Registered Patient).
void ConnectCommandButtons(const RegisterHooks& hooks);

} // namespace registration
