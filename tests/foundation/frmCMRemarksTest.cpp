/*
 * Tests choosing a prepared remark and adding it to a reason text. AppendRemark() is checked alone
 * with a table of cases, then the picker dialog with and without data, and finally both together
 * through the validation form, where a hook plays the user's part in the modal picker.
 */
#include "foundation/frmCMRemarks.h"

#include "SignInFixture.h"
#include "db/Connection.h"
#include "foundation/SignIn.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using foundation::G;

// Adds nothing to SignIn; it only gives these tests their own suite name.
class CMRemarks : public SignIn
{
};

struct RemarkCase
{
    // Becomes part of the test name, so it must be unique and use only letters and digits.
    const char* name;
    QString box;
    QString remark;
    QString expected;
};

using AppendRemarkTest = ::testing::TestWithParam<RemarkCase>;

TEST_P(AppendRemarkTest, AddsANewRemarkOnce)
{
    EXPECT_EQ(foundation::AppendRemark(GetParam().box, GetParam().remark), GetParam().expected);
}

// A blank box gets no comma but keeps its blanks. The search for an existing remark ignores case
// and finds it inside longer text.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AppendRemarkTest,
    ::testing::Values(RemarkCase{"intoEmpty", "", "WRONG ENTRY", "WRONG ENTRY"},
                      RemarkCase{"intoBlank", "  ", "WRONG ENTRY", "  WRONG ENTRY"},
                      RemarkCase{"afterText", "DUPLICATE", "WRONG ENTRY", "DUPLICATE, WRONG ENTRY"},
                      RemarkCase{"alreadyThereOtherCase", "x wrong entry y", "WRONG ENTRY", "x wrong entry y"},
                      RemarkCase{"nothingChosen", "DUPLICATE", "", "DUPLICATE"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CMRemarks, RemarksPickerListsGroup7AndReturnsTheChosenText)
{
    db.Exec("INSERT INTO STATION..tbNurseCMRemarks (GroupID, Code, Remarks, Status) VALUES "
            "(7, 'CM01', 'WRONG ENTRY', 'A'), (7, 'CM02', 'ITEM NOT USED', 'A'), (3, 'X', 'OTHER GROUP', 'A'), "
            "(7, 'CM09', 'RETIRED', 'I')");
    foundation::frmCMRemarks picker;
    picker.show();
    auto* grid = Find<ui::FlexGrid>(picker, "mshRemarks");
    // One heading row plus the two active rows of group 7; group 3 and status 'I' are left out.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "CM02");
    EXPECT_EQ(grid->ColWidth(0), 0);
    grid->SetRow(2);
    int enter = 13;
    emit grid->KeyPress(enter);
    EXPECT_EQ(picker.SelectedRemarks(), "ITEM NOT USED");
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // Reloading must drop the earlier choice.
    picker.LoadRemarks();
    EXPECT_TRUE(picker.SelectedRemarks().isEmpty());
}

TEST_F(CMRemarks, RemarksPickerWithoutRowsOrTableLeavesAnEmptyDisabledList)
{
    {
        foundation::frmCMRemarks empty;
        auto* grid = Find<ui::FlexGrid>(empty, "mshRemarks");
        // Two rows remain even without data, so the disabled state marks the empty list, not the
        // row count.
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_EQ(box.Count(), 0);
    }
    db.Exec("DROP TABLE STATION..tbNurseCMRemarks");
    // The list loads during construction, so the prompt appears without show().
    foundation::frmCMRemarks broken;
    EXPECT_FALSE(Find<ui::FlexGrid>(broken, "mshRemarks")->isEnabled());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().title, "Notification");
}

TEST_F(CMRemarks, PickedRemarkIsAddedToTheReasonBox)
{
    db.Exec("INSERT INTO STATION..tbNurseCMRemarks (GroupID, Code, Remarks, Status) VALUES (7, 'CM01', 'WRONG ENTRY', "
            "'A')");
    // Must be installed before the click, which opens the picker.
    ui::SetModalHook([](QDialog* dialog) {
        auto* grid = dialog->findChild<ui::FlexGrid*>("mshRemarks");
        grid->SetRow(1); // the row double-clicked
        emit grid->DblClick();
        return dialog->result();
    });
    foundation::frmTransaction_UserValidation form;
    form.SetPostOrCancel(1);
    form.show();
    Find<QPlainTextEdit>(form, "txtRemarks")->setPlainText("DUPLICATE");
    QTest::mouseClick(Find<QToolButton>(form, "cmdSearchRemarks"), Qt::LeftButton);
    EXPECT_EQ(Find<QPlainTextEdit>(form, "txtRemarks")->toPlainText(), "DUPLICATE, WRONG ENTRY");
    // Picking the same remark again must leave the text unchanged.
    QTest::mouseClick(Find<QToolButton>(form, "cmdSearchRemarks"), Qt::LeftButton);
    EXPECT_EQ(Find<QPlainTextEdit>(form, "txtRemarks")->toPlainText(), "DUPLICATE, WRONG ENTRY");
}
