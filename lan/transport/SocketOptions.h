#pragma once

#include <asio/socket_base.hpp>

#include <system_error>

namespace lan::detail {

// The socket options every transport class sets the same way, on a native
// handle or an Asio socket. Callers hold whatever lock guards the socket.
class SocketOptions {
public:
    SocketOptions() = delete;

    // A boolean option (address reuse, no delay). bad_file_descriptor for a
    // negative handle, else the system's error.
    static std::error_code SetFlag(int handle, int level, int name, bool value);

    // A blocking send or receive time-out (SO_SNDTIMEO, SO_RCVTIMEO) in
    // milliseconds. Failures are ignored: the time-outs govern blocking
    // calls only, which the transport does not make.
    static void SetTimeout(int handle, int option, int milliseconds);

    // The send and receive buffers, both `bytes` large; nothing when `bytes`
    // is not positive. Failures are ignored: the system keeps its sizes.
    template <typename Socket>
    static void SetBufferSizes(Socket& socket, int bytes)
    {
        if (bytes <= 0)
            return;
        std::error_code ignored;
        socket.set_option(asio::socket_base::send_buffer_size(bytes), ignored);
        socket.set_option(asio::socket_base::receive_buffer_size(bytes), ignored);
    }
};

} // namespace lan::detail
