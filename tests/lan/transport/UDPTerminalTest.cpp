/*
 * Drives UDPTerminal over loopback sockets, with either a second terminal or a RawSocket as the
 * peer. Ports come from the system, so each test reads the real number back through LocalPort or
 * Bind before it addresses anything. A send's outcome arrives through a future, while received
 * datagrams land in an EventLog from the receive callback, so tests wait on the log before they
 * judge it.
 */
#include "lan/transport/UDPTerminal.h"

#include "EventLog.h"
#include "RawSocket.h"
#include "TransportFixture.h"

#include <asio/use_future.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lan {
namespace {

using namespace lan::test;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class UDPTerminalTest : public TransportFixture {
protected:
    // Each datagram becomes one entry of text, "@" and sender port, such as "m3@40000", so one
    // string comparison checks both content and origin. The callback holds the log by reference,
    // so the log has to exist for as long as datagrams are delivered.
    static void Record(UDPTerminal& terminal, EventLog& log)
    {
        terminal.SetOnReceive([&log](const IPEndPoint& from, std::vector<std::uint8_t> data, int) {
            log.Add(std::string(data.begin(), data.end()) + "@" + std::to_string(from.Port()));
        });
    }
};

TEST_F(UDPTerminalTest, TwoBoundTerminalsTalkBothWaysInSendOrder)
{
    constexpr int Big = 1 << 20; // room for the burst below in the receive buffer
    UDPTerminal a(0, Big);
    UDPTerminal b(0, Big);
    EventLog atA;
    EventLog atB;
    Record(a, atA);
    Record(b, atB);
    ASSERT_TRUE(a.ReceiveStart());
    ASSERT_TRUE(b.ReceiveStart());
    // Port 0 in the constructor lets the system choose; the number is needed here because the peer
    // is addressed by it and the log entries contain it.
    const int portA = a.LocalPort();
    const int portB = b.LocalPort();
    ASSERT_NE(portA, 0);
    ASSERT_NE(portB, 0);

    // Issued back to back without waiting: the one writer keeps their order.
    std::vector<std::vector<std::uint8_t>> payloads;
    for (int i = 0; i < 20; ++i)
        payloads.push_back(Bytes("m" + std::to_string(i)));
    std::vector<std::future<void>> sent;
    for (auto& payload : payloads)
        sent.push_back(a.Send("127.0.0.1", portB, static_cast<int>(payload.size()), payload, asio::use_future));
    // Waits for each send to complete; get also rethrows a failure, which would end the test here.
    for (auto& one : sent)
        one.get();
    b.Send("127.0.0.1", portA, 5, Bytes("reply"), asio::use_future).get();

    // A completed send does not mean the other side has run its callback yet, so the log is
    // awaited before it is copied and indexed.
    ASSERT_TRUE(atB.WaitUntil([](const auto& events) { return events.size() == 20; }));
    const auto events = atB.Events();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(events[static_cast<std::size_t>(i)], "m" + std::to_string(i) + "@" + std::to_string(portA));
    EXPECT_TRUE(atA.WaitForCount("reply@" + std::to_string(portB), 1));
}

TEST_F(UDPTerminalTest, AnUnboundTerminalGetsItsPortAtTheFirstSendAndHearsTheReply)
{
    UDPTerminal terminal(UDPTerminal::DefaultBufferSize);
    EventLog log;
    Record(terminal, log);
    EXPECT_EQ(terminal.LocalPort(), 0);
    ASSERT_TRUE(terminal.ReceiveStart());

    RawSocket peer(SOCK_DGRAM);
    const int peerPort = peer.Bind(0);
    // Waiting for the send matters: the port is 0 before it and is read right after it.
    terminal.Send("127.0.0.1", peerPort, 4, Bytes("ping"), asio::use_future).get();
    const int ownPort = terminal.LocalPort();
    ASSERT_NE(ownPort, 0);
    ASSERT_EQ(peer.ReceiveDatagram(), Bytes("ping"));
    ASSERT_TRUE(peer.SendTo(ownPort, Bytes("pong")));
    EXPECT_TRUE(log.WaitForCount("pong@" + std::to_string(peerPort), 1));
}

TEST_F(UDPTerminalTest, ConnectFixesThePeerAndBadTargetsFailTheSend)
{
    UDPTerminal terminal(0, UDPTerminal::DefaultBufferSize);
    RawSocket peer(SOCK_DGRAM);
    const int peerPort = peer.Bind(0);
    // Text that is no address and port 0 are both refused with false, and neither refusal stops
    // the valid Connect that follows.
    EXPECT_FALSE(terminal.Connect("nowhere", peerPort));
    EXPECT_FALSE(terminal.Connect("127.0.0.1", 0));
    EXPECT_TRUE(terminal.Connect("127.0.0.1", peerPort));
    terminal.Send("127.0.0.1", peerPort, 2, Bytes("ok"), asio::use_future).get();
    EXPECT_EQ(peer.ReceiveDatagram(), Bytes("ok"));

    const auto data = Bytes("abc");
    // Three separate reasons to fail: an octet above 255, a port above 65535, and a length of 9
    // for 3 bytes of data. Send and get share one expression, so the error counts wherever it
    // surfaces.
    EXPECT_THROW(terminal.Send("300.1.1.1", peerPort, 3, data, asio::use_future).get(), std::system_error);
    EXPECT_THROW(terminal.Send("127.0.0.1", 70000, 3, data, asio::use_future).get(), std::system_error);
    EXPECT_THROW(terminal.Send("127.0.0.1", peerPort, 9, data, asio::use_future).get(), std::system_error);
}

TEST_F(UDPTerminalTest, AddressReuseLetsASecondTerminalShareThePort)
{
    UDPTerminal first(0, UDPTerminal::DefaultBufferSize);
    const int port = first.LocalPort();
    ASSERT_NE(port, 0);
    // Binds the same port while the first terminal still holds it.
    UDPTerminal second(port, UDPTerminal::DefaultBufferSize);
    EXPECT_EQ(second.LocalPort(), port);
    EXPECT_TRUE(second.ReceiveStart());
    first.Close();
    EXPECT_FALSE(first.ReceiveStart());
}

} // namespace
} // namespace lan
