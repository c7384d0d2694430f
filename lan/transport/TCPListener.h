#pragma once

#include "lan/transport/TCPConnection.h"

#include <functional>
#include <memory>
#include <system_error>

namespace lan {

// Accepts TCP connections on one port on every local IPv4 address. Each
// accepted connection is handed to OnConnected at once on the accepting pool
// thread (never posted: the server session handles it under its own lock),
// and its poll loop starts right after. Destroying the listener stops it.
class TCPListener {
public:
    // `connection` is null after a failed accept (Stop interrupting one too).
    using ConnectedHandler = std::function<void(std::shared_ptr<TCPConnection> connection)>;

    static constexpr int DefaultSendTimeoutMs = 2000;
    static constexpr int DefaultReceiveTimeoutMs = 2000;

    // Port 0 lets the system choose one at Start (see LocalPort).
    explicit TCPListener(int portNum);
    ~TCPListener();

    TCPListener(const TCPListener&) = delete;
    TCPListener& operator=(const TCPListener&) = delete;

    // Applies to the listening socket now and again whenever Start reopens it;
    // set address reuse before Start.
    std::error_code SetSocketOption(int level, int name, bool value);

    // Binds, listens and runs the accept loop. False, with IsActive false and
    // no loop, when the port cannot be bound or listened on. True at once
    // when already active.
    bool Start();
    // Ends the accept loop and closes the listening socket.
    void Stop();
    bool IsActive() const;

    int PortNum() const { return _portNum; }
    // The bound port while listening, else 0.
    int LocalPort() const;

    int ConnectionBufferSize() const;
    void SetConnectionBufferSize(int bytes);
    void SetOnConnected(ConnectedHandler handler);

    struct Core; // shared with the accept loop

private:
    int _portNum;
    std::shared_ptr<Core> _core;
};

} // namespace lan
