// Loopback round trips and throughput through the LAN transport, each side by
// side with plain blocking sockets doing the same exchange; the ratios are
// printed at the end.

#include "bench/common/RatioReporter.h"
#include "lan/transport/Global.h"
#include "lan/transport/TCPConnector.h"
#include "lan/transport/TCPListener.h"
#include "lan/transport/UDPTerminal.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/read.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/use_future.hpp>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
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
constexpr int StreamFrameBytes = 1024;
constexpr int StreamFrames = 256;
constexpr int Datagrams = 64;
constexpr int DatagramBytes = 512;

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

void Buffers(int fd)
{
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &TcpBufferBytes, sizeof TcpBufferBytes);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &TcpBufferBytes, sizeof TcpBufferBytes);
}

void NoDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void Timeout(int fd, int milliseconds)
{
    timeval value{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
}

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
            if (!connection || once.exchange(true))
                return;
            connection->SetSocketOption(IPPROTO_TCP, TCP_NODELAY, true);
            connection->SetOnPoll(serverPoll);
            accepted.set_value(connection);
        });
        if (!listener->Start())
            return false;
        lan::TCPConnector connector(listener->LocalPort());
        connector.SetConnectionBufferSize(TcpBufferBytes);
        std::promise<std::shared_ptr<lan::TCPConnection>> connected;
        connector.SetOnConnected([&, clientPoll](const std::string&, std::shared_ptr<lan::TCPConnection> connection) {
            if (connection) {
                connection->SetSocketOption(IPPROTO_TCP, TCP_NODELAY, true);
                connection->SetOnPoll(clientPoll);
            }
            connected.set_value(connection);
        });
        connector.Connect("127.0.0.1");
        auto clientFuture = connected.get_future();
        auto serverFuture = accepted.get_future();
        if (clientFuture.wait_for(5s) != std::future_status::ready || serverFuture.wait_for(5s) != std::future_status::ready)
            return false;
        client = clientFuture.get();
        server = serverFuture.get();
        return client && server;
    }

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
        address = Loopback(LocalPort(listener));
        Buffers(client);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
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

    BlockingTcpPair(const BlockingTcpPair&) = delete;
    BlockingTcpPair& operator=(const BlockingTcpPair&) = delete;
};

asio::awaitable<int> ReadFrame(lan::TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer)
{
    using asio::experimental::as_tuple;
    std::array<std::uint8_t, 2> header{};
    auto [headerError, headerSize] = co_await asio::async_read(stream, asio::buffer(header), as_tuple(asio::use_awaitable));
    if (headerError)
        co_return -1;
    const int length = (header[0] << 8) | header[1];
    if (length <= 0 || length > static_cast<int>(buffer.size()))
        co_return -1;
    auto [payloadError, payloadSize] =
        co_await asio::async_read(stream, asio::buffer(buffer.data(), static_cast<std::size_t>(length)), as_tuple(asio::use_awaitable));
    co_return payloadError ? -1 : length;
}

