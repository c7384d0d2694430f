/*
 * Runs a TCPConnection against a plain loopback socket and checks what arrives at each end, how
 * often the end of the connection is reported and on which thread. A test installs a poll handler
 * and a disconnect handler, calls Start, then waits for entries those handlers write to an event
 * log. The poll handler is a coroutine: true asks for another call, false or an exception ends the
 * connection. Connections made by Connect are tracked by the fixture, whose teardown drops their
 * handlers and disconnects them.
 */
#include "lan/transport/TCPConnection.h"

#include "EventLog.h"
#include "FrameReader.h"
#include "RawSocket.h"
#include "TransportFixture.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/use_future.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <thread>

namespace lan {
namespace {

using namespace lan::test;

// Both ends of one loopback connection, returned together so a test can unpack them with a
// structured binding.
struct Pair {
    std::shared_ptr<TCPConnection> connection;
    RawSocket peer;
};

class TCPConnectionTest : public TransportFixture {
protected:
    // A connection to a plain socket peer on 127.0.0.1.
    Pair Connect(int receiveBufferSize = TCPConnection::DefaultBufferSize)
    {
        // Needed only for the handshake. The accepted socket is independent of it, so the listener
        // can go when Connect returns.
        RawSocket listener;
        const int port = listener.Listen(0, 4);
        EXPECT_NE(port, 0);
        // This context is never run and is destroyed when Connect returns, while the connection
        // lives on, so the connection must not depend on it after construction.
        asio::io_context local;
        asio::ip::tcp::socket socket(local);
        // A blocking connect returns before Accept is called, because the kernel completes the
        // handshake into the listener's backlog. That lets one thread play both sides.
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)});
        auto peer = listener.Accept();
        EXPECT_TRUE(peer);
        return {Track(std::make_shared<TCPConnection>(std::move(socket), receiveBufferSize)), std::move(*peer)};
    }

    // Filled by handlers on other threads. gtest runs TearDown before it destroys the fixture, so
    // the handlers are dropped while this log still exists.
    EventLog log;
};

TEST_F(TCPConnectionTest, ReadsTheRemoteEndPointAndDefaults)
{
    auto [connection, peer] = Connect(100);
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_EQ(connection->IP(), "127.0.0.1");
    EXPECT_EQ(connection->Port(), peer.LocalPort());
    EXPECT_EQ(connection->EndPoint(), *IPEndPoint::Parse("127.0.0.1", static_cast<std::uint16_t>(peer.LocalPort())));
    EXPECT_EQ(connection->SendTimeOut(), 5000);
    EXPECT_EQ(connection->ReceiveTimeOut(), 5000);
    // The time-out is read back from the kernel, not just from the connection's own field. The
    // values are whole seconds, so tv_sec alone is enough: 5000 ms reads as 5, and 2000 ms as 2.
    timeval value{};
    socklen_t length = sizeof value;
    ::getsockopt(connection->Client().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &value, &length);
    EXPECT_EQ(value.tv_sec, 5);
    connection->SetReceiveTimeOut(2000);
    ::getsockopt(connection->Client().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &value, &length);
    EXPECT_EQ(value.tv_sec, 2) << "setting the time-out updates the socket";
    EXPECT_EQ(connection->ReceiveTimeOut(), 2000);
}

