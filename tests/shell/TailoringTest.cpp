/*
 * Checks how start-up adapts the main window's menu entries, toolbar buttons and timers to the
 * site code and settings. The parameterised cases need no window: each fills in a TailoringInputs,
 * Fold runs the first, middle and last rows over it and keeps the net result for each target, and
 * the case then checks that result. The fixture tests use a real main window, first to look up the
 * targets the rows name and then to run Load against rows written to the database beforehand.
 * Site-specific expectations belong in the table, and anything that depends on reading or
 * normalising stored settings belongs in the window tests.
 */
#include "shell/Tailoring.h"

#include "ShellTestSupport.h"
#include "shell/mdiERMenu.h"
#include "support/Find.h"
#include "support/Rows.h"

#include <QAction>
#include <QHash>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using shell::TailoringInputs;
using shell::TailorStep;

// What all the steps of start-up leave on each target, later rows overriding earlier ones.
struct Final
{
    // A target is missing from these maps when no step touched it, which is different from being
    // set to false or to an empty text. The cases rely on that to tell "hidden by a row" from
    // "left as designed".
    QHash<QString, bool> visible;
    QHash<QString, bool> enabled;
    QHash<QString, QString> caption;
    QHash<QString, QString> toolTip;
    // A list and not a map, because the sequence matters: starting a timer and then running it is
    // checked as two neighbouring entries, and repeated actions on one timer all stay in it.
    QStringList timers;   // "start X", "stop X", "run X" in order
    QStringList controls; // toolbar control calls
};

// Plays the steps in start-up order into one Final. For example, if an early row shows an entry
// and a later one hides it, the map ends with false, while two timer steps on one target leave two
// texts in the list.
Final Fold(const TailoringInputs& in)
{
    Final f;
    // The three groups must be joined as first, middle, last. The maps keep the last value
    // written, so another order could give a different winner for a target that more than one
    // group sets.
    std::vector<TailorStep> all = shell::TailorFirstRows(in);
    for (auto part : {shell::TailorMiddleRows(in), shell::TailorLastStep(in)})
        all.insert(all.end(), part.begin(), part.end());
    for (const TailorStep& s : all) {
        // There is no default branch, so a new kind of step needs its own case here, otherwise
        // Fold drops it and no table case can see it.
        switch (s.kind) {
        case TailorStep::Visible:
            f.visible[s.target] = s.flag;
            break;
        case TailorStep::Enabled:
            f.enabled[s.target] = s.flag;
            break;
        case TailorStep::Caption:
            f.caption[s.target] = s.text;
            break;
        case TailorStep::ToolTip:
            f.toolTip[s.target] = s.text;
            break;
        case TailorStep::StartTimer:
            f.timers << "start " + s.target;
            break;
        case TailorStep::StopTimer:
            f.timers << "stop " + s.target;
            break;
        case TailorStep::RunTimer:
            f.timers << "run " + s.target;
            break;
        case TailorStep::ControlCall:
            f.controls << s.target;
            break;
        }
    }
    return f;
}

// Looks up what the steps left on a target, giving nullopt if none set it. An empty optional
// equals neither true nor false, so EXPECT_EQ(Get(f.visible, key), false) also fails when the
// entry was never touched.
template <typename T>
std::optional<T> Get(const QHash<QString, T>& map, const char* key)
{
    const auto it = map.constFind(QString::fromLatin1(key));
    return it == map.constEnd() ? std::nullopt : std::optional<T>(*it);
}

// One row of the table: given changes default inputs, and expect inspects the folded outcome.
struct TailorCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only, as GoogleTest requires.
    const char* name;
    std::function<void(TailoringInputs&)> given;
    std::function<void(const Final&)> expect;
};

using TailoringTest = ::testing::TestWithParam<TailorCase>;

// Each case starts from fresh default inputs, so a setting it does not mention has its default
// value and nothing carries over from the case before.
TEST_P(TailoringTest, LeavesTheEntriesAsExpected)
{
    TailoringInputs in;
    GetParam().given(in);
    GetParam().expect(Fold(in));
}

// Sets the code exactly as given, without trimming or changing its case, so a case can also pass a
// spelling that the rows should not recognise.
void Site(TailoringInputs& in, const char* code)
{
    in.siteCode = QString::fromLatin1(code);
}

