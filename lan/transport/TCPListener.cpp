/*
 * Runs the accept loop of a listening IPv4 socket. Start binds and listens, stamps the loop with a
 * new generation and calls AcceptNext; each completion lands in Accepted, which wraps the socket
 * in a TCPConnection, hands it to the handler, starts its polling and calls AcceptNext again. The
 * pending accept and the retry timer hold the Core, so it may outlive the TCPListener. Stop clears
 * the active flag and closes the acceptor, and the interrupted accept then ends the loop.
 */
#include "lan/transport/TCPListener.h"

#include "lan/transport/Global.h"
#include "lan/transport/SocketOptions.h"

#include <asio/bind_executor.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <tuple>
#include <vector>

#include <sys/socket.h>

namespace lan {

namespace {

// After a failed accept (out of descriptors, say) the loop waits this long
// before the next one instead of spinning.
constexpr std::chrono::milliseconds AcceptRetryDelay{50};

} // namespace

// Two mutexes split the state: acceptorMutex covers the socket and the loop's identity,
// handlerMutex only the handler. Neither is held while the handler runs, so a handler may call
// Stop or SetOnConnected.
struct TCPListener::Core : std::enable_shared_from_this<TCPListener::Core> {
    explicit Core(asio::io_context& context)
        : strand(asio::make_strand(context))
        , acceptor(strand)
        , retry(strand)
    {
    }

    ConnectedHandler Handler()
    {
        // The handler is copied out, so the call in Raise goes on undisturbed when another thread
        // replaces it.
        std::lock_guard lock(handlerMutex);
        return handler;
    }

    void Raise(std::shared_ptr<TCPConnection> connection)
    {
        if (auto current = Handler())
            current(std::move(connection));
    }

    // Every use of the acceptor object happens under acceptorMutex.
    // `loop` is the Start that began this loop: a loop outlived by a Stop and
    // a new Start ends instead of running beside the new one.
    void AcceptNext(unsigned loop)
    {
        // The test and the accept share one lock, so Stop can't close the acceptor between them.
        // Example: Start makes loop 1, Stop and a second Start make loop 2; when loop 1's retry
        // timer fires, 1 != 2 and it returns.
        std::lock_guard lock(acceptorMutex);
        if (!active || loop != generation || !acceptor.is_open())
            return;
        // The new socket is tied to the I/O context itself, not to this strand, so a connection's
        // work doesn't queue behind the accept loop.
        acceptor.async_accept(Global::IoContext(), asio::bind_executor(strand, [self = shared_from_this(), loop](
                                                                                   std::error_code error,
                                                                                   asio::ip::tcp::socket socket) {
            self->Accepted(loop, error, std::move(socket));
        }));
    }

    bool Current(unsigned loop)
    {
        std::lock_guard lock(acceptorMutex);
        return active && loop == generation;
    }

    void Accepted(unsigned loop, std::error_code error, asio::ip::tcp::socket socket)
    {
        if (error) {
            // Raised before the loop's state is checked, so an accept interrupted by Stop is
            // reported too.
            Raise(nullptr);
            if (!Current(loop))
                return;
            retry.expires_after(AcceptRetryDelay);
            // The wait's own error is ignored, since AcceptNext checks again whether this loop may
            // go on.
            retry.async_wait(
                asio::bind_executor(strand, [self = shared_from_this(), loop](std::error_code) { self->AcceptNext(loop); }));
            return;
        }
        std::shared_ptr<TCPConnection> connection;
        try {
            // Read per connection: a changed size reaches connections accepted later, not those
            // already open.
            const int size = bufferSize.load();
            detail::SocketOptions::SetBufferSizes(socket, size);
            detail::SocketOptions::SetTimeout(socket.native_handle(), SO_SNDTIMEO, DefaultSendTimeoutMs);
            detail::SocketOptions::SetTimeout(socket.native_handle(), SO_RCVTIMEO, DefaultReceiveTimeoutMs);
            // The connection then sets its own stream time-outs over these.
            connection = std::make_shared<TCPConnection>(std::move(socket), size);
            // The handler runs before Start so that it can install the connection's handlers
            // before the first poll.
            Raise(connection);
            connection->Start();
        } catch (...) {
            // Either building the connection or the handler threw. A connection that was built is
            // closed, the failure is reported as null, and the inner catch keeps a second throw
            // from ending the accept loop.
            if (connection)
                connection->Disconnect();
            try {
                Raise(nullptr);
            } catch (...) {
            }
        }
        AcceptNext(loop);
    }

