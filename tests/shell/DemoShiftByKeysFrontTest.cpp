// The front after a window closes, with no window manager to hand it on (the headless screen has
// none, and a real one, after a close question answered Yes, hands it to the window just gone):
// the program's own windows and message boxes, run as the program runs them, give the keys back to
// the patient list on the nurse's row.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace front_after_close {

class FrontAfterClose : public shelltest::DemoShift
{
protected:
    // The program started on VILLANUEVA's row, chosen by keys; its modal windows and message boxes
    // run for real from here on, each answered by `Step` as it comes in front.
    ui::FlexGrid* StartOnRow(shell::mdiERMenu& main)
    {
        Start(main);
        auto* list = main.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        EXPECT_TRUE(keywalk::ChooseLine(*list, 2, QStringLiteral("240002B")));
        QTest::keyClick(list, Qt::Key_Space);
        ui::SetMsgBoxHandler(nullptr);
        ui::SetModalHook({});
        return list;
    }

    // Esc where the focus is (else on the window in front); its close question, once in front, is
    // answered Yes by its button. A question not asked leaves its wait open: `Asked` tells.
    static awaited::Waiting EscAnsweringYes()
    {
        awaited::Waiting answer = awaited::WhenBoxInFront([](QMessageBox& question) {
            QAbstractButton* yes = question.button(QMessageBox::Yes);
            ASSERT_NE(yes, nullptr) << question.text().toStdString();
            ++Asked();
            yes->click();
        });
        Key(Qt::Key_Escape);
        return answer;
    }

    static int& Asked()
    {
        static int asked = 0;
        return asked;
    }

    static void ExpectKeysInList(ui::FlexGrid& list, int row)
    {
        EXPECT_TRUE(QTest::qWaitFor([&list] { return QApplication::focusWidget() == &list; }, awaited::kBoundMs))
            << "the keys are in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_EQ(list.Row(), row);
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(list.Row(), row + 1) << "Down moved nothing";
    }
};

// Each window opened over the list and closed by Esc: as it opens, and with a code typed in each
// of its boxes, its close question answered Yes. (The main window is left open at the end: its
// close ends the program's event loops, the modal windows' after it too.)
struct Closing
{
    const char* name;
    bool typed;
};

class FrontAfterEachClose : public FrontAfterClose, public ::testing::WithParamInterface<Closing>
{
};

TEST_P(FrontAfterEachClose, GivesTheListItsKeysBackOnItsRow)
{
    const auto [name, typed] = GetParam();
    shell::mdiERMenu main;
    ui::FlexGrid* list = StartOnRow(main);
    const int row = list->Row();
    std::unique_ptr<QWidget> window(ui::CreateWindow(QString::fromLatin1(name), &main));
    auto* dialog = qobject_cast<QDialog*>(window.get());
    ASSERT_NE(dialog, nullptr);
    Asked() = 0;
    awaited::Waiting answer;
    awaited::WhenInFront(dialog->objectName(), [&answer, typed = typed](QWidget& front) {
        for (QLineEdit* field : front.findChildren<QLineEdit*>()) {
            if (typed && field->isVisible() && field->isEnabled() && !field->isReadOnly()) {
                field->setFocus();
                QTest::keyClicks(field, QStringLiteral("D0101"));
            }
        }
        answer = EscAnsweringYes();
    });
    ui::ShowModal(dialog);
    answer.Drop();
    EXPECT_FALSE(dialog->isVisible());
    if (typed) {
        EXPECT_EQ(Asked(), 1);
    }
    window.reset();
    ExpectKeysInList(*list, row);
}

INSTANTIATE_TEST_SUITE_P(Windows,
                         FrontAfterEachClose,
                         ::testing::Values(Closing{"frmchart", false},
                                           Closing{"frmchart", true},
                                           Closing{"frmupdateerrecord", false},
                                           Closing{"frmupdateerrecord", true}),
                         [](const ::testing::TestParamInfo<Closing>& closing) {
                             return std::string(closing.param.name) + (closing.param.typed ? "_typed" : "_asOpened");
                         });

