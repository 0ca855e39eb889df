#pragma once

#include <QString>

namespace registration {

struct RegisterHooks;

// The informant boxes filled from the patient's own entries ("Informant is Patient").
QString InformantName(const QString& lastName, const QString& firstName, const QString& middleName);
QString InformantAddress(const QString& street, const QString& barangay, const QString& town);

// The rules of the window's option groups and of "Informant is Patient": each runs whenever
// an option becomes the chosen one, by a click or by the window's own code.
void ConnectOptionRules(const RegisterHooks& hooks);

} // namespace registration
