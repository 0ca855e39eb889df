/*
 * Turns profile entries into the argument lists of the stored procedures, writes them in one
 * transaction, and translates between box indices and stored codes. NurseProfileArguments picks
 * the entries through kProfileArguments for the standard or the seafarer layout, and
 * AllergyArguments orders the allergy codes; SaveProfile passes such lists on unchanged. The
 * caption and code tables are tied together by position alone, so an entry moved in one changes
 * the meaning of the others. ToggleFindingText works on text only and touches no table.
 */
#include "chart/profile/ProfileRecord.h"

#include "db/Connection.h"
#include "text/Convert.h"

namespace chart {

namespace {

using S = ProfileSource;

// Parallel to kAllergyCaptions: index 7 is M1 here and Penicillin there.
const char* const kAllergyCodes[kAllergyBoxes] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};

} // namespace

const std::array<const char*, 18> kPastHistoryCaptions = {
    "Measles",  "Whooping Cough", "Mumps",       "Chicken Pox", "Tonsilitis", "Scarlet Fever",
    "Diptheria", "Rheumatic Fever", "Typhoid Fever", "Malaria",  "Pleurisy",   "Asthma",
    "Influenza", "Arthritis",     "Amoebiasis",  "HIV",         "Gonorrhea",  "Syphilis"};
const std::array<const char*, 8> kFamilyHistoryCaptions = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
                                                           "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
const std::array<const char*, 3> kSocialHistoryCaptions = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};
const std::array<const char*, 12> kAllergyCaptions = {
    "Fish (tuna)", "Eggs",       "Shrimps",        "Crabs",   "Chicken", "Salted Fish",
    "Anchovy Sauce", "Penicillin", "Aspirin", "Urobison (IVP)", "Pollens", "House Dust"};

// The one mapping of the nursing profile: argument n is row n - 1.
const std::array<ProfileArgument, kSeafarerProfileArguments> kProfileArguments = {{
    {"HospNum", S::HospNum, S::HospNum},
    {"IDNum", S::IdNum, S::IdNum},
    {"BriefHistory", S::BriefHistory, S::BriefHistory},
    {"PEskin", S::Skin, S::QZSkin},
    {"PEheadneck", S::HeadNeck, S::HeadNeck},
    {"PEthorax", S::Thorax, S::Thorax},
    {"PEabdomen", S::Abdomen, S::QZAbdomen},
    {"PEextremeties", S::Extremeties, S::QZExtremities},
    {"PElympnodes", S::LympNodes, S::LympNodes},
    {"PEgenitalia", S::Genitalia, S::Genitalia},
    {"PErectal", S::Rectal, S::QZRectal},
    {"PEneurological", S::Neurological, S::QZNeuro},
    {"PH1", S::PH1, S::PH1},
    {"PH2", S::PH2, S::PH2},
    {"PH3", S::PH3, S::PH3},
    {"PH4", S::PH4, S::PH4},
    {"PSH1", S::PSH1, S::PSH1},
    {"PSH2", S::PSH2, S::PSH2},
    {"PSH3", S::PSH3, S::PSH3},
    {"FH1", S::FH1, S::FH1},
    {"FH2", S::FH2, S::FH2},
    {"FH3", S::FH3, S::FH3},
    {"FH4", S::FH4, S::FH4},
    {"Transdate", S::TransDate, S::TransDate},
    {"UserID", S::UserID, S::UserID},
    {"Others", S::FamilyOthers, S::FamilyOthers},
    {"PEOthers", S::OtherPE, S::QZOther},
    {"PastHistory", S::PastHistory, S::QZPastOthers},
    {"PshOthers", S::PshOthers, S::PshOthers},
    {"Feeding", S::Count, S::Feeding},
    {"CurrentMedication", S::Count, S::CurrentMedications},
    {"CourseWard", S::Count, S::CourseWard},
    {"AdmImpression", S::Count, S::Impression},
    {"GrowthDevHistory", S::Count, S::GrowthDev},
    {"ImmunizationStatus", S::Count, S::Immunization},
    {"PhysicalExamination", S::Count, S::OtherPE},
    {"Smoker", S::Count, S::Smoker},
    {"Alcoholic", S::Count, S::Alcohol},
    {"DrugUser", S::Count, S::Drug},
    {"SmokePackYears", S::Count, S::PackYears},
    {"General", S::Count, S::General},
    {"Chest", S::Count, S::Chest},
    {"Heart", S::Count, S::Heart},
    {"internal", S::Count, S::Internal},
    {"Speculum", S::Count, S::Speculum},
    {"PEHEEnt", S::Count, S::HEENT},
}};

