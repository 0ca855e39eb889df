#include "support/Awaited.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

// A test whose main window closed ended the application's event loops (as the program's close
// does): the next modal window would return at once, unanswered. Each test's end runs them again.
TEST(ProcessAsFound, EventLoopsEndedByATestRunAgainForTheNext)
{
    EXPECT_FALSE(awaited::RestoreEventLoops()) << "a test before this one left the event loops ended";
    QCoreApplication::exit(0);
    EXPECT_TRUE(awaited::RestoreEventLoops());
    QDialog window;
    awaited::WhenInFront(window, [&window] { window.done(7); });
    EXPECT_EQ(window.exec(), 7);
}
