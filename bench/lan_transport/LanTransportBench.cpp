// Loopback round trips and throughput through the LAN transport and through
// its sessions (a client and a server), each side by side with plain blocking
// sockets doing the same exchange, and the sessions also beside ENet's
// reliable and unreliable packets of the same sizes; the ratios are printed at
// the end. Every waiting side blocks in the kernel (a socket read, or a
// futex on a count its receiving thread raises), none spins.

#include "bench/common/RatioReporter.h"
#include "lan/transport/Global.h"
#include "lan/transport/TCPConnector.h"
#include "lan/transport/TCPListener.h"
#include "lan/transport/UDPTerminal.h"
#include "lan/channels/DataChannel.h"
#include "lan/session/ComClient.h"
#include "lan/session/ComServer.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/read.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/use_future.hpp>

#include <benchmark/benchmark.h>

#ifdef VESK_BENCH_ENET
#include <enet/enet.h>
#endif

#include <linux/futex.h>
#include <sys/syscall.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Socket buffers of both sides in every TCP case: the server session's
// default. (With 8192-byte buffers, loopback bulk transfer stalls on the
// kernel's window updates for plain sockets and the transport alike.)
constexpr int TcpBufferBytes = 81920;
constexpr int RoundTripBytes = 64;
// One pass of the TCP stream cases sends 256 frames of 1026 bytes, 262,656 bytes in all. That is
// more than three times TcpBufferBytes, so the sender depends on the reader making progress.
constexpr int StreamFrameBytes = 1024;
constexpr int StreamFrames = 256;
// A UDP pass sends 64 datagrams of 512 bytes, 32,768 bytes of payload, as one burst without flow
// control.
constexpr int Datagrams = 64;
constexpr int DatagramBytes = 512;
// The session cases: small messages both ways, and a one-way stream.
constexpr int SessionMessageBytes = 32;
constexpr int SessionStreamBytes = 1024;
// A pass of a session stream carries 1000 messages of 1024 bytes, so 1,024,000 payload bytes.
constexpr int SessionStreamMessages = 1000;
// Applies to one WaitFor call, not to a whole benchmark. A stream case must therefore deliver a
// full pass within this time.
constexpr auto WaitLimit = 2s;

// A count that a receiving thread raises and one measuring thread waits on,
// sleeping in the kernel like a blocking read does, and woken only when it
// sleeps and the count reaches what it waits for (a wake for every message of
// a stream would cost the receiving side a system call and the waiting side
// a switch for each one).
class Counter {
public:
    // The count is raised before `_sleeping` is read, while WaitFor raises `_sleeping` before it
    // reads the count again. With sequentially consistent atomics at least one side sees the
    // other, so no wake-up is lost. With a target of 256, the steps to 101 or 255 skip the system
    // call and the step to 256 wakes the sleeper.
    void Add(int n = 1)
    {
        const int now = _value.fetch_add(n) + n;
        if (_sleeping.load() != 0 && now >= _target.load())
            ::syscall(SYS_futex, reinterpret_cast<int*>(&_value), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    }

    int Value() const { return _value.load(); }

    // False when `target` was not reached within `limit` (a lost datagram).
    bool WaitFor(int target, std::chrono::nanoseconds limit = WaitLimit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Stored before `_sleeping` is raised, so an Add that sees a sleeper also sees the target
        // it waits for. There is a single slot for the target, which is why one thread at a time
        // may wait.
        _target.store(target);
        for (;;) {
            int seen = _value.load();
            if (seen >= target)
                return true;
            // The remaining time is worked out again on each pass, so early or spurious wake-ups
            // do not extend the limit.
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= 0ns)
                return false;
            _sleeping.fetch_add(1);
            // The second read closes the gap between the first check and announcing the sleep. If
            // the count changes after this read, the kernel finds a value other than `seen` and
            // the futex wait returns at once.
            seen = _value.load();
            if (seen < target) {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
                // The kernel wants whole seconds and a remainder below one billion nanoseconds:
                // 1.5 s becomes {1, 500000000}. A futex wait takes this as a relative time.
                timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
                ::syscall(SYS_futex, reinterpret_cast<int*>(&_value), FUTEX_WAIT_PRIVATE, seen, &timeout, nullptr, 0);
            }
            _sleeping.fetch_sub(1);
        }
    }

private:
    // The total since construction, with no reset. Callers keep a running `expected` and wait for
    // the next higher total, so counts that arrive before the wait starts are not lost.
    std::atomic<int> _value{0};
    std::atomic<int> _sleeping{0};
    std::atomic<int> _target{INT_MAX};
    // The system calls above treat the atomic's address as that of a plain int, so the atomic must
    // not be any larger than the int it holds.
    static_assert(sizeof(std::atomic<int>) == sizeof(int));
};

// Port and address go in network byte order. With port 0, bind lets the system choose a free port,
// which LocalPort then reads back.
sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Setting the sizes explicitly also switches off the kernel's automatic tuning of these buffers
// for the socket. PlainTcpPair leaves this call out and so keeps the tuning.
void Buffers(int fd)
{
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &TcpBufferBytes, sizeof TcpBufferBytes);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &TcpBufferBytes, sizeof TcpBufferBytes);
}

