#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The RFID card reader of the registration window: a reader on a serial port that, once told
// to run its inventory, sends one comma-separated line per card it sees.
namespace registration {

class frmRegister;

// The reader's keys of RFIDSettings.ini (section "RFID"), as written there.
struct CardReaderSettings
{
    QString port;     // "Com" and the port number
    QString speed;    // baud rate
    QString parity;   // Even, Odd, None, Mark, Space
    QString dataBit;  // 5 to 8 (the settings dialog also offers 4, which no serial port takes)
    QString stopBits; // 1, 1.5, 2
    QString power;    // antenna power, sent to the reader as written
    QString beeper;   // High, Medium, Low, Quiet
};
CardReaderSettings ReadCardReaderSettings(const QString& iniPath);

// The port number of a "Port" value: "Com3", "COM3", "com3" and "3" all give 3. None for
// anything else.
std::optional<int> CardReaderPortNumber(const QString& port);

// The beeper attribute value: "0" High, "1" Medium, "2" Low, "3" Quiet (case ignored); "0" for
// any other text, an empty one included.
QString BeeperDigit(const QString& beeper);

// The line settings for the serial port, or the reason a value cannot be used. An empty
// "DataBit" means 8 and an empty "StopBits" 1 (the settings dialog always writes both); a
// parity outside the five names leaves the port without parity.
struct CardReaderLine
{
    qint32 baudRate = 0;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QString error; // empty when every value can be used
};
CardReaderLine CardReaderLineOf(const CardReaderSettings& settings);

// The commands that start the reader, in order, without their CR LF. None when the antenna
// power is not a plain figure: it goes into a command line as written.
std::optional<QStringList> CardReaderOpenCommands(const CardReaderSettings& settings);
inline constexpr const char* CardReaderCloseCommand = "abort";

// The card value of one line the reader sent (its line end removed): a line whose first two
// comma-separated fields are empty and whose third holds the value. Only letters and digits,
// at most 64 of them, are a card value; the first 8 are taken. None for any other line and
// for an empty value.
std::optional<QString> CardValueOf(const QByteArray& line);

// Joins the reader's data into lines: a line may come in several pieces and one piece may
// hold several lines. Lines end with CR, LF or both; an overlong line is dropped whole.
class CardLineSplitter
{
public:
    static constexpr int MaxLineLength = 256;

    std::vector<QByteArray> Feed(const QByteArray& data);
    void Clear();

private:
    QByteArray m_pending;
    bool m_dropping = false; // inside an overlong line, until its end
};

// The reader on its serial port. Opening and closing report their failures themselves (the
// in-use message or the error box) and registration goes on without the reader.
class CardReader : public QObject
{
    Q_OBJECT

public:
    // The device of port number n; empty when the workstation has no such port.
    using PortLocator = std::function<QString(int)>;

    explicit CardReader(QObject* parent = nullptr);
    ~CardReader() override;

    // Where port numbers lead, for every reader: by default the machine's serial ports
    // (devices::ComPortLocation). An empty locator puts the default back.
    static void SetPortLocator(PortLocator locator);

    // (Re)opens the port with the settings of `iniPath` and starts the inventory. True when
    // the reader is open.
    bool Open(const QString& iniPath);
    // Stops the reader and closes the port; nothing when it is closed.
    void Close();
    bool IsOpen() const;

    // The data of the last read, as received.
    QByteArray CardBuffer() const { return m_cardBuffer; }

signals:
    // A card was read while the port was open. Data after it in the same read is dropped.
    void CardRead(const QString& value);

private:
    void Receive();
    void PortError(QSerialPort::SerialPortError error);
    void Send(const QString& command);
    void Discard();

    QSerialPort m_port;
    CardLineSplitter m_lines;
    QByteArray m_cardBuffer;
};

// The registration window's reader, its child "commRFID", made at first use. A card read puts
// the card value into the last-name box, sets CardDataLoaded and runs the window's patient
// search with it, as Enter in that box would; the search clears CardDataLoaded again.
CardReader& RegisterCardReader(frmRegister& window);
// (Re)opens the window's reader with the workstation's RFIDSettings.ini.
void OpenRegisterCardReader(frmRegister& window);
// Stops and closes the window's reader; nothing when it was never opened.
void CloseRegisterCardReader(frmRegister& window);

} // namespace registration
