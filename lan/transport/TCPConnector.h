#pragma once

#include "lan/transport/TCPConnection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace lan {

// Opens client connections to one server port, each attempt bounded by a
// time-out. Connect returns at once; the outcome arrives through OnConnected,
// posted to Global's context when one is captured, else on a pool thread.
class TCPConnector {
public:
    // `connection` is null when the attempt failed, was refused or timed out.
    using ConnectedHandler = std::function<void(const std::string& ip, std::shared_ptr<TCPConnection> connection)>;

    static constexpr int DefaultSendTimeoutMs = 200;
    static constexpr int DefaultReceiveTimeoutMs = 2000;

    explicit TCPConnector(int portNum);
    // Later outcomes of attempts still under way are dropped.
    ~TCPConnector();

    TCPConnector(const TCPConnector&) = delete;
    TCPConnector& operator=(const TCPConnector&) = delete;

    // Starts one attempt to ip:portNum (`ip` a numeric IPv4 or IPv6 address).
    // Every failure, a malformed address included, is reported as
    // OnConnected(ip, null). On success the handler runs before the new
    // connection's poll loop starts, so it can set the connection's handlers.
    void Connect(const std::string& ip);

    int PortNum() const { return _portNum; }
    int ConnectionBufferSize() const { return _connectionBufferSize.load(); }
    void SetConnectionBufferSize(int bytes) { _connectionBufferSize = bytes; }
    int ConnectTimeOutMilliSec() const { return _connectTimeOutMilliSec.load(); }
    void SetConnectTimeOutMilliSec(int milliseconds) { _connectTimeOutMilliSec = milliseconds; }

    void SetOnConnected(ConnectedHandler handler);

    struct HandlerSlot; // shared with attempts under way

private:
    int _portNum;
    std::atomic<int> _connectionBufferSize{TCPConnection::DefaultBufferSize};
    std::atomic<int> _connectTimeOutMilliSec{1000};
    std::shared_ptr<HandlerSlot> _slot;
};

} // namespace lan