void BM_Tcp_RoundTrip_Transport(benchmark::State& state)
{
    std::atomic<int> echoes{0};
    TransportTcpPair pair;
    const bool open = pair.Open(
        [](lan::TCPConnection& connection, lan::TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer,
           lan::BytePacker&, lan::CancellationSource&) -> asio::awaitable<bool> {
            const int length = co_await ReadFrame(stream, buffer);
            if (length < 0)
                co_return false;
            std::vector<std::uint8_t> echo(static_cast<std::size_t>(length) + 2);
            echo[0] = static_cast<std::uint8_t>(length >> 8);
            echo[1] = static_cast<std::uint8_t>(length & 0xFF);
            std::memcpy(echo.data() + 2, buffer.data(), static_cast<std::size_t>(length));
            auto [error] = co_await connection.Send(length + 2, echo, asio::experimental::as_tuple(asio::use_awaitable));
            co_return !error;
        },
        [&echoes](lan::TCPConnection&, lan::TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer,
                  lan::BytePacker&, lan::CancellationSource&) -> asio::awaitable<bool> {
            const int length = co_await ReadFrame(stream, buffer);
            if (length < 0)
                co_return false;
            echoes.fetch_add(1);
            echoes.notify_one();
            co_return true;
        });
    if (!open) {
        state.SkipWithError("could not connect on loopback");
        return;
    }
    const auto frame = Frame(RoundTripBytes);
    int expected = 0;
    for (auto _ : state) {
        pair.client->Send(static_cast<int>(frame.size()), frame, [](std::error_code) {});
        ++expected;
        for (int seen = echoes.load(); seen < expected; seen = echoes.load())
            echoes.wait(seen);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Tcp_RoundTrip_Blocking(benchmark::State& state)
{
    const BlockingTcpPair pair;
    const int client = pair.client;
    const int server = pair.server;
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
    echo.join();
    state.SetItemsProcessed(state.iterations());
}

void BM_Tcp_Throughput_Transport(benchmark::State& state)
{
    std::atomic<long> received{0};
    TransportTcpPair pair;
    const bool open = pair.Open(
        [&received](lan::TCPConnection&, lan::TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer,
                    lan::BytePacker&, lan::CancellationSource&) -> asio::awaitable<bool> {
            const int length = co_await ReadFrame(stream, buffer);
            if (length < 0)
                co_return false;
            received.fetch_add(length + 2);
            received.notify_one();
            co_return true;
        },
        nullptr);
    if (!open) {
        state.SkipWithError("could not connect on loopback");
        return;
    }
    const auto frame = Frame(StreamFrameBytes);
    long expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < StreamFrames; ++i)
            pair.client->Send(static_cast<int>(frame.size()), frame, [](std::error_code) {});
        expected += static_cast<long>(StreamFrames) * static_cast<long>(frame.size());
        for (long seen = received.load(); seen < expected; seen = received.load())
            received.wait(seen);
    }
    state.SetBytesProcessed(expected);
}

void BM_Tcp_Throughput_Blocking(benchmark::State& state)
{
    const BlockingTcpPair pair;
    const int client = pair.client;
    const int server = pair.server;
    std::atomic<long> received{0};
    std::thread reader([server, &received] {
        std::vector<std::uint8_t> buffer(StreamFrameBytes + 2);
        while (ReceiveAll(server, buffer.data(), 2)) {
            const int length = (buffer[0] << 8) | buffer[1];
            if (!ReceiveAll(server, buffer.data(), static_cast<std::size_t>(length)))
                break;
            received.fetch_add(length + 2);
            received.notify_one();
        }
    });
    const auto frame = Frame(StreamFrameBytes);
    long expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < StreamFrames; ++i)
            SendAll(client, frame.data(), frame.size());
        expected += static_cast<long>(StreamFrames) * static_cast<long>(frame.size());
        for (long seen = received.load(); seen < expected; seen = received.load())
            received.wait(seen);
    }
    ::shutdown(client, SHUT_RDWR);
    reader.join();
    state.SetBytesProcessed(expected);
}

