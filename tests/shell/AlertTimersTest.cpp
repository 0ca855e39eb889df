// The main window's alert timers, its blink and the toolbar alert control, with the polls'
// answers scripted per test.
#include "ShellTestSupport.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/LookupGlobals.h"
#include "shell/AssistantCharacter.h"
#include "shell/ctrToolBar01.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "suite/db/Procedures.h"
#include "support/Find.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

namespace {

using shell::ctrToolBar01;
using shell::mdiERMenu;

// What a poll procedure answers in a test: a number of rows of one value, or a failure.
struct Answer
{
    // A procedure that a test has not scripted gets this default answer, because a lookup in an
    // empty or unmatched hash entry yields a default Answer: no rows and no failure.
    int rows = 0;
    // The one cell each row carries. {1, 17} is one row holding 17, {1} is one row holding 1, and
    // {0} has no row, so its value is not used.
    QVariant value = 1;
    // Takes precedence over rows and value: the handler throws before it builds a recordset.
    bool fails = false;
};

// These spellings are also the keys of the answers hash and the prefix of each recorded call. Both
// are compared with case, so Patient_Data and PATIENT_DATA are not interchangeable here.
const char* const kCountPoll = "Patient_Data..GetTotalERCount";
const char* const kNoticePoll = "PATIENT_DATA..spER_LoadDischargeNoticeCount";
const char* const kDueForDischarge = "Patient_Data..sp_Get_ER_PatientList_For_Dcr";
const char* const kPanicPoll = "Station..GetLBAbnormalResult";
const char* const kVerifiedPoll = "Station..sp_Nurse_Get_ResultsAutoPrint";
const char* const kInstructionsPoll = "STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet";
const char* const kOPDPoll = "Station..sp_Nurse_Get_Patient_ForERAdmissionFromOPD";

// Builds a main window whose polls read scripted answers. A test sets an answer with Set, calls a
// timer's handler directly instead of waiting for the timer, then looks at widgets, timers,
// recorded calls and message boxes.
class AlertFixture : public shelltest::ShellFixture
{
protected:
    // The procedures and the modal hook are in place before the window is built, so anything its
    // construction asks for already meets the scripted answers.
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (const char* name :
             {kCountPoll, kNoticePoll, kDueForDischarge, kPanicPoll, kVerifiedPoll, kInstructionsPoll, kOPDPoll}) {
            const QString proc = QString::fromLatin1(name);
            // Each handler holds this fixture and its own procedure name. The answer is looked up
            // when the call comes in, so a test can change it between two ticks.
            db::RegisterProcedure(proc, [this, proc](db::Connection&, db::ProcCall& call) {
                // Recorded before a failure is thrown, so a failing poll still counts as asked.
                // Only the first argument is kept; with no arguments value(0) is an invalid
                // variant and the entry ends in "()".
                calls << proc + QStringLiteral("(") + call.args.value(0).toString() + QStringLiteral(")");
                const Answer answer = answers.value(proc);
                if (answer.fails)
                    throw db::DbError(QStringLiteral("[Microsoft][ODBC SQL Server Driver]Communication link failure"));
                // Only the discharge-notice count meets both conditions and answers in recCount.
                // The patient count also ends in Count but has no Notice in its name, so it
                // answers in TotalCount like the rest.
                const QString column = proc.endsWith(u"Count") && proc.contains(u"Notice") ? QStringLiteral("recCount")
                                                                                        : QStringLiteral("TotalCount");
                // Makes answer.rows copies of a single-cell row. With 0 the recordset still has
                // its column but no row, which is how a test scripts an empty result.
                QVector<QVariantList> rows(answer.rows, QVariantList{answer.value});
                return db::Recordset({column}, rows);
            });
        }
        // Stands in for the user at a modal dialog: the name is noted, and the returned number is
        // the dialog's result. Without an onModal the dialog counts as rejected.
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            if (onModal)
                return onModal(dialog);
            return int(QDialog::Rejected);
        });
        window = std::make_unique<mdiERMenu>();
        // The control belongs to the window, so this pointer is good only until TearDown resets
        // the window.
        control = &window->ToolbarControl();
    }

    void TearDown() override
    {
        // The window goes first, while the scripted handlers and the base fixture it may still use
        // are there.
        window.reset();
        // The scripted handlers capture this fixture, so they have to be replaced before it is
        // destroyed.
        suite::RegisterProcedures(); // the real stand-ins again
        ShellFixture::TearDown();
    }

    // Replaces any earlier answer for the procedure; the next call sees the new one.
    void Set(const char* proc, Answer answer) { answers.insert(QString::fromLatin1(proc), answer); }
    QTimer* Timer(const char* name) const { return Find<QTimer>(*window, name); }
    template <typename T>
    T* Control(const char* name) const
    {
        return Find<T>(*window, name);
    }
    // isHidden() looks at the widget's own state. isVisible() would also require its parents to be
    // on screen, which these tests do not depend on.
    bool Shown(const char* name) const { return !Control<QWidget>(name)->isHidden(); }
    // The colour is read from a dynamic property, not from the palette. A widget without that
    // property gives an invalid QColor, which equals none of the expected colours.
    static QColor BackColour(QWidget* w) { return w->property("backColor").value<QColor>(); }

    // Loads the character file from the test database's folder under the name merlin. A failing
    // ASSERT here leaves only this helper, and the calling test runs on.
    void LoadCharacter()
    {
        ASSERT_TRUE(window->Agent1().Load(QStringLiteral("merlin"), QDir(db.Folder()).filePath("merlin.acs")));
    }
    shell::AssistantCharacter* Merlin() const { return window->Agent1().Character(QStringLiteral("merlin")); }

    QHash<QString, Answer> answers;
    // Every scripted call in order, as procedure(first argument). Tests clear it to look at the
    // calls of one step alone.
    QStringList calls;
    // Object names of the modal dialogs in the order they were opened.
    QStringList shown;
    // Lets a test act while a dialog is open and choose its result.
    std::function<int(QDialog*)> onModal;
    std::unique_ptr<mdiERMenu> window;
    ctrToolBar01* control = nullptr;
};

