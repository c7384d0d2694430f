#include "lan/transport/TCPConnector.h"

#include "lan/transport/Global.h"
#include "lan/transport/SocketOptions.h"

#include <asio/bind_executor.hpp>
#include <asio/dispatch.hpp>
#include <asio/strand.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <mutex>

#include <sys/socket.h>

namespace lan {

struct TCPConnector::HandlerSlot {
    std::mutex mutex;
    ConnectedHandler handler;

    ConnectedHandler Get()
    {
        std::lock_guard lock(mutex);
        return handler;
    }
};

namespace {

using SlotPtr = std::shared_ptr<TCPConnector::HandlerSlot>;

// Reports an outcome as the connector's contract says: posted when a context
// is captured, else at once; a connection starts polling after its handler.
void Report(const SlotPtr& slot, const std::string& ip, std::shared_ptr<TCPConnection> connection)
{
    auto deliver = [slot, ip, connection] {
        if (auto handler = slot->Get())
            handler(ip, connection);
        if (connection)
            connection->Start();
    };
    Global::Post(std::move(deliver));
}

// One attempt: the socket and its deadline, confined to one strand.
struct Attempt {
    explicit Attempt(asio::io_context& context)
        : strand(asio::make_strand(context))
        , socket(strand)
        , deadline(strand)
    {
    }

    asio::strand<asio::io_context::executor_type> strand;
    asio::ip::tcp::socket socket;
    asio::steady_timer deadline;
    bool timedOut = false;
};

} // namespace

TCPConnector::TCPConnector(int portNum)
    : _portNum(portNum)
    , _slot(std::make_shared<HandlerSlot>())
{
}

TCPConnector::~TCPConnector()
{
    SetOnConnected(nullptr);
}

void TCPConnector::SetOnConnected(ConnectedHandler handler)
{
    std::lock_guard lock(_slot->mutex);
    _slot->handler = std::move(handler);
}

void TCPConnector::Connect(const std::string& ip)
{
    const auto target = (_portNum > 0 && _portNum <= 65535) ? IPEndPoint::Parse(ip, static_cast<std::uint16_t>(_portNum))
                                                            : std::nullopt;
    if (!target) {
        Report(_slot, ip, nullptr);
        return;
    }
    const int bufferSize = ConnectionBufferSize();
    const int timeout = ConnectTimeOutMilliSec();
    auto attempt = std::make_shared<Attempt>(Global::IoContext());
    asio::dispatch(attempt->strand, [attempt, slot = _slot, ip, endPoint = target->ToTcp(), bufferSize, timeout] {
        std::error_code error;
        attempt->socket.open(endPoint.protocol(), error);
        if (error) {
            Report(slot, ip, nullptr);
            return;
        }
        // The kernel's buffers stay as small as the connection's (8,192 bytes
        // for a client by default): on loopback a stream of 1 KiB frames ran
        // no faster with the system's larger sizes, since frames queued
        // behind a full socket leave in one gathered write.
        detail::SocketOptions::SetBufferSizes(attempt->socket, bufferSize);
        detail::SocketOptions::SetTimeout(attempt->socket.native_handle(), SO_SNDTIMEO, DefaultSendTimeoutMs);
        detail::SocketOptions::SetTimeout(attempt->socket.native_handle(), SO_RCVTIMEO, DefaultReceiveTimeoutMs);

        attempt->deadline.expires_after(std::chrono::milliseconds(timeout > 0 ? timeout : 0));
        attempt->deadline.async_wait(asio::bind_executor(attempt->strand, [attempt](std::error_code waitError) {
            if (waitError)
                return; // the connect finished first
            attempt->timedOut = true;
            std::error_code ignored;
            attempt->socket.close(ignored);
        }));
        attempt->socket.async_connect(
            endPoint, asio::bind_executor(attempt->strand, [attempt, slot, ip, bufferSize](std::error_code connectError) {
                attempt->deadline.cancel();
                if (connectError || attempt->timedOut || !attempt->socket.is_open()) {
                    std::error_code ignored;
                    attempt->socket.close(ignored);
                    Report(slot, ip, nullptr);
                    return;
                }
                Report(slot, ip, std::make_shared<TCPConnection>(std::move(attempt->socket), bufferSize));
            }));
    });
}

} // namespace lan
