#include "lan/transport/ComNode.h"

namespace lan {

ComNode::ComNode(const IPEndPoint& tcpEndPoint)
    : _tcpEndPoint(tcpEndPoint.Normalized())
{
    _ip = _tcpEndPoint.AddressText();
}

std::string ComNode::Ip() const
{
    std::lock_guard lock(_mutex);
    return _ip;
}

void ComNode::SetIp(std::string ip)
{
    std::lock_guard lock(_mutex);
    _ip = std::move(ip);
}

IPEndPoint ComNode::TcpEndPoint() const
{
    std::lock_guard lock(_mutex);
    return _tcpEndPoint;
}

void ComNode::SetTcpEndPoint(const IPEndPoint& endPoint)
{
    std::lock_guard lock(_mutex);
    _tcpEndPoint = endPoint;
}

std::optional<IPEndPoint> ComNode::UdpEndPoint() const
{
    std::lock_guard lock(_mutex);
    return _udpEndPoint;
}

void ComNode::SetUdpEndPoint(std::optional<IPEndPoint> endPoint)
{
    std::lock_guard lock(_mutex);
    _udpEndPoint = std::move(endPoint);
}

std::optional<std::string> ComNode::UserName() const
{
    std::lock_guard lock(_mutex);
    return _userName;
}

void ComNode::SetUserName(std::optional<std::string> name)
{
    std::lock_guard lock(_mutex);
    _userName = std::move(name);
}

std::optional<std::vector<std::uint8_t>> ComNode::TmpKey() const
{
    std::lock_guard lock(_mutex);
    return _tmpKey;
}

void ComNode::SetTmpKey(std::optional<std::vector<std::uint8_t>> key)
{
    std::lock_guard lock(_mutex);
    _tmpKey = std::move(key);
}

std::shared_ptr<AesEncrypter> ComNode::GetAesEncrypter() const
{
    std::lock_guard lock(_mutex);
    return _aesEncrypter;
}

void ComNode::SetAesEncrypter(std::shared_ptr<AesEncrypter> encrypter)
{
    std::lock_guard lock(_mutex);
    _aesEncrypter = std::move(encrypter);
}

std::shared_ptr<AesDecrypter> ComNode::GetAesDecrypter() const
{
    std::lock_guard lock(_mutex);
    return _aesDecrypter;
}

void ComNode::SetAesDecrypter(std::shared_ptr<AesDecrypter> decrypter)
{
    std::lock_guard lock(_mutex);
    _aesDecrypter = std::move(decrypter);
}

} // namespace lan