// --- Blink -----------------------------------------------------------------------------------

TEST_F(AlertFixture, BlinkGoesPaleToDarkAndBackInTwelveSteps)
{
    auto* verified = Control<QPushButton>("cmdCommunication");
    auto* panic = Control<QPushButton>("cmdPanicLab");
    // Both buttons must be shown first, because the blink passes over hidden ones.
    verified->show();
    panic->show();
    // Both tables read the same backwards. Steps 5 and 6 share the darkest colour and steps 11 and
    // 0 the palest, so each extreme lasts two ticks, the pale one across the wrap.
    const QColor tableA[12] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0},
                               {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192}};
    const QColor tableB[12] = {{255, 192, 192}, {255, 176, 176}, {255, 160, 160}, {255, 128, 128}, {255, 64, 64}, {255, 0, 0},
                               {255, 0, 0},     {255, 64, 64},   {255, 128, 128}, {255, 160, 160}, {255, 176, 176}, {255, 192, 192}};
    for (int phase = 0; phase < 12; ++phase) {
        // The phase is read before the tick: a tick paints the current phase and then moves on. In
        // the first round it is 0, the tick paints entry 0, and the next round finds 1.
        EXPECT_EQ(window->Polls().BlinkPhase(), phase);
        window->Polls().tmrButton_Timer();
        EXPECT_EQ(BackColour(verified), tableA[phase]) << phase;
        EXPECT_EQ(BackColour(panic), tableB[phase]) << phase;
    }
    // The twelfth tick painted phase 11 and wrapped to 0 instead of going on to 12.
    EXPECT_EQ(window->Polls().BlinkPhase(), 0);
}

TEST_F(AlertFixture, AHiddenButtonKeepsItsLastColour)
{
    auto* panic = Control<QPushButton>("cmdPanicLab");
    panic->show();
    window->Polls().tmrButton_Timer(); // phase 0
    panic->hide();
    // These ticks run through phases 1 to 5. Had the hidden button been painted, it would now be
    // (255, 0, 0) and not the colour of phase 0.
    for (int i = 0; i < 5; ++i)
        window->Polls().tmrButton_Timer();
    EXPECT_EQ(BackColour(panic), QColor(255, 192, 192));
}

