#include "AccessFixture.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/Globals.h"
#include "foundation/UserSearchPanel.h"
#include "foundation/frmUserRights.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class UserRights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A rights list of 1, 2, 3 and 29 only (the others retired).
        db.Exec("UPDATE STATION..tbNurseUserSettings SET Status = 'I' WHERE ItemID NOT IN ('1', '2', '3', '29')");
        foundation::SetLoggedInEmployee("N1001", "DALISAY, MARICEL RAMOS");
    }
    void TearDown() override { foundation::SetLoggedInEmployee(QString(), QString()); }

    static QStringList Ticked(const foundation::frmUserRights& form)
    {
        QStringList codes;
        auto* list = Find<QListWidget>(form, "lstRights");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                codes << list->item(i)->data(Qt::UserRole).toString();
        }
        return codes;
    }

    static void Tick(const foundation::frmUserRights& form, const QString& code, bool on = true)
    {
        auto* list = Find<QListWidget>(form, "lstRights");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString() == code)
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Searches for the id and picks the first row found.
    static void PickEmployee(foundation::frmUserRights& form, const QString& id)
    {
        auto* box = Find<QLineEdit>(form, "txtEmployeeID");
        box->setText(id);
        QTest::keyClick(box, Qt::Key_Return);
        auto* grid = Find<ui::FlexGrid>(form, "grdUsers");
        grid->SetRow(1);
        int enter = 13;
        emit grid->KeyPress(enter);
    }

    QString Stored(const QString& id)
    {
        db::Recordset rs = db.Conn().open("SELECT EmployeeRights, UpdatedBy FROM STATION..tbNurseUserRights "
                                          "WHERE EmployeeID = ?",
                                          {id});
        return rs.IsEmpty() ? QStringLiteral("<no row>") : rs.Text("EmployeeRights");
    }

    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
};

} // namespace

TEST_F(UserRights, NothingCanBeChangedBeforeAPick)
{
    foundation::frmUserRights form;
    EXPECT_EQ(Find<QListWidget>(form, "lstRights")->count(), 4);
    EXPECT_FALSE(Find<QGroupBox>(form, "fraRights")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "cmdSave")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(form, "fmeUsers")->isVisibleTo(&form));
}

TEST_F(UserRights, PickShowsTheStoredRights)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001"); // |1|2|29
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployeeID")->text(), "N1001");
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployee")->text(), "DALISAY, MARICEL RAMOS");
    EXPECT_FALSE(Find<QWidget>(form, "fmeUsers")->isVisible());
    EXPECT_EQ(Ticked(form), (QStringList{"1", "2", "29"}));
    EXPECT_TRUE(Find<QGroupBox>(form, "fraRights")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(form, "cmdSave")->isEnabled());

    PickEmployee(form, "N1003"); // |1: a new pick replaces the ticks
    EXPECT_EQ(Ticked(form), QStringList{"1"});
}

TEST_F(UserRights, SaveStoresTheTicksInListOrderUnderTheSavingUser)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1003");
    Tick(form, "1", false);
    Tick(form, "29");
    Tick(form, "1");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1003"), "|1|29");
    EXPECT_EQ(db.Conn().open("SELECT UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1003'").Text(0),
              "N1001");
    EXPECT_EQ(box.Texts(), QStringList{"User rights updated"});
    EXPECT_EQ(box.All().front().title, "Notification");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(UserRights, SavingNothingTickedStoresEmptyTextAndEveryCheckRefuses)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    auto* all = Find<QCheckBox>(form, "chkSelectAll");
    all->click();
    EXPECT_EQ(Ticked(form).size(), 4);
    all->click();
    EXPECT_TRUE(Ticked(form).isEmpty()); // also what the pick had ticked
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1001"), "");
    EXPECT_FALSE(foundation::CheckUserRight("1", "N1001"));
}

TEST_F(UserRights, CodeOutsideTheActiveListIsDroppedByTheNextSave)
{
    db.Exec("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|22|29' WHERE EmployeeID = 'N1001'");
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    EXPECT_EQ(Ticked(form), (QStringList{"1", "29"}));
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1001"), "|1|29");
}