// Without this, Nagle's algorithm may hold back a small frame while earlier data is
// unacknowledged, and the round trips would measure that delay.
void NoDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Affects receives only. 5000 becomes 5 s and 0 µs, 200 becomes 0 s and 200,000 µs. When the time
// runs out, recv returns -1, which ReceiveAll reports as false.
void Timeout(int fd, int milliseconds)
{
    timeval value{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
}

// A stream socket may take only part of the data, so the loop goes on from where send stopped.
// MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that would
// end the process.
bool SendAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Fills the whole range or fails. A recv result of 0 means the peer has closed, and this is how
// the echo and reader threads leave their loops after a shutdown.
bool ReceiveAll(int fd, std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The length goes first, high byte first: 1024 gives 0x04 0x00 and 64 gives 0x00 0x40. It counts
// the payload without its own two bytes, so the vectors are 1026 and 66 bytes long.
std::vector<std::uint8_t> Frame(int payloadBytes)
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(payloadBytes) + 2, 0x5A);
    frame[0] = static_cast<std::uint8_t>(payloadBytes >> 8);
    frame[1] = static_cast<std::uint8_t>(payloadBytes & 0xFF);
    return frame;
}

// A TCP pair made of the transport's listener and connector.
struct TransportTcpPair {
    std::unique_ptr<lan::TCPListener> listener;
    std::shared_ptr<lan::TCPConnection> server;
    std::shared_ptr<lan::TCPConnection> client;

    // `serverPoll` and `clientPoll` read frames on each side.
    bool Open(lan::TCPConnection::PollHandler serverPoll, lan::TCPConnection::PollHandler clientPoll)
    {
        listener = std::make_unique<lan::TCPListener>(0);
        listener->SetConnectionBufferSize(TcpBufferBytes);
        std::promise<std::shared_ptr<lan::TCPConnection>> accepted;
        std::atomic<bool> once{false};
        listener->SetOnConnected([&, serverPoll](std::shared_ptr<lan::TCPConnection> connection) {
            // Setting a promise twice throws, so the exchange lets just the first non-null
            // connection through.
            if (!connection || once.exchange(true))
                return;
            connection->SetSocketOption(IPPROTO_TCP, TCP_NODELAY, true);
            // The reader is installed before the connection is handed over, so it is in place by
            // the time the benchmark sends its first frame.
            connection->SetOnPoll(serverPoll);
            accepted.set_value(connection);
        });
        if (!listener->Start())
            return false;
        // The listener was created with port 0, so the connector has to ask it for the port it
        // really got.
        lan::TCPConnector connector(listener->LocalPort());
        connector.SetConnectionBufferSize(TcpBufferBytes);
        std::promise<std::shared_ptr<lan::TCPConnection>> connected;
        connector.SetOnConnected([&, clientPoll](const std::string&, std::shared_ptr<lan::TCPConnection> connection) {
            if (connection) {
                connection->SetSocketOption(IPPROTO_TCP, TCP_NODELAY, true);
                connection->SetOnPoll(clientPoll);
            }
            // A failed attempt passes its null connection on as well, so Open returns false
            // straight away instead of waiting for the time-out.
            connected.set_value(connection);
        });
        connector.Connect("127.0.0.1");
        // A promise stores its value, so it does not matter if a callback has set it before the
        // future is taken here.
        auto clientFuture = connected.get_future();
        auto serverFuture = accepted.get_future();
        // The two waits run one after the other, each with its own 5 seconds, so Open can block
        // for up to 10 seconds.
        if (clientFuture.wait_for(5s) != std::future_status::ready || serverFuture.wait_for(5s) != std::future_status::ready)
            return false;
        client = clientFuture.get();
        server = serverFuture.get();
        return client && server;
    }

    // Any of the three can still be null when Open gave up early, hence the checks.
    ~TransportTcpPair()
    {
        if (client)
            client->Disconnect();
        if (server)
            server->Disconnect();
        if (listener)
            listener->Stop();
    }
};

// The same exchange over plain blocking sockets: a connected loopback pair
// with the transport case's buffers, no delay and 5-second receive
// time-outs on both ends. Closed when destroyed.
struct BlockingTcpPair {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    int server = -1;

    BlockingTcpPair()
    {
        sockaddr_in address = Loopback(0);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        // The listener now has a real port, which the client needs as its target.
        address = Loopback(LocalPort(listener));
        Buffers(client);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The kernel completes the client's connect against the listen backlog before accept is
        // called, so a single thread can do both ends in turn.
        server = ::accept(listener, nullptr, nullptr);
        Buffers(server);
        for (const int fd : {client, server}) {
            NoDelay(fd);
            Timeout(fd, 5000);
        }
    }

    ~BlockingTcpPair()
    {
        ::close(client);
        ::close(server);
        ::close(listener);
    }

    // The struct owns three descriptors. A copy would close them a second time, perhaps after the
    // numbers had been given to other sockets.
    BlockingTcpPair(const BlockingTcpPair&) = delete;
    BlockingTcpPair& operator=(const BlockingTcpPair&) = delete;
};

// The bench's framing (int16 length, payload) on a transport stream, read the
// way the sessions read theirs: one read takes what the stream holds, then
// every whole frame in it is handed on.
class FrameSplitter {
public:
    using OnFrame = std::function<bool(std::span<const std::uint8_t> payload)>;

