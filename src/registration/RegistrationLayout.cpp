/*
 * Sets up the registration window by walking a fixed table of rules, each pairing a test on a
 * LayoutInputs snapshot with an action on the widgets. CurrentLayoutInputs takes the snapshot from
 * the globals, the parameters and the clock, and ApplyLayout then runs the matching rules from top
 * to bottom. The widgets are the state the rules share, so a row's position matters: several rules
 * deliberately show, hide or recolour what an earlier one has set. ReadPatientCategoryLists stands
 * apart from the table and turns two queries into text and code pairs.
 */
#include "registration/RegistrationLayout.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/BirthDate.h"
#include "registration/frmRegister.h"
#include "ui/DatePicker.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

namespace registration {

namespace {

constexpr int Pixels(int twips)
{
    // Integer division drops any remainder. If TwipsPerPixel is 15, the 6960, 4155 and 11295 used
    // below come to 464, 277 and 753 pixels exactly.
    return twips / ui::TwipsPerPixel;
}

QColor RequiredIf(bool on)
{
    // Both outcomes are colours, so a caption painted through this loses whatever colour it had;
    // rules that must leave a caption alone when a flag is off use an if instead.
    return on ? RequiredColour : OptionalColour;
}

bool Site(const LayoutInputs& in, const char* code)
{
    // The match is exact and case-sensitive.
    return in.site == QLatin1String(code);
}

auto AtSite(const char* code)
{
    // The lambda keeps the pointer, not a copy of the text, so the code passed in must outlive the
    // table; string literals do.
    return [code](const LayoutInputs& in) { return Site(in, code); };
}

bool Always(const LayoutInputs&)
{
    return true;
}

void AccountOptionsCOAAndPay(frmRegister& w)
{
    w.optAccountType[0]->setText(QStringLiteral("COA"));
    w.optAccountType[1]->setText(QStringLiteral("Pay"));
}

void ExpirationFromServer(frmRegister& w, const LayoutInputs& in)
{
    // The lower limit goes in before the value, and both come from the same serverNow, so the date
    // shown is also the earliest one allowed.
    ui::SetEarliestDate(w.dtpExpiration, in.serverNow.date());
    w.dtpExpiration->setDate(in.serverNow.date());
}

void CaptionAdmittingDiagnosis(frmRegister& w, const LayoutInputs& in)
{
    w.frAdmDiagnosis->show();
    // An entry that is not required turns black here, not navy as RequiredIf would make it.
    SetCaptionColour(w.frAdmDiagnosis, in.RequiredAdmDiagnosisRegistration ? RequiredColour : PlainColour);
}

// clang-format off
const std::vector<LayoutRule> kRules = {
    {"birth-date mask", Always, [](frmRegister& w, const LayoutInputs& in) {
        w.mskBirthDate->setInputMask(BirthDateMask(in.dateSeparator));
    }},
    {"code search interactive", Always, [](frmRegister&, const LayoutInputs&) {
        // The search component may not exist yet, so its presence is tested before it is used.
        if (components::HasCodeSearch())
            components::CodeSearch().SetSearchMode(true);
    }},
    {"registration date and time", Always, [](frmRegister& w, const LayoutInputs& in) {
        // Date and time are two widgets filled from one clock reading, so they cannot fall on
        // different sides of midnight. Only the date gets an upper limit here.
        ui::SetLatestDate(w.dtpDateRegister[0], in.serverNow.date());
        w.dtpDateRegister[0]->setDate(in.serverNow.date());
        w.dtpDateRegister[1]->setTime(in.serverNow.time());
    }},
    {"dependents emptied", Always, [](frmRegister& w, const LayoutInputs&) { w.FormatDependentsGrid(); }},
    {"tabs and frames at every site but QZ", [](const LayoutInputs& in) { return !Site(in, "QZ"); },
     [](frmRegister& w, const LayoutInputs& in) {
        // Tab numbers count from 0, and a hidden tab keeps its number, so later rules can address
        // the same tabs whatever is visible. Tab 3 is hidden first and may be shown again by the
        // seafarer rule or by "tab 3 by setting".
        w.tabRegistration->setTabVisible(2, true);
        w.tabRegistration->setTabVisible(3, false);
        w.tabRegistration->setTabVisible(4, in.ShowAddlInfo);
        w.fraInformant->setVisible(in.ShowInformant);
        w.fraPxCategory->setVisible(in.EREnablePxCategory);
        // The lists are loaded only when their frame is shown. At ZOEB or in seafarer mode the
        // later rule loads them too, so one pass can call this twice.
        if (in.EREnablePxCategory)
            w.LoadPatientCategoryLists();
        // With the flag off, the arrival and seen fields keep their present values and limits;
        // their frames are hidden further down.
        if (in.TimeSeenArrived) {
            for (QDateEdit* date : {w.dtpDOA, w.dtpDateSeen}) {
                // The limit comes before the value and equals it, so the fields start at the
                // latest moment they accept.
                ui::SetLatestDate(date, in.serverNow.date());
                date->setDate(in.serverNow.date());
            }
            for (QDateTimeEdit* time : {w.dtpTOA, w.dtpTimeSeen}) {
                time->setMaximumTime(in.serverNow.time());
                time->setTime(in.serverNow.time());
            }
        }
    }},
    {"site QZ", AtSite("QZ"), [](frmRegister& w, const LayoutInputs& in) {
        // The general rule above is skipped at this site, so this one sets tabs 2 to 4 itself: 3
        // takes the place of 2, and 4 stays hidden whatever ShowAddlInfo says.
        w.fraERClassification->hide();
        w.tabRegistration->setTabVisible(2, false);
        w.tabRegistration->setTabVisible(3, true);
        w.tabRegistration->setTabVisible(4, false);
        AccountOptionsCOAAndPay(w);
        ExpirationFromServer(w, in);
        w.lblLOANumCaption->hide();
        w.txtLOANum->hide();
        // In seafarer mode the next rule runs as well and shows this frame again.
        w.fraTypeAdmission->hide();
        w.LoadPatientCategoryLists();
        w.lblActionSlip->show();
        w.txtActionSlipNo->show();
    }},
    {"site ZOEB or seafarer mode", [](const LayoutInputs& in) { return Site(in, "ZOEB") || in.seafarerMode; },
     [](frmRegister& w, const LayoutInputs& in) {
        // Has to follow the general rule, which hides tab 3.
        w.tabRegistration->setTabVisible(3, true);
        AccountOptionsCOAAndPay(w);
        ExpirationFromServer(w, in);
        w.fraTypeAdmission->show();
        w.LoadPatientCategoryLists();
    }},
    {"site ZINTO", AtSite("ZINTO"), [](frmRegister& w, const LayoutInputs&) {
        w.fraBroughtBy->setTitle(QStringLiteral("Mode of Arrival"));
        w.tabRegistration->setTabText(1, QStringLiteral("Admission Information"));
        w.tabRegistration->setTabText(2, QStringLiteral("Account Information"));
    }},
    {"site HOPRA", AtSite("HOPRA"), [](frmRegister& w, const LayoutInputs&) {
        // The element type is spelled out because the list mixes labels and frames, from which no
        // common pointer type can be deduced.
        for (QWidget* caption : std::initializer_list<QWidget*>{
                 w.lblNationalityCaption, w.lblReligionCaption, w.fraBroughtBy, w.fraHowADM})
            SetCaptionColour(caption, PlainColour);
        // Red here does not depend on RequireHouseStreet or RequireBrgy. The two rules that follow
        // only ever add red, so they cannot undo it.
        SetCaptionColour(w.lblStreetCaption, RequiredColour);
        SetCaptionColour(w.lblBarangayCaption, RequiredColour);
    }},
    {"barangay required", [](const LayoutInputs& in) { return in.RequireBrgy; },
     [](frmRegister& w, const LayoutInputs&) { SetCaptionColour(w.lblBarangayCaption, RequiredColour); }},
    {"house and street required", [](const LayoutInputs& in) { return in.RequireHouseStreet; },
     [](frmRegister& w, const LayoutInputs&) { SetCaptionColour(w.lblStreetCaption, RequiredColour); }},
    {"site KUD", AtSite("KUD"), [](frmRegister& w, const LayoutInputs&) {
        SetCaptionColour(w.lblTelNoCaption, RequiredColour);
        SetCaptionColour(w.fraTypeAdmission, RequiredColour);
    }},
    {"entry disabled", Always, [](frmRegister& w, const LayoutInputs&) { w.EnableRegistrationEntry(false); }},
    {"admission time editable", [](const LayoutInputs& in) { return in.editAdmissionTime; },
     [](frmRegister& w, const LayoutInputs&) {
        // Follows "entry disabled" so that the date and time end up enabled whatever that step
        // switched off.
        w.dtpDateRegister[0]->setEnabled(true);
        w.dtpDateRegister[1]->setEnabled(true);
    }},
    {"classification", Always, [](frmRegister& w, const LayoutInputs& in) {
        if (in.personalAsCharge) {
            w.optClass[2]->setChecked(true);
        } else if (w.optClass[2]->isChecked()) {
            // Qt will not let the checked button of an auto-exclusive group be unchecked, so
            // exclusivity is lifted for the change and then restored. The group is left with no
            // choice made. If another class is selected, this branch is not entered and that
            // choice stands.
            w.optClass[2]->setAutoExclusive(false);
            w.optClass[2]->setChecked(false);
            w.optClass[2]->setAutoExclusive(true);
        }
        // Enabling is separate from visibility: site rules may hide this frame, and this line does
        // not bring it back.
        w.fraERClassification->setEnabled(!in.noClassificationTag);
    }},
    {"vital signs required", [](const LayoutInputs& in) { return in.requireVitalSigns; },
     [](frmRegister& w, const LayoutInputs&) { SetCaptionColour(w.fraVital, RequiredColour); }},
    {"site BELOQ", AtSite("BELOQ"), [](frmRegister& w, const LayoutInputs&) {
        for (QWidget* caption : std::initializer_list<QWidget*>{
                 w.lblBirthPlaceCaption, w.lblMobileCaption, w.lblOccupationCaption, w.lblEducAttainmentCaption,
                 w.lblEmergencyNameCaption, w.lblEmergencyAddressCaption, w.lblEmergencyTelNoCaption,
                 w.lblMotherCaption})
            SetCaptionColour(caption, RequiredColour);
    }},
    {"height unit", Always, [](frmRegister& w, const LayoutInputs& in) {
        // Fourteen spaces set the unit apart from the word, so "cm." gives a caption of 6 + 14 + 3
        // = 23 characters.
        w.lblHeightCaption->setText(QStringLiteral("Height") + QString(14, u' ') + in.ERHeightUnit);
    }},
    {"PhilHealth, HMO and senior citizen required", Always, [](frmRegister& w, const LayoutInputs& in) {
        // These tests only add red; when a flag is off, the caption keeps the colour it already
        // has.
        if (in.RequirePHIC)
            SetCaptionColour(w.fraInsurance, RequiredColour);
        if (in.RequireHMO)
            SetCaptionColour(w.fraHMO, RequiredColour);
        if (in.RequireSC) {
            SetCaptionColour(w.fraSC, RequiredColour);
            SetCaptionColour(w.fraSCcard, RequiredColour);
        }
    }},
    {"site QARV", AtSite("QARV"), [](frmRegister& w, const LayoutInputs& in) {
        w.optBrought[3]->setText(QStringLiteral("Ambul. (Coord)"));
        w.optBrought[5]->show();
        w.pctClass->show();
        w.lblMSSNum[0]->show();
        w.lblMSSNum[1]->show();
        SetCaptionColour(w.lblMSSNum[1], PlainColour);
        // Overrides the seafarer rule: with that mode on at this site, the frame is shown earlier
        // and hidden here.
        w.fraTypeAdmission->hide();
        w.fraERClassification->hide();
        SetCaptionColour(w.lblReligionCaption, PlainColour);
        w.fraSex->setTitle(QStringLiteral("Born as/Sex"));
        CaptionAdmittingDiagnosis(w, in);
    }},
    {"working diagnosis", [](const LayoutInputs& in) { return in.WorkingDiagnosis; },
     [](frmRegister& w, const LayoutInputs&) {
        // Comes after the QARV rule, so the working diagnosis replaces the admitting diagnosis
        // that rule has just shown.
        w.frWorkingDiagnosis->show();
        w.frAdmDiagnosis->hide();
    }},
    {"approval number", Always, [](frmRegister& w, const LayoutInputs& in) {
        w.lblApprovalNoCaption->setVisible(in.ShowApprovalNo);
        w.txtApprovalNo->setVisible(in.ShowApprovalNo);
    }},
    {"first tab", Always, [](frmRegister& w, const LayoutInputs&) { w.tabRegistration->setCurrentIndex(0); }},
    {"site TELQ", AtSite("TELQ"), [](frmRegister& w, const LayoutInputs&) {
        // Hides doctors 2, 3 and 4 and leaves 0 and 1. Each doctor has a second text box five
        // places on, so the boxes hidden are 2 to 4 and 7 to 9, and txtDoctor needs at least ten
        // entries.
        for (int i = 2; i < 5; ++i) {
            w.lblDoctorCaption[i]->hide();
            w.cmdSearchDoctor[i]->hide();
            w.txtDoctor[i]->hide();
            w.txtDoctor[i + 5]->hide();
        }
    }},
    {"required-entry colours", Always, [](frmRegister& w, const LayoutInputs& in) {
        // Runs at every site and paints each of these five captions red or navy, replacing any
        // colour an earlier site rule gave them.
        SetCaptionColour(w.fraService[0], RequiredIf(in.RequireServices));
        SetCaptionColour(w.fraDoctors, RequiredIf(in.RequireDoctors));
        SetCaptionColour(w.fraBroughtBy, RequiredIf(in.RequireBroughtBy));
        SetCaptionColour(w.fraHowADM, RequiredIf(in.RequireHowAdmitted));
        SetCaptionColour(w.fraChiefComplaints, RequiredIf(in.RequireChiefComplaint));
    }},
    {"card reader", [](const LayoutInputs& in) { return in.EnableRFID; },
     [](frmRegister& w, const LayoutInputs&) { w.OpenRFIDPort(); }},
    {"renal patient", Always, [](frmRegister& w, const LayoutInputs& in) {
        w.chkRenal->setVisible(in.ERRenalTag);
    }},
    {"arrival, seen, referral and vehicular", Always, [](frmRegister& w, const LayoutInputs& in) {
        // Visibility follows the flag at every site, whereas the dates and times were filled by
        // the general rule, which QZ skips.
        w.frmMember[7]->setVisible(in.TimeSeenArrived);
        w.frmMember[8]->setVisible(in.TimeSeenArrived);
        w.cmdSearchReferral->setVisible(in.SearchReferred);
        w.frmMember[9]->setVisible(in.VehicularAccident);
    }},
    {"referral code and accredited panel", Always, [](frmRegister& w, const LayoutInputs&) {
        // Emptied on each pass so that no earlier referral code is carried over.
        w.ReferralHospitalCode.clear();
        // Only the horizontal position changes; the current y is passed back in.
        w.frAccredited->move(Pixels(6960), w.frAccredited->y());
    }},
    {"medico-legal and vehicular colours", Always, [](frmRegister& w, const LayoutInputs& in) {
        // Colour is set whether or not the frame is visible; frmMember[9] may have been hidden
        // just above.
        SetCaptionColour(w.frmMember[4], RequiredIf(in.RequireMedicoLegal));
        SetCaptionColour(w.frmMember[9], RequiredIf(in.RequireVehicular));
    }},
    {"without CAP monitoring", [](const LayoutInputs& in) { return !in.EnableCAPMonitoring; },
     [](frmRegister& w, const LayoutInputs&) {
        // The narrower vital-signs frame leaves the criteria out.
        for (QCheckBox* box : {w.chkRR, w.chkPR, w.chkTemp, w.chkSBP, w.chkDBP, w.chkSepsis})
            box->hide();
        // A ceiling for the frame but a floor for the tabs: the first may shrink further and the
        // second may grow.
        w.fraVital->setMaximumWidth(Pixels(4155));
        w.tabRegistration->setMinimumWidth(Pixels(11295));
    }},
    {"mobile number required", [](const LayoutInputs& in) { return in.RequireMobileNo; },
     [](frmRegister& w, const LayoutInputs&) { SetCaptionColour(w.lblMobileCaption, RequiredColour); }},
    {"manual hospital number button", Always, [](frmRegister& w, const LayoutInputs& in) {
        // Needs both the setting and registration type M; otherwise the button is hidden.
        w.Toolbar1Buttons[4]->setVisible(in.ERAllowEnterManualHospnum && in.regType == u"M");
    }},
    {"type of admission required", [](const LayoutInputs& in) { return in.ERRequireTypeofAdmission; },
     [](frmRegister& w, const LayoutInputs&) { SetCaptionColour(w.fraTypeAdmission, RequiredColour); }},
    {"tab 3 by setting", [](const LayoutInputs& in) { return in.ERShowTabIndex4; },
     [](frmRegister& w, const LayoutInputs& in) {
        // The setting's name says 4, but the tab shown is index 3, the fourth one. This undoes the
        // hiding done by the general rule.
        w.tabRegistration->setTabVisible(3, true);
        w.frmMember[0]->setVisible(in.seafarerMode);
    }},
    {"admitting diagnosis by setting", [](const LayoutInputs& in) { return in.EREnableShowAdmDx; },
     [](frmRegister& w, const LayoutInputs& in) {
        // Being last, this wins over EREnablePxCategory and over the working diagnosis rule. With
        // WorkingDiagnosis also on, the admitting frame reappears and the working diagnosis frame
        // stays visible beside it.
        w.fraPxCategory->hide();
        w.fraERClassification->hide();
        CaptionAdmittingDiagnosis(w, in);
    }},
};
// clang-format on

} // namespace

LayoutInputs CurrentLayoutInputs(const QString& regType, const QDateTime& serverNow)
{
    const auto& g = foundation::G();
    const auto& p = foundation::Parameters();
    LayoutInputs in;
    in.site = g.HospitalClientCode;
    in.seafarerMode = g.HospitalSeafarerMode;
    in.editAdmissionTime = g.NursingEditAdmissionTime;
    in.personalAsCharge = g.NursingPersonalAsCharge;
    in.noClassificationTag = g.NursingNoClassificationTag;
    in.requireVitalSigns = g.NursingRequireVitalSigns;
// Relies on the field and the parameter method sharing one spelling: ER_COPY(RequirePHIC) becomes
// in.RequirePHIC = p.RequirePHIC();. A new parameter needs a field of the same name and a line
// here, or the field keeps its default from the struct.
#define ER_COPY(Name) in.Name = p.Name();
    ER_COPY(ShowAddlInfo)
    ER_COPY(ShowInformant)
    ER_COPY(EREnablePxCategory)
    ER_COPY(TimeSeenArrived)
    ER_COPY(RequireBrgy)
    ER_COPY(RequireHouseStreet)
    ER_COPY(ERHeightUnit)
    ER_COPY(RequirePHIC)
    ER_COPY(RequireHMO)
    ER_COPY(RequireSC)
    ER_COPY(RequiredAdmDiagnosisRegistration)
    ER_COPY(WorkingDiagnosis)
    ER_COPY(ShowApprovalNo)
    ER_COPY(RequireServices)
    ER_COPY(RequireDoctors)
    ER_COPY(RequireBroughtBy)
    ER_COPY(RequireHowAdmitted)
    ER_COPY(RequireChiefComplaint)
    ER_COPY(EnableRFID)
    ER_COPY(ERRenalTag)
    ER_COPY(SearchReferred)
    ER_COPY(VehicularAccident)
    ER_COPY(RequireMedicoLegal)
    ER_COPY(RequireVehicular)
    ER_COPY(EnableCAPMonitoring)
    ER_COPY(RequireMobileNo)
    ER_COPY(ERAllowEnterManualHospnum)
    ER_COPY(ERRequireTypeofAdmission)
    ER_COPY(ERShowTabIndex4)
    ER_COPY(EREnableShowAdmDx)
#undef ER_COPY
    in.regType = regType;
    // An invalid time, such as a default-constructed QDateTime, falls back to this machine's
    // clock, so the date limits in the rules get a real date.
    in.serverNow = serverNow.isValid() ? serverNow : QDateTime::currentDateTime();
    in.dateSeparator = SystemDateSeparator();
    return in;
}

const std::vector<LayoutRule>& LayoutRules()
{
    // Returns the table itself, not a copy. It is built during static initialisation, so static
    // initialisers in other source files must not depend on it.
    return kRules;
}

void ApplyLayout(frmRegister& window, const LayoutInputs& in)
{
    for (const LayoutRule& rule : kRules) {
        // The inputs are const, so an action cannot change which later rules apply. An exception
        // leaves the loop at once: if loading the category lists throws in the QZ rule, "entry
        // disabled" and the rows after it do not run.
        if (rule.applies(in))
            rule.apply(window, in);
    }
}

PatientCategoryLists ReadPatientCategoryLists(db::Connection& conn)
{
    PatientCategoryLists lists;
    // Columns are read by position, text first and code second, so the order in the SELECT must
    // match CodedEntry. A NULL becomes an empty string.
    const db::Recordset classes =
        conn.open(QStringLiteral("SELECT Classification,ClassCode from BUILD_FILE..tbcoPatientClass  WHERE STATUS = 1"));
    for (const QVariantList& row : classes.Rows())
        lists.classes.push_back({row.value(0).toString(), row.value(1).toString()});
    // If this second query throws, the classes already read are discarded with the local object,
    // so the caller never receives half a result.
    const db::Recordset types = conn.open(
        QStringLiteral("Select AdmissionType,AdmissiontypeID from build_file..tbCoAdmissionType where Status = '1'"));
    for (const QVariantList& row : types.Rows())
        lists.admissionTypes.push_back({row.value(0).toString(), row.value(1).toString()});
    return lists;
}

} // namespace registration
