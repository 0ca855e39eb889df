/*
 * Drives the build-file form through its widgets and checks the doctor-resident links it saves.
 * The fixture supplies a seeded database, a scripted message box and a fake code search, so a test
 * types or clicks and then reads the boxes, the prompts and the link rows. ValidatedUserID is set
 * before every test and is the user a saved link must carry. The menu test goes through
 * ShowBuildFile instead and answers its dialogs from a modal hook.
 */
#include "AccessFixture.h"
#include "components/clsCodeSearch.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/frmBuildFile.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The code search as the doctor look-up uses it: answers from a script.
class FakeCodeSearch : public components::clsCodeSearch
{
public:
    // Counts only the calls that turn interactive search on, so calls passing false do not disturb
    // the expected count.
    void SetSearchMode(bool interactive) override { searchModeCalls += interactive ? 1 : 0; }
    // The answer depends on pick alone, whatever the text; the arguments are kept for the test to
    // check.
    bool SearchListing(const QString& searchText, int kind) override
    {
        lastText = searchText;
        lastKind = kind;
        return pick;
    }
    const components::CodeSearchDoctorRecord& DoctorRecord() const override { return doctor; }

    bool pick = false;
    components::CodeSearchDoctorRecord doctor{"D0101", "SALVADOR", "ERNESTO", "GUZMAN"};
    QString lastText;
    int lastKind = 0;
    int searchModeCalls = 0;
};

class BuildFile : public ::testing::Test
{
protected:
    void SetUp() override { foundation::G().ValidatedUserID = "N1002"; }
    // The hook outlives a test, and the menu test's hook refers to that test's local variables, so
    // it must be cleared here.
    void TearDown() override { ui::SetModalHook({}); }

    db::Recordset Links()
    {
        return db.Own().open("SELECT DoctorID, DoctorName, ResidentID, ResidentName, UserID FROM "
                              "STATION..tbERDoctorResident ORDER BY DoctorID");
    }

    // Declared before people, which holds a reference to it: members are built in this order and
    // destroyed in reverse.
    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
    FakeCodeSearch codeSearch;
};

} // namespace

TEST_F(BuildFile, DoctorLookUpFillsOrEmptiesTheDoctorBoxes)
{
    foundation::frmBuildFile form(&codeSearch);
    form.show();
    auto* code = Find<QLineEdit>(form, "txtDoctorID");
    QTest::keyClicks(code, "sal");
    EXPECT_EQ(codeSearch.searchModeCalls, 3);
    codeSearch.pick = true;
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(codeSearch.lastText.toUpper(), "SAL");
    EXPECT_EQ(codeSearch.lastKind, 1);
    EXPECT_EQ(code->text(), "D0101");
    EXPECT_EQ(Find<QLineEdit>(form, "txtDoctorName")->text(), "SALVADOR, ERNESTO");

    // A search that ends without a pick must empty both boxes, not leave the former doctor
    // standing.
    codeSearch.pick = false;
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(Find<QLineEdit>(form, "txtDoctorName")->text(), "");
}

TEST_F(BuildFile, SaveRecordsTheLinkUnderTheSignedInUser)
{
    // N1001 is logged in while N1002 is the validated user, so the UserID check below can tell the
    // two apart.
    foundation::SetLoggedInEmployee("N1001", "DALISAY, MARICEL RAMOS");
    foundation::frmBuildFile form(&codeSearch);
    form.show();
    codeSearch.pick = true;
    QTest::keyClick(Find<QLineEdit>(form, "txtDoctorID"), Qt::Key_Return);
    Find<QLineEdit>(form, "txtEmployeeID")->setText("N1003");
    QTest::keyClick(Find<QLineEdit>(form, "txtEmployeeID"), Qt::Key_Return);
    // Emitting the signal stands in for a real double click, so the test needs no cell position.
    emit Find<ui::FlexGrid>(form, "grdUsers")->DblClick();
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployee")->text(), "PANGANIBAN, LIZA"); // no middle name, no blank
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);

    EXPECT_EQ(box.Texts(), QStringList{"Added to Build File."});
    EXPECT_FALSE(form.isVisible());
    db::Recordset rs = Links();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("DoctorID"), "D0101");
    EXPECT_EQ(rs.Text("DoctorName"), "SALVADOR, ERNESTO");
    EXPECT_EQ(rs.Text("ResidentID"), "N1003");
    EXPECT_EQ(rs.Text("ResidentName"), "PANGANIBAN, LIZA"); // trimmed
    EXPECT_EQ(rs.Text("UserID"), "N1002");                  // not the logged-in user
    // TearDown does not undo the logged-in employee, so it is cleared here.
    foundation::SetLoggedInEmployee(QString(), QString());
}

TEST_F(BuildFile, ResidentLabelStaysBesideItsBoxes)
{
    foundation::frmBuildFile form(&codeSearch);
    form.show();
    // Centres are mapped to the form's coordinates, so widgets with different parents can still be
    // compared; two pixels of difference are allowed.
    const auto middle = [&form](const QWidget* w) { return w->mapTo(&form, w->rect().center()).y(); };
    const auto* label = Find<QLabel>(form, "lblResident");
    auto* id = Find<QLineEdit>(form, "txtEmployeeID");
    EXPECT_LE(std::abs(middle(label) - middle(id)), 2);
    // And with the employee list open below the boxes.
    id->setText("N100");
    // N100 is the common start of three seeded ids, not a whole id, so the employee list opens.
    QTest::keyClick(id, Qt::Key_Return);
    ASSERT_TRUE(Find<QWidget>(form, "fmeUsers")->isVisible());
    EXPECT_LE(std::abs(middle(label) - middle(id)), 2);
}