void BM_Udp_RoundTrip_Transport(benchmark::State& state)
{
    lan::UDPTerminal client(0, 1 << 20);
    lan::UDPTerminal server(0, 1 << 20);
    const int serverPort = server.LocalPort();
    server.SetOnReceive([&server](const lan::IPEndPoint& from, std::vector<std::uint8_t> data, int size) {
        auto held = std::make_shared<std::vector<std::uint8_t>>(std::move(data));
        server.Send(from.AddressText(), from.Port(), size, *held, [held](std::error_code) {});
    });
    std::atomic<int> echoes{0};
    client.SetOnReceive([&echoes](const lan::IPEndPoint&, std::vector<std::uint8_t>, int) {
        echoes.fetch_add(1);
        echoes.notify_one();
    });
    server.ReceiveStart();
    client.ReceiveStart();
    const std::vector<std::uint8_t> datagram(RoundTripBytes, 0x33);
    int expected = 0;
    for (auto _ : state) {
        client.Send("127.0.0.1", serverPort, RoundTripBytes, datagram, [](std::error_code) {});
        ++expected;
        // A lost datagram on loopback is rare; a bounded wait keeps the run going.
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (echoes.load() < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (echoes.load() < expected)
            expected = echoes.load();
    }
    client.Close();
    server.Close();
    state.SetItemsProcessed(state.iterations());
}

void BM_Udp_RoundTrip_Blocking(benchmark::State& state)
{
    const int client = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int server = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = Loopback(0);
    ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::bind(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const sockaddr_in serverAddress = Loopback(LocalPort(server));
    Timeout(server, 200);
    Timeout(client, 1000);
    std::atomic<bool> running{true};
    std::thread echo([server, &running] {
        std::vector<std::uint8_t> buffer(65536);
        while (running) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(server, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n > 0)
                ::sendto(server, buffer.data(), static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    std::vector<std::uint8_t> datagram(RoundTripBytes, 0x33);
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

void BM_Udp_Throughput_Transport(benchmark::State& state)
{
    lan::UDPTerminal sender(lan::UDPTerminal::DefaultBufferSize);
    lan::UDPTerminal receiver(0, 1 << 22);
    const int port = receiver.LocalPort();
    std::atomic<long> received{0};
    receiver.SetOnReceive([&received](const lan::IPEndPoint&, std::vector<std::uint8_t>, int size) {
        received.fetch_add(size);
        received.notify_one();
    });
    receiver.ReceiveStart();
    const std::vector<std::uint8_t> datagram(DatagramBytes, 0x44);
    long expected = 0;
    for (auto _ : state) {
        std::future<void> last;
        for (int i = 0; i < Datagrams; ++i)
            last = sender.Send("127.0.0.1", port, DatagramBytes, datagram, asio::use_future);
        last.wait();
        expected += static_cast<long>(Datagrams) * DatagramBytes;
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (received.load() < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        expected = received.load();
    }
    receiver.Close();
    sender.Close();
    state.SetBytesProcessed(received.load());
}

void BM_Udp_Throughput_Blocking(benchmark::State& state)
{
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int big = 1 << 22;
    ::setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    sockaddr_in address = Loopback(0);
    ::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const sockaddr_in target = Loopback(LocalPort(receiver));
    Timeout(receiver, 200);
    std::atomic<bool> running{true};
    std::atomic<long> received{0};
    std::thread reader([receiver, &running, &received] {
        std::vector<std::uint8_t> buffer(65536);
        while (running) {
            const ssize_t n = ::recv(receiver, buffer.data(), buffer.size(), 0);
            if (n > 0) {
                // Each datagram in its own array, as the transport hands them on.
                std::vector<std::uint8_t> copy(buffer.begin(), buffer.begin() + n);
                benchmark::DoNotOptimize(copy.data());
                received.fetch_add(n);
            }
        }
    });
    const std::vector<std::uint8_t> datagram(DatagramBytes, 0x44);
    long expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < Datagrams; ++i)
            ::sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        expected += static_cast<long>(Datagrams) * DatagramBytes;
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (received.load() < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        expected = received.load();
    }
    running = false;
    reader.join();
    ::close(sender);
    ::close(receiver);
    state.SetBytesProcessed(received.load());
}

BENCHMARK(BM_Tcp_RoundTrip_Transport)->UseRealTime();
BENCHMARK(BM_Tcp_RoundTrip_Blocking)->UseRealTime();
BENCHMARK(BM_Tcp_Throughput_Transport)->UseRealTime();
BENCHMARK(BM_Tcp_Throughput_Blocking)->UseRealTime();
BENCHMARK(BM_Udp_RoundTrip_Transport)->UseRealTime();
BENCHMARK(BM_Udp_RoundTrip_Blocking)->UseRealTime();
BENCHMARK(BM_Udp_Throughput_Transport)->UseRealTime();
BENCHMARK(BM_Udp_Throughput_Blocking)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"Tcp_RoundTrip", "Tcp_Throughput", "Udp_RoundTrip", "Udp_Throughput"}) {
        const auto ratio = reporter.Ratio(std::string("BM_") + name + "_Transport/real_time",
                                          std::string("BM_") + name + "_Blocking/real_time");
        if (ratio)
            std::printf("ratio %s transport / blocking sockets: %.2f\n", name, *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
