#include "lan/transport/UDPSender.h"

#include "lan/transport/IPEndPoint.h"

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

void UDPSender::StartSend(const std::string& ip, int size, std::span<const std::uint8_t> data,
                          std::function<void(std::error_code)> done)
{
    const auto destination = IPEndPoint::Parse(ip, static_cast<std::uint16_t>(_portNum));
    if (!destination || _portNum <= 0 || _portNum > 65535 || size < 0 || static_cast<std::size_t>(size) > data.size()) {
        detail::CompleteLater(_core->Strand(), std::move(done), std::make_error_code(std::errc::invalid_argument));
        return;
    }
    _core->Send(destination->ToUdp(), data.data(), static_cast<std::size_t>(size), std::move(done));
}

void UDPSender::Close()
{
    _core->Close();
}

} // namespace lan
