// The request-status tab inside the chart opened from the patient list: loaded with the
// header, reloaded for another patient, cancelling from the keyboard, view only for
// in-patients when the hospital says so.
#include "ChartFixture.h"

#include "chart/ChartWindows.h"
#include "chart/orders/PendingRequests.h"
#include "chart/orders/RequestStatusTab.h"
#include "registration/ChartHandOver.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using chart::frmFinal;
using chart::PendingState;

// Prepares two emergency visits: the first has two open requests and one processed, the second has
// none. Opening one after the other shows whether rows of the first patient stay behind.
class RequestStatusInChart : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        chart::RegisterWindows();
        Patient(QStringLiteral("RS0001"), QStringLiteral("CAMIA"), QStringLiteral("ROSA"));
        ErVisit(QStringLiteral("R91001B"), QStringLiteral("RS0001"));
        Patient(QStringLiteral("RS0002"), QStringLiteral("DAPDAP"), QStringLiteral("LINO"));
        ErVisit(QStringLiteral("R91002B"), QStringLiteral("RS0002"));
        // A null status makes the request pending and "X" makes it processed, so this visit fills
        // both grids.
        Request("RQ91001", "R91001B", "XR", "CHEST PA", QVariant());
        Request("RQ91002", "R91001B", "LB", "COMPLETE BLOOD COUNT", QVariant());
        Request("RQ91003", "R91001B", "LB", "URINALYSIS", QStringLiteral("X"));
        Rights(QStringLiteral("N1002"), QStringLiteral("|2"));
        // Answers the sign-in dialog in place of a user. The hook reads m_signIn when the dialog
        // opens, so a test may set the signer after the chart is open.
        ui::SetModalHook([this](QDialog*) {
            foundation::G().ValidatedUserID = m_signIn;
            foundation::G().ValidationReason = QStringLiteral("ORDER CHANGED");
            return int(m_signIn.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
    }

    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must not outlive it.
        ui::SetModalHook({});
        // The open chart is kept in the list's shared state, not in the fixture. It is deleted
        // before the base teardown so that it does not live on into the next test.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        ChartFixture::TearDown();
    }

    // Writes one request row. Station, quantity and date are fixed, so a test names only what it
    // cares about: number, visit, department, exam and status.
    void Request(const char* number, const char* idNum, const char* dept, const char* name, const QVariant& status)
    {
        rows::Row(QStringLiteral("STATION..tbNurseCommunicationFile"))
            .Set(QStringLiteral("RequestNum"), QString::fromLatin1(number))
            .Set(QStringLiteral("IDNum"), QString::fromLatin1(idNum))
            .Set(QStringLiteral("RevenueID"), QString::fromLatin1(dept))
            .Set(QStringLiteral("Description"), QString::fromLatin1(name))
            .Set(QStringLiteral("Quantity"), QStringLiteral("1"))
            .Set(QStringLiteral("StationID"), QStringLiteral("ER"))
            .Set(QStringLiteral("Requestdate"), QDateTime(QDate(2024, 5, 10), QTime(14, 0, 0)))
            .Set(QStringLiteral("RecordStatus"), status)
            .Insert(db.Conn());
    }

    // Opens the chart on its send page, as the patient list does. The result is null when the
    // window is not a frmFinal, so callers assert on it first.
    frmFinal* OpenChart(const QString& hosp, const QString& idNum)
    {
        registration::ChartRequest request{hosp, idNum, frmFinal::SendRequests, std::nullopt};
        auto* chart = qobject_cast<frmFinal*>(registration::OpenChart(nullptr, request));
        // Runs the pending timer step at once, so the chart is ready on return without the test
        // having to wait for the event loop.
        if (chart && chart->Timer1->isActive())
            chart->Timer1_Timer();
        return chart;
    }

    // Index 1 is the pending grid; index 0 holds the processed requests.
    static ui::FlexGrid& Pending(frmFinal& chart)
    {
        return *chart.requestStatus()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
    }

    // Who signs in at the next dialog. Left empty, the sign-in counts as cancelled.
    QString m_signIn;
};

