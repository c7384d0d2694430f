/*
 * Builds, formats, orders and hashes the address-and-port value used as a map key. A mapped IPv6
 * address and its plain IPv4 form compare as different, so code that wants them to match must call
 * Normalized first.
 */
#include "lan/transport/IPEndPoint.h"

namespace lan {

IPEndPoint::IPEndPoint(asio::ip::address address, std::uint16_t port)
    : _address(std::move(address))
    , _port(port)
{
}

IPEndPoint::IPEndPoint(const asio::ip::tcp::endpoint& endPoint)
    : IPEndPoint(endPoint.address(), endPoint.port())
{
}

IPEndPoint::IPEndPoint(const asio::ip::udp::endpoint& endPoint)
    : IPEndPoint(endPoint.address(), endPoint.port())
{
}

std::optional<IPEndPoint> IPEndPoint::Parse(const std::string& ip, std::uint16_t port)
{
    std::error_code error;
    // With an error code, malformed text comes back as an empty result instead of an exception.
    asio::ip::address address = asio::ip::make_address(ip, error);
    if (error)
        return std::nullopt;
    return IPEndPoint(address, port);
}

std::string IPEndPoint::AddressText() const
{
    return _address.to_string();
}

std::string IPEndPoint::ToString() const
{
    std::string text;
    // IPv6 text contains colons itself: ::1 with port 80 becomes [::1]:80, since ::1:80 would read
    // as another address.
    if (_address.is_v6())
        text.append(1, '[').append(AddressText()).append(1, ']');
    else
        text.append(AddressText());
    return text.append(1, ':').append(std::to_string(_port));
}

IPEndPoint IPEndPoint::Normalized() const
{
    // The order of tests matters: to_v6 throws on an IPv4 address, and the v4_mapped conversion
    // throws on an unmapped one.
    if (_address.is_v6() && _address.to_v6().is_v4_mapped())
        return IPEndPoint(asio::ip::make_address_v4(asio::ip::v4_mapped, _address.to_v6()), _port);
    return *this;
}

std::strong_ordering operator<=>(const IPEndPoint& a, const IPEndPoint& b)
{
    if (a._address < b._address)
        return std::strong_ordering::less;
    if (b._address < a._address)
        return std::strong_ordering::greater;
    // Neither address is less, so they are equal and the port decides.
    return a._port <=> b._port;
}

} // namespace lan

std::size_t std::hash<lan::IPEndPoint>::operator()(const lan::IPEndPoint& endPoint) const noexcept
{
    const std::size_t address = std::hash<asio::ip::address>()(endPoint.Address());
    return address ^ (std::hash<std::uint16_t>()(endPoint.Port()) + 0x9e3779b97f4a7c15ull + (address << 6) + (address >> 2));
}
