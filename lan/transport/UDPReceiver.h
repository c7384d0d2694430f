#pragma once

#include "lan/transport/Completion.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/UDPSocketCore.h"

#include <asio/ip/udp.hpp>

#include <memory>
#include <system_error>

namespace lan {

// Receives datagrams on one UDP socket bound to a port on every local IPv4
// address. Each datagram reaches OnReceive in its own new array holding exactly
// its bytes: posted to Global's context when one is captured, else called on
// a pool thread. Destroying the receiver closes it.
class UDPReceiver {
public:
    using ReceiveHandler = detail::UDPSocketCore::ReceiveHandler;

    static constexpr int DefaultBufferSize = 8192;

    // Binds at once; when the port cannot be bound, Start reports false.
    // Port 0 lets the system choose one (see LocalPort).
    UDPReceiver(int portNum, int bufferSize);
    // Wraps an existing connected socket (any io_context); portNum becomes
    // its remote port.
    UDPReceiver(asio::ip::udp::socket client, int bufferSize);
    ~UDPReceiver();

    UDPReceiver(const UDPReceiver&) = delete;
    UDPReceiver& operator=(const UDPReceiver&) = delete;

    // Runs the receive loop (one per socket: a second Start while it runs only
    // sets IsActive). False when the socket could not be opened or is closed.
    bool Start();
    // Clears IsActive only: the loop ends, dropping it, at the next datagram.
    void Stop();
    // Ends everything for good: no handler runs after it returns, queued
    // posted datagrams are dropped.
    void Close();
    void Dispose() { Close(); }
    bool IsActive() const { return _core->IsActive(); }

    void SetOnReceive(ReceiveHandler handler) { _core->SetOnReceive(std::move(handler)); }
    std::error_code SetSocketOption(int level, int name, bool value) { return _core->SetSocketOption(level, name, value); }

    int PortNum() const { return _portNum; }
    // The bound port (the system's choice when constructed with 0), or 0.
    int LocalPort() const { return _core->LocalPort(); }

private:
    std::shared_ptr<detail::UDPSocketCore> _core;
    int _portNum = 0;
};

} // namespace lan
