/*
 * Writes the details of a registration to the database: log entries for changed identity fields,
 * one stored procedure call and a series of parameterised updates. The functions share no state;
 * each works from the values passed in, and some also take a context whose flags switch optional
 * columns on. Patient rows are found by HospNum and visit rows by IDNum, so both numbers must be
 * in the values beforehand. No transaction is opened and no exception caught here, which leaves
 * both to the caller.
 */
#include "registration/RegistrationDetails.h"

#include "db/Connection.h"
#include "foundation/StationLog.h"
#include "registration/RegistrationSave.h"
#include "text/Convert.h"

#include <QRegularExpression>

namespace registration {

namespace {

// Index 0 gives "M" and 1 gives "F". Any other index, such as -1 for no choice, gives an empty
// string, which the log then shows as a change if an old value existed.
QString SexCode(int sex)
{
    return sex == 0 ? QStringLiteral("M") : sex == 1 ? QStringLiteral("F") : QString();
}

// Yes (index 0) is 1, the other option 0.
int YesNoFlag(int index)
{
    // An unanswered -1 would come out as 0, the same as No, so callers test for a negative index
    // first.
    return index == 0 ? 1 : 0;
}

} // namespace

QVariant MaskDate(const QString& maskText)
{
    // The layout gives a date box the "/" or the "-" mask.
    const QStringList parts = maskText.trimmed().split(QRegularExpression(QStringLiteral("[/-]")));
    if (parts.size() == 3) {
        // The text is in month, day, year order while QDate takes year, month, day: "03/15/2020"
        // becomes QDate(2020, 3, 15). A blank part converts to 0, and month 0 or day 0 makes the
        // date invalid, so an unfilled mask ends at the null below.
        const QDate date(parts[2].trimmed().toInt(), parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
        if (date.isValid())
            return date;
    }
    // The null still carries the date type, so the parameter is not an untyped empty variant.
    return QVariant(QMetaType::fromType<QDate>());
}

void LogIdentityChanges(const RegistrationValues& v, const QString& userId)
{
    // The entries refer to strings inside the values instead of copying them, so the table is good
    // only while this call runs.
    const struct
    {
        const QString& current;
        const QString& old;
        const char* prefix;
    } fields[] = {
        {v.name[0], v.oldLastName, "Updated LASTNAME from "},
        {v.name[1], v.oldFirstName, "Updated FIRSTNAME from "},
        {v.name[2], v.oldMiddleName, "Updated MIDDLENAME from "},
    };
    // The option index is turned into its letter first, because the old value it is compared with
    // is a string.
    const QString sex = SexCode(v.sex);
    // The label is what the log shows and need not match the field's name: the town value is
    // compared with the old zip code and logged as ZIP CODE.
    const struct
    {
        QString current;
        const QString& old;
        const char* prefix;
    } more[] = {
        {sex, v.oldSex, "Updated SEX from "},
        {v.birthDateText, v.oldBirthDate, "Updated BIRTHDATE from "},
        {v.civil, v.oldCivilStatus, "Updated CIVIL STATUS from "},
        {v.nationality, v.oldNationality, "Updated NATIONALITY from "},
        {v.religion, v.oldReligion, "Updated RELIGION from "},
        {v.town, v.oldZipCode, "Updated ZIP CODE from "},
        {v.barangay, v.oldBarangay, "Updated BARANGAY from "},
        {v.street, v.oldStreet, "Updated STREET from "},
        {v.embarkedText, v.oldEmbarkedDate, "Updated EMBARKED DATE from "},
        {v.disembarkedText, v.oldDisembarkedDate, "Updated DISEMBARKED DATE from "},
    };
    // The comparison is exact, so a difference in case or spacing is logged too. With old "CRUZ"
    // and current "REYES" the entry reads "Updated LASTNAME from CRUZ to REYES", filed under the
    // visit's number; equal values write nothing.
    auto audit = [&](const QString& current, const QString& old, const char* prefix) {
        if (current != old)
            foundation::WriteStationLog(
                v.idNum, QString::fromLatin1(prefix) + old + QStringLiteral(" to ") + current, userId, QStringLiteral("ER"));
    };
    for (const auto& f : fields)
        audit(f.current, f.old, f.prefix);
    for (const auto& f : more)
        audit(f.current, f.old, f.prefix);
}

void SaveAdditionalInformation(db::Connection& conn, const RegistrationValues& v, const QString& classificationCode)
{
    const auto n = [](int value) { return QString::number(value); };
    // Index 0 is sent as 1, index 1 as 2, and anything else, including an unanswered -1, as 0.
    // This differs from YesNoFlag, where the second option and no answer would both give 0.
    const int medicoLegal = v.medicoLegal == 0 ? 1 : v.medicoLegal == 1 ? 2 : 0;
    const int condition = v.condition == 0 ? 1 : v.condition == 1 ? 2 : 0;
    // The arguments are matched by position, so a value added, dropped or moved here shifts the
    // rest onto other parameters. The disembarked date goes before the embarked one, and numbers
    // are passed as text.
    conn.callProc(QStringLiteral("PATIENT_DATA..SaveAdditionalInformation"),
                  {v.hospNum,       v.idNum,          v.trauma[0],        v.trauma[1],    v.trauma[2],
                   v.trauma[3],     n(medicoLegal),   MaskDate(v.disembarkedText), MaskDate(v.embarkedText),
                   v.vesselName,    n(condition),     n(v.response[0]),   n(v.response[1]), v.bedNumber,
                   v.seafarer,      v.actionSlipNo,   n(v.hemo),          n(v.chemo),     n(v.omp),
                   n(v.dots),       n(v.diabet),      n(v.cpClearance),   n(v.rehab),     n(v.rTherapy),
                   n(v.homeCare),   v.expiration,     classificationCode, v.oldPatient ? QStringLiteral("O") : QStringLiteral("N"),
                   n(v.peme),       n(v.repat),       v.manningAgency,    QString()});
}

void UpdateRegistrationDetails(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx)
{
    // The second master row may not exist yet for a new patient.
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum) SELECT ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?)"),
                 {v.hospNum, v.hospNum});
    // Has to follow the insert above, since an update finding no row changes nothing and raises no
    // error. The same PHIC number is also written to tbMaster below, while the care-of number goes
    // to the visit's row.
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster2 SET PHICNum = ?, ReligionID = ? WHERE HospNum = ?"),
                 {v.phic, v.religion, v.hospNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Educational = ?, Own_PHICMemberNumber = ?, "
                                "Title = ? WHERE HospNum = ?"),
                 {v.educAttainment, v.phic, v.title, v.hospNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET MedicareType = ?, Used_PHICMemberNumber = ? "
                                "WHERE IDNum = ?"),
                 {v.membership, v.careOffPhic, v.idNum});
    // With the flag off, the three columns keep their stored values instead of being blanked.
    if (ctx.broughtByInfo)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET BroughtbyName = ?, BroughtbyRel = ?, "
                                    "BroughtbyTel = ? WHERE IDNum = ?"),
                     {v.broughtByName, v.broughtByRelation, v.broughtByTel, v.idNum});
    // A level of nothing but blanks is stored as a null integer; " 3 " is sent as "3".
    const QString level = v.lvlUrgency.trimmed();
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET EmergencyLevel = ? WHERE IDNum = ?"),
                 {level.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(level), v.idNum});
    QString meds = v.regMeds;
    // Apostrophes become backquotes, the same swap RuleChar makes for typed text. It is done on a
    // copy because the values are read-only here.
    meds.replace(u'\'', u'`');
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET ERRegMedications = ? WHERE IDNum = ?"),
                 {meds, v.idNum});
}