    // One read, then `onFrame` for each whole frame; false at the end of the
    // stream, on an error, or when `onFrame` says so.
    asio::awaitable<bool> Next(lan::TCPConnection::NetworkStream& stream, const OnFrame& onFrame)
    {
        using asio::experimental::as_tuple;
        // Moves the unread rest to the front so that the read has room behind it. After 1500 bytes
        // of 1026-byte frames, one frame is handed on and 474 bytes remain; they move to offset 0
        // and the next read may take up to 65,062 bytes. The ranges can overlap, so this needs
        // memmove.
        if (_begin > 0) {
            std::memmove(_buffer.data(), _buffer.data() + _begin, _end - _begin);
            _end -= _begin;
            _begin = 0;
        }
        auto [error, read] = co_await lan::TCPConnection::ReadSome(
            stream, asio::buffer(_buffer.data() + _end, _buffer.size() - _end), as_tuple(asio::use_awaitable));
        // as_tuple delivers a failure as a value rather than an exception, so both a closed stream
        // and an error end up here.
        if (error || read == 0)
            co_return false;
        _end += read;
        while (_end - _begin >= 2) {
            const std::size_t length = static_cast<std::size_t>((_buffer[_begin] << 8) | _buffer[_begin + 1]);
            // A frame larger than the buffer could never become complete, and the reads would run
            // out of room. An empty frame is refused too. The largest payload accepted is 65,534
            // bytes.
            if (length == 0 || length + 2 > _buffer.size())
                co_return false;
            // The rest of this frame is still on its way. Its bytes stay between `_begin` and
            // `_end` for the next call.
            if (_end - _begin < length + 2)
                break;
            // The span points into the splitter's buffer and is overwritten by later reads, so a
            // handler that needs the bytes after it returns has to copy them.
            const std::span<const std::uint8_t> payload(_buffer.data() + _begin + 2, length);
            _begin += length + 2;
            if (!onFrame(payload))
                co_return false;
        }
        co_return true;
    }

private:
    // Bytes from `_begin` up to `_end` have been received but not yet handed on. Both offsets
    // carry over from one Next call to the following one.
    std::vector<std::uint8_t> _buffer = std::vector<std::uint8_t>(64 * 1024);
    std::size_t _begin = 0;
    std::size_t _end = 0;
};

// A poll handler that reads the bench's frames with its own splitter.
lan::TCPConnection::PollHandler Splitting(FrameSplitter::OnFrame onFrame)
{
    // The state must last between polls because a frame can be split over two reads. Copies of the
    // handler share this one splitter, so each connection needs a handler from its own Splitting
    // call.
    auto splitter = std::make_shared<FrameSplitter>();
    // The coroutine reaches its captures through the closure, so the handler object has to outlive
    // any poll that is still suspended. The buffer and packer passed by the transport are left
    // unused.
    return [splitter, onFrame = std::move(onFrame)](lan::TCPConnection&, lan::TCPConnection::NetworkStream& stream,
                                                    std::span<std::uint8_t>, lan::BytePacker&,
                                                    lan::CancellationSource&) -> asio::awaitable<bool> {
        co_return co_await splitter->Next(stream, onFrame);
    };
}

void BM_Tcp_RoundTrip_Transport(benchmark::State& state)
{
    // Declared before the pair and so destroyed after it: the connections are taken down while the
    // counter their handler raises still exists.
    Counter echoes;
    TransportTcpPair pair;
    // The server answers each frame with a copy, sent from its reading
    // thread; the frames live until their send completes.
    std::shared_ptr<lan::TCPConnection>* server = &pair.server;
    // `pair.server` is still empty when this handler is built, so the handler keeps the address of
    // the member and reads it on each frame. Open has filled it in by the time the client sends
    // anything.
    const bool open = pair.Open(Splitting([server](std::span<const std::uint8_t> payload) {
                                    auto echo = std::make_shared<std::vector<std::uint8_t>>(payload.size() + 2);
                                    (*echo)[0] = static_cast<std::uint8_t>(payload.size() >> 8);
                                    (*echo)[1] = static_cast<std::uint8_t>(payload.size() & 0xFF);
                                    // The payload lies in the splitter's buffer, which the next
                                    // read reuses, so the echo needs bytes of its own. The
                                    // completion handler holds the shared pointer and thereby
                                    // keeps them alive during the send.
                                    std::memcpy(echo->data() + 2, payload.data(), payload.size());
                                    (*server)->Send(static_cast<int>(echo->size()), *echo, [echo](std::error_code) {});
                                    return true;
                                }),
                                Splitting([&echoes](std::span<const std::uint8_t>) {
                                    echoes.Add();
                                    return true;
                                }));
    if (!open) {
        state.SkipWithError("could not connect on loopback");
        return;
    }
    const auto frame = Frame(RoundTripBytes);
    int expected = 0;
    for (auto _ : state) {
        pair.client->Send(static_cast<int>(frame.size()), frame, [](std::error_code) {});
        if (!echoes.WaitFor(++expected)) {
            state.SkipWithError("an echo did not come back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Tcp_RoundTrip_Blocking(benchmark::State& state)
{
    const BlockingTcpPair pair;
    const int client = pair.client;
    const int server = pair.server;
    // The size is fixed, so this side reads 66 bytes at a time and sends them back without looking
    // at the length.
    std::thread echo([server] {
        std::vector<std::uint8_t> buffer(RoundTripBytes + 2);
        while (ReceiveAll(server, buffer.data(), buffer.size()) && SendAll(server, buffer.data(), buffer.size())) {
        }
    });
    auto frame = Frame(RoundTripBytes);
    for (auto _ : state) {
        if (!SendAll(client, frame.data(), frame.size()) || !ReceiveAll(client, frame.data(), frame.size())) {
            state.SkipWithError("blocking exchange failed");
            break;
        }
    }
    ::shutdown(client, SHUT_RDWR);
    // The shutdown above makes the server's recv return 0, which ends the echo loop. The join must
    // come before the pair closes the descriptors the thread still uses.
    echo.join();
    state.SetItemsProcessed(state.iterations());
}

void BM_Tcp_Throughput_Transport(benchmark::State& state)
{
    // The timed pass ends when the server has counted the last frame, so the result covers
    // delivery and not just queueing on the client.
    Counter received;
    TransportTcpPair pair;
    const bool open = pair.Open(Splitting([&received](std::span<const std::uint8_t>) {
                                    received.Add();
                                    return true;
                                }),
                                nullptr);
    if (!open) {
        state.SkipWithError("could not connect on loopback");
        return;
    }
    const auto frame = Frame(StreamFrameBytes);
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < StreamFrames; ++i)
            pair.client->Send(static_cast<int>(frame.size()), frame, [](std::error_code) {});
        expected += StreamFrames;
        if (!received.WaitFor(expected)) {
            state.SkipWithError("the stream stalled");
            break;
        }
    }
    // Bytes are taken from what arrived, with the two length bytes included: 1026 per frame. The
    // blocking case counts in the same way.
    state.SetBytesProcessed(static_cast<std::int64_t>(received.Value()) * static_cast<std::int64_t>(frame.size()));
}

void BM_Tcp_Throughput_Blocking(benchmark::State& state)
{
    const BlockingTcpPair pair;
    const int client = pair.client;
    const int server = pair.server;
    Counter received;
    std::thread reader([server, &received] {
        std::vector<std::uint8_t> buffer(StreamFrameBytes + 2);
        // Two receives per frame, first the length and then the payload, which overwrites the
        // length in the same buffer.
        while (ReceiveAll(server, buffer.data(), 2)) {
            const int length = (buffer[0] << 8) | buffer[1];
            if (!ReceiveAll(server, buffer.data(), static_cast<std::size_t>(length)))
                break;
            received.Add();
        }
    });
    const auto frame = Frame(StreamFrameBytes);
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < StreamFrames; ++i)
            SendAll(client, frame.data(), frame.size());
        expected += StreamFrames;
        // The results of SendAll are not looked at in the loop. A failed send shows up here as a
        // count that is not reached in time.
        if (!received.WaitFor(expected)) {
            state.SkipWithError("the stream stalled");
            break;
        }
    }
    ::shutdown(client, SHUT_RDWR);
    reader.join();
    state.SetBytesProcessed(static_cast<std::int64_t>(received.Value()) * static_cast<std::int64_t>(frame.size()));
}

