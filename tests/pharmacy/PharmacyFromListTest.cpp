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
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmReturn.h"
#include "registration/PatientListFixture.h"
#include "registration/RegisterWindows.h"
#include "shell/reports/PrintedPage.h"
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

// The request forms print the chart's Account box: the company of a charge account, "PERSONAL"
// for a patient's own; never the account's code or the hospital number. The medicine and supply
// forms of the save, and the reprint from the pharmacy menu, each read on the printed page.
TEST_F(PharmacyFromList, RequestFormsPrintTheAccountTheChartShows)
{
    struct Case
    {
        const char* name;
        const char* visit;
        Qt::Key key; // F6 medicines, F7 supplies; none: the reprint
        QStringList typed;
        QString account; // as the visit's account reads in the company records
    };
    const QString company = db.Own()
                                .open(QStringLiteral("SELECT c.Company FROM PATIENT_DATA..tbOutPatient v JOIN "
                                                     "BUILD_FILE..tbCoCompany c ON c.AccountNum = v.AccountNum "
                                                     "WHERE v.IDNum = '240002B'"))
                                .Value(0)
                                .toString();
    ASSERT_EQ(company, QStringLiteral("MAHARLIKA HEALTH CARE INC."));
    const Case cases[] = {
        {"medicines, company account", "240002B", Qt::Key_F6, {"M001", "Q8H", "3"}, company},
        {"supplies, company account", "240002B", Qt::Key_F7, {"S002", "2", "FOR SUTURING", "Y"}, company},
        {"reprint, company account", "240002B", Qt::Key_unknown, {}, company},
        {"medicines, personal account", "240001B", Qt::Key_F6, {"M001", "Q8H", "3"}, QStringLiteral("PERSONAL")},
    };
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<shell::ShownReport> forms;
        shell::SetShowReportHook([&](const shell::ShownReport& shown) { forms << shown; });
        QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QLatin1String(c.visit));
        ASSERT_TRUE(chart);
        box.Clear();
        pickCode.clear();
        modal = [&](QDialog* dialog) {
            dialog->show();
            if (auto* menu = qobject_cast<pharmacy::frmPharmacyRequest*>(dialog)) {
                menu->cmdRequest_4->setFocus();
                QTest::keyClick(menu->cmdRequest_4, Qt::Key_Space);
                return int(QDialog::Accepted);
            }
            if (auto* reprint = qobject_cast<pharmacy::frmRequestReprint*>(dialog)) {
                reprint->mshPerTransaction->setFocus();
                reprint->mshPerTransaction->SetRow(1);
                QTest::keyClick(reprint->mshPerTransaction, Qt::Key_Space);
                reprint->cmdPrint->setFocus();
                QTest::keyClick(reprint->cmdPrint, Qt::Key_Space);
                return int(QDialog::Accepted);
            }
            auto* form = qobject_cast<pharmacy::frmPHEntry*>(dialog);
            if (!form)
                return int(QDialog::Rejected);
            for (const QString& typed : c.typed)
                Key(*form, typed);
            form->cmdMedOption_0->setFocus();
            QTest::keyClick(form->cmdMedOption_0, Qt::Key_Space);
            return form->result();
        };
        if (c.key == Qt::Key_unknown) {
            chart->cmdNextPatient[1]->setFocus();
            QTest::keyClick(chart->cmdNextPatient[1], Qt::Key_Space);
        } else {
            KeyInChart(*chart, c.key);
        }
        ASSERT_EQ(forms.size(), 1) << box.Texts().join(u'|').toStdString() << " / " << asked.join(u',').toStdString();
        // The chart's box says the same as the company records.
        EXPECT_EQ(chart->txtAccount->text(), c.account);
        const QStringList page = PrintedLines(*forms.at(0).document);
        const QString header = page.filter(QStringLiteral("Account:")).value(0);
        EXPECT_TRUE(header.contains(QStringLiteral("Account: ") + c.account + QStringLiteral("   Room:")))
            << header.toStdString();
        delete chart;
        registration::ListState().ChartWindow = nullptr;
    }
}

} // namespace
