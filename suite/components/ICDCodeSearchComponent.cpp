/*
 * Searches the ICD-10 catalogue by code, by description and by sound. ListICDCodes runs the same
 * steps on one or two sources, and a shared set of listed codes keeps a code from appearing twice.
 * Literal matches come from the database, while sound matches are found in memory by comparing
 * SoundCode values, which means reading the whole source.
 */
#include "suite/components/ICDCodeSearchComponent.h"

#include "db/Connection.h"
#include "db/Like.h"

#include <QRegularExpression>
#include <QSet>

namespace suite {

namespace {

// Anything but A to Z separates words, digits included: "Type 2 diabetes" gives TYPE and DIABETES.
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
    // The first letter's digit counts as already written, so in PFISTER the F (1, like P) adds
    // nothing and the code is P236.
    QChar last = digit(w.at(0));
    for (qsizetype i = 1; i < w.size() && code.size() < 4; ++i) {
        const QChar c = w.at(i);
        const QChar d = digit(c);
        if (!d.isNull() && d != last)
            code += d;
        // A vowel clears the last digit, so an equal digit after it is written again. H and W
        // leave it alone: in ASHCRAFT the C still follows the 2 of S and is dropped, giving A261.
        if (c != u'H' && c != u'W')
            last = d;
    }
    // Short words are filled up with zeros: LEE gives L000.
    return code.leftJustified(4, u'0');
}

QVector<QStringList> ListICDCodes(db::Connection& conn, const QString& key, bool caseRatesFirst, bool noSimilarSound)
{
    // The code and description are kept as full expressions because a WHERE clause cannot use the
    // aliases of its own SELECT.
    struct Source
    {
        QString select;
        QString code;
        QString description;
    };
    const Source catalogue{QStringLiteral("SELECT code AS Code, Description FROM BUILD_FILE..tbicddiagmain "),
                           QStringLiteral("code"),
                           QStringLiteral("Description")};
    const Source caseRates{
        QStringLiteral("SELECT C.ICDCode AS Code, COALESCE(D.Description, C.Description) AS Description "
                       "FROM MEDICARE..tbMed_MedicalCaseRates C "
                       "LEFT OUTER JOIN BUILD_FILE..tbicddiagmain D ON D.code = C.ICDCode "),
        QStringLiteral("C.ICDCode"),
        QStringLiteral("COALESCE(D.Description, C.Description)")};
    // With case rates first, the codes that carry one lead and every other code follows.
    QVector<Source> sources;
    if (caseRatesFirst)
        sources << caseRates;
    sources << catalogue;

    const QString trimmed = key.trimmed();
    QVector<QStringList> rows;
    QSet<QString> listed;
    // The first row for a code wins, ignoring case, so a case-rate row hides the catalogue's row
    // for the same code. Columns are read by position: code first, then description.
    const auto take = [&](const QVariantList& row) {
        const QString code = row.value(0).toString();
        if (listed.contains(code.toUpper()))
            return;
        listed.insert(code.toUpper());
        rows.push_back({code, row.value(1).toString()});
    };
    // Codes whose description has a word sounding like each word of the key.
    QStringList wanted;
    if (!noSimilarSound) {
        for (const QString& word : Words(trimmed))
            wanted << SoundCode(word);
    }
    const auto soundsLike = [&wanted](const QString& description) {
        QSet<QString> sounds;
        for (const QString& word : Words(description))
            sounds.insert(SoundCode(word));
        // All words of the key must be matched, in whatever order they stand in the description.
        for (const QString& s : wanted) {
            if (!sounds.contains(s))
                return false;
        }
        return true;
    };
    for (const Source& source : sources) {
        if (trimmed.isEmpty()) {
            const db::Recordset all = conn.open(source.select + QStringLiteral("ORDER BY 1"));
            for (const QVariantList& row : all.Rows())
                take(row);
            continue;
        }
        // The values are bound in the order of the WHERE clause: the prefix pattern for the code,
        // then the pattern with a leading % for the description.
        const QString contains = u'%' + db::BeginsWith(trimmed);
        const db::Recordset found =
            conn.open(source.select + QStringLiteral("WHERE ") + source.code + QString::fromLatin1(db::kLikeEscaped) +
                          QStringLiteral(" OR ") + source.description + QString::fromLatin1(db::kLikeEscaped) +
                          QStringLiteral(" ORDER BY 1"),
                      {db::BeginsWith(trimmed), contains});
        for (const QVariantList& row : found.Rows())
            take(row);
        // A key without letters, such as 250, has no sound codes, and soundsLike would then accept
        // every description.
        if (wanted.isEmpty())
            continue;
        const db::Recordset all = conn.open(source.select + QStringLiteral("ORDER BY 1"));
        for (const QVariantList& row : all.Rows()) {
            if (soundsLike(row.value(1).toString()))
                take(row);
        }
    }
    return rows;
}

} // namespace suite
