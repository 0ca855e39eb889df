/*
 * Decides on plain values how the ER record window looks and whether its entries may be saved.
 * ERRecordSettings::Current takes a snapshot of the program's parameters and globals; LayoutFor
 * turns it into captions and visible options, and CheckEntry uses it to choose the save guards.
 * Past that snapshot the functions keep no state, and whatever else they must ask goes through the
 * look-ups handed to CheckEntry. Options are known by index, so a caption may change by site while
 * the tests on a number stay put.
 */
#include "discharge/ERRecordRules.h"

#include "discharge/ERRecord.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "ui/MsgBox.h"

#include <utility>

namespace discharge {

// Copies the values, so a layout or a save works on one consistent set and sees a changed
// parameter after the next call. A new setting needs its line here, or it keeps the struct's
// default.
ERRecordSettings ERRecordSettings::Current()
{
    const auto& p = foundation::Parameters();
    const auto& g = foundation::G();
    ERRecordSettings s;
    s.site = g.HospitalClientCode;
    s.showConditionDischarge = p.ShowConditionDischarge();
    s.showDeathInfo = p.ShowDeathInfo();
    s.noDefaultPatientCategory = p.NoDefaultPatientCategory();
    s.erNoDcrDateForAdm = p.ERNoDcrDateForAdm();
    s.erAdmDcrDisposition = p.ERAdmDcrDisposition();
    s.searchReferred = p.SearchReferred();
    s.newPrecaution = p.NewPrecaution();
    s.unlockDietRemarks = p.UnlockDietRemarks();
    s.showReferredDWX = p.ShowReferredDWX();
    s.showK4ZBNewERClass = p.ShowK4ZBNewERClass();
    s.checkPendingCM = p.CheckPendingCM();
    s.dcrOnlyBilled = p.DcrOnlyBilled();
    s.chkUnpaidAssessResultEntry = p.ChkUnpaidAssessResultEntry();
    s.checkSameDayForAdmission = p.CheckSameDayForAdmission();
    s.requireAdmDiagIfForAdm = p.RequireAdmDiagIfForAdm();
    s.requireNewPrecaution = p.RequireNewPrecaution();
    s.validateNotForAdmission = p.ValidateNotForAdmission();
    s.dcrOrderValidateCF4 = p.DcrOrderValidateCF4();
    s.requireDiagnosis = g.NursingRequireDiagnosis;
    s.requireComplaints = g.NursingRequireComplaints;
    s.seafarerMode = g.HospitalSeafarerMode;
    return s;
}

bool ERRecordSettings::Qarv() const
{
    return site == SiteQARV;
}

// Starts from the general captions and lets the site and setting blocks overwrite them, so the
// order of the blocks decides which wins. At SiteQZ with erAdmDcrDisposition on, patient option 5
// is first made visible and later captioned KELD.
ERRecordLayout LayoutFor(const ERRecordSettings& s)
{
    ERRecordLayout l;
    l.caption = QStringLiteral("Update Emergency Room Record ( Result Entry )");
    l.patientFrameCaption = QStringLiteral("Patient Category");
    l.erClassFrameCaption = QStringLiteral("ER Classification");
    l.referredToFrameCaption = QStringLiteral("Referred To / Remarks");
    const char* patient[] = {"Consultation", "D.O.A / Natural Death", "For Admission", "DAMA/HAMA", "Absconded", "Referred"};
    // The loop runs to the size of the layout's array, so the caption list needs as many entries:
    // six here, fourteen for the ER classes below. Option 5 starts hidden until a later block
    // shows it.
    for (size_t i = 0; i < l.patient.size(); ++i)
        l.patient[i] = {QString::fromLatin1(patient[i]), i != 5};
    const char* classes[] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                             "Referred", "Sent Home", "ESRD", "Referred to DWX", "Out When Called", "Refused Adm.",
                             "HAMA"};
    for (size_t i = 0; i < l.erClass.size(); ++i)
        l.erClass[i] = {QString::fromLatin1(classes[i]), i < 10};
    auto cls = [&l](int i) -> OptionLook& { return l.erClass[static_cast<size_t>(i)]; };

