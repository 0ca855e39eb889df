/*
 * Types into three line edits watched by one SearchBoxKeys and checks what text remains, with and
 * without a key filter held in shell::Siblings(). That holder outlives a single test, so TearDown
 * empties it; otherwise the second test would still meet the first one's filter.
 */
#include "registration/SearchBoxKeys.h"

#include "components/KeyPressFilter.h"
#include "shell/ShellGlobals.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <array>
#include <gtest/gtest.h>

namespace {

// A key filter with a house rule of its own, so that the test sees who answered.
class HouseRuleFilter : public components::KeyPressFilter
{
public:
    bool IsNumber(int keyAscii) const override { return keyAscii == 'x'; }
    int AllUppers(int keyAscii) const override { return keyAscii == 'a' ? 'Q' : UpperKey(keyAscii); }
};

class SearchBoxKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (QLineEdit*& box : boxes)
            box = new QLineEdit(&window);
        new registration::SearchBoxKeys(&window, boxes, [] {});
        window.show();
    }
    void TearDown() override { shell::Siblings().KeyPressFilter.reset(); }

    QWidget window;
    std::array<QLineEdit*, 3> boxes{};
};

TEST_F(SearchBoxKeysTest, LastNameBoxAsksTheKeyFilterComponentWhenOneIsHeld)
{
    shell::Siblings().KeyPressFilter = std::make_unique<HouseRuleFilter>();
    // With the house rule 'a' becomes 'Q', 'x' counts as a number and is dropped, '7' does not and
    // stays, and 'b' goes through UpperKey: "Q7B".
    QTest::keyClicks(boxes[0], QStringLiteral("ax7b"));
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Q7B"));
    // The other boxes are not the filter's.
    QTest::keyClicks(boxes[1], QStringLiteral("x7"));
    EXPECT_EQ(boxes[1]->text(), QStringLiteral("x7"));
}

TEST_F(SearchBoxKeysTest, WithoutAComponentTheLastNameBoxDropsDigitsAndTypesCapitals)
{
    QTest::keyClicks(boxes[0], QStringLiteral("ax7b"));
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("AXB"));
    // Backspace must still delete, although it is no letter.
    QTest::keyClick(boxes[0], Qt::Key_Backspace);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("AX"));
}

} // namespace