// The codes are compared exactly, so another case or an added blank does not match, and the result
// then depends on seafarerMode alone.
bool IsSeafarerLayout(const QString& clientCode, bool seafarerMode)
{
    return clientCode == u"ZOEB" || clientCode == u"QZ" || seafarerMode;
}

// Inverse of AllergyBox. An index outside the table gives a null string instead of reading past
// its end.
QString AllergyCode(int box)
{
    return box >= 0 && box < kAllergyBoxes ? QString::fromLatin1(kAllergyCodes[box]) : QString();
}

// An empty or unknown code gives -1, which callers must test before using the result as an index.
int AllergyBox(const QString& code)
{
    for (int i = 0; i < kAllergyBoxes; ++i)
        if (code == QLatin1String(kAllergyCodes[i]))
            return i;
    return -1;
}

QString IndexCode(int box)
{
    return QString::number(box + 1);
}

// Undoes IndexCode: "3" gives box 2. With 18 boxes, "0", "19" and "2.5" all give -1, as does any
// entry StrictNumber does not accept.
int HistoryBox(const QString& entry, int boxes)
{
    const auto number = text::StrictNumber(text::TrimBlanks(entry));
    if (!number || *number != static_cast<int>(*number))
        return -1;
    const int n = static_cast<int>(*number);
    return n >= 1 && n <= boxes ? n - 1 : -1;
}

QVariantList NurseProfileArguments(const ProfileEntries& entries, bool seafarer)
{
    // The standard call sends a shorter front part of the same table. Its count must end before
    // the Feeding row, because from there on the standard column holds S::Count, which names no
    // entry.
    const int count = seafarer ? kSeafarerProfileArguments : kStandardProfileArguments;
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        // One argument can have a different source in each layout: PEskin reads S::Skin in the
        // standard one and S::QZSkin in the seafarer one.
        const ProfileSource source = seafarer ? kProfileArguments[i].seafarer : kProfileArguments[i].standard;
        values << entries[static_cast<int>(source)];
    }
    return values;
}

QVariantList AllergyArguments(const QString& hospNum, const std::array<QString, 12>& codes, const QString& others)
{
    // The order is fixed by position: the hospital number, codes 0 to 4, the free text as the
    // seventh value, then codes 5 to 11, 14 values in all.
    QVariantList values{hospNum};
    for (int i = 0; i < 5; ++i)
        values << codes[i];
    values << others;
    for (int i = 5; i < 12; ++i)
        values << codes[i];
    return values;
}

