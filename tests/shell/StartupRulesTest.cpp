/*
 * Pins down the start-up decisions that need neither a window nor a database: the server label,
 * the caption and panel texts, the hand-over chain and the creation order of the sibling
 * components. The functions are called directly, so the tests share no state and can run in any
 * order.
 */
#include "shell/StartupRules.h"

#include "support/Find.h"

#include <gtest/gtest.h>

namespace {

struct ServerCase
{
    const char* name;
    bool hide;
    QString server;
    QString live;
    QString test;
    QString expected;
};

using ServerLabelTest = ::testing::TestWithParam<ServerCase>;

TEST_P(ServerLabelTest, GivesTheLabel)
{
    const ServerCase& c = GetParam();
    EXPECT_EQ(shell::ServerLabel(c.hide, c.server, c.live, c.test), c.expected);
}

// Live is compared before test, so SRV01 in both settings reads LIVE SERVER. Letter case counts:
// srv01 misses a live SRV01 but still matches a test setting of srv01. The name field becomes part
// of the test's name, so it must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ServerLabelTest,
    ::testing::Values(ServerCase{"shown", false, "SRV01", "SRV01", "SRV02", "SRV01"},
                      ServerCase{"live", true, "SRV01", "SRV01", "SRV02", "LIVE SERVER"},
                      ServerCase{"test", true, "SRV02", "SRV01", "SRV02", "TEST SERVER"},
                      ServerCase{"live_before_test", true, "SRV01", "SRV01", "SRV01", "LIVE SERVER"},
                      ServerCase{"no_settings", true, "SRV01", "", "", "UNKNOWN SERVER"},
                      ServerCase{"case_differs", true, "srv01", "SRV01", "SRV02", "UNKNOWN SERVER"},
                      ServerCase{"case_differs_but_test", true, "srv01", "SRV01", "srv01", "TEST SERVER"},
                      ServerCase{"both_empty", true, "", "", "SRV02", "LIVE SERVER"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StartupRules, CaptionAndServerPanelText)
{
    EXPECT_EQ(shell::MainWindowCaption(QStringLiteral("8.1.176")), "Corvanta - Emergency Room 8.1.176");
    EXPECT_EQ(shell::ServerPanelText(QStringLiteral("Server Name"), QStringLiteral("TEST SERVER")),
              "Server Name : TEST SERVER");
}

TEST(StartupRules, HandOverChainStopsAtTheFirstRefusal)
{
    QStringList ran;
    auto step = [&ran](const char* name, bool answer) {
        return [&ran, name, answer] {
            ran << QString::fromLatin1(name);
            return answer;
        };
    };
    // The answer counts the steps that ran, the refusing one included: a true and b false give 2,
    // just as two agreeing steps do. The recorded names are what show that c was left out.
    EXPECT_EQ(shell::RunHandOverChain({step("a", true), step("b", false), step("c", true)}), 2);
    EXPECT_EQ(ran, (QStringList{"a", "b"}));
    ran.clear();
    EXPECT_EQ(shell::RunHandOverChain({step("a", true), step("b", true)}), 2);
    EXPECT_EQ(ran, (QStringList{"a", "b"}));
}

TEST(StartupRules, CreationOrderDependsOnTheGenericDrugListAndTheCytologyButton)
{
    const auto plain = shell::SiblingCreationOrder(false, false);
    ASSERT_EQ(plain.size(), 17u);
    EXPECT_EQ(plain.front().progId, "Fennick.clsListDrugs");
    EXPECT_EQ(plain.front().reference, "DrugList");
    EXPECT_EQ(plain[4].progId, "Fennick.clsListDrugs");
    EXPECT_EQ(plain[4].reference, "DrugListPlain");
    EXPECT_EQ(plain.back().progId, "Lintwhistle.RVS");

    const auto generic = shell::SiblingCreationOrder(true, true);
    // The cytology flag adds one entry at the end, 17 becoming 18, while the generic flag changes
    // the class of the first.
    ASSERT_EQ(generic.size(), 18u);
    EXPECT_EQ(generic.front().progId, "Ostervane.clsListGeneric");
    EXPECT_EQ(generic.back().progId, "Dunmarrow.clsHistopathRequest");
}

} // namespace
