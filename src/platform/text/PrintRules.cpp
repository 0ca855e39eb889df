#include "text/PrintRules.h"

namespace text {

QString DiagnosisText(const QVariant& code, const QVariant& description, const QVariant& written, const QString& none)
{
    for (const QVariant* v : {&description, &written, &code}) {
        const QString text = v->toString().trimmed();
        if (!text.isEmpty())
            return text;
    }
    return none;
}

VisitDiagnosis VisitDiagnosisOf(const QVariant& finalCode, const QVariant& finalDescription,
                                const QVariant& recordCode, const QVariant& recordDescription,
                                const QVariant& written, const QString& none)
{
    VisitDiagnosis d;
    d.code = finalCode.toString().trimmed();
    const QVariant* description = &finalDescription;
    if (d.code.isEmpty()) {
        d.code = recordCode.toString().trimmed();
        description = &recordDescription;
    }
    d.text = DiagnosisText(d.code, *description, written, none);
    return d;
}

QString UserName(const QVariant& code, const QVariant& employee, const QVariant& last, const QVariant& first,
                 const QVariant& middle)
{
    if (employee.isNull())
        return code.toString();
    return (last.toString() + QStringLiteral(", ") + first.toString() + u' ' + middle.toString()).trimmed();
}

} // namespace text