    asio::strand<asio::io_context::executor_type> strand;
    std::mutex acceptorMutex;
    asio::ip::tcp::acceptor acceptor;
    std::vector<std::tuple<int, int, bool>> options; // under acceptorMutex
    asio::steady_timer retry;                         // strand-confined
    // Atomic because Stop clears it before taking the lock and IsActive reads it with no lock.
    std::atomic<bool> active{false};
    unsigned generation = 0; // under acceptorMutex
    std::atomic<int> bufferSize{TCPConnection::DefaultBufferSize};
    std::mutex handlerMutex;
    ConnectedHandler handler;
};

TCPListener::TCPListener(int portNum)
    : _portNum(portNum)
    , _core(std::make_shared<Core>(Global::IoContext()))
{
    // Opened early so that options can be set on a real descriptor before Start. A failure here is
    // left to Start, which opens the acceptor again when it is closed.
    std::error_code ignored;
    _core->acceptor.open(asio::ip::tcp::v4(), ignored);
}

TCPListener::~TCPListener()
{
    // The handler goes first, so the accept that Stop interrupts finds none to call.
    SetOnConnected(nullptr);
    Stop();
}

std::error_code TCPListener::SetSocketOption(int level, int name, bool value)
{
    std::lock_guard lock(_core->acceptorMutex);
    // Remembered even when the acceptor is closed; Start then applies it on reopening.
    _core->options.emplace_back(level, name, value);
    if (!_core->acceptor.is_open())
        return {};
    return detail::SocketOptions::SetFlag(_core->acceptor.native_handle(), level, name, value);
}

bool TCPListener::Start()
{
    unsigned loop = 0;
    {
        std::lock_guard lock(_core->acceptorMutex);
        if (_core->active)
            return true;
        if (_portNum < 0 || _portNum > 65535)
            return false;
        auto& acceptor = _core->acceptor;
        std::error_code error;
        if (!acceptor.is_open()) {
            acceptor.open(asio::ip::tcp::v4(), error);
            // A reopened socket has lost its options. They are replayed before bind because
            // address reuse matters only at that moment.
            for (const auto& [level, name, value] : _core->options) {
                if (!error)
                    detail::SocketOptions::SetFlag(acceptor.native_handle(), level, name, value);
            }
        }
        if (!error)
            acceptor.bind({asio::ip::address_v4::any(), static_cast<std::uint16_t>(_portNum)}, error);
        if (!error)
            acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) {
            // Closed on failure, so the next Start begins with a fresh socket.
            std::error_code ignored;
            acceptor.close(ignored);
            return false;
        }
        // Set before AcceptNext, which would otherwise return at once.
        _core->active = true;
        loop = ++_core->generation;
    }
    // Called with the lock released: AcceptNext takes the same non-recursive mutex.
    _core->AcceptNext(loop);
    return true;
}

void TCPListener::Stop()
{
    _core->active = false;
    std::lock_guard lock(_core->acceptorMutex);
    std::error_code ignored;
    _core->acceptor.close(ignored);
}

bool TCPListener::IsActive() const
{
    return _core->active.load();
}

int TCPListener::LocalPort() const
{
    std::lock_guard lock(_core->acceptorMutex);
    std::error_code error;
    const auto endPoint = _core->acceptor.local_endpoint(error);
    return error ? 0 : endPoint.port();
}

int TCPListener::ConnectionBufferSize() const
{
    return _core->bufferSize.load();
}

void TCPListener::SetConnectionBufferSize(int bytes)
{
    _core->bufferSize = bytes;
}

void TCPListener::SetOnConnected(ConnectedHandler handler)
{
    std::lock_guard lock(_core->handlerMutex);
    _core->handler = std::move(handler);
}

} // namespace lan
