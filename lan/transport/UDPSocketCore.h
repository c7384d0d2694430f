#pragma once

#include "lan/transport/CancellationSource.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/Completion.h"

#include <asio/ip/udp.hpp>
#include <asio/io_context.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <sys/socket.h>
#include <sys/uio.h>

namespace lan::detail {

// The shared state behind UDPReceiver, UDPSender and UDPTerminal: one UDP
// socket on the library's I/O thread, its single receive loop and its
// one-writer send queue. The receive loop, queued sends and the close run on
// the library's one I/O thread, which serializes them (no strand: see
// TCPConnection); a send made while nothing is queued goes out at once on
// the caller's thread (non-blocking), and one the socket can't take then
// queues. The loop and queued sends hold the core alive until the socket is
// closed.
class UDPSocketCore : public std::enable_shared_from_this<UDPSocketCore> {
public:
    using ReceiveHandler = std::function<void(const IPEndPoint& endPoint, std::vector<std::uint8_t> data, int size)>;

    static std::shared_ptr<UDPSocketCore> Create();

    // Set-up, before any other use. Failures leave the socket closed, so
    // StartReceive reports false and sends complete with an error.
    std::error_code OpenUnbound(int bufferSize);
    std::error_code OpenBound(int port, int bufferSize, bool reuseAddress);
    std::error_code Adopt(asio::ip::udp::socket socket, int bufferSize);

    // Starts the receive loop unless one is running (one loop per socket);
    // false when the socket is not open.
    bool StartReceive();
    // Only clears the active flag: the loop ends at the next datagram.
    void StopReceive();
    bool IsActive() const { return _active.load(); }
    // For good: clears the flag, cancels, drops the handler, closes the socket.
    void Close();
    bool IsCancelled() const { return _cancel.IsCancellationRequested(); }

    void SetOnReceive(ReceiveHandler handler);
    ReceiveHandler OnReceive() const;

    // Sends one datagram of `size` bytes at `data` (valid until `done`) to
    // `destination`, after every datagram and Connect queued before it.
    void Send(asio::ip::udp::endpoint destination, const std::uint8_t* data, std::size_t size,
              SendCompletion completion);
    // Checks the destination and the size, then queues the first `size`
    // bytes of `data` to ip:port as Send does. Completes with
    // invalid_argument, sending nothing, for an `ip` that is no numeric
    // address, a port outside 1-65535 or a `size` outside `data`.
    void SendTo(const std::string& ip, int port, int size, std::span<const std::uint8_t> data,
                SendCompletion completion);
    // Fixes the socket's default peer; runs before sends queued after it.
    void Connect(asio::ip::udp::endpoint peer);

    std::error_code SetSocketOption(int level, int name, bool value);
    // 0 while unbound or closed.
    int LocalPort() const;
    int RemotePort() const;

    const asio::io_context::executor_type& Executor() const { return _executor; }

private:
    // A datagram, or a Connect (no `done`), waiting for the I/O thread.
    struct PendingSend {
        asio::ip::udp::endpoint destination;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        std::function<void(std::error_code)> done;
        bool connect = false;
    };

    // One datagram's room: its bytes, its sender, and (filled by a read) its size.
    struct DatagramSlot {
        std::vector<std::uint8_t> bytes;
        asio::ip::udp::endpoint sender;
        std::size_t size = 0;
    };

    UDPSocketCore();
    void RunLoop();
    // I/O thread: waits for datagrams and reads as many as the slots hold
    // (one without a batched read), then calls `done(error, count)`.
    template <typename Done>
    void ReceiveDatagrams(Done done);
    // I/O thread: hands the slots from `_nextSlot` up to `_filledSlots` to
    // the handler, in order, while the loop is active; false when it stopped
    // first. A stop made by the handler leaves the rest of the batch for the
    // loop's restart, as datagrams not yet read wait in the socket.
    bool Deliver();
    // Caller holds _sendMutex: queues `send` and starts the I/O thread's sender
    // unless it runs.
    void QueueLocked(PendingSend send);
    // I/O thread: sends the queued items one after another until none is left.
    void SendQueued();

    asio::io_context::executor_type _executor;
    asio::ip::udp::socket _socket;
    std::atomic<int> _nativeHandle{-1};
    std::vector<DatagramSlot> _slots;        // I/O-thread-confined
    std::vector<struct mmsghdr> _messages;   // the batched read's view of the slots
    std::vector<struct iovec> _vectors;
    std::size_t _nextSlot = 0;    // the first slot read and not yet handed on
    std::size_t _filledSlots = 0; // the slots the last read filled
    std::atomic<bool> _active{false};
    bool _loopRunning = false; // I/O-thread-confined
    CancellationSource _cancel;
    // The handler, shared so that the loop takes it per datagram without
    // copying it.
    std::shared_ptr<const ReceiveHandler> Handler() const;
    mutable std::mutex _handlerMutex;
    std::shared_ptr<const ReceiveHandler> _onReceive;
    // Guards the queue and its flag, and holds off the close while a direct
    // send uses the descriptor.
    std::mutex _sendMutex;
    std::deque<PendingSend> _queued;
    bool _sending = false; // items are queued or in flight: new sends queue behind them
};

} // namespace lan::detail