void BM_Udp_RoundTrip_Transport(benchmark::State& state)
{
    lan::UDPTerminal client(0, 1 << 20);
    lan::UDPTerminal server(0, 1 << 20);
    const int serverPort = server.LocalPort();
    // The array is moved into shared ownership and captured by the completion handler, so it stays
    // valid until the echo has been sent. The reply goes to the address the datagram came from.
    server.SetOnReceive([&server](const lan::IPEndPoint& from, std::vector<std::uint8_t> data, int size) {
        auto held = std::make_shared<std::vector<std::uint8_t>>(std::move(data));
        server.Send(from.AddressText(), from.Port(), size, *held, [held](std::error_code) {});
    });
    Counter echoes;
    client.SetOnReceive([&echoes](const lan::IPEndPoint&, std::vector<std::uint8_t>, int) { echoes.Add(); });
    // Both handlers are set before receiving starts, so no datagram can arrive without one.
    server.ReceiveStart();
    client.ReceiveStart();
    const std::vector<std::uint8_t> datagram(RoundTripBytes, 0x33);
    // After a loss the target drops back to the real count. If echo 10 is missing, the count
    // stands at 9 and the next pass waits for 10 again; otherwise each later pass would wait its
    // full second for an echo that is gone.
    int expected = 0;
    for (auto _ : state) {
        client.Send("127.0.0.1", serverPort, RoundTripBytes, datagram, [](std::error_code) {});
        // A lost datagram on loopback is rare; the bounded wait (the
        // baseline's receive time-out) keeps the run going.
        if (!echoes.WaitFor(++expected, 1s))
            expected = echoes.Value();
    }
    // Closed explicitly while `echoes`, which the client's handler raises, still exists; it is
    // declared after the terminals and would be destroyed before them.
    client.Close();
    server.Close();
    state.SetItemsProcessed(state.iterations());
}

