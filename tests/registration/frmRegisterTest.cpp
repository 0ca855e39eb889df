/*
 * Builds the registration window directly and checks its captions, its starting state, what a
 * reset clears or keeps, and how dates and names are taken in. The fixture pins the clock, resets
 * the program's globals and loads the parameters before each test, because the window reads them
 * and they outlive it. Each test then makes its own window, after setting any global that must be
 * in place when the window is built. Tables of rows drive the reset and birth date checks. The
 * last test goes without the fixture and lets the window's first show load the site and its
 * settings.
 */
#include "registration/frmRegister.h"

#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/RegistrationLayout.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using registration::frmRegister;

namespace {

// The one moment all tests live in, 10 May 2024 at 14:30. Ages, limits and lapses expected below
// are counted from it, so changing it means reworking those rows.
QDateTime Now()
{
    return {QDate(2024, 5, 10), QTime(14, 30, 0)};
}

// Holds the database and the scripted message box but no window, so a test can still change
// globals before building one. Both members exist before SetUp runs, which loads parameters from
// that database.
class RegisterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::SetFixedClock(Now());
        // The reset comes before the server time is set and the parameters are loaded, so that the
        // values put in after it stand.
        foundation::ResetGlobals();
        foundation::G().ServerDateTime = Now();
        foundation::Parameters().LoadParameters();
    }

    void TearDown() override
    {
        foundation::ResetGlobals();
        // This flag lives beside the window and not in it, so destroying the window would not
        // clear it for the next test.
        registration::RegisterPatientFound = false;
    }

    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    TestDb db;
    ScriptedMsgBox box;
};

bool Selected(const QRadioButton* option)
{
    return option->isChecked();
}

TEST_F(RegisterFixture, EveryNamedControlIsThereWithItsCaption)
{
    frmRegister form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("EMERGENCY ROOM - Patient Registration"));
    // The doubled ampersand is how Qt writes a plain "&" in a tab caption. The last two tabs share
    // a caption, so tabs have to be told apart by index.
    const QStringList tabs{"Personal Information",
                           "Consultation Information",
                           "Employment && Dependent",
                           "Additional Information",
                           "Additional Information"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.tabRegistration->tabText(i), tabs.at(i));
    const QStringList toolbar{"Registered ER Patient", "Search Patient", "Save", "Ignore Entries", "Manual Hospnum Entry"};
    // Action names count from 1 while the list counts from 0: i = 2 looks up Toolbar1_3, which is
    // Save.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Find<QAction>(form, QStringLiteral("Toolbar1_%1").arg(i + 1))->text(), toolbar.at(i));
    EXPECT_EQ(Find<QRadioButton>(form, "optClass_2")->text(), QStringLiteral("Company/Insurance/ Employee Accts./HMO"));
    // The number at the end of an object name is the index in the member array, and both ways must
    // lead to the same widget.
    EXPECT_EQ(Find<QLineEdit>(form, "txtName_0"), form.txtName[0]);
    EXPECT_EQ(Find<QLineEdit>(form, "txtDoctor_9"), form.txtDoctor[9]);
    EXPECT_EQ(Find<QGroupBox>(form, "frmMember_9")->title(), QStringLiteral("Vehicular Accident"));
    EXPECT_EQ(Find<QCheckBox>(form, "chkSepsis")->text(), QStringLiteral("Severe sepsis / Septic shock "));
    EXPECT_EQ(form.txtApprovalNo->maxLength(), 100);
    EXPECT_EQ(form.txtPulse->maxLength(), 7);
    // The arrays can have gaps: this slot has no control, so code that walks txtHospital must
    // allow for null.
    EXPECT_EQ(form.txtHospital[1], nullptr);
}

TEST_F(RegisterFixture, AFreshWindowHasWalkInAndPersonalAndOnlyTheLastNameOpen)
{
    frmRegister form;
    EXPECT_TRUE(Selected(form.optClass[0]));
    EXPECT_TRUE(Selected(form.optAccountType[1]));
    EXPECT_FALSE(Selected(form.optClass[2]));
    EXPECT_TRUE(Selected(form.optType[1]));
    EXPECT_TRUE(form.txtName[0]->isEnabled());
    // The frames and the tab set are closed as a whole, which closes everything inside them; only
    // the last name is open to start a search from.
    for (QWidget* closed : std::initializer_list<QWidget*>{
             form.txtName[1], form.txtName[2], form.fraSex, form.fraBirth, form.fraHospital, form.tabRegistration})
        EXPECT_FALSE(closed->isEnabled()) << closed->objectName().toStdString();
    EXPECT_TRUE(form.Toolbar1->isEnabled());
    EXPECT_TRUE(form.SearchOnEnter);
    EXPECT_EQ(form.dtpDateRegister[0]->date(), Now().date());
    // The latest date allowed is today, so a registration cannot be dated ahead.
    EXPECT_EQ(form.dtpDateRegister[0]->maximumDate(), Now().date());
}

