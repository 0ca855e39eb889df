#include "text/Convert.h"

#include <gtest/gtest.h>

TEST(RoundHalfEven, GoesToTheEvenNeighbour)
{
    EXPECT_EQ(text::RoundHalfEven(150.5), 150);
    EXPECT_EQ(text::RoundHalfEven(151.5), 152);
    EXPECT_EQ(text::RoundHalfEven(-2.5), -2);
}
