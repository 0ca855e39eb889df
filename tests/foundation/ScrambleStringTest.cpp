/*
 * Checks a reversible text scrambler and the settings that feed it. Scrambled text is the start
 * value as two hex digits, then two characters for each character of input; each step mixes in the
 * previous output value and one key letter. Unscrambling therefore needs only the key, since the
 * start value travels in the text. The last test covers where key and start value come from when
 * the caller leaves the start out: a settings file in the program folder, with built-in defaults
 * for unusable entries.
 */
#include "foundation/ScrambleString.h"

#include "components/AccessCodeSettings.h"
#include "foundation/Globals.h"
#include "support/TestDb.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using foundation::ScrambleString;

namespace {
// Thirteen letters, the length the cyclic test counts from and the same as that of the default
// key.
const QString Key = QStringLiteral("MERIDANCOLTEX");
}

TEST(ScrambleString, ScramblesToStartDigitsAndOnePairPerCharacter)
{
    // 'A' = 65: (65 + 0x4D) mod 255 = 142, xor 'M' (77) = 0xC3; 'B': (66 + 195) mod 255 = 6, xor 'E' = 0x43.
    EXPECT_EQ(ScrambleString("E", Key, "AB", 0x4D), "4DC343");
    // Empty input still yields the start digits, so the output is never shorter than two
    // characters.
    EXPECT_EQ(ScrambleString("E", Key, "", 0x4D), "4D");
    EXPECT_EQ(ScrambleString("E", Key, "access-code", 0x4D).size(), 2 + 2 * 11);
}

TEST(ScrambleString, SingleDigitValueGetsALeadingBlank)
{
    // 254 + 77 = 331 mod 255 = 76, xor 77 = 1.
    EXPECT_EQ(ScrambleString("E", Key, QString(QChar(254)), 0x4D), "4D 1");
}

TEST(ScrambleString, KeyIsUsedCyclically)
{
    const QString text(14, u'A'); // one longer than the key
    const QString out = ScrambleString("E", Key, text, 0x4D);
    // 2 start digits + 14 x 2 = 30.
    ASSERT_EQ(out.size(), 30);
    // The 14th character reuses key letter 1, like the 1st does, from its own previous value.
    EXPECT_EQ(ScrambleString("D", Key, out), text);
}

TEST(ScrambleString, UnscrambleIsTheExactInverse)
{
    for (const QString& text : {QStringLiteral("sup3rvise"),
                                QStringLiteral("liza;code\"1"),
                                QStringLiteral("ÑAÑO áé"),
                                QString(QChar(254)) + QChar(1) + QStringLiteral("zz"),
                                QString(60, u'~')}) {
        // 16 and 255 are the ends of the range that fills exactly two hex digits.
        for (int start : {16, 0x4D, 255})
            EXPECT_EQ(ScrambleString("D", Key, ScrambleString("E", Key, text, start)), text) << text.toStdString();
    }
}

TEST(ScrambleString, ModesAreExactAndCaseSensitive)
{
    EXPECT_EQ(ScrambleString("X", Key, "abc", 0x4D), "");
    EXPECT_EQ(ScrambleString("e", Key, "abc", 0x4D), "");
    EXPECT_EQ(ScrambleString("d", Key, "4DC343"), "");
    // Start digits with no pair after them decode to empty text.
    EXPECT_EQ(ScrambleString("D", Key, "4D"), "");
    // Backwards: C3 xor 'M' = 142, 142 - 77 = 65 = 'A'; 43 xor 'E' = 6, 6 - 195 + 255 = 66 = 'B'.
    EXPECT_EQ(ScrambleString("D", Key, "4DC343"), "AB");
}

TEST(ScrambleString, CharactersBeyondOneByteReadAsQuestionMarks)
{
    EXPECT_EQ(ScrambleString("E", Key, QStringLiteral("Ω"), 0x4D), ScrambleString("E", Key, "?", 0x4D));
}

TEST(AccessCodeSettings, DefaultsUnlessTheSettingsFileSaysOtherwise)
{
    TestDb db; // program folder = the test's temporary folder
    EXPECT_EQ(foundation::AccessCodeKey(), components::DefaultAccessCodeKey());
    EXPECT_EQ(foundation::AccessCodeStartValue(), components::DefaultScrambleStartValue());
    EXPECT_EQ(components::DefaultAccessCodeKey().size(), 13);
    EXPECT_GE(components::DefaultScrambleStartValue(), 16);

    {
        // The block matters: QSettings writes its pending values to disk when destroyed, before
        // the reads below.
        QSettings ini(components::CurrentUserSettingsFile(db.Folder()), QSettings::IniFormat);
        ini.setValue("AccessCode/Key", "QWERTYUIOPASD");
        ini.setValue("AccessCode/StartValue", "200");
    }
    EXPECT_EQ(foundation::AccessCodeKey(), "QWERTYUIOPASD");
    EXPECT_EQ(foundation::AccessCodeStartValue(), 200);
    // No start value is passed, so the one from the file is used: 200 = 0xC8.
    EXPECT_EQ(ScrambleString("E", "QWERTYUIOPASD", "").left(2), "C8");

    {
        QSettings ini(components::CurrentUserSettingsFile(db.Folder()), QSettings::IniFormat);
        // Neither entry is usable: the key is too short, and 15 would need only one hex digit.
        // Each falls back to its default.
        ini.setValue("AccessCode/Key", "short");
        ini.setValue("AccessCode/StartValue", "15");
    }
    EXPECT_EQ(foundation::AccessCodeKey(), components::DefaultAccessCodeKey());
    EXPECT_EQ(foundation::AccessCodeStartValue(), components::DefaultScrambleStartValue());
}
