// The registration window with the card reader on: opened at load, a card starts the search
// with its value in the last-name box, closed at unload.
#include "FakeCardReader.h"
#include "foundation/RfidSettings.h"
#include "foundation/clsParameters.h"
#include "registration/CardReader.h"
#include "registration/frmRegister.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QDeadlineTimer>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using registration::CardReader;

// The window with its search recorded (what the last-name box and the card flag held) in place
// of the look-up itself, which its own tests cover.
class RecordingRegister : public registration::frmRegister
{
public:
    // Records the flag during the call because it is cleared once the search has run, so a check
    // made after the search could not see it.
    void Search_Patient() override
    {
        searches << txtName[0]->text();
        cardFlags << CardDataLoaded;
    }
    QStringList searches;
    QList<bool> cardFlags;
};

class RegisterCardReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fake.IsReady());
        // Only port number 4 leads to the fake device, matching "Com4" in the settings written
        // below; other numbers get an empty path. The lambda holds this fixture's pointer, so
        // TearDown has to replace it.
        CardReader::SetPortLocator([this](int n) { return n == 4 ? m_fake.DevicePath() : QString(); });
        ASSERT_TRUE(foundation::WriteIniValues("RFID",
                                               {{"Port", "Com4"},
                                                {"Speed", "9600"},
                                                {"Parity", "None"},
                                                {"DataBit", "8"},
                                                {"StopBits", "1"},
                                                {"Power", "200"},
                                                {"Beeper", "Quiet"}},
                                               foundation::RfidSettingsPath()));
    }
    void TearDown() override
    {
        CardReader::SetPortLocator({});
        // The settings are program-wide: later tests start with the reader off.
        m_db.Exec("DELETE FROM STATION..tbNurseSetup WHERE Field = 'EREnableRFID'");
        foundation::Parameters().LoadParameters();
    }

    void EnableRfid(bool on)
    {
        // Off adds no row and just reloads, so it counts on the demo data not switching the reader
        // on.
        if (on)
            m_db.Exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('EREnableRFID', '1', '1')");
        foundation::Parameters().LoadParameters();
    }

    TestDb m_db{TestDb::Content::Demo};
    ScriptedMsgBox m_boxes;
    FakeCardReader m_fake;
};

TEST_F(RegisterCardReader, ACardFillsTheLastNameAndStartsTheSearch)
{
    EnableRfid(true);
    auto* window = new RecordingRegister;
    window->show();
    // The load must send these four commands in this order; the 200 in the second comes from the
    // Power value written in SetUp.
    EXPECT_EQ(m_fake.ReadCommands(4),
              (QStringList{"connect",
                           "setantennaconfiguration .power 200",
                           "setattr .attnum 140 .atttype B .attvalue 3",
                           "inventory"}));
    CardReader* reader = window->findChild<CardReader*>("commRFID");
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->IsOpen()) << m_boxes.Texts().join('|').toStdString();

    window->txtName[0]->setText("TYPED");
    window->txtName[1]->setText("JUAN");
    // The first piece has no line end, so no search may start yet. It is awaited on the reader
    // first, otherwise the empty list would prove nothing.
    ASSERT_TRUE(m_fake.SendAndWaitRead(*reader, ",,E2003412"));
    EXPECT_TRUE(window->searches.isEmpty());
    m_fake.Send("ABCDEF,1\r\n");
    const QDeadlineTimer deadline(5000);
    // Runs the event loop until the search is recorded, giving up after five seconds so that a
    // lost card fails the checks below instead of hanging the test.
    while (window->searches.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // Joined, the two pieces would read ",,E2003412ABCDEF,1". The expected value stops at E2003412
    // and CardBuffer holds the second piece alone, so the value comes from the first piece. It
    // also replaces the typed "TYPED".
    EXPECT_EQ(window->searches, QStringList{"E2003412"});
    EXPECT_EQ(window->cardFlags, QList<bool>{true});
    EXPECT_FALSE(window->CardDataLoaded); // cleared once the search has run
    EXPECT_EQ(window->txtName[0]->text(), "E2003412");
    EXPECT_EQ(window->CardBuffer, QByteArray("ABCDEF,1\r\n"));

    window->close();
    EXPECT_EQ(m_fake.ReadCommands(1), QStringList{"abort"});
    // The reader is a child of the window, so this needs the window to outlive close(); it is
    // freed by the delete at the end.
    EXPECT_FALSE(reader->IsOpen());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.Texts().join('|').toStdString();
    delete window;
}

TEST_F(RegisterCardReader, WithTheSettingOffTheReaderIsNeverOpened)
{
    EnableRfid(false);
    RecordingRegister window;
    window.show();
    window.close();
    EXPECT_EQ(window.findChild<CardReader*>("commRFID"), nullptr);
    EXPECT_TRUE(m_fake.ReadAvailable().isEmpty());
}

TEST_F(RegisterCardReader, ALoadWhileAnotherProgramHoldsThePortGoesOnWithoutTheReader)
{
    EnableRfid(true);
    // A second QSerialPort takes the device before the window loads, so the reader's own attempt
    // to open it fails.
    QSerialPort other;
    other.setPortName(m_fake.DevicePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    RecordingRegister window;
    window.show();
    EXPECT_EQ(m_boxes.Texts(), QStringList{"RFID scanner is being used by another application."});
    EXPECT_TRUE(window.isVisible());
    window.close();
}

} // namespace
