// The checks before a registration is saved: each rule with the entries that break it, its exact
// message, the box that takes the focus and the page the tab strip turns to, by site and setting;
// and the order in which the rules refuse.
#include "RegisterEntryFixture.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "registration/RegistrationValidation.h"
#include "support/Awaited.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <vector>

using registration::frmRegister;

namespace {

// The time the tests pin the clock to. Several cases sit on an edge measured from this day:
// 05/10/2024 is still a valid birth date and 05/11/2024 is refused, a birth date of 05/10/1964
// makes the patient 60 and 05/11/1964 makes him 59. Moving this value means moving those dates
// with it.
const QDateTime kValidationNow(QDate(2024, 5, 10), QTime(10, 0));

// Clears a group of options, as no click can.
template <std::size_t N>
void ClearGroup(const std::array<QRadioButton*, N>& group)
{
    // Qt does not let the checked button of an auto-exclusive group be unchecked by itself, so
    // exclusivity is lifted around the uncheck and put back at once. Without that the chosen
    // option would stay checked, and the "no answer" cases would still hold an answer.
    for (QRadioButton* option : group) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// A registration every rule at every site lets through, apart from the fields a site or a
// setting adds (the cases fill those).
void FillValidRegistration(frmRegister& w)
{
    // The cases run after this filler and spoil or add to what it set, so each value here has to
    // satisfy its rule. A value that failed would put its own message in front of the one a case
    // expects.
    w.txtName[0]->setText(QStringLiteral("SANTOS"));
    w.txtName[1]->setText(QStringLiteral("MARIA"));
    w.txtName[2]->setText(QStringLiteral("LUNA"));
    w.optSex[1]->setChecked(true);
    // A leap day that exists, since 1984 is divisible by 4. The boxes take month, day and year in
    // that order, as the refused 02/30/1984 and the accepted 05/10/2024 show.
    w.mskBirthDate->setText(QStringLiteral("02/29/1984"));
    // The age that goes with the birth date on the pinned day: born in February 1984, 40 in May
    // 2024. It needs a value of its own because an empty age box is refused with the same message
    // as an empty birth date.
    w.txtBirth->setText(QStringLiteral("40"));
    // This code and the nationality, religion and town codes below are looked up, not just tested
    // for being empty, so the test database has to know S, FIL, RC and 2400. Compare the cases
    // with Q, XX and 9999, which are refused as invalid.
    w.txtCivil->setText(QStringLiteral("S"));
    w.txtNationality->setText(QStringLiteral("FIL"));
    w.txtReligion->setText(QStringLiteral("RC"));
    w.txtTown->setText(QStringLiteral("2400"));
    w.txtStreet->setText(QStringLiteral("12 RIZAL ST"));
    w.txtBarangay->setText(QStringLiteral("POBLACION"));
    // MED, and D0101 on the next line, must likewise be known codes: ZZZ and D9999 are refused as
    // not valid even though the boxes are filled.
    w.txtService[0]->setText(QStringLiteral("MED"));
    w.txtDoctor[0]->setText(QStringLiteral("D0101"));
    w.optBrought[0]->setChecked(true);
    w.optHowADM[0]->setChecked(true);
    w.txtChief->setPlainText(QStringLiteral("FEVER"));
    // Both halves are given because one without the other is refused at sites with no special
    // rule, while leaving both empty passes there.
    w.txtBP[0]->setText(QStringLiteral("120"));
    w.txtBP[1]->setText(QStringLiteral("80"));
    w.txtMobile->setText(QStringLiteral("0917-000-0000"));
}

// Adds the contact details that the BELOQ rules ask for on top of the valid registration. The
// BELOQ cases call it first and then empty one box, so that the emptied box is the one thing
// missing; it also serves unchanged as the entries of the case where all is given.
void FillBeloq(frmRegister& w)
{
    w.txtBirthPlace->setText(QStringLiteral("DAGUPAN"));
    w.txtMobile->setText(QStringLiteral("0917-000-0000"));
    w.txtOccupation->setText(QStringLiteral("TEACHER"));
    w.txtEducAttainment->setText(QStringLiteral("COLLEGE"));
    w.txtEmergencyName->setText(QStringLiteral("SANTOS, PEDRO"));
    w.txtEmergencyAddress->setText(QStringLiteral("12 RIZAL ST"));
    w.txtEmergencyTelNo->setText(QStringLiteral("075-522-0000"));
    w.txtMother->setText(QStringLiteral("LUNA, ROSA"));
}

// Fills the vital signs except the blood pressure, which the valid registration already holds as
// 120 over 80. Thus the case for half a blood pressure has to clear just the one box.
void FillVitals(frmRegister& w)
{
    w.txtWeight->setText(QStringLiteral("60"));
    w.txtHeight->setText(QStringLiteral("160"));
    w.txtTemperature->setText(QStringLiteral("37.0"));
    w.txtPulse->setText(QStringLiteral("80"));
    w.txtRespiratory->setText(QStringLiteral("18"));
}

// Adds nothing to the style, so the expected box has an OK button and no icon. The BELOQ contact
// rules and the vital signs rules expect this one.
constexpr int kPlain = 0;
constexpr int kInfo = ui::vbInformation;
constexpr int kCritical = ui::vbCritical;
// Lies outside the range of page indexes, so it can't be mistaken for a page. The test replaces it
// by the page it started from.
constexpr int kUnchanged = -1;

// One row of the rule table, filled by position, so the order of the fields matters. Rows that
// stop after the page get the information icon and the title "Notification" from the defaults; a
// row that needs another title has to spell out the icon as well.
struct RuleCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and hold just
    // letters, digits and underscores, or GoogleTest rejects the suite.
    const char* name;
    // Written as the client name before the window opens. The empty text stands for a site without
    // rules of its own.
    const char* site;
    // Pairs of setting key and value, stored before the window is reopened. Settings that a case
    // does not list stay as the fixture left them.
    std::vector<std::pair<const char*, const char*>> settings;
    bool vitalSigns; // the nursing setting that asks for the vital signs at registration
    // Runs on the already valid form, so it states just the difference the case is about.
    std::function<void(frmRegister&)> entries;
    const char* message; // nullptr: the registration passes
    const char* focus;   // the field that takes the focus (an option group's first option); "" none
    int tab;             // page of the tab strip; kUnchanged
    int icon = kInfo;
    const char* title = "Notification";
};

// GoogleTest uses this to print the parameter of a failing case. Without it the failure would show
// the raw bytes of the struct in place of the case's name.
std::ostream& operator<<(std::ostream& out, const RuleCase& c)
{
    return out << c.name;
}

// The trailing blank is part of the text: the rest of each message is joined straight onto it, and
// the tests compare whole prompts.
const char* const kIncomplete = "Can't save incomplete data. ";

std::string Incomplete(const char* rest)
{
    return std::string(kIncomplete) + rest;
}

// Shared ground for the rule table and the order tests: a pinned clock, a way to choose the site,
// and a fresh window. A test first writes the site and settings, then calls Reopen, and then fills
// the form; entries made before Reopen are lost with the old window.
class ValidationFixture : public RegisterEntryFixture
{
protected:
    // The clock is pinned before the base fixture sets itself up, so whatever that set-up reads
    // from the clock is already the test's time.
    void SetUp() override
    {
        db::SetFixedClock(kValidationNow);
        RegisterEntryFixture::SetUp();
    }
    // Undoes the set-up in reverse: the base cleans up while the clock is still pinned, and then
    // the pinned time is taken back so that it does not carry over into later tests.
    void TearDown() override
    {
        RegisterEntryFixture::TearDown();
        db::SetFixedClock(QDateTime());
    }
    // The client site, as the window reads it when it opens.
    void Site(const char* code)
    {
        // There is no WHERE clause, so each row of the table gets the code. The change shows in
        // the form after the next Reopen.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {QString::fromLatin1(code)});
    }
    // The window as the site and the settings lay it out.
    void Reopen()
    {
        // Destroys the old window before the new one is built. The assignment alone would
        // construct the second window while the first was still alive.
        form.reset();
        form = std::make_unique<frmRegister>();
        form->show();
        form->activateWindow();
        // A widget gets the application's focus just when its window is active, so the focus
        // checks depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), awaited::kBoundMs));
        form->EnableRegistrationEntry(true);
        // Drops messages recorded while the window was opening, so that a later count of one means
        // the one box shown by the validation.
        box.Clear();
    }
};

// Joins the plain fixture with GoogleTest's parameter interface, which lets the rule table and the
// order tests share the same set-up.
class ValidationRule : public ValidationFixture, public ::testing::WithParamInterface<RuleCase>
{
};

// Takes R24_NoDoctor through as an example: ERRequireDoctors is set to 1, the window reopens, the
// valid form loses its first doctor, and the save starts on page 0 with the focus in the middle
// name. Expected are a refusal, one box with the attending doctor message, page 1 and the focus in
// txtDoctor_0.
TEST_P(ValidationRule, RefusesWithItsMessageFocusAndPage)
{
    const RuleCase& c = GetParam();
    Site(c.site);
    // Written for both answers, so a case that does not want the vital signs rule turns it off and
    // does not depend on what was stored.
    db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ERMustVSRegistration = ?"), {c.vitalSigns ? 1 : 0});
    for (const auto& [key, value] : c.settings)
        Setting(QString::fromLatin1(key), QString::fromLatin1(value));
    Reopen();
    FillValidRegistration(*form);
    c.entries(*form);
    // The focus and the page before the save, so that "unchanged" and "no focus" show.
    const int startTab = c.tab == 1 ? 0 : 1;
    // The start page differs from the expected one, so that a page turn can be seen: a rule that
    // leads to page 1 starts from 0, and rules that lead to 0, 2 or 4 start from 1. With
    // kUnchanged the start is 1 and the strip must still be there afterwards.
    form->tabRegistration->setCurrentIndex(startTab);
    // No case in the table expects the middle name to take the focus, so finding the focus
    // elsewhere after the save proves that the rule moved it.
    form->txtName[2]->setFocus();
    // Lets pending focus and page events run before the save, so that they can't arrive afterwards
    // and be taken for its effect.
    QApplication::processEvents();

    const bool passed = registration::ValidateRegistration(*form);
    // A passing case ends here: it must return true and show no box. Its focus and page columns
    // are not compared; the page merely decides where the strip starts.
    if (!c.message) {
        EXPECT_TRUE(passed) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(box.Count(), 0);
        return;
    }
    EXPECT_FALSE(passed);
    // Has to stop the test when it fails, because the lines below read the first recorded box.
    // Exactly one box also proves that the validation stops at the first broken rule and does not
    // go on listing others.
    ASSERT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(box.All().first().prompt, QString::fromUtf8(c.message));
    EXPECT_EQ(box.All().first().title, QString::fromLatin1(c.title));
    // The button and icon flags share one number: kPlain leaves the OK button alone, while kInfo
    // or kCritical adds the icon.
    EXPECT_EQ(box.All().first().style, ui::vbOKOnly | c.icon);
    QApplication::processEvents();
    EXPECT_EQ(form->tabRegistration->currentIndex(), c.tab == kUnchanged ? startTab : c.tab);
    EXPECT_EQ(Focused(), *c.focus ? QString::fromLatin1(c.focus) : QStringLiteral("txtName_2"));
}

// Shortens the cases for single-line boxes. The chief complaint is not one of them, which is why
// it is filled through setPlainText elsewhere.
void Set(QLineEdit* box, const char* text)
{
    box->setText(QString::fromLatin1(text));
}

// The message texts are kept as std::string so the cases below can hold them as char*.
const std::string m1 = Incomplete("Please check patient's name.");
// The numbers follow the rules in the table; a gap is a rule whose text is written out there
// because it lacks the common opening. These strings must stay above the table and the order
// steps: both store c_str() pointers while the globals are being initialised, which happens from
// top to bottom in a file.
const std::string m2 = Incomplete("Please select gender of patient.");
// Serves a missing birth date and a missing age alike, with the focus in the date box both times.
// A date that is present but impossible or out of range gets "Invalid birthdate." instead:
// 12/31/1800 is refused and 01/01/1801 passes.
const std::string m3 = Incomplete("Please enter the BirthDate/Age of the patient.");
const std::string m5 = Incomplete("Please fill up Birthplace.");
// HOPRA also asks for the civil status, though it lets the nationality, religion and town go by,
// missing or unknown. That is why this message belongs to the common head of both order walks.
const std::string m6 = Incomplete("Please check civil status of patient.");
const std::string m8 = Incomplete("Please check nationality of patient.");
// At QARV neither an empty nor an unknown religion is refused.
const std::string m10 = Incomplete("Please check religion of patient.");
const std::string m12 = Incomplete("Please check Town/Province of patient.");
const std::string m14 = Incomplete("Please fill up Mobile No.");
const std::string m15 = Incomplete("Please fill up Occupation.");
const std::string m16 = Incomplete("Please fill up Educational Attainment.");
const std::string m17 = Incomplete("Please fill up name of emergency contact person.");
const std::string m18 = Incomplete("Please fill up address of emergency contact person.");
const std::string m19 = Incomplete("Please fill up telephone no. of emergency contact person.");
const std::string m20 = Incomplete("Please fill up mother's maiden name.");
// Used by two rules that differ in more than the site: the vital signs rule shows it without an
// icon, the NIVOST rule with the information icon. The blood pressure text v4 is shared in the
// same way.
const std::string v1 = Incomplete("Please provide patient's weight.");
// Expected when ERHeightWaistReq is 0. When it is 1, height is asked of patients under 18 with
// another text: a child born 01/15/2014, aged 10 on the pinned day, is refused, and the adult of
// the valid registration passes without a height.
const std::string v3 = Incomplete("Please provide patient's height.");
const std::string v4 = Incomplete("Please provide patient's blood pressure.");
const std::string v5 = Incomplete("Please provide patient's temperature.");
const std::string v6 = Incomplete("Please provide patient's pulse rate.");
const std::string v7 = Incomplete("Please provide patient's respiratory rate.");
const std::string m22 = Incomplete("Please check service for the patient.");
const std::string m24 = Incomplete("Please check attending doctor.");
// Choosing the sixth option counts as an answer at QARV; at a site without rules of its own the
// same choice still brings this message.
const std::string m26 = Incomplete("Please select who brought patient to the hospital.");
const std::string m27 = Incomplete("Please select how patient was admitted.");
// Comes up when the first account type is chosen and the account box is empty. An account that is
// filled in can still be refused, as unknown (NOPE) or as an employees' medicine account (C004).
const std::string m28 = Incomplete("Please check account type of patient.");
// A complaint code in the first code box, such as CC01, satisfies the rule even when the text is
// empty.
const std::string m31 = Incomplete("Please check chief complaints of patient.");
// Means the systolic value is there and the diastolic is not; m35 is the reverse. NIVOST and the
// general rules share both texts, but with both halves empty NIVOST refuses with v4 and the
// general rules let it pass.
const std::string m34 = Incomplete("Please provide diastolic pressure.");
const std::string m35 = Incomplete("Please provide systolic pressure.");
const std::string m37 = Incomplete("Please provide patient's telephone number.");
// The two blanks after "Please" belong to the expected text. The prompt is compared character by
// character, so tidying them here would fail the case.
const std::string m38 = Incomplete("Please  fill up the Admission Type.");
const std::string m39 = Incomplete("Please fill up patient class.");
// Its case has to choose a patient class first, since a missing class is refused with m39 before
// the type is looked at.
const std::string m40 = Incomplete("Please fill up patient type.");
// HOPRA asks for the street and the barangay even when their settings are 0; at a site without
// rules of its own the settings decide.
const std::string m41 = Incomplete("Please fill up St./House #.");
const std::string m42 = Incomplete("Please fill up Barangay.");
const std::string m43 = Incomplete("Please provide Philhealth information.");
// This and the membership and c/o messages follow from answering "Yes" to PhilHealth. Answering
// "No" is enough by itself, even with ERRequirePHIC on.
const std::string m44 = Incomplete("Please provide Patient's PIN.");
const std::string m45 = Incomplete("Please provide PhilHealth membership.");
const std::string m46 = Incomplete("Please provide c/o PHIC No.");
const std::string m47 = Incomplete("Please provide HMO information.");
const std::string m48 = Incomplete("Please provide name of HMO.");
// Asked from the age of 60 when ERRequireSC is on. Born 05/10/1964, the patient turns 60 on the
// pinned day and is asked; born a day later he is 59 and passes without an answer.
const std::string m49 = Incomplete("Please provide senior citizen card information.");
const std::string m50 = Incomplete("Please provide senior citizen card number.");
const std::string m51 = Incomplete("Please provide Patient Classification.");
// Follows from tagging the patient as PWD while ERShowAddlInfo is on; once the card is answered
// with the first option, its number is asked for next with m55.
const std::string m54 = Incomplete("Please provide PWD card information.");
const std::string m55 = Incomplete("Please provide PWD card number.");
const std::string m61 = Incomplete("Please provide mobile number.");

using Entries = std::function<void(frmRegister&)>;
// For rules that the valid registration already breaks by itself, because it leaves the field
// open: the NIVOST weight, the PhilHealth and HMO answers, the QARV classification and the
// medico-legal and vehicular tags.
const Entries kAsFilled = [](frmRegister&) {};

// PhilHealth "Yes" with everything the rules ask for.
void PhilHealthYes(frmRegister& w)
{
    // The cases start from this complete answer and then empty or replace one box. NE has to be a
    // known membership code, otherwise the case for the missing c/o number would stop at "Code
    // does not exist." first.
    w.optPhilhealth[0]->setChecked(true);
    Set(w.txtPHIC, "01-234567890-1");
    Set(w.txtMembership, "NE");
    Set(w.txtCareOffPHIC, "01-234567890-1");
}

// QARV refuses a registration without a classification, so its cases choose one before they test
// another rule. The case for that very rule leaves this call out.
void Qarv(frmRegister& w)
{
    w.optClass[3]->setChecked(true);
}

const std::vector<std::pair<const char*, const char*>> kNone;
// Turns off the five consultation rules together, for the case that empties all their fields and
// must still pass. A service code that is filled in but unknown is refused even with its setting
// off.
const std::vector<std::pair<const char*, const char*>> kSettingsOff{
    {"ERRequireServices", "0"}, {"ERRequireDoctors", "0"},       {"ERRequireBroughtBy", "0"},
    {"ERRequireHowAdmitted", "0"}, {"ERRequireChiefComplaint", "0"}};

// clang-format off
const RuleCase kRuleCases[] = {
    // 1 to 4: name, sex, birth date.
    {"R01_NoLastName", "", kNone, false, [](frmRegister& w) { w.txtName[0]->clear(); }, m1.c_str(), "txtName_0", kUnchanged},
    {"R01_FirstNameOfBlanks", "", kNone, false, [](frmRegister& w) { Set(w.txtName[1], "   "); }, m1.c_str(), "txtName_0", kUnchanged},
    {"R01_NoMiddleNamePasses", "", kNone, false, [](frmRegister& w) { w.txtName[2]->clear(); }, nullptr, "", 0},
    {"R02_NoSex", "", kNone, false, [](frmRegister& w) { ClearGroup(w.optSex); }, m2.c_str(), "optSex_0", kUnchanged},
    {"R03_NoBirthDate", "", kNone, false, [](frmRegister& w) { w.mskBirthDate->clear(); }, m3.c_str(), "mskBirthDate", kUnchanged},
    {"R03_NoAge", "", kNone, false, [](frmRegister& w) { w.txtBirth->clear(); }, m3.c_str(), "mskBirthDate", kUnchanged},
    {"R04_NoSuchDay", "", kNone, false, [](frmRegister& w) { Set(w.mskBirthDate, "02/30/1984"); }, "Invalid birthdate.", "mskBirthDate", kUnchanged, kCritical, "Message"},
    {"R04_Tomorrow", "", kNone, false, [](frmRegister& w) { Set(w.mskBirthDate, "05/11/2024"); }, "Invalid birthdate.", "mskBirthDate", kUnchanged, kCritical, "Message"},
    {"R04_LastDayOf1800", "", kNone, false, [](frmRegister& w) { Set(w.mskBirthDate, "12/31/1800"); }, "Invalid birthdate.", "mskBirthDate", kUnchanged, kCritical, "Message"},
    {"R04_TodayPasses", "", kNone, false, [](frmRegister& w) { Set(w.mskBirthDate, "05/10/2024"); }, nullptr, "", 0},
    {"R04_FirstDayOf1801Passes", "", kNone, false, [](frmRegister& w) { Set(w.mskBirthDate, "01/01/1801"); }, nullptr, "", 0},
    // 5 to 20: birthplace, codes, the contact details BELOQ asks for.
    // The birthplace's page comes up with it, from the page the save was pressed on.
    {"R05_Beloq_NoBirthPlace", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtBirthPlace->clear(); }, m5.c_str(), "txtBirthPlace", 0, kPlain},
    {"R05_OtherSiteNeedsNoBirthPlace", "", kNone, false, [](frmRegister& w) { w.txtBirthPlace->clear(); }, nullptr, "", 0},
    {"R06_NoCivilStatus", "", kNone, false, [](frmRegister& w) { w.txtCivil->clear(); }, m6.c_str(), "txtCivil", 0},
    {"R06_Hopra_NoCivilStatus", "HOPRA", kNone, false, [](frmRegister& w) { w.txtCivil->clear(); }, m6.c_str(), "txtCivil", 0},
    {"R07_UnknownCivilStatus", "", kNone, false, [](frmRegister& w) { Set(w.txtCivil, "Q"); }, "Invalid Civil Status Code. Please check civil status of patient.", "txtCivil", 0},
    {"R08_NoNationality", "", kNone, false, [](frmRegister& w) { w.txtNationality->clear(); }, m8.c_str(), "txtNationality", 0},
    {"R09_UnknownNationality", "", kNone, false, [](frmRegister& w) { Set(w.txtNationality, "XX"); }, "Invalid Nationality Code. Please check nationality of patient.", "txtNationality", 0},
    {"R10_NoReligion", "", kNone, false, [](frmRegister& w) { w.txtReligion->clear(); }, m10.c_str(), "txtReligion", 0},
    {"R11_UnknownReligion", "", kNone, false, [](frmRegister& w) { Set(w.txtReligion, "XX"); }, "Invalid Religion Code. Please check religion of patient.", "txtReligion", 0},
    {"R10_Qarv_NoReligionPasses", "QARV", kNone, false, [](frmRegister& w) { Qarv(w); w.txtReligion->clear(); }, nullptr, "", 0},
    {"R11_Qarv_UnknownReligionPasses", "QARV", kNone, false, [](frmRegister& w) { Qarv(w); Set(w.txtReligion, "XX"); }, nullptr, "", 0},
    {"R12_NoTown", "", kNone, false, [](frmRegister& w) { w.txtTown->clear(); }, m12.c_str(), "txtTown", 0},
    {"R13_UnknownZipCode", "", kNone, false, [](frmRegister& w) { Set(w.txtTown, "9999"); }, "Invalid Zip Code for Town/Province. Please check Town/Province of patient.", "txtTown", 0},
    {"R08_R13_Hopra_NoNationalityReligionTownPass", "HOPRA", kNone, false, [](frmRegister& w) { w.txtNationality->clear(); w.txtReligion->clear(); w.txtTown->clear(); }, nullptr, "", 0},
    {"R09_R13_Hopra_UnknownCodesPass", "HOPRA", kNone, false, [](frmRegister& w) { Set(w.txtNationality, "XX"); Set(w.txtReligion, "XX"); Set(w.txtTown, "9999"); }, nullptr, "", 0},
    {"R14_Beloq_NoMobile", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtMobile->clear(); }, m14.c_str(), "txtMobile", 0, kPlain},
    {"R15_Beloq_NoOccupation", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtOccupation->clear(); }, m15.c_str(), "txtOccupation", 0, kPlain},
    {"R16_Beloq_NoEducation", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtEducAttainment->clear(); }, m16.c_str(), "txtEducAttainment", 0, kPlain},
    {"R17_Beloq_NoEmergencyName", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtEmergencyName->clear(); }, m17.c_str(), "txtEmergencyName", 0, kPlain},
    {"R18_Beloq_NoEmergencyAddress", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtEmergencyAddress->clear(); }, m18.c_str(), "txtEmergencyAddress", 0, kPlain},
    {"R19_Beloq_NoEmergencyTelephone", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtEmergencyTelNo->clear(); }, m19.c_str(), "txtEmergencyTelNo", 0, kPlain},
    {"R20_Beloq_NoMother", "BELOQ", kNone, false, [](frmRegister& w) { FillBeloq(w); w.txtMother->clear(); }, m20.c_str(), "txtMother", 0, kPlain},
    {"R05_R20_Beloq_AllGivenPasses", "BELOQ", kNone, false, FillBeloq, nullptr, "", 0},
    // 21: the vital signs, when the nursing setting asks for them.
    {"V1_NoWeight", "", kNone, true, [](frmRegister& w) { FillVitals(w); w.txtWeight->clear(); }, v1.c_str(), "txtWeight", 1, kPlain},
    {"V2_ChildWithoutHeight", "", {{"ERHeightWaistReq", "1"}}, true, [](frmRegister& w) { FillVitals(w); Set(w.mskBirthDate, "01/15/2014"); w.txtHeight->clear(); }, "Height is required if patient is under 18 years old. Can't save data", "txtHeight", 1, kPlain},
    {"V2_AdultWithoutHeightPasses", "", {{"ERHeightWaistReq", "1"}}, true, [](frmRegister& w) { FillVitals(w); w.txtHeight->clear(); }, nullptr, "", 0},
    {"V3_NoHeight", "", {{"ERHeightWaistReq", "0"}}, true, [](frmRegister& w) { FillVitals(w); w.txtHeight->clear(); }, v3.c_str(), "txtHeight", 1, kPlain},
    {"V4_HalfABloodPressure", "", kNone, true, [](frmRegister& w) { FillVitals(w); w.txtBP[1]->clear(); }, v4.c_str(), "txtBP_0", 1, kPlain},
    {"V5_NoTemperature", "", kNone, true, [](frmRegister& w) { FillVitals(w); w.txtTemperature->clear(); }, v5.c_str(), "txtTemperature", 1, kPlain},
    {"V6_NoPulse", "", kNone, true, [](frmRegister& w) { FillVitals(w); w.txtPulse->clear(); }, v6.c_str(), "txtPulse", 1, kPlain},
    {"V7_NoRespiratoryRate", "", kNone, true, [](frmRegister& w) { FillVitals(w); w.txtRespiratory->clear(); }, v7.c_str(), "txtRespiratory", 1, kPlain},
    {"V1_V3_Qot_NoWeightNoHeightPasses", "QOT", kNone, true, [](frmRegister& w) { FillVitals(w); w.txtWeight->clear(); w.txtHeight->clear(); }, nullptr, "", 0},
    {"V_OffNothingAsked", "", kNone, false, [](frmRegister& w) { w.txtWeight->clear(); w.txtTemperature->clear(); }, nullptr, "", 0},
    // 22 to 32: consultation.
    {"R22_NoService", "", {{"ERRequireServices", "1"}}, false, [](frmRegister& w) { w.txtService[0]->clear(); }, m22.c_str(), "txtService_0", 1},
    {"R23_UnknownService", "", kNone, false, [](frmRegister& w) { Set(w.txtService[1], "ZZZ"); }, "Service code ZZZ is not a valid service code.", "txtService_1", 1},
    {"R23_UnknownServiceWithTheSettingOff", "", {{"ERRequireServices", "0"}}, false, [](frmRegister& w) { Set(w.txtService[0], " ZZZ "); }, "Service code ZZZ is not a valid service code.", "txtService_0", 1},
    {"R24_NoDoctor", "", {{"ERRequireDoctors", "1"}}, false, [](frmRegister& w) { w.txtDoctor[0]->clear(); }, m24.c_str(), "txtDoctor_0", 1},
    {"R25_UnknownDoctor", "", kNone, false, [](frmRegister& w) { Set(w.txtDoctor[0], "D9999"); }, "Doctor code D9999 is not a valid doctor code.", "txtDoctor_0", 1},
    {"R26_NoBroughtBy", "", {{"ERRequireBroughtBy", "1"}}, false, [](frmRegister& w) { ClearGroup(w.optBrought); }, m26.c_str(), "optBrought_0", 1},
    {"R26_SixthOptionElsewhereIsNoAnswer", "", {{"ERRequireBroughtBy", "1"}}, false, [](frmRegister& w) { w.optBrought[5]->setChecked(true); }, m26.c_str(), "optBrought_0", 1},
    {"R26_Qarv_SixthOptionAnswers", "QARV", {{"ERRequireBroughtBy", "1"}}, false, [](frmRegister& w) { Qarv(w); w.optBrought[5]->setChecked(true); }, nullptr, "", 0},
    {"R27_NoHowAdmitted", "", {{"ERRequireHowAdmitted", "1"}}, false, [](frmRegister& w) { ClearGroup(w.optHowADM); }, m27.c_str(), "optHowADM_0", 1},
    {"R26_R27_Hopra_NeitherAsked", "HOPRA", {{"ERRequireBroughtBy", "1"}, {"ERRequireHowAdmitted", "1"}}, false, [](frmRegister& w) { ClearGroup(w.optBrought); ClearGroup(w.optHowADM); }, nullptr, "", 0},
    {"R22_R27_SettingsOff", "", kSettingsOff, false, [](frmRegister& w) { w.txtService[0]->clear(); w.txtDoctor[0]->clear(); ClearGroup(w.optBrought); ClearGroup(w.optHowADM); w.txtChief->clear(); }, nullptr, "", 0},
    {"R28_CompanyWithoutAccount", "", kNone, false, [](frmRegister& w) { w.optAccountType[0]->setChecked(true); w.txtAccount->clear(); }, m28.c_str(), "txtAccount", 1},
    {"R29_UnknownAccount", "", kNone, false, [](frmRegister& w) { w.optAccountType[0]->setChecked(true); Set(w.txtAccount, "NOPE"); }, "Account code does not exist.", "txtAccount", 1},
    {"R30_EmployeesMedicineAccount", "", kNone, false, [](frmRegister& w) { w.optAccountType[0]->setChecked(true); Set(w.txtAccount, "C004"); }, "Records indicate that this account is under EMPLOYEE'S MEDICINE.", "txtAccount", 1},
    {"R29_R30_CompanyAccountPasses", "", kNone, false, [](frmRegister& w) { w.optAccountType[0]->setChecked(true); Set(w.txtAccount, "C001"); }, nullptr, "", 0},
    {"R31_NoChiefComplaint", "", {{"ERRequireChiefComplaint", "1"}}, false, [](frmRegister& w) { w.txtChief->clear(); }, m31.c_str(), "txtChief", 1},
    {"R31_ACodeIsAComplaint", "", {{"ERRequireChiefComplaint", "1"}}, false, [](frmRegister& w) { w.txtChief->clear(); Set(w.txtChiefID[0], "CC01"); }, nullptr, "", 0},
    {"R32_UnknownComplaintCode", "", kNone, false, [](frmRegister& w) { Set(w.txtChiefID[0], "CC99"); }, "Chief complaint code CC99 is invalid.", "txtChiefID_0", 1},
    {"R31_R32_Kaftu_NeitherAsked", "KAFTU", {{"ERRequireChiefComplaint", "1"}}, false, [](frmRegister& w) { w.txtChief->clear(); Set(w.txtChiefID[0], "CC99"); }, nullptr, "", 0},
    // 33 to 36: NIVOST asks for the weight and the whole blood pressure, in place of 37 to 60.
    {"R33_Nivost_NoWeight", "NIVOST", kNone, false, kAsFilled, v1.c_str(), "txtWeight", 1},
    {"R34_Nivost_NoDiastolic", "NIVOST", kNone, false, [](frmRegister& w) { Set(w.txtWeight, "60"); w.txtBP[1]->clear(); }, m34.c_str(), "txtBP_1", 1},
    {"R35_Nivost_NoSystolic", "NIVOST", kNone, false, [](frmRegister& w) { Set(w.txtWeight, "60"); w.txtBP[0]->clear(); }, m35.c_str(), "txtBP_0", 1},
    {"R36_Nivost_NoBloodPressure", "NIVOST", kNone, false, [](frmRegister& w) { Set(w.txtWeight, "60"); w.txtBP[0]->clear(); w.txtBP[1]->clear(); }, v4.c_str(), "txtBP_0", 1},
    {"R33_R36_Nivost_GivenPassesAndSkipsTheOtherSitesRules", "NIVOST", {{"ERRequireHouseStreet", "1"}, {"ERRequireMobileNo", "1"}}, false, [](frmRegister& w) { Set(w.txtWeight, "60"); w.txtStreet->clear(); w.txtMobile->clear(); }, nullptr, "", 0},
    // 37 to 61.
    {"R37_Kud_NoTelephone", "KUD", kNone, false, [](frmRegister& w) { Set(w.txtAdmissionType[0], "ER"); }, m37.c_str(), "txtTelNo", 0},
    {"R38_Kud_NoAdmissionType", "KUD", kNone, false, [](frmRegister& w) { Set(w.txtTelNo, "075-522-0000"); w.txtAdmissionType[0]->clear(); }, m38.c_str(), "txtAdmissionType_0", 1},
    {"R39_Qz_NoPatientClass", "QZ", kNone, false, [](frmRegister& w) { w.cboClass->setCurrentIndex(-1); }, m39.c_str(), "cboClass", kUnchanged},
    {"R40_Qz_NoPatientType", "QZ", kNone, false, [](frmRegister& w) { w.cboClass->setCurrentIndex(0); w.cboType->setCurrentIndex(-1); }, m40.c_str(), "cboType", kUnchanged},
    {"R41_NoStreet", "", {{"ERRequireHouseStreet", "1"}}, false, [](frmRegister& w) { w.txtStreet->clear(); }, m41.c_str(), "txtStreet", 0},
    {"R41_Hopra_NoStreetWithTheSettingOff", "HOPRA", {{"ERRequireHouseStreet", "0"}}, false, [](frmRegister& w) { w.txtStreet->clear(); }, m41.c_str(), "txtStreet", 0},
    {"R42_NoBarangay", "", {{"ERRequireBrgy", "1"}}, false, [](frmRegister& w) { w.txtBarangay->clear(); }, m42.c_str(), "txtBarangay", 0},
    {"R42_Hopra_NoBarangayWithTheSettingOff", "HOPRA", {{"ERRequireBrgy", "0"}}, false, [](frmRegister& w) { w.txtBarangay->clear(); }, m42.c_str(), "txtBarangay", 0},
    {"R41_R42_SettingsOffPass", "", {{"ERRequireHouseStreet", "0"}, {"ERRequireBrgy", "0"}}, false, [](frmRegister& w) { w.txtStreet->clear(); w.txtBarangay->clear(); }, nullptr, "", 0},
    {"R43_NoPhilHealthAnswer", "", {{"ERRequirePHIC", "1"}}, false, kAsFilled, m43.c_str(), "optPhilhealth_0", 2},
    {"R44_NoPin", "", {{"ERRequirePHIC", "1"}}, false, [](frmRegister& w) { PhilHealthYes(w); w.txtPHIC->clear(); }, m44.c_str(), "txtPHIC", 2},
    {"R45_NoMembership", "", {{"ERRequirePHIC", "1"}}, false, [](frmRegister& w) { PhilHealthYes(w); w.txtMembership->clear(); }, m45.c_str(), "txtMembership", 2},
    {"R45_UnknownMembership", "", kNone, false, [](frmRegister& w) { PhilHealthYes(w); Set(w.txtMembership, "EMPLOYED"); }, "Code does not exist.", "txtMembership", 2},
    {"R46_NoCareOf", "", {{"ERRequirePHIC", "1"}}, false, [](frmRegister& w) { PhilHealthYes(w); w.txtCareOffPHIC->clear(); }, m46.c_str(), "txtCareOffPHIC", 2},
    {"R44_R46_NoIsAnAnswer", "", {{"ERRequirePHIC", "1"}}, false, [](frmRegister& w) { w.optPhilhealth[1]->setChecked(true); }, nullptr, "", 0},
    {"R47_NoHmoAnswer", "", {{"ERRequireHMO", "1"}}, false, kAsFilled, m47.c_str(), "optHMO_0", 2},
    {"R48_NoHmoName", "", {{"ERRequireHMO", "1"}}, false, [](frmRegister& w) { w.optHMO[0]->setChecked(true); w.txtHMOInsurance->clear(); }, m48.c_str(), "txtHMOInsurance", 2},
    {"R49_SeniorWithoutCardAnswer", "", {{"ERRequireSC", "1"}}, false, [](frmRegister& w) { Set(w.mskBirthDate, "05/10/1964"); }, m49.c_str(), "optSCcard_0", 2},
    {"R50_SeniorCardWithoutNumber", "", {{"ERRequireSC", "1"}}, false, [](frmRegister& w) { Set(w.mskBirthDate, "05/10/1964"); w.optSCcard[0]->setChecked(true); w.txtSCcard->clear(); }, m50.c_str(), "txtSCcard", 2},
    {"R49_FiftyNineIsNoSenior", "", {{"ERRequireSC", "1"}}, false, [](frmRegister& w) { Set(w.mskBirthDate, "05/11/1964"); }, nullptr, "", 0},
    {"R51_Qarv_NoClassification", "QARV", kNone, false, kAsFilled, m51.c_str(), "optClass_3", 1, kInfo, "Message"},
    {"R52_Qarv_OthersWithoutText", "QARV", kNone, false, [](frmRegister& w) { Qarv(w); Set(w.txtChiefID[0], "CC01"); w.lblChiefID[0]->setText(QStringLiteral(" others ")); w.txtChief->clear(); }, "Please manually enter patient's chief complaints.", "txtChief", 1},
    {"R53_Qarv_NoAdmittingDiagnosis", "QARV", {{"ERRequiredAdmDiagnosisRegistration", "1"}}, false, [](frmRegister& w) { Qarv(w); w.txtAdmDiagnosis->clear(); }, "Please provide admitting diagnosis.", "txtAdmDiagnosis", 1},
    {"R54_PwdWithoutCardAnswer", "", {{"ERShowAddlInfo", "1"}}, false, [](frmRegister& w) { w.optPWD[0]->setChecked(true); }, m54.c_str(), "optPWDCard_0", 4},
    {"R55_PwdCardWithoutNumber", "", {{"ERShowAddlInfo", "1"}}, false, [](frmRegister& w) { w.optPWD[0]->setChecked(true); w.optPWDCard[0]->setChecked(true); w.txtPWDCard->clear(); }, m55.c_str(), "txtPWDCard", 4},
    {"R56_NoWorkingDiagnosis", "", {{"ERWorkingDiagnosis", "1"}}, false, [](frmRegister& w) { w.txtWorkingDiagnosis->clear(); }, "Please provide working diagnosis.", "txtWorkingDiagnosis", 1},
    {"R57_NoMedicoLegalTag", "", {{"ERRequireMedicoLegal", "1"}}, false, kAsFilled, "Please tag if medico legal case.", "optAddMedLegal_0", 4},
    {"R58_NoVehicularTag", "", {{"ERRequireVehicular", "1"}}, false, kAsFilled, "Please tag if vehicular accident case.", "optVehicular_0", 4},
    {"R59_SystolicOnly", "", kNone, false, [](frmRegister& w) { w.txtBP[1]->clear(); }, m34.c_str(), "txtBP_1", 1},
    {"R60_DiastolicOnly", "", kNone, false, [](frmRegister& w) { w.txtBP[0]->clear(); }, m35.c_str(), "txtBP_0", 1},
    {"R59_R60_NoBloodPressurePasses", "", kNone, false, [](frmRegister& w) { w.txtBP[0]->clear(); w.txtBP[1]->clear(); }, nullptr, "", 0},
    {"R61_NoMobile", "", {{"ERRequireMobileNo", "1"}}, false, [](frmRegister& w) { w.txtMobile->clear(); }, m61.c_str(), "txtMobile", 0},
    {"R61_BlanksCountAsAMobileNumber", "", {{"ERRequireMobileNo", "1"}}, false, [](frmRegister& w) { Set(w.txtMobile, "   "); }, nullptr, "", 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, ValidationRule, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& rule) { return std::string(rule.param.name); });

