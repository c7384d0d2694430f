/*
 * Forwards a receiver's life cycle to a shared UDPSocketCore, which outlives this object while its
 * work is pending.
 */
#include "lan/transport/UDPReceiver.h"

namespace lan {

UDPReceiver::UDPReceiver(int portNum, int bufferSize)
    : _core(detail::UDPSocketCore::Create())
    , _portNum(portNum)
{
    _core->OpenBound(portNum, bufferSize, false);
}

UDPReceiver::UDPReceiver(asio::ip::udp::socket client, int bufferSize)
    : _core(detail::UDPSocketCore::Create())
{
    // Adopted first, because RemotePort asks the adopted descriptor for its peer.
    _core->Adopt(std::move(client), bufferSize);
    _portNum = _core->RemotePort();
}

UDPReceiver::~UDPReceiver()
{
    Close();
}

bool UDPReceiver::Start()
{
    return _core->StartReceive();
}

void UDPReceiver::Stop()
{
    _core->StopReceive();
}

void UDPReceiver::Close()
{
    _core->Close();
}

} // namespace lan