TEST_F(RequestStatusInChart, OpensWithTheVisitsRequestsAndReloadsForTheNextPatient)
{
    frmFinal* chart = OpenChart(QStringLiteral("RS0001"), QStringLiteral("R91001B"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    chart::RequestStatusTab& tab = *chart->requestStatus();
    EXPECT_EQ(tab.Pending(), PendingState::Some);
    ui::FlexGrid& pending = Pending(*chart);
    // The header and the two open requests. The processed URINALYSIS is not counted here but shows
    // in the other grid.
    EXPECT_EQ(pending.Rows(), 3);
    // Column 12 holds the request number.
    EXPECT_EQ(pending.TextMatrix(1, 12), QStringLiteral("RQ91001"));
    auto* processed = tab.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_0"));
    EXPECT_EQ(processed->TextMatrix(1, 1), QStringLiteral("URINALYSIS"));

    frmFinal* again = OpenChart(QStringLiteral("RS0002"), QStringLiteral("R91002B"));
    ASSERT_NE(again, nullptr);
    chart::RequestStatusTab& next = *again->requestStatus();
    EXPECT_EQ(next.Pending(), PendingState::None);
    // An empty list still has two rows, the header and a blank one. The row count alone therefore
    // does not prove that it is empty, and the next line checks the text.
    EXPECT_EQ(Pending(*again).Rows(), 2);
    EXPECT_EQ(Pending(*again).TextMatrix(1, 1), QString());
    EXPECT_EQ(next.IDNum(), QStringLiteral("R91002B"));
}

TEST_F(RequestStatusInChart, ANurseCancelsARequestWithTheKeyboard)
{
    frmFinal* chart = OpenChart(QStringLiteral("RS0001"), QStringLiteral("R91001B"));
    ASSERT_NE(chart, nullptr);
    // The page has to be in front first, because a grid on a hidden page does not get the keyboard
    // focus.
    chart->tabSSTab1->setCurrentIndex(frmFinal::RequestStatus);
    ui::FlexGrid& pending = Pending(*chart);
    pending.setFocus();
    pending.SetRow(1);
    m_signIn = QStringLiteral("N1002");
    QTest::keyClick(&pending, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Are you sure you want to cancel CHEST PA?")});
    const db::Recordset rs = db.Own().open(QStringLiteral(
        "SELECT RecordStatus, RevokeBy, RevokeReason FROM STATION..tbNurseCommunicationFile WHERE RequestNum = 'RQ91001'"));
    // Three columns in one comparison: "R", "N1002" and "ORDER CHANGED" join to the text on the
    // right.
    EXPECT_EQ(rs.Text(0) + rs.Text(1) + rs.Text(2), QStringLiteral("RN1002ORDER CHANGED"));
    EXPECT_EQ(pending.Rows(), 2); // reloaded: only the laboratory request is left
    EXPECT_EQ(pending.TextMatrix(1, 1), QStringLiteral("COMPLETE BLOOD COUNT"));
}

TEST_F(RequestStatusInChart, AnInPatientsChartInViewOnlyCancelsNothing)
{
    // Both settings are written before the chart opens, so the tab is built and loaded under them.
    Setting(QStringLiteral("ERInpatientViewOnly"), QStringLiteral("1"));
    Setting(QStringLiteral("ERMultiRevokePending"), QStringLiteral("1"));
    Patient(QStringLiteral("RS0003"), QStringLiteral("EBONY"), QStringLiteral("MAR"));
    InPatient(QStringLiteral("R91003"), QStringLiteral("RS0003"));
    // Gives the in-patient one open request. View only must still show it, so the state is Some
    // while the grid is disabled.
    Request("RQ91004", "R91003", "XR", "SKULL AP", QVariant());
    frmFinal* chart = OpenChart(QStringLiteral("RS0003"), QStringLiteral("R91003"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->requestStatus()->Pending(), PendingState::Some);
    EXPECT_FALSE(Pending(*chart).isEnabled());
    EXPECT_FALSE(chart->requestStatus()->findChild<QPushButton*>(QStringLiteral("cmdRevoke"))->isVisible());
}

} // namespace
