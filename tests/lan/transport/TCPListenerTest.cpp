/*
 * Tests TCPListener first with raw clients, then joined to a TCPConnector so that frames and
 * disconnects pass between two TCPConnection objects. The accept callback gets a connection, or
 * null when an accept fails, and runs on the accepting thread even with a captured context, so the
 * list it fills is guarded by a mutex. A failed Start is told by its return value alone, while
 * Stop makes the pending accept report one failure.
 */
#include "lan/transport/TCPConnector.h"
#include "lan/transport/TCPListener.h"

#include "EventLog.h"
#include "FrameReader.h"
#include "RawSocket.h"
#include "TransportFixture.h"

#include <asio/use_future.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace lan {
namespace {

using namespace lan::test;

class TCPListenerTest : public TransportFixture {
protected:
    // The callback keeps a reference to events, so the log must outlive the listener. The last
    // test declares its logs before the listener for that reason.
    void Record(TCPListener& listener, EventLog& events)
    {
        listener.SetOnConnected([this, &events](std::shared_ptr<TCPConnection> connection) {
            if (connection) {
                Track(connection);
                connection->SetOnPoll(MakeFrameReader(events));
                connection->SetOnDisconnected(RecordDisconnect(events));
                std::lock_guard lock(mutex);
                accepted.push_back(connection);
            }
            // Comes after the connection is stored, so a test that has seen "accepted" can fetch
            // it with Accepted.
            events.Add(connection ? "accepted" : "accept failed");
        });
    }

    std::shared_ptr<TCPConnection> Accepted(std::size_t index)
    {
        std::lock_guard lock(mutex);
        // An index past the end gives null instead of reading outside the vector.
        return index < accepted.size() ? accepted[index] : nullptr;
    }

    EventLog log;
    std::mutex mutex;
    std::vector<std::shared_ptr<TCPConnection>> accepted;
};

TEST_F(TCPListenerTest, AcceptsOnTheAcceptingThreadEvenWithACapturedContext)
{
    DispatchQueue& queue = CaptureQueue();
    TCPListener listener(0);
    Record(listener, log);
    listener.SetSocketOption(SOL_SOCKET, SO_REUSEADDR, true);
    ASSERT_TRUE(listener.Start());
    EXPECT_TRUE(listener.IsActive());
    // The listener was given port 0, so the port the system chose has to be asked for after Start.
    const int port = listener.LocalPort();
    ASSERT_NE(port, 0);

    RawSocket client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(log.WaitForCount("accepted", 1)) << "not posted: no pump needed";
    EXPECT_NE(log.Threads().front(), std::this_thread::get_id());
    auto connection = Accepted(0);
    ASSERT_TRUE(connection);
    // Port is the remote end's port, which for an accepted connection is the client's local one.
    EXPECT_EQ(connection->Port(), client.LocalPort());
    EXPECT_EQ(connection->SendTimeOut(), TCPConnection::DefaultTimeoutMs);

    // A second client shows that the loop goes on accepting after its first connection.
    RawSocket second;
    ASSERT_TRUE(second.Connect(port));
    ASSERT_TRUE(log.WaitForCount("accepted", 2));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(TCPListenerTest, AFailedListenIsReportedAndRunsNoLoop)
{
    RawSocket holder;
    // The listening holder occupies the port, so the listener can't take it.
    const int port = holder.Listen(0, 4);
    TCPListener listener(port);
    Record(listener, log);
    EXPECT_FALSE(listener.Start());
    EXPECT_FALSE(listener.IsActive());
    EXPECT_FALSE(log.WaitForCount("accept failed", 1, std::chrono::milliseconds(100)));
}

TEST_F(TCPListenerTest, StopInterruptsTheAcceptAndClosesThePort)
{
    TCPListener listener(0);
    Record(listener, log);
    ASSERT_TRUE(listener.Start());
    const int port = listener.LocalPort();
    listener.Stop();
    EXPECT_FALSE(listener.IsActive());
    // Stop ends the accept that is waiting, which reaches the callback as a null connection.
    EXPECT_TRUE(log.WaitForCount("accept failed", 1));
    RawSocket client;
    EXPECT_FALSE(client.Connect(port));
    EXPECT_EQ(log.Count("accepted"), 0u);
    EXPECT_FALSE(log.WaitForCount("accept failed", 2, std::chrono::milliseconds(150))) << "the loop ended";
}

TEST_F(TCPListenerTest, ConnectorAndListenerExchangeFramesAndBothHearEitherSidesDisconnect)
{
    for (const bool serverEnds : {false, true}) {
        SCOPED_TRACE(serverEnds ? "server ends" : "client ends");
        EventLog serverLog;
        EventLog clientLog;
        TCPListener listener(0);
        Record(listener, serverLog);
        ASSERT_TRUE(listener.Start());

        TCPConnector connector(listener.LocalPort());
        std::shared_ptr<TCPConnection> client;
        std::mutex clientMutex;
        connector.SetOnConnected([&](const std::string&, std::shared_ptr<TCPConnection> connection) {
            // ASSERT_TRUE returns only from this callback. "connected" is then never logged, so
            // the wait in the test body fails and ends the test.
            ASSERT_TRUE(connection);
            Track(connection);
            connection->SetOnPoll(MakeFrameReader(clientLog));
            connection->SetOnDisconnected(RecordDisconnect(clientLog));
            std::lock_guard lock(clientMutex);
            client = connection;
            clientLog.Add("connected");
        });
        connector.Connect("127.0.0.1");
        ASSERT_TRUE(clientLog.WaitForCount("connected", 1));
        ASSERT_TRUE(serverLog.WaitForCount("accepted", 1));
        // The accepted list carries over between the two rounds, so the newest entry is the right
        // one: index 0 in the first round, 1 in the second.
        auto server = Accepted(accepted.size() - 1);
        std::shared_ptr<TCPConnection> clientSide;
        {
            std::lock_guard lock(clientMutex);
            clientSide = client;
        }

        const auto up = Frame("up");
        const auto down = Frame("down");
        // Each get waits for its send to complete, so a send error surfaces here and not as a
        // missing frame.
        clientSide->Send(static_cast<int>(up.size()), up, asio::use_future).get();
        server->Send(static_cast<int>(down.size()), down, asio::use_future).get();
        ASSERT_TRUE(serverLog.WaitForCount("frame:up", 1));
        ASSERT_TRUE(clientLog.WaitForCount("frame:down", 1));

        (serverEnds ? server : clientSide)->Disconnect();
        ASSERT_TRUE(serverLog.WaitForCount("disconnected", 1));
        // One Disconnect has to be heard on both sides: by the end that called it and by the end
        // whose stream was closed.
        ASSERT_TRUE(clientLog.WaitForCount("disconnected", 1));
        EXPECT_FALSE(serverLog.WaitForCount("disconnected", 2, std::chrono::milliseconds(100)));
        // No wait of its own is needed, as the 100 ms spent on the server's log gave a second
        // client report time to show up.
        EXPECT_EQ(clientLog.Count("disconnected"), 1u);
        listener.Stop();
    }
}

} // namespace
} // namespace lan