TEST_F(TCPConnectionTest, WritesExactlyTheGivenSizeAndFramesWholeInSendOrderFromConcurrentSenders)
{
    auto [connection, peer] = Connect();
    const std::vector<std::uint8_t> sixteen(16, 'a');
    // The size argument decides, not the vector's length: 6 of the 16 bytes go out. Surplus bytes
    // would not show in the next check but would break the frame loop below, which would read two
    // of them, 0x61 0x61, as a length of 24929.
    connection->Send(6, sixteen, asio::use_future).get();
    EXPECT_EQ(peer.ReceiveExactly(6), std::vector<std::uint8_t>(6, 'a'));

    // Four threads issue 50 frames each without waiting; every frame must
    // arrive whole and each thread's frames in the order it sent them.
    constexpr int Threads = 4;
    constexpr int PerThread = 50;
    std::vector<std::vector<std::uint8_t>> frames;
    // Payloads look like "2:7:ppp" and are built before the threads start, so the threads only
    // read them. The padding varies in length, 1 for i = 0, 874 for i = 9 and 71 for i = 10, so a
    // frame cut or mixed with another shows up as a wrong length or text.
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i)
            frames.push_back(Frame(std::to_string(t) + ":" + std::to_string(i) + ":" + std::string(static_cast<std::size_t>(1 + (i * 97) % 900), 'p')));
    std::vector<std::thread> senders;
    // Sized up front so that each thread assigns to its own elements: no lock is needed and the
    // vector never reallocates under a writer.
    std::vector<std::future<void>> results(frames.size());
    for (int t = 0; t < Threads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                // Frames lie thread by thread: thread 2's frame 7 is at 2 * 50 + 7 = 107.
                const auto index = static_cast<std::size_t>(t * PerThread + i);
                results[index] = connection->Send(static_cast<int>(frames[index].size()), frames[index], asio::use_future);
            }
        });
    }
    for (auto& sender : senders)
        sender.join();

    // The next frame number due from each thread, starting at 0 because operator[] creates a zero
    // entry. Nothing is assumed about the order between threads.
    std::map<int, int> nextPerThread;
    for (int n = 0; n < Threads * PerThread; ++n) {
        // A frame starts with its payload length in two bytes, high byte first: 0x01 0x2C means
        // 300 bytes follow.
        const auto header = peer.ReceiveExactly(2);
        ASSERT_TRUE(header);
        const auto payload = peer.ReceiveExactly(static_cast<std::size_t>(((*header)[0] << 8) | (*header)[1]));
        ASSERT_TRUE(payload);
        const std::string text(payload->begin(), payload->end());
        const int t = std::stoi(text.substr(0, text.find(':')));
        // stoi stops at the first character that isn't a digit, so for "3:17:ppp" the rest
        // "17:ppp" yields 17.
        const int i = std::stoi(text.substr(text.find(':') + 1));
        EXPECT_EQ(i, nextPerThread[t]++) << "thread " << t;
        const auto& sent = frames[static_cast<std::size_t>(t * PerThread + i)];
        // The stored frame includes its two header bytes, which were already read from the peer,
        // so the comparison skips them.
        EXPECT_EQ(std::vector<std::uint8_t>(sent.begin() + 2, sent.end()), *payload);
    }
    // get rethrows the error of a failed send, so a failure fails the test here even if all the
    // bytes arrived.
    for (auto& result : results)
        result.get();
}

