/*
 * Checks how the registration window is laid out for a site and its settings. Each table case
 * starts from the same default inputs, changes a few of them, applies the layout to a fresh window
 * and compares the listed controls with the expected visibility, enabling, caption or colour. One
 * suite varies mainly the site, the other the settings at the default site. The tests at the end
 * cover the lists filled from the database, a failing query and the birth date mask. All of them
 * share a fixture that fixes the clock and resets the program-wide globals.
 */
#include "registration/RegistrationLayout.h"

#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/frmRegister.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

using registration::LayoutInputs;

namespace {

const QDateTime kNow(QDate(2024, 5, 10), QTime(14, 30, 0));

// The three Tab kinds are checked on the tab widget; the others on a control found by its object
// name.
enum class Is
{
    Shown,
    Hidden,
    Enabled,
    Disabled,
    Text,
    Red,
    Navy,
    Black,
    TabShown,
    TabHidden,
    TabText
};

struct Expect
{
    const char* control; // objectName; for the tab checks the tab's index
    Is what;
    // Read only by the Text and TabText checks; the other kinds leave it empty.
    const char* text = "";
};

struct LayoutCase
{
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    // Runs on the default inputs before the layout is applied, so a case states only what differs
    // from them.
    std::function<void(LayoutInputs&)> setUp;
    std::vector<Expect> expected;
};

// Reads the caption by widget type: a group box has a title, labels and buttons have a text. Other
// types give an empty string, so a Text check on them fails unless it expects an empty one.
QString CaptionOf(QObject* control)
{
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

// Tries tabs first, then actions, then widgets, because the three are found and read in different
// ways. A name that fits an action never reaches the widget checks.
void Check(registration::frmRegister& form, const Expect& e)
{
    const QString name = QString::fromLatin1(e.control);
    // Adds the control's name to a failure message, since every row of a table fails at the same
    // source line.
    SCOPED_TRACE(name.toStdString());
    if (e.what == Is::TabShown || e.what == Is::TabHidden || e.what == Is::TabText) {
        // Here the name is a number such as "2". Text that is no number would turn into 0 and
        // check the first tab.
        const int index = name.toInt();
        if (e.what == Is::TabText)
            EXPECT_EQ(form.tabRegistration->tabText(index), QString::fromUtf8(e.text));
        else
            EXPECT_EQ(form.tabRegistration->isTabVisible(index), e.what == Is::TabShown);
        return;
    }
    // Actions are not widgets and are judged by visibility alone: any kind other than Shown passes
    // when the action is invisible.
    if (auto* action = form.findChild<QAction*>(name)) {
        EXPECT_EQ(action->isVisible(), e.what == Is::Shown);
        return;
    }
    auto* control = Find<QWidget>(form, name);
    ASSERT_NE(control, nullptr);
    switch (e.what) {
    // The form is never shown in these tests, so isVisible() would be false for every control.
    // isHidden() tells whether the control itself was hidden.
    case Is::Shown: EXPECT_FALSE(control->isHidden()); break;
    case Is::Hidden: EXPECT_TRUE(control->isHidden()); break;
    // Looks at the control's own disabled flag and not at isEnabled(), which is also false inside
    // a disabled parent. The DemoSite case needs the difference: it expects tabRegistration
    // disabled and fraERClassification enabled.
    case Is::Enabled: EXPECT_FALSE(control->testAttribute(Qt::WA_ForceDisabled)); break;
    case Is::Disabled: EXPECT_TRUE(control->testAttribute(Qt::WA_ForceDisabled)); break;
    case Is::Text: EXPECT_EQ(CaptionOf(control), QString::fromUtf8(e.text)); break;
    case Is::Red: EXPECT_EQ(registration::CaptionColour(control), registration::RequiredColour); break;
    case Is::Navy: EXPECT_EQ(registration::CaptionColour(control), registration::OptionalColour); break;
    case Is::Black: EXPECT_EQ(registration::CaptionColour(control), registration::PlainColour); break;
    // The tab kinds have already returned above.
    default: break;
    }
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override
    {
        // The fixture also has a member called db, but a name before :: is looked up only among
        // namespaces and types, so this reaches the namespace.
        db::SetFixedClock(kNow);
        // The reset comes before the server time is set; the other way round it would undo it.
        foundation::ResetGlobals();
        foundation::G().ServerDateTime = kNow;
        foundation::Parameters().LoadParameters();
    }

    void TearDown() override { foundation::ResetGlobals(); }

    // Built before SetUp runs, so the database is in place when the parameters are loaded from it.
    TestDb db;
    ScriptedMsgBox box;
};

// The baseline for each case: LayoutInputs with its own initial values plus the fixed time. The
// DemoSite case changes nothing and so spells out what this baseline looks like.
LayoutInputs Defaults()
{
    LayoutInputs in;
    in.serverNow = kNow;
    return in;
}

// Every case gets its own window, so nothing carries over from another site. The inputs are
// changed before the layout reads them, and no message may appear along the way.
TEST_P(LayoutTest, LaysOutTheWindow)
{
    registration::frmRegister form;
    LayoutInputs in = Defaults();
    GetParam().setUp(in);
    registration::ApplyLayout(form, in);
    for (const Expect& e : GetParam().expected)
        Check(form, e);
    EXPECT_EQ(box.Count(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sites,
    LayoutTest,
    ::testing::Values(
        LayoutCase{"DemoSite", [](LayoutInputs&) {}, {
            {"0", Is::TabShown}, {"1", Is::TabShown}, {"2", Is::TabShown}, {"3", Is::TabHidden}, {"4", Is::TabHidden},
            {"fraInformant", Is::Hidden}, {"fraPxCategory", Is::Hidden}, {"fraERClassification", Is::Shown},
            {"fraERClassification", Is::Enabled}, {"fraTypeAdmission", Is::Shown}, {"fraTypeAdmission", Is::Navy},
            {"lblLOANumCaption", Is::Shown}, {"lblActionSlip", Is::Hidden}, {"optAccountType_0", Is::Text, "Company"},
            {"optAccountType_1", Is::Text, "Personal"}, {"pctClass", Is::Hidden}, {"optBrought_5", Is::Hidden},
            {"optBrought_3", Is::Text, "Ambulance"}, {"fraSex", Is::Text, "Sex"}, {"frAdmDiagnosis", Is::Shown},
            {"frWorkingDiagnosis", Is::Hidden}, {"lblApprovalNoCaption", Is::Hidden}, {"txtApprovalNo", Is::Hidden},
            {"txtDoctor_4", Is::Shown}, {"fraService_0", Is::Red}, {"fraDoctors", Is::Red}, {"fraBroughtBy", Is::Red},
            {"fraHowADM", Is::Red}, {"fraChiefComplaints", Is::Red}, {"chkRenal", Is::Hidden},
            {"frmMember_7", Is::Hidden}, {"frmMember_8", Is::Hidden}, {"frmMember_9", Is::Hidden},
            {"cmdSearchReferral", Is::Hidden}, {"frmMember_4", Is::Navy}, {"frmMember_9", Is::Navy},
            {"chkRR", Is::Hidden}, {"Toolbar1_5", Is::Hidden}, {"lblHeightCaption", Is::Text, "Height              cm."},
            {"dtpDateRegister_0", Is::Disabled}, {"tabRegistration", Is::Disabled}, {"lblReligionCaption", Is::Red},
            {"lblMobileCaption", Is::Navy}, {"fraVital", Is::Navy}, {"fraInsurance", Is::Navy}}},
        LayoutCase{"QZ", [](LayoutInputs& in) { in.site = QStringLiteral("QZ"); in.ShowAddlInfo = true; }, {
            {"2", Is::TabHidden}, {"3", Is::TabShown}, {"4", Is::TabHidden}, {"fraERClassification", Is::Hidden},
            {"optAccountType_0", Is::Text, "COA"}, {"optAccountType_1", Is::Text, "Pay"},
            {"lblLOANumCaption", Is::Hidden}, {"txtLOANum", Is::Hidden}, {"fraTypeAdmission", Is::Hidden},
            {"lblActionSlip", Is::Shown}, {"txtActionSlipNo", Is::Shown}, {"fraPxCategory", Is::Hidden}}},
        LayoutCase{"ZOEB", [](LayoutInputs& in) { in.site = QStringLiteral("ZOEB"); }, {
            {"2", Is::TabShown}, {"3", Is::TabShown}, {"optAccountType_0", Is::Text, "COA"},
            {"fraTypeAdmission", Is::Shown}}},
        LayoutCase{"SeafarerModeElsewhere", [](LayoutInputs& in) { in.seafarerMode = true; }, {
            {"3", Is::TabShown}, {"optAccountType_1", Is::Text, "Pay"}}},
        LayoutCase{"ZINTO", [](LayoutInputs& in) { in.site = QStringLiteral("ZINTO"); }, {
            {"fraBroughtBy", Is::Text, "Mode of Arrival"}, {"1", Is::TabText, "Admission Information"},
            {"2", Is::TabText, "Account Information"}}},
        LayoutCase{"HOPRA", [](LayoutInputs& in) { in.site = QStringLiteral("HOPRA"); }, {
            {"lblNationalityCaption", Is::Black}, {"lblReligionCaption", Is::Black},
            {"lblStreetCaption", Is::Red}, {"lblBarangayCaption", Is::Red},
            // the required-entry colours come later and win
            {"fraBroughtBy", Is::Red}, {"fraHowADM", Is::Red}}},
        LayoutCase{"HOPRANothingRequired", [](LayoutInputs& in) {
            // With both flags off the two frames turn navy, while the HOPRA case above expects
            // red. So the red there comes from flags that are on by default and not from the site.
            in.site = QStringLiteral("HOPRA"); in.RequireBroughtBy = false; in.RequireHowAdmitted = false; }, {
            {"fraBroughtBy", Is::Navy}, {"fraHowADM", Is::Navy}}},
        LayoutCase{"KUD", [](LayoutInputs& in) { in.site = QStringLiteral("KUD"); }, {
            {"lblTelNoCaption", Is::Red}, {"fraTypeAdmission", Is::Red}}},
        LayoutCase{"BELOQ", [](LayoutInputs& in) { in.site = QStringLiteral("BELOQ"); }, {
            {"lblBirthPlaceCaption", Is::Red}, {"lblMobileCaption", Is::Red}, {"lblOccupationCaption", Is::Red},
            {"lblEducAttainmentCaption", Is::Red}, {"lblEmergencyNameCaption", Is::Red},
            {"lblEmergencyAddressCaption", Is::Red}, {"lblEmergencyTelNoCaption", Is::Red},
            {"lblMotherCaption", Is::Red}, {"lblFatherCaption", Is::Navy}}},
        LayoutCase{"QARV", [](LayoutInputs& in) { in.site = QStringLiteral("QARV"); }, {
            {"optBrought_3", Is::Text, "Ambul. (Coord)"}, {"optBrought_5", Is::Shown}, {"pctClass", Is::Shown},
            {"lblMSSNum_0", Is::Shown}, {"lblMSSNum_1", Is::Black}, {"fraTypeAdmission", Is::Hidden},
            {"fraERClassification", Is::Hidden}, {"lblReligionCaption", Is::Black},
            {"fraSex", Is::Text, "Born as/Sex"}, {"frAdmDiagnosis", Is::Shown}, {"frAdmDiagnosis", Is::Black}}},
        LayoutCase{"QARVAdmittingDiagnosisRequired", [](LayoutInputs& in) {
            // The QARV case expects the same frame in black; the flag alone makes it red.
            in.site = QStringLiteral("QARV"); in.RequiredAdmDiagnosisRegistration = true; }, {
            {"frAdmDiagnosis", Is::Red}}},
        LayoutCase{"TELQ", [](LayoutInputs& in) { in.site = QStringLiteral("TELQ"); }, {
            {"lblDoctorCaption_1", Is::Shown}, {"txtDoctor_1", Is::Shown}, {"txtDoctor_6", Is::Shown},
            {"lblDoctorCaption_2", Is::Hidden}, {"cmdSearchDoctor_2", Is::Hidden}, {"txtDoctor_2", Is::Hidden},
            {"txtDoctor_9", Is::Hidden}, {"cmdSearchDoctor_4", Is::Hidden}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// These cases leave the site at its default and switch settings one by one or in small groups.
// They list only the controls of interest; DemoSite holds the values to compare with, such as
// frmMember_7 hidden there and shown under TimeSeenArrived.
INSTANTIATE_TEST_SUITE_P(
    Settings,
    LayoutTest,
    ::testing::Values(
        LayoutCase{"AdditionalInformation", [](LayoutInputs& in) { in.ShowAddlInfo = true; }, {{"4", Is::TabShown}}},
        LayoutCase{"Informant", [](LayoutInputs& in) { in.ShowInformant = true; }, {{"fraInformant", Is::Shown}}},
        LayoutCase{"TimeSeenArrived", [](LayoutInputs& in) { in.TimeSeenArrived = true; }, {
            {"frmMember_7", Is::Shown}, {"frmMember_8", Is::Shown}}},
        LayoutCase{"RequiredAddress", [](LayoutInputs& in) { in.RequireBrgy = true; in.RequireHouseStreet = true; }, {
            {"lblBarangayCaption", Is::Red}, {"lblStreetCaption", Is::Red}}},
        LayoutCase{"EditAdmissionTime", [](LayoutInputs& in) { in.editAdmissionTime = true; }, {
            {"dtpDateRegister_0", Is::Enabled}, {"dtpDateRegister_1", Is::Enabled}}},
        LayoutCase{"NoClassificationTag", [](LayoutInputs& in) { in.noClassificationTag = true; }, {
            {"fraERClassification", Is::Disabled}}},
        LayoutCase{"RequireVitalSigns", [](LayoutInputs& in) { in.requireVitalSigns = true; }, {
            {"fraVital", Is::Red}}},
        LayoutCase{"HeightUnit", [](LayoutInputs& in) { in.ERHeightUnit = QStringLiteral("ft."); }, {
            {"lblHeightCaption", Is::Text, "Height              ft."}}},
        LayoutCase{"PhilHealthHMOSenior", [](LayoutInputs& in) {
            // The three flags are set together and four frames must be red. Without them DemoSite
            // expects fraInsurance in navy.
            in.RequirePHIC = true; in.RequireHMO = true; in.RequireSC = true; }, {
            {"fraInsurance", Is::Red}, {"fraHMO", Is::Red}, {"fraSC", Is::Red}, {"fraSCcard", Is::Red}}},
        LayoutCase{"WorkingDiagnosis", [](LayoutInputs& in) { in.WorkingDiagnosis = true; }, {
            {"frWorkingDiagnosis", Is::Shown}, {"frAdmDiagnosis", Is::Hidden}}},
        LayoutCase{"WorkingDiagnosisAndAdmDx", [](LayoutInputs& in) {
            // The case above hides frAdmDiagnosis when WorkingDiagnosis is on alone. The second
            // flag brings it back next to the working diagnosis, in black, and
            // fraERClassification, shown by default, is hidden.
            in.WorkingDiagnosis = true; in.EREnableShowAdmDx = true; }, {
            {"frWorkingDiagnosis", Is::Shown}, {"frAdmDiagnosis", Is::Shown}, {"frAdmDiagnosis", Is::Black},
            {"fraPxCategory", Is::Hidden}, {"fraERClassification", Is::Hidden}}},
        LayoutCase{"ApprovalNumber", [](LayoutInputs& in) { in.ShowApprovalNo = true; }, {
            {"lblApprovalNoCaption", Is::Shown}, {"txtApprovalNo", Is::Shown}}},
        LayoutCase{"NothingRequired", [](LayoutInputs& in) {
            // The assignment runs from right to left and sets all five flags to false. They are on
            // by default, as the five red frames in DemoSite show, so here the same frames must be
            // navy.
            in.RequireServices = in.RequireDoctors = in.RequireBroughtBy = in.RequireHowAdmitted =
                in.RequireChiefComplaint = false; }, {
            {"fraService_0", Is::Navy}, {"fraDoctors", Is::Navy}, {"fraBroughtBy", Is::Navy},
            {"fraHowADM", Is::Navy}, {"fraChiefComplaints", Is::Navy}}},
        LayoutCase{"RenalTag", [](LayoutInputs& in) { in.ERRenalTag = true; }, {{"chkRenal", Is::Shown}}},
        LayoutCase{"SearchReferredAndVehicular", [](LayoutInputs& in) {
            // Compared with DemoSite, cmdSearchReferral and frmMember_9 go from hidden to shown,
            // and frmMember_9 and frmMember_4 from navy to red.
            in.SearchReferred = true; in.VehicularAccident = true; in.RequireVehicular = true;
            in.RequireMedicoLegal = true; }, {
            {"cmdSearchReferral", Is::Shown}, {"frmMember_9", Is::Shown}, {"frmMember_9", Is::Red},
            {"frmMember_4", Is::Red}}},
        LayoutCase{"CAPMonitoring", [](LayoutInputs& in) { in.EnableCAPMonitoring = true; }, {
            {"chkRR", Is::Shown}, {"chkSepsis", Is::Shown}}},
        LayoutCase{"MobileRequired", [](LayoutInputs& in) { in.RequireMobileNo = true; }, {
            {"lblMobileCaption", Is::Red}}},
        LayoutCase{"ManualHospnumTypeM", [](LayoutInputs& in) {
            // Both inputs are needed for the button: the next case sets the flag without the type
            // and expects it hidden.
            in.ERAllowEnterManualHospnum = true; in.regType = QStringLiteral("M"); }, {{"Toolbar1_5", Is::Shown}}},
        LayoutCase{"ManualHospnumFromEditMenu", [](LayoutInputs& in) { in.ERAllowEnterManualHospnum = true; }, {
            {"Toolbar1_5", Is::Hidden}}},
        LayoutCase{"TypeOfAdmissionRequired", [](LayoutInputs& in) { in.ERRequireTypeofAdmission = true; }, {
            {"fraTypeAdmission", Is::Red}}},
        LayoutCase{"TabIndex4", [](LayoutInputs& in) { in.ERShowTabIndex4 = true; }, {
            {"3", Is::TabShown}, {"frmMember_0", Is::Hidden}}},
        LayoutCase{"TabIndex4Seafarer", [](LayoutInputs& in) { in.ERShowTabIndex4 = true; in.seafarerMode = true; }, {
            {"3", Is::TabShown}, {"frmMember_0", Is::Shown}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

class CategoryListTest : public LayoutTest
{};

// Derives from the parameterised fixture for its set-up only; as a TEST_F it has no parameter, so
// GetParam() cannot be used here.
TEST_F(CategoryListTest, ListsHoldEveryActiveRowWithItsCodeAndNothingSelected)
{
    // Adds 25 classes, C00 to C24, the number padded to two digits. Row 3 gets status 0 and must
    // be left out, which leaves 24.
    for (int i = 0; i < 25; ++i)
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoPatientClass (ClassCode, Classification, STATUS) "
                               "VALUES (?, ?, ?)"),
                {QStringLiteral("C%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("CLASS %1").arg(i), i == 3 ? 0 : 1});
    // One active and one inactive type, so the list must end with A1 alone.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) "
                           "VALUES ('A1', 'EMERGENCY', '1'), ('A2', 'ELECTIVE', '0')"));
    registration::frmRegister form;
    LayoutInputs in = Defaults();
    in.EREnablePxCategory = true;
    registration::ApplyLayout(form, in);
    EXPECT_FALSE(form.fraPxCategory->isHidden());
    ASSERT_EQ(form.cboClass->count(), 24); // more than 21 fit
    // The codes are kept in a list parallel to the combo box, so the same index must give the
    // caption and its code. With C03 left out, later rows move up by one and index 23 holds class
    // 24.
    EXPECT_EQ(form.PatientClassCodes.size(), 24);
    EXPECT_EQ(form.cboClass->itemText(23), QStringLiteral("CLASS 24"));
    EXPECT_EQ(form.PatientClassCodes.at(23), QStringLiteral("C24"));
    // A QComboBox selects its first item by itself when it is filled from empty, so -1 shows that
    // the selection was cleared after filling.
    EXPECT_EQ(form.cboClass->currentIndex(), -1);
    EXPECT_EQ(form.cboType->count(), 1);
    EXPECT_EQ(form.AdmissionTypeIDs, QStringList{"A1"});
    // The layout again (Ignore): refilled, not added to.
    registration::ApplyLayout(form, in);
    EXPECT_EQ(form.cboClass->count(), 24);
    EXPECT_EQ(form.cboType->currentIndex(), -1);
}

TEST_F(CategoryListTest, AFailedListQueryEndsTheLayoutWithTheError)
{
    // Without the table the query fails, and the error must leave ApplyLayout instead of giving an
    // empty list. The category setting is left at its default, so the list is read even when its
    // frame stays hidden.
    db.Exec(QStringLiteral("DROP TABLE BUILD_FILE..tbcoPatientClass"));
    registration::frmRegister form;
    LayoutInputs in = Defaults();
    // QZ is useful here because its full layout changes both controls checked below: it hides tab
    // 2 and shows lblActionSlip.
    in.site = QStringLiteral("QZ");
    EXPECT_ANY_THROW(registration::ApplyLayout(form, in));
    // Steps before the failure stay done; the ones after did not run.
    EXPECT_FALSE(form.tabRegistration->isTabVisible(2));
    // A finished QZ layout would show this label, so finding it hidden proves that the layout
    // stopped at the failed query.
    EXPECT_TRUE(form.lblActionSlip->isHidden());
}

TEST_F(CategoryListTest, DashDateSeparatorGivesADashMask)
{
    registration::frmRegister form;
    LayoutInputs in = Defaults();
    in.dateSeparator = u'-';
    registration::ApplyLayout(form, in);
    // Each 0 in a Qt input mask permits a digit without requiring one; the separators are fixed
    // characters, so the dash has to be part of the mask itself.
    EXPECT_EQ(form.mskBirthDate->inputMask(), QStringLiteral("00-00-0000"));
    // Initialising puts the slash mask back, so a dash separator lasts only until then and needs
    // the layout applied again.
    form.Form_Initialize();
    EXPECT_EQ(form.mskBirthDate->inputMask(), QStringLiteral("00/00/0000"));
}

} // namespace
