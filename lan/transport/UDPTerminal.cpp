/*
 * Each constructor creates a shared socket core and opens it at once, and the other methods
 * forward to that core. Connect first checks its arguments.
 */
#include "lan/transport/UDPTerminal.h"

#include "lan/transport/IPEndPoint.h"

#include <sys/socket.h>

namespace lan {

UDPTerminal::UDPTerminal(int bufferSize)
    : _core(detail::UDPSocketCore::Create())
{
    // An error_code tests false on success, so the option is set just when the open worked.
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

bool UDPTerminal::Connect(const std::string& ip, int port)
{
    // Checked before the cast, which would wrap 65537 to port 1.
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
