/*
 * Runs one TCP connection on the shared I/O thread: a coroutine lets the poll handler read, while
 * senders on other threads write straight to the socket and leave what does not fit to a queued
 * writer. _mutex guards the handlers and the started and disconnected flags; _sendMutex guards the
 * write queue and keeps the descriptor open during a direct send. UpdateClient must come before
 * Start. The poll loop's end and explicit calls meet in Disconnect, which takes effect once and
 * posts the disconnect handler through Global.
 */
#include "lan/transport/TCPConnection.h"

#include "lan/transport/Global.h"
#include "lan/transport/SocketOptions.h"

#include <asio/bind_executor.hpp>
#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/dispatch.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <cassert>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace lan {

TCPConnection::TCPConnection(asio::ip::tcp::socket client, int receiveBufferSize)
    : _executor(Global::IoContext().get_executor())
    , _client(_executor)
    , _receiveBuffer(static_cast<std::size_t>(receiveBufferSize > 0 ? receiveBufferSize : 0))
    , _receivePacker(std::span<std::uint8_t>(_receiveBuffer), 0)
    , _handlerSet(_executor)
{
    // Adopting the socket sets _nativeHandle, which the time-outs below are applied to.
    UpdateClient(std::move(client));
    ApplyTimeout(SO_SNDTIMEO, _sendTimeOut);
    ApplyTimeout(SO_RCVTIMEO, _receiveTimeOut);
}

TCPConnection::~TCPConnection()
{
    // No operation can be pending here: each one holds the connection alive.
    std::error_code ignored;
    _client.close(ignored);
}

void TCPConnection::UpdateClient(asio::ip::tcp::socket client)
{
    {
        std::lock_guard lock(_mutex);
        // Once the poll loop may be reading _client, the socket can no longer be swapped.
        if (_started)
            return;
    }
    std::error_code error;
    if (client.is_open()) {
        const auto protocol = client.local_endpoint(error).protocol();
        const auto remote = client.remote_endpoint(error);
        if (!error) {
            _endPoint = IPEndPoint(remote);
            _ip = _endPoint.AddressText();
        }
        // The socket may belong to another I/O context, so its descriptor is detached and assigned
        // to _client, whose handlers run on the shared I/O thread.
        const int handle = client.release(error);
        if (!error) {
            std::error_code ignored;
            _client.close(ignored);
            // After release nobody owns the descriptor, so a failed assign has to close it here or
            // it leaks.
            _client.assign(protocol, handle, error);
            if (error)
                ::close(handle);
        }
    }
    _nativeHandle = _client.is_open() ? _client.native_handle() : -1;
}

void TCPConnection::ApplyTimeout(int option, int milliseconds)
{
    detail::SocketOptions::SetTimeout(_nativeHandle.load(), option, milliseconds);
}

void TCPConnection::SetSendTimeOut(int milliseconds)
{
    _sendTimeOut = milliseconds;
    ApplyTimeout(SO_SNDTIMEO, milliseconds);
}

void TCPConnection::SetReceiveTimeOut(int milliseconds)
{
    _receiveTimeOut = milliseconds;
    ApplyTimeout(SO_RCVTIMEO, milliseconds);
}

std::error_code TCPConnection::SetSocketOption(int level, int name, bool value)
{
    return detail::SocketOptions::SetFlag(_nativeHandle.load(), level, name, value);
}

bool TCPConnection::IsConnected() const
{
    // Reflects only this side's state: the peer is not probed.
    return _nativeHandle.load() >= 0 && !_cancelToken.IsCancellationRequested();
}

void TCPConnection::SetOnPoll(PollHandler handler)
{
    {
        std::lock_guard lock(_mutex);
        // The loop takes its own reference to the handler, so replacing it here does not destroy
        // one that is still running.
        _onPoll = handler ? std::make_shared<const PollHandler>(std::move(handler)) : nullptr;
    }
    // Wakes a loop sleeping without a handler. The cancel is posted because the timer is used on
    // the I/O thread: it runs either before the loop looks for a handler, which then finds this
    // one, or after the wait has begun, which it ends.
    if (auto self = weak_from_this().lock())
        asio::post(_executor, [self] { self->_handlerSet.cancel(); });
}

