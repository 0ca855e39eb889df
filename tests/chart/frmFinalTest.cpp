/*
 * Drives the chart window through the same opening call the patient list uses, and tests the
 * blinking precautions alert on its own. The window tests open a chart for a visit, then check
 * what was loaded, which tabs the user's rights allow, and how the window is replaced or closed.
 * The open window is shared through registration::ListState, so it has to be gone before the next
 * test. The alert tests call the timer handlers by hand, which makes each step exact and needs no
 * waiting.
 */
#include "ChartFixture.h"

#include "chart/ChartWindows.h"
#include "chart/clinical/PrecautionsAlert.h"
#include "registration/ChartHandOver.h"
#include "shell/CommandAvailability.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using chart::frmFinal;

// Two patients with one ER visit each, so a test can switch the chart from one to the other and
// see whether anything is carried over.
class ChartWindow : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Must come before a chart is opened: registration::OpenChart is not told which window
        // class to build, and OpenChart below expects a frmFinal from it.
        chart::RegisterWindows();
        Patient(QStringLiteral("CW0001"), QStringLiteral("ACACIA"), QStringLiteral("NINA"));
        ErVisit(QStringLiteral("C91001B"), QStringLiteral("CW0001"));
        Patient(QStringLiteral("CW0002"), QStringLiteral("BANABA"), QStringLiteral("OSCAR"));
        ErVisit(QStringLiteral("C91002B"), QStringLiteral("CW0002"));
    }

    void TearDown() override
    {
        // A chart left open by a test is deleted while the base fixture is still set up, so its
        // timers cannot fire after the teardown. A test that closed its chart leaves a null
        // pointer here.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        ChartFixture::TearDown();
    }

    // Opens the chart and, if its loading timer is pending, runs the handler at once, so the
    // patient is loaded on return. Gives null when the opened window is not a frmFinal, which is
    // why callers assert on it first.
    frmFinal* OpenChart(const QString& hosp, const QString& idNum, int tab = 0)
    {
        registration::ChartRequest request{hosp, idNum, tab, std::nullopt};
        auto* chart = qobject_cast<frmFinal*>(registration::OpenChart(nullptr, request));
        if (chart && chart->Timer1->isActive())
            chart->Timer1_Timer();
        return chart;
    }
};

