#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The rules of the ER record update window on values: its layout by site and settings, the
// discharge-date check and the guards of the save. The window reads its controls into these
// values; nothing here knows a control.
namespace discharge {

// The settings the layout and the save read.
struct ERRecordSettings
{
    QString site; // HospitalClientCode
    bool showConditionDischarge = false;
    bool showDeathInfo = false;
    bool noDefaultPatientCategory = false;
    bool erNoDcrDateForAdm = false;
    bool erAdmDcrDisposition = false;
    bool searchReferred = false;
    bool newPrecaution = false;
    bool unlockDietRemarks = false;
    bool showReferredDWX = false;
    bool showK4ZBNewERClass = false;
    bool checkPendingCM = false;
    bool dcrOnlyBilled = false;
    bool chkUnpaidAssessResultEntry = false;
    bool checkSameDayForAdmission = false;
    bool requireAdmDiagIfForAdm = false;
    bool requireNewPrecaution = false;
    bool validateNotForAdmission = false;
    bool dcrOrderValidateCF4 = false;
    bool requireDiagnosis = false;  // NursingRequireDiagnosis
    bool requireComplaints = false; // NursingRequireComplaints
    bool seafarerMode = false;      // HospitalSeafarerMode

    // The values the program holds now.
    static ERRecordSettings Current();
    bool Qarv() const;
};

struct OptionLook
{
    QString caption;
    bool visible = true;
    // The cell of the option in its frame's grid (-1: as built) and its width in twips (0: its own).
    int row = -1;
    int column = -1;
    int width = 0;
};

// What the window shows under a site and its settings.
struct ERRecordLayout
{
    QString caption;
    QString patientFrameCaption;
    QString erClassFrameCaption;
    QString referredToFrameCaption;
    bool patientFrameVisible = true;
    bool procedureFrameVisible = false;
    std::array<OptionLook, 6> patient;
    std::array<OptionLook, 14> erClass;
    bool conditionVisible = false;
    bool searchReferralVisible = false;
    bool precautionTabVisible = false;
    bool dietRemarksLocked = true;
};

ERRecordLayout LayoutFor(const ERRecordSettings& s);

// The discharge date as typed ("mm/dd/yyyy"); invalid for the empty mask or a date that does
// not exist.
QDate MaskDate(const QString& maskText);
// The empty text of the discharge date box.
inline const QString EmptyDateMask = QStringLiteral("  /  /    ");
// The form of a date in the window's date box and labels.
inline const QString kDateForm = QStringLiteral("MM/dd/yyyy");
// The discharge date is accepted: a date, not before the admission date, not after the server's
// moment.
bool DischargeDateAccepted(const QString& maskText, const QDate& admitted, const QDateTime& serverNow);

// The window's entries the guards read.
struct ERRecordEntry
{
    bool patientLoaded = false; // the last name is shown
    QString letter;             // derived disposition letter
    QString erClass;            // derived ER class value
    int erClassOption = -1;     // the ER class option selected
    bool forAdmissionOption = false; // the general scheme's "For Admission" option
    QString dischargeMask;
    QDateTime admitted;
    QTime dischargeTime;
    QString findings;
    QString chiefComplaints;
    std::array<QString, 3> chiefComplaintIds;
    QString reasonOfReferral;
    QString referredTo;
    bool conditionChosen = false;
    bool precautionChosen = false;
    bool deathTabVisible = false;
    bool deathTypeChosen = false;
};

// The look-ups of the guards, each asked only when its guard is reached.
struct ERRecordLookups
{
    std::function<bool()> pendingReturns;
    std::function<bool()> accountClosed;
    std::function<bool()> unpaidAssessments;
    std::function<bool()> admissionRequestedToday;
    // "You tagged patient for discharge. ..." answered Yes.
    std::function<bool()> confirmNotForAdmission;
};

// Where a stop points the user.
enum class EntryField
{
    None,
    ReasonOfReferral,
    ReferredTo,
    Findings,
    ChiefComplaints,
    PatientCategory,
    ERClassification,
    DischargeDate,
    Condition,
    Precaution,
    DeathType
};

struct GuardStop
{
    QString message; // empty: the date box's own check refuses the date
    int icon = 0;    // ui::vbCritical or ui::vbInformation
    int tab = -1;
    EntryField focus = EntryField::None;
    bool dateCheck = false; // run the discharge-date check of the box instead of a message
};

// The skip of the discharge-date checks: with ERNoDcrDateForAdm, ER class option 2 chosen.
bool SkipsDischargeDate(const ERRecordSettings& s, int erClassOption);

// The guards of the save before the sign-in, in their order; nullopt when the entry may be saved.
std::optional<GuardStop> CheckEntry(const ERRecordEntry& e, const ERRecordSettings& s, const ERRecordLookups& lookups);

// The transfer moment is stored: the referral option, or the "To OR" option at ZOEB or in
// seafarer mode.
bool StoresTransferMoment(const ERRecordSettings& s, int erClassOption);

// The request for admission goes with a save of letter "A" when the discharge date is the
// server's date, or always with ERNoDcrDateForAdm.
bool SendsAdmissionRequest(const ERRecordSettings& s, const QString& letter, const QString& dischargeMask,
                           const QDate& serverToday);

} // namespace discharge
