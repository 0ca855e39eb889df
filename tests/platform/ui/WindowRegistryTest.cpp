/*
 * Checks the helpers that build windows and controls: a registry that maps names to factories, a
 * creator that sets parent and object name in one step, and a date picker with a fixed format. The
 * registry is shared by the whole process, so the test registers a name of its own and removes it
 * again at the end.
 */
#include "ui/WindowRegistry.h"

#include "ui/DatePicker.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(WindowRegistry, CreatesRegisteredWindowsByNameAndNothingElse)
{
    ui::RegisterWindow("frmRegistryProbe", [](QWidget* parent) {
        auto* window = new QDialog(parent);
        window->setObjectName("frmRegistryProbe");
        return window;
    });
    EXPECT_TRUE(ui::IsWindowRegistered("frmRegistryProbe"));
    EXPECT_TRUE(ui::IsWindowRegistered("FRMREGISTRYPROBE"));
    EXPECT_FALSE(ui::IsWindowRegistered("frmNotThere"));

    QWidget owner;
    // The name is found in any case, but the object name below is the factory's spelling, not the
    // caller's.
    QWidget* window = ui::CreateWindow("frmregistryprobe", &owner);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "frmRegistryProbe");
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_EQ(ui::CreateWindow("frmNotThere", &owner), nullptr);

    ui::UnregisterWindow("frmRegistryProbe");
    EXPECT_FALSE(ui::IsWindowRegistered("frmRegistryProbe"));
    EXPECT_EQ(ui::CreateWindow("frmRegistryProbe"), nullptr);
}

TEST(Named, CreatesWithParentNameAndLeadingArguments)
{
    QWidget window;
    auto* txtID = ui::named<QLineEdit>(&window, "txtID");
    auto* cmdSave = ui::named<QPushButton>(&window, "cmdSave", "&Save");
    // QTimer is no widget and takes a QObject as parent, hence the cast. Being a named child is
    // what lets findChild return it.
    auto* tmrPoll = ui::named<QTimer>(static_cast<QObject*>(&window), "tmrPoll");
    EXPECT_EQ(txtID->parentWidget(), &window);
    EXPECT_EQ(txtID->objectName(), "txtID");
    EXPECT_EQ(cmdSave->text(), "&Save");
    EXPECT_EQ(window.findChild<QTimer*>("tmrPoll"), tmrPoll);
}

TEST(DatePicker, ShowsDatesAsMonthDayYearWithACalendar)
{
    QWidget window;
    QDateEdit* dtpFrom = ui::NewDatePicker(&window, "dtpFrom");
    dtpFrom->setDate(QDate(2024, 7, 1));
    EXPECT_EQ(dtpFrom->objectName(), "dtpFrom");
    // 1 July 2024 reads month first, with both parts filled to two digits.
    EXPECT_EQ(dtpFrom->text(), "07/01/2024");
    EXPECT_TRUE(dtpFrom->calendarPopup());
}
