#pragma once

#include "registration/RegisterHooks.h"

#include <QString>
#include <QStringList>

namespace registration {

// True when `services` (the five service boxes) holds the code of box `index` in another
// non-blank box (exact text).
bool IsServiceAlreadySelected(const QStringList& services, int index);

// True for the boxes whose Enter looks their code up (objectName).
bool IsLookUpBox(const QString& boxName);
// True for the code boxes of the second to fifth doctor and service and of the second and third
// chief complaint, which may stay empty.
bool IsOptionalCodeBox(const QString& boxName);

// Enter in a look-up box (or its "..." button): looks the box's text up, writes the code and
// its description, and moves on; a code not found says so and keeps the focus.
void LookUpCode(const RegisterHooks& hooks, const QString& boxName);

// The admission-type look-up of the "..." button and of Enter in either admission-type box.
void SearchAdmissionTypeCode(const RegisterHooks& hooks);
// Leaving an admission-type box: false keeps the focus there (the code was not settled).
bool ValidateAdmissionType(const RegisterHooks& hooks);
// The membership look-up of its "..." button and of Enter in the membership box.
void SearchMembershipCode(const RegisterHooks& hooks);

} // namespace registration
