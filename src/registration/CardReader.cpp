/*
 * Turns the RFID settings into an open serial port and the reader's bytes into patient searches.
 * Open checks the settings, opens the port and sends the start commands; from then on Receive cuts
 * the data into lines, takes the first card value and queues CardRead, which the window's handler
 * answers by filling the name box and running the search. Failures inside Open and Close travel as
 * PortFailure to one catch each, where the port is closed before the message appears. The port
 * locator is shared by all readers.
 */
#include "registration/CardReader.h"

#include "devices/ComPorts.h"
#include "foundation/ErrorBox.h"
#include "foundation/RfidSettings.h"
#include "registration/frmRegister.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

#include <stdexcept>

namespace registration {

namespace {

// Built at first use and returned by reference, so SetPortLocator replaces the very object
// PortLocation asks.
CardReader::PortLocator& Locator()
{
    static CardReader::PortLocator locator;
    return locator;
}

QString PortLocation(int number)
{
    return Locator() ? Locator()(number) : devices::ComPortLocation(number);
}

// A failure of the reader's port, shown in the error box by the caller.
class PortFailure : public std::runtime_error
{
public:
    explicit PortFailure(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {}
    const QString& Description() const { return m_description; }

private:
    // Kept beside the runtime_error text so the error box gets the QString itself, with no way
    // back from std::string.
    QString m_description;
};

// Long enough for any tag number a reader reports; anything longer is noise.
constexpr int MaxCardValueLength = 64;
constexpr int CardValueTaken = 8;
// The limit holds for one command. Opening sends four in a row, so a stalled reader can block the
// caller for several times this long.
constexpr int WriteWaitMs = 2000;

} // namespace

CardReaderSettings ReadCardReaderSettings(const QString& iniPath)
{
    const auto read = [&iniPath](const char* key) {
        return foundation::ReadIniValue(QStringLiteral("RFID"), QLatin1String(key), iniPath);
    };
    CardReaderSettings settings;
    settings.port = read("Port");
    settings.speed = read("Speed");
    settings.parity = read("Parity");
    settings.dataBit = read("DataBit");
    settings.stopBits = read("StopBits");
    settings.power = read("Power");
    settings.beeper = read("Beeper");
    return settings;
}

std::optional<int> CardReaderPortNumber(const QString& port)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:com)?(\\d{1,3})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(port.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(1).toInt();
    // "Com0" and "000" fit the pattern but name no port; leading zeros are otherwise harmless, so
    // "Com03" gives 3.
    if (number < 1)
        return std::nullopt;
    return number;
}

QString BeeperDigit(const QString& beeper)
{
    const QString level = beeper.toUpper();
    if (level == QLatin1String("MEDIUM"))
        return QStringLiteral("1");
    if (level == QLatin1String("LOW"))
        return QStringLiteral("2");
    if (level == QLatin1String("QUIET"))
        return QStringLiteral("3");
    return QStringLiteral("0");
}

// Checks speed, parity, data bits and stop bits in that order and returns at the first unusable
// value. The fields after it then keep their defaults, so a caller must look at the error before
// using the line.
CardReaderLine CardReaderLineOf(const CardReaderSettings& settings)
{
    CardReaderLine line;
    // Seven digits at most keep toInt from overflowing; the pattern still admits "0", which the
    // test for a positive figure turns away.
    static const QRegularExpression figure(QStringLiteral("^\\d{1,7}$"));
    const QString speed = settings.speed.trimmed();
    if (!figure.match(speed).hasMatch() || speed.toInt() <= 0) {
        line.error = QStringLiteral("The card reader's baud rate \"") + settings.speed +
                     QStringLiteral("\" cannot be used. Choose it again in the RFID settings.");
        return line;
    }
    line.baudRate = speed.toInt();

    const QString parity = settings.parity.toUpper();
    if (parity == QLatin1String("EVEN"))
        line.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("ODD"))
        line.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("MARK"))
        line.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("SPACE"))
        line.parity = QSerialPort::SpaceParity;
    else
        line.parity = QSerialPort::NoParity;

    const QString dataBits = settings.dataBit.trimmed();
    if (dataBits.isEmpty() || dataBits == QLatin1String("8"))
        line.dataBits = QSerialPort::Data8;
    else if (dataBits == QLatin1String("7"))
        line.dataBits = QSerialPort::Data7;
    else if (dataBits == QLatin1String("6"))
        line.dataBits = QSerialPort::Data6;
    else if (dataBits == QLatin1String("5"))
        line.dataBits = QSerialPort::Data5;
    else {
        line.error = QStringLiteral("The card reader's data bits \"") + settings.dataBit +
                     QStringLiteral("\" cannot be used by the serial port (5 to 8). Choose them again in the RFID "
                                    "settings.");
        return line;
    }

    const QString stopBits = settings.stopBits.trimmed();
    if (stopBits.isEmpty() || stopBits == QLatin1String("1"))
        line.stopBits = QSerialPort::OneStop;
    else if (stopBits == QLatin1String("1.5"))
        line.stopBits = QSerialPort::OneAndHalfStop;
    else if (stopBits == QLatin1String("2"))
        line.stopBits = QSerialPort::TwoStop;
    else {
        line.error = QStringLiteral("The card reader's stop bits \"") + settings.stopBits +
                     QStringLiteral("\" cannot be used. Choose them again in the RFID settings.");
        return line;
    }
    return line;
}

