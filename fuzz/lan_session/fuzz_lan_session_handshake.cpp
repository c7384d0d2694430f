// Feeds arbitrary frames to the handshake handling of a client and a server
// session, each connected over loopback to a plain socket that plays the
// other side: the first byte picks the session and the transport, the rest
// is a TCP stream of frames (each handed to OnTCPReceived as the connection's
// reader would) or one datagram (handed to OnUDPReceived). Every frame must
// be handled or dropped safely, whatever state the handshake is in; the
// sessions' answers are read off the plain sockets and thrown away.

#include "lan/session/ComClient.h"
#include "lan/session/ComServer.h"
#include "lan/session/SessionFrame.h"
#include "lan/transport/DispatchQueue.h"
#include "lan/transport/Global.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/SynchronizationContext.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace {

using namespace std::chrono_literals;

// The sessions' receive handlers, reachable from here.
class FuzzClient : public lan::ComClient {
public:
    using ComClient::OnTCPReceived;
    using ComClient::OnUDPReceived;
};

class FuzzServer : public lan::ComServer {
public:
    using ComServer::OnTCPReceived;
    using ComServer::OnUDPReceived;
};

// The main thread's queue: session events are posted here and run when the
// harness drains it, as a host's frame loop does.
lan::DispatchQueue& MainQueue()
{
    static auto queue = [] {
        auto made = std::make_shared<lan::DispatchQueue>();
        lan::Global::SetSyncContext(made);
        return made;
    }();
    return *queue;
}

bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MainQueue().WaitAndDrain(1ms);
    }
    return true;
}

// Reads and drops whatever a session sent to a plain socket.
template <typename Socket>
void Discard(Socket& socket)
{
    std::uint8_t sink[4096];
    std::error_code error;
    while (socket.is_open() && socket.available(error) > 0 && !error)
        socket.receive(asio::buffer(sink), 0, error);
}

lan::IPEndPoint Loopback(std::uint16_t port)
{
    return lan::IPEndPoint(asio::ip::address_v4::loopback(), port);
}

// The client, TCP-connected to a plain listening socket in the server's
// place (reconnected when an input made it disconnect).
struct ClientSide {
    asio::io_context context;
    asio::ip::tcp::acceptor listener{context, {asio::ip::address_v4::loopback(), 0}};
    std::optional<asio::ip::tcp::socket> server;
    asio::ip::udp::socket serverUdp{context, {asio::ip::address_v4::loopback(), 0}};
    FuzzClient client;

    ClientSide()
    {
        client.SetSendPortNumber(listener.local_endpoint().port());
        client.SetListenPortNumber(0);
        client.SetMaxHealthLostCount(1 << 30);
        client.Open();
    }

    bool Ready()
    {
        if (client.IsTcpConnected())
            return true;
        server.reset();
        if (!client.Connect("127.0.0.1"))
            return PumpUntil([this] { return client.IsTcpConnected(); });
        server.emplace(listener.accept());
        return PumpUntil([this] { return client.IsTcpConnected(); });
    }

    lan::IPEndPoint ServerTcp() const { return Loopback(listener.local_endpoint().port()); }
    lan::IPEndPoint ServerUdp() const { return Loopback(serverUdp.local_endpoint().port()); }
};

// The server, with one plain socket connected to it in a client's place
// (reconnected when an input made the server drop it).
struct ServerSide {
    asio::io_context context;
    std::optional<asio::ip::tcp::socket> client;
    asio::ip::udp::socket clientUdp{context, {asio::ip::address_v4::loopback(), 0}};
    FuzzServer server;

    ServerSide()
    {
        server.SetListenPortNumber(0);
        server.SetMaxHealthLostCount(1 << 30);
        server.Open();
    }

    bool Ready()
    {
        if (client && server.GetTcpNodeByEndPoint(ClientTcp()))
            return true;
        client.emplace(context);
        std::error_code error;
        client->connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(server.LocalListenPort())}, error);
        if (error)
            return false;
        return PumpUntil([this] { return server.GetTcpNodeByEndPoint(ClientTcp()) != nullptr; });
    }

    lan::IPEndPoint ClientTcp() const
    {
        std::error_code error;
        const auto local = client->local_endpoint(error);
        return error ? lan::IPEndPoint() : lan::IPEndPoint(local);
    }
    lan::IPEndPoint ClientUdp() const { return Loopback(clientUdp.local_endpoint().port()); }
};

// A handler's error is logged by the session's delivery, not thrown out of
// the socket loop: the same here.
void Guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    MainQueue();
    // The server first: its key generation starts the crypto library before
    // the LAN I/O thread exists, so that the library's exit cleanup runs
    // after that thread has ended and freed its random state.
    static ServerSide serverSide;
    static ClientSide clientSide;
    const std::uint8_t pick = data[0] & 3;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    const bool toClient = pick < 2;
    if (toClient ? !clientSide.Ready() : !serverSide.Ready())
        return 0;
    switch (pick) {
    case 0: {
        const auto from = clientSide.ServerTcp();
        lan::SessionFrame::ForEachFrame(input, [&](std::int16_t channel, std::span<const std::uint8_t> payload) {
            Guarded([&] { clientSide.client.OnTCPReceived(from, channel, payload); });
            return true;
        });
        break;
    }
    case 1:
        Guarded([&] { clientSide.client.OnUDPReceived(clientSide.ServerUdp(), input); });
        break;
    case 2: {
        const auto from = serverSide.ClientTcp();
        lan::SessionFrame::ForEachFrame(input, [&](std::int16_t channel, std::span<const std::uint8_t> payload) {
            Guarded([&] { serverSide.server.OnTCPReceived(from, channel, payload); });
            return true;
        });
        break;
    }
    default:
        Guarded([&] { serverSide.server.OnUDPReceived(serverSide.ClientUdp(), input); });
        break;
    }
    MainQueue().Drain();
    if (clientSide.server)
        Discard(*clientSide.server);
    Discard(clientSide.serverUdp);
    if (serverSide.client)
        Discard(*serverSide.client);
    Discard(serverSide.clientUdp);
    return 0;
}
