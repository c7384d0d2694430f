#include "lan/transport/ReactorReadOp.h"

#if LAN_REACTOR_READ

#include <asio/error.hpp>

#include <cerrno>

namespace lan::detail {

namespace {
// A read that failed with errno: not ready when the socket is empty, else
// done with the error.
ReadAttempt Failed(std::error_code& error, std::size_t& count)
{
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return ReadAttempt::NotReady;
    error = std::error_code(errno, std::system_category());
    count = 0;
    return ReadAttempt::Done;
}
} // namespace

ReadAttempt StreamReadAttempt::operator()(int descriptor, std::error_code& error, std::size_t& count) const
{
    for (;;) {
        const ssize_t read = ::recv(descriptor, data, size, 0);
        if (read > 0) {
            error = {};
            count = static_cast<std::size_t>(read);
            return count < size ? ReadAttempt::DoneAndDrained : ReadAttempt::Done;
        }
        if (read == 0) {
            error = asio::error::eof;
            count = 0;
            return ReadAttempt::DoneAndDrained;
        }
        if (errno != EINTR)
            return Failed(error, count);
    }
}

ReadAttempt DatagramReadAttempt::operator()(int descriptor, std::error_code& error, std::size_t& received) const
{
    for (unsigned i = 0; i < count; ++i)
        messages[i].msg_hdr.msg_namelen = nameCapacity;
    for (;;) {
        // A later datagram's error, if any, stays with the socket and ends the next read.
        const int read = ::recvmmsg(descriptor, messages, count, MSG_DONTWAIT, nullptr);
        if (read >= 0) {
            error = {};
            received = static_cast<std::size_t>(read);
            return received < count ? ReadAttempt::DoneAndDrained : ReadAttempt::Done;
        }
        if (errno != EINTR)
            return Failed(error, received);
    }
}

} // namespace lan::detail

#endif // LAN_REACTOR_READ
