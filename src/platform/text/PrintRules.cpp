#include "text/PrintRules.h"

#include <QHash>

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

QString PersonName(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    const QString l = last.toString().trimmed();
    const QString given = (first.toString().trimmed() + u' ' + middle.toString().trimmed()).trimmed();
    if (l.isEmpty() || given.isEmpty())
        return l.isEmpty() ? given : l;
    return l + QStringLiteral(", ") + given;
}

QString UserName(const QVariant& code, const QVariant& employee, const QVariant& last, const QVariant& first,
                 const QVariant& middle)
{
    const QString name = employee.isNull() ? QString() : PersonName(last, first, middle);
    return name.isEmpty() ? code.toString() : name;
}

QString DispositionLabel(const QString& letter, bool discharged, const DispositionScheme& scheme)
{
    const QString& site = scheme.site;
    const QString home = QStringLiteral("DISCHARGED / SENT HOME");
    const QString admission = QStringLiteral("FOR ADMISSION");
    const QString dama = QStringLiteral("DAMA / HAMA");
    const QString absconded = QStringLiteral("ABSCONDED");
    const QString referred = QStringLiteral("REFERRED / TRANSFERRED");
    const QString l = letter.trimmed().toUpper();
    if (site == u"QARV") {
        static const QHash<QString, QString> qarv{{QStringLiteral("E"), home},
                                                  {QStringLiteral("D"), QStringLiteral("D.O.A.")},
                                                  {QStringLiteral("A"), admission},
                                                  {QStringLiteral("S"), absconded},
                                                  {QStringLiteral("K"), QStringLiteral("DIALYSIS PROGRAM")},
                                                  {QStringLiteral("X"), QStringLiteral("EXPIRED")},
                                                  {QStringLiteral("M"), dama},
                                                  {QStringLiteral("F"), referred}};
        if (l.isEmpty())
            return discharged ? QStringLiteral("DISCHARGED") : QStringLiteral("STILL IN THE ER");
        return qarv.value(l, l);
    }
    // The general scheme. A blank letter is how the registration marks a patient who left against
    // advice (at ZOEB, a minor operation).
    if (letter == QStringLiteral(" ") || l == u"M")
        return site == u"ZOEB" ? QStringLiteral("MINOR OR") : dama;
    if (l.isEmpty())
        return discharged ? QStringLiteral("DISCHARGED") : QStringLiteral("STILL IN THE ER");
    if (l == u"E")
        return site == u"QZ" ? QStringLiteral("HOME") : home;
    if (l == u"D")
        return site == u"QZ" ? QStringLiteral("TRANSFERRED") : QStringLiteral("D.O.A. / DEATH");
    if (l == u"A")
        return admission;
    if (l == u"S" || l == u"F")
        return absconded;
    if (l == u"T") {
        // The record offers the letter at QZ ("Referred", beside "Transferred" for "D") and, under
        // the setting, as "KELD".
        if (scheme.keld)
            return QStringLiteral("KELD");
        return site == u"QZ" ? QStringLiteral("REFERRED") : referred;
    }
    return l;
}

DispositionScheme DispositionSchemeOf(const QVariant& site, const QVariant& keldSetting)
{
    return {site.toString().trimmed().toUpper(), keldSetting.toString() == u"1"};
}

} // namespace text
