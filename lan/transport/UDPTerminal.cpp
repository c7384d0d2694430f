#include "lan/transport/UDPTerminal.h"

#include "lan/transport/IPEndPoint.h"

#include <sys/socket.h>

namespace lan {

UDPTerminal::UDPTerminal(int bufferSize)
    : _core(detail::UDPSocketCore::Create())
{
    if (!_core->OpenUnbound(bufferSize))
        _core->SetSocketOption(SOL_SOCKET, SO_REUSEADDR, true);
}

UDPTerminal::UDPTerminal(int port, int bufferSize)
    : _core(detail::UDPSocketCore::Create())
{
    _core->OpenBound(port, bufferSize, true);
}

UDPTerminal::~UDPTerminal()
{
    Close();
}

void UDPTerminal::StartSend(const std::string& ip, int port, int size, std::span<const std::uint8_t> data,
                            std::function<void(std::error_code)> done)
{
    if (port <= 0 || port > 65535 || size < 0 || static_cast<std::size_t>(size) > data.size()) {
        detail::CompleteLater(_core->Strand(), std::move(done), std::make_error_code(std::errc::invalid_argument));
        return;
    }
    const auto destination = IPEndPoint::Parse(ip, static_cast<std::uint16_t>(port));
    if (!destination) {
        detail::CompleteLater(_core->Strand(), std::move(done), std::make_error_code(std::errc::invalid_argument));
        return;
    }
    _core->Send(destination->ToUdp(), data.data(), static_cast<std::size_t>(size), std::move(done));
}

bool UDPTerminal::Connect(const std::string& ip, int port)
{
    if (port <= 0 || port > 65535)
        return false;
    const auto peer = IPEndPoint::Parse(ip, static_cast<std::uint16_t>(port));
    if (!peer)
        return false;
    _core->Connect(peer->ToUdp());
    return true;
}

void UDPTerminal::Close()
{
    _core->Close();
}

} // namespace lan
