#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The conversions the original language made on its own, in one place.
namespace text {

// Reads of a stored value into a global (hospital settings and the like). nullopt = the read fails.
// Flag: bool/bit as is; number 0 off, other on; text "true"/"false" (any case) or a numeric text.
std::optional<bool> ToFlag(const QVariant& v);
// Text: the value's text form (a number as NumberText, a date as "m/d/yyyy[ h:mm:ss AM/PM]");
// null fails.
std::optional<QString> ToText(const QVariant& v);
// 16-bit integer: rounded half to even; null, non-numeric or outside -32768..32767 fails.
std::optional<qint16> ToInteger16(const QVariant& v);
// 32-bit integer, same rules.
std::optional<qint32> ToInteger32(const QVariant& v);
// Rate: a double; null or non-numeric fails.
std::optional<double> ToRate(const QVariant& v);

// Blanks off both ends, as the original's Trim: tabs and line breaks stay.
QString TrimBlanks(QStringView s);
// The same, as a view of `s` (no string of its own).
QStringView BlankTrimmed(QStringView s);
// Blanks off the end only (RTrim; also how the server compares texts).
QString TrimBlanksRight(QStringView s);

// Half to even (150.5 -> 150, 151.5 -> 152, -2.5 -> -2).
double RoundHalfEven(double x);

// A strict number read of a text: optional blanks and sign, digits, one decimal point,
// optional exponent. Anything else is nullopt.
std::optional<double> StrictNumber(const QString& s);
// Val(): the leading number of a text, 0 when there is none ("12ab" -> 12, "abc" -> 0); blanks,
// tabs and line feeds inside count for nothing ("1 2" -> 12).
double Val(const QString& s);

// CStr of a number: up to 15 significant digits, no exponent for ordinary sizes, no
// trailing zeros ("12", "1.5", "-0.25").
QString NumberText(double x);
// Str(): NumberText with a leading blank for a non-negative number.
QString Str(double x);

// "mm/dd/yyyy" and "mm/dd/yyyy hh:mm:ss AM/PM"; empty for an invalid date or date-time.
QString FormatDate(const QDate& d);
QString FormatDateTime(const QDateTime& dt);
// The same of a date and a time kept apart, as they are written (no time zone is looked up).
QString FormatDateTime(const QDate& d, const QTime& t);
// "hh:mm AM/PM"; empty for an invalid time.
QString FormatClock(const QTime& t);
// Reads "mm/dd/yyyy", "mm/dd/yyyy hh:mm:ss AM/PM", "mm/dd/yyyy hh:mm AM/PM", ISO
// "yyyy-mm-dd[ hh:mm:ss]" and the like; an invalid date-time when it is none of them. The
// stored forms go through ReadStoredDateTime first.
QDateTime ParseDateTime(const QString& s);

// A date and a time of day kept apart: building no QDateTime, a read looks no time zone up.
struct DateTimeFields
{
    QDate date;
    QTime time;
};
// The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd HH:mm:ss.zzz" ('T' in
// place of the blank too), read field by field for reads of thousands of rows; nullopt for any
// other text (ParseDateTime reads the rest) and for a date or time that does not exist.
std::optional<DateTimeFields> ReadStoredDateTime(QStringView s);
// FormatDateTime of the fields, written digit by digit: lists of thousands of dates.
QString FormatDateTime(const DateTimeFields& at);
QDate ParseDate(const QString& s);

} // namespace text