TEST_F(BuildFile, SavingWithoutResidentPassesEmptyValues)
{
    foundation::frmBuildFile form(&codeSearch);
    form.show();
    codeSearch.pick = true; // a doctor's code
    Find<QLineEdit>(form, "txtDoctorID")->setText(" D0102 ");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Added to Build File."});
    db::Recordset rs = Links();
    ASSERT_EQ(rs.RecordCount(), 1);
    // The fake's record says D0101, so D0102 shows that the saved code comes from the box, with
    // its blanks trimmed.
    EXPECT_EQ(rs.Text("DoctorID"), "D0102");
    EXPECT_EQ(rs.Text("ResidentID"), "");
}

TEST_F(BuildFile, FailedSaveKeepsTheWindowWithoutTheConfirmation)
{
    foundation::frmBuildFile form(&codeSearch);
    form.show();
    codeSearch.pick = true; // a doctor's code
    Find<QLineEdit>(form, "txtDoctorID")->setText("D0102");
    // The connection is cut only after the form is filled, so that the failure comes at Save.
    db.Disconnect();
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    ASSERT_EQ(box.Count(), 1);
    // The wording of the error is left open; what matters is that the one prompt is not the
    // confirmation.
    EXPECT_NE(box.All().front().prompt, "Added to Build File.");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Find<QLineEdit>(form, "txtDoctorID")->text(), "D0102");
}

TEST_F(BuildFile, MenuCommandNeedsRight26OfTheUserWhoSignsIn)
{
    QStringList opened;
    // N1002 holds 26; N1001 does not (though the logged-in user may).
    for (const auto& [user, code] : {std::pair{QStringLiteral("N1001"), QStringLiteral("sup3rvise")},
                                     std::pair{QStringLiteral("N1002"), QStringLiteral("joel-code")},
                                     std::pair{QString(), QString()}}) {
        box.Clear();
        // user and code are structured bindings, which C++17 lambdas cannot capture by reference,
        // so they are copied in by name.
        ui::SetModalHook([&, user = user, code = code](QDialog* dialog) {
            opened << dialog->objectName();
            if (dialog->objectName() == "frmTransaction_UserValidation") {
                if (user.isEmpty()) {
                    dialog->reject(); // Esc
                    return int(QDialog::Rejected);
                }
                dialog->findChild<QLineEdit*>("txtUserID")->setText(user);
                dialog->findChild<QLineEdit*>("txtAccessCode")->setText(code);
                // The click lets the sign-in dialog check the code itself; its own result is then
                // returned below. The build-file form gets no input here and its result is
                // returned at once.
                dialog->findChild<QPushButton*>("cmdOK")->click();
            }
            return dialog->result();
        });
        foundation::ShowBuildFile(&codeSearch);
        // Leaving the sign-in by Esc gives the same refusal as signing in without the right.
        if (user == "N1002")
            EXPECT_TRUE(box.Texts().isEmpty());
        else
            EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right for Build File."});
    }
    // Three sign-ins but one form: only N1002's round gets past the sign-in dialog.
    EXPECT_EQ(opened,
              (QStringList{"frmTransaction_UserValidation",
                           "frmTransaction_UserValidation",
                           "frmBuildFile",
                           "frmTransaction_UserValidation"}));
}

// A doctor code and a resident id typed and left by Tab, each naming nobody, are refused at Save
// with the keys on the box; typed whole and left by Tab, they are linked with their names, as a
// pick gives them.
TEST_F(BuildFile, ACodeLeftByTabIsLinkedOnlyWhenItNamesSomeone)
{
    foundation::frmBuildFile form(&codeSearch);
    form.show();
    form.activateWindow();
    // Tab moves and the focusWidget checks work only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* doctor = Find<QLineEdit>(form, "txtDoctorID");
    auto* resident = Find<QLineEdit>(form, "txtEmployeeID");
    auto* save = Find<QPushButton>(form, "cmdSave");
    const auto typeAndTab = [](QLineEdit* into, const QString& typed) {
        into->setFocus();
        // Selecting everything first makes the new text replace the old, as when D0101 is typed
        // over ZZ9.
        QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(into, typed);
        QTest::keyClick(into, Qt::Key_Tab);
    };
    // Save takes the focus before it is pressed, so finding the focus on a box afterwards proves
    // that the form moved it there.
    const auto saveByKeys = [save] {
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
    };
    // pick is still false, so the code search does not know ZZ9.
    typeAndTab(doctor, "ZZ9");
    saveByKeys();
    EXPECT_EQ(box.Texts(), QStringList{"Doctor code does not exist."});
    EXPECT_EQ(QApplication::focusWidget(), doctor);
    codeSearch.pick = true; // the code search knows the code typed
    typeAndTab(doctor, "D0101");
    typeAndTab(resident, "ZZ9");
    box.Clear();
    saveByKeys();
    EXPECT_EQ(box.Texts(), QStringList{"Code does not exist."});
    EXPECT_EQ(QApplication::focusWidget(), resident);
    // Neither refusal may leave a row behind, or the count of one below would not hold.
    EXPECT_EQ(Links().RecordCount(), 0);
    typeAndTab(resident, "N1003");
    box.Clear();
    saveByKeys();
    EXPECT_EQ(box.Texts(), QStringList{"Added to Build File."});
    db::Recordset rs = Links();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("DoctorID"), "D0101");
    EXPECT_EQ(rs.Text("DoctorName"), "SALVADOR, ERNESTO");
    EXPECT_EQ(rs.Text("ResidentID"), "N1003");
    EXPECT_EQ(rs.Text("ResidentName"), "PANGANIBAN, LIZA");
}