// Round trips of `bytes`-byte datagrams between two blocking UDP sockets,
// the server echoing on a thread of its own.
void PlainUdpRoundTrip(benchmark::State& state, std::size_t bytes, std::uint8_t fill)
{
    const int client = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int server = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Both binds can use this address, because with port 0 each socket is given a port of its own.
    sockaddr_in address = Loopback(0);
    ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::bind(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const sockaddr_in serverAddress = Loopback(LocalPort(server));
    // The short time-out lets the echo thread look at `running` again when nothing arrives, so the
    // join below waits about 200 ms at most. The client's longer one limits the cost of a lost
    // datagram to a second.
    Timeout(server, 200);
    Timeout(client, 1000);
    std::atomic<bool> running{true};
    std::thread echo([server, &running] {
        std::vector<std::uint8_t> buffer(65536);
        while (running) {
            sockaddr_in from{};
            // recvfrom reads this as the space available and writes back the size used, so it is
            // set anew for each datagram.
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(server, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n > 0)
                ::sendto(server, buffer.data(), static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    std::vector<std::uint8_t> datagram(bytes, fill);
    for (auto _ : state) {
        ::sendto(client, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&serverAddress), sizeof serverAddress);
        ::recv(client, datagram.data(), datagram.size(), 0);
    }
    running = false;
    echo.join();
    ::close(client);
    ::close(server);
    state.SetItemsProcessed(state.iterations());
}

void BM_Udp_RoundTrip_Blocking(benchmark::State& state)
{
    PlainUdpRoundTrip(state, RoundTripBytes, 0x33);
}

void BM_Udp_Throughput_Transport(benchmark::State& state)
{
    lan::UDPTerminal sender(lan::UDPTerminal::DefaultBufferSize);
    lan::UDPTerminal receiver(0, 1 << 22);
    const int port = receiver.LocalPort();
    Counter received;
    receiver.SetOnReceive([&received](const lan::IPEndPoint&, std::vector<std::uint8_t>, int) { received.Add(); });
    receiver.ReceiveStart();
    const std::vector<std::uint8_t> datagram(DatagramBytes, 0x44);
    // The target is set to the actual count after each burst. If 60 of the first 64 datagrams
    // arrive, the wait runs out after a second, `expected` becomes 60, and the next pass waits for
    // 124.
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < Datagrams; ++i)
            sender.Send("127.0.0.1", port, DatagramBytes, datagram, [](std::error_code) {});
        expected += Datagrams;
        received.WaitFor(expected, 1s);
        expected = received.Value();
    }
    receiver.Close();
    sender.Close();
    // Lost datagrams add no bytes, but the time spent waiting for them still counts, so losses
    // lower the reported rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(received.Value()) * DatagramBytes);
}

void BM_Udp_Throughput_Blocking(benchmark::State& state)
{
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Asks for 4 MiB, the figure the transport case passes for its receiver. The kernel limits
    // such a request to its configured maximum.
    const int big = 1 << 22;
    ::setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    sockaddr_in address = Loopback(0);
    ::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const sockaddr_in target = Loopback(LocalPort(receiver));
    Timeout(receiver, 200);
    std::atomic<bool> running{true};
    Counter received;
    std::thread reader([receiver, &running, &received] {
        std::vector<std::uint8_t> buffer(65536);
        while (running) {
            const ssize_t n = ::recv(receiver, buffer.data(), buffer.size(), 0);
            if (n > 0) {
                // Each datagram in its own array, as the transport hands them on.
                std::vector<std::uint8_t> copy(buffer.begin(), buffer.begin() + n);
                benchmark::DoNotOptimize(copy.data());
                received.Add();
            }
        }
    });
    const std::vector<std::uint8_t> datagram(DatagramBytes, 0x44);
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < Datagrams; ++i)
            ::sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        expected += Datagrams;
        received.WaitFor(expected, 1s);
        expected = received.Value();
    }
    // The reader sees the flag after its next datagram or its 200 ms time-out. It must have
    // finished before the receiver is closed, since it uses the same descriptor.
    running = false;
    reader.join();
    ::close(sender);
    ::close(receiver);
    state.SetBytesProcessed(static_cast<std::int64_t>(received.Value()) * DatagramBytes);
}

// ---- sessions ----

constexpr std::int16_t ReliableEcho = 10;
// Sender and receiver have to register the same ids. The two echo ids differ so that a reply goes
// back with the same delivery guarantee as the request.
constexpr std::int16_t UnreliableEcho = 11;
constexpr std::int16_t ReliableStream = 12;

using Bytes = std::vector<std::uint8_t>;

// A server and a client session on loopback with system-chosen ports and
// their defaults otherwise (the client's 8,192-byte buffer included). The
// server echoes what reaches its echo channels and counts the stream; the
// client counts the echoes. No context is captured, so every handler runs
// where the frame arrived, the library's I/O thread.
class SessionPair {
public:
    SessionPair()
    {
        // Comes before the channels are created and the handlers are added, so there is no context
        // for them to pick up.
        lan::Global::SetSyncContext(nullptr);
        using lan::DataChannel;
        using lan::QosType;
        // Builds an echo handler for one channel id. The reply needs the shared node pointer, so
        // the handler loads `_node` and ignores the raw pointer it is given; while no node is
        // stored, it drops the message.
        auto echo = [this](std::int16_t channel) {
            return [this, channel](lan::ComNode*, const Bytes& value) {
                if (auto node = std::atomic_load(&_node))
                    server.Send(node, channel, value);
            };
        };
        server.AddChannel(DataChannel<Bytes>::Create(ReliableEcho, QosType::Reliable, lan::Compression::None,
                                                     lan::Encryption::None, echo(ReliableEcho), lan::CheckMode::Sequre));
        server.AddChannel(DataChannel<Bytes>::Create(UnreliableEcho, QosType::Unreliable, lan::Compression::None,
                                                     lan::Encryption::None, echo(UnreliableEcho), lan::CheckMode::Sequre));
        server.AddChannel(DataChannel<Bytes>::Create(
            ReliableStream, QosType::Reliable, lan::Compression::None, lan::Encryption::None,
            [this](lan::ComNode*, const Bytes&) { streamed.Add(); }, lan::CheckMode::Sequre));
        for (const auto& [id, qos] : {std::pair{ReliableEcho, QosType::Reliable}, std::pair{UnreliableEcho, QosType::Unreliable}})
            client.AddChannel(DataChannel<Bytes>::Create(
                id, qos, lan::Compression::None, lan::Encryption::None, [this](lan::ComNode*, const Bytes&) { echoes.Add(); },
                lan::CheckMode::Sequre));
        // The client only sends on this channel, so it needs no handler, but the channel still has
        // to be registered on its side.
        client.AddChannel(DataChannel<Bytes>::Create(ReliableStream, QosType::Reliable, lan::Compression::None,
                                                     lan::Encryption::None, nullptr, lan::CheckMode::Sequre));
        // The node arrives on a library thread while Open polls for it on the measuring thread, so
        // accesses to the shared pointer go through the atomic functions.
        server.OnConnected.Add([this](const lan::ComServer::NodePtr& node) { std::atomic_store(&_node, node); });
    }