TEST_F(AlertFixture, ToolbarControlColoursOnlyItsVisibleButtonsAndOnlyPhasesZeroToNineteen)
{
    auto* instructions = Find<QPushButton>(*control, "cmdDcrInstructions");
    auto* opd = Find<QPushButton>(*control, "cmdOPDCom");
    // The colours before any blink step, used below to show that a call on a hidden button changed
    // nothing.
    EXPECT_EQ(BackColour(instructions), QColor(255, 128, 0));
    EXPECT_EQ(BackColour(opd), QColor(192, 255, 192));
    control->cmdDcrInstructions_ColorState(4); // hidden: nothing
    EXPECT_EQ(BackColour(instructions), QColor(255, 128, 0));

    instructions->show();
    opd->show();
    struct Case
    {
        qint16 phase;
        QColor instructions;
        QColor opd;
    };
    // Samples from both ends and the middle of the range. Phases 4 and 5 share their colours, and
    // 11 to 12 is where the second button jumps from (128, 128, 255) to (128, 255, 255).
    const Case cases[] = {{0, {255, 243, 0}, {192, 255, 255}},
                          {4, {255, 208, 0}, {192, 192, 255}},
                          {5, {255, 208, 0}, {192, 192, 255}},
                          {11, {255, 128, 0}, {128, 128, 255}},
                          {12, {255, 144, 0}, {128, 255, 255}},
                          {17, {255, 224, 0}, {192, 255, 192}},
                          {19, {255, 241, 0}, {192, 255, 192}}};
    for (const Case& c : cases) {
        control->cmdDcrInstructions_ColorState(c.phase);
        control->cmdcmdOPDCom_ColorState(c.phase);
        EXPECT_EQ(BackColour(instructions), c.instructions) << c.phase;
        EXPECT_EQ(BackColour(opd), c.opd) << c.phase;
    }
    // 20 is the first phase past the end and -1 the last before the start. The colours of phase
    // 19, the last one painted above, have to stay.
    for (const qint16 outside : {qint16(20), qint16(31), qint16(-1)}) {
        control->cmdDcrInstructions_ColorState(outside);
        control->cmdcmdOPDCom_ColorState(outside);
        EXPECT_EQ(BackColour(instructions), QColor(255, 241, 0)) << outside;
        EXPECT_EQ(BackColour(opd), QColor(192, 255, 192)) << outside;
    }
}

// --- Polls -----------------------------------------------------------------------------------

