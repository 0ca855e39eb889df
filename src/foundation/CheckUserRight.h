#pragma once

#include <QString>

namespace foundation {

// Whether an employee holds a user right (UserRightCode). An empty employee id tests the
// logged-in user, except for right "26", which is always tested for the id given. Raises
// db::DbError when the rights cannot be read; shows nothing.
bool CheckUserRight(const QString& rightCode, const QString& employeeId = QString());

// The stored rights value of an employee ("" when none). Raises db::DbError.
QString StoredRights(const QString& employeeId);

// The test on a stored rights value ("|1|2|29"): the text before the first bar is not a code.
bool RightsValueHolds(const QString& storedRights, const QString& rightCode);

} // namespace foundation