std::optional<QStringList> CardReaderOpenCommands(const CardReaderSettings& settings)
{
    // The settings dialog takes only digits, "." and "/" for the power.
    static const QRegularExpression power(QStringLiteral("^[0-9./]{1,10}$"));
    // The beeper needs no such check, because BeeperDigit can answer only one of four fixed
    // digits, while the power is copied into its command unchanged.
    if (!power.match(settings.power).hasMatch())
        return std::nullopt;
    return QStringList{QStringLiteral("connect"),
                       QStringLiteral("setantennaconfiguration .power ") + settings.power,
                       QStringLiteral("setattr .attnum 140 .atttype B .attvalue ") + BeeperDigit(settings.beeper),
                       QStringLiteral("inventory")};
}

std::optional<QString> CardValueOf(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(',');
    // A line such as ",,0123456789AB,1" splits into two empty fields, the value and a rest that is
    // ignored; its card value is "01234567".
    if (fields.size() < 3 || !fields.at(0).isEmpty() || !fields.at(1).isEmpty())
        return std::nullopt;
    const QByteArray value = fields.at(2).trimmed();
    if (value.isEmpty() || value.size() > MaxCardValueLength)
        return std::nullopt;
    for (const char c : value) {
        // Compared as plain ASCII ranges, so the result does not depend on the locale and a byte
        // above 127 rejects the whole value.
        const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letterOrDigit)
            return std::nullopt;
    }
    return QString::fromLatin1(value.left(CardValueTaken));
}

// Returns the lines completed by this piece and keeps an unfinished one in m_pending for the next
// call. With "AB\r" and then "\nCD\r", the first call gives "AB" and the second "CD": the line
// feed meets an empty m_pending and yields no blank line.
std::vector<QByteArray> CardLineSplitter::Feed(const QByteArray& data)
{
    std::vector<QByteArray> lines;
    for (const char c : data) {
        if (c == '\r' || c == '\n') {
            if (!m_dropping && !m_pending.isEmpty())
                lines.push_back(m_pending);
            m_pending.clear();
            m_dropping = false;
        } else if (!m_dropping) {
            // A line of exactly 256 bytes is still kept. The 257th byte discards what was
            // gathered, and everything up to the next line end is skipped with it.
            if (m_pending.size() >= MaxLineLength) {
                m_pending.clear();
                m_dropping = true;
            } else {
                m_pending.append(c);
            }
        }
    }
    return lines;
}

void CardLineSplitter::Clear()
{
    m_pending.clear();
    m_dropping = false;
}

CardReader::CardReader(QObject* parent)
    : QObject(parent)
{
    // RegisterCardReader and CloseRegisterCardReader find the reader by this name. If they differ,
    // each opening makes another reader and closing finds none.
    setObjectName(QStringLiteral("commRFID"));
    connect(&m_port, &QSerialPort::readyRead, this, &CardReader::Receive);
    connect(&m_port, &QSerialPort::errorOccurred, this, &CardReader::PortError);
}

CardReader::~CardReader()
{
    // Closes the port without sending the stop command; Close must run earlier for the reader to
    // be told.
    Discard();
}

void CardReader::SetPortLocator(PortLocator locator)
{
    Locator() = std::move(locator);
}

bool CardReader::IsOpen() const
{
    return m_port.isOpen();
}

bool CardReader::Open(const QString& iniPath)
{
    const CardReaderSettings settings = ReadCardReaderSettings(iniPath);
    // An open port is closed here without the stop command, and even when the new settings turn
    // out to be unusable, so a failed Open always leaves the reader closed.
    Discard();
    try {
        const CardReaderLine line = CardReaderLineOf(settings);
        if (!line.error.isEmpty())
            throw PortFailure(line.error);
        const auto commands = CardReaderOpenCommands(settings);
        if (!commands)
            throw PortFailure(
                QStringLiteral("The card reader's antenna power \"") + settings.power +
                QStringLiteral("\" is not a figure from 30 to 300. Enter it again in the RFID settings."));
        const auto number = CardReaderPortNumber(settings.port);
        // A port text without a number and a number without a device both end as an empty location
        // and share one message.
        const QString location = number ? PortLocation(*number) : QString();
        if (location.isEmpty())
            throw PortFailure(QStringLiteral("The card reader's port \"") + settings.port +
                              QStringLiteral("\" does not exist on this workstation."));

        m_port.setPortName(location);
        m_port.setBaudRate(line.baudRate);
        m_port.setDataBits(line.dataBits);
        m_port.setParity(line.parity);
        m_port.setStopBits(line.stopBits);
        if (!m_port.open(QIODevice::ReadWrite)) {
            const QFileInfo device(location);
            // A device this user may use but cannot open is held by another program.
            if (m_port.error() == QSerialPort::PermissionError && device.isReadable() && device.isWritable()) {
                ui::MsgBox(QStringLiteral("RFID scanner is being used by another application."),
                           ui::vbInformation,
                           QStringLiteral("Notification"));
                return false;
            }
            throw PortFailure(QStringLiteral("The card reader's port ") + settings.port +
                              QStringLiteral(" cannot be opened: ") + m_port.errorString());
        }
        m_lines.Clear();
        // The order matters to the reader, and Send throws at the first command not taken; the
        // catch below then closes the port, so a half-started reader is never reported as open.
        for (const QString& command : *commands)
            Send(command);
        return true;
    } catch (const PortFailure& e) {
        Discard();
        foundation::ShowErrorBox(e.Description());
        return false;
    }
}

