/*
 * Wraps one IPv4 socket descriptor that the object owns and closes. Stream users either connect,
 * or listen and accept, then send and receive; datagram users pass SOCK_DGRAM and use the datagram
 * calls. Failures and time-outs come back as false, 0 or nullopt, so a test can assert on them
 * instead of hanging.
 */
#pragma once

// A plain blocking POSIX socket on 127.0.0.1 with a time-out on every call:
// the independent peer the transport's tests talk to.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lan::test {

class RawSocket {
public:
    static constexpr int DefaultTimeoutMs = 5000;

    explicit RawSocket(int type = SOCK_STREAM)
        : _fd(::socket(AF_INET, type, 0))
    {
        // If socket() failed, the descriptor is -1 and this call has no effect; Valid() tells the
        // caller.
        SetTimeout(DefaultTimeoutMs);
    }
    // Takes ownership of an open descriptor. The bool is unused and only sets this constructor
    // apart from the one taking a socket type.
    explicit RawSocket(int fd, bool)
        : _fd(fd)
    {
        SetTimeout(DefaultTimeoutMs);
    }
    ~RawSocket() { Close(); }
    RawSocket(RawSocket&& other) noexcept
        : _fd(other._fd)
    {
        // Without this, both destructors would close the same descriptor.
        other._fd = -1;
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    int Fd() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    void Close()
    {
        if (_fd >= 0)
            ::close(_fd);
        // Makes a second Close harmless; the number may by then belong to another open file.
        _fd = -1;
    }

    void SetTimeout(int milliseconds)
    {
        // Splits into seconds and microseconds: 1500 ms gives 1 s and 500000 us. Zero would mean
        // no time-out at all.
        timeval value{milliseconds / 1000, (milliseconds % 1000) * 1000};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
        ::setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
    }

    static sockaddr_in Loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Binds to 127.0.0.1 at `port` (0: the system's choice); returns the port.
    int Bind(int port = 0)
    {
        const sockaddr_in address = Loopback(port);
        // 0 can stand for failure because a bound socket has a nonzero port.
        if (::bind(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 0;
        return LocalPort();
    }
    int Listen(int port, int backlog)
    {
        const int bound = Bind(port);
        if (bound == 0 || ::listen(_fd, backlog) != 0)
            return 0;
        return bound;
    }
    std::optional<RawSocket> Accept()
    {
        const int fd = ::accept(_fd, nullptr, nullptr);
        if (fd < 0)
            return std::nullopt;
        return RawSocket(fd, true);
    }
    bool Connect(int port)
    {
        const sockaddr_in address = Loopback(port);
        return ::connect(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    int LocalPort() const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The address starts zeroed, so a failed getsockname yields 0.
        return ntohs(address.sin_port);
    }

    bool SendAll(const std::vector<std::uint8_t>& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that would end the test process.
            const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Exactly `size` bytes, or none on end of stream, error or time-out.
    std::optional<std::vector<std::uint8_t>> ReceiveExactly(std::size_t size)
    {
        std::vector<std::uint8_t> bytes(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::recv(_fd, bytes.data() + got, size - got, 0);
            // Bytes already read are discarded here, so the stream can't be resumed at a known
            // position afterwards.
            if (n <= 0)
                return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    }
    // True when the peer closed the stream (recv returns 0) before the time-out.
    bool WaitForClose()
    {
        std::uint8_t byte = 0;
        // Data still arriving is read and thrown away. Each recv has its own time-out, so a peer
        // that keeps sending prolongs the wait.
        for (;;) {
            const ssize_t n = ::recv(_fd, &byte, 1, 0);
            if (n == 0)
                return true;
            if (n < 0)
                return errno == ECONNRESET;
        }
    }

    bool SendTo(int port, const std::vector<std::uint8_t>& bytes)
    {
        const sockaddr_in address = Loopback(port);
        return ::sendto(_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
               static_cast<ssize_t>(bytes.size());
    }
    std::optional<std::vector<std::uint8_t>> ReceiveDatagram()
    {
        // Larger than any UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
        std::vector<std::uint8_t> bytes(65536);
        const ssize_t n = ::recv(_fd, bytes.data(), bytes.size(), 0);
        // Unlike on a stream, 0 is a valid result here: an empty datagram.
        if (n < 0)
            return std::nullopt;
        bytes.resize(static_cast<std::size_t>(n));
        return bytes;
    }

private:
    int _fd = -1;
};

} // namespace lan::test
