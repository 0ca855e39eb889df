// Errors that helpers trap for themselves: a box (or nothing) outside a save, a raise inside one.
#include "LookupTestSupport.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/PatientChecks.h"
#include "foundation/SchemaProbes.h"
#include "foundation/StationLog.h"
#include "ui/MsgBox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace foundation;

namespace {

// Thrown by value from captureless lambdas below; each throw copies it, so one constant serves
// several tests and its description can be compared afterwards.
const db::DbError kFailure(QStringLiteral("Invalid object name 'tbNothing'."));

TEST(TrappedErrors, OutsideASaveTheBoxOrNothingAndTheFallback)
{
    TestDb db;
    ScriptedMsgBox box;
    // The lambda never returns, so the 7 can only be the fallback passed as first argument.
    EXPECT_EQ(Trapped(7, []() -> int { throw kFailure; }), 7);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt, "Invalid object name 'tbNothing'.\r\n\r\nPlease notify your IT department.");
    EXPECT_EQ(box.All().front().title, "Notification");
    EXPECT_EQ(box.All().front().style, ui::vbOKOnly | ui::vbInformation);

    box.Clear();
    EXPECT_EQ(TrappedSilently(QStringLiteral("none"), []() -> QString { throw kFailure; }), "none");
    // Fallback 1 and result 2 differ on purpose: getting 2 shows that a call which succeeds passes
    // its own value through.
    EXPECT_EQ(Trapped(1, [] { return 2; }), 2);
    EXPECT_EQ(box.Count(), 0);
}

TEST(TrappedErrors, InsideASaveTheSameErrorIsRaisedWithoutABox)
{
    TestDb db;
    ScriptedMsgBox box;
    // The open guard alone turns trapping into raising. It is never committed and, declared last,
    // is destroyed before the box and the database it uses.
    db::TransactionGuard save(db.Conn());
    for (const bool silently : {false, true}) {
        try {
            if (silently)
                TrappedSilently(0, []() -> int { throw kFailure; });
            else
                Trapped(0, []() -> int { throw kFailure; });
            // Reached only when the helper swallowed the error. The failure is non-fatal, so the
            // loop still tries the other helper.
            ADD_FAILURE() << "nothing was raised";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Description(), kFailure.Description()); // the error itself, for the save's box
        }
    }
    EXPECT_EQ(box.Count(), 0);
}

TEST(TrappedErrors, AfterTheSaveEndsHelpersTrapAgain)
{
    TestDb db;
    ScriptedMsgBox box;
    {
        // The inner block destroys the guard as well as committing it, so the checks below run
        // with no save left open.
        db::TransactionGuard save(db.Conn());
        save.Commit();
    }
    EXPECT_FALSE(InsideSave());
    EXPECT_EQ(Trapped(false, []() -> bool { throw kFailure; }), false);
    EXPECT_EQ(box.Count(), 1);
}

// A save whose check fails halfway: nothing it wrote stays, and the one box comes after the rollback.
TEST(TrappedErrors, AFailedCheckRollsTheWholeSaveBack)
{
    TestDb db;
    ScriptedMsgBox box;
    // Dropped before the guard opens, so the rollback below has no part in it and the table stays
    // missing for the check.
    db.Exec("DROP TABLE PATIENT_DATA..tbERForOR"); // IsTaggedForOR traps this outside a save
    try {
        db::TransactionGuard save(db.Conn());
        // This row goes in before the failing check, giving the rollback something to undo; the
        // last expectation looks for it.
        WriteStationLog("100B", "Registered", "E1", "ER");
        IsTaggedForOR("100B");
        save.Commit();
        ADD_FAILURE() << "the save went through";
    } catch (const std::exception& e) {
        // Unwinding has destroyed the guard before this handler runs, so the transaction is
        // already rolled back and a box may now be shown.
        EXPECT_EQ(box.Count(), 0);
        ShowErrorBox(e);
    }
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(db.Own().open("SELECT 1 FROM STATION..tbStationLogs").IsEmpty());
}

TEST(ScriptedMsgBoxCheck, ABoxInsideATransactionFailsTheTest)
{
    TestDb db;
    ScriptedMsgBox box;
    db::TransactionGuard save(db.Conn());
    // The scripted box reports a test failure when it opens during a transaction. The macro
    // catches that failure and passes only if there is exactly one and it contains the given text.
    EXPECT_NONFATAL_FAILURE(ui::MsgBox(QStringLiteral("Saved.")), "transaction is open: Saved.");
    EXPECT_NONFATAL_FAILURE(ui::InputBox(QStringLiteral("Reason?")), "transaction is open: Reason?");
}

// The helpers outside the look-up tables that trap their own errors.
const ErrorCase kSaveStepErrors[] = {
    {"GetSPParamCount",
     ErrorStyle::Box,
     [] { return QString::number(GetSPParamCount(QStringLiteral("NOSUCHDB"), QStringLiteral("sp_Any"))); },
     "0"},
    {"WriteStationLog",
     ErrorStyle::Silent,
     [] {
         // The helper returns nothing, so an empty string stands in for its answer and matches the
         // expected value below.
         WriteStationLog("100B", "Registered", "E1", "ER");
         return QString();
     },
     ""},
    {"LoadParameters",
     ErrorStyle::Box,
     [] {
         Parameters().LoadParameters();
         return QString();
     },
     ""},
    // The hospital rows are read silently; the settings load that follows shows the box.
    {"LoadHospitalSettings",
     ErrorStyle::Box,
     [] {
         LoadHospitalSettings();
         return QString();
     },
     ""},
    {"LoadHBPSSettings",
     ErrorStyle::Box,
     [] {
         LoadHBPSSettings();
         return QString();
     },
     ""},
};

class SaveStepErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(SaveStepErrors, FollowTheirErrorStyle)
{
    ExpectErrorStyle(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveStepErrors, ::testing::ValuesIn(kSaveStepErrors), [](const auto& p) {
    return CaseName(p.param.name);
});

} // namespace
