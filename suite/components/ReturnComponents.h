#pragma once

#include "components/SiblingRegistry.h"

#include <QString>

#include <memory>

namespace db {
class Connection;
}

namespace suite {

// Our Trannock.clsIssuedMedicines: the items issued to a visit per charge slip (the stock card's
// charges less revokes and posted returns), picked from a list.
std::unique_ptr<components::SiblingComponent> CreateIssuedMedicinesComponent();
// Our Wexmoor.Patient: the header texts of a visit.
std::unique_ptr<components::SiblingComponent> CreatePatientRecordComponent();

// The credit-memo and adjustment-slip numbers as the drug component writes them from their
// counters (INVENTORY..tbInvCMCounter): "CM" or "AS" and six digits.
QString CreditMemoText(qint64 n);
QString AdjustmentSlipText(qint64 n);

// An amount as the posted lists show it: thousands commas, two decimals ("1,234.50").
QString AmountWithCommas(double amount);

} // namespace suite
