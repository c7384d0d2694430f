#pragma once
// The client side of a LAN session: lists the servers it hears beacons from,
// connects to one server over TCP, runs the client half of the handshake
// (login, UDP notification, RSA-carried AES key), answers and watches the
// server's health pings, and sends and receives typed messages through its
// registered channels.
//
// Threads: received frames, connect outcomes and disconnections are handled
// on the thread of the captured synchronization context (the main thread;
// see Global), and so are every event and channel handler. The health timer
// runs on pool threads and may disconnect; sends build their frame on the
// calling thread and complete on pool threads. Configuration and Open/Close
// belong to the main thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lan/channels/AesKeyPair.h"
#include "lan/channels/IDataChannel.h"
#include "lan/channels/RsaEncrypter.h"
#include "lan/session/ChannelMap.h"
#include "lan/session/PeriodicTimer.h"
#include "lan/session/ServerDatas.h"
#include "lan/session/SessionEvent.h"
#include "lan/session/SessionLifetime.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/ComHallixNode.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/SynchronizationContext.h"
#include "lan/transport/TCPConnector.h"
#include "lan/transport/UDPReceiver.h"
#include "lan/transport/UDPTerminal.h"

namespace lan {

class ComClient {
 public:
  using NodePtr = std::shared_ptr<ComNode>;
  using BeaconAcceptFunc = std::function<bool(const std::string& data)>;
  using ValidateRsaKeyFunc = std::function<bool(const std::string& publicKey)>;

  static constexpr const char* kDefaultBeaconText = "Hallix";
  static constexpr int32_t kBeaconBufferSize = 8192;

  ComClient();
  virtual ~ComClient();

  ComClient(const ComClient&) = delete;
  ComClient& operator=(const ComClient&) = delete;

  // Configuration. The port and buffer setters change nothing while open.
  bool AcceptBeacon() const { return _acceptBeacon.load(); }
  // True starts a receiver on BeaconPortNumber (independent of Open), false
  // closes it; the flag is stored either way.
  void SetAcceptBeacon(bool value);
  std::string UserName() const;
  void SetUserName(std::string name);
  int32_t BeaconPortNumber() const { return _beaconPortNumber; }
  void SetBeaconPortNumber(int32_t port);
  int32_t ListenPortNumber() const { return _listenPortNumber; }
  void SetListenPortNumber(int32_t port);
  int32_t SendPortNumber() const { return _sendPortNumber; }
  void SetSendPortNumber(int32_t port);
  int32_t BufferSize() const { return _bufferSize; }
  void SetBufferSize(int32_t size);
  int32_t ConnectTimeOutMilliSec() const { return _connectTimeOutMilliSec; }
  void SetConnectTimeOutMilliSec(int32_t milliseconds) { _connectTimeOutMilliSec = milliseconds; }
  int32_t MaxHealthLostCount() const { return _maxHealthLostCount.load(); }
  void SetMaxHealthLostCount(int32_t count) { _maxHealthLostCount = count; }
  // The health period (500 ms); read by Open.
  int32_t HealthIntervalMs() const { return _healthIntervalMs; }
  void SetHealthIntervalMs(int32_t milliseconds);

  void SetBeaconAcceptFunction(BeaconAcceptFunc func);
  void SetValidateRsaKeyFunction(ValidateRsaKeyFunc func);

  // Registers `channel` under its id; a registered id throws
  // std::invalid_argument. The reserved channels are registered already.
  void AddChannel(std::shared_ptr<IDataChannel> channel);
  void RemoveChannel(const IDataChannel& channel);

  bool IsOpened() const { return _isOpened.load(); }
  bool IsTcpConnected() const;
  bool IsConnected() const { return _isConnected.load(); }

  // Captures the main-thread context (Global), binds the UDP socket to
  // ListenPortNumber (0: the system picks one) and starts the health timer
  // and the UdpNotify repeats. False, and still closed, when the UDP port
  // can't be bound. True when already open.
  virtual bool Open();
  virtual void Close();
  virtual void Dispose();

  // Starts a connect to ip:SendPortNumber without blocking; the outcome comes
  // as OnConnected (after the handshake) or OnConnectError. False while a
  // connect is under way, while TCP-connected, or when not open.
  bool Connect(const std::string& ip);
  void ServerChoosed(const ServerDatas& data);
  // Closes the connection; OnDisconnected follows. False while a disconnect
  // is under way or without a connection.
  bool Disconnect();

