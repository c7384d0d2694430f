/*
 * Runs the server half of a LAN session: it announces itself with UDP beacons, accepts TCP
 * connections and takes each peer through a handshake. A connection becomes a node in the TCP map;
 * Login names it and returns the RSA public key, a UDP notification ties it to a datagram source,
 * and the key exchange gives it an AES pair and raises OnConnected. The node maps, channels and
 * sockets share _mutex, which is released before sends, disconnects and event handlers because
 * those paths take it again. A health timer counts unanswered pings and disconnects nodes that
 * pass the limit.
 */
#include "lan/session/ComServer.h"

#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

#include <openssl/rand.h>
#include <sys/socket.h>

#include "lan/channels/Aes.h"
#include "lan/channels/AesDecrypter.h"
#include "lan/channels/AesEncrypter.h"
#include "lan/channels/DataChannel.h"
#include "lan/channels/Util.h"
#include "lan/serializer/BytePacker.h"
#include "lan/serializer/DataSerializer.h"
#include "lan/session/FrameDelivery.h"
#include "lan/session/InvalidOperationError.h"
#include "lan/session/PreservedChannelId.h"
#include "lan/session/SendTask.h"
#include "lan/session/SessionFrame.h"
#include "lan/transport/Global.h"

namespace lan {

namespace {

constexpr const char* kNoRsaSend = "Server cant send data via RSA channel.";

}  // namespace

ComServer::ComServer()
    : _beaconDataCreate([] { return std::string(kDefaultBeaconText); }),
      _rsaKeyGenerate([](RsaParameters& publicKey, RsaParameters& privateKey) {
        // A failed generation is only logged here; Open finds out by asking the decrypter whether
        // it holds a key.
        std::string error;
        if (!RsaParameters::GenerateKeyPair(publicKey, privateKey, error)) Util::Log("RSA:" + error);
      }),
      _arrayPool(ArrayPool<uint8_t>::Create()) {
  RegisterReservedChannels();
}

// Dispose is called with its class name because virtual dispatch no longer reaches a derived class
// here. Handlers given to timers and sockets hold a copy of _life beside a raw this, so the
// lifetime has to end before the members go away.
ComServer::~ComServer() {
  ComServer::Dispose();
  _life->End();
}

// The channels with an empty handler are either only sent by the server (the two acks) or decoded
// by hand: UdpNotify goes to OnUdpNotify, which needs the source endpoint that a channel handler
// isn't given. All are Sequre, so over UDP they need a known sender.
void ComServer::RegisterReservedChannels() {
  const auto sequre = CheckMode::Sequre;
  const auto none = Compression::None;
  AddChannel(DataChannel<std::string>::Create(
      ToChannelId(PreservedChannelId::Login), QosType::Reliable, none, Encryption::None,
      [this](ComNode* node, const std::string& name) { OnLogin(node, name); }, sequre));
  AddChannel(DataChannel<std::vector<uint8_t>>::Create(
      ToChannelId(PreservedChannelId::Health), QosType::Unreliable, none, Encryption::None,
      [this](ComNode* node, const std::vector<uint8_t>& echo) { OnEcho(node, echo); }, sequre));
  AddChannel(DataChannel<std::string>::Create(ToChannelId(PreservedChannelId::UdpNotify), QosType::Unreliable, none,
                                              Encryption::None, {}, sequre));
  AddChannel(DataChannel<int32_t>::Create(ToChannelId(PreservedChannelId::UdpNotifyAck), QosType::Reliable, none,
                                          Encryption::None, {}, sequre));
  AddChannel(DataChannel<AesKeyPair>::Create(
      ToChannelId(PreservedChannelId::KeyExchange), QosType::Reliable, none, Encryption::Rsa,
      [this](ComNode* node, const AesKeyPair& pair) { OnKeyExchange(node, pair); }, sequre));
  AddChannel(DataChannel<int32_t>::Create(ToChannelId(PreservedChannelId::KeyExchangeAck), QosType::Reliable, none,
                                          Encryption::None, {}, sequre));
}

// ---- configuration ----

void ComServer::SetBeaconPortNumber(int32_t port) {
  // Ignored without notice while open, like the other port and size setters, because the sockets
  // were created from the old value.
  if (!IsOpened()) _beaconPortNumber = port;
}
void ComServer::SetListenPortNumber(int32_t port) {
  if (!IsOpened()) _listenPortNumber = port;
}
void ComServer::SetSendPortNumber(int32_t port) {
  if (!IsOpened()) _sendPortNumber = port;
}
void ComServer::SetBufferSize(int32_t size) {
  if (!IsOpened()) _bufferSize = size;
}
void ComServer::SetBeaconIntervalMs(int32_t milliseconds) {
  // Zero and negative periods are ignored too. BeaconStart reads the value once, so a beacon timer
  // that is already running keeps its old period.
  if (!IsOpened() && milliseconds > 0) _beaconIntervalMs = milliseconds;
}
void ComServer::SetHealthIntervalMs(int32_t milliseconds) {
  if (!IsOpened() && milliseconds > 0) _healthIntervalMs = milliseconds;
}

RsaParameters ComServer::RsaPrivateKey() const {
  std::lock_guard lock(_mutex);
  return _rsaPrivateKey;
}
// Replaces only the stored key. Decryption and the key text sent at Login come from _rsaDecrypter,
// which Open builds from the pair it generates, and Open overwrites this field as well.
void ComServer::SetRsaPrivateKey(RsaParameters key) {
  std::lock_guard lock(_mutex);
  _rsaPrivateKey = std::move(key);
}
RsaParameters ComServer::RsaPublicKey() const {
  std::lock_guard lock(_mutex);
  return _rsaPublicKey;
}
void ComServer::SetRsaPublicKey(RsaParameters key) {
  std::lock_guard lock(_mutex);
  _rsaPublicKey = std::move(key);
}

void ComServer::SetBeaconDataCreateFunction(BeaconDataGenerateFunc func) {
  std::lock_guard lock(_mutex);
  _beaconDataCreate = std::move(func);
}

void ComServer::SetRsaKeyGenerateFunction(RsaKeyGenerateFunc func) {
  std::lock_guard lock(_mutex);
  _rsaKeyGenerate = std::move(func);
}

void ComServer::AddChannel(std::shared_ptr<IDataChannel> channel) { _channels.Add(std::move(channel)); }

void ComServer::RemoveChannel(const IDataChannel& channel) { _channels.Remove(channel); }

std::shared_ptr<IDataChannel> ComServer::FindChannel(int16_t id) const { return _channels.Find(id); }

ComServer::HallixPtr ComServer::TcpNode(const IPEndPoint& endPoint) const {
  std::lock_guard lock(_mutex);
  return TcpNodeHeld(endPoint);
}

// The caller must hold _mutex. The endpoint is normalized first so that different spellings of one
// address find the same entry.
ComServer::HallixPtr ComServer::TcpNodeHeld(const IPEndPoint& endPoint) const {
  auto found = _nodeTcpMap.find(endPoint.Normalized());
  return found == _nodeTcpMap.end() ? nullptr : found->second;
}

// Turns a raw node pointer into the owning pointer, but only while that very node is in the map.
// Comparing identity matters: a new connection from the same endpoint has another node, and a
// stale pointer must not act on it.
ComServer::HallixPtr ComServer::Mapped(const ComNode* node) const {
  if (node == nullptr) return nullptr;
  HallixPtr mapped = TcpNode(node->TcpEndPoint());
  return mapped.get() == node ? mapped : nullptr;
}

bool ComServer::IsMapped(const NodePtr& node) const { return node && Mapped(node.get()) != nullptr; }

ComServer::NodePtr ComServer::GetTcpNodeByEndPoint(const IPEndPoint& endPoint) const { return TcpNode(endPoint); }

ComServer::NodePtr ComServer::GetUdpNodeByEndPoint(const IPEndPoint& endPoint) const {
  std::lock_guard lock(_mutex);
  auto found = _nodeUdpMap.find(endPoint.Normalized());
  return found == _nodeUdpMap.end() ? nullptr : found->second;
}

int32_t ComServer::LocalListenPort() const {
  std::lock_guard lock(_mutex);
  return _tcpListener ? _tcpListener->LocalPort() : 0;
}

// ---- lifecycle ----

bool ComServer::Open() {
  // Opening twice is harmless: the second call keeps the running sockets and keys.
  if (IsOpened()) return true;
  Global::CaptureSyncContext();
  RsaKeyGenerateFunc generate;
  {
    // The generator is copied under the lock and run outside it, so it may call back into the
    // server and a slow key generation blocks nobody.
    std::lock_guard lock(_mutex);
    generate = _rsaKeyGenerate;
  }
  RsaParameters publicKey;
  RsaParameters privateKey;
  if (generate) generate(publicKey, privateKey);
  auto decrypter = std::make_shared<RsaDecrypter>(privateKey);
  // Checked before any socket exists, so this failure leaves nothing to undo.
  if (!decrypter->HasKey()) {
    Util::Log("ComServer: no usable RSA key: " + decrypter->Error());
    return false;
  }
  auto listener = std::make_unique<TCPListener>(_listenPortNumber);
  listener->SetConnectionBufferSize(_bufferSize);
  listener->SetSocketOption(SOL_SOCKET, SO_REUSEADDR, true);
  // If the lifetime doesn't run the handler, no node will ever own the new connection, so it is
  // closed here instead of being left open.
  listener->SetOnConnected([life = _life, this](std::shared_ptr<TCPConnection> connection) {
    const bool ran = life->Run([&] { FrameDelivery::Logged([&] { OnConnectedInternal(connection); }); });
    if (!ran && connection) connection->Disconnect();
  });
  if (!listener->Start()) {
    Util::Log("ComServer: cannot listen on port " + std::to_string(_listenPortNumber));
    return false;
  }
  // UDP shares the TCP port number. With a configured port of 0 the system picks one for TCP, say
  // 50123, and UDP then binds 50123 as well; this is why the listener has to start first.
  const int32_t port = _listenPortNumber != 0 ? _listenPortNumber : listener->LocalPort();
  auto udp = std::make_shared<UDPTerminal>(port, _bufferSize);
  udp->SetOnReceive(FrameDelivery::DatagramHandler(
      _life, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
  if (!udp->ReceiveStart()) {
    Util::Log("ComServer: cannot bind the UDP port " + std::to_string(port));
    // The listener is already accepting, so it must be stopped before reporting failure; the
    // server opens with both sockets or with neither.
    listener->Stop();
    udp->Close();
    return false;
  }
  {
    // The members are filled only after both sockets work, so a failed Open leaves the previous
    // keys and null sockets in place.
    std::lock_guard lock(_mutex);
    _rsaPublicKey = std::move(publicKey);
    _rsaPrivateKey = std::move(privateKey);
    _rsaDecrypter = std::move(decrypter);
    _tcpListener = std::move(listener);
    _udpTerminal = std::move(udp);
  }
  // Set before the health timer starts, because OnHealthCheck returns at once while the server
  // isn't open.
  _isOpened = true;
  _healthTimer = std::make_unique<PeriodicTimer>(std::chrono::milliseconds(_healthIntervalMs), [life = _life, this] {
    FrameDelivery::Guarded(*life, [this] { OnHealthCheck(); });
  });
  _healthTimer->Start();
  return true;
}

void ComServer::Close() {
  if (!IsOpened()) return;
  // Stopped first so that no new health round begins while the connections are being taken down.
  if (_healthTimer) _healthTimer->Stop();
  std::vector<HallixPtr> nodes;
  std::unique_ptr<TCPListener> listener;
  std::shared_ptr<UDPTerminal> udp;
  {
    // Only copies and moves happen under the lock; the disconnects follow outside it, since
    // OnDisconnectedInternal takes the same lock and removes each node from the maps itself.
    std::lock_guard lock(_mutex);
    for (const auto& entry : _nodeTcpMap) nodes.push_back(entry.second);
    listener = std::move(_tcpListener);
    udp = std::move(_udpTerminal);
  }
  for (const HallixPtr& node : nodes)
    if (auto connection = node->Connection()) connection->Disconnect();
  if (listener) listener->Stop();
  if (udp) udp->Close();
  _isOpened = false;
}

// Beacons have their own start and stop, and Close leaves them alone, so both are ended here.
void ComServer::Dispose() {
  BeaconStop();
  Close();
}

// ---- beacons ----

void ComServer::AddBeaconList(const std::string& ip) {
  std::lock_guard lock(_mutex);
  _beaaconList.push_back(ip);
}

// Removes the first match only. AddBeaconList doesn't filter duplicates, so an address added twice
// gets two beacons per tick and is still listed after one removal.
void ComServer::RemoveBeaconList(const std::string& ip) {
  std::lock_guard lock(_mutex);
  for (auto it = _beaaconList.begin(); it != _beaaconList.end(); ++it) {
    if (*it == ip) {
      _beaaconList.erase(it);
      return;
    }
  }
}

// May be called before Open: the timer then ticks, but OnBeaconTimer sends nothing until the
// server is open. A second call while a sender exists changes nothing.
void ComServer::BeaconStart() {
  std::lock_guard lock(_mutex);
  if (_udpBeaconSender) return;
  _udpBeaconSender = std::make_shared<UDPSender>(_beaconPortNumber, kBeaconBufferSize);
  _beaconTimer = std::make_unique<PeriodicTimer>(std::chrono::milliseconds(_beaconIntervalMs), [life = _life, this] {
    FrameDelivery::Guarded(*life, [this] { OnBeaconTimer(); });
  });
  _beaconTimer->Start();
}

void ComServer::BeaconStop() {
  std::unique_ptr<PeriodicTimer> timer;
  std::shared_ptr<UDPSender> sender;
  {
    // Timer and sender are taken out under the lock but stopped outside it, because a tick in
    // progress takes _mutex in OnBeaconTimer. The timer goes first so that no later tick needs the
    // closed sender.
    std::lock_guard lock(_mutex);
    if (!_beaconTimer) return;
    timer = std::move(_beaconTimer);
    sender = std::move(_udpBeaconSender);
  }
  timer->Stop();
  if (sender) sender->Close();
}

// Builds one complete frame: the payload size as int16, the Beacon channel id, then the serialized
// text. An empty result means there is nothing to send, and both callers check for it.
std::vector<uint8_t> ComServer::CreateBeaconData() const {
  BeaconDataGenerateFunc create;
  {
    std::lock_guard lock(_mutex);
    create = _beaconDataCreate;
  }
  const std::string text = create ? create() : std::string();
  auto converter = DataSerializer::GetConverter<std::string>();
  if (!converter) return {};
  const int32_t n = converter.converter->GetDataSize(text);
  // The size is written as an int16 below, so a longer text must be refused before the cast could
  // cut it.
  if (n < 0 || n > SessionFrame::kMaxPayload) {
    Util::Log("BEACON - the beacon text is too long for a frame.");
    return {};
  }
  // The buffer is sized exactly: a text that serializes to 10 bytes gets 10 plus kHeaderSize.
  std::vector<uint8_t> datagram(static_cast<size_t>(n) + SessionFrame::kHeaderSize);
  BytePacker packer(datagram);
  packer.Write(static_cast<int16_t>(n));
  packer.Write(ToChannelId(PreservedChannelId::Beacon));
  if (!converter.converter->Serialize(packer, text)) return {};
  return datagram;
}

namespace {

void SendBeacon(const std::shared_ptr<UDPSender>& sender, const std::string& ip,
                const std::shared_ptr<const std::vector<uint8_t>>& datagram) {
  const std::span<const uint8_t> bytes(*datagram);
  // The completion handler does nothing but hold the datagram, which keeps the bytes alive until
  // the send is over. One buffer can therefore serve every address in the list.
  sender->Send(ip, static_cast<int>(datagram->size()), bytes, [datagram](std::error_code) {});
}

}  // namespace

void ComServer::OnBeaconTimer() {
  if (!IsOpened()) return;
  std::shared_ptr<UDPSender> sender;
  std::vector<std::string> list;
  {
    std::lock_guard lock(_mutex);
    sender = _udpBeaconSender;
    list = _beaaconList;
  }
  if (!sender) return;
  auto datagram = std::make_shared<const std::vector<uint8_t>>(CreateBeaconData());
  if (datagram->empty()) return;
  for (const std::string& ip : list) SendBeacon(sender, ip, datagram);
}

// Sends a single beacon at once, outside the timer and without the address being in the list. It
// needs the sender made by BeaconStart and does nothing without it.
void ComServer::SendConnectBeacon(const std::string& ip) {
  std::shared_ptr<UDPSender> sender;
  {
    std::lock_guard lock(_mutex);
    sender = _udpBeaconSender;
  }
  if (!sender) return;
  auto datagram = std::make_shared<const std::vector<uint8_t>>(CreateBeaconData());
  if (!datagram->empty()) SendBeacon(sender, ip, datagram);
}

// ---- connections ----

void ComServer::OnConnectedInternal(std::shared_ptr<TCPConnection> connection) {
  if (!connection) return;
  connection->SetSocketOption(SOL_SOCKET, SO_REUSEADDR, true);
  std::lock_guard lock(_mutex);
  auto node = std::make_shared<ComHallixNode>(connection);
  node->SetHealthLostCount(0);
  // The node is mapped before frames are attached, because OnTCPReceived drops frames from an
  // endpoint it can't find. Lookups normalize their argument, so TcpEndPoint has to be in
  // normalized form already.
  _nodeTcpMap[node->TcpEndPoint()] = node;
  FrameDelivery::Attach(
      *connection, _life, _arrayPool, [this](TCPConnection& ended) { OnDisconnectedInternal(ended); },
      [this](const IPEndPoint& from, int16_t channelId, std::span<const uint8_t> payload) {
        OnTCPReceived(from, channelId, payload);
      });
}

void ComServer::OnDisconnectedInternal(TCPConnection& connection) {
  HallixPtr node;
  {
    std::lock_guard lock(_mutex);
    auto found = _nodeTcpMap.find(connection.EndPoint().Normalized());
    // The same endpoint may already belong to a newer connection. Comparing the connection itself
    // keeps the late end of the old one from removing the new node.
    if (found == _nodeTcpMap.end() || found->second->Connection().get() != &connection) return;
    node = found->second;
    _nodeTcpMap.erase(found);
    if (auto name = node->UserName()) {
      auto user = _userNodeMap.find(*name);
      // Another node may have logged in under this name since, so the entry goes only if it still
      // points to this node.
      if (user != _userNodeMap.end() && user->second == node) _userNodeMap.erase(user);
    }
    if (auto udpEndPoint = node->UdpEndPoint()) {
      auto mapped = _nodeUdpMap.find(*udpEndPoint);
      if (mapped != _nodeUdpMap.end() && mapped->second == node) _nodeUdpMap.erase(mapped);
    }
    node->SetUdpEndPoint(std::nullopt);
    node->SetIsConnected(false);
    node->SetIsDisconnecting(false);
  }
  // Raised after the lock is released, so handlers may call the server. It comes for every node
  // removed here, including one that never got as far as OnConnected.
  OnDisconnected.Raise(std::static_pointer_cast<ComNode>(node));
}

bool ComServer::Disconnect(const NodePtr& node) {
  if (!node || node->IsDisconnecting()) return false;
  HallixPtr mapped = Mapped(node.get());
  if (!mapped) return false;
  // Set before the socket is closed, so a repeated call returns false until OnDisconnectedInternal
  // clears the flag.
  node->SetIsDisconnecting(true);
  if (auto connection = mapped->Connection()) connection->Disconnect();
  return true;
}

// ---- sending ----

std::future<bool> ComServer::ReadyFalse() { return SendTask::Ready(false); }

std::future<bool> ComServer::SendInternal(const NodePtr& node, int16_t channelId, const std::any& data) {
  if (!node) return ReadyFalse();
  // The node, the channel and the socket under one lock (see Mapped).
  const IPEndPoint tcpEndPoint = node->TcpEndPoint();
  HallixPtr mapped;
  std::shared_ptr<IDataChannel> channel;
  std::shared_ptr<UDPTerminal> udp;
  {
    std::lock_guard lock(_mutex);
    mapped = TcpNodeHeld(tcpEndPoint);
    if (mapped.get() != node.get()) return ReadyFalse();
    channel = _channels.FindHeld(channelId);
    // The socket is fetched only for unreliable channels, and the shared pointer keeps it alive if
    // Close runs during the send.
    if (channel && channel->Qos() == QosType::Unreliable) udp = _udpTerminal;
  }
  if (!channel) return ReadyFalse();
  // The server holds no RSA key of the client to encrypt with, so this is reported as a misuse of
  // the channel and not as a false result.
  if (channel->Encryption() == Encryption::Rsa)
    return SendTask::Failed(std::make_exception_ptr(InvalidOperationError(kNoRsaSend)));
  std::shared_ptr<const IEncrypter> encrypter;
  if (channel->Encryption() == Encryption::Aes) {
    encrypter = mapped->GetAesEncrypter();
    // An encrypted channel never goes out in the clear.
    if (!encrypter) return ReadyFalse();
  }
  const bool reliable = channel->Qos() == QosType::Reliable;
  std::optional<IPEndPoint> udpEndPoint;
  if (!reliable) {
    udpEndPoint = mapped->UdpEndPoint();
    // Without a known UDP endpoint the message counts as a lost datagram: the result is true
    // although nothing was sent. This is normal before the UDP notification has arrived.
    if (!udpEndPoint || !udp) return SendTask::Ready(true);
  }
  FrameBuffer frame;
  std::string error;
  if (!SessionFrame::Build(*channel, data, encrypter.get(), *_arrayPool, frame, error))
    return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
  if (reliable) return SendTask::OverTcp(mapped->Connection(), std::move(frame), _arrayPool);
  // The datagram goes to the port learned from the notification, not to a configured one.
  return SendTask::OverUdp(udp, mapped->Ip(), udpEndPoint->Port(), std::move(frame), _arrayPool);
}

// Without AES one frame is built and shared; with AES each member needs its own, since every node
// has its own key. For a group of three with one of them as the exception, that makes one frame or
// two, with two sends either way.
std::future<bool> ComServer::BroadcastInternal(const ComGroup& group, int16_t channelId, const std::any& data,
                                               const NodePtr& exception) {
  auto channel = FindChannel(channelId);
  if (!channel) return ReadyFalse();
  if (channel->Encryption() == Encryption::Rsa)
    return SendTask::Failed(std::make_exception_ptr(InvalidOperationError(kNoRsaSend)));
  const bool aes = channel->Encryption() == Encryption::Aes;
  std::shared_ptr<UDPTerminal> udp;
  {
    std::lock_guard lock(_mutex);
    udp = _udpTerminal;
  }
  std::shared_ptr<FrameBuffer> shared;
  std::string error;
  if (!aes) {
    FrameBuffer frame;
    if (!SessionFrame::Build(*channel, data, nullptr, *_arrayPool, frame, error))
      return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
    shared = std::make_shared<FrameBuffer>(std::move(frame));
  }
  std::vector<SendTask::Step> steps;
  for (const NodePtr& member : group) {
    // Members that can't be reached are skipped and don't fail the broadcast: null or unmapped
    // nodes, those without a UDP endpoint on an unreliable channel, and those without a key on an
    // AES channel.
    if (!member || member == exception) continue;
    HallixPtr mapped = Mapped(member.get());
    if (!mapped) continue;
    const bool reliable = channel->Qos() == QosType::Reliable;
    const auto udpEndPoint = mapped->UdpEndPoint();
    if (!reliable && (!udpEndPoint || !udp)) continue;
    std::shared_ptr<FrameBuffer> frame = shared;
    SendTask::Pool owner;  // null: the shared frame goes back after the last send
    if (aes) {
      auto encrypter = mapped->GetAesEncrypter();
      if (!encrypter) continue;
      FrameBuffer own;
      if (!SessionFrame::Build(*channel, data, encrypter.get(), *_arrayPool, own, error)) {
        for (auto& step : steps) step = nullptr;
        return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
      }
      frame = std::make_shared<FrameBuffer>(std::move(own));
      // A frame made for one member goes back to the pool with its own send, unlike the shared
      // one.
      owner = _arrayPool;
    }
    if (reliable)
      steps.push_back(SendTask::TcpStep(mapped->Connection(), frame, owner));
    else
      steps.push_back(SendTask::UdpStep(udp, mapped->Ip(), udpEndPoint->Port(), frame, owner));
  }
  auto pool = _arrayPool;
  // The shared frame is read by every step, so it is released only when the chain has finished.
  return SendTask::Chain(std::move(steps), [shared, pool] {
    if (shared) SessionFrame::Release(*pool, std::move(shared->bytes), shared->isRent);
  });
}

// ---- receiving ----

void ComServer::OnTCPReceived(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload) {
  // Both of these travel by UDP only, so they are ignored when they come over TCP.
  if (channelId == ToChannelId(PreservedChannelId::Beacon) || channelId == ToChannelId(PreservedChannelId::Health))
    return;
  std::shared_ptr<IDataChannel> channel;
  HallixPtr node;
  std::shared_ptr<const IDecrypter> decrypter;
  {
    std::lock_guard lock(_mutex);
    channel = _channels.FindHeld(channelId);
    if (!channel) return;
    node = TcpNodeHeld(endPoint);
    if (!node) return;
    if (channel->Encryption() == Encryption::Rsa) decrypter = _rsaDecrypter;
  }
  // A key exchange counts only once, after Login (see OnKeyExchange): drop
  // any other before the private-key work, so that a peer which never logs
  // in can't make the server decrypt frame after frame.
  if (channelId == ToChannelId(PreservedChannelId::KeyExchange) && (!node->UserName() || node->GetAesEncrypter()))
    return;
  if (channel->Encryption() == Encryption::Aes) decrypter = node->GetAesDecrypter();
  // Ciphertext is never decoded as plaintext.
  if (channel->Encryption() != Encryption::None && !decrypter) return;
  // The local shared pointer keeps the node alive while the handler works with the raw one, even
  // if the handler disconnects it.
  FrameDelivery::Dispatch(*channel, node.get(), payload, decrypter.get());
}

void ComServer::OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram) {
  const IPEndPoint source = endPoint.Normalized();
  SessionFrame::ForEachFrame(datagram, [&](int16_t channelId, std::span<const uint8_t> payload) {
    if (channelId == ToChannelId(PreservedChannelId::Beacon)) return true;
    // Handled ahead of the sender lookup, because this frame is what enters the source into
    // _nodeUdpMap in the first place.
    if (channelId == ToChannelId(PreservedChannelId::UdpNotify)) {
      FrameDelivery::Logged([&] { OnUdpNotify(source, payload); });
      return true;
    }
    // The channel, the key and the sender's node under one lock.
    std::shared_ptr<IDataChannel> channel;
    std::shared_ptr<const IDecrypter> rsa;
    HallixPtr node;
    bool aes = false;
    bool speedy = false;
    {
      std::lock_guard lock(_mutex);
      channel = _channels.FindHeld(channelId);
      if (!channel) return true;
      aes = channel->Encryption() == Encryption::Aes;
      // A Speedy channel skips the sender check and its handler gets a null node. AES rules this
      // out, since the key can only come from the sender's node.
      speedy = channel->CheckMode() == CheckMode::Speedy && !aes;
      if (channel->Encryption() == Encryption::Rsa) rsa = _rsaDecrypter;
      if (!speedy) {
        auto found = _nodeUdpMap.find(source);
        if (found != _nodeUdpMap.end()) node = found->second;
      }
    }
    FrameDelivery::Logged([&] {
      if (channel->Encryption() == Encryption::Rsa && !rsa) return;
      if (speedy) {
        FrameDelivery::Dispatch(*channel, nullptr, payload, rsa.get());
        return;
      }
      // On every other channel, a frame from a source that hasn't completed the UDP notification
      // is dropped.
      if (!node) return;
      std::shared_ptr<const IDecrypter> decrypter = rsa;
      if (aes) {
        decrypter = node->GetAesDecrypter();
        if (!decrypter) return;
      }
      FrameDelivery::Dispatch(*channel, node.get(), payload, decrypter.get());
    });
    // Every path returns true, so one frame that is dropped doesn't cost the remaining frames of
    // the datagram.
    return true;
  });
}

// Ties a datagram source to a logged-in node by the user name in the payload. The ack then
// returns, over TCP, the port the server saw.
void ComServer::OnUdpNotify(const IPEndPoint& source, std::span<const uint8_t> payload) {
  auto channel = FindChannel(ToChannelId(PreservedChannelId::UdpNotify));
  std::string name;
  {
    BytePacker packer(payload);
    std::any value;
    std::string error;
    if (!channel || !channel->FromStream(packer, nullptr, value, error)) return;
    const std::string* text = IDataChannel::ValueOf<std::string>(value);
    if (text == nullptr) return;
    name = *text;
  }
  HallixPtr node;
  {
    std::lock_guard lock(_mutex);
    auto user = _userNodeMap.find(name);
    if (user == _userNodeMap.end()) return;
    node = user->second;
    // Only the first notification counts. The client repeats it, so later copies end here without
    // another ack.
    if (node->UdpEndPoint()) return;
    // The datagram must come from the same address as the node's TCP connection, and the source
    // must not belong to another node yet.
    if (node->TcpEndPoint().Address() != source.Address()) return;
    if (_nodeUdpMap.count(source) != 0) return;
    node->SetUdpEndPoint(source);
    _nodeUdpMap[source] = node;
  }
  const int32_t port = source.Port();
  SendInternal(node, ToChannelId(PreservedChannelId::UdpNotifyAck), IDataChannel::Ref(port));
  const std::vector<uint8_t> key = GenerateTmpKey();
  // The first ping goes out at once instead of waiting for the timer. The key is stored before the
  // send so that a quick echo finds it.
  node->SetTmpKey(key);
  SendInternal(node, ToChannelId(PreservedChannelId::Health), IDataChannel::Ref(key));
}

void ComServer::OnLogin(ComNode* node, const std::string& name) {
  HallixPtr mapped = Mapped(node);
  if (!mapped) return;
  std::shared_ptr<RsaDecrypter> rsa;
  {
    std::lock_guard lock(_mutex);
    mapped->SetUserName(name);
    _userNodeMap[name] = mapped;
    rsa = _rsaDecrypter;
  }
  if (!rsa) return;
  // Derived from the decrypter itself, so the client encrypts with the key that matches the one
  // used in OnTCPReceived.
  const std::string keyText = rsa->ToPublicKeyXmlString();
  SendInternal(mapped, ToChannelId(PreservedChannelId::Login), IDataChannel::Ref(keyText));
}

void ComServer::OnKeyExchange(ComNode* node, const AesKeyPair& pair) {
  HallixPtr mapped = Mapped(node);
  // Once per connection, and only after Login: a second key would let a
  // peer re-key a session it has already proven.
  if (!mapped || !mapped->UserName() || mapped->GetAesEncrypter()) return;
  std::string error;
  auto aes = Aes::FromKeyPair(pair.Key, pair.IV, error);
  if (!aes) {
    Util::Log("ComServer: bad key exchange: " + error);
    return;
  }
  // Both directions are set before the ack leaves, since the client may send AES frames as soon as
  // it has read the ack.
  mapped->SetAesEncrypter(std::make_shared<AesEncrypter>(aes));
  mapped->SetAesDecrypter(std::make_shared<AesDecrypter>(aes));
  const int32_t ack = 0;
  SendInternal(mapped, ToChannelId(PreservedChannelId::KeyExchangeAck), IDataChannel::Ref(ack));
  // Set before the event so that handlers see a connected node and can send on AES channels right
  // away.
  mapped->SetIsConnected(true);
  OnConnected.Raise(std::static_pointer_cast<ComNode>(mapped));
}

// An echo that matches the last key resets the lost count. A wrong one clears the key, so nothing
// else counts as an answer until the next ping stores a new key.
void ComServer::OnEcho(ComNode* node, const std::vector<uint8_t>& echo) {
  if (node == nullptr) return;
  const auto key = node->TmpKey();
  if (key && DecrypteTmpKey(echo) == *key)
    node->SetHealthLostCount(0);
  else
    node->SetTmpKey(std::nullopt);
}

// ---- health ----

std::vector<uint8_t> ComServer::GenerateTmpKey() {
  std::vector<uint8_t> key(4);
  // If OpenSSL can't deliver random bytes, each byte is taken from the low eight bits of a
  // random_device value, for example 0x1234 gives 0x34.
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    std::random_device device;
    for (uint8_t& byte : key) byte = static_cast<uint8_t>(device());
  }
  return key;
}

// Every round gives each node a new key and counts one loss, which a matching echo sets back to 0.
// With a limit of 5, the sixth round without an answer disconnects. A node without a UDP endpoint
// is sent nothing but still counted, so a peer that never completes the notification is dropped as
// well.
void ComServer::OnHealthCheck() {
  if (!IsOpened()) return;
  std::vector<HallixPtr> nodes;
  {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _nodeTcpMap) nodes.push_back(entry.second);
  }
  std::vector<HallixPtr> lost;
  const int32_t limit = _maxHealthLostCount.load();
  for (const HallixPtr& node : nodes) {
    const std::vector<uint8_t> key = GenerateTmpKey();
    node->SetTmpKey(key);
    FrameDelivery::Logged([&] { SendInternal(node, ToChannelId(PreservedChannelId::Health), IDataChannel::Ref(key)); });
    if (node->IncrementHealthLostCount() > limit) lost.push_back(node);
  }
  // Disconnected only after the loop, so that every node gets its ping before any connection is
  // closed.
  for (const HallixPtr& node : lost) Disconnect(node);
}

}  // namespace lan
