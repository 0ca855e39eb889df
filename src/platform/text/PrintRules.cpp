/*
 * Turns the stored values of a visit into the wording that gets printed: names, diagnoses, account
 * labels and dispositions. The name functions build on one another: the attending doctor's name is
 * put together by PersonName, picked by the setting and then prefixed by DoctorName. A
 * disposition's label, its kind and the letters of a kind are all read from MeaningOf, so a
 * printed label and a count by kind cannot disagree. The scheme handed to them should come from
 * DispositionSchemeOf, because the site codes are compared in upper case without trimming.
 */
#include "text/PrintRules.h"

#include <QHash>

namespace text {

QDate ReportDayOf(const QDateTime& at)
{
    // 05:59 on 10 March gives 9 March, while 06:00 gives 10 March. An invalid time has hour -1 and
    // takes the first branch, where adding days to a null date leaves it null.
    return at.time().hour() < kReportDayFirstHour ? at.date().addDays(-1) : at.date();
}

QString DiagnosisText(const QVariant& code, const QVariant& description, const QVariant& written, const QString& none)
{
    // The order of this list is the order of preference. Each value is trimmed before the test, so
    // a text of blanks alone falls through to the next one.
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
    // The description must follow the code it belongs to, so the pointer moves to the record's
    // description only together with the record's code. A final code without a description
    // therefore goes on to the written text, not to the record's description.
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
    // The outer trim takes away the joining blank when either the first or the middle name is
    // empty, so no part needs a test of its own.
    const QString given = (first.toString().trimmed() + u' ' + middle.toString().trimmed()).trimmed();
    if (l.isEmpty() || given.isEmpty())
        return l.isEmpty() ? given : l;
    return l + QStringLiteral(", ") + given;
}

QString DoctorName(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    // PersonName returns a QString, which selects the one-argument overload below.
    return DoctorName(PersonName(last, first, middle));
}

QString DoctorName(const QString& personName)
{
    // The name must come without a title, as the prefix is added without looking for one.
    const QString name = personName.trimmed();
    return name.isEmpty() ? QString() : QStringLiteral("DR. ") + name;
}

bool FirstDoctorAttends(const QVariant& setting)
{
    // The text is compared untrimmed, so a stored number 1 or text "1" turns the setting on and "1
    // " does not.
    return !setting.isNull() && setting.toString() == u"1";
}

QString AttendingDoctorName(const QVariant& firstLast,
                            const QVariant& firstFirst,
                            const QVariant& firstMiddle,
                            const QVariant& secondLast,
                            const QVariant& secondFirst,
                            const QVariant& secondMiddle,
                            const QVariant& setting)
{
    // The choice is made between finished names and has no fallback: with the setting on and no
    // first doctor the result is empty, even if a second doctor is named.
    return DoctorName(AttendingDoctorOf(PersonName(firstLast, firstFirst, firstMiddle),
                                        PersonName(secondLast, secondFirst, secondMiddle),
                                        FirstDoctorAttends(setting)));
}

QString UserName(const QVariant& code, const QVariant& employee, const QVariant& last, const QVariant& first,
                 const QVariant& middle)
{
    // A null employee key means that no row was found, so the name parts are not looked at.
    const QString name = employee.isNull() ? QString() : PersonName(last, first, middle);
    return name.isEmpty() ? code.toString() : name;
}

bool CompanyAccount(const QVariant& account, const QVariant& hospNum)
{
    const QString a = account.toString().trimmed();
    // Case and outer blanks do not count: account "a12" with hospital number "A12" is personal. An
    // account beside an empty hospital number is a company account.
    return !a.isEmpty() && a.compare(hospNum.toString().trimmed(), Qt::CaseInsensitive) != 0;
}

QString AccountLabel(const QVariant& account, const QVariant& hospNum, const QVariant& company)
{
    if (!CompanyAccount(account, hospNum))
        return QStringLiteral("PERSONAL");
    const QString name = company.toString().trimmed();
    return name.isEmpty() ? account.toString().trimmed() : name;
}

namespace {

// Kind and label travel as a pair so that each letter is interpreted in one place.
struct Meaning
{
    DispositionKind kind;
    QString label;
};

// The one table of what a letter means at a site: its kind and the name every page gives it.
Meaning MeaningOf(const QString& letter, bool discharged, const DispositionScheme& scheme)
{
    using K = DispositionKind;
    const QString& site = scheme.site;
    const QString l = letter.trimmed().toUpper();
    const Meaning home{K::Home, QStringLiteral("DISCHARGED / SENT HOME")};
    const Meaning admission{K::Admitted, QStringLiteral("FOR ADMISSION")};
    const Meaning dama{K::AgainstAdvice, QStringLiteral("DAMA / HAMA")};
    const Meaning absconded{K::Absconded, QStringLiteral("ABSCONDED")};
    const Meaning referred{K::Referred, QStringLiteral("REFERRED / TRANSFERRED")};
    // The only meaning here that depends on the discharge date; it is given only when the visit
    // has no letter.
    const Meaning none = discharged ? Meaning{K::Discharged, QStringLiteral("DISCHARGED")}
                                    : Meaning{K::StillInTheEr, QStringLiteral("STILL IN THE ER")};
    if (site == u"QARV") {
        if (l.isEmpty())
            return none;
        // Built once, on the first call, and shared by later ones. It may hold only meanings that
        // are the same for every call, which is why `none` is returned before it.
        static const QHash<QString, Meaning> qarv{{QStringLiteral("E"), home},
                                                  {QStringLiteral("D"), {K::DeadOnArrival, QStringLiteral("D.O.A.")}},
                                                  {QStringLiteral("A"), admission},
                                                  {QStringLiteral("S"), absconded},
                                                  {QStringLiteral("K"), {K::Dialysis, QStringLiteral("DIALYSIS PROGRAM")}},
                                                  {QStringLiteral("X"), {K::Expired, QStringLiteral("EXPIRED")}},
                                                  {QStringLiteral("M"), dama},
                                                  {QStringLiteral("F"), referred}};
        // A letter missing from the table is labelled with its trimmed, upper-case form.
        return qarv.value(l, {K::Unknown, l});
    }
    // The general scheme. A blank letter is how the registration marks a patient who left against
    // advice (at ZOEB, a minor operation).
    if (letter == QStringLiteral(" ") || l == u"M")
        return site == u"ZOEB" ? Meaning{K::MinorOperation, QStringLiteral("MINOR OR")} : dama;
    // A single blank was caught above by the untrimmed `letter`, so this test has to come after
    // it. An empty text, or two blanks, arrives here as no letter.
    if (l.isEmpty())
        return none;
    if (l == u"E")
        return site == u"QZ" ? Meaning{K::Home, QStringLiteral("HOME")} : home;
    // At QZ the kind is Referred, which keeps these visits out of what IsDeath counts.
    if (l == u"D")
        return site == u"QZ" ? Meaning{K::Referred, QStringLiteral("TRANSFERRED")}
                             : Meaning{K::DeadOnArrival, QStringLiteral("D.O.A. / DEATH")};
    if (l == u"A")
        return admission;
    if (l == u"S" || l == u"F")
        return absconded;
    if (l == u"T") {
        // The record offers the letter at QZ ("Referred", beside "Transferred" for "D") and, under
        // the setting, as "KELD".
        if (scheme.keld)
            return {K::Keld, QStringLiteral("KELD")};
        return site == u"QZ" ? Meaning{K::Referred, QStringLiteral("REFERRED")} : referred;
    }
    // "K" and "X" end up here, since only the QARV table knows them.
    return {K::Unknown, l};
}

} // namespace

QString DispositionLabel(const QString& letter, bool discharged, const DispositionScheme& scheme)
{
    return MeaningOf(letter, discharged, scheme).label;
}

DispositionKind DispositionKindOf(const QString& letter, bool discharged, const DispositionScheme& scheme)
{
    return MeaningOf(letter, discharged, scheme).kind;
}

bool IsDeath(DispositionKind kind)
{
    // Decided by kind and not by letter, because "D" is a death at one site and a transfer at
    // another.
    return kind == DispositionKind::DeadOnArrival || kind == DispositionKind::Expired;
}

QStringList DispositionLetters(DispositionKind kind, const DispositionScheme& scheme)
{
    QStringList letters;
    // Runs the table backwards by trying each letter. For Absconded the general scheme gives "F"
    // and "S"; for Referred at QZ without `keld` it gives "D" and "T". The letterless kinds give
    // an empty list, and the blank letter is not tried, so MinorOperation at ZOEB gives "M" alone.
    for (const char* letter : {"A", "D", "E", "F", "K", "M", "S", "T", "X"})
        if (MeaningOf(QString::fromLatin1(letter), true, scheme).kind == kind)
            letters << QString::fromLatin1(letter);
    return letters;
}

DispositionScheme DispositionSchemeOf(const QVariant& site, const QVariant& keldSetting)
{
    // Trimming and upper-casing the site here is what lets MeaningOf compare it directly; a site
    // it does not name gets the general scheme.
    return {site.toString().trimmed().toUpper(), keldSetting.toString() == u"1"};
}

} // namespace text