void UpdateVisitClinicalData(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx)
{
    // These two are written on every call, so an empty box replaces the stored value. Each
    // diagnosis below is written only when its own flag is on, which keeps text the user was not
    // shown from being overwritten.
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET OxygenSaturation = ?, Waist = ? "
                                "WHERE IDNum = ?"),
                 {v.oxygenSat, v.waist, v.idNum});
    if (v.admDiagnosisShown)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET AdmDiagnosis = ? WHERE IDNum = ?"),
                     {v.admDiagnosis, v.idNum});
    if (ctx.workingDiagnosis)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET WorkingDiagnosis = ? WHERE IDNum = ?"),
                     {v.workingDiagnosis, v.idNum});
}

void UpdateAdditionalVisitData(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx)
{
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET PWDID = ? WHERE HospNum = ?"), {v.pwdCard, v.hospNum});
    // A placeholder can stand for a value but not for a table or column name, so the names are
    // joined into the statement and must remain literals from this function. The value is still
    // bound.
    const auto flag = [&](const char* table, const char* column, int value) {
        conn.execute(QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET ") + QLatin1String(column) +
                         QStringLiteral(" = ? WHERE IDNum = ?"),
                     {value, v.idNum});
    };
    // A negative index means no answer and leaves the column alone. Index 0 stores 1 and index 1
    // stores 0.
    if (v.pwd >= 0)
        flag("PATIENT_DATA..tbERMaster", "isPWD", YesNoFlag(v.pwd));
    if (v.addMedLegal >= 0)
        flag("PATIENT_DATA..tbOutPatientHistory", "hasMedicoLegal", YesNoFlag(v.addMedLegal));
    if (v.emergencyCase >= 0)
        flag("PATIENT_DATA..tbERMaster", "isEmergencyCase", YesNoFlag(v.emergencyCase));
    // Stored as the raw option index, not through YesNoFlag: the third option is saved as 2.
    if (v.arrivalCondition >= 0)
        flag("PATIENT_DATA..tbERMaster", "ArrivalCondition", v.arrivalCondition);
    if (ctx.timeSeenArrived)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET TimeArrived = ?, TimeSeen = ? WHERE IDNum = ?"),
                     {v.arrived, v.seen, v.idNum});
    // Needs both the context's flag and an answer; either one missing leaves the stored value.
    if (ctx.vehicularAccident && v.vehicular >= 0)
        flag("PATIENT_DATA..tbOutPatientHistory", "isVehicular", YesNoFlag(v.vehicular));
}

} // namespace registration