TEST_F(RegisterFixture, PersonalAsChargeSelectsCompanyInsteadOfWalkIn)
{
    // Set before the window is built, because the starting classification is chosen during
    // construction.
    foundation::G().NursingPersonalAsCharge = true;
    frmRegister form;
    EXPECT_TRUE(Selected(form.optClass[2]));
    EXPECT_FALSE(Selected(form.optClass[0]));
}

// What Ignore clears and what it keeps.
struct ResetCase
{
    // Becomes the test's suffix and must be unique; a control tested in two states therefore has
    // two names, as InformantTab3Hidden and InformantTab3Shown.
    const char* name;
    const char* control;
    // True when the control must be empty or unchecked after the reset, false when it must keep
    // what was put in.
    bool cleared;
    // Whether tab 3 is visible during the reset. Some controls are cleared only then; txtTrauma_0
    // is kept with the tab hidden and cleared with it shown.
    bool tab3Shown = false;
};

class ResetTest : public RegisterFixture, public ::testing::WithParamInterface<ResetCase>
{};

// Puts some content into a control of any kind the table uses, so that being cleared can be told
// from having been empty all along. Other kinds are left alone.
void Fill(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // An input mask for dates would refuse the letter X and leave the box empty, so it is
        // taken off first.
        edit->setInputMask(QString());
        edit->setText(QStringLiteral("X"));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        text->setPlainText(QStringLiteral("X"));
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setChecked(true);
    } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
        option->setChecked(true);
    }
}

// The counterpart of Fill: tells whether a control of one of the same kinds holds nothing.
bool IsEmpty(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text().isEmpty() || edit->text() == u"//";
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return text->toPlainText().isEmpty();
    // The common base class covers check boxes and radio buttons alike.
    if (auto* check = qobject_cast<const QAbstractButton*>(control))
        return !check->isChecked();
    // An unknown kind counts as filled, so a row that expects it to be cleared fails instead of
    // passing unnoticed.
    return false;
}

TEST_P(ResetTest, IgnoreClearsOrKeeps)
{
    const ResetCase& c = GetParam();
    frmRegister form;
    // Must be set before the reset, which looks at the tab's visibility to decide what to clear.
    form.tabRegistration->setTabVisible(3, c.tab3Shown);
    auto* control = Find<QWidget>(form, QString::fromLatin1(c.control));
    // Ends the test here when a name in the table is misspelt, before the null pointer is used.
    ASSERT_NE(control, nullptr);
    Fill(control);
    // Queued ahead of the call, since the reset happens only after its question is answered with
    // Yes.
    box.Answer(ui::vbYes);
    form.cmdIgnore_Click();
    EXPECT_EQ(IsEmpty(control), c.cleared);
}

