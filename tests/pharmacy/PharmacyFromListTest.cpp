// From the ER patient list to a pending request, by the keyboard: Enter on the visit opens the
// chart, F6 opens the medicine request, a line is typed and saved, and the chart's request-status
// tab shows it pending.
#include "PharmacyFixture.h"

#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "chart/RequestStatusTab.h"
#include "foundation/Globals.h"
#include "pharmacy/PharmacyWindows.h"
#include "registration/PatientListFixture.h"
#include "registration/RegisterWindows.h"
#include "suite/components/NurseRequestComponent.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QPointer>

namespace {

class PharmacyFromList : public PharmacyFixture
{
protected:
    void SetUp() override
    {
        PharmacyFixture::SetUp();
        registration::ResetListState();
        registration::RegisterWindows();
        chart::RegisterWindows();
        pharmacy::RegisterWindows();
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        // The demo prints the request form after the save.
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    }

    void TearDown() override
    {
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        registration::ResetListState();
        shell::Siblings().NurseRequests.reset();
        foundation::SetLoggedInEmployee(QString(), QString());
        foundation::SetProgramFolder(QString());
        PharmacyFixture::TearDown();
    }

    // A key pressed where the nurse's focus is in the chart.
    static void KeyInChart(chart::frmFinal& chart, Qt::Key key)
    {
        QApplication::setActiveWindow(chart.window());
        chart.tabSSTab1->setFocus();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && chart.isAncestorOf(focus) ? focus : &chart, key);
    }
};

TEST_F(PharmacyFromList, ANurseRequestsAMedicineAndSeesItPendingInTheChart)
{
    FakeMainWindow main;
    auto* list = qobject_cast<registration::frmSearch*>(ui::CreateWindow(QStringLiteral("frmSearch"), &main));
    ASSERT_NE(list, nullptr);
    main.show();
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("240001B"));
    ASSERT_TRUE(chart);
    box.Clear();

    QStringList shown;
    modal = [&](QDialog* dialog) {
        auto* form = qobject_cast<pharmacy::frmPHEntry*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        shown << form->objectName();
        form->show();
        // Code (the pick list takes its row), dosage code, quantity: the line is complete.
        for (const char* typed : {"M001", "Q8H", "3"})
            Key(*form, QLatin1String(typed));
        form->cmdMedOption_0->setFocus();
        QTest::keyClick(form->cmdMedOption_0, Qt::Key_Space);
        return form->result();
    };
    KeyInChart(*chart, Qt::Key_F6);
    ASSERT_EQ(shown, QStringList{"frmPHEntry"}) << box.Texts().join(u'|').toStdString() << " / "
                                                << asked.join(u',').toStdString();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240001B' "
                                   "AND RevenueID = 'PH' AND ItemID = 'M001' AND Quantity = 3")),
              1);
    EXPECT_EQ(printed.size(), 1); // the request form

    // Back in the chart the request waits in the pending list.
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::RequestStatus);
    auto* pending = chart->requestStatus()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
    ASSERT_NE(pending, nullptr);
    bool found = false;
    for (int r = 1; r < pending->Rows(); ++r)
        found = found || pending->TextMatrix(r, 1) == u"PARACETAMOL 500MG TAB";
    EXPECT_TRUE(found);
    EXPECT_EQ(chart->requestStatus()->Pending(), chart::PendingState::Some);
}

} // namespace
