/*
 * Joins address parts, cut of their outer blanks, into one line; an all-blank part adds neither
 * text nor comma.
 */
#include "text/Address.h"

#include "text/Convert.h"

namespace text {

QString AddressLine(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        const QString trimmed = TrimBlanks(part);
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    return kept.join(QStringLiteral(", "));
}

} // namespace text