// The operation record as the nurse reaches it: Clinical Operation for the chosen row, the stored
// operation by Enter in the index, the record's Esc and its question answered Yes, the index's Esc.
TEST_F(FrontAfterClose, TheOperationRecordGivesTheListItsKeysBackOnItsRow)
{
    shell::mdiERMenu main;
    ui::FlexGrid* list = StartOnRow(main);
    const int row = list->Row();
    QStringList met;
    Asked() = 0;
    awaited::WhenInFront(QStringLiteral("frmPatientIndexOR"), [&met](QWidget& index) {
        auto* admissions = index.findChild<ui::FlexGrid*>(QStringLiteral("grdAdmissionList"));
        ASSERT_TRUE(keywalk::ChooseLine(*admissions, 2, QStringLiteral("OR-1001")));
        met << index.objectName();
        awaited::WhenInFront(QStringLiteral("frmChart"), [&met](QWidget& record) {
            met << record.objectName();
            EscAnsweringYes();
        });
        QTest::keyClick(admissions, Qt::Key_Return); // the record, modal, runs within this key
        // The index on top again (the headless screen, with no window manager, may leave it
        // inactive): its Esc.
        QWidget* back = QApplication::activeModalWidget();
        met << (back ? back->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : back, Qt::Key_Escape);
    });
    main.RunCommand(QStringLiteral("mnuClinOperation"));
    EXPECT_EQ(met,
              (QStringList{QStringLiteral("frmPatientIndexOR"),
                           QStringLiteral("frmChart"),
                           QStringLiteral("frmPatientIndexOR")}));
    EXPECT_EQ(Asked(), 1);
    ExpectKeysInList(*list, row);
}

} // namespace front_after_close

namespace front_after_menu_bar {

// A command of the menu bar itself reached by Alt alone, the arrows and Enter (as the nurse does
// when she does not know its access key), and the modal window it opens closed by Esc.
struct MenuBarCommand
{
    const char* caption;
    const char* window; // the window it opens first
};

class FrontAfterMenuBarCommand : public front_after_close::FrontAfterClose,
                                 public ::testing::WithParamInterface<MenuBarCommand>
{
};

TEST_P(FrontAfterMenuBarCommand, GivesTheListItsKeysBackOnItsRow)
{
    const auto [caption, name] = GetParam();
    shell::mdiERMenu main;
    ui::FlexGrid* list = StartOnRow(main);
    const int row = list->Row();
    QMenuBar& bar = *main.menuBar();
    QStringList met;
    awaited::WhenInFront({}, [&met](QWidget& window) {
        met << window.objectName();
        EscAnsweringYes().Drop();
    });
    ASSERT_TRUE(keywalk::MenuBarEntry(bar, QString::fromLatin1(caption)));
    EXPECT_TRUE(awaited::Until([&met] { return !met.isEmpty() && !QApplication::activeModalWidget(); },
                               "the window opened and closed"));
    EXPECT_EQ(met, QStringList{QString::fromLatin1(name)});
    ExpectKeysInList(*list, row);
}

INSTANTIATE_TEST_SUITE_P(Commands,
                         FrontAfterMenuBarCommand,
                         ::testing::Values(MenuBarCommand{"Re&sult Entry", "frmUpdateERRecord"},
                                           MenuBarCommand{"Revoke &Discharge", "frmSupervisorAccessCode"},
                                           MenuBarCommand{"&List Discharge Notices", "frmDischargeNotice"},
                                           MenuBarCommand{"&Clinical Operation", "frmPatientIndexOR"}),
                         [](const ::testing::TestParamInfo<MenuBarCommand>& command) {
                             return std::string(command.param.window);
                         });

} // namespace front_after_menu_bar
