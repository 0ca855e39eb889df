// The request menu: its buttons by the settings, its gates and the window it opens; the chart's
// Pharmacy and Central Supply buttons once the windows are in the program.
#include "PharmacyFixture.h"

#include "chart/ChartActions.h"
#include "pharmacy/PharmacyWindows.h"
#include "shell/CommandAvailability.h"
#include "support/Awaited.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using pharmacy::frmPharmacyRequest;

// Looks at which window a menu button leads to, not at what that window does: opened collects the
// object names in order.
class RequestMenu : public PharmacyFixture
{
protected:
    // The base SetUp must run first, because it resets the globals and installs the hook that
    // calls modal.
    void SetUp() override
    {
        PharmacyFixture::SetUp();
        pharmacy::RegisterWindows();
        // The request windows record that they were shown, and close.
        modal = [this](QDialog* dialog) {
            opened << dialog->objectName();
            return int(QDialog::Rejected);
        };
    }
    // The revenue code makes this the pharmacy ("PH") or the supplies ("CS") menu, and it must be
    // handed over before show. The hospital number stays 10001 whichever visit is given. Messages
    // from opening are cleared, so box holds only what the buttons raise.
    std::unique_ptr<frmPharmacyRequest> Menu(const QString& revenue, const QString& idNum = QStringLiteral("240001B"))
    {
        auto menu = std::make_unique<frmPharmacyRequest>();
        chart::ChartHandOver h = HandOver(idNum, QStringLiteral("10001"));
        h.revenueCode = revenue;
        menu->TakeChartHandOver(h);
        menu->show();
        box.Clear();
        return menu;
    }
    QStringList opened;
};

TEST_F(RequestMenu, TheSettingsChooseThePharmacyWindow)
{
    // Dosage outranks routing: with both settings on, the window with dosage opens, and routing
    // decides only while dosage is "0".
    const struct
    {
        const char* dosage;
        const char* route;
        const char* window;
    } cases[] = {{"0", "0", "frmPHEntry"},
                 {"1", "0", "frmPHEntrywithDosage"},
                 {"0", "1", "frmPHEntrywithRouting"},
                 {"1", "1", "frmPHEntrywithDosage"}};
    for (const auto& c : cases) {
        Setting(QStringLiteral("NurseShowDosage"), QString::fromLatin1(c.dosage));
        Setting(QStringLiteral("NurseShowRoute"), QString::fromLatin1(c.route));
        auto menu = Menu(QStringLiteral("PH"));
        // The list grows over the cases, so it is emptied before each click; otherwise the second
        // case would still hold "frmPHEntry".
        opened.clear();
        menu->cmdRequest_1->click();
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.window)}) << box.Texts().join(u'|').toStdString();
    }
}