TCPConnection::PollHandler TCPConnection::OnPoll() const
{
    std::lock_guard lock(_mutex);
    return _onPoll ? *_onPoll : PollHandler();
}

void TCPConnection::SetOnDisconnected(DiconnectedHandler handler)
{
    std::lock_guard lock(_mutex);
    _onDisconnected = std::move(handler);
}

TCPConnection::DiconnectedHandler TCPConnection::OnDisconnected() const
{
    std::lock_guard lock(_mutex);
    return _onDisconnected;
}

void TCPConnection::Start()
{
    auto self = weak_from_this().lock();
    assert(self && "TCPConnection must be owned by a std::shared_ptr");
    if (!self)
        return;
    {
        std::lock_guard lock(_mutex);
        if (_started)
            return;
        _started = true;
    }
    // The coroutine holds self, so the connection lives at least until PollLoop returns.
    asio::co_spawn(_executor, [self]() -> asio::awaitable<void> { co_await self->PollLoop(); }, asio::detached);
}

asio::awaitable<void> TCPConnection::PollLoop()
{
    // Cancelling the source, from wherever, closes the client so that any
    // pending read ends.
    _cancelToken.Register([weak = weak_from_this()] {
        // The callback is stored in the connection's own token, so a strong reference would be a
        // cycle that keeps the connection alive.
        if (auto self = weak.lock()) {
            asio::dispatch(self->_executor, [self] {
                self->CloseClient();
                self->_handlerSet.cancel();
            });
        }
    });

    for (;;) {
        if (!IsConnected())
            break;
        std::shared_ptr<const PollHandler> handler;
        {
            std::lock_guard lock(_mutex);
            // Fetched anew each round, so a replaced handler takes over after the current call
            // returns. The lock is released before any co_await.
            handler = _onPoll;
        }
        if (!handler) {
            // Nothing to read with yet: sleep until a handler is set or the
            // connection closes, rather than testing again and again.
            _handlerSet.expires_at(asio::steady_timer::time_point::max());
            // as_tuple delivers the cancellation as a value; without it, each wake-up would throw
            // out of the loop.
            co_await _handlerSet.async_wait(asio::experimental::as_tuple(asio::use_awaitable));
            continue;
        }
        bool again = false;
        try {
            again = co_await (*handler)(*this, _client, std::span<std::uint8_t>(_receiveBuffer), _receivePacker, _cancelToken);
        } catch (...) {
            // A reader that fails leaves nobody reading the stream: close it
            // so that the session hears of it.
            again = false;
        }
        if (!again)
            break;
    }
    Disconnect();
}