    // Members are destroyed in reverse order, the counters and the node before the two sessions.
    // Closing here ends the sessions while everything their handlers use still exists.
    ~SessionPair()
    {
        client.Close();
        server.Close();
    }

    // The whole handshake, the UDP notification included; false when it did
    // not finish in time.
    bool Open()
    {
        // The server opens first, since the client needs the port that the system picked for it.
        server.SetListenPortNumber(0);
        if (!server.Open())
            return false;
        client.SetSendPortNumber(server.LocalListenPort());
        client.SetListenPortNumber(0);
        if (!client.Open() || !client.Connect("127.0.0.1"))
            return false;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            auto node = std::atomic_load(&_node);
            // Being connected at both ends is not enough: without the client's UDP end point on
            // the server's node, unreliable echoes would have no destination.
            if (client.IsConnected() && node && node->IsConnected() && node->UdpEndPoint())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    lan::ComServer server;
    lan::ComClient client;
    Counter echoes;
    Counter streamed;

private:
    std::shared_ptr<lan::ComNode> _node;
};

void SessionRoundTrip(benchmark::State& state, std::int16_t channel)
{
    SessionPair pair;
    if (!pair.Open()) {
        state.SkipWithError("the session handshake did not finish on loopback");
        return;
    }
    const Bytes message(SessionMessageBytes, 0x21);
    int expected = 0;
    for (auto _ : state) {
        pair.client.Send(channel, message);
        if (!pair.echoes.WaitFor(++expected, 1s)) {
            // A reliable message that fails to return is a fault and ends the run. A lost
            // unreliable one is normal, so the target is reset to the actual count and the run
            // goes on.
            if (channel == ReliableEcho) {
                state.SkipWithError("a reliable echo did not come back");
                break;
            }
            expected = pair.echoes.Value();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Session_Reliable_RoundTrip_Session(benchmark::State& state)
{
    SessionRoundTrip(state, ReliableEcho);
}

void BM_Session_Unreliable_RoundTrip_Session(benchmark::State& state)
{
    SessionRoundTrip(state, UnreliableEcho);
}

void BM_Session_Stream_Session(benchmark::State& state)
{
    SessionPair pair;
    if (!pair.Open()) {
        state.SkipWithError("the session handshake did not finish on loopback");
        return;
    }
    const Bytes message(SessionStreamBytes, 0x22);
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < SessionStreamMessages; ++i)
            pair.client.Send(ReliableStream, message);
        expected += SessionStreamMessages;
        if (!pair.streamed.WaitFor(expected)) {
            state.SkipWithError("the stream stalled");
            break;
        }
    }
    // Counts the payload alone, 1024 bytes per message. The plain and ENet streams do the same, so
    // headers of different sizes do not distort the comparison.
    state.SetBytesProcessed(static_cast<std::int64_t>(pair.streamed.Value()) * SessionStreamBytes);
}

// The plain-socket counterparts: the same payloads, each behind the
// session's four header bytes, over a blocking TCP pair with the system's
// buffers and no delay, or between two blocking UDP sockets.
struct PlainTcpPair {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    int server = -1;

    PlainTcpPair()
    {
        sockaddr_in address = Loopback(0);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        address = Loopback(LocalPort(listener));
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        server = ::accept(listener, nullptr, nullptr);
        for (const int fd : {client, server}) {
            NoDelay(fd);
            Timeout(fd, 5000);
        }
    }
    ~PlainTcpPair()
    {
        ::close(client);
        ::close(server);
        ::close(listener);
    }
    PlainTcpPair(const PlainTcpPair&) = delete;
    PlainTcpPair& operator=(const PlainTcpPair&) = delete;
};

void BM_Session_Reliable_RoundTrip_Plain(benchmark::State& state)
{
    const PlainTcpPair pair;
    const int client = pair.client;
    const int server = pair.server;
    std::thread echo([server] {
        // 32 payload bytes and 4 in place of the session's header make 36 bytes in each direction.
        std::vector<std::uint8_t> buffer(SessionMessageBytes + 4);
        while (ReceiveAll(server, buffer.data(), buffer.size()) && SendAll(server, buffer.data(), buffer.size())) {
        }
    });
    std::vector<std::uint8_t> frame(SessionMessageBytes + 4, 0x21);
    for (auto _ : state) {
        if (!SendAll(client, frame.data(), frame.size()) || !ReceiveAll(client, frame.data(), frame.size())) {
            state.SkipWithError("blocking exchange failed");
            break;
        }
    }
    ::shutdown(client, SHUT_RDWR);
    echo.join();
    state.SetItemsProcessed(state.iterations());
}

void BM_Session_Unreliable_RoundTrip_Plain(benchmark::State& state)
{
    // Sends 36-byte datagrams. The client's time-out in that function is one second, like the wait
    // for an echo in the session case.
    PlainUdpRoundTrip(state, SessionMessageBytes + 4, 0x21);
}

void BM_Session_Stream_Plain(benchmark::State& state)
{
    const PlainTcpPair pair;
    const int client = pair.client;
    const int server = pair.server;
    Counter received;
    std::thread reader([server, &received] {
        std::vector<std::uint8_t> buffer(SessionStreamBytes + 4);
        while (ReceiveAll(server, buffer.data(), 4)) {
            const int length = (buffer[0] << 8) | buffer[1];
            if (!ReceiveAll(server, buffer.data(), static_cast<std::size_t>(length)))
                break;
            received.Add();
        }
    });
    std::vector<std::uint8_t> frame(SessionStreamBytes + 4, 0x22);
    // The first two header bytes carry the payload length, 0x04 0x00 for 1024. The other two keep
    // the fill value, and the reader skips them.
    frame[0] = static_cast<std::uint8_t>(SessionStreamBytes >> 8);
    frame[1] = static_cast<std::uint8_t>(SessionStreamBytes & 0xFF);
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < SessionStreamMessages; ++i)
            SendAll(client, frame.data(), frame.size());
        expected += SessionStreamMessages;
        if (!received.WaitFor(expected)) {
            state.SkipWithError("the stream stalled");
            break;
        }
    }
    ::shutdown(client, SHUT_RDWR);
    reader.join();
    state.SetBytesProcessed(static_cast<std::int64_t>(received.Value()) * SessionStreamBytes);
}

