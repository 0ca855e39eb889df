#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The serial ports the card reader can use, named as the reader's settings name them: "Com1" to
// "Com16".
namespace devices {

struct ComPort
{
    int number = 0;         // n of "Com n"
    QString systemLocation; // the device the port opens
};

// The machine's serial ports with their numbers: a port named COMn keeps n, ttySn is Com n+1,
// and other ports (USB and modem adapters) take the lowest free numbers in name order.
std::vector<ComPort> MachineComPorts();

// The device of "Com n" on this machine; empty when there is no such port.
QString ComPortLocation(int number);

// How one opening attempt ended.
enum class OpenOutcome
{
    Opened,
    NoSuchPort, // the port number is not valid on this machine
    Failed      // any other failure, such as a port another program holds
};

// Opens and closes the port at once.
OpenOutcome TryOpenPort(const QString& systemLocation);

// "Com n" for n = 1 to 16 in turn, for every port whose opening attempt did not end with
// NoSuchPort: a port in use by another program is still offered.
QStringList ProbeComPorts(const std::vector<ComPort>& ports, const std::function<OpenOutcome(const QString&)>& tryOpen);
QStringList ProbeComPorts(); // the machine's own ports

} // namespace devices
