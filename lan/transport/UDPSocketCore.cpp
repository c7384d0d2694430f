/*
 * Drives one UDP socket for both receiving and sending. Receiving alternates on the executor
 * between Deliver, which empties the slots, and ReceiveDatagrams, which refills them. A send goes
 * straight to the kernel on the caller's thread while nothing is queued; otherwise it joins a
 * queue that SendQueued drains one item at a time. _nativeHandle tells other threads whether the
 * socket is usable, and _sendMutex keeps the descriptor open during a direct send. Pending
 * operations hold the core through shared_from_this.
 */
#include "lan/transport/UDPSocketCore.h"

#include "lan/transport/Completion.h"
#include "lan/transport/Global.h"
#include "lan/transport/ReactorReadOp.h"
#include "lan/transport/SocketOptions.h"

#include <asio/bind_executor.hpp>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace lan::detail {

namespace {
// Large enough for any UDP datagram, so none is cut short.
constexpr std::size_t MaxDatagram = 65536;
// Datagrams taken by one read: two, so that a read that takes one knows the
// socket held no more.
constexpr std::size_t BatchedDatagrams = kReactorReadSupported ? 2 : 1;

// The port of the socket's own (getsockname) or its peer's (getpeername)
// IPv4 address; 0 for a closed, unbound or unconnected socket.
int PortOf(int handle, int (*query)(int, sockaddr*, socklen_t*))
{
    // The port arrives in network byte order. Port 8080 is the bytes 0x1F 0x90, which a
    // little-endian machine reads as 36895 until ntohs swaps them.
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (handle < 0 || query(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}
} // namespace

std::shared_ptr<UDPSocketCore> UDPSocketCore::Create()
{
    // A shared_ptr must own the core from the start, since StartReceive, Close and the send queue
    // call shared_from_this.
    return std::shared_ptr<UDPSocketCore>(new UDPSocketCore());
}

UDPSocketCore::UDPSocketCore()
    : _executor(Global::IoContext().get_executor())
    , _socket(_executor)
    , _slots(BatchedDatagrams)
    , _messages(BatchedDatagrams)
    , _vectors(BatchedDatagrams)
{
    // The message headers keep raw pointers into _slots and _vectors, so neither vector may be
    // resized later. Two slots take 131,072 bytes for the life of the core.
    for (std::size_t i = 0; i < BatchedDatagrams; ++i) {
        DatagramSlot& slot = _slots[i];
        slot.bytes.resize(MaxDatagram);
        _vectors[i] = {slot.bytes.data(), slot.bytes.size()};
        _messages[i] = {};
        _messages[i].msg_hdr.msg_name = slot.sender.data();
        _messages[i].msg_hdr.msg_iov = &_vectors[i];
        _messages[i].msg_hdr.msg_iovlen = 1;
    }
}

std::error_code UDPSocketCore::OpenUnbound(int bufferSize)
{
    std::error_code error;
    _socket.open(asio::ip::udp::v4(), error);
    if (error)
        return error;
    // StartReceive and Send go by this handle, so it is set only after the open succeeded.
    _nativeHandle = _socket.native_handle();
    SocketOptions::SetBufferSizes(_socket, bufferSize);
    return {};
}

std::error_code UDPSocketCore::OpenBound(int port, int bufferSize, bool reuseAddress)
{
    std::error_code error;
    if (port < 0 || port > 65535)
        return std::make_error_code(std::errc::invalid_argument);
    _socket.open(asio::ip::udp::v4(), error);
    // Address reuse has to be set before bind to have an effect on it.
    if (!error && reuseAddress)
        _socket.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) {
        SocketOptions::SetBufferSizes(_socket, bufferSize);
        _socket.bind({asio::ip::address_v4::any(), static_cast<std::uint16_t>(port)}, error);
    }
    if (error) {
        // The handle is not published on this path, so a later StartReceive reports false.
        std::error_code ignored;
        _socket.close(ignored);
        return error;
    }
    _nativeHandle = _socket.native_handle();
    return {};
}

std::error_code UDPSocketCore::Adopt(asio::ip::udp::socket socket, int bufferSize)
{
    if (!socket.is_open())
        return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    // Asked before the release, after which the old socket object can no longer answer.
    const auto protocol = socket.local_endpoint(error).protocol();
    if (error)
        return error;
    // Release detaches the descriptor from its old I/O context without closing it; assign then
    // registers it with this one.
    const int handle = socket.release(error);
    if (error)
        return error;
    _socket.assign(protocol, handle, error);
    if (error)
        return error;
    _nativeHandle = _socket.native_handle();
    SocketOptions::SetBufferSizes(_socket, bufferSize);
    return {};
}

bool UDPSocketCore::StartReceive()
{
    if (_nativeHandle.load() < 0 || IsCancelled())
        return false;
    _active = true;
    // _loopRunning is tested and set on the executor, so two Starts can't begin two loops. A Start
    // that follows a Stop before the next datagram finds the old loop still waiting and simply
    // keeps it going.
    asio::dispatch(_executor, [self = shared_from_this()] {
        if (self->_loopRunning || !self->_socket.is_open())
            return;
        self->_loopRunning = true;
        self->RunLoop();
    });
    return true;
}

template <typename Done>
void UDPSocketCore::ReceiveDatagrams(Done done)
{
#if LAN_REACTOR_READ
    const auto nameCapacity = static_cast<unsigned>(_slots.front().sender.capacity());
    StartReactorRead(_socket,
                     DatagramReadAttempt{_messages.data(), static_cast<unsigned>(_messages.size()), nameCapacity},
                     [this, done = std::move(done)](std::error_code error, std::size_t count) mutable {
                         // Only the first `count` slots were filled. With a count of 1, slot 1
                         // keeps stale contents, and Deliver never reaches it because _filledSlots
                         // becomes 1.
                         for (std::size_t i = 0; i < count; ++i) {
                             _slots[i].sender.resize(_messages[i].msg_hdr.msg_namelen);
                             _slots[i].size = _messages[i].msg_len;
                         }
                         done(error, count);
                     });
#else
    DatagramSlot& slot = _slots.front();
    _socket.async_receive_from(asio::buffer(slot.bytes), slot.sender,
                               asio::bind_executor(_executor, [&slot, done = std::move(done)](std::error_code error,
                                                                                              std::size_t size) mutable {
                                   slot.size = size;
                                   // An empty datagram still counts as one: its size is 0 but the
                                   // count is 1.
                                   done(error, error ? 0 : 1);
                               }));
#endif
}

void UDPSocketCore::RunLoop()
{
    // Deliver comes before the next read because that read overwrites the slots.
    if (!_active || IsCancelled() || !_socket.is_open() || !Deliver()) {
        _loopRunning = false;
        return;
    }
    ReceiveDatagrams([self = shared_from_this()](std::error_code error, std::size_t count) {
        // A receive error (the socket closed included) ends the loop quietly;
        // what was read after the loop stopped is dropped.
        self->_nextSlot = 0;
        if (error || !self->_active || self->IsCancelled()) {
            self->_filledSlots = 0;
            self->_loopRunning = false;
            return;
        }
        self->_filledSlots = count;
        self->RunLoop();
    });
}

bool UDPSocketCore::Deliver()
{
    while (_nextSlot < _filledSlots) {
        // Tested per datagram, since the handler of the previous one may have stopped or closed
        // the core.
        if (!_active || IsCancelled())
            return false;
        const DatagramSlot& slot = _slots[_nextSlot++];
        const IPEndPoint endPoint(slot.sender);
        // Copied because the slot is reused by the next read, which may come before a posted
        // datagram is handled.
        std::vector<std::uint8_t> data(slot.bytes.begin(), slot.bytes.begin() + static_cast<std::ptrdiff_t>(slot.size));
        const int length = static_cast<int>(slot.size);
        if (auto context = Global::SyncContext()) {
            // Posted, the datagram is dropped when the socket closes first.
            context->Post([self = shared_from_this(), endPoint, data = std::move(data), length]() mutable {
                if (self->IsCancelled())
                    return;
                // The handler is looked up when the posted call runs, so one replaced in the
                // meantime gets the datagram. Holding the pointer keeps it alive even if it
                // replaces itself.
                if (auto handler = self->Handler())
                    (*handler)(endPoint, std::move(data), length);
            });
        } else if (auto handler = Handler()) {
            (*handler)(endPoint, std::move(data), length);
        }
    }
    return _active && !IsCancelled();
}

void UDPSocketCore::StopReceive()
{
    // The pending read is not cancelled; its completion sees the flag and ends the loop.
    _active = false;
}

void UDPSocketCore::Close()
{
    // The flag, the cancellation and the cleared handler stop deliveries first, and the handle of
    // -1 turns new sends away from the descriptor.
    _active = false;
    _cancel.Cancel();
    SetOnReceive(nullptr);
    _nativeHandle = -1;
    asio::dispatch(_executor, [self = shared_from_this()] {
        // A direct send may still be using the descriptor it loaded. Waiting for its lock keeps
        // the number from being closed, and perhaps reused by another socket, in the middle of
        // sendto.
        std::lock_guard lock(self->_sendMutex);
        std::error_code ignored;
        self->_socket.close(ignored);
    });
}

void UDPSocketCore::SetOnReceive(ReceiveHandler handler)
{
    // An empty function is stored as null, so one pointer test is enough. After the swap `shared`
    // holds the old handler, which is released only after the lock, so destructors of its captures
    // never run under it.
    auto shared = handler ? std::make_shared<const ReceiveHandler>(std::move(handler)) : nullptr;
    std::lock_guard lock(_handlerMutex);
    _onReceive.swap(shared);
}

UDPSocketCore::ReceiveHandler UDPSocketCore::OnReceive() const
{
    auto handler = Handler();
    return handler ? *handler : ReceiveHandler();
}

std::shared_ptr<const UDPSocketCore::ReceiveHandler> UDPSocketCore::Handler() const
{
    std::lock_guard lock(_handlerMutex);
    return _onReceive;
}

void UDPSocketCore::Send(asio::ip::udp::endpoint destination, const std::uint8_t* data, std::size_t size,
                         SendCompletion completion)
{
    std::error_code error;
    {
        std::lock_guard lock(_sendMutex);
        const int handle = _nativeHandle.load();
        if (_sending || handle < 0) {
            // Behind queued items, or on a closed socket: the I/O thread's send
            // reports it.
            QueueLocked({destination, data, size, std::move(completion.done), false});
            return;
        }
        ssize_t sent;
        // MSG_DONTWAIT keeps the caller from blocking, and a call interrupted by a signal is
        // repeated.
        do {
            sent = ::sendto(handle, data, size, MSG_DONTWAIT | MSG_NOSIGNAL, destination.data(),
                            static_cast<socklen_t>(destination.size()));
        } while (sent < 0 && errno == EINTR);
        // The socket's buffer is full. A datagram goes out whole or not at all, so it is queued
        // from its first byte.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            QueueLocked({destination, data, size, std::move(completion.done), false});
            return;
        }
        if (sent < 0)
            error = std::error_code(errno, std::system_category());
    }
    // Done outside the lock, so a completion that runs here can call Send again without deadlock.
    CompleteNow(_executor, std::move(completion), error);
}

