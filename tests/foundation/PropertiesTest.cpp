/*
 * Drives the RFID settings form through its widgets and checks what it shows, saves and reports.
 * Each test gets a temporary program folder, so RFIDSettings.ini is read and written there. Stored
 * values are expected in the fields as soon as the form is built, so a test must prepare the file
 * first. It then fills fields, clicks cmdOK or cmdCancel, and looks at the recorded message boxes,
 * the form's visibility and the file.
 */
#include "foundation/Globals.h"
#include "foundation/RfidSettings.h"
#include "foundation/frmProperties.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A program folder of its own for each test, with no database needed.
class Properties : public ::testing::Test
{
protected:
    // Must come before a form is built, since the form takes its ini path from the program folder.
    void SetUp() override { foundation::SetProgramFolder(dir.path()); }
    // Runs before dir is destroyed and its folder deleted, so the global path doesn't go on naming
    // a folder that is gone.
    void TearDown() override { foundation::SetProgramFolder(QString()); }

    QString IniPath() const { return QDir(dir.path()).filePath("RFIDSettings.ini"); }
    void WriteIni(const QString& key, const QString& value)
    {
        // QSettings writes its changes out when it is destroyed, so the file is complete once this
        // method returns.
        QSettings ini(IniPath(), QSettings::IniFormat);
        ini.setValue("RFID/" + key, value);
    }
    QByteArray FileBytes() const
    {
        // A file that can't be opened gives an empty array, the same as an empty file.
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sets the two fields that cmdOK checks. The beeper text is put in as if typed, so it can be
    // something no list would offer, such as two spaces.
    static void Fill(foundation::frmProperties& form, const QString& power, const QString& beep)
    {
        Find<QLineEdit>(form, "txtPower")->setText(power);
        Find<QComboBox>(form, "cboBeep")->setEditText(beep);
    }

    QTemporaryDir dir;
    ScriptedMsgBox box;
};

} // namespace

TEST_F(Properties, MissingFileShowsEmptyFieldsAndSavingCreatesIt)
{
    foundation::frmProperties form;
    EXPECT_EQ(form.IniFilePath(), IniPath());
    for (const char* name : {"cboSpeed", "cboParity", "cboDataBit", "cboStopBits", "cboPort", "cboBeep"})
        EXPECT_EQ(Find<QComboBox>(form, name)->currentText(), "") << name;
    EXPECT_EQ(Find<QComboBox>(form, "cboSpeed")->count(), 16);
    EXPECT_EQ(Find<QComboBox>(form, "cboParity")->itemText(2), "None");
    EXPECT_EQ(Find<QComboBox>(form, "cboStopBits")->itemText(1), "1.5");

    form.show();
    // Entry 6, counted from 0, is the 9600 that is read back from the file below.
    Find<QComboBox>(form, "cboSpeed")->setCurrentIndex(6);
    Find<QComboBox>(form, "cboParity")->setCurrentText("Even");
    Fill(form, "30.5", "Medium");
    QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Settings have been saved."});
    EXPECT_EQ(box.All().front().title, "Settings");
    EXPECT_FALSE(form.isVisible());

    const QString path = IniPath();
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Speed", path), "9600");
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Parity", path), "Even");
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Power", path), "30.5");
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Beeper", path), "Medium");
    EXPECT_EQ(foundation::ReadIniValue("RFID", "DataBit", path), "");
    // ReadIniValue gives an empty text for a missing key too, so only contains() shows that the
    // key was really written.
    EXPECT_TRUE(QSettings(path, QSettings::IniFormat).contains("RFID/Port")); // saved empty
}

TEST_F(Properties, StoredValuesComeBackAsTheyAre)
{
    WriteIni("Speed", "999");
    WriteIni("Port", "Com7");
    WriteIni("Beeper", "Loud");
    // A power within 30 to 300 is needed here, or cmdOK would refuse to save and the values read
    // back would prove nothing.
    WriteIni("Power", "120");
    WriteIni("DataBit", "8");
    foundation::frmProperties form;
    EXPECT_EQ(Find<QComboBox>(form, "cboSpeed")->currentText(), "999");
    EXPECT_EQ(Find<QComboBox>(form, "cboPort")->currentText(), "Com7");
    EXPECT_EQ(Find<QComboBox>(form, "cboDataBit")->currentText(), "8");
    form.show();
    // No field is touched before the click, so this shows that loading and saving alone don't
    // alter a stored value.
    QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Speed", IniPath()), "999");
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Beeper", IniPath()), "Loud");
}

TEST_F(Properties, HandWrittenValueWithCommasIsOneText)
{
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as raw bytes because QSettings would put quotes round a value with a comma. Without
    // the quotes QSettings itself reads such a value as a list of strings, while ReadIniValue must
    // return one text.
    f.write("[RFID]\nPort=Com1, Com2\nSpeed=9600\n");
    f.close();
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Port", IniPath()), "Com1, Com2");
    EXPECT_EQ(foundation::ReadIniValue("RFID", "Speed", IniPath()), "9600");
    EXPECT_EQ(foundation::ReadIniValue("Other", "Speed", IniPath()), "");
}

TEST_F(Properties, LongValueIsCutTo49Characters)
{
    // All 60 characters reach the file, so the cut to 49 happens on the way from the file into the
    // form.
    WriteIni("Parity", QString(60, u'P'));
    foundation::frmProperties form;
    EXPECT_EQ(Find<QComboBox>(form, "cboParity")->currentText(), QString(49, u'P'));
}

