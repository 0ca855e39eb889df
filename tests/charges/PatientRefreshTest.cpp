// After a save that changes a visit, the patient's windows close through their contract and the
// patient list reloads.
#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "foundation/PatientWindows.h"
#include "registration/PatientListFixture.h"
#include "registration/PatientRefresh.h"
#include "ui/WindowRegistry.h"

#include <QPointer>

namespace {

// Starts each test with one patient and one visit. The charge windows are not registered because
// the test constructs them itself.
class PatientRefresh : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        Patient(QStringLiteral("PR0001"), QStringLiteral("DALISAY"), QStringLiteral("CORAZON"));
        Visit(QStringLiteral("C94001B"), QStringLiteral("PR0001"), Now().addSecs(-3600));
    }
    void TearDown() override
    {
        // A test that ends early can leave the chart open; it has to go before its window name is
        // unregistered and the base fixture is torn down.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        PatientListFixture::TearDown();
    }
};

TEST_F(PatientRefresh, ClosesTheChartChargesAndAssessmentAndReloadsTheList)
{
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C94001B"));
    ASSERT_TRUE(chart);
    // The chart is the parent of both windows. The guarded pointers turn null once a window is
    // deleted, which the checks below rely on.
    QPointer<charges::frmCharge> charge = new charges::frmCharge(chart);
    QPointer<charges::frmCashAssessment> assessment = new charges::frmCashAssessment(chart);
    charge->show();
    assessment->show();
    QWidget stranger; // a window of the same name that is no patient window stays open
    stranger.setObjectName(QStringLiteral("frmCharge"));
    stranger.show();
    // Chart, charges and assessment; the stranger is not counted.
    ASSERT_EQ(foundation::OpenPatientWindows().size(), 3);

    // Added after the list was loaded, so this visit can appear in the grid only if the refresh
    // reloads it.
    Patient(QStringLiteral("PR0002"), QStringLiteral("MAGBANUA"), QStringLiteral("JOSE"));
    Visit(QStringLiteral("C94002B"), QStringLiteral("PR0002"), Now().addSecs(-60));
    registration::RefreshPatientWindows();
    // Delivers pending deleteLater events by hand, as no event loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull());
    EXPECT_TRUE(charge.isNull());
    EXPECT_TRUE(assessment.isNull());
    EXPECT_TRUE(foundation::OpenPatientWindows().isEmpty());
    EXPECT_TRUE(stranger.isVisible());
    EXPECT_GT(RowHolding(*Find<ui::FlexGrid>(*list, "mshflexList"), QStringLiteral("C94002B")), 0);

    // With no list and no window open it does nothing.
    registration::ListState().PatientListWindow.clear();
    // Passes by returning normally with the list pointer cleared.
    registration::RefreshPatientWindows();
}

} // namespace