// Everything up to Commit belongs to one transaction, so an exception from any step, the callback
// included, leaves before the commit is reached.
void SaveProfile(db::Connection& conn, const ProfileSaveData& data, const std::function<void()>& profileWritten)
{
    const QString visit = text::TrimBlanks(data.IdNum);
    db::TransactionGuard tx(conn);
    // The old allergies go first, so the call below replaces the patient's set instead of adding
    // to it. The key is HospNum, so this covers the patient and not just the visit.
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMasterAllergies WHERE HospNum = ?"), {data.HospNum});
    db::ReachSaveProbe("allergy delete");
    conn.callProc(QStringLiteral("STATION..Nurse_Save_Allergy"), data.AllergyArguments);
    conn.callProc(QStringLiteral("STATION..Nurse_Save_Profile"), data.ProfileArguments);
    db::ReachSaveProbe("profile");
    // Runs while the transaction is still open, so the callback must not treat the profile as
    // committed. An empty function is skipped.
    if (profileWritten)
        profileWritten();
    // Without vital signs the stored ones stay as they are. This update goes to the outpatient
    // table whatever ErVisit says.
    if (data.VitalSigns) {
        const VisitVitalSigns& v = *data.VitalSigns;
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET BloodPressure = ?, PulseRate = ?, "
                                    "RespiratoryRate = ?, Temperature = ?, OxygenSaturation = ?, Weight = ?, "
                                    "Height = ?, Pain = ?, PainScale = ?, GCS = ? WHERE IDNum = ?"),
                     {v.BloodPressure, v.PulseRate, v.RespiratoryRate, v.Temperature, v.OxygenSaturation, v.Weight,
                      v.Height, v.Pain, v.PainScale, v.GCS, visit});
    }
    const VisitHistoryValues& h = data.History;
    // The two tables differ: the outpatient one has ChiefComplaints and three code columns, the
    // other a single ChiefComplaint, so the codes are not written for other visits. Values are
    // bound by position and must follow the column order, with the visit last.
    if (data.ErVisit) {
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET AdmDiagnosis = ?, ChiefComplaints = ?, "
                                    "ChiefComplaintID1 = ?, ChiefComplaintID2 = ?, ChiefComplaintID3 = ?, "
                                    "BriefHistory = ?, PhysicalExamination = ?, CourseWard = ?, "
                                    "ImmunizationStatus = ?, GrowthDevHistory = ?, AdmImpression = ? WHERE IDNum = ?"),
                     {h.AdmDiagnosis, h.ChiefComplaint, h.ChiefComplaintIDs[0], h.ChiefComplaintIDs[1],
                      h.ChiefComplaintIDs[2], h.BriefHistory, h.PhysicalExamination, h.CourseWard,
                      h.ImmunizationStatus, h.GrowthDevHistory, h.AdmImpression, visit});
    } else {
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET AdmDiagnosis = ?, ChiefComplaint = ?, "
                                    "BriefHistory = ?, PhysicalExamination = ?, CourseWard = ?, "
                                    "ImmunizationStatus = ?, GrowthDevHistory = ?, AdmImpression = ? WHERE IDNum = ?"),
                     {h.AdmDiagnosis, h.ChiefComplaint, h.BriefHistory, h.PhysicalExamination, h.CourseWard,
                      h.ImmunizationStatus, h.GrowthDevHistory, h.AdmImpression, visit});
    }
    db::ReachSaveProbe("commit");
    tx.Commit();
}

// Keeps the finding at most once in the usual comma-separated list and leaves the other findings
// in place.
QString ToggleFindingText(const QString& text, const QString& caption, bool ticked)
{
    const QString sep = QStringLiteral(", ");
    QString t = text;
    if (ticked) {
        if (t == caption || text::TrimBlanks(t).isEmpty())
            return caption;
        // Takes out an earlier mention before appending, so a ticked finding moves to the end:
        // "warm, moist" with "warm" ticked becomes "moist, warm". At the start the separator
        // follows the caption; elsewhere it precedes it.
        if (t.startsWith(caption))
            t.remove(caption + sep);
        else
            t.remove(sep + caption);
        return text::TrimBlanks(t + sep + caption);
    }
    if (text::TrimBlanks(t) == caption)
        return QString();
    // Unticking "warm" in "warm, moist" removes "warm," and leaves " moist"; the final trim takes
    // off the blank. Unticking "moist" removes ", moist" and leaves "warm".
    if (t.startsWith(caption))
        t.remove(caption + QLatin1Char(','));
    else
        t.remove(sep + caption);
    return text::TrimBlanks(t);
}

} // namespace chart
