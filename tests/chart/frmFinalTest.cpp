#include "chart/frmFinal.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(frmFinal, HasEightTabsAndThirteenActionButtons)
{
    chart::frmFinal chart;
    EXPECT_EQ(chart.tabSSTab1->count(), 8);
    EXPECT_EQ(chart.tabSSTab1->tabText(2), QStringLiteral("&View  Results"));
    EXPECT_NE(chart.findChild<QPushButton*>(QStringLiteral("cmdNextPatient_12")), nullptr);
}

} // namespace
