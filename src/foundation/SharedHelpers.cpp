/*
 * Converts and checks the small pieces of text, dates and quantities that windows pass around. Two
 * functions reach beyond their arguments: GetServerDate replaces the shared G().ServerDateTime,
 * and IsValidQuantity reads a setting through Parameters(). PadLeftToWidth leaves its padding to
 * AppendPaddedToWidth, so both lay out a column by one rule.
 */
#include "foundation/SharedHelpers.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"

#include <QRegularExpression>

#include <stdexcept>

namespace foundation {

namespace {

// "07" for 7: the two-digit part of a birth-date key, or nothing when out of range.
QString KeyPart(const QString& value, int low, int high)
{
    const double n = text::RoundHalfEven(text::Val(text::TrimBlanks(value)));
    // The range is tested after rounding: a month of "12.4" becomes 12 and passes, "0.4" becomes 0
    // and gives nothing.
    if (n < low || n > high)
        return {};
    return QString::number(static_cast<int>(n)).rightJustified(2, u'0');
}

} // namespace

void GetServerDate()
{
    // Read every second by the clocks: one value, no record set (raises when no row).
    const QDateTime now = db::Recordset::DateTimeOf(Db().openValue(QStringLiteral("select GETDATE() AS Tdate")));
    if (!now.isValid())
        throw db::DbError(QStringLiteral("The server did not return its date."));
    G().ServerDateTime = now;
}

QString NullToBlank(QVariant& value)
{
    QString result;
    // An empty QVariant() also answers true to isNull(), so this test must come first or it would
    // yield " " instead of "".
    if (!value.isValid())
        result = QStringLiteral("");
    else if (value.isNull())
        result = QStringLiteral(" ");
    else
        result = text::ToText(value).value_or(QString());
    value = result;
    return result;
}

QString PadLeftToWidth(const QString& text, int width, int mode)
{
    if (mode != 1)
        return QStringLiteral("");
    QString out;
    AppendPaddedToWidth(out, text, width);
    return out;
}

void AppendPaddedToWidth(QString& out, const QString& text, int width)
{
    // Trimmed of blanks and padded to the width; as it is when its trimmed text fills the width.
    const QStringView trimmed = text::BlankTrimmed(text);
    // Nothing is ever cut. For width 5, "ab " adds "ab" and three blanks, while " abcdef " goes in
    // whole with its blanks, 8 characters.
    if (trimmed.size() >= width) {
        out += text;
        return;
    }
    out += trimmed;
    out.resize(out.size() + (width - trimmed.size()), u' ');
}

int GetTrimmedLength(const QString& text)
{
    return static_cast<int>(text::TrimBlanks(text).size());
}

bool IsBlank(const QVariant& value)
{
    if (!value.isValid())
        return true;
    if (value.isNull())
        throw std::invalid_argument("Invalid use of Null");
    return text::TrimBlanks(text::ToText(value).value_or(QString())).isEmpty();
}

NameParts SplitNameParts(const QString& text)
{
    NameParts parts;
    const qsizetype first = text.indexOf(u',');
    if (first < 0) {
        parts.part1 = text::TrimBlanks(text);
        return parts;
    }
    parts.part1 = text::TrimBlanks(text.left(first));
    // For "A, B, C" the commas are at 1 and 4, so the middle part is the 2 characters from index
    // 2, " B", trimmed to "B".
    const qsizetype second = text.indexOf(u',', first + 1);
    if (second < 0) {
        parts.part2 = text::TrimBlanks(text.mid(first + 1));
        return parts;
    }
    parts.part2 = text::TrimBlanks(text.mid(first + 1, second - first - 1));
    parts.part3 = text::TrimBlanks(text.mid(second + 1));
    return parts;
}

QString BuildBirthDateKey(const QString& year, const QString& month, const QString& day)
{
    QString key = text::TrimBlanks(year);
    // A bad month drops the day as well, so a day never follows the year directly: 1980, 13, 7
    // gives "1980".
    const QString mm = KeyPart(month, 1, 12);
    if (mm.isEmpty())
        return key;
    key += u'.' + mm;
    if (const QString dd = KeyPart(day, 1, 31); !dd.isEmpty())
        key += u'.' + dd;
    return key;
}

bool IsValidQuantity(const QString& quantity)
{
    // An empty quantity fails here, since the pattern needs at least one digit, but passes the
    // digit loop below.
    if (Parameters().ERAllowDecimalQty()) {
        // A plain decimal number ("1.5", ".5", "2."); never a fraction, a sign or a second point.
        static const QRegularExpression decimal(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
        return decimal.match(quantity).hasMatch();
    }
    for (const QChar c : quantity) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace foundation
