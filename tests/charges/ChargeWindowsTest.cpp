/*
 * Passes when registering the charge windows a second time returns normally.
 */
#include "charges/ChargeWindows.h"

#include <gtest/gtest.h>

TEST(ChargeWindows, RegisteringTwiceIsHarmless)
{
    charges::RegisterWindows();
    charges::RegisterWindows();
    SUCCEED();
}