// The rows kept are as much a rule as the rows cleared: chkPEME, for one, keeps its tick whether
// tab 3 is shown or not. A change to the reset that clears more than before fails here.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ResetTest,
    ::testing::Values(ResetCase{"LastName", "txtName_0", true},
                      ResetCase{"BirthDate", "mskBirthDate", true},
                      ResetCase{"Mobile", "txtMobile", true},
                      ResetCase{"DoctorName", "txtDoctor_7", true},
                      ResetCase{"Service", "txtService_4", true},
                      ResetCase{"ChiefComplaint", "txtChief", true},
                      ResetCase{"Systolic", "txtBP_0", true},
                      ResetCase{"HouseCase", "chkHouseCase", true},
                      ResetCase{"HowAdmitted", "optHowADM_2", true},
                      ResetCase{"BroughtBySelf", "optBrought_0", true},
                      ResetCase{"PhilHealth", "optPhilhealth_0", true},
                      ResetCase{"AdmittingDiagnosis", "txtAdmDiagnosis", true},
                      ResetCase{"Title", "txtTitle", false},
                      ResetCase{"Medicines", "txtERRegMeds", false},
                      ResetCase{"Urgency", "txtLvlUrgency", false},
                      ResetCase{"BroughtByPerson", "txtBroughtByName", false},
                      ResetCase{"ManningAgency", "txtManningAgency", false},
                      ResetCase{"VesselCode", "txtVesselCode", false},
                      ResetCase{"SeniorCard", "txtSCcard", false},
                      ResetCase{"ClaimantPIN", "txtCareOffPHIC", false},
                      ResetCase{"Membership", "txtMembership", false},
                      ResetCase{"Vehicular", "optVehicular_0", false},
                      ResetCase{"PEME", "chkPEME", false},
                      ResetCase{"Repatriated", "chkRepat", false},
                      ResetCase{"CriterionRR", "chkRR", false},
                      ResetCase{"Sepsis", "chkSepsis", false},
                      ResetCase{"ReferredFrom", "txtReferred", false},
                      ResetCase{"InformantTab3Hidden", "txtInformantName", false},
                      ResetCase{"InformantIsPatientTab3Hidden", "chkSamePatient", false},
                      ResetCase{"InformantTab3Shown", "txtInformantName", true, true},
                      ResetCase{"TraumaTab3Shown", "txtTrauma_0", true, true},
                      ResetCase{"TraumaTab3Hidden", "txtTrauma_0", false},
                      ResetCase{"HemoTab3Shown", "chkHemo", true, true},
                      ResetCase{"PEMETab3Shown", "chkPEME", false, true},
                      ResetCase{"CaseWithoutAddlInfo", "optCase_0", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RegisterFixture, IgnoreAnsweredNoChangesNothing)
{
    frmRegister form;
    form.txtName[0]->setText(QStringLiteral("SANTOS"));
    // With No the reset is not reached at all, so the typed name stays; the question itself must
    // still have been put once.
    box.Answer(ui::vbNo);
    form.cmdIgnore_Click();
    EXPECT_EQ(form.txtName[0]->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(box.Texts(), QStringList{"Unsaved data will be lost. Are you sure to ignore changes?"});
}

TEST_F(RegisterFixture, AtQarvIgnoreKeepsSelfAndAmbulatory)
{
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    frmRegister form;
    form.optBrought[0]->setChecked(true);
    form.optHowADM[0]->setChecked(true);
    // Calls the reset directly, without the question that cmdIgnore_Click puts first.
    form.Form_Initialize();
    EXPECT_TRUE(form.optBrought[0]->isChecked());
    EXPECT_TRUE(form.optHowADM[0]->isChecked());
    // The exception covers just the choices at index 0: other choices in the same two groups are
    // cleared at this site too.
    form.optBrought[2]->setChecked(true);
    form.optHowADM[3]->setChecked(true);
    form.Form_Initialize();
    EXPECT_FALSE(form.optBrought[2]->isChecked());
    EXPECT_FALSE(form.optHowADM[3]->isChecked());
}

TEST_F(RegisterFixture, IgnoreWithoutPersonalAsChargeCanLeaveNoClassification)
{
    frmRegister form;
    form.optClass[2]->setChecked(true);
    // The reset takes the company choice away but does not put walk-in back, unlike a fresh
    // window. Code that runs after a reset cannot count on one of the three being checked.
    form.Form_Initialize();
    for (QRadioButton* option : {form.optClass[0], form.optClass[1], form.optClass[2]})
        EXPECT_FALSE(option->isChecked());
}

TEST_F(RegisterFixture, ResetEmptiesTheIdentitySnapshotAndReferralCode)
{
    frmRegister form;
    // Every value set here is the opposite of what the reset must leave, so none of the checks can
    // pass on a starting value. SearchOnEnter is the odd one out: it goes back to true.
    form.OldLastName = QStringLiteral("CRUZ");
    form.OldDisembarkedDate = QStringLiteral("01/01/2024");
    form.ReferralHospitalCode = QStringLiteral("H9");
    form.SearchOnEnter = false;
    registration::RegisterPatientFound = true;
    form.Form_Initialize();
    EXPECT_TRUE(form.OldLastName.isEmpty());
    EXPECT_TRUE(form.OldDisembarkedDate.isEmpty());
    EXPECT_TRUE(form.ReferralHospitalCode.isEmpty());
    EXPECT_TRUE(form.SearchOnEnter);
    EXPECT_FALSE(registration::RegisterPatientFound);
}

TEST_F(RegisterFixture, AnApostropheTypedAnywhereArrivesAsABackquote)
{
    frmRegister form;
    // Shown and activated so that the box can hold the focus and receive the keys like a user's.
    form.show();
    form.activateWindow();
    form.txtName[0]->setFocus();
    QTest::keyClicks(form.txtName[0], QStringLiteral("O'NEIL"));
    // The apostrophe is exchanged, not dropped, so the name keeps its length.
    EXPECT_EQ(form.txtName[0]->text(), QStringLiteral("O`NEIL"));
}

TEST_F(RegisterFixture, ClosingClearsEditMode)
{
    // The flag belongs to the shell and outlives the window, so closing has to clear it or the
    // next window would find it still set.
    shell::SG().RegisterEditMode = true;
    frmRegister form;
    form.show();
    form.close();
    EXPECT_FALSE(shell::SG().RegisterEditMode);
}

// The search the window starts as it opens, nobody typed yet: no record, nothing said, and the keys
// wait in the last name for the new patient's name.
TEST_F(RegisterFixture, SearchPatientAwaitsTheLastName)
{
    const std::unique_ptr<components::SiblingComponent> component = suite::CreatePatientSearchComponent();
    // The factory returns the component as its base type. The pointer is only borrowed here; the
    // object stays owned by component.
    auto* search = dynamic_cast<components::clsPatientSearch*>(component.get());
    ASSERT_NE(search, nullptr);
    search->InitConnection(db.Conn(), QString());
    components::SetPatientSearch(search);
    // Takes the registered pointer back before component is destroyed, as locals go in reverse
    // order. It also runs if a later step leaves the test early.
    const auto unset = qScopeGuard([] { components::SetPatientSearch(nullptr); });
    frmRegister form;
    form.show();
    // Qt reports a focus widget only for the active window, so the last check depends on this
    // call.
    QApplication::setActiveWindow(&form);
    form.Search_Patient();
    EXPECT_EQ(box.Texts(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), form.txtName[0]);
}

TEST_F(RegisterFixture, SaveIsAvailable)
{
    frmRegister form;
    // This array counts from 0, so index 2 is the action named Toolbar1_3.
    EXPECT_TRUE(form.Toolbar1Buttons[2]->isEnabled());
}

// Birth date entry: Enter works out the age and the senior-citizen answer.
struct BirthCase
{
    const char* name;
    // Month, day and year as bare digits; the box's mask supplies the slashes.
    const char* typed;
    const char* age;
    int senior; // index selected; -1 none
    // Empty when no message may appear.
    const char* message;
};

class BirthEntryTest : public RegisterFixture, public ::testing::WithParamInterface<BirthCase>
{};

TEST_P(BirthEntryTest, EnterSetsAgeAndSeniorAnswer)
{
    const BirthCase& c = GetParam();
    frmRegister form;
    form.show();
    // Opens the boxes that a fresh window keeps closed; the birth date could not take the focus
    // otherwise.
    form.EnableRegistrationEntry(true);
    form.mskBirthDate->setFocus();
    form.mskBirthDate->setText(QString::fromLatin1(c.typed));
    QTest::keyClick(form.mskBirthDate, Qt::Key_Return);
    EXPECT_EQ(form.txtBirth->text(), QString::fromLatin1(c.age));
    // Both options are compared, so a row with -1 requires that neither is checked.
    EXPECT_EQ(form.optSenior[0]->isChecked(), c.senior == 0);
    EXPECT_EQ(form.optSenior[1]->isChecked(), c.senior == 1);
    // Looks at the first character only: an empty text means that no message at all is expected.
    EXPECT_EQ(box.Texts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
}

// With today at 10 May 2024, a birth on 05/10/1964 gives 60 and senior, and one on 05/11/1964
// still gives 59. The oldest date taken is 01/01/1801, which gives 2024 - 1801 = 223; the day
// before it is refused, as are tomorrow and 30 February. A refused date leaves the age empty and
// both senior options clear.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    BirthEntryTest,
    ::testing::Values(BirthCase{"Today", "05102024", "0", 1, ""},
                      BirthCase{"SixtiethBirthdayToday", "05101964", "60", 0, ""},
                      BirthCase{"SixtiethBirthdayTomorrow", "05111964", "59", 1, ""},
                      BirthCase{"Future", "05112024", "", -1, "You have entered an invalid birthdate."},
                      BirthCase{"NoSuchDay", "02302000", "", -1, "You have entered an invalid birthdate."},
                      BirthCase{"LastDayOf1800", "12311800", "", -1, "You have entered an invalid birthdate."},
                      BirthCase{"FirstDayOf1801", "01011801", "223", 0, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RegisterFixture, EnterOnAnEmptyBirthDateLetsTheAgeBeTyped)
{
    frmRegister form;
    form.show();
    form.EnableRegistrationEntry(true);
    form.mskBirthDate->setFocus();
    // Enter on an empty date is not an error: it opens the age box instead, for a patient whose
    // birth date is not known.
    QTest::keyClick(form.mskBirthDate, Qt::Key_Return);
    EXPECT_TRUE(form.txtBirth->isEnabled());
    EXPECT_FALSE(form.txtBirth->isReadOnly());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(RegisterFixture, DisembarkationSixMonthsAgoShowsTheLapse)
{
    frmRegister form;
    // 10 November 2023 is exactly six months before the fixed today and already counts as lapsed;
    // 11 November is one day short, so the notice goes away. Setting the text is enough to trigger
    // the check.
    form.dtpdisEmbarkment->setText(QStringLiteral("11/10/2023"));
    EXPECT_FALSE(form.lblValidity->isHidden());
    form.dtpdisEmbarkment->setText(QStringLiteral("11/11/2023"));
    EXPECT_TRUE(form.lblValidity->isHidden());
    form.dtpdisEmbarkment->setText(QStringLiteral("11/1"));
    EXPECT_TRUE(form.lblValidity->isHidden()); // a part date leaves the notice
}

TEST_F(RegisterFixture, EmbarkationDateTakesOnlyDateCharacters)
{
    frmRegister form;
    form.show();
    form.tabRegistration->setEnabled(true);
    // The masks come off so that the key filter alone decides what gets in; with them on, the mask
    // would refuse the letters itself.
    form.dtpEmbarkment->setInputMask(QString());
    form.dtpdisEmbarkment->setInputMask(QString());
    form.dtpEmbarkment->setFocus();
    QTest::keyClicks(form.dtpEmbarkment, QStringLiteral("1a-2/"));
    // From "1a-2/" the letter and the dash are dropped, while digits and slashes stay.
    EXPECT_EQ(form.dtpEmbarkment->text(), QStringLiteral("12/"));
    form.dtpdisEmbarkment->setFocus();
    QTest::keyClicks(form.dtpdisEmbarkment, QStringLiteral("1a-"));
    // The disembarkation box has no such filter and keeps all three characters, so the two boxes
    // differ once their masks are off.
    EXPECT_EQ(form.dtpdisEmbarkment->text(), QStringLiteral("1a-"));
}

} // namespace

namespace {

// The real path: the window's first show reads the demo hospital's site and settings.
TEST(frmRegisterDemo, FirstShowLaysOutForTheDemoHospital)
{
    // Without the fixture, the clock and the globals have to be prepared here. The parameters are
    // not loaded and the server time is not set, since that is left to the window.
    db::SetFixedClock(Now());
    foundation::ResetGlobals();
    TestDb db(TestDb::Content::Demo);
    ScriptedMsgBox box;
    frmRegister form;
    // The show does the loading: the site code and the server time checked next were not set by
    // this test.
    form.show();
    EXPECT_EQ(foundation::G().HospitalClientCode, QStringLiteral("LWGH"));
    EXPECT_EQ(foundation::G().ServerDateTime, Now());
    EXPECT_TRUE(form.tabRegistration->isTabVisible(2));
    // Tabs 3 and 4 are hidden for this site, so a reset here takes the path for a hidden tab 3.
    EXPECT_FALSE(form.tabRegistration->isTabVisible(3));
    EXPECT_FALSE(form.tabRegistration->isTabVisible(4));
    EXPECT_EQ(form.tabRegistration->currentIndex(), 0);
    EXPECT_FALSE(form.fraERClassification->isHidden());
    EXPECT_TRUE(form.fraInformant->isHidden());
    EXPECT_FALSE(form.Toolbar1Buttons[4]->isVisible());
    EXPECT_EQ(form.dtpDateRegister[0]->date(), Now().date());
    // Laying out the tabs does not open them: the set stays closed, as in any fresh window.
    EXPECT_FALSE(form.tabRegistration->isEnabled());
    EXPECT_EQ(box.Count(), 0);
    // Done by hand because no TearDown does it here; the demo site's values would otherwise reach
    // the tests that run after this one.
    foundation::ResetGlobals();
}

} // namespace