TEST_F(UserRights, TheEditorTicksWhatTheRightsCheckGrants)
{
    db.Exec("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '| 29 |1' WHERE EmployeeID = 'N1001'");
    ASSERT_TRUE(foundation::CheckUserRight("29", "N1001"));
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    EXPECT_EQ(Ticked(form), (QStringList{"1", "29"}));
}

TEST_F(UserRights, ThreeCharacterCodeIsKeptWhole)
{
    db.Exec("INSERT INTO STATION..tbNurseUserSettings (ItemID, Description, Status) VALUES ('100', 'Extra', 'A')");
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1003");
    Tick(form, "100");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1003"), "|1|100");
}

TEST_F(UserRights, EmployeeWithoutRowGetsOneOnSave)
{
    people.AddEmployee("N2000", "ABAD", "RINA", "", "rina-code", "");
    db.Exec("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N2000'");
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N2000");
    EXPECT_TRUE(Ticked(form).isEmpty());
    Tick(form, "3");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N2000"), "|3");
}

TEST_F(UserRights, SaveFailureIsShownAndTheWindowStays)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    db.Disconnect();
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All().front().prompt.endsWith("Please notify your IT department."));
}

TEST_F(UserRights, TypedApostropheIsDiscarded)
{
    foundation::frmUserRights form;
    form.show();
    QTest::keyClicks(Find<QLineEdit>(form, "txtEmployeeID"), "d'al");
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployeeID")->text().toUpper(), "DAL");
}

TEST(UserSearchPanel, SearchWithoutRowsLeavesTheEmptyHeaderDisabled)
{
    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
    foundation::UserSearchPanel panel;
    panel.show();
    panel.txtEmployeeID->setText("ZZZ");
    QTest::keyClick(panel.txtEmployeeID, Qt::Key_Return);
    EXPECT_TRUE(panel.fmeUsers->isVisible());
    EXPECT_FALSE(panel.fmeUsers->isEnabled());
    EXPECT_FALSE(panel.grdUsers->isEnabled());
    EXPECT_EQ(panel.grdUsers->TextMatrix(0, 2), " Employee Name ");
    EXPECT_EQ(panel.grdUsers->ColWidth(1), 1200);
    EXPECT_EQ(panel.grdUsers->TextMatrix(1, 1), "");
    EXPECT_EQ(box.Count(), 0);
}

TEST(UserSearchPanel, FindsTheStationsEmployeesOnlyAndPicksByDoubleClick)
{
    TestDb db;
    AccessFixture people{db};
    foundation::UserSearchPanel panel;
    panel.show();
    QSignalSpy picked(&panel, &foundation::UserSearchPanel::Picked);
    panel.txtEmployeeID->setText("");
    QTest::mouseClick(panel.cmdSearch, Qt::LeftButton);
    ASSERT_TRUE(panel.grdUsers->isEnabled());
    QStringList codes;
    for (int r = 1; r < panel.grdUsers->Rows(); ++r)
        codes << panel.grdUsers->TextMatrix(r, 1);
    EXPECT_EQ(codes, (QStringList{"N1001", "N1003", "N1002"})); // by last name; O4001 is not the ER's
    EXPECT_EQ(panel.grdUsers->TextMatrix(1, 3), "STAFF NURSE");
    EXPECT_EQ(panel.focusWidget(), panel.grdUsers);
    panel.grdUsers->SetRow(3);
    emit panel.grdUsers->DblClick();
    EXPECT_EQ(panel.EmployeeID(), "N1002");
    EXPECT_EQ(panel.EmployeeName(), "VILLAFLOR, JOEL SANTOS");
    EXPECT_FALSE(panel.fmeUsers->isVisible());
    EXPECT_EQ(picked.count(), 1);
}

TEST(UserSearchPanel, SearchTextIsPlainData)
{
    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
    foundation::UserSearchPanel panel;
    for (const QString& text :
         {QStringLiteral("%"), QStringLiteral("' OR 1=1 --"), QStringLiteral("_1001"), QString(200, u'x')}) {
        panel.txtEmployeeID->setText(text);
        panel.Search();
        EXPECT_FALSE(panel.grdUsers->isEnabled()) << text.toStdString();
    }
    EXPECT_EQ(box.Count(), 0);
}