struct PowerCase
{
    const char* name;
    QString power;
    bool accepted;
};

// Keeps the folder and message box of Properties and adds only the parameter to it.
class PropertiesPower : public Properties, public ::testing::WithParamInterface<PowerCase>
{
};

TEST_P(PropertiesPower, AcceptsThirtyToThreeHundred)
{
    foundation::frmProperties form;
    form.show();
    // The beeper level is filled in for each case, so the power alone decides whether the form
    // saves.
    Fill(form, GetParam().power, "High");
    QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    if (GetParam().accepted) {
        EXPECT_EQ(box.Texts(), QStringList{"Settings have been saved."});
    } else {
        EXPECT_EQ(box.Texts(), QStringList{"Please enter value from 30 - 300 for Power Antenna."});
        EXPECT_EQ(box.All().front().title, "Setting");
        EXPECT_EQ(box.All().front().style, ui::vbCritical);
        EXPECT_TRUE(form.isVisible());
        // A refused save must not leave even an empty file behind; none existed before the click.
        EXPECT_FALSE(QFile::exists(IniPath()));
    }
}

// Only the number at the start counts: 120/5 is taken as 120 and accepted, 12/500 as 12 and
// refused. 29.9 must fail, so the value isn't rounded to 30 before it is compared.
INSTANTIATE_TEST_SUITE_P(Cases,
                         PropertiesPower,
                         ::testing::Values(PowerCase{"lowest", "30", true},
                                           PowerCase{"highest", "300", true},
                                           PowerCase{"leadingNumberOnly", "120/5", true},
                                           PowerCase{"justBelow", "29.9", false},
                                           PowerCase{"justAbove", "300.5", false},
                                           PowerCase{"empty", "", false},
                                           PowerCase{"letters", "abc", false},
                                           PowerCase{"slashFirst", "12/500", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Properties, PowerIsCheckedBeforeTheBeeper)
{
    foundation::frmProperties form;
    form.show();
    // Both fields are wrong, but only the power message may appear.
    Fill(form, "", "  ");
    QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Please enter value from 30 - 300 for Power Antenna."});
    // Drops the first message, so that the next comparison sees only what the second click
    // produced.
    box.Clear();
    Fill(form, "100", "  ");
    QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Please select Beeper Level."});
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Properties, CancelLeavesTheFileExactlyAsItWas)
{
    WriteIni("Speed", "9600");
    // Bytes are compared rather than values, so even a rewrite with equal settings in another
    // layout would be noticed.
    const QByteArray before = FileBytes();
    foundation::frmProperties form;
    form.show();
    Fill(form, "150", "Low");
    Find<QComboBox>(form, "cboSpeed")->setCurrentIndex(0);
    QTest::mouseClick(Find<QPushButton>(form, "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(Properties, UnwritableFileIsReportedNotSaved)
{
    // A folder of that name can't be opened for writing even by an account that ignores file
    // permissions, so the save fails wherever the test runs.
    ASSERT_TRUE(QDir(dir.path()).mkdir("RFIDSettings.ini")); // a folder where the file should be
    foundation::frmProperties form;
    form.show();
    Fill(form, "100", "High");
    QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    // Stops the test here on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_NE(box.All().front().prompt, "Settings have been saved.");
    EXPECT_TRUE(box.All().front().prompt.startsWith("Settings could not be saved"));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Properties, FixedListsTakeNoTypingAndPowerTakesDigitsOnly)
{
    foundation::frmProperties form;
    form.show();
    auto* speed = Find<QComboBox>(form, "cboSpeed");
    QTest::keyClicks(speed, "12");
    EXPECT_EQ(speed->currentText(), "");
    auto* dataBit = Find<QComboBox>(form, "cboDataBit");
    QTest::keyClicks(dataBit, "7");
    EXPECT_EQ(dataBit->currentText(), "7");
    auto* power = Find<QLineEdit>(form, "txtPower");
    // The letters are dropped while the point and the slash stay, so the field can still hold a
    // text like 120/5.
    QTest::keyClicks(power, "1a2.5/x");
    EXPECT_EQ(power->text(), "12.5/");
    // The filter on typed keys must let editing keys through, or a wrong character could not be
    // removed.
    QTest::keyClick(power, Qt::Key_Backspace);
    EXPECT_EQ(power->text(), "12.5");
    // Selected whole, it is typed over.
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    // If Ctrl+A had been swallowed, the digits would be added to the old text and give 12.530.
    QTest::keyClicks(power, "30");
    EXPECT_EQ(power->text(), "30");
}

TEST_F(Properties, TabAndShiftTabLeaveTheFixedListsAndThePowerBox)
{
    foundation::frmProperties form;
    form.show();
    form.activateWindow();
    // A widget has focus only in the active window. Without this wait the checks below could pass
    // because focus was never there.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, awaited::kBoundMs));
    for (const char* name : {"cboPort", "cboSpeed", "cboParity", "cboStopBits", "cboBeep", "txtPower"}) {
        // Looked up as QWidget because the names cover both combo boxes and a line edit.
        auto* list = Find<QWidget>(form, name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_FALSE(list->hasFocus()) << name;
        // Tab has moved the focus away, so it is put back before the opposite direction is tried.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(list->hasFocus()) << name;
    }
}
