#pragma once

#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The patient profile as it is stored: allergy codes, the nursing profile's argument lists in
// both layouts, the history codings and the save's one transaction. No widgets here.
namespace chart {

// The seafarer layout: sites ZOEB and QZ, or the hospital's seafarer flag.
bool IsSeafarerLayout(const QString& clientCode, bool seafarerMode);

// Allergy codes by box: boxes 0-6 "F1"-"F7", 7-9 "M1"-"M3", 10 "O1", 11 "O2".
inline constexpr int kAllergyBoxes = 12;
QString AllergyCode(int box);
// The box of a code; -1 for an empty slot or any other value.
int AllergyBox(const QString& code);

// Captions of the history boxes (standard layout): past history "1"-"18", family "1"-"8",
// personal and social "1"-"3"; a box's code is its index + 1.
extern const std::array<const char*, 18> kPastHistoryCaptions;
extern const std::array<const char*, 8> kFamilyHistoryCaptions;
extern const std::array<const char*, 3> kSocialHistoryCaptions;
extern const std::array<const char*, 12> kAllergyCaptions;

// The box (0-based) a stored history entry ticks: a whole number 1..`boxes` as text or number;
// -1 for anything else ("0", empty, "1.5", "x").
int HistoryBox(const QString& entry, int boxes);

// The chart's four code lists between a load and a save.
struct ProfileCodes
{
    std::array<QString, 12> AllergyCodes;
    std::array<QString, 4> PastHistoryCodes;
    std::array<QString, 4> FamilyHistoryCodes;
    std::array<QString, 3> SocialHistoryCodes;
};

// Packs the codes of the ticked boxes from entry 1 in box order; the other entries empty.
template <std::size_t N>
std::array<QString, N> PackTicked(const QList<bool>& ticked, QString (*code)(int))
{
    std::array<QString, N> out;
    std::size_t next = 0;
    for (int i = 0; i < ticked.size() && next < N; ++i)
        if (ticked[i])
            out[next++] = code(i);
    return out;
}
QString IndexCode(int box); // index + 1 as text

// Where each value of the nursing profile comes from.
enum class ProfileSource
{
    HospNum, IdNum, BriefHistory,
    Skin, HeadNeck, Thorax, Abdomen, Extremeties, LympNodes, Genitalia, Rectal, Neurological,
    PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3, FH1, FH2, FH3, FH4,
    TransDate, UserID, FamilyOthers, OtherPE, PastHistory, PshOthers,
    Feeding, CurrentMedications, CourseWard, Impression, GrowthDev, Immunization,
    // Members of the seafarer controls.
    QZSkin, QZAbdomen, QZExtremities, QZRectal, QZNeuro, QZOther, QZPastOthers,
    Smoker, Alcohol, Drug, PackYears, General, Chest, Heart, Internal, Speculum, HEENT,
    Count
};
using ProfileEntries = std::array<QString, static_cast<int>(ProfileSource::Count)>;

// One argument of STATION..Nurse_Save_Profile: the column it lands in and where its value comes
// from in each layout. Arguments 1-29 are sent in both layouts, 30-46 in the seafarer layout.
struct ProfileArgument
{
    const char* column;
    ProfileSource standard;
    ProfileSource seafarer;
};
inline constexpr int kStandardProfileArguments = 29;
inline constexpr int kSeafarerProfileArguments = 46;
extern const std::array<ProfileArgument, kSeafarerProfileArguments> kProfileArguments;

// The 29 or 46 values of Nurse_Save_Profile, untrimmed.
QVariantList NurseProfileArguments(const ProfileEntries& entries, bool seafarer);
// The 14 values of Nurse_Save_Allergy: hospital number, codes 1-5, the others text, codes 6-12.
QVariantList AllergyArguments(const QString& hospNum, const std::array<QString, 12>& codes, const QString& others);

// The visit-history columns the save writes back (the caller trims as the boxes require).
struct VisitHistoryValues
{
    QString AdmDiagnosis;
    QString ChiefComplaint; // in-patient: the admission box; ER visit: the chief-complaint text
    std::array<QString, 3> ChiefComplaintIDs; // ER visit only
    QString BriefHistory;
    QString PhysicalExamination;
    QString CourseWard;
    QString ImmunizationStatus;
    QString GrowthDevHistory;
    QString AdmImpression;
};

// The ER visit's vital signs the seafarer layout writes (trimmed).
struct VisitVitalSigns
{
    QString BloodPressure, PulseRate, RespiratoryRate, Temperature, OxygenSaturation, Weight, Height, Pain,
        PainScale, GCS;
};

struct ProfileSaveData
{
    QString HospNum;
    QString IdNum;
    bool ErVisit = false;
    QVariantList AllergyArguments;
    QVariantList ProfileArguments;
    std::optional<VisitVitalSigns> VitalSigns; // seafarer layout and ER visit only
    VisitHistoryValues History;
};

// One transaction: the allergy row replaced, the nursing profile, the vital signs, the visit
// history. Raises after rolling back; nothing of it stays. Save probe points: "allergy delete",
// "profile", "commit".
// `profileWritten` runs once the nursing profile is written, inside the transaction.
void SaveProfile(db::Connection& conn, const ProfileSaveData& data, const std::function<void()>& profileWritten = {});

// The finding boxes: ticking a finding adds its caption to the findings text (moving it to the
// end when already there), unticking removes it. Answers the new text.
QString ToggleFindingText(const QString& text, const QString& caption, bool ticked);

} // namespace chart