// By the keys alone: Tab walks the buttons from the top down as they stand, Enter presses the one
// it reached.
TEST_F(RequestMenu, TabWalksTheButtonsTopDownAndEnterPressesOne)
{
    // With this flag off the return button is disabled, and Qt's Tab order passes over disabled
    // buttons, so the expected walk would not hold.
    Hospital(QStringLiteral("IsAllowPostReturnMedicinesInER"), 1);
    const struct
    {
        int print;
        QStringList order;
    } cases[] = {{0, {"Request Entry", "Post Returned Medicines", "Close"}},
                 {1, {"Request Entry", "Post Returned Medicines", "Reprint Request Forms", "Close"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.print);
        Nursing(QStringLiteral("PrintPHCSRequest"), c.print);
        auto menu = Menu(QStringLiteral("PH"));
        menu->activateWindow();
        // QApplication::focusWidget gives null while no window of the program is active, so the
        // walk has to wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get(), awaited::kBoundMs));
        menu->cmdRequest_1->setFocus();
        QStringList walked;
        // Each round notes the focused button and then tabs on, so the order is read from the real
        // focus chain. With print 0 that is three notes and three Tabs; where the last Tab lands
        // is not checked.
        for (qsizetype i = 0; i < c.order.size(); ++i) {
            auto* at = qobject_cast<QPushButton*>(QApplication::focusWidget());
            ASSERT_NE(at, nullptr);
            walked << at->text();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        EXPECT_EQ(walked, c.order);
        // Enter on "Post Returned Medicines" opens the return window.
        menu->cmdRequest_3->setFocus();
        opened.clear();
        QTest::keyClick(menu->cmdRequest_3, Qt::Key_Return);
        EXPECT_EQ(opened, QStringList{"frmReturn"}) << box.Texts().join(u'|').toStdString();
    }
}

TEST_F(RequestMenu, SuppliesMenuRunsTheCentralSupplyGateAndOpensTheSupplyWindow)
{
    auto menu = Menu(QStringLiteral("CS"));
    EXPECT_EQ(menu->lblPharmacy->text(), "Supplies Menu");
    EXPECT_EQ(menu->cmdRequest_3->text(), "Post Returned Supplies");
    menu->cmdRequest_1->click();
    EXPECT_EQ(opened, QStringList{"frmCSREntry"});
    // A visit cleared by the pharmacy gets no pharmacy window.
    auto pharmacyMenu = Menu(QStringLiteral("PH"), QStringLiteral("240006B"));
    // The supplies part above left "frmCSREntry" in the list, which would spoil the check for
    // emptiness.
    opened.clear();
    pharmacyMenu->cmdRequest_1->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(box.Texts().value(0).startsWith("Patient is already cleared by (Pharmacy Department)."));
}

// An admission under cash basis for the pharmacy: the menu's notice has its own spacing, F6
// keeps the chart's.
TEST_F(RequestMenu, CashBasisNoticeHasTheMenusWording)
{
    // The notice needs an admission, so a row goes into tbPatient, with an IDNum lacking the final
    // "B" of the other visits here. OkeyPH 0 is the column that withholds pharmacy charges.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, RoomID, OkeyPH) "
                           "VALUES ('2400180', '10001', '10001', datetime('now', 'localtime', '-1 days'), '301', 0)"));
    auto menu = Menu(QStringLiteral("PH"), QStringLiteral("2400180"));
    menu->cmdRequest_1->click();
    EXPECT_TRUE(opened.isEmpty());
    // Compared as a whole list: exactly one message, with the blanks inside "( Pharmacy Charges )"
    // as they stand.
    EXPECT_EQ(box.Texts(),
              QStringList{"The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the "
                          "Billing Officer. Please advise the patient/watcher to see the Billing staff immediately "
                          "for further instructions."});
}

// The menu closes the gap when the reprint button is hidden: its height is 2220 / 15 = 148 without
// the button and 2760 / 15 = 184 with it.
TEST_F(RequestMenu, ReprintIsReachableOnlyWhenTheFormIsPrinted)
{
    Nursing(QStringLiteral("PrintPHCSRequest"), 0);
    {
        // The inner block destroys this menu before the setting changes; the setting is read as a
        // window loads, so a second menu is needed to see it.
        auto menu = Menu(QStringLiteral("PH"));
        EXPECT_FALSE(menu->cmdRequest_4->isVisible());
        EXPECT_EQ(menu->height(), 2220 / 15);
    }
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    auto menu = Menu(QStringLiteral("PH"));
    EXPECT_TRUE(menu->cmdRequest_4->isVisible());
    EXPECT_EQ(menu->height(), 2760 / 15);
    // The reprint button is fitted in above cmdRequest_2, which has to move down to make room.
    EXPECT_GT(menu->cmdRequest_2->y(), menu->cmdRequest_4->y());
    menu->cmdRequest_4->click();
    EXPECT_EQ(opened, QStringList{"frmRequestReprint"});
}

// The hospital flag alone decides for the pharmacy menu at both sites. For supplies the site
// counts as well: with the flag at 1, "CS" is enabled at LWGH but not at QARV.
TEST_F(RequestMenu, ReturnButtonFollowsTheHospitalFlagExceptSuppliesAtQARV)
{
    const struct
    {
        int flag;
        const char* site;
        const char* revenue;
        bool enabled;
    } cases[] = {{0, "LWGH", "PH", false}, {1, "LWGH", "PH", true}, {1, "LWGH", "CS", true},
                 {1, "QARV", "PH", true},  {1, "QARV", "CS", false}};
    for (const auto& c : cases) {
        // Both columns are written before the menu is built, since they are read when it loads.
        Hospital(QStringLiteral("IsAllowPostReturnMedicinesInER"), c.flag);
        Hospital(QStringLiteral("ClientName"), QString::fromLatin1(c.site));
        auto menu = Menu(QString::fromLatin1(c.revenue));
        EXPECT_EQ(menu->cmdRequest_3->isEnabled(), c.enabled) << c.site << ' ' << c.revenue;
    }
}

// No menu is opened here; the registration done in SetUp is all that the two chart buttons depend
// on.
TEST_F(RequestMenu, ChartButtonsAndKeysAreAvailableOnceTheWindowsAreRegistered)
{
    EXPECT_TRUE(chart::IsButtonAvailable(1));
    EXPECT_TRUE(chart::IsButtonAvailable(2));
}

} // namespace
