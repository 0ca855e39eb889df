/*
 * Holds the date rules of registration: ages, the text of masked date boxes and their separator,
 * the lapse of a membership and the keys an embarkation date accepts. No result depends on an
 * earlier call, and the rules that need the current day take it as an argument, so the caller
 * chooses it.
 */
#include "registration/BirthDate.h"

#include <QLocale>
#include <QRegularExpression>

namespace registration {

std::optional<int> AgeInYears(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid() || birth > today)
        return std::nullopt;
    int age = today.year() - birth.year();
    // Not yet this year's birthday: compare month and day, so 29 February falls after 28 February.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --age;
    return age;
}

QDate MaskedDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{2})[/-](\\d{2})[/-](\\d{4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // The groups arrive as month, day, year. A match is not yet a real date: "02/30/2024" fits the
    // pattern but gives an invalid QDate.
    return QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
}

bool IsMaskEmpty(const QString& text)
{
    for (const QChar c : text) {
        if (c != u'/' && c != u'-' && c != u' ' && c != u'_')
            return false;
    }
    return true;
}

QString MaskValue(const QString& text)
{
    return IsMaskEmpty(text) ? QString() : text;
}

QString BirthDateMask(QChar separator)
{
    return separator == u'-' ? QStringLiteral("00-00-0000") : QStringLiteral("00/00/0000");
}

QChar SystemDateSeparator()
{
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (!c.isLetter())
            return c;
    }
    return u'/';
}

bool CheckMembershipLapsed(const QDate& disembarked, const QDate& today)
{
    QDate limit = disembarked.addMonths(6);
    // addMonths stops at the end of a shorter month: 31 August plus six months gives 28 February
    // in a common year, the days differ, and the limit moves to 1 March.
    if (limit.day() != disembarked.day())
        limit = limit.addDays(1);
    return today >= limit;
}

bool IsEmbarkationDateKey(int keyAscii)
{
    return keyAscii == 0 || keyAscii == 8 || keyAscii == 46 || keyAscii == 47 || (keyAscii >= 48 && keyAscii <= 57);
}

} // namespace registration
