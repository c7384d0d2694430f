/*
 * Sends datagrams over loopback to a UDPReceiver and checks what reaches its handler, on which
 * thread, and what becomes of datagrams around Stop and Close. Without a captured context the
 * handler runs on a pool thread; with one, each datagram goes through the dispatch queue, and a
 * Close made before the queue is pumped still discards it. Start can follow Stop but not Close.
 * The last test covers UDPSender, whose errors surface as std::system_error.
 */
#include "lan/transport/UDPReceiver.h"
#include "lan/transport/UDPSender.h"

#include "EventLog.h"
#include "RawSocket.h"
#include "TransportFixture.h"

#include <asio/use_future.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace lan {
namespace {

using namespace lan::test;

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class UDPReceiverTest : public TransportFixture {
protected:
    // Records "text/size" of every datagram that reaches the handler.
    void Record(UDPReceiver& receiver)
    {
        receiver.SetOnReceive([this](const IPEndPoint& from, std::vector<std::uint8_t> data, int size) {
            // These checks run inside the handler, so they cover each datagram delivered in the
            // tests that use Record.
            EXPECT_EQ(data.size(), static_cast<std::size_t>(size)) << "each datagram in an array of exactly its bytes";
            EXPECT_EQ(from.AddressText(), "127.0.0.1");
            log.Add(Text(data) + "/" + std::to_string(size));
        });
    }

    EventLog log;
};

TEST_F(UDPReceiverTest, DeliversEachDatagramOnAPoolThreadWithoutAContext)
{
    UDPReceiver receiver(0, UDPReceiver::DefaultBufferSize);
    Record(receiver);
    ASSERT_TRUE(receiver.Start());
    ASSERT_NE(receiver.LocalPort(), 0);
    EXPECT_TRUE(receiver.IsActive());

    UDPSender sender(receiver.LocalPort(), UDPSender::DefaultBufferSize);
    // Only the first 6 of these 16 bytes are sent. A dash in the logged text would mean the size
    // argument was ignored.
    const auto sixteen = Bytes("abcdef----------");
    const auto big = std::vector<std::uint8_t>(3000, 'x');
    // Waiting for each send before the next fixes the order, which lets the events be checked by
    // index.
    sender.Send("127.0.0.1", 6, sixteen, asio::use_future).get();
    sender.Send("127.0.0.1", 1, Bytes("z"), asio::use_future).get();
    sender.Send("127.0.0.1", 3000, big, asio::use_future).get();

    ASSERT_TRUE(log.WaitUntil([](const auto& events) { return events.size() == 3; }));
    const auto events = log.Events();
    EXPECT_EQ(events[0], "abcdef/6");
    EXPECT_EQ(events[1], "z/1");
    EXPECT_EQ(events[2], std::string(3000, 'x') + "/3000");
    for (const auto id : log.Threads())
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(UDPReceiverTest, PostsToTheCapturedContextAndDropsWhatCloseOvertakes)
{
    DispatchQueue& queue = CaptureQueue();
    UDPReceiver receiver(0, UDPReceiver::DefaultBufferSize);
    Record(receiver);
    ASSERT_TRUE(receiver.Start());
    RawSocket peer(SOCK_DGRAM);

    ASSERT_TRUE(peer.SendTo(receiver.LocalPort(), Bytes("one")));
    ASSERT_TRUE(PumpUntil(queue, [&] { return log.Events().size() == 1; }));
    EXPECT_EQ(log.Threads()[0], std::this_thread::get_id());

    ASSERT_TRUE(peer.SendTo(receiver.LocalPort(), Bytes("two")));
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    // Waits without pumping, so the datagram is posted but its handler hasn't run when Close is
    // called.
    while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(queue.Pending(), 1u);
    receiver.Close();
    // Runs the item posted for "two", which must find the receiver closed and not call the
    // handler.
    queue.Drain();
    EXPECT_EQ(log.Events(), std::vector<std::string>{"one/3"});
    EXPECT_FALSE(receiver.IsActive());
    EXPECT_FALSE(receiver.Start()) << "Close is for good";
}

TEST_F(UDPReceiverTest, ADatagramAfterStopIsDroppedAndEndsTheOneLoop)
{
    UDPReceiver receiver(0, UDPReceiver::DefaultBufferSize);
    Record(receiver);
    ASSERT_TRUE(receiver.Start());
    ASSERT_TRUE(receiver.Start()) << "a second Start adds no second loop";
    RawSocket peer(SOCK_DGRAM);

    ASSERT_TRUE(peer.SendTo(receiver.LocalPort(), Bytes("a")));
    ASSERT_TRUE(log.WaitForCount("a/1", 1));

    receiver.Stop();
    EXPECT_FALSE(receiver.IsActive());
    // The loop may still be waiting in a receive after Stop. This datagram wakes it, so it can see
    // that the receiver is inactive and end.
    ASSERT_TRUE(peer.SendTo(receiver.LocalPort(), Bytes("dropped")));
    EXPECT_FALSE(log.WaitForCount("dropped/7", 1, std::chrono::milliseconds(300)));

    ASSERT_TRUE(receiver.Start());
    ASSERT_TRUE(peer.SendTo(receiver.LocalPort(), Bytes("b")));
    ASSERT_TRUE(log.WaitForCount("b/1", 1));
    // On a loaded machine the restart may overtake the old loop's look at
    // IsActive, which then keeps running and hands the datagram on after all.
    const auto events = log.Events();
    EXPECT_EQ(events.front(), "a/1");
    EXPECT_EQ(events.back(), "b/1");
    // At most "a", the overtaken "dropped" and "b". A second loop could not deliver a datagram
    // twice without exceeding this or changing the ends.
    EXPECT_LE(events.size(), 3u) << "each datagram at most once: one loop only";
}

// Datagrams waiting together may be read together; a stop made while they
// are handed on leaves the rest for the restart, in order, each once.
TEST_F(UDPReceiverTest, AStopInTheHandlerKeepsTheDatagramsReadWithItForTheRestart)
{
    UDPReceiver receiver(0, UDPReceiver::DefaultBufferSize);
    // The port is known before Start, so the socket is already bound and can hold datagrams until
    // the loop runs.
    ASSERT_NE(receiver.LocalPort(), 0);
    // Stop is called from within the handler, while the receiver may already hold the next
    // datagrams.
    receiver.SetOnReceive([this, &receiver](const IPEndPoint&, std::vector<std::uint8_t> data, int) {
        log.Add(Text(data));
        if (Text(data) == "one")
            receiver.Stop();
    });
    RawSocket peer(SOCK_DGRAM);
    // All three are sent before Start, so they are waiting together and may be taken in one read.
    for (const char* text : {"one", "two", "three"})
        ASSERT_TRUE(peer.SendTo(receiver.LocalPort(), Bytes(text)));

    ASSERT_TRUE(receiver.Start());
    ASSERT_TRUE(log.WaitForCount("one", 1));
    EXPECT_FALSE(log.WaitForCount("two", 1, std::chrono::milliseconds(100)));
    // Nothing new is sent after this, so "two" and "three" can come only from what was kept.
    ASSERT_TRUE(receiver.Start());
    ASSERT_TRUE(log.WaitForCount("three", 1));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(UDPReceiverTest, APortThatCannotBeBoundIsReportedByStart)
{
    RawSocket holder(SOCK_DGRAM);
    const int port = holder.Bind(0);
    ASSERT_NE(port, 0);
    // Constructing the receiver on a taken port must not throw; the failure shows only when Start
    // returns false.
    UDPReceiver receiver(port, UDPReceiver::DefaultBufferSize);
    EXPECT_FALSE(receiver.Start());
    EXPECT_FALSE(receiver.IsActive());
}

TEST_F(UDPReceiverTest, WrapsAConnectedSocketAndTakesItsRemotePort)
{
    RawSocket peer(SOCK_DGRAM);
    const int peerPort = peer.Bind(0);
    asio::io_context local;
    asio::ip::udp::socket socket(local, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    socket.connect(asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(peerPort)));
    // Taken before the socket is moved into the receiver, as the moved-from socket no longer has
    // an endpoint to ask.
    const int ownPort = socket.local_endpoint().port();

    UDPReceiver receiver(std::move(socket), UDPReceiver::DefaultBufferSize);
    // For a connected socket PortNum is the remote port, not ownPort, which the datagram below is
    // addressed to.
    EXPECT_EQ(receiver.PortNum(), peerPort);
    Record(receiver);
    ASSERT_TRUE(receiver.Start());
    // A connected UDP socket accepts datagrams only from the address it is connected to, so this
    // has to come from the peer bound above.
    ASSERT_TRUE(peer.SendTo(ownPort, Bytes("hi")));
    EXPECT_TRUE(log.WaitForCount("hi/2", 1));
}

TEST_F(UDPReceiverTest, SenderReportsMisuseAndSendsAfterCloseAsErrors)
{
    UDPSender sender(9, UDPSender::DefaultBufferSize);
    const auto data = Bytes("abc");
    EXPECT_THROW(sender.Send("not an address", 3, data, asio::use_future).get(), std::system_error);
    // The size must lie within the data: 4 is more than the 3 bytes given, and -1 is below zero.
    EXPECT_THROW(sender.Send("127.0.0.1", 4, data, asio::use_future).get(), std::system_error);
    EXPECT_THROW(sender.Send("127.0.0.1", -1, data, asio::use_future).get(), std::system_error);
    sender.Close();
    // The same address and data with a valid size, so Close is the only reason left for the error.
    EXPECT_THROW(sender.Send("127.0.0.1", 3, data, asio::use_future).get(), std::system_error);
}

} // namespace
} // namespace lan
