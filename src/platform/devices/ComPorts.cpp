/*
 * Numbers the machine's serial ports and finds out which of them to offer as "Com1" to "Com16".
 * MachineComPorts() builds the numbered list from what Qt reports, and the other functions look
 * numbers up in it. Nothing is kept between calls: each lookup lists the ports anew, so the number
 * of an adapter can shift when another port appears or goes.
 */
#include "devices/ComPorts.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <set>

namespace devices {

std::vector<ComPort> MachineComPorts()
{
    static const QRegularExpression windowsName(QStringLiteral("^COM(\\d+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ttyS(QStringLiteral("^ttyS(\\d+)$"));
    // Sorted by name as text, which settles both who wins a contested number and the order of the
    // leftovers: "ttyUSB10" comes before "ttyUSB2".
    QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::sort(infos.begin(), infos.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    std::vector<ComPort> ports;
    std::vector<QString> others;
    std::set<int> taken;
    for (const QSerialPortInfo& info : infos) {
        const auto win = windowsName.match(info.portName());
        const auto serial = ttyS.match(info.portName());
        // 0 means the name gives no number; COM0 and digits too long for an int end up there too.
        const int number = win.hasMatch()      ? win.captured(1).toInt()
                           : serial.hasMatch() ? serial.captured(1).toInt() + 1
                                               : 0;
        // A number goes to the first port that claims it: with COM1 and ttyS0 both present, COM1
        // keeps 1 and ttyS0 joins the leftovers.
        if (number > 0 && taken.insert(number).second)
            ports.push_back({number, info.systemLocation()});
        else
            others.push_back(info.systemLocation());
    }
    // Runs after all named ports have claimed theirs, so that an adapter takes no number a name
    // stands for: with COM3, ttyS0 and ttyUSB0, the adapter gets 2.
    int next = 1;
    for (const QString& location : others) {
        while (taken.count(next))
            ++next;
        taken.insert(next);
        ports.push_back({next, location});
    }
    std::sort(ports.begin(), ports.end(), [](const ComPort& a, const ComPort& b) { return a.number < b.number; });
    return ports;
}

QString ComPortLocation(int number)
{
    for (const ComPort& port : MachineComPorts()) {
        if (port.number == number)
            return port.systemLocation;
    }
    return {};
}

OpenOutcome TryOpenPort(const QString& systemLocation)
{
    QSerialPort port;
    port.setPortName(systemLocation);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return OpenOutcome::Opened;
    }
    // The error is read from the same port object right after the failed opening.
    return port.error() == QSerialPort::DeviceNotFoundError ? OpenOutcome::NoSuchPort : OpenOutcome::Failed;
}

QStringList ProbeComPorts(const std::vector<ComPort>& ports, const std::function<OpenOutcome(const QString&)>& tryOpen)
{
    QStringList offered;
    for (int n = 1; n <= 16; ++n) {
        const auto it = std::find_if(ports.begin(), ports.end(), [n](const ComPort& port) { return port.number == n; });
        if (it == ports.end())
            continue; // no device behind this number: the port number is not valid
        // Called only for numbers that have a device, at most once each.
        if (tryOpen(it->systemLocation) != OpenOutcome::NoSuchPort)
            offered << QStringLiteral("Com") + QString::number(n);
    }
    return offered;
}

QStringList ProbeComPorts()
{
    return ProbeComPorts(MachineComPorts(), TryOpenPort);
}

} // namespace devices
