/*
 * Checks how a rights code is found in a bar-separated value, first as plain text and then through
 * a stored row. The table of cases calls RightsValueHolds directly and needs no database. The
 * fixture then seeds two employees and a logged-in user, and CheckUserRight is asked about a code
 * and an id; a blank id stands for the logged-in user, except with code 26. The logged-in user is
 * shared state outside the fixture, so it is set before each test and cleared after it.
 */
#include "foundation/CheckUserRight.h"

#include "db/DbError.h"
#include "foundation/Globals.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using foundation::CheckUserRight;
using foundation::RightsValueHolds;

struct RightsCase
{
    const char* name;
    QString stored;
    QString code;
    bool held;
};

using RightsValueTest = ::testing::TestWithParam<RightsCase>;

TEST_P(RightsValueTest, MatchesWholePiecesAfterTheFirstBar)
{
    EXPECT_EQ(RightsValueHolds(GetParam().stored, GetParam().code), GetParam().held);
}

// Pieces are compared whole and as text: in "|1|2|29" the codes 22, 12 and 9 are refused although
// their digits occur, and 029 is not 29. Spaces around either side are ignored, letter case is
// not. Text before the first bar is no piece, so "29|1" holds 1 but not 29. An empty code is
// refused even where a lone bar leaves an empty piece.
INSTANTIATE_TEST_SUITE_P(Cases,
                         RightsValueTest,
                         ::testing::Values(RightsCase{"first", "|1|2|29", "1", true},
                                           RightsCase{"middle", "|1|2|29", "2", true},
                                           RightsCase{"last", "|1|2|29", "29", true},
                                           RightsCase{"notPrefixOf22", "|1|2|29", "22", false},
                                           RightsCase{"notSuffix12", "|1|2|29", "12", false},
                                           RightsCase{"notNine", "|1|2|29", "9", false},
                                           RightsCase{"emptyCode", "|1|2|29", "", false},
                                           RightsCase{"spacesAroundPiece", "| 29 |", "29", true},
                                           RightsCase{"codeWithLeadingSpace", "|1|29", " 29", true},
                                           RightsCase{"leadingZeroIsAnotherCode", "|1|29", "029", false},
                                           RightsCase{"noLeadingBarLosesFirst", "29|1", "29", false},
                                           RightsCase{"noLeadingBarKeepsSecond", "29|1", "1", true},
                                           RightsCase{"emptyValue", "", "1", false},
                                           RightsCase{"loneBar", "|", "", false},
                                           RightsCase{"oneCharacter", "1", "1", false},
                                           RightsCase{"caseSensitive", "|a", "A", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

class CheckUserRightDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two employees share no code, so an answer shows whose row was read: 29 is held by
        // N1001 alone and 22 by E123 alone.
        db.Exec("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N1001', '|1|26|29')");
        db.Exec("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('E123', '|22')");
        foundation::SetLoggedInEmployee("N1001", "DALISAY, MARICEL RAMOS");
    }
    void TearDown() override { foundation::SetLoggedInEmployee(QString(), QString()); }

    TestDb db;
};

TEST_F(CheckUserRightDb, EmptyIdTestsTheLoggedInUser)
{
    EXPECT_TRUE(CheckUserRight("29", ""));
    EXPECT_TRUE(CheckUserRight("29", "   "));
    EXPECT_FALSE(CheckUserRight("22", ""));
}

TEST_F(CheckUserRightDb, Code26NeverFallsBackToTheLoggedInUser)
{
    // The logged-in user holds 26, yet a cancelled sign-in (empty id) is refused.
    EXPECT_FALSE(CheckUserRight("26", ""));
    // Passing the id explicitly succeeds, which proves that the refusal above comes from the empty
    // id and not from a missing right.
    EXPECT_TRUE(CheckUserRight("26", "N1001"));
}

TEST_F(CheckUserRightDb, GivenIdIsTestedTrimmedAndWithoutLetterCase)
{
    EXPECT_TRUE(CheckUserRight("22", "E123"));
    EXPECT_TRUE(CheckUserRight("22", " e123 "));
    EXPECT_FALSE(CheckUserRight("29", "E123"));
}

TEST_F(CheckUserRightDb, NoRowOrEmptyValueRefusesEveryCode)
{
    db.Exec("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('E200', NULL)");
    EXPECT_FALSE(CheckUserRight("1", "E200"));
    EXPECT_FALSE(CheckUserRight("1", "NOBODY"));
}

TEST_F(CheckUserRightDb, IdsAreDataNeverStatementText)
{
    // Quotes, a statement separator and a 200-character id must each simply match no row, without
    // an error. The check after the loop shows that the table still answers as before.
    for (const QString& id :
         {QStringLiteral("' OR '1'='1"), QStringLiteral("N1001'; DROP TABLE x; --"), QString(200, u'Z')})
        EXPECT_FALSE(CheckUserRight("29", id));
    EXPECT_TRUE(CheckUserRight("29", "N1001"));
}

TEST_F(CheckUserRightDb, ReadFailureReachesTheCaller)
{
    // With the connection gone the answer is unknown, so an exception is expected instead of
    // false, which would look like a missing right.
    db.Disconnect();
    EXPECT_THROW(CheckUserRight("29", "N1001"), db::DbError);
}
