#include "db/Like.h"

namespace db {

QString BeginsWith(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar ch : text) {
        // SQL Server reads "[" as the start of a set of characters; SQLite reads an escaped [ as itself.
        if (ch == u'\\' || ch == u'%' || ch == u'_' || ch == u'[')
            escaped += u'\\';
        escaped += ch;
    }
    return escaped + u'%';
}

QString WildcardsKept(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'[')
            escaped += u'\\';
        escaped += ch;
    }
    return escaped;
}

std::optional<PrefixRange> PrefixRangeOf(const QString& text)
{
    // The collation compares plain ASCII with A-Z folded to a-z; past the first other
    // character it hands over to a different order, so the bound stops there.
    qsizetype n = 0;
    while (n < text.size() && text.at(n).unicode() >= 0x20 && text.at(n).unicode() < 0x7E)
        ++n;
    if (n == 0)
        return std::nullopt;
    const QString low = text.left(n);
    QString high = low.left(n - 1);
    const char16_t last = QChar(low.at(n - 1)).toLower().unicode();
    // Every text beginning with `low` sorts below `low` with its last character raised by one
    // (after folding: 'z' raised is '{', above every folded letter).
    high += QChar(static_cast<char16_t>(last + 1));
    return PrefixRange{low, high};
}

QString BeginsWithCondition(const Connection& conn, const QString& column, const QString& text, Params& params)
{
    QString condition = column + QLatin1String(kLikeEscaped);
    params << BeginsWith(text);
    if (conn.GetKind() == Connection::Kind::Embedded) {
        if (const auto range = PrefixRangeOf(text)) {
            condition += QStringLiteral(" AND ") + column + QStringLiteral(" >= ? AND ") + column +
                         QStringLiteral(" < ?");
            params << range->low << range->high;
        }
    }
    return condition;
}

} // namespace db
