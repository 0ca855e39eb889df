// From the ER patient list to a pending request, by the keyboard: Enter on the visit opens the
// chart, F6 opens the medicine request, a line is typed and saved, and the chart's request-status
// tab shows it pending.
#include "ReturnFixture.h"

#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "chart/orders/RequestStatusTab.h"
#include "foundation/Globals.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmReturn.h"
#include "registration/PatientListFixture.h"
#include "registration/RegisterWindows.h"
#include "suite/components/NurseRequestComponent.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QPointer>

namespace {

class PharmacyFromList : public ReturnFixture
{
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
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
        ReturnFixture::TearDown();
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
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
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

// The README's returns: a visit with a charge account (VILLANUEVA) reaches "Post Returned
// Medicines" from the chart's Pharmacy button, lists what was issued to it, and posts the return
// by the keys; the cash-basis visit of DELA PAZ has the button greyed with its reason.
TEST_F(PharmacyFromList, TheReadmeReturnIsPostedOnAChargeVisitByTheKeys)
{
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    QPointer<chart::frmFinal> cash = EnterOnVisit(*list, QStringLiteral("240001B"));
    ASSERT_TRUE(cash);
    EXPECT_FALSE(cash->cmdNextPatient[1]->isEnabled());
    EXPECT_FALSE(cash->cmdNextPatient[1]->toolTip().isEmpty());
    delete cash;
    registration::ListState().ChartWindow = nullptr;

    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    QPushButton* pharmacyButton = chart->cmdNextPatient[1];
    ASSERT_TRUE(pharmacyButton->isEnabled());
    box.Clear();
    pickCode = QStringLiteral("M003");
    QStringList shown;
    modal = [&](QDialog* dialog) {
        shown << dialog->objectName();
        dialog->show();
        if (auto* menu = qobject_cast<pharmacy::frmPharmacyRequest*>(dialog)) {
            EXPECT_EQ(menu->cmdRequest_3->text(), "Post Returned Medicines");
            menu->cmdRequest_3->setFocus();
            QTest::keyClick(menu->cmdRequest_3, Qt::Key_Space);
            return int(QDialog::Accepted);
        }
        auto* form = qobject_cast<pharmacy::frmReturn*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        QTest::keyClick(form->txtEntry, Qt::Key_Return); // the items issued to the visit
        EXPECT_EQ(form->flexMSEntry->TextMatrix(1, pharmacy::frmReturn::ColCode), "M003");
        QTest::keyClicks(form->txtEntry, QStringLiteral("1"));
        QTest::keyClick(form->txtEntry, Qt::Key_Return);
        form->cmdPrintSave->setFocus();
        QTest::keyClick(form->cmdPrintSave, Qt::Key_Space);
        return int(QDialog::Accepted);
    };
    pharmacyButton->setFocus();
    QTest::keyClick(pharmacyButton, Qt::Key_Space);
    EXPECT_EQ(shown, (QStringList{"frmPharmacyRequest", "frmReturn"})) << asked.join(u',').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IdNum = '240002B' AND "
                                   "ItemID = 'M003' AND Quantity = -1 AND RefNum = 'C0995T'")),
              1)
        << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Reprint Credit Memo Slip"))) << printed.join(u'|').toStdString();
}

} // namespace
