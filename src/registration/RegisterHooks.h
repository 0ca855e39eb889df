#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace registration {

// What the entry rules, look-ups and command buttons need of the registration window beyond
// its controls (found by objectName): its state values and its own operations.
struct RegisterHooks
{
    QWidget* form = nullptr;
    bool* SearchOnEnter = nullptr;
    bool* CardDataLoaded = nullptr;
    const bool* EntriesTyped = nullptr; // something was typed since the last reset or save
    QString* ReferralHospitalCode = nullptr;
    std::function<bool()> PatientFound;   // RegisterPatientFound
    std::function<void()> Search;         // the Search command (patient look-up)
    std::function<void()> ResetAndLayout; // the reset, then the layout (Ignore)
    std::function<void()> CheckOPDExist;  // loads the current visit into the window
};

// Set by the vessel button so that the vessel box's look-up runs even with a blank box.
bool& ForceCodeSearch();

class frmRegister;

// The hooks of the registration window itself.
RegisterHooks HooksOf(frmRegister& form);

// Connects every entry rule, code look-up, option rule, vital-sign rule and command button of
// the window. Called once, after the window's controls exist.
void ConnectRegistrationEntry(const RegisterHooks& hooks);
void ConnectRegistrationEntry(frmRegister& form);

} // namespace registration
