#include "ui/KeyFilter.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ER_SOURCE_DIR"))
        qputenv("ER_SOURCE_DIR", ER_SOURCE_DIR_DEFAULT);
    QApplication app(argc, argv);
    ui::InstallProgramKeys(); // as the program does at its start
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
