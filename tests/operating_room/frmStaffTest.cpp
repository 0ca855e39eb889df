/*
 * Checks the staff search window against the password table: which staff a key lists, in what
 * order, and what the window hands back. The parameterised suite sets a key before showing the
 * window and compares the code column with the expected list. The other suite sends keys and
 * clicks to the search box, grid and exit button, then reads the selected code and name from the
 * same window object.
 */
#include "ORFixture.h"

#include "operating_room/frmStaff.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using operating_room::frmStaff;

namespace {

// Row 0 is the heading, so reading starts at row 1; column 1 holds the employee code. A grid with
// only its heading gives an empty list, the expected result for a key that finds nobody.
QStringList Codes(const ui::FlexGrid& grid)
{
    QStringList codes;
    for (int r = 1; r < grid.Rows(); ++r)
        codes << grid.TextMatrix(r, 1);
    return codes;
}

struct StaffCase
{
    const char* name;
    QString key;
    QStringList codes;
};

class StaffSearch : public orfixture::ORTest, public ::testing::WithParamInterface<StaffCase>
{
};

TEST_P(StaffSearch, ListsTheOperatingRoomStaffTheKeyFinds)
{
    // Leaves only the OR codes in department 29, so that no other staff of that department can
    // turn up in the expected lists.
    db.Exec(QStringLiteral("DELETE FROM PASSWORD..tbPasswordMain WHERE originaldepartment = '29' "
                           "AND EmployeeID NOT LIKE 'OR%'"));
    // These names contain pattern characters themselves, so a key such as "[B" can show that a
    // bracket is matched as text.
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                           "originaldepartment) VALUES ('OR105', 'BER%NAL', 'X', NULL, '29'), "
                           "('OR106', '[BRACKET]', 'Y', NULL, '29')"));
    frmStaff staff;
    staff.SetSearchKey(GetParam().key);
    staff.show();
    EXPECT_EQ(Codes(*staff.MSHFlexGrid1), GetParam().codes);
}

// The code is compared with the key as typed, the name with the key's outer blanks cut: " OR104"
// finds nobody while "  TORR " finds OR104. The name need only begin with the key, so "BER_" also
// finds BER%NAL. The first row fixes the order as well: "[BRACKET]" leads, although '[' follows
// 'Z' in ASCII.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    StaffSearch,
    ::testing::Values(StaffCase{"emptyListsEveryone", "", {"OR106", "OR105", "OR102", "OR101", "OR103", "OR104"}},
                      StaffCase{"lastNameBeginning", "BERN", {"OR102", "OR101"}},
                      StaffCase{"employeeIdEvenWithoutName", "OR104", {"OR104"}},
                      StaffCase{"idWithALeadingBlankFindsNoOne", " OR104", {}},
                      StaffCase{"blanksCutForTheName", "  TORR ", {"OR104"}},
                      StaffCase{"percentIsAWildcard", "B%L", {"OR105", "OR102"}},
                      StaffCase{"underscoreIsAWildcard", "BER_", {"OR105", "OR102", "OR101"}},
                      StaffCase{"bracketTakenLiterally", "[B", {"OR106"}},
                      StaffCase{"nursesOfOtherDepartmentsNever", "DALISAY", {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class StaffPicker : public orfixture::ORTest
{
};

TEST_F(StaffPicker, APickGivesCodeAndNameTheHeadingAndExitGiveNothing)
{
    frmStaff staff;
    staff.SetSearchKey(QStringLiteral("TORRALBA"));
    staff.SetHeading(QStringLiteral("DEMO GENERAL HOSPITAL"));
    staff.show();
    EXPECT_EQ(staff.lblHead->text(), QStringLiteral("DEMO GENERAL HOSPITAL"));
    staff.MSHFlexGrid1->SetRow(1);
    QTest::keyClick(staff.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(staff.SelectedStaffCode(), QStringLiteral("OR104"));
    EXPECT_EQ(staff.SelectedStaffName(), QStringLiteral("TORRALBA, FELIX "));
    EXPECT_EQ(staff.result(), int(QDialog::Accepted));

    // Row 0 can be made current but is no person: Enter there must leave the code empty.
    frmStaff heading;
    heading.show();
    heading.MSHFlexGrid1->SetRow(0);
    QTest::keyClick(heading.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(heading.SelectedStaffCode(), QString());

    frmStaff exit;
    exit.show();
    QTest::mouseClick(exit.cmdExit, Qt::LeftButton);
    EXPECT_EQ(exit.SelectedStaffCode(), QString());
    EXPECT_EQ(exit.SelectedStaffName(), QString());
}

// Listed by the name as built: "DE LA CRUZ, ANA" (a blank) before "DE, BEN" (a comma).
TEST_F(StaffPicker, ListedInTheOrderOfTheBuiltName)
{
    // Sorted by last name alone, DE would come before DE LA CRUZ and OR107 would lead. OR107 is
    // also inserted first, so table order can't give the expected result either.
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                           "originaldepartment) VALUES ('OR107', 'DE', 'BEN', NULL, '29'), "
                           "('OR106', 'DE LA CRUZ', 'ANA', NULL, '29')"));
    frmStaff staff;
    staff.SetSearchKey(QStringLiteral("DE"));
    staff.show();
    EXPECT_EQ(Codes(*staff.MSHFlexGrid1), (QStringList{"OR106", "OR107"}));
    // The blank after the first name stays even when no middle name follows it.
    EXPECT_EQ(staff.MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("DE LA CRUZ, ANA "));
}

TEST_F(StaffPicker, EveryTypedKeySearchesAgainAndApostrophesDoNotAppear)
{
    frmStaff staff;
    staff.show();
    staff.activateWindow();
    // Keyboard focus belongs to the active window, so without this wait the hasFocus check below
    // could fail by chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&staff, awaited::kBoundMs));
    staff.Text1->setFocus();
    QTest::keyClicks(staff.Text1, QStringLiteral("qui'"));
    EXPECT_EQ(staff.Text1->text(), QStringLiteral("QUI"));
    // No Enter was sent: the list has followed the typing alone.
    EXPECT_EQ(Codes(*staff.MSHFlexGrid1), QStringList{"OR103"});
    QTest::keyClick(staff.Text1, Qt::Key_Down);
    EXPECT_TRUE(staff.MSHFlexGrid1->hasFocus());
}

// Opened from an empty nurse box the list chooses nobody: Enter in the search box searches, Enter
// in the list takes no one until the nurse moves onto a row (Down from the box is such a move).
// Opened from a typed name, its first row is offered and Enter takes it.
TEST_F(StaffPicker, FromAnEmptyBoxEnterTakesNobodyUntilTheNurseMovesOntoARow)
{
    frmStaff staff;
    staff.show();
    staff.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&staff, awaited::kBoundMs));
    ASSERT_GT(staff.MSHFlexGrid1->Rows(), 2);
    staff.MSHFlexGrid1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(staff.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_TRUE(staff.isVisible());
    EXPECT_EQ(staff.SelectedStaffCode(), QString());
    staff.Text1->setFocus();
    QTest::keyClick(staff.Text1, Qt::Key_Down);
    ASSERT_TRUE(staff.MSHFlexGrid1->hasFocus());
    QTest::keyClick(staff.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(staff.SelectedStaffCode(), staff.MSHFlexGrid1->TextMatrix(1, 1));

    frmStaff typed;
    typed.SetSearchKey(QStringLiteral("TORRALBA"));
    typed.show();
    QTest::keyClick(typed.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(typed.SelectedStaffCode(), QStringLiteral("OR104"));
}

} // namespace
