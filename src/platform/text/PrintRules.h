#pragma once

// How every page names a visit's diagnosis and a user, from the stored values; the statements of
// the lists (suite::CensusRules) and the report engine's derived columns both print through these.
#include <QString>
#include <QVariant>

namespace text {

// The diagnosis as every print names it: the code's description, else the text written on the ER
// record, else the code itself; `none` without any (a list says "NO DIAGNOSIS", a form to be
// filled in leaves the line empty).
QString DiagnosisText(const QVariant& code, const QVariant& description, const QVariant& written,
                      const QString& none = QStringLiteral("NO DIAGNOSIS"));

// A visit's diagnosis chosen from what is stored: the final diagnosis (its code and that code's
// description), else the ER record's coded diagnosis (likewise), else the diagnosis written on the
// record. `code` is the code chosen, trimmed (empty for none); `text` names it as DiagnosisText.
struct VisitDiagnosis
{
    QString code;
    QString text;
};
VisitDiagnosis VisitDiagnosisOf(const QVariant& finalCode, const QVariant& finalDescription,
                                const QVariant& recordCode, const QVariant& recordDescription,
                                const QVariant& written, const QString& none);

// A user as the lists print him: "Last, First Middle" from his employee-file row; the code alone
// where the file has no such employee (`employee`, the row's key, is null).
QString UserName(const QVariant& code, const QVariant& employee, const QVariant& last, const QVariant& first,
                 const QVariant& middle);

} // namespace text