void UDPSocketCore::QueueLocked(PendingSend send)
{
    // The caller holds _sendMutex. _sending stays true from the first queued item until SendQueued
    // finds the queue empty, so only one drain runs. If datagram A is queued on a full buffer, a
    // later B sees _sending and lines up behind it.
    _queued.push_back(std::move(send));
    if (_sending)
        return;
    _sending = true;
    asio::post(_executor, [self = shared_from_this()] { self->SendQueued(); });
}

void UDPSocketCore::SendQueued()
{
    PendingSend next;
    {
        std::lock_guard lock(_sendMutex);
        // The empty test and the cleared flag share one lock: a concurrent Send either queues its
        // item before the test or finds _sending false and may send directly.
        if (_queued.empty()) {
            _sending = false;
            return;
        }
        next = std::move(_queued.front());
        _queued.pop_front();
    }
    // A connect takes its turn in the queue, so datagrams queued before it leave first.
    if (next.connect) {
        std::error_code ignored;
        _socket.connect(next.destination, ignored);
        // On a later turn of the I/O thread so that a long queue never recurses.
        asio::post(_executor, [self = shared_from_this()] { self->SendQueued(); });
        return;
    }
    // Runs without the lock. After Close the operation fails and its error reaches `done`, so the
    // rest of the queue still drains and completes.
    _socket.async_send_to(asio::buffer(next.data, next.size), next.destination,
                          asio::bind_executor(_executor, [self = shared_from_this(), done = std::move(next.done)](
                                                           std::error_code error, std::size_t) {
                              done(error);
                              self->SendQueued();
                          }));
}

