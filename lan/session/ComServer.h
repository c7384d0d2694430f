#pragma once
// The server side of a LAN session: listens for TCP connections and UDP
// datagrams on one port, makes a new RSA key pair at each Open, announces
// itself with beacons to a list of addresses, runs the server half of the
// handshake with every client, pings each client and drops those that stop
// answering, and sends to one client or broadcasts to a group.
//
// Threads: received frames and disconnections are handled on the captured
// synchronization context (the main thread; see Global), and so are the
// channel handlers and events; the listener's accept handler runs on the
// accepting pool thread under the server's lock. The health and beacon
// timers run on pool threads. The server's lock guards the node maps and
// the beacon list; events are raised outside it.

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "lan/channels/AesKeyPair.h"
#include "lan/channels/IDataChannel.h"
#include "lan/channels/RsaDecrypter.h"
#include "lan/channels/RsaParameters.h"
#include "lan/session/ChannelMap.h"
#include "lan/session/PeriodicTimer.h"
#include "lan/session/SessionEvent.h"
#include "lan/session/SessionLifetime.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/ComGroup.h"
#include "lan/transport/ComHallixNode.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/TCPListener.h"
#include "lan/transport/UDPSender.h"
#include "lan/transport/UDPTerminal.h"

namespace lan {

class ComServer {
 public:
  using NodePtr = std::shared_ptr<ComNode>;
  using BeaconDataGenerateFunc = std::function<std::string()>;
  using RsaKeyGenerateFunc = std::function<void(RsaParameters& publicKey, RsaParameters& privateKey)>;

  static constexpr const char* kDefaultBeaconText = "Hallix";
  static constexpr int32_t kBeaconBufferSize = 8192;

  ComServer();
  virtual ~ComServer();

  ComServer(const ComServer&) = delete;
  ComServer& operator=(const ComServer&) = delete;

  // Configuration; the port, buffer and beacon-interval setters change
  // nothing while open.
  int32_t BeaconPortNumber() const { return _beaconPortNumber; }
  void SetBeaconPortNumber(int32_t port);
  int32_t ListenPortNumber() const { return _listenPortNumber; }
  void SetListenPortNumber(int32_t port);
  int32_t SendPortNumber() const { return _sendPortNumber; }
  void SetSendPortNumber(int32_t port);
  int32_t BufferSize() const { return _bufferSize; }
  void SetBufferSize(int32_t size);
  int32_t BeaconIntervalMs() const { return _beaconIntervalMs; }
  void SetBeaconIntervalMs(int32_t milliseconds);
  int32_t MaxHealthLostCount() const { return _maxHealthLostCount.load(); }
  void SetMaxHealthLostCount(int32_t count) { _maxHealthLostCount = count; }
  // The health period (500 ms); read by Open.
  int32_t HealthIntervalMs() const { return _healthIntervalMs; }
  void SetHealthIntervalMs(int32_t milliseconds);
  RsaParameters RsaPrivateKey() const;
  void SetRsaPrivateKey(RsaParameters key);
  RsaParameters RsaPublicKey() const;
  void SetRsaPublicKey(RsaParameters key);

  void SetBeaconDataCreateFunction(BeaconDataGenerateFunc func);
  void SetRsaKeyGenerateFunction(RsaKeyGenerateFunc func);

  // A registered id throws std::invalid_argument.
  void AddChannel(std::shared_ptr<IDataChannel> channel);
  void RemoveChannel(const IDataChannel& channel);

  bool IsOpened() const { return _isOpened.load(); }
  // Makes the key pair, listens on TCP and binds the UDP socket at
  // ListenPortNumber (0: the system picks a port, the same for both; see
  // LocalListenPort) and starts the health timer. False, logged and still
  // closed, when the key can't be made or a port can't be bound. True when
  // already open.
  virtual bool Open();
  // Ends every connection (each raises OnDisconnected), stops listening.
  // The beacon keeps its timer (it sends nothing while closed).
  virtual void Close();
  // BeaconStop, then Close.
  virtual void Dispose();
  // The port listened on while open, else 0.
  int32_t LocalListenPort() const;

  void AddBeaconList(const std::string& ip);
  void RemoveBeaconList(const std::string& ip);
  void BeaconStart();
  void BeaconStop();
  void SendConnectBeacon(const std::string& ip);
  // The beacon datagram for the current beacon text (empty when the text
  // does not fit a frame).
  std::vector<uint8_t> CreateBeaconData() const;

