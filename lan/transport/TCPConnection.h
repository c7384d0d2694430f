#pragma once

#include "lan/serializer/BytePacker.h"
#include "lan/transport/CancellationSource.h"
#include "lan/transport/Completion.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/ReactorReadOp.h"

#include <asio/async_result.hpp>
#include <asio/buffer.hpp>
#include <asio/awaitable.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace lan {

// One established TCP stream: its receive buffer, a poll loop that calls the
// session's frame reader again and again, a one-writer send and a disconnect
// that closes and reports once. Always owned through std::shared_ptr (the
// poll loop and queued sends hold it alive until the connection is closed).
// Reads, queued writes and the close run on the library's one I/O thread,
// which serializes them: no strand stands between a socket's readiness and
// its handler (a strand would queue every completion behind one more poll of
// the reactor). The poll handler runs there too and reads with the I/O
// context's executor. A send made while no write is queued goes out at once on
// the caller's thread, non-blocking; what the socket can't take then, and
// every frame sent while a write is queued or in flight, waits in the
// connection's queue, and the I/O thread writes all that is queued in one gathered
// write. The close and the direct sends share a lock, so a direct send never
// reaches a closed (or reused) descriptor.
class TCPConnection : public std::enable_shared_from_this<TCPConnection> {
public:
    using NetworkStream = asio::ip::tcp::socket;
    using Executor = asio::io_context::executor_type;

    // Reads one frame and delivers it: true to be called again, false to end
    // the loop (which then disconnects). Runs on the I/O thread. The
    // buffer (fixed in size: the largest frame this side can receive), the
    // packer over it and the source belong to the connection and live as long
    // as it does.
    using PollHandler = std::function<asio::awaitable<bool>(TCPConnection& connection, NetworkStream& stream,
                                                            std::span<std::uint8_t> receiveBuffer,
                                                            BytePacker& receivePacker, CancellationSource& cancelToken)>;
    // Raised once when the connection closes.
    using DiconnectedHandler = std::function<void(TCPConnection& connection)>;

    static constexpr int DefaultBufferSize = 8192;
    static constexpr int DefaultTimeoutMs = 5000;

    // `client` is a connected socket (any io_context: it moves to the
    // library's pool). A receive size below 1 gives an empty buffer.
    TCPConnection(asio::ip::tcp::socket client, int receiveBufferSize);
    ~TCPConnection();

    TCPConnection(const TCPConnection&) = delete;
    TCPConnection& operator=(const TCPConnection&) = delete;

    // Takes `client` and reads EndPoint, IP and Port from its remote end point.
    // Only before Start; ignored afterwards.
    void UpdateClient(asio::ip::tcp::socket client);

    // Starts the poll loop once; later calls do nothing.
    void Start();

    // Writes the first `size` bytes of `data` whole before the next queued
    // frame: frames leave in the order Send was called. `data` must stay
    // valid until the operation completes. Completes at once without error
    // when the connection is not connected; completes with the write's error
    // otherwise (with use_awaitable the error is thrown). A `size` outside
    // `data` completes with invalid_argument and sends nothing. A handler with
    // an executor of its own completes there, never inside this call; any
    // other (a plain callback, use_future's) may complete inside this call
    // when the frame went out at once, else on the I/O thread.
    template <typename Token = asio::use_awaitable_t<>>
    auto Send(int size, std::span<const std::uint8_t> data, Token&& token = Token())
    {
        return asio::async_initiate<Token, void(std::error_code)>(
            [this](auto handler, int length, std::span<const std::uint8_t> bytes) {
                StartSend(length, bytes, detail::MakeCompletion(std::move(handler), _executor));
            },
            token, size, data);
    }

    // Reads what `stream` holds, up to the size of `buffer`, waiting for data
    // when it holds none; completes with (error, count), eof at the end of the
    // stream. Unlike the stream's own async_read_some, a read that took all
    // the stream held lets the next one wait for data without first trying a
    // read that finds nothing. For poll handlers: call it only on the
    // library's I/O thread, with a handler that completes there (a coroutine
    // of the poll loop).
    template <typename Token>
    static auto ReadSome(NetworkStream& stream, asio::mutable_buffer buffer, Token&& token)
    {
        return asio::async_initiate<Token, void(std::error_code, std::size_t)>(
            [&stream](auto handler, asio::mutable_buffer into) {
#if LAN_REACTOR_READ
                if (into.size() > 0) {
                    detail::StartReactorRead(stream, detail::StreamReadAttempt{into.data(), into.size()}, std::move(handler));
                    return;
                }
#endif
                stream.async_read_some(into, std::move(handler));
            },
            token, buffer);
    }

    // Closes the connection and raises OnDisconnected once, whoever calls it
    // and however often. Any thread.
    void Disconnect();
    void Dispose() { Disconnect(); }

    bool IsConnected() const;

    void SetOnPoll(PollHandler handler);
    PollHandler OnPoll() const;
    void SetOnDisconnected(DiconnectedHandler handler);
    DiconnectedHandler OnDisconnected() const;

    std::error_code SetSocketOption(int level, int name, bool value);

    // Milliseconds; they govern blocking reads and writes on the socket only:
    // the poll loop's reads wait without a time-out, so a connection idle on
    // TCP stays open.
    int SendTimeOut() const { return _sendTimeOut.load(); }
    void SetSendTimeOut(int milliseconds);
    int ReceiveTimeOut() const { return _receiveTimeOut.load(); }
    void SetReceiveTimeOut(int milliseconds);

    const IPEndPoint& EndPoint() const { return _endPoint; }
    const std::string& IP() const { return _ip; }
    int Port() const { return _endPoint.Port(); }

    NetworkStream& Client() { return _client; }
    const Executor& GetExecutor() const { return _executor; }
    CancellationSource& CancelToken() { return _cancelToken; }

private:
    asio::awaitable<void> PollLoop();
    // A frame (or what is left of one) waiting for the I/O thread's writer.
    struct PendingWrite {
        const std::uint8_t* bytes;
        std::size_t length;
        std::function<void(std::error_code)> done;
    };

    void StartSend(int size, std::span<const std::uint8_t> data, detail::SendCompletion completion);
    // I/O thread: writes everything queued so far in one gathered write, then
    // again until the queue is empty.
    void WriteQueued();
    // I/O thread: closes the socket under the send lock.
    void CloseClient();
    void ApplyTimeout(int option, int milliseconds);

    Executor _executor;
    NetworkStream _client;
    std::atomic<int> _nativeHandle{-1};
    IPEndPoint _endPoint;
    std::string _ip;
    std::atomic<int> _sendTimeOut{DefaultTimeoutMs};
    std::atomic<int> _receiveTimeOut{DefaultTimeoutMs};
    std::vector<std::uint8_t> _receiveBuffer;
    BytePacker _receivePacker;
    CancellationSource _cancelToken;

    mutable std::mutex _mutex; // guards the handlers and the two flags
    // Shared, so that the poll loop takes it per frame without copying it.
    std::shared_ptr<const PollHandler> _onPoll;
    DiconnectedHandler _onDisconnected;
    bool _started = false;
    bool _disconnected = false;

    // Guards the queue and the writing flag, and holds off the close while a
    // direct send uses the descriptor.
    std::mutex _sendMutex;
    std::vector<PendingWrite> _queued;
    bool _writing = false; // frames are queued or in flight: new ones queue behind them

    // I/O-thread-confined.
    asio::steady_timer _handlerSet; // wakes the loop while it waits for a poll handler
    std::vector<PendingWrite> _inFlight;
    std::vector<asio::const_buffer> _gather;
};

} // namespace lan
