#pragma once

#include "lan/channels/AesDecrypter.h"
#include "lan/channels/AesEncrypter.h"
#include "lan/transport/IPEndPoint.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lan {

// What a session keeps of one remote peer. Sessions read and write a node
// from the main thread, timer threads and send tasks alike, so every field is
// behind the node's own lock (or atomic); getters return copies. Nodes are
// shared through std::shared_ptr and compare by identity.
class ComNode {
public:
    // An IPv4 address mapped into IPv6 is stored as the plain IPv4 address,
    // so maps keyed by TcpEndPoint see the IPv4 form; Ip is its text.
    explicit ComNode(const IPEndPoint& tcpEndPoint);
    virtual ~ComNode() = default;

    ComNode(const ComNode&) = delete;
    ComNode& operator=(const ComNode&) = delete;

    std::string Ip() const;
    void SetIp(std::string ip);

    IPEndPoint TcpEndPoint() const;
    void SetTcpEndPoint(const IPEndPoint& endPoint);

    std::optional<IPEndPoint> UdpEndPoint() const;
    void SetUdpEndPoint(std::optional<IPEndPoint> endPoint);

    std::optional<std::string> UserName() const;
    void SetUserName(std::optional<std::string> name);

    int HealthLostCount() const { return _healthLostCount.load(); }
    void SetHealthLostCount(int count) { _healthLostCount = count; }
    // Adds one and returns the new count.
    int IncrementHealthLostCount() { return ++_healthLostCount; }

    bool IsConnected() const { return _isConnected.load(); }
    void SetIsConnected(bool value) { _isConnected = value; }

    bool IsDisconnecting() const { return _isDisconnecting.load(); }
    void SetIsDisconnecting(bool value) { _isDisconnecting = value; }

    std::optional<std::vector<std::uint8_t>> TmpKey() const;
    void SetTmpKey(std::optional<std::vector<std::uint8_t>> key);

    std::shared_ptr<AesEncrypter> GetAesEncrypter() const;
    void SetAesEncrypter(std::shared_ptr<AesEncrypter> encrypter);
    std::shared_ptr<AesDecrypter> GetAesDecrypter() const;
    void SetAesDecrypter(std::shared_ptr<AesDecrypter> decrypter);

protected:
    // A copy of `field`, and its replacement, under the node's lock; a
    // subclass keeps its own fields behind the same lock.
    template <typename T>
    T Locked(const T& field) const
    {
        std::lock_guard lock(_mutex);
        return field;
    }
    template <typename T>
    void SetLocked(T& field, std::type_identity_t<T> value)
    {
        std::lock_guard lock(_mutex);
        field = std::move(value);
    }

private:
    mutable std::mutex _mutex;
    std::string _ip;
    IPEndPoint _tcpEndPoint;
    std::optional<IPEndPoint> _udpEndPoint;
    std::optional<std::string> _userName;
    std::atomic<int> _healthLostCount{0};
    std::atomic<bool> _isConnected{false};
    std::atomic<bool> _isDisconnecting{false};
    std::optional<std::vector<std::uint8_t>> _tmpKey;
    std::shared_ptr<AesEncrypter> _aesEncrypter;
    std::shared_ptr<AesDecrypter> _aesDecrypter;
};

} // namespace lan
