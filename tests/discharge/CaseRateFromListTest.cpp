// From the patient list to the case-rate order with the keyboard alone.
#include "CaseRateFixture.h"
#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmHBPSCaseRate.h"
#include "discharge/frmPHICRVS.h"
#include "discharge/FinalDescriptionDialogs.h"
#include "registration/PatientListFixture.h"
#include "registration/RegisterWindows.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/SiblingComponents.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using discharge::frmHBPSCaseRate;

class CaseRateFromList : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        discharge::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("N1"), QStringLiteral("NURSE, ONE"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                               "('N1', '|6')"));
        Setting(QStringLiteral("EnableDischargeOrderOPD"), QStringLiteral("1"));
        Setting(QStringLiteral("HBPSSearchRVS"), QStringLiteral("1"));
        foundation::G().NursingCaseRateDischargeOrder = true;
        foundation::G().HospitalICDDischarge = true;
        casefixture::PhilHealthTables(db);
        suite::RegisterSiblingComponents();
        shell::Siblings().ICDSearch =
            components::CreateSiblingObject(QString::fromLatin1(components::ICDCodeSearchProgId));
        dynamic_cast<components::ICDCodeSearch&>(*shell::Siblings().ICDSearch).SetActiveConnection(db.Conn());
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        Patient(QStringLiteral("PH0001"), QStringLiteral("MANALO"), QStringLiteral("ROSA"));
        Visit(QStringLiteral("C95001B"), QStringLiteral("PH0001"), Now().addSecs(-26 * 3600));
    }
    void TearDown() override
    {
        ui::SetModalHook({});
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        shell::Siblings().ICDSearch.reset();
        shell::Siblings().NurseRequests.reset();
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        ui::UnregisterWindow(QStringLiteral("frmHBPSCaseRate"));
        foundation::SetLoggedInEmployee(QString(), QString());
        PatientListFixture::TearDown();
    }
};

void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(to ? to : QApplication::focusWidget(), key, modifiers);
}

// Picks the menu entry `downs` places down in the row menu once it is open.
void PickFromMenu(int downs)
{
    QTimer::singleShot(0, [downs] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

TEST_F(CaseRateFromList, NurseCodesTheOrderWithTheKeyboard)
{
    FakeMainWindow main;
    auto* list = qobject_cast<registration::frmSearch*>(ui::CreateWindow(QStringLiteral("frmSearch"), &main));
    main.show();
    ASSERT_NE(list, nullptr);
    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("C95001B"));
    ASSERT_NE(chart, nullptr);

    bool coded = false;
    ui::SetModalHook([&](QDialog* d) -> int {
        if (auto* dialog = qobject_cast<discharge::frmSpecificDiagnosis*>(d)) {
            dialog->show();
            Key(dialog->flxDiagnoses, Qt::Key_Down);   // the second possible description
            Key(dialog->flxDiagnoses, Qt::Key_Return); // taken into the final box
            Key(dialog->cmdOk, Qt::Key_Space);
            return dialog->result();
        }
        if (auto* picker = qobject_cast<discharge::frmPHICRVS*>(d)) {
            picker->show();
            picker->mshflexEntry->setFocus();
            Key(picker->mshflexEntry, Qt::Key_Return);
            return picker->result();
        }
        if (d->objectName() == u"frmCustomMessage") {
            ADD_FAILURE() << "unexpected message";
            return int(QDialog::Accepted);
        }
        auto* order = qobject_cast<frmHBPSCaseRate*>(d);
        if (!order)
            return int(QDialog::Rejected);
        order->show();
        order->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(order));
        // The new order: today's date, the order time from the server when saved.
        EXPECT_EQ(order->IdNum(), "C95001B");
        EXPECT_EQ(order->dtpOrder->date(), Now().date());
        EXPECT_TRUE(order->lblAuto->isVisible());
        EXPECT_TRUE(order->Command1[1]->isEnabled());

        ui::FlexGrid* grid = order->mshflxICD;
        grid->setFocus(); // tabbed to
        Key(grid, Qt::Key_Return);
        QTest::keyClicks(order->txtDiagEntry, "j18.9");
        Key(order->txtDiagEntry, Qt::Key_Return);
        Key(grid, Qt::Key_Down);
        Key(grid, Qt::Key_Left); // from the description back to the ICD code
        Key(grid, Qt::Key_Left);
        Key(grid, Qt::Key_Return);
        QTest::keyClicks(order->txtDiagEntry, "s61.9");
        Key(order->txtDiagEntry, Qt::Key_Return);
        Key(grid, Qt::Key_Down);
        Key(grid, Qt::Key_Left); // from the description back to the RVS code
        Key(grid, Qt::Key_Return);
        QTest::keyClicks(order->txtDiagEntry, "repair");
        Key(order->txtDiagEntry, Qt::Key_Return);

        Key(grid, Qt::Key_Up);
        Key(grid, Qt::Key_Up);
        PickFromMenu(1); // "PHIC First Case Rate"
        Key(grid, Qt::Key_Menu);
        Key(grid, Qt::Key_Down);
        PickFromMenu(2); // "PHIC Second Case Rate"
        Key(grid, Qt::Key_F10, Qt::ShiftModifier);

        EXPECT_EQ(grid->TextMatrix(1, discharge::kDxIcd), "J18.9");
        EXPECT_EQ(grid->TextMatrix(1, discharge::kDxDescription), "COMMUNITY-ACQUIRED PNEUMONIA");
        EXPECT_EQ(grid->TextMatrix(2, discharge::kDxPackage), "WOUND REPAIR");
        EXPECT_EQ(grid->TextMatrix(3, discharge::kDxRvs), "12001");
        EXPECT_EQ(order->Diagnoses().Tag(1), discharge::CaseTag::First);
        EXPECT_EQ(order->Diagnoses().Tag(2), discharge::CaseTag::Second);
        EXPECT_EQ(order->lblHF->text(), "17,500");
        EXPECT_EQ(order->lblPF->text(), "7,500");
        coded = true;
        Key(order->Command1[2], Qt::Key_Space); // Close
        return int(QDialog::Rejected);
    });
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    if (!chart->isAncestorOf(QApplication::focusWidget()))
        chart->txtID->setFocus(); // the chart as it opens in front of the list
    QWidget* focus = QApplication::focusWidget();
    Key(focus && chart->isAncestorOf(focus) ? focus : chart, Qt::Key_F9);
    EXPECT_TRUE(coded);
    // Only Close asked, whether to leave the order.
    EXPECT_EQ(box.Texts().filter(QStringLiteral("Are you sure you want to leave this form?")), box.Texts());
    EXPECT_FALSE(box.Texts().isEmpty());
}

} // namespace