    if (s.site == SiteQZ) {
        l.patientFrameCaption = QStringLiteral("Disposition");
        l.erClassFrameCaption = QStringLiteral("Condition on Discharge");
        l.referredToFrameCaption = QStringLiteral("Referred To");
        cls(9).caption = QStringLiteral("Transferred");
        cls(6).caption = QStringLiteral("Improved");
        l.patient[0].caption = QStringLiteral("Home");
        l.patient[1].caption = QStringLiteral("Transferred");
        l.patient[5].visible = true;
        for (int i = 2; i <= 13; ++i)
            cls(i).visible = false;
        cls(0).caption = QStringLiteral("Improved");
        cls(1).caption = QStringLiteral("Died");
    }
    if (s.site == SiteZINTO)
        l.caption = QStringLiteral("Update Discharge Status");
    if (s.Qarv()) {
        l.erClassFrameCaption = QStringLiteral("ER Patient Disposition");
        l.patientFrameVisible = false;
        l.procedureFrameVisible = true;
        cls(8).visible = false;
        cls(9).visible = false;
        const char* qarv[] = {"Discharged/Sent Home", "D.O.A", "For Admission", "Absconded", "Dialysis Tovrin Program",
                              "Expired", "DAMA/HAMA", "Referred/Transferred"};
        // Captions 0 to 7 are replaced and the numbers stay. With 8, 9 and 11 to 13 hidden, and 10
        // hidden from the start, exactly these eight options remain.
        for (int i = 0; i < 8; ++i)
            cls(i).caption = QString::fromLatin1(qarv[i]);
        for (int i = 11; i <= 13; ++i)
            cls(i).visible = false;
    } else {
        // Runs after the SiteQZ block, so options 10 to 13 follow the settings at that site too,
        // whatever was hidden before.
        cls(10).visible = s.showReferredDWX;
        for (int i = 11; i <= 13; ++i)
            cls(i).visible = s.showK4ZBNewERClass;
    }
    if (s.site == SiteTOREK) {
        cls(1).caption = QStringLiteral("Absconded");
        for (int i : {3, 4, 5, 9, 10, 11, 13})
            cls(i).visible = false;
        cls(6).caption = QStringLiteral("KELD");
        // Shown whatever showK4ZBNewERClass has set above, while 11 and 13 are hidden regardless
        // of it.
        cls(12).visible = true;
        // "Referred" and "Refused Adm." head the second column, one above the other; "Sent Home"
        // follows them.
        for (auto [option, row] : {std::pair{7, 0}, std::pair{12, 1}, std::pair{8, 2}}) {
            cls(option).row = row;
            cls(option).column = 1;
        }
    }
    if (s.erAdmDcrDisposition) {
        // Replaces the whole look, so row, column and width also fall back to their defaults.
        l.patient[5] = {QStringLiteral("KELD"), true};
    }
    if (s.site == SiteZOEB) {
        l.patient[3].caption = QStringLiteral("Minor OR");
        cls(4).caption = QStringLiteral("To OR");
        cls(4).width = 3000;
    }
    l.searchReferralVisible = s.searchReferred;
    l.precautionTabVisible = s.newPrecaution;
    l.dietRemarksLocked = !s.unlockDietRemarks;
    l.conditionVisible = s.showConditionDischarge;
    return l;
}

