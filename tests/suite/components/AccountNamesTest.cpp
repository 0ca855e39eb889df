/*
 * Checks how an account's last, first and middle names are joined for display.
 */
#include "suite/components/AccountStore.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char* name;
    QString middle;
    QString expected;
};

using AccountFullName = ::testing::TestWithParam<NameCase>;

// The status bar and the windows show the name as it is; no blank hangs after it.
TEST_P(AccountFullName, JoinsTheNames)
{
    suite::Account account;
    account.lastName = QStringLiteral("ADMIN");
    account.firstName = QStringLiteral("ANA");
    account.middleName = GetParam().middle;
    EXPECT_EQ(account.FullName(), GetParam().expected);
}

// Two blanks must give the same text as a null middle name, "ADMIN, ANA": what counts is what is
// left once the blanks are taken off. The first field becomes part of the test's name, so it may
// hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases,
                         AccountFullName,
                         ::testing::Values(NameCase{"withMiddle", QStringLiteral("CRUZ"), QStringLiteral("ADMIN, ANA CRUZ")},
                                           NameCase{"noMiddle", QString(), QStringLiteral("ADMIN, ANA")},
                                           NameCase{"blankMiddle", QStringLiteral("  "), QStringLiteral("ADMIN, ANA")}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