TEST_F(ChartWindow, PatientListOpensTheChartOnTheVisit)
{
    EXPECT_FALSE(shell::RefuseWithoutWindows(QStringLiteral("frmFinal")));
    frmFinal* chart = OpenChart(QStringLiteral("CW0001"), QStringLiteral("C91001B"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("ACACIA, NINA SANTOS"));
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), frmFinal::SendRequests);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(ChartWindow, ReopeningForAnotherPatientLoadsThatPatient)
{
    // A QPointer turns null when its object is deleted, so the test can ask about the first chart
    // after it is gone.
    QPointer<frmFinal> first = OpenChart(QStringLiteral("CW0001"), QStringLiteral("C91001B"));
    ASSERT_TRUE(first);
    // These two values mark the first chart; finding either in the second would mean state leaked
    // from one patient to the next.
    first->VAPatient = true;
    first->AccountNumber = QStringLiteral("OLD");
    frmFinal* second = OpenChart(QStringLiteral("CW0002"), QStringLiteral("C91002B"));
    ASSERT_NE(second, nullptr);
    // Objects released with deleteLater are destroyed only when this event is delivered. No event
    // loop runs here, so it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second->txtPatient->text(), QStringLiteral("BANABA, OSCAR SANTOS"));
    EXPECT_FALSE(second->VAPatient);
    EXPECT_EQ(second->AccountNumber, QStringLiteral("CW0002"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("C91002B"));
    EXPECT_TRUE(foundation::Patient().Details().XrayResultsStale);
}

TEST_F(ChartWindow, TabRights)
{
    // Refused and allowed cases are paired: |1 keeps Patient Profile closed and |11 opens it. The
    // last two rows have no rights at all and still open their tabs.
    const struct
    {
        const char* rights;
        int tab;
        const char* message; // empty: the tab opens
    } cases[] = {
        {"|1", frmFinal::ViewResults, "Sorry, you don't have access right to View Results."},
        {"|10", frmFinal::ViewResults, ""},
        {"|1", frmFinal::PatientProfile, "Sorry, you don't have access right to update Patient Profile."},
        {"|11", frmFinal::PatientProfile, ""},
        {"|1", frmFinal::ClinicalSummary, "Sorry, you don't have access right to view Clinical Summary."},
        {"|11", frmFinal::ClinicalSummary, ""},
        {"", frmFinal::RequestStatus, ""},
        {"", frmFinal::VitalSigns, ""},
    };
    frmFinal* chart = OpenChart(QStringLiteral("CW0001"), QStringLiteral("C91001B"));
    ASSERT_NE(chart, nullptr);
    for (const auto& c : cases) {
        // The chart stays open while the rights change, so this also shows that they are looked up
        // at each tab switch and not once on opening.
        Rights(QStringLiteral("N1001"), QString::fromLatin1(c.rights));
        // Going back first makes the next call a real change of tab; setting the index a tab
        // widget already has emits no signal. The box is cleared afterwards to count only the
        // switch under test.
        chart->tabSSTab1->setCurrentIndex(frmFinal::SendRequests);
        box.Clear();
        chart->tabSSTab1->setCurrentIndex(c.tab);
        const QString message = QString::fromLatin1(c.message);
        if (message.isEmpty()) {
            EXPECT_EQ(box.Count(), 0) << c.rights << " " << c.tab;
            EXPECT_EQ(chart->tabSSTab1->currentIndex(), c.tab);
        } else {
            ASSERT_EQ(box.Count(), 1) << c.rights << " " << c.tab;
            EXPECT_EQ(box.All().at(0).prompt, message);
            EXPECT_EQ(box.All().at(0).title, QStringLiteral("Notification"));
            // A refused switch ends on the first tab, not on the one asked for.
            EXPECT_EQ(chart->tabSSTab1->currentIndex(), frmFinal::SendRequests);
        }
    }
}

TEST_F(ChartWindow, OpeningOnResultsWithoutTheRightFallsBackToTheFirstTab)
{
    // Set before the chart opens, since the request itself asks for the results tab and the check
    // happens during opening.
    Rights(QStringLiteral("N1001"), QStringLiteral("|1"));
    frmFinal* chart = OpenChart(QStringLiteral("CW0001"), QStringLiteral("C91001B"), frmFinal::ViewResults);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, you don't have access right to View Results.")});
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), frmFinal::SendRequests);
}

TEST_F(ChartWindow, SiteAndSettingSwitches)
{
    // Changed before the chart is constructed, because the tabs are examined right after
    // construction, with no patient loaded.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'ZINTO'"));
    frmFinal chart;
    EXPECT_EQ(chart.tabSSTab1->tabText(frmFinal::RequestStatus), QStringLiteral("Request Status"));
    EXPECT_FALSE(chart.tabSSTab1->isTabVisible(frmFinal::VitalSigns));
    EXPECT_FALSE(chart.tabSSTab1->isTabVisible(frmFinal::NursesNotes));
    EXPECT_FALSE(chart.tabSSTab1->isTabVisible(frmFinal::ScheduleOperation));
    EXPECT_TRUE(chart.tabSSTab1->isTabVisible(frmFinal::ClinicalSummary));
}

TEST_F(ChartWindow, ExitAsksAndNoKeepsTheChartOpen)
{
    QPointer<frmFinal> chart = OpenChart(QStringLiteral("CW0001"), QStringLiteral("C91001B"));
    ASSERT_TRUE(chart);
    // The answer is queued before the click, as the question is asked and answered inside it.
    box.Answer(ui::vbNo);
    chart->cmdExit->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Do you want to exit?")});
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Confirmation"));
    EXPECT_TRUE(chart->isVisible());

    box.Answer(ui::vbYes);
    chart->cmdExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull());
    // The shared pointer must be cleared when the chart closes; otherwise TearDown would delete
    // the same window a second time.
    EXPECT_EQ(registration::ListState().ChartWindow, nullptr);
}

TEST_F(ChartWindow, ApostropheNeverReachesABox)
{
    frmFinal* chart = OpenChart(QStringLiteral("CW0001"), QStringLiteral("C91001B"));
    ASSERT_NE(chart, nullptr);
    // A disabled or read-only box ignores typing, so without these two lines the test would not
    // reach the apostrophe handling.
    chart->fraChiefComplaints->setEnabled(true);
    chart->txtChief->setReadOnly(false);
    chart->txtChief->clear();
    QTest::keyClicks(chart->txtChief, QStringLiteral("O'NEIL"));
    EXPECT_EQ(chart->txtChief->text(), QStringLiteral("ONEIL"));
}