#ifdef VESK_BENCH_ENET
// ENet's counterparts: a server host serviced on its own thread, echoing or
// counting, and a client host serviced on the measuring thread; packets of
// the same sizes, reliable or unreliable (sequenced), on loopback.
class EnetPair {
public:
    enum class Mode { Echo, Count };

    // `_connected` stays false when a host cannot be created or the connection takes longer than 5
    // seconds, so callers must check Connected before they send. `_peer` may still be null in that
    // case.
    explicit EnetPair(Mode mode)
        : _mode(mode)
    {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = 0;
        // Room for four peers with two channels and no bandwidth limit in either direction. The
        // client host has no address because it does not accept connections.
        _server = enet_host_create(&address, 4, 2, 0, 0);
        _client = enet_host_create(nullptr, 1, 2, 0, 0);
        if (_server == nullptr || _client == nullptr)
            return;
        // Connecting needs both hosts to be serviced, so the server thread has to run before the
        // client starts. It is started in the constructor body, when all members already have
        // their initial values.
        _thread = std::thread([this] { Serve(); });
        ENetAddress target{};
        enet_address_set_host_ip(&target, "127.0.0.1");
        target.port = _server->address.port;
        _peer = enet_host_connect(_client, &target, 2, 0);
        ENetEvent event;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!_connected && std::chrono::steady_clock::now() < deadline) {
            // Waits in slices of 50 ms so that the deadline is checked even when no event arrives.
            if (enet_host_service(_client, &event, 50) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                _connected = true;
        }
    }

    ~EnetPair()
    {
        // An ENet host must not be used by two threads at once, so the serving thread is stopped
        // and joined before the hosts are destroyed.
        _running = false;
        if (_thread.joinable())
            _thread.join();
        if (_client != nullptr)
            enet_host_destroy(_client);
        if (_server != nullptr)
            enet_host_destroy(_server);
    }

    bool Connected() const { return _connected; }

    void Send(const std::vector<std::uint8_t>& data, bool reliable)
    {
        ENetPacket* packet = enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // This only queues the packet, and ENet takes ownership of it on success. It leaves the
        // machine when the client is flushed or serviced, which ServiceUntil does. Using a channel
        // for each kind keeps their sequences apart.
        enet_peer_send(_peer, reliable ? 0 : 1, packet);
    }

    // Services the client until `done` holds or `limit` passes, taking the
    // echoes it receives.
    bool ServiceUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        // Sends what Send has queued at once, so that a round trip does not begin with a wait.
        enet_host_flush(_client);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        ENetEvent event;
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            // A slice is at most 5 ms because `done` may depend on a count raised by the serving
            // thread, which causes no event here. Servicing also handles acknowledgements and
            // resends, without which a long reliable stream would not get through.
            if (enet_host_service(_client, &event, static_cast<enet_uint32>(std::min<long>(left.count(), 5))) > 0 &&
                event.type == ENET_EVENT_TYPE_RECEIVE) {
                ++echoes;
                enet_packet_destroy(event.packet);
            }
        }
        return true;
    }

    // A plain int is enough, as the measuring thread alone changes and reads it. `received` is
    // raised on the serving thread and so has to be atomic.
    int echoes = 0;
    Counter received;

private:
    void Serve()
    {
        ENetEvent event;
        while (_running) {
            // The 5 ms limit lets the loop notice that `_running` was cleared. Connect and
            // disconnect events carry no packet and are passed over.
            if (enet_host_service(_server, &event, 5) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE)
                continue;
            if (_mode == Mode::Echo) {
                // The reply is a new packet with the flags and channel of the one received, so a
                // reliable request gets a reliable answer. The flush sends it now rather than at
                // the next service call.
                ENetPacket* echo = enet_packet_create(event.packet->data, event.packet->dataLength, event.packet->flags);
                enet_peer_send(event.peer, event.channelID, echo);
                enet_host_flush(_server);
            } else {
                received.Add();
            }
            // A received packet belongs to the receiver. The echo holds its own copy of the data,
            // so the original can be released in both modes.
            enet_packet_destroy(event.packet);
        }
    }

    const Mode _mode;
    ENetHost* _server = nullptr;
    ENetHost* _client = nullptr;
    ENetPeer* _peer = nullptr;
    std::thread _thread;
    std::atomic<bool> _running{true};
    bool _connected = false;
};

