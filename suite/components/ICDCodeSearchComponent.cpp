#include "suite/components/ICDCodeSearchComponent.h"

#include "db/Connection.h"
#include "db/Like.h"

#include <QRegularExpression>
#include <QSet>

namespace suite {

namespace {

QStringList Words(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z]+"));
    return text.toUpper().split(separators, Qt::SkipEmptyParts);
}

} // namespace

QString SoundCode(const QString& word)
{
    const QString w = word.toUpper();
    if (w.isEmpty())
        return QString();
    const auto digit = [](QChar c) -> QChar {
        switch (c.unicode()) {
        case 'B':
        case 'F':
        case 'P':
        case 'V':
            return u'1';
        case 'C':
        case 'G':
        case 'J':
        case 'K':
        case 'Q':
        case 'S':
        case 'X':
        case 'Z':
            return u'2';
        case 'D':
        case 'T':
            return u'3';
        case 'L':
            return u'4';
        case 'M':
        case 'N':
            return u'5';
        case 'R':
            return u'6';
        default:
            return QChar();
        }
    };
    QString code(w.at(0));
    QChar last = digit(w.at(0));
    for (qsizetype i = 1; i < w.size() && code.size() < 4; ++i) {
        const QChar c = w.at(i);
        const QChar d = digit(c);
        if (!d.isNull() && d != last)
            code += d;
        if (c != u'H' && c != u'W')
            last = d;
    }
    return code.leftJustified(4, u'0');
}

QVector<QStringList> ListICDCodes(db::Connection& conn, const QString& key, bool philHealthOnly, bool noSimilarSound)
{
    const QString trimmed = key.trimmed();
    const QString source =
        philHealthOnly
            ? QStringLiteral("SELECT C.ICDCode AS Code, COALESCE(D.Description, C.Description) AS Description "
                             "FROM MEDICARE..tbMed_MedicalCaseRates C "
                             "LEFT OUTER JOIN BUILD_FILE..tbicddiagmain D ON D.code = C.ICDCode ")
            : QStringLiteral("SELECT code AS Code, Description FROM BUILD_FILE..tbicddiagmain ");
    const QString codeColumn = philHealthOnly ? QStringLiteral("C.ICDCode") : QStringLiteral("code");
    const QString descColumn =
        philHealthOnly ? QStringLiteral("COALESCE(D.Description, C.Description)") : QStringLiteral("Description");
    QVector<QStringList> rows;
    QSet<QString> listed;
    const auto take = [&](const db::Recordset& rs) {
        for (const QVariantList& row : rs.Rows()) {
            const QString code = row.value(0).toString();
            if (!listed.contains(code.toUpper())) {
                listed.insert(code.toUpper());
                rows.push_back({code, row.value(1).toString()});
            }
        }
    };
    if (trimmed.isEmpty()) {
        take(conn.open(source + QStringLiteral("ORDER BY 1")));
        return rows;
    }
    const QString contains = u'%' + db::BeginsWith(trimmed);
    take(conn.open(source + QStringLiteral("WHERE ") + codeColumn + QString::fromLatin1(db::kLikeEscaped) +
                       QStringLiteral(" OR ") + descColumn + QString::fromLatin1(db::kLikeEscaped) +
                       QStringLiteral(" ORDER BY 1"),
                   {db::BeginsWith(trimmed), contains}));
    if (noSimilarSound)
        return rows;
    // Codes whose description has a word sounding like each word of the key.
    QStringList wanted;
    for (const QString& word : Words(trimmed))
        wanted << SoundCode(word);
    if (wanted.isEmpty())
        return rows;
    const db::Recordset all = conn.open(source + QStringLiteral("ORDER BY 1"));
    for (const QVariantList& row : all.Rows()) {
        const QString code = row.value(0).toString();
        if (listed.contains(code.toUpper()))
            continue;
        QSet<QString> sounds;
        for (const QString& word : Words(row.value(1).toString()))
            sounds.insert(SoundCode(word));
        bool all_found = true;
        for (const QString& s : wanted)
            all_found = all_found && sounds.contains(s);
        if (all_found) {
            listed.insert(code.toUpper());
            rows.push_back({code, row.value(1).toString()});
        }
    }
    return rows;
}

} // namespace suite
