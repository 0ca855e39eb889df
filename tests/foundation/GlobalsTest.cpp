#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

#include "db/DbError.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

TEST(ErrorBox, ShowsTheDescriptionThenTheNotice)
{
    ScriptedMsgBox box;
    foundation::ShowErrorBox(db::DbError("Timeout expired"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt, "Timeout expired\r\n\r\nPlease notify your IT department.");
    EXPECT_EQ(box.All().front().title, "Notification");
    EXPECT_EQ(box.All().front().style, ui::vbOKOnly | ui::vbInformation);
}

TEST(Globals, DbRaisesWithoutConnection)
{
    foundation::SetSharedConnection(nullptr);
    EXPECT_THROW(foundation::Db(), db::DbError);
    TestDb db;
    EXPECT_NO_THROW(foundation::Db().open("select 1"));
}
