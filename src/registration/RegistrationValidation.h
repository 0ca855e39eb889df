#pragma once

#include <QDate>
#include <QString>

namespace registration {

class frmRegister;

// The date text of the birth-date mask ("mm/dd/yyyy") is a real date.
bool IsDateText(const QString& text);
// A birth date that exists, is not after `today` and lies after the year 1800; `text` becomes
// its "yyyy/mm/dd" form.
bool IsValidBirthDate(QString& text, const QDate& today);

// The checks run before a registration is saved, in their fixed order: the first that fails
// shows its message, turns the tab strip to its page, puts the focus on its field and answers
// false. Passing the birth date recomputes the age and the senior-citizen answer; the company
// account rule fills the account from the look-up. Raises DbError where a look-up fails.
bool ValidateRegistration(frmRegister& w);

// A master record with the same last, first and middle name and the same birth date (compared
// as dates, whatever the mask shows). Raises DbError.
bool IsDuplicatePatient(const frmRegister& w);

} // namespace registration
