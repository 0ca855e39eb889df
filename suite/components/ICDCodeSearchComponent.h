#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}

namespace suite {

// The rows of the ICD-10 search for a key: code and description of the codes whose code begins
// with the key or whose description holds it (and, unless `noSimilarSound`, whose description has
// a word that sounds like a word of the key); with `caseRatesFirst` the codes that carry a case
// rate come first, every other code after them.
QVector<QStringList> ListICDCodes(db::Connection& conn, const QString& key, bool caseRatesFirst, bool noSimilarSound);

// The sound code of a word: its first letter and three digits ("ROBERT" -> "R163").
QString SoundCode(const QString& word);

} // namespace suite
