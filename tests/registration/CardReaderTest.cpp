// The RFID card reader: its settings, the commands it sends and the card lines it takes, against
// a pseudo-terminal that plays the reader.
#include "registration/CardReader.h"

#include "FakeCardReader.h"
#include "foundation/RfidSettings.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace registration;

namespace {

// The prefix "Com" may be missing and outer spaces are ignored, but the rest must be a number as a
// whole: "Com3;rm" gives nothing rather than 3. Zero, a sign, an inner space and four digits are
// refused as well.
TEST(CardReaderRules, PortNumberTakesComInAnyCase)
{
    const std::vector<std::pair<QString, std::optional<int>>> cases{
        {"Com3", 3},
        {"COM3", 3},
        {"com12", 12},
        {"3", 3},
        {" Com3 ", 3},
        {"Com", {}},
        {"", {}},
        {"Com0", {}},
        {"Com3;rm", {}},
        {"COM-1", {}},
        {"/dev/ttyS0", {}},
        {"Com 3", {}},
        {"Com1234", {}},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(CardReaderPortNumber(text), number) << text.toStdString();
}

TEST(CardReaderRules, BeeperAndParityIgnoreCase)
{
    // An empty or unknown level falls back to "0", the digit of High.
    EXPECT_EQ(BeeperDigit("High"), "0");
    EXPECT_EQ(BeeperDigit("medium"), "1");
    EXPECT_EQ(BeeperDigit("LOW"), "2");
    EXPECT_EQ(BeeperDigit("Quiet"), "3");
    EXPECT_EQ(BeeperDigit(""), "0");
    EXPECT_EQ(BeeperDigit("Loud"), "0");

    CardReaderSettings s;
    s.port = "Com1";
    s.speed = "9600";
    s.parity = "even";
    EXPECT_EQ(CardReaderLineOf(s).parity, QSerialPort::EvenParity);
    s.parity = "Space";
    EXPECT_EQ(CardReaderLineOf(s).parity, QSerialPort::SpaceParity);
    // An unknown parity quietly becomes none, whereas wrong data bits, stop bits or speed are
    // reported as errors.
    s.parity = "Sometimes";
    EXPECT_EQ(CardReaderLineOf(s).parity, QSerialPort::NoParity);
    EXPECT_TRUE(CardReaderLineOf(s).error.isEmpty());
}

TEST(CardReaderRules, LineValuesTheSerialPortCannotTakeAreReported)
{
    CardReaderSettings s;
    s.port = "Com1";
    s.speed = "9600";
    // Empty data and stop bits: 8 and 1.
    EXPECT_EQ(CardReaderLineOf(s).dataBits, QSerialPort::Data8);
    EXPECT_EQ(CardReaderLineOf(s).stopBits, QSerialPort::OneStop);
    s.dataBit = "7";
    s.stopBits = "1.5";
    EXPECT_EQ(CardReaderLineOf(s).dataBits, QSerialPort::Data7);
    EXPECT_EQ(CardReaderLineOf(s).stopBits, QSerialPort::OneAndHalfStop);

    // QSerialPort knows 5 to 8 data bits, so 4 and 9 lie just outside, and "eight" is no number.
    for (const QString& bits : {QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("eight")}) {
        s.dataBit = bits;
        EXPECT_TRUE(CardReaderLineOf(s).error.contains(QStringLiteral("data bits"))) << bits.toStdString();
    }
    // Made valid again, so that the next error can only come from the stop bits.
    s.dataBit = "8";
    s.stopBits = "3";
    EXPECT_TRUE(CardReaderLineOf(s).error.contains(QStringLiteral("stop bits")));
    s.stopBits = "2";
    // An empty speed is an error: unlike data and stop bits it has no default.
    for (const QString& speed : {QString(), QStringLiteral("fast"), QStringLiteral("0"), QStringLiteral("-9600")}) {
        s.speed = speed;
        EXPECT_TRUE(CardReaderLineOf(s).error.contains(QStringLiteral("baud rate"))) << speed.toStdString();
    }
}

TEST(CardReaderRules, OpenCommandsCarryPowerAsWrittenAndRefuseAnythingElse)
{
    CardReaderSettings s;
    // The text goes into the command as it was written, so it is checked first but not
    // reformatted.
    s.power = "30.5";
    s.beeper = "Low";
    EXPECT_EQ(CardReaderOpenCommands(s),
              (QStringList{"connect",
                           "setantennaconfiguration .power 30.5",
                           "setattr .attnum 140 .atttype B .attvalue 2",
                           "inventory"}));
    // A line break inside the power would end the command and send "abort" as one of its own. Such
    // a value is refused, not trimmed, and no command list is returned at all.
    for (const QString& power :
         {QString(), QStringLiteral("30\r\nabort"), QStringLiteral("30 "), QStringLiteral("high")}) {
        s.power = power;
        EXPECT_FALSE(CardReaderOpenCommands(s)) << power.toStdString();
    }
}

TEST(CardReaderRules, CardLineShape)
{
    // A card line has at least three comma-separated fields, the first two empty; the third,
    // without outer spaces, is the card value, cut to 8 characters. The limit of 64 applies before
    // the cut: 64 letters give 8, while 65 give nothing.
    const std::vector<std::pair<QByteArray, std::optional<QString>>> cases{
        {",,E2003412ABCDEF,1", "E2003412"}, // 14 characters: the first 8
        {",,ABC", "ABC"},
        {",,ABC,", "ABC"},
        {",, ABC ,x", "ABC"},
        {",,", {}}, // no card value: no search
        {",, ,x", {}},
        {"1,,E2003412", {}}, // first field not empty
        {",1,E2003412", {}}, // second field not empty
        {",E2003412", {}},   // fewer than three fields
        {"", {}},
        {",,AB'C", {}}, // characters a card value never has
        {",,AB%", {}},
        {",,AB\x01", {}},
        {",,\xc9T\xc9", {}},
        {",," + QByteArray(65, 'A'), {}},
        {",," + QByteArray(64, 'A'), "AAAAAAAA"},
    };
    for (const auto& [line, value] : cases)
        EXPECT_EQ(CardValueOf(line), value) << line.toStdString();
}

TEST(CardReaderRules, LinesAreJoinedAcrossPiecesAndOverlongOnesDropped)
{
    // Feed returns the lines that the new piece completes and keeps the unfinished rest for the
    // next call.
    CardLineSplitter lines;
    EXPECT_TRUE(lines.Feed(",,E200").empty());
    // The piece completes ",,E2003412" and leaves ",,AB" waiting.
    EXPECT_EQ(lines.Feed("3412\r\n,,AB"), (std::vector<QByteArray>{",,E2003412"}));
    // A carriage return alone ends a line; the \n that follows in the next piece must not add an
    // empty one.
    EXPECT_EQ(lines.Feed("C\r"), (std::vector<QByteArray>{",,ABC"}));
    EXPECT_EQ(lines.Feed("\n\n,,X\n,,Y\r\n"), (std::vector<QByteArray>{",,X", ",,Y"}));

    // A line past the limit is dropped whole, also its end arriving later; the next one counts.
    EXPECT_TRUE(lines.Feed(",," + QByteArray(CardLineSplitter::MaxLineLength, 'A')).empty());
    // Still part of the overlong line: without remembering that, "BBBBCC" would come out as a line
    // of its own.
    EXPECT_TRUE(lines.Feed("BBBB").empty());
    EXPECT_EQ(lines.Feed("CC\r\n,,OK\r\n"), (std::vector<QByteArray>{",,OK"}));

    lines.Feed(",,HALF");
    // Without this the next result would be ",,HALFLINE".
    lines.Clear();
    EXPECT_EQ(lines.Feed("LINE\n"), (std::vector<QByteArray>{"LINE"}));
}

// The reader on a pseudo-terminal, opened with a settings file in a temporary folder.
class CardReaderOnPort : public ::testing::Test
{
protected:
    // A fatal failure in SetUp skips the test body, so no test runs without the pseudo-terminal.
    // Only port 3 leads to it; other numbers get an empty path, as if there were no such port.
    void SetUp() override
    {
        ASSERT_TRUE(m_fake.IsReady());
        CardReader::SetPortLocator([this](int n) { return n == 3 ? m_fake.DevicePath() : QString(); });
        WriteSettings({});
    }
    // The locator is static and holds this fixture's `this`, so it must not outlive the test.
    void TearDown() override { CardReader::SetPortLocator({}); }

    // Writes a complete, valid set of settings in which `changes` replaces values by key, so a
    // test names only what it varies. A key that is not in the set is ignored.
    void WriteSettings(const QList<QPair<QString, QString>>& changes)
    {
        QList<QPair<QString, QString>> values{{"Port", "Com3"},
                                              {"Speed", "9600"},
                                              {"Parity", "None"},
                                              {"DataBit", "8"},
                                              {"StopBits", "1"},
                                              {"Power", "150"},
                                              {"Beeper", "Medium"}};
        for (const auto& [key, value] : changes) {
            for (auto& kv : values) {
                if (kv.first == key)
                    kv.second = value;
            }
        }
        QFile::remove(IniPath());
        ASSERT_TRUE(foundation::WriteIniValues("RFID", values, IniPath()));
    }
    QString IniPath() const { return m_dir.filePath("RFIDSettings.ini"); }

    // Members are destroyed in reverse order: the reader goes first, while the message boxes, the
    // fake device and the folder still exist.
    QTemporaryDir m_dir;
    FakeCardReader m_fake;
    ScriptedMsgBox m_boxes;
    CardReader m_reader;
};

TEST_F(CardReaderOnPort, OpenStartsTheInventoryAndCloseAbortsIt)
{
    // "COM3" in capitals is port 3 too; a missing beeper level is "0".
    WriteSettings({{"Port", "COM3"}, {"Parity", "even"}, {"Power", "30.5"}, {"Beeper", ""}});
    ASSERT_TRUE(m_reader.Open(IniPath())) << m_boxes.Texts().join('|').toStdString();
    EXPECT_TRUE(m_reader.IsOpen());
    // The order matters too: the reader is connected and set up before the inventory starts.
    EXPECT_EQ(m_fake.ReadCommands(4),
              (QStringList{"connect",
                           "setantennaconfiguration .power 30.5",
                           "setattr .attnum 140 .atttype B .attvalue 0",
                           "inventory"}));
    m_reader.Close();
    EXPECT_FALSE(m_reader.IsOpen());
    // The abort is sent while the port is still open, so the inventory does not run on after
    // closing.
    EXPECT_EQ(m_fake.ReadCommands(1), QStringList{"abort"});
    m_reader.Close(); // closed already: nothing is sent
    EXPECT_EQ(m_boxes.Count(), 0);

    // Opening an open reader starts it afresh.
    ASSERT_TRUE(m_reader.Open(IniPath()));
    ASSERT_TRUE(m_reader.Open(IniPath()));
    // An opening sends four commands beginning with "connect", so the first eight hold two of
    // them, even with an abort in between.
    EXPECT_EQ(m_fake.ReadCommands(8).count("connect"), 2);
}

TEST_F(CardReaderOnPort, ACardLineInPiecesIsOneCard)
{
    ASSERT_TRUE(m_reader.Open(IniPath()));
    // Takes the four opening commands off the line, so the card data is sent to a reader that has
    // started.
    m_fake.ReadCommands(4);
    QSignalSpy cards(&m_reader, &CardReader::CardRead);

    // Waiting for the read keeps the two pieces apart; sent together they might arrive as one and
    // the joining would go untested.
    ASSERT_TRUE(m_fake.SendAndWaitRead(m_reader, ",,E2003"));
    EXPECT_EQ(m_reader.CardBuffer(), QByteArray(",,E2003"));
    m_fake.Send("412ABCDEF,7\r\n");
    ASSERT_TRUE(cards.wait(5000));
    // The joined value is E2003412ABCDEF, of which the first 8 characters count.
    EXPECT_EQ(cards.at(0).at(0).toString(), "E2003412");
    EXPECT_EQ(m_reader.CardBuffer(), QByteArray("412ABCDEF,7\r\n")); // the last read, as received
}

TEST_F(CardReaderOnPort, LinesThatAreNoCardStartNothingAndOneReadGivesOneCard)
{
    ASSERT_TRUE(m_reader.Open(IniPath()));
    m_fake.ReadCommands(4);
    QSignalSpy cards(&m_reader, &CardReader::CardRead);

    // Each line fails for a reason of its own: text in the first field, no value, and a quote in
    // the value. A signal from any of them would make the count below 2.
    ASSERT_TRUE(m_fake.SendAndWaitRead(m_reader, "OK,,E2003412\r\n,,\r\n,,AB'CD\r\n"));
    m_fake.Send("VERSION 2.1\r\n,,FIRST,1\r\n,,SECOND,1\r\n");
    ASSERT_TRUE(cards.wait(5000));
    // Gives a second signal, if there were one, the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(cards.count(), 1);
    EXPECT_EQ(cards.at(0).at(0).toString(), "FIRST");

    // A card seen after the reader was closed is not taken.
    m_fake.Send(",,LATE\r\n");
    // Closed before the event loop has run again, so the line sent just now has not been taken
    // yet.
    m_reader.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(cards.count(), 1);
}

TEST_F(CardReaderOnPort, SettingsThePortCannotTakeShowTheErrorBoxAndSendNothing)
{
    // Each row spoils one setting of an otherwise valid set, so the refusal can only come from
    // that one.
    const std::vector<std::pair<QString, QString>> cases{
        {"DataBit", "4"},
        {"Speed", ""},
        {"StopBits", "3"},
        {"Port", "Com7"},
        {"Port", "Com"},
        {"Power", "30\r\nabort"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE((key + '=' + value).toStdString());
        WriteSettings({{key, value}});
        m_boxes.Clear();
        EXPECT_FALSE(m_reader.Open(IniPath()));
        EXPECT_FALSE(m_reader.IsOpen());
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_TRUE(m_boxes.Texts().at(0).contains("Please notify your IT department."));
        // That wording is kept for a port another program holds; a wrong setting must not send the
        // user looking for one.
        EXPECT_FALSE(m_boxes.Texts().at(0).contains("another application"));
    }
    // Checked once after all the rows: even a bad power, which matters only to the second command,
    // must be found before "connect" is sent.
    EXPECT_TRUE(m_fake.ReadAvailable().isEmpty());
}

TEST_F(CardReaderOnPort, APortHeldByAnotherProgramSaysSoEveryTime)
{
    QSerialPort other;
    other.setPortName(m_fake.DevicePath());
    // QSerialPort opens a port for itself alone, so this second object plays the other program.
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    // Tried twice, because a failed attempt must not leave the reader in a state that changes the
    // next answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(m_reader.Open(IniPath()));
        EXPECT_FALSE(m_reader.IsOpen());
    }
    EXPECT_EQ(m_boxes.Texts(), QStringList(2, "RFID scanner is being used by another application."));
    EXPECT_EQ(m_boxes.All().at(0).title, "Notification");
    // Masked, since the style may carry other flags beside the icon.
    EXPECT_EQ(m_boxes.All().at(0).style & ui::vbInformation, ui::vbInformation);

    other.close();
    // The same reader opens once the port is free, so the failed attempts left nothing behind that
    // blocks it.
    EXPECT_TRUE(m_reader.Open(IniPath()));
}

} // namespace