TEST_F(AlertFixture, PollsShowTheirAlertWhileRowsComeBackAndHideItAfter)
{
    // One row per poll: the procedure to script, the tick to run and how its alert is recognised,
    // so the same steps serve window and toolbar control alike.
    struct Case
    {
        const char* proc;
        std::function<void()> poll;
        std::function<bool()> alertShown;
    };
    const Case cases[] = {
        {kVerifiedPoll, [&] { window->Polls().tmrComm_Timer(); }, [&] { return Shown("cmdCommunication"); }},
        {kInstructionsPoll,
         [&] { window->Polls().tmrDCRInstructions_Timer(); },
         [&] { return !Find<QWidget>(*control, "cmdDcrInstructions")->isHidden(); }},
        {kPanicPoll,
         [&] { window->Polls().tmrLBAbnormal_Timer(); },
         [&] { return Shown("cmdPanicLab") && Shown("txtPanic"); }},
        {kOPDPoll, [&] { control->tmrCheck_OPDCom_Timer(); }, [&] { return !Find<QWidget>(*control, "cmdOPDCom")->isHidden(); }},
    };
    for (const Case& c : cases) {
        // Stopped for each case, since the case before left it running. If it is active
        // afterwards, this poll started it.
        Timer("tmrButton")->stop();
        Set(c.proc, {1});
        c.poll();
        EXPECT_TRUE(c.alertShown()) << c.proc;
        EXPECT_TRUE(Timer("tmrButton")->isActive()) << c.proc;
        // An answer without rows takes the alert away again; it is not a failure, as the empty
        // message box count at the end confirms.
        Set(c.proc, {0});
        c.poll();
        EXPECT_FALSE(c.alertShown()) << c.proc;
    }
    // These two polls pass ER as their first argument.
    EXPECT_TRUE(calls.contains(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint(ER)")));
    EXPECT_TRUE(calls.contains(
        QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet(ER)")));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(AlertFixture, PanicValuesSwitchTheSoundOnAndOff)
{
    // The number of rows is what raises the alert; the cell keeps its default of 1.
    Set(kPanicPoll, {2});
    window->Polls().tmrLBAbnormal_Timer();
    EXPECT_TRUE(Timer("tmrPlayPanicValue")->isActive());
    EXPECT_EQ(Timer("tmrPlayPanicValue")->interval(), 5000);
    window->Polls().tmrPlayPanicValue_Timer(); // no sound file in the test folder: nothing plays, nothing is said
    Set(kPanicPoll, {0});
    window->Polls().tmrLBAbnormal_Timer();
    EXPECT_FALSE(Timer("tmrPlayPanicValue")->isActive());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(AlertFixture, OPDCheckStartsItsOwnTimerAndTheButtonReopensTheListAndChecksAgain)
{
    RegisterDialog(QStringLiteral("frmOPDCommunication"));
    auto* check = Find<QTimer>(*control, "tmrCheck_OPDCom");
    // The control's timer is idle after construction; the first check, called by hand here, starts
    // it at 25 seconds.
    EXPECT_FALSE(check->isActive());
    Set(kOPDPoll, {1});
    control->tmrCheck_OPDCom_Timer();
    EXPECT_TRUE(check->isActive());
    EXPECT_EQ(check->interval(), 25000);

    // Emptied so that the comparison below sees only what the click asks for: exactly one new
    // check, without an argument.
    calls.clear();
    Find<QPushButton>(*control, "cmdOPDCom")->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("Station..sp_Nurse_Get_Patient_ForERAdmissionFromOPD()")});
    EXPECT_TRUE(check->isActive());
    EXPECT_TRUE(Timer("tmrButton")->isActive());
    EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("frmOPDCommunication")), nullptr);
}

TEST_F(AlertFixture, PatientCountGoesToTheLabelAndTheSharedGlobal)
{
    control->lblCS_Visibility(true);
    Set(kCountPoll, {1, 17});
    window->Polls().tmrTotalCurrent_Timer();
    auto* value = Find<QLabel>(*control, "lblCS_1");
    EXPECT_EQ(value->text(), "17");
    // The count and the charge-slip number share one global and one label, so whichever was
    // written last is what shows.
    EXPECT_EQ(foundation::LookupValues().LastChargeSlipNumber, "17");

    // A charge-slip number written after it shows until the next count.
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbERChargeSlip"));
    // With the table emptied first, this is its one row, so the number shown can only come from
    // here.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip) VALUES (5012)"));
    foundation::ShowNextChargeSlip();
    EXPECT_EQ(value->text(), "5012");

    Set(kCountPoll, {1, QVariant()}); // a null count gives an empty label
    window->Polls().tmrTotalCurrent_Timer();
    EXPECT_EQ(value->text(), "");
    Set(kCountPoll, {0}); // no row: nothing changes
    // A marker written by hand. An empty result must leave it alone, whereas the null count above
    // overwrote the label with an empty text.
    value->setText(QStringLiteral("9"));
    window->Polls().tmrTotalCurrent_Timer();
    EXPECT_EQ(value->text(), "9");

    // Either label refreshes the count.
    Set(kCountPoll, {1, 23});
    // A release event with no button still held, as after a real click. sendEvent delivers it at
    // once, so the new count is there on the next line.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Find<QLabel>(*control, "lblCS_0"), &click);
    EXPECT_EQ(value->text(), "23");
}

TEST_F(AlertFixture, AFailingCountHidesTheLabelsUntilTheCountAnswersAgain)
{
    control->lblCS_Visibility(true);
    // Started by hand, so that its being active after the failure shows the handler did not stop
    // it.
    Timer("tmrTotalCurrent")->start();
    Set(kCountPoll, {.fails = true});
    window->Polls().tmrTotalCurrent_Timer();
    EXPECT_TRUE(Timer("tmrTotalCurrent")->isActive()); // it polls on
    EXPECT_TRUE(Find<QLabel>(*control, "lblCS_0")->isHidden());
    EXPECT_TRUE(Find<QLabel>(*control, "lblCS_1")->isHidden());
    // An ASSERT, because the next lines index the first text and must not run on an empty list.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].contains("Communication link failure"));
    EXPECT_TRUE(box.Texts()[0].contains("Please notify your IT department."));

    Set(kCountPoll, {1, 12});
    window->Polls().tmrTotalCurrent_Timer();
    EXPECT_FALSE(Find<QLabel>(*control, "lblCS_0")->isHidden());
    EXPECT_FALSE(Find<QLabel>(*control, "lblCS_1")->isHidden());
    EXPECT_EQ(Find<QLabel>(*control, "lblCS_1")->text(), "12");
    // Still the one box from the failure: recovery brings the labels back without a message.
    EXPECT_EQ(box.Count(), 1);
}

// --- The database going away -----------------------------------------------------------------

TEST_F(AlertFixture, AFailingPollReportsOnceAndNotAgainWhileItsBoxIsOpen)
{
    struct Case
    {
        const char* proc;
        std::function<void()> poll;
    };
    const Case cases[] = {
        {kVerifiedPoll, [&] { window->Polls().tmrComm_Timer(); }},
        {kInstructionsPoll, [&] { window->Polls().tmrDCRInstructions_Timer(); }},
        {kPanicPoll, [&] { window->Polls().tmrLBAbnormal_Timer(); }},
        {kOPDPoll, [&] { control->tmrCheck_OPDCom_Timer(); }},
    };
    for (const Case& c : cases) {
        Set(c.proc, {.fails = true});
        box.Clear();
        int ticksWhileOpen = 0;
        // The callback runs inside the poll started below, while its box is open. That nested poll
        // fails too but must not open a second box.
        box.WhileNextShown([&] {
            c.poll(); // the next tick, while the box is still open
            ++ticksWhileOpen;
        });
        c.poll();
        // Makes sure the nested tick really took place; without it a single box would prove
        // nothing.
        EXPECT_EQ(ticksWhileOpen, 1) << c.proc;
        EXPECT_EQ(box.Count(), 1) << c.proc;
        c.poll(); // once the box is closed, the next failure reports again
        EXPECT_EQ(box.Count(), 2) << c.proc;
    }
    // The window is still usable, and the alerts keep their state.
    EXPECT_TRUE(Control<QPushButton>("cmdPanicLab")->isHidden());
    // The failures did not switch the poll off: with a row to report, the alert comes up as usual.
    Set(kPanicPoll, {1});
    window->Polls().tmrLBAbnormal_Timer();
    EXPECT_TRUE(Shown("cmdPanicLab"));
}

TEST_F(AlertFixture, OnePollBoxAtATimeForTheWindowAndItsToolbarControlThenAllRunAgain)
{
    // The notice poll at the end of this test announces through the character, so it has to be
    // loaded.
    LoadCharacter();
    for (const char* name : {"tmrDCRInstructions", "tmrTotalCurrent", "tmrLBAbnormal", "tmrComm", "tmrNotice"})
        Timer(name)->start();
    control->lblCS_Visibility(true);
    for (const char* proc :
         {kCountPoll, kNoticePoll, kDueForDischarge, kPanicPoll, kVerifiedPoll, kInstructionsPoll, kOPDPoll})
        Set(proc, {.fails = true});
    // All the polls that tick while the box of tmrLBAbnormal_Timer is open, on the window as well
    // as on the toolbar control.
    const std::vector<std::function<void()>> others = {
        [&] { control->tmrCheck_OPDCom_Timer(); },
        [&] { window->Polls().tmrDCRInstructions_Timer(); },
        [&] { window->Polls().tmrTotalCurrent_Timer(); },
        [&] { window->Polls().tmrNotice_Timer(); },
        [&] { window->Polls().tmrComm_Timer(); },
    };
    // Starts at -1, so a callback that never ran cannot pass for zero calls.
    qsizetype callsWhileOpen = -1;
    box.WhileNextShown([&] {
        const qsizetype before = calls.size();
        for (const auto& poll : others) // their ticks while the first box is open
            poll();
        callsWhileOpen = calls.size() - before;
    });
    window->Polls().tmrLBAbnormal_Timer();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(callsWhileOpen, 0); // not even asked: the box stands for them all

    // The database answers again: every poll, the count and the blink come back by themselves.
    for (const char* proc : {kCountPoll, kNoticePoll, kPanicPoll, kVerifiedPoll, kInstructionsPoll, kOPDPoll})
        Set(proc, {1, 3});
    // Stopped so that the check below shows the recovered polls restarting it.
    Timer("tmrButton")->stop();
    window->Polls().tmrLBAbnormal_Timer();
    for (const auto& poll : others)
        poll();
    EXPECT_EQ(box.Count(), 1);
    for (const char* name : {"cmdPanicLab", "cmdCommunication"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Find<QPushButton>(*control, "cmdOPDCom")->isHidden());
    EXPECT_FALSE(Find<QPushButton>(*control, "cmdDcrInstructions")->isHidden());
    EXPECT_FALSE(Find<QLabel>(*control, "lblCS_1")->isHidden());
    EXPECT_EQ(Merlin()->BalloonText(), "You have discharge notice.");
    for (const char* name : {"tmrButton", "tmrDCRInstructions", "tmrTotalCurrent", "tmrLBAbnormal", "tmrComm", "tmrNotice"})
        EXPECT_TRUE(Timer(name)->isActive()) << name;
    EXPECT_TRUE(Find<QTimer>(*control, "tmrCheck_OPDCom")->isActive());
}

TEST_F(AlertFixture, DataFilesRemovedUnderTheProgramAreReportedOnceByThePolls)
{
    // A database of its own: its files go while it is the program's connection.
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath("data");
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    // The program is handed a bare pointer while conn stays owned by this test, so the fixture's
    // connection has to be put back before conn goes out of scope.
    foundation::SetSharedConnection(conn.get());
    window->Polls().tmrLBAbnormal_Timer(); // the real poll, on the files as opened
    EXPECT_EQ(box.Count(), 0);
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(file)));

    // Four ticks of three different polls, with no box left open between them, and still one
    // report. An ordinary failure, by contrast, is reported again once its box is closed.
    window->Polls().tmrLBAbnormal_Timer();
    control->tmrCheck_OPDCom_Timer();
    window->Polls().tmrComm_Timer();
    window->Polls().tmrLBAbnormal_Timer();
    // Restored ahead of the ASSERT, which would otherwise leave the test with the shared pointer
    // still on conn.
    foundation::SetSharedConnection(&db.Conn());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].contains("has been removed")) << box.Texts()[0].toStdString();
    EXPECT_TRUE(box.Texts()[0].contains(QDir::toNativeSeparators(folder))) << box.Texts()[0].toStdString();
}

