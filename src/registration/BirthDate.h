#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

namespace registration {

// Age in whole years on `today`: the birthdays passed, counted on the calendar. A 29 February
// birthday is passed on 1 March in a year without one. nullopt for an invalid date or a birth
// date after `today`. The one age rule of registration: entry, look-up and save use it.
std::optional<int> AgeInYears(const QDate& birth, const QDate& today);

// A senior citizen is 60 or older.
inline bool IsSeniorAge(int age)
{
    return age > 59;
}

// The date typed in a "##/##/####" (or "##-##-####") box, month first; an invalid date when the
// box holds no whole, real date.
QDate MaskedDate(const QString& text);

// True when the box holds nothing but its separators and blanks.
bool IsMaskEmpty(const QString& text);
// The value a date box holds: its text, or nothing where it holds no more than its separators
// (an empty "##/##/####" box reads "//").
QString MaskValue(const QString& text);

// The input mask of a date box: "00/00/0000", or "00-00-0000" when the separator is "-".
QString BirthDateMask(QChar separator);

// The system's short-date separator.
QChar SystemDateSeparator();

// A seafarer's membership lapses six calendar months after disembarkation (one day later when
// the months end on a shorter month's last day); true on and after that day.
bool CheckMembershipLapsed(const QDate& disembarked, const QDate& today);

// Characters the embarkation date lets through: control codes 0 and 8, ".", "/" and digits.
bool IsEmbarkationDateKey(int keyAscii);

} // namespace registration
