/*
 * Opens an unbound core for sending and closes it on destruction; pending sends keep the core
 * alive.
 */
#include "lan/transport/UDPSender.h"

namespace lan {

UDPSender::UDPSender(int portNum, int bufferSize)
    : _core(detail::UDPSocketCore::Create())
    , _portNum(portNum)
{
    _core->OpenUnbound(bufferSize);
}

UDPSender::~UDPSender()
{
    Close();
}

void UDPSender::Close()
{
    _core->Close();
}

} // namespace lan