  // False (known at once, see SendTask) before the handshake has finished,
  // without a connection or for an unregistered channel; fails on a
  // transport error or a value the channel can't frame.
  template <class T>
  std::future<bool> Send(int16_t channelId, const T& data) {
    if (!IsConnected()) return ReadyFalse();
    return SendInternal(channelId, IDataChannel::Ref(data));
  }

  // The server list.
  std::vector<ServerDatas> FoundServers() const;
  void RemoveServerFromList(const std::string& ip);
  void SetServerName(const std::string& name, const std::string& ip, bool forceDisconnect);
  void ClearAllServersInList();

  // The bound ports while open (the system's choice for port 0), else 0.
  int32_t LocalUdpPort() const;
  int32_t LocalBeaconPort() const;

  SessionEvent<> newServerFound;
  SessionEvent<const NodePtr&> OnConnected;
  SessionEvent<const std::string&> OnConnectError;
  SessionEvent<const NodePtr&> OnDisconnected;

 protected:
  // The health echo as sent back; a derived client may transform it, paired
  // with the server's DecrypteTmpKey.
  virtual std::vector<uint8_t> EncrypteTmpKey(std::vector<uint8_t> decrypted) { return decrypted; }

  // The channel-level handling of frames (the acceptance rules of the
  // protocol); the transports call them on the main thread.
  void OnTCPReceived(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload);
  void OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram);

 private:
  std::future<bool> SendInternal(int16_t channelId, const std::any& data);
  static std::future<bool> ReadyFalse();

  void RegisterReservedChannels();
  void OnConnectedInternal(const std::string& ip, std::shared_ptr<TCPConnection> connection);
  void OnDisconnectedInternal(TCPConnection& connection);
  // Handles one frame of a datagram; false drops the rest of it.
  bool OnUdpFrame(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload);
  void OnBeacon(const IPEndPoint& endPoint, std::span<const uint8_t> payload);
  void HealthCheck();
  void UdpCheck();
  AesKeyPair GenerateAesKey();
  bool isServerInFoundList(const std::string& newIP) const;

  void OnLoginAnswer(const std::string& publicKey);
  void OnPing(const std::vector<uint8_t>& key);
  void OnUdpNotifyAck();
  void OnKeyExchangeAck();

  std::shared_ptr<ComHallixNode> ServerNode() const;

  const std::shared_ptr<SessionLifetime> _life = std::make_shared<SessionLifetime>();
  mutable std::mutex _mutex;  // the client's lock: server node, sockets, lists, settings texts
  ChannelMap _channels{_mutex};  // locks _mutex itself

  std::vector<ServerDatas> _foundServers;
  std::atomic<bool> _isOpened{false};
  std::atomic<bool> _acceptBeacon{false};
  std::string _userName = "u001";
  int32_t _beaconPortNumber = 32000;
  int32_t _listenPortNumber = 32002;
  int32_t _sendPortNumber = 32001;
  int32_t _bufferSize = 8192;
  int32_t _connectTimeOutMilliSec = 1000;
  BeaconAcceptFunc _beaconAccept;
  ValidateRsaKeyFunc _validateRsaKey;
  std::shared_ptr<ComHallixNode> _serverNode;
  std::unique_ptr<TCPConnector> _tcpConnector;
  std::shared_ptr<UDPTerminal> _udpTerminal;
  std::unique_ptr<UDPReceiver> _udpBeaconReceiver;
  int32_t _healthIntervalMs = 500;
  std::unique_ptr<PeriodicTimer> _healthTimer;
  std::unique_ptr<PeriodicTimer> _udpCheckTimer;
  SynchronizationContext* _openContext = nullptr;  // where UdpCheck resumes; not owned
  std::atomic<int32_t> _healthLostCount{0};
  std::atomic<bool> _udpAck{true};
  std::atomic<int32_t> _maxHealthLostCount{5};
  std::atomic<bool> _isConnecting{false};
  std::atomic<bool> _isDisconnecting{false};
  std::atomic<bool> _isConnected{false};
  std::shared_ptr<RsaEncrypter> _rsaEncrypter;
  const std::shared_ptr<ArrayPool<uint8_t>> _arrayPool;
};

}  // namespace lan