TEST_F(TCPConnectionTest, FramesSentWhileTheSocketIsFullQueueBehindAndGoOutInOrder)
{
    auto [connection, peer] = Connect();
    // A small send buffer and a peer that doesn't read yet: the first frames
    // go straight into the socket, the rest wait in the connection's queue.
    const int small = 16 * 1024;
    ::setsockopt(connection->Client().native_handle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    constexpr int Frames = 200;
    // Close to the largest payload a two-byte length can describe, 65535. The 200 frames come to
    // about 12 MB, far more than the reduced send buffer holds.
    constexpr std::size_t PayloadBytes = 60000;
    std::vector<std::vector<std::uint8_t>> frames;
    // The payload carries the frame's number and a fill letter that changes from frame to frame,
    // 'a' for 0, 'b' for 1 and 'a' again for 26, so bytes from a neighbouring frame are noticed
    // anywhere in it.
    for (int i = 0; i < Frames; ++i)
        frames.push_back(Frame(std::to_string(i) + ":" + std::string(PayloadBytes - 8, static_cast<char>('a' + i % 26))));
    std::atomic<int> completed{0};
    std::atomic<int> failed{0};
    for (const auto& frame : frames)
        connection->Send(static_cast<int>(frame.size()), frame, [&](std::error_code error) {
            // Counted before completed, so once completed reaches 200 the failure count is final
            // too.
            failed += error ? 1 : 0;
            ++completed;
        });
    EXPECT_LT(completed.load(), Frames) << "the socket can't have taken all of it";

    for (int i = 0; i < Frames; ++i) {
        const auto header = peer.ReceiveExactly(2);
        ASSERT_TRUE(header) << "frame " << i;
        const auto payload = peer.ReceiveExactly(static_cast<std::size_t>(((*header)[0] << 8) | (*header)[1]));
        ASSERT_TRUE(payload) << "frame " << i;
        ASSERT_EQ(std::vector<std::uint8_t>(frames[static_cast<std::size_t>(i)].begin() + 2, frames[static_cast<std::size_t>(i)].end()),
                  *payload)
            << "frame " << i;
    }
    // The peer can hold the last byte before the last completion callback has run, so the
    // callbacks get up to five seconds more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (completed.load() < Frames && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(completed.load(), Frames);
    EXPECT_EQ(failed.load(), 0);
}

TEST_F(TCPConnectionTest, PollsFramesInStreamOrderAndABadLengthClosesAndReportsOnce)
{
    // The small receive buffer is what makes the length sent below unacceptable.
    auto [connection, peer] = Connect(64);
    connection->SetOnPoll(MakeFrameReader(log));
    connection->SetOnDisconnected(RecordDisconnect(log));
    connection->Start();
    // A repeated Start must not add a second poll loop: two loops would take bytes from the same
    // stream and break up its frames.
    connection->Start();

    // Two frames and a bad header go out in one write, so the reader has to find the frame
    // boundaries itself and still deliver both good frames before it gives up.
    auto bytes = Frame("first");
    const auto second = Frame("second");
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.push_back(0x7F); // a length of 32767, larger than the 64-byte buffer
    bytes.push_back(0xFF);
    ASSERT_TRUE(peer.SendAll(bytes));

    ASSERT_TRUE(log.WaitForCount("disconnected", 1));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"frame:first", "frame:second", "bad length", "disconnected"}));
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_TRUE(peer.WaitForClose());
}

