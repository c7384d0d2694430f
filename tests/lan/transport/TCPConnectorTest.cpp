/*
 * Checks how TCPConnector reports an attempt: with a connection on success, and with a null one
 * after a refusal, a time-out or a malformed address. The shared callback installs a new
 * connection's handlers, stores it and logs the outcome. It runs on a pool thread, or on the
 * pumping thread once a context is captured, which is why the stored connections are guarded by a
 * mutex.
 */
#include "lan/transport/TCPConnector.h"

#include "EventLog.h"
#include "FrameReader.h"
#include "RawSocket.h"
#include "TransportFixture.h"

#include <asio/use_future.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <mutex>
#include <thread>

namespace lan {
namespace {

using namespace lan::test;
using Clock = std::chrono::steady_clock;

class TCPConnectorTest : public TransportFixture {
protected:
    // Records "connected <ip>" or "failed <ip>" and keeps the connection.
    void Record(TCPConnector& connector)
    {
        connector.SetOnConnected([this](const std::string& ip, std::shared_ptr<TCPConnection> connection) {
            if (connection) {
                Track(connection);
                connection->SetOnPoll(MakeFrameReader(log));
                connection->SetOnDisconnected(RecordDisconnect(log));
                std::lock_guard lock(mutex);
                connections.push_back(connection);
            }
            // Logged last, so a test that has seen "connected" finds the connection through First.
            log.Add((connection ? "connected " : "failed ") + ip);
        });
    }

    std::shared_ptr<TCPConnection> First()
    {
        std::lock_guard lock(mutex);
        // Null while no attempt has succeeded, which the time-out test relies on.
        return connections.empty() ? nullptr : connections.front();
    }

    EventLog log;
    std::mutex mutex;
    std::vector<std::shared_ptr<TCPConnection>> connections;
};

TEST_F(TCPConnectorTest, ConnectsAndHandsTheConnectionOverBeforeItPolls)
{
    RawSocket listener;
    const int port = listener.Listen(0, 4);
    TCPConnector connector(port);
    EXPECT_EQ(connector.ConnectionBufferSize(), 8192);
    EXPECT_EQ(connector.ConnectTimeOutMilliSec(), 1000);
    Record(connector);

    connector.Connect("127.0.0.1");
    auto peer = listener.Accept();
    ASSERT_TRUE(peer);
    // The frame may reach the socket while the callback is still running, yet it must be logged
    // after "connected", because polling starts only after the handover.
    ASSERT_TRUE(peer->SendAll(Frame("hello")));
    ASSERT_TRUE(log.WaitForCount("frame:hello", 1));
    EXPECT_EQ(log.Events().front(), "connected 127.0.0.1");
    auto connection = First();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->Port(), port);
    EXPECT_NE(log.Threads().front(), std::this_thread::get_id()) << "without a context: on a pool thread";

    connection->Send(5, std::vector<std::uint8_t>{'w', 'o', 'r', 'l', 'd'}, asio::use_future).get();
    EXPECT_EQ(peer->ReceiveExactly(5), (std::vector<std::uint8_t>{'w', 'o', 'r', 'l', 'd'}));
    peer->Close();
    EXPECT_TRUE(log.WaitForCount("disconnected", 1));
}

TEST_F(TCPConnectorTest, AClosedPortIsRefusedAtOnce)
{
    int port = 0;
    {
        RawSocket unused;
        // Port 0 lets the system pick a free port. Nothing ever listens on it, so the kernel
        // refuses the connect.
        port = unused.Bind(0);
    }
    TCPConnector connector(port);
    // Twice the limit checked below, so an attempt that merely ran into its time-out could not
    // pass as a refusal.
    connector.SetConnectTimeOutMilliSec(4000);
    Record(connector);
    const auto start = Clock::now();
    connector.Connect("127.0.0.1");
    ASSERT_TRUE(log.WaitForCount("failed 127.0.0.1", 1));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000)) << "refused, not timed out";
    EXPECT_EQ(log.Events().size(), 1u);
}

TEST_F(TCPConnectorTest, APeerThatNeverAnswersEndsAtTheTimeOut)
{
    // A listener that never accepts, its backlog filled, so the kernel drops
    // further handshakes and a connect stays unanswered.
    RawSocket listener;
    const int port = listener.Listen(0, 0);
    ASSERT_NE(port, 0);
    // Keeps the filling sockets alive to the end of the test, so the backlog stays full while the
    // connector tries.
    std::list<RawSocket> fillers;
    bool full = false;
    for (int i = 0; i < 16 && !full; ++i) {
        auto& filler = fillers.emplace_back();
        filler.SetTimeout(200);
        // The first filler that can't connect within 200 ms shows that the backlog is full. How
        // many fit depends on the kernel, hence up to 16 tries.
        full = !filler.Connect(port);
    }
    ASSERT_TRUE(full) << "the backlog never filled";

    TCPConnector connector(port);
    connector.SetConnectTimeOutMilliSec(300);
    Record(connector);
    const auto start = Clock::now();
    connector.Connect("127.0.0.1");
    ASSERT_TRUE(log.WaitForCount("failed 127.0.0.1", 1));
    const auto took = Clock::now() - start;
    // Slightly under the 300 ms set above, to leave some slack in the measurement.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
    EXPECT_EQ(First(), nullptr);
}

TEST_F(TCPConnectorTest, AMalformedAddressIsReportedAsAFailure)
{
    TCPConnector connector(32001);
    Record(connector);
    // The text comes back in the callback as it was given, so the failure can be matched to its
    // request.
    connector.Connect("no.such.host");
    EXPECT_TRUE(log.WaitForCount("failed no.such.host", 1));
}

TEST_F(TCPConnectorTest, WithACapturedContextTheOutcomeRunsOnThePumpingThread)
{
    DispatchQueue& queue = CaptureQueue();
    RawSocket listener;
    const int port = listener.Listen(0, 4);
    TCPConnector connector(port);
    Record(connector);
    connector.Connect("127.0.0.1");
    // Accepting needs no pump: the connect itself goes ahead off this thread, and only its outcome
    // waits in the queue.
    auto peer = listener.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(peer->SendAll(Frame("x")));

    ASSERT_TRUE(PumpUntil(queue, [&] { return log.Count("frame:x") == 1; }));
    EXPECT_EQ(log.Events().front(), "connected 127.0.0.1");
    EXPECT_EQ(log.Threads().front(), std::this_thread::get_id());
}

} // namespace
} // namespace lan