void UDPSocketCore::SendTo(const std::string& ip, int port, int size, std::span<const std::uint8_t> data,
                           SendCompletion completion)
{
    const auto destination = (port > 0 && port <= 65535) ? IPEndPoint::Parse(ip, static_cast<std::uint16_t>(port))
                                                         : std::nullopt;
    // Port 0 is refused as a destination, and a size of 10 over 8 bytes of data is invalid. A size
    // of 0 passes and sends an empty datagram.
    if (!destination || size < 0 || static_cast<std::size_t>(size) > data.size()) {
        CompleteLater(_executor, std::move(completion.done), std::make_error_code(std::errc::invalid_argument));
        return;
    }
    Send(destination->ToUdp(), data.data(), static_cast<std::size_t>(size), std::move(completion));
}

void UDPSocketCore::Connect(asio::ip::udp::endpoint peer)
{
    // Queued even when idle, which sets _sending: sends made afterwards wait behind the connect
    // instead of overtaking it.
    std::lock_guard lock(_sendMutex);
    PendingSend connect;
    connect.destination = peer;
    connect.connect = true;
    QueueLocked(std::move(connect));
}

std::error_code UDPSocketCore::SetSocketOption(int level, int name, bool value)
{
    return SocketOptions::SetFlag(_nativeHandle.load(), level, name, value);
}

int UDPSocketCore::LocalPort() const
{
    return PortOf(_nativeHandle.load(), ::getsockname);
}

int UDPSocketCore::RemotePort() const
{
    return PortOf(_nativeHandle.load(), ::getpeername);
}

} // namespace lan::detail
