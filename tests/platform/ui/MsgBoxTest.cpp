#include "ui/MsgBox.h"

#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

TEST(MsgBox, ScriptedBoxRecordsAndAnswers)
{
    ScriptedMsgBox box;
    box.Answer(ui::vbNo);
    EXPECT_EQ(ui::MsgBox("Save?", ui::vbYesNo | ui::vbQuestion, "Confirmation"), ui::vbNo);
    EXPECT_EQ(box.Texts(), QStringList{"Save?"});
    EXPECT_EQ(box.All().front().title, "Confirmation");
}