// One registration that breaks many rules at once: each save attempt names the first broken rule
// left, and mending it brings the next one. HOPRA asks for the street and the barangay but not
// for the nationality, religion, town, brought-by and how-admitted answers.
struct OrderStep
{
    // The prompt the next save attempt must show, given that the steps before it have been mended.
    const char* message;
    // Repairs just the field this message is about. Mending more would hide the message of a later
    // step.
    Entries mend;
};

class ValidationOrder : public ValidationFixture
{
protected:
    // Breaks everything, then alternates between a refused save and one repair: the first attempt
    // must show the name message, the name is put back, the second must show the sex message, and
    // so on. The site and settings have to be stored before the call, because it opens the window
    // itself.
    void Walk(const Entries& breakAll, const std::vector<OrderStep>& steps)
    {
        Reopen();
        FillValidRegistration(*form);
        breakAll(*form);
        for (const OrderStep& step : steps) {
            // Each attempt is counted afresh, so the count of one below speaks for this save
            // alone.
            box.Clear();
            EXPECT_FALSE(registration::ValidateRegistration(*form));
            ASSERT_EQ(box.Count(), 1);
            // Ends the walk at the first wrong message: from there on the repairs would no longer
            // match the rules that refuse, and the later failures would tell nothing.
            ASSERT_EQ(box.All().first().prompt, QString::fromUtf8(step.message));
            step.mend(*form);
        }
        box.Clear();
        // Shows that the list of steps is complete. If a broken rule were missing from it, this
        // last attempt would still be refused and print the message left over.
        EXPECT_TRUE(registration::ValidateRegistration(*form)) << box.Texts().join(u'|').toStdString();
    }
};