// The generator at the end names each test after its case instead of its index, for example
// Cases/TailoringTest.LeavesTheEntriesAsExpected/HopraRenamesTheTraumaEntry, so one case can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    TailoringTest,
    ::testing::Values(TailorCase{"ErDeathWithEmptyCaption",
                                 [](TailoringInputs& in) { in.ShowErDeath = true; },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.visible, "mnuERDeath"), true);
                                     // With no caption given in the inputs there must be no
                                     // caption step at all. A step with an empty text would blank
                                     // the entry, and nullopt tells the two apart.
                                     EXPECT_EQ(Get(f.caption, "mnuERDeath"), std::nullopt);
                                 }},
                      TailorCase{"QarvHidesOldIncomeEntriesWhateverTheSetting",
                                 [](TailoringInputs& in) {
                                     Site(in, "QARV");
                                     // The setting is put to false on purpose: the next case shows
                                     // that true hides mnuDetailed at other sites, so here the
                                     // hiding can only come from the site code.
                                     in.ShowNewFormatIncomeReport = false;
                                 },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.visible, "mnuDetailed"), false);
                                     EXPECT_EQ(Get(f.visible, "mnuSummaryI"), false);
                                     EXPECT_EQ(Get(f.visible, "mnuDischargereport"), false);
                                     EXPECT_EQ(Get(f.visible, "mnuSOA"), true);
                                 }},
                      TailorCase{"OldIncomeEntriesFollowTheSettingElsewhere",
                                 [](TailoringInputs& in) { in.ShowNewFormatIncomeReport = true; },
                                 [](const Final& f) {
                                     // The new format swaps entries: the old one is hidden while
                                     // its TRUZ counterparts are shown.
                                     EXPECT_EQ(Get(f.visible, "mnuDetailed"), false);
                                     EXPECT_EQ(Get(f.visible, "mnuDetailedTRUZ"), true);
                                     EXPECT_EQ(Get(f.visible, "mnuSummaryTRUZ"), true);
                                 }},
                      TailorCase{"HopraRenamesTheTraumaEntry",
                                 [](TailoringInputs& in) { Site(in, "HOPRA"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.caption, "mnuTrauma"), "Anatomical Diagram");
                                     EXPECT_EQ(Get(f.visible, "mnuTrauma"), true);
                                     EXPECT_EQ(Get(f.visible, "mnuLabMicroscopic"), true);
                                 }},
                      TailorCase{"EverySiteShowsTheTraumaEntry",
                                 [](TailoringInputs& in) { Site(in, "ANY"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.caption, "mnuTrauma"), "Anatomical/Trauma Sheet");
                                     EXPECT_EQ(Get(f.visible, "mnuTrauma"), true);
                                     // The rows show the entry but have no say in whether it is
                                     // enabled, so its enabled state comes from elsewhere.
                                     EXPECT_FALSE(Get(f.enabled, "mnuTrauma").has_value());
                                 }},
                      TailorCase{"PriceListHiddenAtZinto",
                                 [](TailoringInputs& in) { Site(in, "ZINTO"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.visible, "mnuProcedures"), false);
                                     EXPECT_EQ(Get(f.visible, "mnuDailyWalkin"), false);
                                     EXPECT_EQ(Get(f.caption, "mnuResult"), "Discharge Status");
                                     // The menu entry and the toolbar button are separate targets,
                                     // so a rename has to reach both to keep them in step.
                                     EXPECT_EQ(Get(f.caption, "Toolbar1_3"), "Discharge Status");
                                     // Only the button's caption changes at this site; the BAXU
                                     // case below sets its tool tip as well.
                                     EXPECT_FALSE(Get(f.toolTip, "Toolbar1_3").has_value());
                                 }},
                      TailorCase{"PriceListHiddenAtYorl",
                                 [](TailoringInputs& in) { Site(in, "YORL"); },
                                 [](const Final& f) { EXPECT_EQ(Get(f.visible, "mnuProcedures"), false); }},
                      TailorCase{"PriceListShownAtForvy",
                                 [](TailoringInputs& in) { Site(in, "FORVY"); },
                                 [](const Final& f) { EXPECT_EQ(Get(f.visible, "mnuProcedures"), true); }},
                      TailorCase{"PriceListKeepsItsDesignStateElsewhere",
                                 [](TailoringInputs& in) { Site(in, "forvy"); },
                                 [](const Final& f) { EXPECT_FALSE(Get(f.visible, "mnuProcedures").has_value()); }},
                      TailorCase{"KudRenamesOtherReports",
                                 [](TailoringInputs& in) { Site(in, "KUD"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.caption, "mnuVarMenu"),
                                               "Summary of ER Monthly Admission and Discharge");
                                     EXPECT_EQ(Get(f.visible, "mnuDoctors"), true);
                                 }},
                      TailorCase{"ZoebRenamesOtherReports",
                                 [](TailoringInputs& in) { Site(in, "ZOEB"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.caption, "mnuVarMenu"),
                                               "Summary of ER Admission and Discharge Report");
                                     EXPECT_EQ(Get(f.visible, "mnuConsentSpecialTreatment"), true);
                                 }},
                      TailorCase{"QzRenamesOtherReportsAndShowsTheLogbook",
                                 [](TailoringInputs& in) { Site(in, "QZ"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.caption, "mnuVarMenu"),
                                               "Summary of ER Admission and Discharge Report");
                                     EXPECT_EQ(Get(f.visible, "mnuLogbook"), true);
                                 }},
                      TailorCase{"OtherReportsKeepsItsCaptionElsewhere",
                                 [](TailoringInputs& in) { Site(in, "WUG"); },
                                 [](const Final& f) {
                                     // No step may set this caption for a site without its own
                                     // wording, so the entry keeps the text it was designed with.
                                     EXPECT_FALSE(Get(f.caption, "mnuVarMenu").has_value());
                                     EXPECT_EQ(Get(f.visible, "mnuAdmCensus"), true);
                                 }},
                      TailorCase{"BaxuCallsResultEntryDischargeEntry",
                                 [](TailoringInputs& in) { Site(in, "BAXU"); },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.caption, "Toolbar1_3"), "Discharge Entry");
                                     EXPECT_EQ(Get(f.toolTip, "Toolbar1_3"), "Discharge Entry");
                                     EXPECT_EQ(Get(f.caption, "mnuResult"), "Discharge Entry");
                                 }},
                      TailorCase{"LabAbnormalOffStopsItsTimer",
                                 [](TailoringInputs&) {},
                                 [](const Final& f) {
                                     // Off is an explicit stop and not just the absence of a
                                     // start, so the timer ends up stopped whatever state it had
                                     // before.
                                     EXPECT_TRUE(f.timers.contains("stop tmrLBAbnormal"));
                                     EXPECT_FALSE(f.timers.contains("run tmrLBAbnormal"));
                                     EXPECT_TRUE(f.timers.contains("stop tmrDCRInstructions"));
                                     // Default inputs ask for no toolbar control calls; those
                                     // appear only once their settings are on, as in
                                     // ToolbarControlCallsFollowTheirSettings.
                                     EXPECT_TRUE(f.controls.isEmpty());
                                 }},
                      TailorCase{"LabAbnormalOnStartsAndPollsAtOnce",
                                 [](TailoringInputs& in) { in.NursingShowLabAbnormal = true; },
                                 [](const Final& f) {
                                     const qsizetype start = f.timers.indexOf("start tmrLBAbnormal");
                                     // indexOf gives -1 when the start is missing. Without this
                                     // stop, the next check would look at entry 0 and could report
                                     // a misleading result.
                                     ASSERT_GE(start, 0);
                                     // The run must directly follow the start, so the first poll
                                     // happens at once and not after a full interval. If the start
                                     // were the last entry, value() would give an empty text and
                                     // the check would fail without reading past the end.
                                     EXPECT_EQ(f.timers.value(start + 1), "run tmrLBAbnormal");
                                 }},
                      TailorCase{"DyvAndYbnStartTheirTimers",
                                 [](TailoringInputs& in) { Site(in, "DYV"); },
                                 [](const Final& f) {
                                     // Compares the first two entries in order, so a new timer
                                     // step placed before them for this site breaks the case.
                                     EXPECT_EQ(f.timers.mid(0, 2), (QStringList{"start tmrComm", "start tmrButton"}));
                                     EXPECT_FALSE(f.timers.contains("start TimerDischargeNotice"));
                                 }},
                      TailorCase{"YbnStartsTheDischargeReminder",
                                 [](TailoringInputs& in) { Site(in, "YBN"); },
                                 [](const Final& f) { EXPECT_EQ(f.timers.first(), "start TimerDischargeNotice"); }},
                      TailorCase{"DischargeNoticesOffHideTheListEntry",
                                 [](TailoringInputs& in) { in.DisableERDcrNotice = true; },
                                 [](const Final& f) { EXPECT_EQ(Get(f.visible, "mnuListDischargeNotice"), false); }},
                      TailorCase{"DischargeMedicationShowsTemplatesAndPolls",
                                 [](TailoringInputs& in) { in.EnableDischargeMedication = true; },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.visible, "mnuHCPTemplates"), true);
                                     // The opposite of the default inputs, where
                                     // LabAbnormalOffStopsItsTimer finds this same timer stopped.
                                     EXPECT_TRUE(f.timers.contains("start tmrDCRInstructions"));
                                     EXPECT_TRUE(f.timers.contains("run tmrDCRInstructions"));
                                 }},
                      TailorCase{"ToolbarControlCallsFollowTheirSettings",
                                 [](TailoringInputs& in) {
                                     in.ERShowTotalCurrent = true;
                                     in.EnableOPDCommunicationBtn = true;
                                 },
                                 [](const Final& f) {
                                     // An exact comparison: both calls, in this order, and no
                                     // others.
                                     EXPECT_EQ(f.controls, (QStringList{"lblCS_Visibility", "tmrCheck_OPDCom_Timer"}));
                                 }},
                      TailorCase{"FlagsOfTheHospitalAndNursingRows",
                                 [](TailoringInputs& in) {
                                     in.HospitalAllowRevoke = true;
                                     in.NursingHideAssessmentEntry = true;
                                     in.NursingTagForOR = true;
                                 },
                                 [](const Final& f) {
                                     EXPECT_EQ(Get(f.enabled, "mnuRevoke"), true);
                                     // The setting says "hide", so its sense is inverted on the
                                     // way: true in the inputs becomes visible = false on the
                                     // entry.
                                     EXPECT_EQ(Get(f.visible, "mnuAssess"), false);
                                     EXPECT_EQ(Get(f.visible, "mnuBuild"), true);
                                     EXPECT_EQ(Get(f.visible, "mnuTagOR"), true);
                                     EXPECT_EQ(Get(f.visible, "mnuRepTagOR"), true);
                                 }},
                      TailorCase{"TelqRenamesUpdatePatientInTheLastStep",
                                 [](TailoringInputs& in) { Site(in, "TELQ"); },
                                 [](const Final& f) {
                                     // The new caption and the hidden state sit in different maps,
                                     // so neither overrides the other: the entry is renamed and
                                     // still hidden.
                                     EXPECT_EQ(Get(f.caption, "mnuUpdatePatient"), "Viewing of Previous Records");
                                     EXPECT_EQ(Get(f.visible, "mnuUpdatePatient"), false);
                                 }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Calls the groups directly, without Fold, because the folded result no longer shows which group a
// step came from.
TEST(Tailoring, LastStepOnlyRenamesAtTelq)
{
    TailoringInputs in;
    in.siteCode = QStringLiteral("TELQ");
    // Exactly one step at this site, and none at QZ below, so a step added to the last group for
    // every site would fail here.
    EXPECT_EQ(shell::TailorLastStep(in).size(), 1u);
    EXPECT_TRUE(shell::TailorFirstRows(in).size() > 0);
    in.siteCode = QStringLiteral("QZ");
    EXPECT_TRUE(shell::TailorLastStep(in).empty());
}

// Adds nothing to ShellFixture; it gives the tests that need a real window and database a suite
// name of their own.
class TailoringOnTheWindow : public shelltest::ShellFixture
{
};

// Every name the rows use is an entry, button or timer of the main window.
TEST_F(TailoringOnTheWindow, EveryTargetExists)
{
    // Constructed but not loaded: the lookups below need the window's entries and timers to exist,
    // not a completed start-up. One window serves all the sites, since the steps are only looked
    // up and not applied.
    shell::mdiERMenu window;
    for (const char* site : {"DYV",
                             "QZ",
                             "YBN",
                             "HOPRA",
                             "ZINTO",
                             "YORL",
                             "RUF",
                             "KAFTU",
                             "WUG",
                             "NIVOST",
                             "FORVY",
                             "ZOEB",
                             "BAXU",
                             "KUD",
                             "QARV",
                             "TELQ"}) {
        // Fresh inputs on each pass, so the passes differ in the site code alone. A site that gets
        // rows of its own should be added to the list above to have its targets checked.
        TailoringInputs in;
        in.siteCode = QString::fromLatin1(site);
        std::vector<TailorStep> all = shell::TailorFirstRows(in);
        for (auto part : {shell::TailorMiddleRows(in), shell::TailorLastStep(in)})
            all.insert(all.end(), part.begin(), part.end());
        for (const TailorStep& s : all) {
            // A control call names something to run on the toolbar control, such as
            // lblCS_Visibility, and not an entry or timer that could be looked up in the window.
            if (s.kind == TailorStep::ControlCall)
                continue;
            // Timers are found by object name among the window's children, everything else through
            // Entry. A mistyped target in the rows therefore shows up here as a null pointer, with
            // the name printed.
            if (s.kind == TailorStep::StartTimer || s.kind == TailorStep::StopTimer || s.kind == TailorStep::RunTimer)
                EXPECT_NE(window.findChild<QTimer*>(s.target), nullptr) << s.target.toStdString();
            else
                EXPECT_NE(window.Entry(s.target), nullptr) << s.target.toStdString();
        }
    }
}

// Follows stored rows all the way to the widgets: the database content is read by Load, turned
// into inputs and steps, and applied to the window.
TEST_F(TailoringOnTheWindow, StartUpAppliesTheRowsOfTheSite)
{
    // The client name is stored in lower case with blanks around it, yet the BAXU captions are
    // expected below. The rows themselves match exact codes (the case with "forvy" gets nothing),
    // so the name has to be trimmed and upper-cased before it reaches them.
    rows::HospitalInfo(QString())
        .Set(QStringLiteral("ClientName"), QStringLiteral(" baxu "))
        .Set(QStringLiteral("isAllowERRevoke"), 1)
        .Insert(db.Conn());
    rows::NursingSettings().Set(QStringLiteral("ShowLBAbnormal"), 1).Insert(db.Conn());
    // The database rows and settings have to be in place before Load, which is what applies them.
    Setting("ERShowERDeath");
    Setting("MnuERDeathCaption", QStringLiteral("ER Deaths"));
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running);
    EXPECT_EQ(window.Entry(QStringLiteral("mnuResult"))->text(), "Discharge Entry");
    // The same button that the rows address as Toolbar1_3.
    EXPECT_EQ(window.ToolbarButton(QStringLiteral("Result"))->toolTip(), "Discharge Entry");
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuERDeath"))->isVisible());
    EXPECT_EQ(window.Entry(QStringLiteral("mnuERDeath"))->text(), "ER Deaths");
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuTrauma"))->isVisible());
    // Being shown and being enabled are independent: the rows make this entry visible, and it
    // stays disabled.
    EXPECT_FALSE(window.Entry(QStringLiteral("mnuTrauma"))->isEnabled());
    // Active because ShowLBAbnormal was stored as 1; with the setting off, the rows stop this
    // timer.
    EXPECT_TRUE(Find<QTimer>(window, "tmrLBAbnormal")->isActive());
    // The counterpart to the DYV case, whose rows start this timer: at BAXU it must stay idle.
    EXPECT_FALSE(Find<QTimer>(window, "tmrComm")->isActive());
    window.close();
}

// A setting row stored with an empty text leaves the entry readable.
TEST_F(TailoringOnTheWindow, AnEmptyErDeathCaptionKeepsTheEntrysOwn)
{
    Setting("ERShowERDeath");
    // The row exists but its text is empty, which must be treated like no caption at all, as in
    // the ErDeathWithEmptyCaption case.
    Setting("MnuERDeathCaption", QString());
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running);
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuERDeath"))->isVisible());
    // The caption the entry has by itself, which shows that no empty text was written over it.
    EXPECT_EQ(window.Entry(QStringLiteral("mnuERDeath"))->text(), "ER Death and 24 hrs Stay");
    window.close();
}

} // namespace
