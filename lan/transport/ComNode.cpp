/*
 * Stores the state of one peer, each access copying or replacing a single field under the node's
 * lock. Two calls in a row are two separate lockings, so another thread may change the node
 * between them.
 */
#include "lan/transport/ComNode.h"

namespace lan {

ComNode::ComNode(const IPEndPoint& tcpEndPoint)
    : _tcpEndPoint(tcpEndPoint.Normalized())
{
    // Set in the body because _ip is declared, and so initialized, before _tcpEndPoint.
    _ip = _tcpEndPoint.AddressText();
}

std::string ComNode::Ip() const
{
    return Locked(_ip);
}

void ComNode::SetIp(std::string ip)
{
    SetLocked(_ip, std::move(ip));
}

IPEndPoint ComNode::TcpEndPoint() const
{
    return Locked(_tcpEndPoint);
}

// Stores the end point as given, without the constructor's normalizing, and leaves _ip as it was.
void ComNode::SetTcpEndPoint(const IPEndPoint& endPoint)
{
    SetLocked(_tcpEndPoint, endPoint);
}

std::optional<IPEndPoint> ComNode::UdpEndPoint() const
{
    return Locked(_udpEndPoint);
}

void ComNode::SetUdpEndPoint(std::optional<IPEndPoint> endPoint)
{
    SetLocked(_udpEndPoint, std::move(endPoint));
}

std::optional<std::string> ComNode::UserName() const
{
    return Locked(_userName);
}

void ComNode::SetUserName(std::optional<std::string> name)
{
    SetLocked(_userName, std::move(name));
}

std::optional<std::vector<std::uint8_t>> ComNode::TmpKey() const
{
    return Locked(_tmpKey);
}

void ComNode::SetTmpKey(std::optional<std::vector<std::uint8_t>> key)
{
    SetLocked(_tmpKey, std::move(key));
}

// Only the pointer is copied: a caller keeps its encrypter alive even after SetAesEncrypter
// replaces it.
std::shared_ptr<AesEncrypter> ComNode::GetAesEncrypter() const
{
    return Locked(_aesEncrypter);
}

void ComNode::SetAesEncrypter(std::shared_ptr<AesEncrypter> encrypter)
{
    SetLocked(_aesEncrypter, std::move(encrypter));
}

std::shared_ptr<AesDecrypter> ComNode::GetAesDecrypter() const
{
    return Locked(_aesDecrypter);
}

void ComNode::SetAesDecrypter(std::shared_ptr<AesDecrypter> decrypter)
{
    SetLocked(_aesDecrypter, std::move(decrypter));
}

} // namespace lan