void EnetRoundTrip(benchmark::State& state, bool reliable)
{
    EnetPair pair(EnetPair::Mode::Echo);
    if (!pair.Connected()) {
        state.SkipWithError("ENet could not connect on loopback");
        return;
    }
    const std::vector<std::uint8_t> message(SessionMessageBytes, 0x21);
    int expected = 0;
    for (auto _ : state) {
        pair.Send(message, reliable);
        ++expected;
        // The thread cannot sleep on a Counter here, because the client host makes progress only
        // while this thread services it.
        if (!pair.ServiceUntil([&] { return pair.echoes >= expected; }, 1000ms)) {
            if (reliable) {
                state.SkipWithError("a reliable echo did not come back");
                break;
            }
            expected = pair.echoes;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Session_Reliable_RoundTrip_Enet(benchmark::State& state)
{
    EnetRoundTrip(state, true);
}

void BM_Session_Unreliable_RoundTrip_Enet(benchmark::State& state)
{
    EnetRoundTrip(state, false);
}

void BM_Session_Stream_Enet(benchmark::State& state)
{
    EnetPair pair(EnetPair::Mode::Count);
    if (!pair.Connected()) {
        state.SkipWithError("ENet could not connect on loopback");
        return;
    }
    const std::vector<std::uint8_t> message(SessionStreamBytes, 0x22);
    int expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < SessionStreamMessages; ++i)
            pair.Send(message, true);
        expected += SessionStreamMessages;
        // The wait also drives the transfer: packets still queued on the client go out while it is
        // being serviced.
        if (!pair.ServiceUntil([&] { return pair.received.Value() >= expected; }, 10000ms)) {
            state.SkipWithError("the stream stalled");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(pair.received.Value()) * SessionStreamBytes);
}
#endif

// The measuring thread sleeps while other threads work, so its CPU time would leave out most of
// the exchange; wall-clock time covers it. UseRealTime also adds "/real_time" to the name, and
// main relies on that suffix.
BENCHMARK(BM_Tcp_RoundTrip_Transport)->UseRealTime();
BENCHMARK(BM_Tcp_RoundTrip_Blocking)->UseRealTime();
BENCHMARK(BM_Tcp_Throughput_Transport)->UseRealTime();
BENCHMARK(BM_Tcp_Throughput_Blocking)->UseRealTime();
BENCHMARK(BM_Udp_RoundTrip_Transport)->UseRealTime();
BENCHMARK(BM_Udp_RoundTrip_Blocking)->UseRealTime();
BENCHMARK(BM_Udp_Throughput_Transport)->UseRealTime();
BENCHMARK(BM_Udp_Throughput_Blocking)->UseRealTime();
BENCHMARK(BM_Session_Reliable_RoundTrip_Session)->UseRealTime();
BENCHMARK(BM_Session_Reliable_RoundTrip_Plain)->UseRealTime();
BENCHMARK(BM_Session_Unreliable_RoundTrip_Session)->UseRealTime();
BENCHMARK(BM_Session_Unreliable_RoundTrip_Plain)->UseRealTime();
BENCHMARK(BM_Session_Stream_Session)->UseRealTime();
BENCHMARK(BM_Session_Stream_Plain)->UseRealTime();
#ifdef VESK_BENCH_ENET
BENCHMARK(BM_Session_Reliable_RoundTrip_Enet)->UseRealTime();
BENCHMARK(BM_Session_Unreliable_RoundTrip_Enet)->UseRealTime();
BENCHMARK(BM_Session_Stream_Enet)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv)
{
#ifdef VESK_BENCH_ENET
    // ENet has to be initialized before any host is created, so this comes before the benchmarks
    // run.
    if (enet_initialize() != 0)
        return 1;
#endif
    // Repeated and interleaved with the baseline unless the command line says
    // otherwise; the ratios compare medians.
    bench::RatioReporter::Initialize(argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Round trips as time over the baseline's (lower is better), throughput
    // as the baseline's time over ours (higher is better).
    auto print = [&reporter](const char* label, const std::string& ours, const std::string& baseline, bool throughput) {
        // The names are put together from the function name without BM_ and must match the
        // registrations above. A renamed benchmark has to be renamed in the calls below as well.
        const auto ratio = reporter.Ratio("BM_" + ours + "/real_time", "BM_" + baseline + "/real_time");
        if (ratio)
            std::printf("ratio %-44s %5.2f%s\n", label, throughput ? 1.0 / *ratio : *ratio, throughput ? "x throughput" : "x time");
    };
    print("transport TCP round trip / plain", "Tcp_RoundTrip_Transport", "Tcp_RoundTrip_Blocking", false);
    print("transport UDP round trip / plain", "Udp_RoundTrip_Transport", "Udp_RoundTrip_Blocking", false);
    // With `throughput` set, the ratio is turned over: if ours takes 1.25 times as long as the
    // baseline, the line shows 0.80x throughput.
    print("transport TCP throughput / plain", "Tcp_Throughput_Transport", "Tcp_Throughput_Blocking", true);
    print("transport UDP throughput / plain", "Udp_Throughput_Transport", "Udp_Throughput_Blocking", true);
    print("session reliable round trip / plain", "Session_Reliable_RoundTrip_Session", "Session_Reliable_RoundTrip_Plain", false);
    print("session unreliable round trip / plain", "Session_Unreliable_RoundTrip_Session", "Session_Unreliable_RoundTrip_Plain", false);
    print("session 1 KiB stream / plain", "Session_Stream_Session", "Session_Stream_Plain", true);
    // The ENet baselines are registered only when VESK_BENCH_ENET is defined. An empty ratio
    // prints no line, so these calls need no condition of their own.
    print("session reliable round trip / ENet", "Session_Reliable_RoundTrip_Session", "Session_Reliable_RoundTrip_Enet", false);
    print("session unreliable round trip / ENet", "Session_Unreliable_RoundTrip_Session", "Session_Unreliable_RoundTrip_Enet", false);
    print("session 1 KiB stream / ENet reliable", "Session_Stream_Session", "Session_Stream_Enet", true);
    benchmark::Shutdown();
#ifdef VESK_BENCH_ENET
    enet_deinitialize();
#endif
    return 0;
}