// --- Half-hourly reminder --------------------------------------------------------------------

TEST_F(AlertFixture, ReminderComesEveryEighteenHundredTicksWhenPatientsAreDue)
{
    Set(kDueForDischarge, {1, 3});
    // Stays -1 if no dialog appears, so the later comparison with 0 also proves that the callback
    // ran.
    int ticksWhenShown = -1;
    onModal = [&](QDialog* dialog) {
        // Read while the dialog is open: the counter is already back at 0, so the next round of
        // 1800 starts before the user answers.
        ticksWhenShown = window->Polls().DischargeDueTicks();
        EXPECT_EQ(dialog->windowTitle(), "Discharge Notice");
        EXPECT_EQ(Find<QLabel>(*dialog, "lblMessage")->text(), "PLEASE CHECK PATIENTS FOR DISCHARGE!");
        return int(QDialog::Rejected);
    };
    // One tick short of the limit. The database must not have been asked yet; tick 1800 asks and
    // shows the reminder.
    for (int i = 0; i < 1799; ++i)
        window->Polls().TimerDischargeNotice_Timer();
    EXPECT_TRUE(calls.isEmpty());
    window->Polls().TimerDischargeNotice_Timer();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDcrMessage")});
    EXPECT_EQ(ticksWhenShown, 0);

    // One row holding 0: the question is asked a second time, giving two calls, but nobody is due
    // and the dialog count stays at one.
    Set(kDueForDischarge, {1, 0});
    for (int i = 0; i < 1800; ++i)
        window->Polls().TimerDischargeNotice_Timer();
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(AlertFixture, ReminderWithoutARowReportsAndGoesOn)
{
    Timer("TimerDischargeNotice")->start();
    // Here a missing row is an error, unlike a row holding 0. In 1800 ticks the poll asks once, so
    // there is one box.
    Set(kDueForDischarge, {0});
    for (int i = 0; i < 1800; ++i)
        window->Polls().TimerDischargeNotice_Timer();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].contains("BOF or EOF"));
    EXPECT_TRUE(Timer("TimerDischargeNotice")->isActive());

    Set(kDueForDischarge, {1, 2}); // half an hour later the database answers
    for (int i = 0; i < 1800; ++i)
        window->Polls().TimerDischargeNotice_Timer();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDcrMessage")});
    EXPECT_EQ(box.Count(), 1);
}