  // False (known at once, see SendTask) for a node whose handshake has not
  // finished; fails for an RSA channel, a transport error or a value the
  // channel can't frame.
  template <class T>
  std::future<bool> Send(const NodePtr& node, int16_t channelId, const T& data) {
    if (!node || !node->IsConnected()) return ReadyFalse();
    return SendInternal(node, channelId, IDataChannel::Ref(data));
  }
  // Sends to every member of `group` still connected (handshake finished or
  // not), skipping `exception`; one send after the other.
  template <class T>
  std::future<bool> Broadcast(const ComGroup& group, int16_t channelId, const T& data,
                              const NodePtr& exception = nullptr) {
    return BroadcastInternal(group, channelId, IDataChannel::Ref(data), exception);
  }

  bool Disconnect(const NodePtr& node);
  NodePtr GetTcpNodeByEndPoint(const IPEndPoint& endPoint) const;
  NodePtr GetUdpNodeByEndPoint(const IPEndPoint& endPoint) const;

  SessionEvent<const NodePtr&> OnConnected;
  SessionEvent<const NodePtr&> OnDisconnected;

 protected:
  // 4 bytes from the system's cryptographic random source.
  virtual std::vector<uint8_t> GenerateTmpKey();
  // The echo as compared with the ping key; paired with the client's EncrypteTmpKey.
  virtual std::vector<uint8_t> DecrypteTmpKey(std::vector<uint8_t> encrypted) { return encrypted; }

  void OnTCPReceived(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload);
  void OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram);

 private:
  using HallixPtr = std::shared_ptr<ComHallixNode>;

  static std::future<bool> ReadyFalse();
  std::future<bool> SendInternal(const NodePtr& node, int16_t channelId, const std::any& data);
  std::future<bool> BroadcastInternal(const ComGroup& group, int16_t channelId, const std::any& data,
                                      const NodePtr& exception);

  void RegisterReservedChannels();
  void OnConnectedInternal(std::shared_ptr<TCPConnection> connection);
  void OnDisconnectedInternal(TCPConnection& connection);
  void OnUdpNotify(const IPEndPoint& source, std::span<const uint8_t> payload);
  void OnBeaconTimer();
  void OnHealthCheck();

  void OnLogin(ComNode* node, const std::string& name);
  void OnKeyExchange(ComNode* node, const AesKeyPair& pair);
  void OnEcho(ComNode* node, const std::vector<uint8_t>& echo);

  std::shared_ptr<IDataChannel> FindChannel(int16_t id) const;
  HallixPtr TcpNode(const IPEndPoint& endPoint) const;
  // TcpNode with _mutex held.
  HallixPtr TcpNodeHeld(const IPEndPoint& endPoint) const;
  // The mapped node of `node` (a raw pointer from a channel handler).
  HallixPtr Mapped(const ComNode* node) const;
  bool IsMapped(const NodePtr& node) const;

  const std::shared_ptr<SessionLifetime> _life = std::make_shared<SessionLifetime>();
  mutable std::mutex _mutex;  // the server's lock
  ChannelMap _channels{_mutex};  // locks _mutex itself

  std::atomic<bool> _isOpened{false};
  int32_t _beaconPortNumber = 32000;
  int32_t _listenPortNumber = 32001;
  int32_t _sendPortNumber = 32002;
  int32_t _bufferSize = 81920;
  std::map<std::string, HallixPtr> _userNodeMap;
  std::map<IPEndPoint, HallixPtr> _nodeTcpMap;
  std::map<IPEndPoint, HallixPtr> _nodeUdpMap;
  BeaconDataGenerateFunc _beaconDataCreate;
  std::shared_ptr<UDPSender> _udpBeaconSender;
  std::shared_ptr<UDPTerminal> _udpTerminal;
  std::unique_ptr<TCPListener> _tcpListener;
  int32_t _beaconIntervalMs = 1000;
  std::unique_ptr<PeriodicTimer> _beaconTimer;
  int32_t _healthIntervalMs = 500;
  std::unique_ptr<PeriodicTimer> _healthTimer;
  std::atomic<int32_t> _maxHealthLostCount{5};
  std::vector<std::string> _beaaconList;
  RsaParameters _rsaPrivateKey;
  RsaParameters _rsaPublicKey;
  std::shared_ptr<RsaDecrypter> _rsaDecrypter;
  RsaKeyGenerateFunc _rsaKeyGenerate;
  const std::shared_ptr<ArrayPool<uint8_t>> _arrayPool;
};

}  // namespace lan
