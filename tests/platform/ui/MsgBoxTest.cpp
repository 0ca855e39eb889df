/*
 * Exercises the message box, the input box, the closing and deleting questions and the caption
 * fitting, partly through a scripted box and partly on real Qt dialogs. A real dialog blocks its
 * caller, so a test first hands WhenShown the action to run and only then makes the call; the
 * action runs while the dialog waits and decides what the call returns. While a ScriptedMsgBox
 * exists it takes the questions itself, so a test that needs a real box beside one sets the
 * handler to null and puts it back afterwards.
 */
#include "ui/CaptionFit.h"
#include "ui/MsgBox.h"

#include "support/Awaited.h"
#include "support/ScriptedMsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(MsgBox, ScriptedBoxRecordsAndAnswers)
{
    ScriptedMsgBox box;
    // The answer has to be set before the call, because MsgBox takes it while it runs.
    box.Answer(ui::vbNo);
    EXPECT_EQ(ui::MsgBox("Save?", ui::vbYesNo | ui::vbQuestion, "Confirmation"), ui::vbNo);
    EXPECT_EQ(box.Texts(), QStringList{"Save?"});
    EXPECT_EQ(box.All().front().title, "Confirmation");
}

namespace {

// Runs `act` on the box once it is shown, instead of a person.
template <typename Act>
void WhenShown(Act act)
{
    // No window can be named here, since the box does not exist until the later call creates it.
    // The inner lambda holds its own copy of `act`, because it runs after WhenShown has returned.
    awaited::WhenInFront({}, [act](QWidget& modal) { act(&modal); });
}

} // namespace

TEST(MsgBox, RealBoxShowsThePromptAsPlainLinesAndAnswersTheButtonPressed)
{
    WhenShown([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Confirmation");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // Plain text keeps <ALL> from being read as a tag, and the prompt's \r\n arrives as a
        // single \n.
        EXPECT_EQ(box->text(), "Delete <ALL> lines?\nThis cannot be undone.");
        // vbDefaultButton2 means the second button of the Yes/No pair, so No.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        // The click ends the box's own loop, and the waiting MsgBox call returns vbNo.
        box->button(QMessageBox::No)->click();
    });
    const int answer = ui::MsgBox("Delete <ALL> lines?\r\nThis cannot be undone.",
                                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                                  "Confirmation");
    EXPECT_EQ(answer, ui::vbNo);
}

// "... Unsaved data will be lost": Enter on the question answers its default, No, and the
// entries stay; without entries nothing is asked.
TEST(MsgBox, MayCloseQuestionKeepsTheEntriesOnEnter)
{
    // Shows that the action really ran: a false answer alone would not prove that a box appeared.
    bool asked = false;
    WhenShown([&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = true;
        EXPECT_EQ(box->windowTitle(), "Confirmation");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(ui::MayClose(true, "Are you sure to close the window? Unsaved data will be lost."));
    EXPECT_TRUE(asked);

    // With the scripted box in place a question would be recorded, so a count of 0 proves that
    // none was put.
    ScriptedMsgBox box;
    EXPECT_TRUE(ui::MayClose(false, "Are you sure to close the window? Unsaved data will be lost."));
    EXPECT_EQ(box.Count(), 0);

    // Every question that drops typed entries asks so, with the window's own icon and title.
    asked = false;
    WhenShown([&asked](QWidget* modal) {
        auto* question = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(question, nullptr);
        asked = true;
        EXPECT_EQ(question->windowTitle(), "Notification");
        EXPECT_EQ(question->icon(), QMessageBox::Warning);
        QTest::keyClick(question, Qt::Key_Return);
    });
    // The scripted box above is still the handler and would take the question; null lets the real
    // QMessageBox appear.
    ui::SetMsgBoxHandler(nullptr);
    EXPECT_FALSE(ui::AskDropEntries("Are you sure to delete the request?", ui::vbExclamation, "Notification"));
    EXPECT_TRUE(asked);
    ui::SetMsgBoxHandler(&box);
}

// A question whose Yes deletes stored rows: Enter on the real box answers No, and its own icon and
// title are kept.
TEST(MsgBox, DeleteStoredQuestionKeepsTheStoredRowsOnEnter)
{
    ScriptedMsgBox box;
    bool asked = false;
    WhenShown([&asked](QWidget* modal) {
        auto* question = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(question, nullptr);
        asked = true;
        EXPECT_EQ(question->windowTitle(), "Confirmation");
        EXPECT_EQ(question->icon(), QMessageBox::Question);
        EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
        QTest::keyClick(question, Qt::Key_Return);
    });
    ui::SetMsgBoxHandler(nullptr);
    EXPECT_FALSE(ui::AskDeleteStored(
        "Previous changes on list of professional fees will be deleted.", ui::vbQuestion, "Confirmation"));
    EXPECT_TRUE(asked);
    ui::SetMsgBoxHandler(&box);
}

TEST(MsgBox, RealInputBoxAnswersTheTextOrNothingWhenCancelled)
{
    WhenShown([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), "12");
        // The third argument of InputBox arrives as the initial text; replacing 12 by 15 shows
        // that the edited text is returned, not the default.
        dialog->setTextValue("15");
        dialog->accept();
    });
    EXPECT_EQ(ui::InputBox("Quantity <max 20>:", "Input", "12"), std::optional<QString>("15"));

    // Cancelling gives nullopt, which a caller can tell from an empty text that was accepted.
    WhenShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(ui::InputBox("Quantity:", "Input"), std::nullopt);

    // Placed by the caller: its top-left corner that many twips from the screen's.
    QPoint placed;
    WhenShown([&placed](QWidget* modal) {
        // A screen need not start at 0,0 of the desktop, so its corner is subtracted. The position
        // is read before reject() hides the dialog.
        placed = modal->pos() - modal->screen()->geometry().topLeft();
        qobject_cast<QDialog*>(modal)->reject();
    });
    ui::InputBox("Problem:", "Input", QString(), QPoint(5000, 3000));
    // A pixel is 15 twips (1440 to the inch at 96 dpi): 5000 / 15 gives 333 and 3000 / 15 gives
    // 200, both cut to whole pixels.
    EXPECT_EQ(placed, QPoint(5000 / 15, 3000 / 15));
}

TEST(FitCaption, ShownDialogIsWideEnoughForItsCaption)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Enter Report Date for Summary of ER Admission and Discharge"));
    new QPushButton(QStringLiteral("OK"), &dialog);
    // ShowModal hands the dialog to this hook instead of waiting for a user, so the hook shows it
    // itself and measures it there.
    ui::SetModalHook([](QDialog* shown) {
        shown->show();
        QFont bold = QApplication::font(shown);
        bold.setBold(true);
        EXPECT_GT(shown->width(), QFontMetrics(bold).horizontalAdvance(shown->windowTitle()));
        return int(QDialog::Rejected);
    });
    ui::ShowModal(&dialog);
    // The hook outlives the test unless it is cleared, and would then answer the dialogs of later
    // tests.
    ui::SetModalHook({});

    QDialog small;
    small.setWindowTitle(QStringLiteral("OK"));
    ui::FitCaption(&small);
    EXPECT_LT(small.minimumWidth(), 300); // a short caption asks for no great width
}