// --- Discharge-notice announcer --------------------------------------------------------------

TEST_F(AlertFixture, NoticesAnnounceAndRepeatAndNoneHidesTheCharacter)
{
    LoadCharacter();
    Set(kNoticePoll, {1, 1});
    window->Polls().tmrNotice_Timer();
    // Checked with an ASSERT because the lines below dereference the character.
    ASSERT_NE(Merlin(), nullptr);
    EXPECT_FALSE(Merlin()->isHidden()); // shown in the main window's work area
    EXPECT_EQ(Merlin()->BalloonText(), "You have discharge notice.");
    EXPECT_TRUE(Timer("tmrMerlin")->isActive());
    EXPECT_EQ(Timer("tmrMerlin")->interval(), 15000);
    // The test never started this timer; the poll itself switched it on.
    EXPECT_TRUE(Timer("tmrNotice")->isActive());

    Merlin()->Stop();
    window->Polls().tmrMerlin_Timer();
    EXPECT_EQ(Merlin()->BalloonText(), "You have discharge notice.");

    // A row holding 0 is a proper answer meaning no notices. It ends the announcement without a
    // box, while the poll itself keeps running.
    Set(kNoticePoll, {1, 0});
    window->Polls().tmrNotice_Timer();
    EXPECT_TRUE(Merlin()->isHidden());
    EXPECT_EQ(Merlin()->BalloonText(), "");
    EXPECT_FALSE(Timer("tmrMerlin")->isActive());
    EXPECT_TRUE(Timer("tmrNotice")->isActive());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(AlertFixture, AFailingNoticeCountPollsAgainAndAnnouncesOnceItAnswers)
{
    LoadCharacter();
    Timer("tmrNotice")->start();
    Set(kNoticePoll, {0}); // no row is a failure
    window->Polls().tmrNotice_Timer();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(Timer("tmrNotice")->isActive());

    Set(kNoticePoll, {1, 2});
    window->Polls().tmrNotice_Timer();
    EXPECT_EQ(Merlin()->BalloonText(), "You have discharge notice.");
    EXPECT_TRUE(Timer("tmrMerlin")->isActive());
    EXPECT_TRUE(Timer("tmrNotice")->isActive());
    EXPECT_EQ(box.Count(), 1);
}

TEST_F(AlertFixture, ListingNoticesStopsTheAnnouncerOpensTheClearanceAndPollsAgain)
{
    LoadCharacter();
    foundation::G().HospitalShowDischargeNotice = true;
    m_windows << QStringLiteral("frmDischargeNotice") << QStringLiteral("frmClearPatient");
    // A fake list takes the place of the real window, so the callback below can fill in its valid
    // flag and patient number.
    ui::RegisterWindow(QStringLiteral("frmDischargeNotice"), [](QWidget* parent) -> QWidget* {
        return new shelltest::FakeDischargeNoticeList(parent);
    });
    RegisterDialog(QStringLiteral("frmClearPatient"));
    QString clearedIdNum;
    bool pollWhileClearing = false;
    // Plays the user for both windows in turn: picks a patient in the list, then notes what the
    // clearance was given.
    onModal = [&](QDialog* dialog) {
        if (auto* list = dynamic_cast<shelltest::FakeDischargeNoticeList*>(dialog)) {
            // While the list is open, both the poll and the repeated announcement rest and the
            // character is away.
            EXPECT_FALSE(Timer("tmrNotice")->isActive());
            EXPECT_FALSE(Timer("tmrMerlin")->isActive());
            EXPECT_TRUE(Merlin()->isHidden());
            // A valid choice is what leads on to the clearance; the second half of the test leaves
            // it unset and no clearance opens.
            list->valid = true;
            list->idNum = QStringLiteral("000777B");
        } else if (auto* clearance = dynamic_cast<shelltest::FakePatientWindow*>(dialog)) {
            // If nothing was handed over, the number stays empty and the comparison below fails
            // instead of a null pointer being read.
            clearedIdNum = clearance->handed ? clearance->handed->idNum : QString();
            pollWhileClearing = Timer("tmrNotice")->isActive(); // the closed list switched it on
        }
        return int(QDialog::Accepted);
    };
    Set(kNoticePoll, {1, 2});
    // Starts the announcement, so that there are running timers and a visible character for the
    // command to stop.
    window->Polls().tmrNotice_Timer(); // announcing

    Set(kNoticePoll, {1, 0});
    calls.clear();
    window->RunCommand(QStringLiteral("mnuListDischargeNotice"));
    EXPECT_EQ(shown, (QStringList{"frmDischargeNotice", "frmClearPatient"}));
    EXPECT_EQ(clearedIdNum, "000777B");
    EXPECT_TRUE(pollWhileClearing);
    // The command as a whole asks for the count exactly once.
    EXPECT_EQ(calls, QStringList{QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticeCount()")});
    EXPECT_TRUE(Timer("tmrNotice")->isActive());

    // Without the hospital's notices the command does not poll at its end, but the closed list
    // has switched the poll on: it runs every minute from then on.
    foundation::G().HospitalShowDischargeNotice = false;
    shown.clear();
    calls.clear();
    // Back to the hook's default, which rejects the dialog and fills in nothing.
    onModal = {};
    window->RunCommand(QStringLiteral("mnuListDischargeNotice"));
    EXPECT_EQ(shown, QStringList{"frmDischargeNotice"}); // not valid: no clearance
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(Timer("tmrNotice")->isActive());
    window->Polls().tmrNotice_Timer();
    EXPECT_EQ(calls, QStringList{QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticeCount()")});
    EXPECT_TRUE(Merlin()->isHidden()); // a count of 0 leaves the character away
    EXPECT_TRUE(Timer("tmrNotice")->isActive());
}

TEST_F(AlertFixture, OnlyADoubleClickOnMerlinListsTheNotices)
{
    LoadCharacter();
    RegisterDialog(QStringLiteral("frmDischargeNotice"));
    // The name is compared with case: the character was loaded as merlin, so Merlin opens nothing.
    emit window->Agent1().DblClick(QStringLiteral("Merlin"));
    EXPECT_TRUE(shown.isEmpty());
    emit window->Agent1().DblClick(QStringLiteral("merlin"));
    EXPECT_EQ(shown, QStringList{"frmDischargeNotice"});
}

TEST_F(AlertFixture, AWindowThatFailsLeavesTheAlertsRunning)
{
    for (const char* name : {"frmDischargeNotice", "frmAutoPrint"}) {
        m_windows << QString::fromLatin1(name);
        // The factory throws while the window is being created, so the failure reaches the command
        // before there is any window to show.
        ui::RegisterWindow(QString::fromLatin1(name), [](QWidget*) -> QWidget* {
            throw db::DbError(QStringLiteral("The list could not be read."));
        });
    }
    // With this on, the command polls at its end, which is the step that must survive the failure.
    foundation::G().HospitalShowDischargeNotice = true;
    Set(kNoticePoll, {1, 0});
    window->RunCommand(QStringLiteral("mnuListDischargeNotice"));
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(Timer("tmrNotice")->isActive()); // polled again at the end all the same

    Set(kVerifiedPoll, {1});
    calls.clear();
    window->RunCommand(QStringLiteral("cmdCommunication"));
    EXPECT_EQ(box.Count(), 2);
    EXPECT_TRUE(Timer("tmrComm")->isActive());
    EXPECT_TRUE(Timer("tmrButton")->isActive());
    // The check was run once after the window failed, and with the row scripted above it also set
    // the blink going.
    EXPECT_EQ(calls, QStringList{QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint(ER)")});
}

TEST_F(AlertFixture, ThePanicBoxOpensThePanicValueList)
{
    RegisterDialog(QStringLiteral("frmPanicValues"));
    auto* panicBox = Control<QLineEdit>("txtPanic");
    EXPECT_EQ(panicBox->text(), "Panic Value Results");
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panicBox, &click);
    EXPECT_EQ(shown, QStringList{"frmPanicValues"});
}

// Alerts whose windows are not in the program yet still show and blink; a click says so and
// leaves them running.
TEST_F(AlertFixture, AnAlertWhoseWindowIsMissingSaysItIsNotAvailable)
{
    LoadCharacter();
    Set(kOPDPoll, {1});
    control->tmrCheck_OPDCom_Timer();
    Set(kInstructionsPoll, {1});
    window->Polls().tmrDCRInstructions_Timer();
    Set(kPanicPoll, {1});
    window->Polls().tmrLBAbnormal_Timer();
    // Drops the calls of the three polls, so that the list stays empty unless a click asks for
    // something.
    calls.clear();

    auto* opd = Find<QPushButton>(*control, "cmdOPDCom");
    auto* instructions = Find<QPushButton>(*control, "cmdDcrInstructions");
    auto* panic = Control<QPushButton>("cmdPanicLab");
    for (QPushButton* button : {opd, instructions, panic}) {
        ASSERT_FALSE(button->isHidden()) << button->objectName().toStdString();
        // click() does nothing on a disabled button, so the button has to be enabled for the
        // message to appear.
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        button->click();
    }
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Control<QLineEdit>("txtPanic"), &click);
    emit window->Agent1().DblClick(QStringLiteral("merlin"));

    // Five messages: three buttons, the panic text box and the double-click on the character.
    EXPECT_EQ(box.Texts(), QStringList(5, QStringLiteral("Not available in this version")));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(calls.isEmpty()); // no check run again, no window asked for
    EXPECT_TRUE(Find<QTimer>(*control, "tmrCheck_OPDCom")->isActive());
    EXPECT_TRUE(Timer("tmrButton")->isActive());
    EXPECT_FALSE(opd->isHidden());
}

} // namespace
