/*
 * Checks the choice of serial ports to offer. The probe gets made-up ports and a lambda in place
 * of real opening, so both the names offered and the order of attempts can be compared without
 * hardware. The last test reads the machine's own ports and asserts just what holds for whatever
 * it finds.
 */
#include "devices/ComPorts.h"

#include <QMap>

#include <gtest/gtest.h>

using devices::ComPort;
using devices::OpenOutcome;

TEST(ComPorts, OffersEveryPortThatIsNotInvalid)
{
    const std::vector<ComPort> ports{{3, "/dev/ttyS2"}, {1, "/dev/ttyS0"}, {5, "/dev/ttyUSB0"}, {17, "/dev/ttyS16"}};
    const QMap<QString, OpenOutcome> outcomes{{"/dev/ttyS0", OpenOutcome::Opened},
                                              {"/dev/ttyS2", OpenOutcome::Failed}, // held by another program
                                              {"/dev/ttyUSB0", OpenOutcome::NoSuchPort}};
    QStringList tried;
    const QStringList offered = devices::ProbeComPorts(ports, [&](const QString& location) {
        tried << location;
        // Port 17 has no entry and would count as Opened, so its absence from both lists shows the
        // limit of 16, not a failed probe.
        return outcomes.value(location, OpenOutcome::Opened);
    });
    EXPECT_EQ(offered, (QStringList{"Com1", "Com3"}));
    EXPECT_EQ(tried, (QStringList{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"})); // in number order, up to 16
}

TEST(ComPorts, NoPortsOffersNothing)
{
    EXPECT_TRUE(devices::ProbeComPorts({}, [](const QString&) { return OpenOutcome::Opened; }).isEmpty());
}

TEST(ComPorts, MachinePortsHaveDistinctNumbersAndAnOpenableLocation)
{
    const auto ports = devices::MachineComPorts();
    // Strictly rising numbers also rule out duplicates; a machine without ports passes both loops.
    for (size_t i = 1; i < ports.size(); ++i)
        EXPECT_LT(ports[i - 1].number, ports[i].number);
    for (const ComPort& port : ports)
        EXPECT_EQ(devices::ComPortLocation(port.number), port.systemLocation);
    EXPECT_TRUE(devices::ComPortLocation(99).isEmpty() || ports.size() >= 99);
}
