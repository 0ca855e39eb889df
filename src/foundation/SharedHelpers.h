#pragma once

#include <QString>
#include <QVariant>

// Small text and date helpers that windows of every part of the module call.
namespace foundation {

// Reads the server's clock ("select GETDATE()") into G().ServerDateTime. Raises DbError
// when the query fails (no connection, time-out); ServerDateTime then keeps its old value.
void GetServerDate();

// A null value (a NULL field) becomes one blank " ", an empty QVariant() "", anything else
// its text form (12 -> "12"). The result is also written back into `value`.
QString NullToBlank(QVariant& value);

// Mode 1: the text without leading and trailing blanks, padded with blanks to `width`; a
// text whose trimmed length is `width` or more comes back unchanged (untrimmed). Any other
// mode gives "".
QString PadLeftToWidth(const QString& text, int width, int mode);
// PadLeftToWidth's mode 1 appended to `out`, without a string of its own: for lines built of
// many padded columns.
void AppendPaddedToWidth(QString& out, const QString& text, int width);

// Length without leading and trailing blanks.
int GetTrimmedLength(const QString& text);

// True when the value's text, trimmed of blanks, is empty (an empty QVariant() too).
// A null value raises std::invalid_argument ("Invalid use of Null").
bool IsBlank(const QVariant& value);

// "Lastname, FirstName, MiddleName" split at the first two commas, each part trimmed; the
// third part keeps any further commas; a missing part is "".
struct NameParts
{
    QString part1;
    QString part2;
    QString part3;
};
NameParts SplitNameParts(const QString& text);

// The search key of a birth date: the trimmed year, then ".MM" when the month is 1 to 12,
// then ".DD" when the month was valid and the day is 1 to 31 (1980, 3, 7 -> "1980.03.07").
// Month and day are read as numbers rounded to whole ones.
QString BuildBirthDateKey(const QString& year, const QString& month, const QString& day);

// With ERAllowDecimalQty on, a plain decimal number ("1.5", ".5"); otherwise digits 0-9 only
// ("" is valid).
bool IsValidQuantity(const QString& quantity);

} // namespace foundation