TEST_F(TCPConnectionTest, DisconnectIsReportedOnceWhoeverEndsTheConnection)
{
    // The trace prints the position in this list, so 2 in a failure message means PeerCloses.
    enum class End { TwiceLocally, FromManyThreads, PeerCloses, PeerResets };
    for (const End end : {End::TwiceLocally, End::FromManyThreads, End::PeerCloses, End::PeerResets}) {
        SCOPED_TRACE(static_cast<int>(end));
        // A fresh log for each round, because WaitForCount would otherwise be satisfied by the
        // previous round's "disconnected".
        EventLog events;
        auto [connection, peer] = Connect();
        connection->SetOnPoll(MakeFrameReader(events));
        connection->SetOnDisconnected(RecordDisconnect(events));
        connection->Start();
        switch (end) {
        case End::TwiceLocally:
            connection->Disconnect();
            connection->Dispose();
            break;
        case End::FromManyThreads: {
            std::vector<std::thread> threads;
            // The four calls race to close the connection, and only one of them may lead to a
            // report.
            for (int i = 0; i < 4; ++i)
                threads.emplace_back([&connection] { connection->Disconnect(); });
            for (auto& thread : threads)
                thread.join();
            break;
        }
        case End::PeerCloses:
            peer.Close();
            break;
        case End::PeerResets: {
            // Linger switched on with zero seconds makes close send a reset instead of an orderly
            // end of stream, so the connection sees a read error rather than eof.
            linger hard{1, 0};
            ::setsockopt(peer.Fd(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            peer.Close();
            break;
        }
        }
        ASSERT_TRUE(events.WaitForCount("disconnected", 1));
        // One more Disconnect after the report must stay silent. The wait is expected to run out,
        // giving a late duplicate 100 ms to appear.
        connection->Disconnect();
        EXPECT_FALSE(events.WaitForCount("disconnected", 2, std::chrono::milliseconds(100)));
        EXPECT_FALSE(connection->IsConnected());
        EXPECT_EQ(connection->OnPoll(), nullptr) << "disconnect clears the poll handler";
        EXPECT_NO_THROW(connection->Send(1, std::vector<std::uint8_t>{1}, asio::use_future).get())
            << "a send on a closed connection completes without sending";
    }
}

TEST_F(TCPConnectionTest, PostsFramesAndTheDisconnectToTheCapturedContextInOrder)
{
    // The context is captured before the connection exists, so its events are posted to this queue
    // instead of running on a pool thread.
    DispatchQueue& queue = CaptureQueue();
    auto [connection, peer] = Connect();
    // The frame reader posts as a session's would.
    connection->SetOnPoll([this](TCPConnection&, TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer,
                                 BytePacker&, CancellationSource&) -> asio::awaitable<bool> {
        // The frame is read into a private log on the polling thread, and its events are then
        // posted one by one. The lambda copies each event because this log is gone by the time the
        // queue runs it.
        EventLog local;
        const bool again = co_await ReadFrame(&local, stream, buffer);
        for (const auto& event : local.Events())
            Global::Post([this, event] { log.Add(event); });
        co_return again;
    });
    connection->SetOnDisconnected(RecordDisconnect(log));
    connection->Start();

    auto bytes = Frame("a");
    const auto b = Frame("b");
    bytes.insert(bytes.end(), b.begin(), b.end());
    ASSERT_TRUE(peer.SendAll(bytes));
    peer.Close();

    // The wait gives both frames and the close time to be handled. The log stays empty because its
    // entries are still in the queue.
    EXPECT_FALSE(log.WaitForCount("disconnected", 1, std::chrono::milliseconds(200))) << "nothing runs before the pump";
    ASSERT_TRUE(PumpUntil(queue, [&] { return log.Count("disconnected") == 1; }));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"frame:a", "frame:b", "disconnected"}));
    for (const auto id : log.Threads())
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(TCPConnectionTest, WaitsForAPollHandlerWithoutSpinningAndIdleReadsNeverTimeOut)
{
    auto [connection, peer] = Connect();
    connection->SetOnDisconnected(RecordDisconnect(log));
    // Much shorter than the 300 ms waits below, so a time-out applied to idle reads would close
    // the connection within them.
    connection->SetReceiveTimeOut(50);
    connection->Start();
    ASSERT_TRUE(peer.SendAll(Frame("early")));

    // 300 ms with no handler set: a loop testing the state again and again
    // would burn about that much processor time.
    const std::clock_t before = std::clock();
    EXPECT_FALSE(log.WaitForCount("disconnected", 1, std::chrono::milliseconds(300)));
    // clock counts the processor time of the whole process, so a spinning pool thread would be
    // included, while this thread adds almost nothing as it waits. The limit is half of the 0.3 s
    // a full spin would cost.
    const double busySeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_LT(busySeconds, 0.15);

    // Setting the handler has to wake the waiting loop. The frame sent earlier must still be there
    // to read.
    connection->SetOnPoll(MakeFrameReader(log));
    ASSERT_TRUE(log.WaitForCount("frame:early", 1));

    // Idle on TCP far beyond the 50 ms read time-out: still open.
    EXPECT_FALSE(log.WaitForCount("disconnected", 1, std::chrono::milliseconds(300)));
    ASSERT_TRUE(peer.SendAll(Frame("late")));
    EXPECT_TRUE(log.WaitForCount("frame:late", 1));
    EXPECT_TRUE(connection->IsConnected());
}

TEST_F(TCPConnectionTest, AFailingPollHandlerClosesTheConnectionAndReportsIt)
{
    auto [connection, peer] = Connect();
    connection->SetOnPoll([](TCPConnection&, TCPConnection::NetworkStream&, std::span<std::uint8_t>, BytePacker&,
                             CancellationSource&) -> asio::awaitable<bool> {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call itself instead of coming out of the
        // awaited result.
        throw std::runtime_error("reader failed");
        co_return true;
    });
    connection->SetOnDisconnected(RecordDisconnect(log));
    connection->Start();
    EXPECT_TRUE(log.WaitForCount("disconnected", 1));
    EXPECT_TRUE(peer.WaitForClose());
}

