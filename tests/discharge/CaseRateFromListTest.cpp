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
#include "chart/TestCodeSearch.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/SiblingComponents.h"
#include "ui/WindowRegistry.h"
#include "support/Awaited.h"
#include "support/Overlaps.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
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
    // The patient list in the main window, Enter on the PhilHealth visit: its chart.
    chart::frmFinal* ChartFromList(FakeMainWindow& main)
    {
        auto* list = ListInMainWindow(main);
        return list ? EnterOnVisit(*list, QStringLiteral("C95001B")) : nullptr;
    }
};

void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(to ? to : QApplication::focusWidget(), key, modifiers);
}

// F9 in the chart, where the focus is (the chart as it opens in front of the list).
void PressF9(chart::frmFinal* chart)
{
    if (!chart->isAncestorOf(QApplication::focusWidget()))
        chart->txtID->setFocus();
    QWidget* focus = QApplication::focusWidget();
    Key(focus && chart->isAncestorOf(focus) ? focus : chart, Qt::Key_F9);
}

// Picks the menu entry `downs` places down in the row menu once it is open.
void PickFromMenu(int downs)
{
    awaited::WhenMenuOpen([downs](QMenu& menu) {
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
}

TEST_F(CaseRateFromList, NurseCodesTheOrderWithTheKeyboard)
{
    FakeMainWindow main;
    chart::frmFinal* chart = ChartFromList(main);
    ASSERT_NE(chart, nullptr);

    bool coded = false;
    ui::SetModalHook([&](QDialog* d) -> int {
        if (auto* dialog = qobject_cast<discharge::frmSpecificDiagnosis*>(d)) {
            dialog->show();
            Key(dialog->flxDiagnoses, Qt::Key_Down);   // onto the first possible description
            Key(dialog->flxDiagnoses, Qt::Key_Down);   // the second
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
        EXPECT_TRUE(QTest::qWaitForWindowActive(order, awaited::kBoundMs));
        // The new order: today's date, the order time from the server when saved.
        EXPECT_EQ(order->IdNum(), "C95001B");
        EXPECT_EQ(order->dtpOrder->date(), Now().date());
        EXPECT_TRUE(order->lblAuto->isVisible());
        EXPECT_TRUE(order->Command1[1]->isEnabled());

        // The keys start in the diagnosis grid; Tab walks the frames as they read, the fee grids
        // and the remarks before the buttons, and comes round to the grid.
        ui::FlexGrid* grid = order->mshflxICD;
        EXPECT_EQ(order->focusWidget(), grid);
        QStringList walk;
        for (int i = 0; i < 40 && (walk.isEmpty() || order->focusWidget() != grid); ++i) {
            walk << order->focusWidget()->objectName();
            Key(order->focusWidget(), Qt::Key_Tab);
        }
        const auto at = [&walk](const char* name) { return walk.indexOf(QString::fromLatin1(name)); };
        EXPECT_EQ(at("mshflxICD"), 0) << walk.join(u' ').toStdString();
        EXPECT_TRUE(at("mshflxICD") < at("flxCaseRate1Dr") && at("flxCaseRate1Dr") < at("mshflxPF") &&
                    at("mshflxPF") < at("txtRemarks") && at("txtRemarks") < at("Command1_1") &&
                    at("Command1_1") < at("Command1_2"))
            << walk.join(u' ').toStdString();
        EXPECT_EQ(order->focusWidget(), grid) << walk.join(u' ').toStdString();
        Key(grid, Qt::Key_Return);
        QTest::keyClicks(order->txtDiagEntry, "j18.9");
        Key(order->txtDiagEntry, Qt::Key_Return);
        // The code taken, the keys are back in the grid (not on the next control, Reset).
        EXPECT_EQ(order->focusWidget(), grid);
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
        // The RVS picker closed: the order takes the front back before her next key (a menu
        // opened before that would close as the order becomes active).
        EXPECT_TRUE(awaited::TakesTheFront(*order));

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
        // The legends, the totals' captions and their amounts each read whole.
        QCoreApplication::processEvents();
        EXPECT_EQ(CaptionsLaidOver(*order), QStringList());
        coded = true;
        Key(order->Command1[2], Qt::Key_Space); // Close
        return int(QDialog::Rejected);
    });
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    PressF9(chart);
    EXPECT_TRUE(coded);
    // Only Close asked, whether to leave the order.
    EXPECT_EQ(box.Texts().filter(QStringLiteral("Are you sure you want to leave this form?")), box.Texts());
    EXPECT_FALSE(box.Texts().isEmpty());
}

// Tab from the control that has the focus until `target` has it; false when the Tab chain of the
// window never reaches it.
bool TabTo(QWidget* target)
{
    QWidget* window = target->window();
    for (int i = 0; i < 300; ++i) {
        QWidget* focus = window->focusWidget();
        if (focus == target)
            return true;
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    return window->focusWidget() == target;
}

// The whole order by keys alone: coded, the fee typed into the fee grid, saved; opened again, the
// checklist ticked and sent; opened once more, sent ("F"): Save and Send disabled, Revoke enabled,
// and revoked.
TEST_F(CaseRateFromList, NurseSavesSendsReopensAndRevokesTheOrderWithTheKeyboard)
{
    TestCodeSearch doctors(db.Conn());
    foundation::G().HospitalBillingChecklistEntry = true;
    foundation::G().NursingDischargeOrderSaveButton = true; // as on the demo
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                           "('D1', 'SANTOS', 'ANA', 'M')"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemNo, Description, Status) VALUES "
                           "(1, 'MDR', '1'), (4, 'CONTRIBUTION', '1')"));
    FakeMainWindow main;
    chart::frmFinal* chart = ChartFromList(main);
    ASSERT_NE(chart, nullptr);

    int opening = 0;
    QStringList dialogs;
    QStringList unreached;
    auto reach = [&unreached](QWidget* control) {
        if (!TabTo(control))
            unreached << control->objectName();
        return control->window()->focusWidget() == control;
    };
    ui::SetModalHook([&](QDialog* d) -> int {
        dialogs << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            // The sign-in: the user and the code typed (checking the code is not this test's).
            d->show();
            auto* user = d->findChild<QLineEdit*>(QStringLiteral("txtUserID"));
            auto* code = d->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
            QTest::keyClicks(user, QStringLiteral("N1"));
            QTest::keyClicks(code, QStringLiteral("x"));
            if (auto* remarks = d->findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks")))
                QTest::keyClicks(remarks, QStringLiteral("WRONG PATIENT"));
            foundation::G().ValidatedUserID = QStringLiteral("N1"); // the access check is not this test's
            foundation::G().ValidationReason = QStringLiteral("WRONG PATIENT");
            return int(QDialog::Accepted);
        }
        if (d->objectName() == u"frmCustomMessage")
            return int(QDialog::Accepted);
        auto* order = qobject_cast<frmHBPSCaseRate*>(d);
        if (!order)
            return int(QDialog::Rejected);
        ++opening;
        order->show();
        order->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(order, awaited::kBoundMs));
        if (opening == 1) {
            // Coded: the ICD grid, Enter, the code, Enter.
            ui::FlexGrid* grid = order->mshflxICD;
            if (reach(grid))
                Key(grid, Qt::Key_Return);
            QTest::keyClicks(order->txtDiagEntry, "j18.9");
            Key(order->txtDiagEntry, Qt::Key_Return);
            // The fee: Tab to the fee grid, Enter on the doctor's cell, the code, Enter; the fee, Enter.
            if (reach(order->mshflxPF)) {
                Key(order->mshflxPF, Qt::Key_Home, Qt::ControlModifier); // the first doctor's code
                Key(order->mshflxPF, Qt::Key_Return);
                EXPECT_TRUE(order->txtEntry->isVisible());
                QTest::keyClicks(order->txtEntry, "d1");
                Key(order->txtEntry, Qt::Key_Return);
                QTest::keyClicks(order->txtEntry, "4500");
                Key(order->txtEntry, Qt::Key_Return);
            }
            EXPECT_EQ(order->mshflxPF->TextMatrix(1, 1), "SANTOS, ANA M");
            EXPECT_EQ(order->mshflxPF->TextMatrix(1, 2), "4,500");
            // Shift+Tab leaves the entry box (and its grid) backwards as Tab does forwards.
            EXPECT_EQ(order->focusWidget(), order->txtEntry);
            Key(order->txtEntry, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_FALSE(order->focusWidget() == order->txtEntry || order->focusWidget() == order->mshflxPF);
            // Saved: Tab to Save, the space bar (its access key is not matched in these headless
            // runs, where the order is not the application's active window).
            if (reach(order->Command1[0]))
                Key(order->Command1[0], Qt::Key_Space);
        } else if (opening == 2) {
            EXPECT_EQ(order->NoticeStatus(), "S");
            EXPECT_TRUE(order->Command1[1]->isEnabled());
            EXPECT_EQ(order->mshflxPF->TextMatrix(1, 1), "SANTOS, ANA M");
            // The checklist (stored with the send): Tab to it, the space bar twice on its first
            // item, pending then done.
            if (reach(order->mshFlexCheckList)) {
                Key(order->mshFlexCheckList, Qt::Key_Home, Qt::ControlModifier);
                Key(order->mshFlexCheckList, Qt::Key_Space);
                Key(order->mshFlexCheckList, Qt::Key_Space);
                // One Tab leaves the checklist, not its next cell.
                Key(order->mshFlexCheckList, Qt::Key_Tab);
                EXPECT_NE(order->focusWidget(), order->mshFlexCheckList);
            }
            if (reach(order->Command1[1]))
                Key(order->Command1[1], Qt::Key_Space);
        } else {
            // Sent: only a revoke is left.
            EXPECT_EQ(order->NoticeStatus(), "F");
            EXPECT_FALSE(order->Command1[0]->isEnabled());
            EXPECT_FALSE(order->Command1[1]->isEnabled());
            EXPECT_TRUE(order->cmdRevoke->isEnabled());
            if (reach(order->cmdRevoke))
                Key(order->cmdRevoke, Qt::Key_Space);
        }
        if (order->isVisible()) {
            ADD_FAILURE() << "the order stayed open at opening " << opening;
            return int(QDialog::Rejected);
        }
        return order->result();
    });
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    auto one = [this](const char* sql) { return db.Own().open(QString::fromLatin1(sql)).Text(0); };
    auto f9 = [chart] { PressF9(chart); };
    f9();
    ASSERT_EQ(opening, 1);
    EXPECT_EQ(one("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice WHERE IDNUM = 'C95001B'"), "S");
    EXPECT_EQ(one("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE IDNum = 'C95001B' AND DoctorID = 'D1' "
                  "AND PF = 4500"),
              "1");
    f9();
    ASSERT_EQ(opening, 2);
    EXPECT_EQ(one("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice WHERE IDNUM = 'C95001B'"), "F");
    EXPECT_EQ(one("SELECT COUNT(*) FROM STATION..tbNurse_BillingCheckList WHERE IDNum = 'C95001B'"), "1");
    f9();
    ASSERT_EQ(opening, 3);
    EXPECT_EQ(one("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNUM = 'C95001B'"), "0");
    EXPECT_EQ(one("SELECT Reason FROM BILLING..tbBillRevokedHBPS WHERE IDNum = 'C95001B'"), "WRONG PATIENT");
    EXPECT_EQ(unreached, QStringList());
    EXPECT_FALSE(dialogs.contains(QStringLiteral("frmFirstAdministrator")));
}

// The final description of a code with two: the list opens with none lit, and Enter on it takes
// none, however often; OK then asks for a description and keeps the keys on the list. The
// description the nurse moves onto and takes is the one the saved order stores.
TEST_F(CaseRateFromList, EnterOnTheDescriptionsAsTheyOpenTakesNone)
{
    foundation::G().NursingDischargeOrderSaveButton = true; // as on the demo
    FakeMainWindow main;
    chart::frmFinal* chart = ChartFromList(main);
    ASSERT_NE(chart, nullptr);

    bool described = false;
    ui::SetModalHook([&](QDialog* d) -> int {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1"); // the access check is not this test's
            return int(QDialog::Accepted);
        }
        if (auto* dialog = qobject_cast<discharge::frmSpecificDiagnosis*>(d)) {
            dialog->show();
            EXPECT_EQ(dialog->focusWidget(), dialog->flxDiagnoses);
            for (int i = 0; i < 3; ++i)
                Key(dialog->flxDiagnoses, Qt::Key_Return);
            EXPECT_EQ(dialog->txtFinal->text(), "");
            EXPECT_EQ(dialog->focusWidget(), dialog->flxDiagnoses);
            box.Clear();
            Key(dialog->cmdOk, Qt::Key_Space);
            EXPECT_EQ(box.Texts(), QStringList{"Please provide description of final diagnosis."});
            EXPECT_FALSE(dialog->Accepted());
            EXPECT_EQ(dialog->focusWidget(), dialog->flxDiagnoses);
            Key(dialog->flxDiagnoses, Qt::Key_Down); // onto the first description
            Key(dialog->flxDiagnoses, Qt::Key_Down); // the second, hers
            Key(dialog->flxDiagnoses, Qt::Key_Return);
            EXPECT_EQ(dialog->txtFinal->text(), "COMMUNITY-ACQUIRED PNEUMONIA");
            Key(dialog->cmdOk, Qt::Key_Space);
            described = dialog->Accepted();
            return dialog->result();
        }
        auto* order = qobject_cast<frmHBPSCaseRate*>(d);
        if (!order)
            return int(QDialog::Rejected);
        order->show();
        order->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(order, awaited::kBoundMs));
        ui::FlexGrid* grid = order->mshflxICD;
        EXPECT_EQ(order->focusWidget(), grid);
        Key(grid, Qt::Key_Return);
        QTest::keyClicks(order->txtDiagEntry, "j18.9");
        Key(order->txtDiagEntry, Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, discharge::kDxDescription), "COMMUNITY-ACQUIRED PNEUMONIA");
        if (TabTo(order->Command1[0]))
            Key(order->Command1[0], Qt::Key_Space); // Save
        return order->result();
    });
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    PressF9(chart);
    EXPECT_TRUE(described);
    EXPECT_EQ(db.Own()
                  .open(QStringLiteral("SELECT FinalDiagnosis FROM STATION..tbNurseDischargeNotice WHERE IDNUM = "
                                       "'C95001B'"))
                  .Text(0),
              "COMMUNITY-ACQUIRED PNEUMONIA");
}

} // namespace