void CardReader::Close()
{
    if (!m_port.isOpen())
        return;
    try {
        Send(QLatin1String(CardReaderCloseCommand));
    } catch (const PortFailure& e) {
        // The port is closed even though the stop command failed, and before the box is shown, so
        // no card can be delivered while the message is up.
        Discard();
        foundation::ShowErrorBox(e.Description());
        return;
    }
    Discard();
}

void CardReader::Send(const QString& command)
{
    const QByteArray bytes = command.toLatin1() + "\r\n";
    bool sent = m_port.write(bytes) == bytes.size();
    if (sent) {
        m_port.flush();
        // The empty buffer is tested first because waitForBytesWritten reports false when nothing
        // is left to write, which would look like a failure after a complete flush.
        sent = m_port.bytesToWrite() == 0 || m_port.waitForBytesWritten(WriteWaitMs);
    }
    if (!sent)
        throw PortFailure(QStringLiteral("The card reader did not take the command \"") + command +
                          QStringLiteral("\": ") + m_port.errorString());
}

void CardReader::Discard()
{
    if (m_port.isOpen())
        m_port.close();
    // Drops a half-received line, which would otherwise be joined to the first data after the next
    // opening. The card buffer is left as it was.
    m_lines.Clear();
}

void CardReader::Receive()
{
    // Replaced at each notification: when a card's line comes in two pieces, the buffer holds only
    // the second, while m_lines has the whole line.
    m_cardBuffer = m_port.readAll();
    // Feed hands back its own vector, so clearing m_lines inside the loop does not disturb the
    // lines being walked.
    for (const QByteArray& line : m_lines.Feed(m_cardBuffer)) {
        const auto value = CardValueOf(line);
        if (!value)
            continue;
        // One card per read; the search it starts closes the reader. Delivered after this
        // handler so that the search never runs inside the port's own notification.
        m_lines.Clear();
        QMetaObject::invokeMethod(
            this,
            [this, card = *value] {
                // The port may have been closed between queuing and delivery; the card is then
                // dropped. With the reader as context, the call also lapses when the reader is
                // destroyed.
                if (m_port.isOpen())
                    emit CardRead(card);
            },
            Qt::QueuedConnection);
        return;
    }
}

// Closing is queued so the port is not closed inside its own signal. Other errors, a failed open
// or write among them, are left to Open and Send, which report them to the user.
void CardReader::PortError(QSerialPort::SerialPortError error)
{
    // A reader unplugged while open: the port is dead until it is opened again.
    if (error == QSerialPort::ResourceError && m_port.isOpen())
        QMetaObject::invokeMethod(
            this, [this] { Discard(); }, Qt::QueuedConnection);
}

CardReader& RegisterCardReader(frmRegister& window)
{
    if (auto* reader = window.findChild<CardReader*>(QStringLiteral("commRFID"), Qt::FindDirectChildrenOnly))
        return *reader;
    // The window owns the reader, and the handler is connected only here, at creation, so repeated
    // openings do not make one card start several searches.
    auto* reader = new CardReader(&window);
    QObject::connect(reader, &CardReader::CardRead, &window, [&window, reader](const QString& value) {
        // A modal window of the look-up is open (the master search takes the card itself).
        if (QApplication::activeModalWidget())
            return;
        window.CardBuffer = reader->CardBuffer();
        window.txtName[0]->setText(value);
        // Set before the search so that it runs with the flag on. The handler clears it again
        // after the try block, so it does not stay set when the search throws.
        window.CardDataLoaded = true;
        try {
            window.cmdSearch_Click();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        window.CardDataLoaded = false;
    });
    return *reader;
}

void OpenRegisterCardReader(frmRegister& window)
{
    // The result is not needed, since Open has already told the user of a failure.
    RegisterCardReader(window).Open(foundation::RfidSettingsPath());
}

void CloseRegisterCardReader(frmRegister& window)
{
    // Looks the reader up directly, because RegisterCardReader would create one just to close it.
    if (auto* reader = window.findChild<CardReader*>(QStringLiteral("commRFID"), Qt::FindDirectChildrenOnly))
        reader->Close();
}

} // namespace registration
