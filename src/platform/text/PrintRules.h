#pragma once

// How every page and window names a visit's diagnosis, its disposition and a user, from the stored
// values; the statements of the lists (suite::CensusRules) and the report engine's derived columns
// both print through these.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace text {

// The ER's report day runs from six in the morning to six the next morning, as its shifts do: the
// night after midnight is worked on the day that began the evening before. Every report counted by
// that day, and every dialog that offers a day for one, reads it here.
inline constexpr int kReportDayFirstHour = 6;
// The report day `at` falls in: before six in the morning, the day before.
QDate ReportDayOf(const QDateTime& at);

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

// A person by name: "Last, First Middle". A part left empty leaves no blank of its own behind: no
// middle name gives "Last, First", no first name "Last, Middle", no given name "Last"; empty
// without any part.
QString PersonName(const QVariant& last, const QVariant& first, const QVariant& middle);

// A doctor of the doctor file as every page names him: "DR. " and his name (PersonName); empty
// without a name.
QString DoctorName(const QVariant& last, const QVariant& first, const QVariant& middle);
// The same from a name already put together as PersonName puts it (a chart box's "LAST, FIRST
// MIDDLE").
QString DoctorName(const QString& personName);

// Who attends an ER visit, of the doctors its registration names: the first where the hospital's
// setting ERDoc1AttendingDR is on (the second then attends beside him, and none is the admitting
// doctor); else the second, the first being the admitting doctor and the third the second
// attending. An admission names its own doctors and the setting does not apply to it. Every
// window, list and form that names an ER visit's attending doctor takes him from here.
template <typename T>
struct VisitDoctors
{
    T admitting;
    T attending;
    T secondAttending;
};
template <typename T>
VisitDoctors<T> VisitDoctorsOf(const T& first, const T& second, const T& third, bool firstAttends)
{
    if (firstAttends)
        return {T{}, first, second};
    return {first, second, third};
}
// The attending one of the visit's first and second doctor, by the rule above.
template <typename T>
T AttendingDoctorOf(const T& first, const T& second, bool firstAttends)
{
    return VisitDoctorsOf(first, second, T{}, firstAttends).attending;
}
// The setting from its stored value (of its active row): on for "1" alone, as every flag of the
// settings is read.
bool FirstDoctorAttends(const QVariant& setting);
// The attending doctor named as every page names a doctor (DoctorName), from the two doctors'
// name parts and the setting's stored value.
QString AttendingDoctorName(const QVariant& firstLast,
                            const QVariant& firstFirst,
                            const QVariant& firstMiddle,
                            const QVariant& secondLast,
                            const QVariant& secondFirst,
                            const QVariant& secondMiddle,
                            const QVariant& setting);

// A user as every window and page names him: his employee-file row's name (PersonName); the code
// alone where the file has no such employee (`employee`, the row's key, is null) or the row names
// nobody.
QString UserName(const QVariant& code, const QVariant& employee, const QVariant& last, const QVariant& first,
                 const QVariant& middle);

// The account a page names for a visit: "PERSONAL" for a personal account (none, or the one that
// carries the patient's own hospital number), else the company's name, else its account number.
QString AccountLabel(const QVariant& account, const QVariant& hospNum, const QVariant& company);
// Whether the visit is on a company (or HMO) account rather than a personal one.
bool CompanyAccount(const QVariant& account, const QVariant& hospNum);

// The ER record's disposition schemes, by the site (the hospital's client code) and whether the
// ER record offers "T" with the caption "KELD" (`keld`, the hospital's ERAdmDcrDisposition).
struct DispositionScheme
{
    QString site;
    bool keld = false;
};

// What became of an ER visit, by its disposition letter (as tbOutPatient.OPDStatus holds it), as
// the ER record of the scheme names the letter. QARV has a scheme of its own (with "K" dialysis,
// "X" expired and "F" referred); every other site the general one, where "F" is read as absconded
// and the blank letter as DAMA/HAMA; at QZ "E" is a patient sent home, "D" one transferred and "T"
// one referred, at ZOEB the blank letter and "M" a minor operation, and where the record captions
// "T" "KELD" the lists name it so. A letter the site's scheme does not have (one another program
// wrote) names itself: the stored letter, which says more than an empty heading. A visit with no
// letter is still in the ER, or "DISCHARGED" once it has a discharge date. Every list's disposition
// column, group and count and every form's "Disposition:" read this.
QString DispositionLabel(const QString& letter, bool discharged, const DispositionScheme& scheme);

// What the letter means in the scheme, as the counts by disposition count it: one kind per name the
// scheme gives (DispositionLabel). At QZ "D" is a transfer, not a death; a letter the scheme does not
// have is Unknown.
enum class DispositionKind
{
    StillInTheEr,
    Discharged, // no letter, with a discharge date
    Home,
    Admitted,
    DeadOnArrival, // at QARV "D.O.A."; elsewhere "D.O.A. / DEATH"
    Expired,       // at QARV "X"
    Absconded,
    AgainstAdvice,
    Referred, // referred or transferred to another hospital
    Dialysis,
    MinorOperation,
    Keld,
    Unknown
};
DispositionKind DispositionKindOf(const QString& letter, bool discharged, const DispositionScheme& scheme);
// A death in the ER or on arrival.
bool IsDeath(DispositionKind kind);
// The stored letters the scheme gives `kind`, in upper case; none where the scheme has no such letter.
QStringList DispositionLetters(DispositionKind kind, const DispositionScheme& scheme);
// The scheme from its stored values: the client code and the setting's stored value ("1" on).
DispositionScheme DispositionSchemeOf(const QVariant& site, const QVariant& keldSetting);

} // namespace text
