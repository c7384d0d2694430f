#pragma once

#include <asio/basic_socket.hpp>
#include <asio/detail/reactor.hpp>
#include <asio/detail/reactor_op.hpp>
#include <asio/detail/socket_ops.hpp>
#include <asio/execution/context.hpp>
#include <asio/query.hpp>
#include <asio/recycling_allocator.hpp>
#include <asio/version.hpp>

#include <cstddef>
#include <new>
#include <system_error>
#include <utility>

#include <sys/socket.h>

// A read on the library's I/O thread whose attempt is ours, so that it can
// tell the reactor when a read left the socket drained.
//
// Why: the sockets' own asynchronous reads end every delivered read with a
// second read that finds the socket empty (the reactor only learns that a
// socket is drained from a read that returns nothing), one system call per
// message on the path between a frame's arrival and its answer. Our attempt
// knows more: a stream read that returns less than it asked for, or a
// batched datagram read that fills fewer slots than it has, took all the
// socket held, so the reactor waits for the socket's next readiness instead.
// That is safe with the reactor's edge-triggered wait: data that arrives
// after the attempt signals readiness again.
//
// This uses the reactor's operation interface, which is not part of Asio's
// public interface: it is enabled for the reactor it was written against (the
// epoll reactor of Asio 1.22); elsewhere, or when a build defines
// LAN_REACTOR_READ to 0, callers use the sockets' own reads
// (kReactorReadSupported).
#ifndef LAN_REACTOR_READ
#if defined(ASIO_HAS_EPOLL) && !defined(ASIO_HAS_IO_URING_AS_DEFAULT) && ASIO_VERSION / 100 == 1022
#define LAN_REACTOR_READ 1
#else
#define LAN_REACTOR_READ 0
#endif
#endif

namespace lan::detail {

inline constexpr bool kReactorReadSupported = LAN_REACTOR_READ != 0;

#if LAN_REACTOR_READ

// What an attempt reports: not ready (wait for readiness and try again),
// finished, or finished with the socket known to be drained.
enum class ReadAttempt { NotReady, Done, DoneAndDrained };

// One read operation: `Attempt` is called with the descriptor, the error and
// the count to fill (`ReadAttempt(int fd, std::error_code&, std::size_t&)`),
// and `Handler` is called with (error, count) on the I/O thread once it
// finished, or never when the I/O context is destroyed first.
template <typename Attempt, typename Handler>
class ReactorReadOp final : public asio::detail::reactor_op {
public:
    ReactorReadOp(int descriptor, Attempt attempt, Handler handler)
        : asio::detail::reactor_op(std::error_code(), &ReactorReadOp::Perform, &ReactorReadOp::Complete)
        , _descriptor(descriptor)
        , _attempt(std::move(attempt))
        , _handler(std::move(handler))
    {
    }

    static ReactorReadOp* Make(int descriptor, Attempt attempt, Handler handler)
    {
        Allocator allocator;
        ReactorReadOp* memory = allocator.allocate(1);
        return new (memory) ReactorReadOp(descriptor, std::move(attempt), std::move(handler));
    }

private:
    using Allocator = asio::recycling_allocator<ReactorReadOp>;

    static status Perform(asio::detail::reactor_op* base)
    {
        auto* op = static_cast<ReactorReadOp*>(base);
        switch (op->_attempt(op->_descriptor, op->ec_, op->bytes_transferred_)) {
        case ReadAttempt::NotReady:
            return not_done;
        case ReadAttempt::Done:
            return done;
        case ReadAttempt::DoneAndDrained:
            return done_and_exhausted;
        }
        return done;
    }

    // `owner` is null when the I/O context is destroyed with the operation
    // still queued: then only the memory is freed.
    static void Complete(void* owner, asio::detail::operation* base, const std::error_code&, std::size_t)
    {
        auto* op = static_cast<ReactorReadOp*>(base);
        Handler handler(std::move(op->_handler));
        const std::error_code error = op->ec_;
        const std::size_t count = op->bytes_transferred_;
        // The memory goes back before the call, which may start the next read.
        op->~ReactorReadOp();
        Allocator().deallocate(op, 1);
        if (owner != nullptr)
            std::move(handler)(error, count);
    }

    int _descriptor;
    Attempt _attempt;
    Handler _handler;
};

// The reactor of `context`, looked up once a thread (the lookup takes the
// context's service registry lock). The library's I/O context lives as long
// as the process, so the pointer kept stays good.
inline asio::detail::reactor& ReactorOf(asio::execution_context& context)
{
    thread_local asio::execution_context* known = nullptr;
    thread_local asio::detail::reactor* reactor = nullptr;
    if (known != &context) {
        reactor = &asio::use_service<asio::detail::reactor>(context);
        known = &context;
    }
    return *reactor;
}

// Reaches a socket's implementation (its descriptor, state and reactor
// registration), which the socket keeps protected.
template <typename Socket>
struct SocketImplementation : Socket {
    static auto& Of(Socket& socket) { return (socket.*(&SocketImplementation::impl_)).get_implementation(); }
};

// Starts a read on `socket` with `attempt` (see ReactorReadOp). The attempt
// runs at once unless the reactor knows the socket to be drained; otherwise
// when the socket is next ready. The handler is called on the thread that
// runs the socket's I/O context, in the way a completion of the socket's own
// reads is when that thread started the read: every caller here is a read
// loop on the library's I/O thread.
template <typename Socket, typename Attempt, typename Handler>
void StartReactorRead(Socket& socket, Attempt attempt, Handler handler)
{
    using Op = ReactorReadOp<Attempt, Handler>;
    namespace ops = asio::detail::socket_ops;
    auto& implementation = SocketImplementation<Socket>::Of(socket);
    auto& reactor = ReactorOf(asio::query(socket.get_executor(), asio::execution::context));
    Op* op = Op::Make(implementation.socket_, std::move(attempt), std::move(handler));
    if ((implementation.state_ & ops::non_blocking) == 0 &&
        !ops::set_internal_non_blocking(implementation.socket_, implementation.state_, true, op->ec_)) {
        reactor.post_immediate_completion(op, true);
        return;
    }
    reactor.start_op(asio::detail::reactor::read_op, implementation.socket_, implementation.reactor_data_, op, true, true);
}

// A stream read into one buffer: drained when it returned less than the
// buffer holds; eof at the end of the stream.
struct StreamReadAttempt {
    void* data;
    std::size_t size; // above 0

    ReadAttempt operator()(int descriptor, std::error_code& error, std::size_t& count) const;
};

// A read of up to `count` datagrams at once into `messages` (each one's
// name, buffer and lengths set up by the caller; the name lengths are reset
// here before each try); `count` receives how many came. Drained when fewer
// came than there are slots.
struct DatagramReadAttempt {
    mmsghdr* messages;
    unsigned count; // above 0
    unsigned nameCapacity;

    ReadAttempt operator()(int descriptor, std::error_code& error, std::size_t& count) const;
};

#endif // LAN_REACTOR_READ

} // namespace lan::detail