// Both walks start from the same damage. Five of these fields are ones HOPRA does not ask for, and
// its walk leaves them broken to the end, so its final pass proves they are not checked there.
const auto kBreakAll = [](frmRegister& w) {
    w.txtName[0]->clear();
    ClearGroup(w.optSex);
    w.mskBirthDate->clear();
    w.txtCivil->clear();
    w.txtNationality->clear();
    w.txtReligion->clear();
    w.txtTown->clear();
    w.txtService[0]->clear();
    w.txtDoctor[0]->clear();
    ClearGroup(w.optBrought);
    ClearGroup(w.optHowADM);
    // An empty account is refused only when a type that needs one is chosen, so both this choice
    // and the clearing below are required to break the rule.
    w.optAccountType[0]->setChecked(true);
    w.txtAccount->clear();
    w.txtChief->clear();
    w.txtStreet->clear();
    w.txtBarangay->clear();
    // Empties one half on purpose: with both halves gone the registration would pass this rule,
    // and the walk would lose its last step.
    w.txtBP[1]->clear();
};

// The first four refusals, the same for both walks. The order of the entries is the order under
// test, not a convenience.
const std::vector<OrderStep> kCommonHead{
    {m1.c_str(), [](frmRegister& w) { Set(w.txtName[0], "SANTOS"); }},
    {m2.c_str(), [](frmRegister& w) { w.optSex[1]->setChecked(true); }},
    {m3.c_str(), [](frmRegister& w) { Set(w.mskBirthDate, "02/29/1984"); }},
    {m6.c_str(), [](frmRegister& w) { Set(w.txtCivil, "S"); }},
};

