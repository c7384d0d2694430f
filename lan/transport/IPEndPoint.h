#pragma once

#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lan {

// An IP address with a port, for TCP and UDP alike. Compares and hashes by
// value (address and port), so maps keyed by it find an equal end point made
// elsewhere.
class IPEndPoint {
public:
    IPEndPoint() = default;
    IPEndPoint(asio::ip::address address, std::uint16_t port);
    explicit IPEndPoint(const asio::ip::tcp::endpoint& endPoint);
    explicit IPEndPoint(const asio::ip::udp::endpoint& endPoint);

    // None when `ip` is not a numeric IPv4 or IPv6 address.
    static std::optional<IPEndPoint> Parse(const std::string& ip, std::uint16_t port);

    const asio::ip::address& Address() const { return _address; }
    std::uint16_t Port() const { return _port; }

    // The address as text ("192.0.2.20", "::1").
    std::string AddressText() const;
    // "address:port" ("[address]:port" for IPv6).
    std::string ToString() const;

    // The same end point with an IPv4 address mapped into IPv6 replaced by the
    // plain IPv4 address; other addresses are kept.
    IPEndPoint Normalized() const;

    asio::ip::tcp::endpoint ToTcp() const { return {_address, _port}; }
    asio::ip::udp::endpoint ToUdp() const { return {_address, _port}; }

    friend bool operator==(const IPEndPoint&, const IPEndPoint&) = default;
    friend std::strong_ordering operator<=>(const IPEndPoint& a, const IPEndPoint& b);

private:
    asio::ip::address _address;
    std::uint16_t _port = 0;
};

} // namespace lan

template <>
struct std::hash<lan::IPEndPoint> {
    std::size_t operator()(const lan::IPEndPoint& endPoint) const noexcept;
};