// Sets up the alert with a bare button, two timers and a function that returns a fixed visit
// number, so no chart window is needed. The visit starts with precautions made of blanks only.
class Precautions : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        button = new QPushButton(QStringLiteral("Precautions"));
        alert = std::make_unique<chart::PrecautionsAlert>(button, &check, &blink, [] { return QStringLiteral("C92001B"); });
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions) VALUES "
                               "('C92001B', '   ')"));
    }
    void TearDown() override
    {
        // The alert works on the raw button pointer, so it is destroyed before the button.
        alert.reset();
        delete button;
        ChartFixture::TearDown();
    }
    void SetPrecautions(const char* text)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Precautions = ? WHERE IDNum = 'C92001B'"),
                {QString::fromLatin1(text)});
    }

    QPushButton* button = nullptr;
    QTimer check;
    QTimer blink;
    // Declared after the timers it points to, so it is destroyed before them even without the
    // reset in TearDown.
    std::unique_ptr<chart::PrecautionsAlert> alert;
};

TEST_F(Precautions, BlanksDoNotBlinkTextDoesAndClearingStops)
{
    // Start makes a first check itself: in the test with FALL RISK below, the button blinks right
    // after this call, before a timer handler is run.
    alert->Start();
    EXPECT_TRUE(check.isActive());
    EXPECT_FALSE(alert->Blinking());
    SetPrecautions("CONTACT ISOLATION");
    alert->tmrPrecautions_Timer();
    EXPECT_TRUE(alert->Blinking());
    SetPrecautions("");
    alert->tmrPrecautions_Timer();
    EXPECT_FALSE(alert->Blinking());
    // Stopping also removes the blink colour, so the button does not stay tinted.
    EXPECT_TRUE(button->styleSheet().isEmpty());
}

TEST_F(Precautions, BlinkCyclesTwelvePhasesAndResumesWhereItStopped)
{
    EXPECT_EQ(chart::PrecautionsAlert::PhaseColour(0), QColor(255, 255, 192));
    // The last phase has the same colour as the first, so the wrap from 11 to 0 shows no jump.
    EXPECT_EQ(chart::PrecautionsAlert::PhaseColour(11), QColor(255, 255, 192));
    EXPECT_EQ(chart::PrecautionsAlert::PhaseColour(5), QColor(64, 64, 0));
    EXPECT_EQ(chart::PrecautionsAlert::PhaseColour(7), QColor(128, 128, 0));
    // Seven ticks from phase 0 lead to phase 7. The handler advances the phase even though Start
    // was not called.
    for (int i = 0; i < 7; ++i)
        alert->tmrBlinkPrecautions_Timer();
    EXPECT_EQ(alert->Phase(), 7);
    SetPrecautions("");
    alert->tmrPrecautions_Timer();
    // Stopping keeps the phase, so the next blink goes on from 7 and not from 0.
    EXPECT_EQ(alert->Phase(), 7);
    // This tick paints the colour of phase 7, #808000, and then moves on to 8. The four ticks
    // below go through 9, 10 and 11 and back to 0.
    alert->tmrBlinkPrecautions_Timer();
    EXPECT_TRUE(button->styleSheet().contains(QColor(128, 128, 0).name()));
    for (int i = 0; i < 4; ++i)
        alert->tmrBlinkPrecautions_Timer();
    EXPECT_EQ(alert->Phase(), 0);
}

TEST_F(Precautions, UnreachableDatabaseShowsOneBoxAtATime)
{
    SetPrecautions("FALL RISK");
    alert->Start();
    EXPECT_TRUE(alert->Blinking());
    db.Disconnect();
    // A second check while the first one's box is still open shows nothing more.
    box.WhileNextShown([this] { alert->tmrPrecautions_Timer(); });
    // The first check fails and shows its box; while that box is open the hook above runs a second
    // check, which has to stay silent. That leaves a count of one.
    alert->tmrPrecautions_Timer();
    EXPECT_EQ(box.Count(), 1);
    // When the check cannot read the precautions, the blinking stops.
    EXPECT_FALSE(alert->Blinking());
    // The earlier box is closed by now, so a new failure is reported again and the count becomes
    // two.
    alert->tmrPrecautions_Timer();
    EXPECT_EQ(box.Count(), 2);
}

} // namespace
