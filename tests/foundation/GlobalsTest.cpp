/*
 * Checks the exact text and style of the common error box, and that asking for the shared
 * connection raises an error while none is set.
 */
#include "foundation/Globals.h"

#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

TEST(ErrorBox, ShowsTheDescriptionAnEmptyLineAndTheNotice)
{
    ScriptedMsgBox box;
    foundation::ShowErrorBox(db::DbError("Timeout expired"));
    ASSERT_EQ(box.Count(), 1);
    const auto& shown = box.All().front();
    // Splitting at the line breaks shows the blank middle line as an empty entry, so a missing or
    // doubled break would fail.
    EXPECT_EQ(shown.prompt.split(QStringLiteral("\r\n")),
              (QStringList{"Timeout expired", "", "Please notify your IT department."}));
    EXPECT_EQ(shown.title, "Notification");
    EXPECT_EQ(shown.style, ui::vbOKOnly | ui::vbInformation); // information icon, OK alone
}

TEST(ErrorBox, EmptyDescriptionStillShowsTheNotice)
{
    ScriptedMsgBox box;
    foundation::ShowErrorBox(std::runtime_error(""));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt, "\r\n\r\nPlease notify your IT department.");
}

TEST(Globals, DbRaisesWithoutConnection)
{
    // An earlier test may have left a connection behind, so it is cleared first. The TestDb
    // created below supplies a new one, after which the same call works.
    foundation::SetSharedConnection(nullptr);
    EXPECT_THROW(foundation::Db(), db::DbError);
    TestDb db;
    EXPECT_NO_THROW(foundation::Db().open("select 1"));
}