void TCPConnection::StartSend(int size, std::span<const std::uint8_t> data, detail::SendCompletion completion)
{
    if (size < 0 || static_cast<std::size_t>(size) > data.size()) {
        detail::CompleteLater(_executor, std::move(completion.done), std::make_error_code(std::errc::invalid_argument));
        return;
    }
    auto self = weak_from_this().lock();
    // Sending on a closed connection is not reported as a failure: the completion gets an empty
    // error.
    if (!self || !IsConnected()) {
        detail::CompleteLater(_executor, std::move(completion.done), {});
        return;
    }
    const std::uint8_t* bytes = data.data();
    const auto length = static_cast<std::size_t>(size);
    std::size_t sent = 0;
    std::error_code error;
    {
        std::lock_guard lock(_sendMutex);
        // Writing directly now would put these bytes ahead of older frames, or in the middle of
        // one. Queued bytes are not copied, so they must stay valid until the completion.
        if (_writing) {
            // Behind frames already queued: the I/O thread's writer takes it.
            _queued.push_back({bytes, length, std::move(completion.done)});
            return;
        }
        const int handle = _nativeHandle.load();
        if (handle < 0) {
            detail::CompleteLater(_executor, std::move(completion.done), {});
            return;
        }
        while (sent < length) {
            // MSG_DONTWAIT keeps the caller from blocking while it holds the lock; MSG_NOSIGNAL
            // turns a broken connection into EPIPE instead of a SIGPIPE that would end the
            // process.
            const ssize_t written = ::send(handle, bytes + sent, length - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
                continue;
            }
            if (written < 0 && errno == EINTR)
                continue;
            // A full socket is not an error; leaving error empty sends the rest to the queue
            // below.
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                error = std::error_code(errno, std::system_category());
            break;
        }
        if (sent < length && !error) {
            // The socket is full: the rest waits for the I/O thread's writer.
            _writing = true;
            // If 600 of 1000 bytes were accepted, the entry starts at bytes + 600 with length 400,
            // and the completion waits for those.
            _queued.push_back({bytes + sent, length - sent, std::move(completion.done)});
            asio::post(_executor, [self] { self->WriteQueued(); });
            return;
        }
    }
    // The lock is already released, so a completion that sends again does not deadlock on
    // _sendMutex.
    detail::CompleteNow(_executor, std::move(completion), error);
}

void TCPConnection::WriteQueued()
{
    {
        std::lock_guard lock(_sendMutex);
        // Takes everything queued so far as one batch; frames arriving during the write collect in
        // _queued for the next round.
        _inFlight.swap(_queued);
        _queued.clear();
        if (_inFlight.empty()) {
            // Cleared under the same lock that found the queue empty, so a sender either queues
            // before this check or sees false and writes directly.
            _writing = false;
            return;
        }
    }
    _gather.clear();
    for (const PendingWrite& write : _inFlight)
        _gather.emplace_back(write.bytes, write.length);
    // One gathered write covers the batch, so its single result goes to every frame in it, even
    // those fully sent before an error.
    asio::async_write(_client, _gather,
                      asio::bind_executor(_executor, [self = shared_from_this()](std::error_code error, std::size_t) {
                          std::vector<PendingWrite> finished;
                          // Empties _inFlight before the completions run and before WriteQueued
                          // swaps it with the queue again.
                          finished.swap(self->_inFlight);
                          for (PendingWrite& write : finished)
                              write.done(error);
                          self->WriteQueued();
                      }));
}

void TCPConnection::CloseClient()
{
    // A direct send holds this lock too, so the descriptor cannot be closed, and its number
    // reused, halfway through it.
    std::lock_guard lock(_sendMutex);
    std::error_code ignored;
    _client.close(ignored);
}

void TCPConnection::Disconnect()
{
    {
        std::lock_guard lock(_mutex);
        // Later calls stop here, so the disconnect handler is posted at most once.
        if (_disconnected)
            return;
        _disconnected = true;
        // Drops the handler along with whatever it captured, which may include this connection.
        _onPoll = nullptr;
        _nativeHandle = -1; // IsConnected is false from here on
    }
    // Outside the lock: callbacks registered on the source may call back in.
    _cancelToken.Cancel();
    auto self = weak_from_this().lock();
    // Without a shared owner nothing could keep the object alive for deferred work, so it closes
    // and notifies on the calling thread.
    if (!self) {
        std::error_code ignored;
        _client.close(ignored);
        if (auto handler = OnDisconnected())
            handler(*this);
        return;
    }
    // Runs inline when already on the I/O thread, otherwise there later; closing ends pending
    // reads and writes.
    asio::dispatch(_executor, [self] {
        self->CloseClient();
        self->_handlerSet.cancel();
    });
    // The handler is looked up when the posted work runs, so one set in the meantime is the one
    // called, and self keeps the connection alive until then.
    Global::Post([self] {
        if (auto handler = self->OnDisconnected())
            handler(*self);
    });
}

} // namespace lan