TEST_F(ValidationOrder, RulesRefuseInTheirOrder)
{
    // These rules depend on settings, so they are switched on first; otherwise the emptied fields
    // would be let through and the walk would miss their messages.
    for (const char* key : {"ERRequireServices", "ERRequireDoctors", "ERRequireBroughtBy", "ERRequireHowAdmitted",
                            "ERRequireChiefComplaint", "ERRequireHouseStreet", "ERRequireBrgy"})
        Setting(QString::fromLatin1(key), QStringLiteral("1"));
    // Works on a copy, because the shared head is constant and the other walk needs it too.
    std::vector<OrderStep> steps = kCommonHead;
    // Twelve steps that, with the four of the head, match the sixteen rules broken at the start.
    // The account step is mended by changing to the second account type, which needs no account
    // code, so the account box can stay empty.
    const std::vector<OrderStep> rest{
        {m8.c_str(), [](frmRegister& w) { Set(w.txtNationality, "FIL"); }},
        {m10.c_str(), [](frmRegister& w) { Set(w.txtReligion, "RC"); }},
        {m12.c_str(), [](frmRegister& w) { Set(w.txtTown, "2400"); }},
        {m22.c_str(), [](frmRegister& w) { Set(w.txtService[0], "MED"); }},
        {m24.c_str(), [](frmRegister& w) { Set(w.txtDoctor[0], "D0101"); }},
        {m26.c_str(), [](frmRegister& w) { w.optBrought[0]->setChecked(true); }},
        {m27.c_str(), [](frmRegister& w) { w.optHowADM[0]->setChecked(true); }},
        {m28.c_str(), [](frmRegister& w) { w.optAccountType[1]->setChecked(true); }},
        {m31.c_str(), [](frmRegister& w) { w.txtChief->setPlainText(QStringLiteral("FEVER")); }},
        {m41.c_str(), [](frmRegister& w) { Set(w.txtStreet, "12 RIZAL ST"); }},
        {m42.c_str(), [](frmRegister& w) { Set(w.txtBarangay, "POBLACION"); }},
        {m34.c_str(), [](frmRegister& w) { Set(w.txtBP[1], "80"); }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    Walk(kBreakAll, steps);
}

TEST_F(ValidationOrder, HopraChecksItsOwnSequence)
{
    // Must come before Walk, which opens the window that reads the site.
    Site("HOPRA");
    // Brought-by and how-admitted are switched on here although no step below expects them: the
    // walk shows that HOPRA passes them over even when the settings ask.
    for (const char* key : {"ERRequireServices", "ERRequireDoctors", "ERRequireBroughtBy", "ERRequireHowAdmitted",
                            "ERRequireChiefComplaint"})
        Setting(QString::fromLatin1(key), QStringLiteral("1"));
    // The opposite check: street and barangay are switched off, yet the steps below still expect
    // both to be refused.
    for (const char* key : {"ERRequireHouseStreet", "ERRequireBrgy"})
        Setting(QString::fromLatin1(key), QStringLiteral("0"));
    std::vector<OrderStep> steps = kCommonHead;
    // Seven steps after the common four. From the civil status the walk goes straight to the
    // service, and from the doctor straight to the account, with the rules HOPRA skips lying in
    // between.
    const std::vector<OrderStep> rest{
        {m22.c_str(), [](frmRegister& w) { Set(w.txtService[0], "MED"); }},
        {m24.c_str(), [](frmRegister& w) { Set(w.txtDoctor[0], "D0101"); }},
        {m28.c_str(), [](frmRegister& w) { w.optAccountType[1]->setChecked(true); }},
        {m31.c_str(), [](frmRegister& w) { w.txtChief->setPlainText(QStringLiteral("FEVER")); }},
        {m41.c_str(), [](frmRegister& w) { Set(w.txtStreet, "12 RIZAL ST"); }},
        {m42.c_str(), [](frmRegister& w) { Set(w.txtBarangay, "POBLACION"); }},
        {m34.c_str(), [](frmRegister& w) { Set(w.txtBP[1], "80"); }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    Walk(kBreakAll, steps);
}

} // namespace