QDate MaskDate(const QString& maskText)
{
    // The text must fit the form exactly. The empty mask trims to "/  /" and gives an invalid
    // date, as does a 30 February.
    return QDate::fromString(maskText.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

bool DischargeDateAccepted(const QString& maskText, const QDate& admitted, const QDateTime& serverNow)
{
    const QDate date = MaskDate(maskText);
    // Both ends count and the hour plays no part: admitted today, discharged today is accepted,
    // while tomorrow is refused. CheckEntry makes the finer comparison with the time.
    return date.isValid() && date >= admitted && date <= serverNow.date();
}

bool SkipsDischargeDate(const ERRecordSettings& s, int erClassOption)
{
    return s.erNoDcrDateForAdm && erClassOption == 2;
}

// Returns at the first guard that fails, so the order of the tests is the order in which the user
// meets the messages. The setting stands before its look-up in each condition, so a look-up is not
// run with its setting off; with the setting on it must hold a function, as calling an empty
// std::function throws.
std::optional<GuardStop> CheckEntry(const ERRecordEntry& e, const ERRecordSettings& s, const ERRecordLookups& lookups)
{
    constexpr int admitting = 0;
    constexpr int other = 1;
    const int error = ui::vbCritical;
    const int info = ui::vbInformation;
    if (!e.patientLoaded)
        return GuardStop{QStringLiteral("Can't save incomplete data. Please select patient."), error};
    if (s.checkPendingCM && e.forAdmissionOption && lookups.pendingReturns())
        return GuardStop{QStringLiteral("Patient has still pending Credit Memo"), error};
    if (s.dcrOnlyBilled && e.letter != u"A" && !lookups.accountClosed())
        return GuardStop{QStringLiteral("You can't discharge patient right now.\r\n\r\n"
                                        "Please contact the Billing department to close patient's account."),
                         error};
    if (s.chkUnpaidAssessResultEntry && lookups.unpaidAssessments())
        return GuardStop{QStringLiteral("You can't discharge patient right now. There are still unpaid assessments."),
                         error};
    if (s.checkSameDayForAdmission && e.letter == u"A" && lookups.admissionRequestedToday())
        return GuardStop{QStringLiteral("Patient has current pending request for admission. Please double-check list."),
                         error};
    if (e.letter.isEmpty())
        return GuardStop{QStringLiteral("Please indicate Patient Category."), error, admitting,
                         EntryField::PatientCategory};
    if (!s.Qarv() && e.erClass.isEmpty())
        return GuardStop{QStringLiteral("Please indicate ER Classification."), error, admitting,
                         EntryField::ERClassification};
    // At QARV the letter F opens this check as well as class 7; elsewhere class 7 alone does. Both
    // texts are needed, and the reason is asked for first.
    if ((s.Qarv() && e.letter == u"F") || e.erClass == u"7") {
        if (e.reasonOfReferral.isEmpty())
            return GuardStop{QStringLiteral("Please indicate reason of referral."), error, admitting,
                             EntryField::ReasonOfReferral};
        if (e.referredTo.isEmpty())
            return GuardStop{QStringLiteral("Please indicate where the patient was referred to."), error, admitting,
                             EntryField::ReferredTo};
    }
    if (!SkipsDischargeDate(s, e.erClassOption)) {
        // A blank date with letter A goes to the box's own check instead of the message below.
        // This test must come first, since the next one catches the same blank mask.
        if (e.dischargeMask.trimmed() == u"/  /" && e.letter == u"A") {
            GuardStop stop;
            stop.dateCheck = true;
            return stop;
        }
        if (e.dischargeMask == EmptyDateMask || e.dischargeMask.trimmed() == u"/  /")
            return GuardStop{QStringLiteral("Please provide discharge date."), error, admitting,
                             EntryField::DischargeDate};
        const QDate date = MaskDate(e.dischargeMask);
        if (!date.isValid()) {
            GuardStop stop;
            stop.dateCheck = true;
            return stop;
        }
        // The discharge must be strictly later than the admission: after an admission at 10:00,
        // 10:00 the same day is refused and 10:01 passes. An invalid dischargeTime counts as
        // midnight in QDateTime, so a same-day discharge is then refused.
        if (QDateTime(date, e.dischargeTime) <= e.admitted)
            return GuardStop{QStringLiteral("You can't discharge this patient earlier than the date and time of admission."),
                             error, admitting, EntryField::DischargeDate};
    }
    // Exempts class 10 from the requireDiagnosis and complaint guards, but not while
    // showReferredDWX is off.
    const bool dwx = s.showReferredDWX && e.erClass == u"10";
    if (s.requireDiagnosis && !dwx) {
        if (e.findings.trimmed().isEmpty())
            return GuardStop{QStringLiteral("Please provide diagnosis/findings for the patient."), error, other,
                             EntryField::Findings};
        // Counted after trimming: "flu" has three characters and passes, while "ab " counts as two
        // and stops.
        if (e.findings.trimmed().size() < 3)
            return GuardStop{QStringLiteral("Description of Diagnosis/findings is too short."), error, -1,
                             EntryField::Findings};
    } else if (!s.requireDiagnosis && s.requireAdmDiagIfForAdm && e.findings.trimmed().isEmpty()) {
        // Reached only with requireDiagnosis off, so the class 10 exemption above is not undone
        // here. Any text that isn't blank will do, with no minimum length.
        return GuardStop{QStringLiteral("Please provide diagnosis/findings for the patient."), error, other,
                         EntryField::Findings};
    }
    // One entry is enough, the text or any of the three ids; the stop needs all four blank.
    if (s.requireComplaints && !dwx && e.chiefComplaints.trimmed().isEmpty() &&
        e.chiefComplaintIds[0].trimmed().isEmpty() && e.chiefComplaintIds[1].trimmed().isEmpty() &&
        e.chiefComplaintIds[2].trimmed().isEmpty())
        return GuardStop{QStringLiteral("Please provide chief complaints of the patient."), error, other,
                         EntryField::ChiefComplaints};
    if (s.showConditionDischarge && !e.conditionChosen)
        return GuardStop{QStringLiteral("Please provide condition on discharge."), error, admitting,
                         EntryField::Condition};
    if (s.requireNewPrecaution && !e.precautionChosen)
        return GuardStop{QStringLiteral("Please provide infection control for patient."), info, 3, EntryField::Precaution};
    // Stands after the checks above, so the user is not asked to confirm an entry that those would
    // refuse anyway.
    if (s.validateNotForAdmission && e.letter != u"A" && !lookups.confirmNotForAdmission())
        return GuardStop{QStringLiteral("If patient is for admission, please tag it as 'For Admission'."), info, -1,
                         EntryField::PatientCategory};
    if (e.deathTabVisible && !e.deathTypeChosen)
        return GuardStop{QStringLiteral("Please select type of death."), info, 2, EntryField::DeathType};
    return std::nullopt;
}

bool StoresTransferMoment(const ERRecordSettings& s, int erClassOption)
{
    if (erClassOption == 7)
        return true;
    if (s.site != SiteZOEB && !s.seafarerMode)
        return false;
    return erClassOption == 4;
}

bool SendsAdmissionRequest(const ERRecordSettings& s, const QString& letter, const QString& dischargeMask,
                           const QDate& serverToday)
{
    if (letter.trimmed() != u"A")
        return false;
    // An empty or impossible date becomes an invalid QDate, which equals no real server date, so
    // it sends no request unless erNoDcrDateForAdm is on.
    return s.erNoDcrDateForAdm || MaskDate(dischargeMask) == serverToday;
}

} // namespace discharge
