// The front after a window closes, with no window manager to hand it on (the headless screen has
// none, and a real one, after a close question answered Yes, hands it to the window just gone):
// the program's own windows and message boxes, run as the program runs them, give the keys back to
// the patient list on the nurse's row.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "shell/mdiERMenu.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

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

    // The keys where the focus is (else the window in front): a close question they bring up is
    // answered Yes by its button once it is in front; `then` runs after that.
    static void KeyAnsweringYes(Qt::Key key, const std::function<void()>& then = {})
    {
        QTimer::singleShot(200, qApp, [then] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (question && question->button(QMessageBox::Yes)) {
                question->button(QMessageBox::Yes)->click();
                ++Asked();
            }
            if (then)
                QTimer::singleShot(100, qApp, then);
        });
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, key);
    }

    static int& Asked()
    {
        static int asked = 0;
        return asked;
    }

    static void ExpectKeysInList(ui::FlexGrid& list, int row)
    {
        EXPECT_TRUE(QTest::qWaitFor([&list] { return QApplication::focusWidget() == &list; }, 1000))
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
    QTimer::singleShot(100, dialog, [dialog, typed = typed] {
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            if (typed && field->isVisible() && field->isEnabled() && !field->isReadOnly()) {
                field->setFocus();
                QTest::keyClicks(field, QStringLiteral("D0101"));
            }
        }
        KeyAnsweringYes(Qt::Key_Escape);
    });
    ui::ShowModal(dialog);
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
    QTimer::singleShot(100, qApp, [&met] {
        QWidget* index = QApplication::activeModalWidget();
        ASSERT_TRUE(index && index->objectName() == u"frmPatientIndexOR");
        auto* admissions = index->findChild<ui::FlexGrid*>(QStringLiteral("grdAdmissionList"));
        ASSERT_TRUE(keywalk::ChooseLine(*admissions, 2, QStringLiteral("OR-1001")));
        met << index->objectName();
        QTimer::singleShot(100, qApp, [&met] {
            QWidget* record = QApplication::activeModalWidget();
            met << (record ? record->objectName() : QString());
            KeyAnsweringYes(Qt::Key_Escape, [&met] {
                QWidget* back = QApplication::activeModalWidget();
                met << (back ? back->objectName() : QString());
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : back, Qt::Key_Escape);
            });
        });
        QTest::keyClick(admissions, Qt::Key_Return); // the record, modal, runs within this key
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