TEST_F(TCPConnectionTest, CancellingTheTokenEndsAPendingRead)
{
    auto [connection, peer] = Connect();
    connection->SetOnPoll(MakeFrameReader(log));
    connection->SetOnDisconnected(RecordDisconnect(log));
    connection->Start();
    // The peer sends nothing and stays open, so the token is the only thing that can end the read.
    connection->CancelToken().Cancel();
    EXPECT_TRUE(log.WaitForCount("disconnected", 1));
    EXPECT_TRUE(peer.WaitForClose());
}


// ReadSome tells a read that took all the stream held from one that filled
// its buffer; either way nothing is lost: what came whole with the buffer
// full, what came after a drained read, the end of the stream.
TEST_F(TCPConnectionTest, ReadSomeTakesWhatTheStreamHoldsAndStillHearsWhatComesAfterADrainedRead)
{
    auto [connection, peer] = Connect();
    connection->SetOnPoll([this](TCPConnection&, TCPConnection::NetworkStream& stream, std::span<std::uint8_t>,
                                 BytePacker&, CancellationSource&) -> asio::awaitable<bool> {
        // Lives in the coroutine frame, so it stays valid while the read is suspended. At four
        // bytes a call, "abcdefghij" comes out as "abcd", "efgh" and "ij".
        std::array<std::uint8_t, 4> chunk{};
        // as_tuple returns the error as a value instead of throwing it, so the handler can log the
        // end of the stream and finish normally.
        auto [error, read] =
            co_await TCPConnection::ReadSome(stream, asio::buffer(chunk), asio::experimental::as_tuple(asio::use_awaitable));
        if (error) {
            log.Add(error == asio::error::eof ? "eof" : "error");
            co_return false;
        }
        // Only the first read bytes belong to this read; the rest of the array is still zero.
        log.Add(std::string(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(read)));
        co_return true;
    });
    connection->SetOnDisconnected(RecordDisconnect(log));
    connection->Start();

    const auto send = [&peer](const std::string& text) { return peer.SendAll(std::vector<std::uint8_t>(text.begin(), text.end())); };
    ASSERT_TRUE(send("abcdefghij")); // two full buffers, then a short, drained read
    // Each wait keeps two sends from merging: if "k" went out too early, one read could return
    // "ijk".
    ASSERT_TRUE(log.WaitForCount("ij", 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the next read waits for the socket
    ASSERT_TRUE(send("k"));
    ASSERT_TRUE(log.WaitForCount("k", 1));
    ASSERT_TRUE(send("lmno")); // exactly a buffer: not known to be drained, so the next read tries at once
    ASSERT_TRUE(log.WaitForCount("lmno", 1));
    ASSERT_TRUE(send("p"));
    ASSERT_TRUE(log.WaitForCount("p", 1));
    peer.Close();
    ASSERT_TRUE(log.WaitForCount("disconnected", 1));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"abcd", "efgh", "ij", "k", "lmno", "p", "eof", "disconnected"}));
}

TEST_F(TCPConnectionTest, DisconnectEndsAPendingReadSome)
{
    auto [connection, peer] = Connect();
    connection->SetOnPoll([this](TCPConnection&, TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer,
                                 BytePacker&, CancellationSource&) -> asio::awaitable<bool> {
        // Logged before the read begins, so the test disconnects only once the handler is running.
        log.Add("reading");
        auto [error, read] =
            co_await TCPConnection::ReadSome(stream, asio::buffer(buffer.data(), buffer.size()),
                                             asio::experimental::as_tuple(asio::use_awaitable));
        log.Add(error == asio::error::operation_aborted ? "aborted" : "other");
        // An aborted read makes this false, so no further call is asked for.
        co_return !error && read > 0;
    });
    connection->SetOnDisconnected(RecordDisconnect(log));
    connection->Start();
    ASSERT_TRUE(log.WaitForCount("reading", 1));
    connection->Disconnect();
    ASSERT_TRUE(log.WaitForCount("disconnected", 1));
    // Waited for separately from "disconnected", because the order of the two is not fixed here.
    ASSERT_TRUE(log.WaitForCount("aborted", 1));
    EXPECT_TRUE(peer.WaitForClose());
}

} // namespace
} // namespace lan
