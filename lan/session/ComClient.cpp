/*
 * Runs the client side of a LAN session: it finds servers by UDP beacon, connects over TCP and
 * exchanges channel frames over both. After Open and Connect, OnConnectedInternal sends Login and
 * UdpNotify; the login answer brings the server's RSA key, UdpNotifyAck makes the client send an
 * AES key under it, and KeyExchangeAck completes the handshake and raises OnConnected. _mutex
 * guards the node, sockets, channels and server list; events and user callbacks run outside it.
 * Socket and timer callbacks reach this object through _life.
 */
#include "lan/session/ComClient.h"

#include <stdexcept>
#include <utility>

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

// UdpNotify travels over UDP and may get lost, so UdpCheck repeats it at this pace until the
// handshake is complete.
constexpr std::chrono::milliseconds kUdpCheckInterval{100};

}  // namespace

// The default beacon test wants the exact default text, and the default key test accepts every
// key; both can be replaced. Registering the reserved channels here takes their ids first, so a
// later AddChannel with one of them throws.
ComClient::ComClient()
    : _beaconAccept([](const std::string& data) { return data == kDefaultBeaconText; }),
      _validateRsaKey([](const std::string&) { return true; }),
      _arrayPool(ArrayPool<uint8_t>::Create()) {
  RegisterReservedChannels();
}

ComClient::~ComClient() {
  ComClient::Dispose();
  _life->End();
}

// Unreliable channels are sent over UDP and Reliable ones over TCP. Those with an empty handler
// are only sent by the client. KeyExchange is the one RSA channel here, because it carries the AES
// key before both sides share one.
void ComClient::RegisterReservedChannels() {
  const auto sequre = CheckMode::Sequre;
  const auto none = Compression::None;
  AddChannel(DataChannel<std::string>::Create(
      ToChannelId(PreservedChannelId::Login), QosType::Reliable, none, Encryption::None,
      [this](ComNode*, const std::string& key) { OnLoginAnswer(key); }, sequre));
  AddChannel(DataChannel<std::vector<uint8_t>>::Create(
      ToChannelId(PreservedChannelId::Health), QosType::Unreliable, none, Encryption::None,
      [this](ComNode*, const std::vector<uint8_t>& key) { OnPing(key); }, sequre));
  AddChannel(DataChannel<std::string>::Create(ToChannelId(PreservedChannelId::UdpNotify), QosType::Unreliable, none,
                                              Encryption::None, {}, sequre));
  AddChannel(DataChannel<int32_t>::Create(
      ToChannelId(PreservedChannelId::UdpNotifyAck), QosType::Reliable, none, Encryption::None,
      [this](ComNode*, const int32_t&) { OnUdpNotifyAck(); }, sequre));
  AddChannel(DataChannel<AesKeyPair>::Create(ToChannelId(PreservedChannelId::KeyExchange), QosType::Reliable, none,
                                             Encryption::Rsa, {}, sequre));
  AddChannel(DataChannel<int32_t>::Create(
      ToChannelId(PreservedChannelId::KeyExchangeAck), QosType::Reliable, none, Encryption::None,
      [this](ComNode*, const int32_t&) { OnKeyExchangeAck(); }, sequre));
}

// ---- configuration ----

void ComClient::SetAcceptBeacon(bool value) {
  // Filled under the lock but closed after it: the receive handler locks _mutex too, so a close
  // that waits for the handler would deadlock inside.
  std::unique_ptr<UDPReceiver> closing;
  {
    std::lock_guard lock(_mutex);
    _acceptBeacon = value;
    // A receiver that already exists is kept, so setting true twice doesn't bind the port again.
    if (value && !_udpBeaconReceiver) {
      auto receiver = std::make_unique<UDPReceiver>(_beaconPortNumber, kBeaconBufferSize);
      receiver->SetOnReceive(FrameDelivery::DatagramHandler(
          _life, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
      if (!receiver->Start()) Util::Log("BEACON - cannot listen on port " + std::to_string(_beaconPortNumber));
      _udpBeaconReceiver = std::move(receiver);
    } else if (!value) {
      closing = std::move(_udpBeaconReceiver);
    }
  }
  if (closing) closing->Close();
}

std::string ComClient::UserName() const {
  std::lock_guard lock(_mutex);
  return _userName;
}

void ComClient::SetUserName(std::string name) {
  std::lock_guard lock(_mutex);
  _userName = std::move(name);
}

// Like the port, buffer and interval setters below, this is silently ignored while the session is
// open. The beacon port is read when SetAcceptBeacon creates a receiver, so a change doesn't reach
// one that already runs.
void ComClient::SetBeaconPortNumber(int32_t port) {
  if (!IsOpened()) _beaconPortNumber = port;
}
void ComClient::SetListenPortNumber(int32_t port) {
  if (!IsOpened()) _listenPortNumber = port;
}
void ComClient::SetSendPortNumber(int32_t port) {
  if (!IsOpened()) _sendPortNumber = port;
}
void ComClient::SetBufferSize(int32_t size) {
  if (!IsOpened()) _bufferSize = size;
}
void ComClient::SetHealthIntervalMs(int32_t milliseconds) {
  if (!IsOpened() && milliseconds > 0) _healthIntervalMs = milliseconds;
}

void ComClient::SetBeaconAcceptFunction(BeaconAcceptFunc func) {
  std::lock_guard lock(_mutex);
  _beaconAccept = std::move(func);
}

void ComClient::SetValidateRsaKeyFunction(ValidateRsaKeyFunc func) {
  std::lock_guard lock(_mutex);
  _validateRsaKey = std::move(func);
}

// Locks _mutex inside the map, so it mustn't be called with that mutex held. A null channel or a
// taken id throws.
void ComClient::AddChannel(std::shared_ptr<IDataChannel> channel) { _channels.Add(std::move(channel)); }

void ComClient::RemoveChannel(const IDataChannel& channel) { _channels.Remove(channel); }

std::shared_ptr<ComHallixNode> ComClient::ServerNode() const {
  std::lock_guard lock(_mutex);
  return _serverNode;
}

// True from the moment the TCP link has a node, which is before the handshake is done;
// _isConnected turns true only with the key exchange answer.
bool ComClient::IsTcpConnected() const { return ServerNode() != nullptr; }

int32_t ComClient::LocalUdpPort() const {
  std::lock_guard lock(_mutex);
  return _udpTerminal ? _udpTerminal->LocalPort() : 0;
}

int32_t ComClient::LocalBeaconPort() const {
  std::lock_guard lock(_mutex);
  return _udpBeaconReceiver ? _udpBeaconReceiver->LocalPort() : 0;
}

// ---- lifecycle ----

bool ComClient::Open() {
  if (IsOpened()) return true;
  Global::CaptureSyncContext();
  auto udp = std::make_shared<UDPTerminal>(_listenPortNumber, _bufferSize);
  // Port 0 means that the bind failed. Nothing has been stored yet, so the session stays closed
  // and Open can be tried again.
  if (udp->LocalPort() == 0) {
    Util::Log("ComClient: cannot bind the UDP port " + std::to_string(_listenPortNumber));
    udp->Close();
    return false;
  }
  udp->SetOnReceive(FrameDelivery::DatagramHandler(
      _life, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
  auto connector = std::make_unique<TCPConnector>(_sendPortNumber);
  connector->SetConnectionBufferSize(_bufferSize);
  connector->SetConnectTimeOutMilliSec(_connectTimeOutMilliSec);
  connector->SetOnConnected([life = _life, this](const std::string& ip, std::shared_ptr<TCPConnection> connection) {
    const bool ran = life->Run([&] { FrameDelivery::Logged([&] { OnConnectedInternal(ip, connection); }); });
    // If the callback didn't run, no node takes over the new connection, so it is closed here.
    if (!ran && connection) connection->Disconnect();
  });
  {
    std::lock_guard lock(_mutex);
    _udpTerminal = std::move(udp);
    _tcpConnector = std::move(connector);
    // UdpCheck is later posted to the context that is current here, so the thread that calls Open
    // decides where it runs.
    _openContext = SynchronizationContext::Current();
  }
  // Must be set before the timers start, because HealthCheck and UdpCheck do nothing while the
  // session isn't open.
  _isOpened = true;
  _healthLostCount = 0;
  _healthTimer = std::make_unique<PeriodicTimer>(std::chrono::milliseconds(_healthIntervalMs),
                                                 [life = _life, this] { life->Run([this] { HealthCheck(); }); });
  _udpCheckTimer = std::make_unique<PeriodicTimer>(kUdpCheckInterval, [life = _life, this] {
    life->Run([this] {
      SynchronizationContext* context = nullptr;
      {
        // Read under the lock because Close sets it to null. Without a context the check runs
        // directly on the timer's side.
        std::lock_guard lock(_mutex);
        context = _openContext;
      }
      auto pass = [life = _life, this] { FrameDelivery::Guarded(*life, [this] { UdpCheck(); }); };
      if (context != nullptr)
        context->Post(std::move(pass));
      else
        pass();
    });
  });
  _healthTimer->Start();
  _udpCheckTimer->Start();
  return true;
}

void ComClient::Close() {
  if (!IsOpened()) return;
  // The timers stop first so that they start no new checks while the connection and the sockets
  // are taken down.
  if (_healthTimer) _healthTimer->Stop();
  if (_udpCheckTimer) _udpCheckTimer->Stop();
  SetAcceptBeacon(false);
  Disconnect();
  std::shared_ptr<UDPTerminal> udp;
  std::unique_ptr<TCPConnector> connector;
  {
    // The members are emptied under the lock, so Connect and SendInternal find nothing to use from
    // here on; the closing itself waits until the lock is released.
    std::lock_guard lock(_mutex);
    udp = std::move(_udpTerminal);
    connector = std::move(_tcpConnector);
    _openContext = nullptr;
  }
  if (udp) udp->Close();
  connector.reset();
  // A connection attempt cut off by the reset may never report back, and a flag left true would
  // block every later Connect.
  _isConnecting = false;
  _isOpened = false;
}

void ComClient::Dispose() {
  // Needed besides Close, which returns at once for a session that isn't open, while the beacon
  // receiver can run without Open.
  SetAcceptBeacon(false);
  Close();
}

// ---- connection ----

bool ComClient::Connect(const std::string& ip) {
  // The checks and the flag share one lock, so only one attempt runs at a time. True means only
  // that an attempt has begun; its outcome arrives in OnConnectedInternal, which locks _mutex
  // itself and so mustn't be run from inside this call.
  std::lock_guard lock(_mutex);
  if (_isConnecting || _serverNode || !_tcpConnector) return false;
  _isConnecting = true;
  _tcpConnector->Connect(ip);
  return true;
}

void ComClient::ServerChoosed(const ServerDatas& data) {
  // Copied so that user code runs without the lock and may call back into the client.
  BeaconAcceptFunc accept;
  {
    std::lock_guard lock(_mutex);
    accept = _beaconAccept;
  }
  if (accept && accept(data.server_beaconDatas)) Connect(data.server_IP);
}

bool ComClient::Disconnect() {
  auto node = ServerNode();
  if (!node) return false;
  // The exchange lets only the first caller close the connection. The node stays in place until
  // OnDisconnectedInternal removes it and clears the flag.
  if (_isDisconnecting.exchange(true)) return false;
  if (auto connection = node->Connection()) connection->Disconnect();
  return true;
}

void ComClient::OnConnectedInternal(const std::string& ip, std::shared_ptr<TCPConnection> connection) {
  // A null connection is how a failed attempt is reported.
  if (!connection) {
    _isConnecting = false;
    OnConnectError.Raise(ip);
    return;
  }
  // The session was closed while the attempt was running, so the late connection is dropped.
  if (!IsOpened()) {
    _isConnecting = false;
    connection->Disconnect();
    return;
  }
  connection->SetSocketOption(SOL_SOCKET, SO_REUSEADDR, true);
  auto node = std::make_shared<ComHallixNode>(connection);
  std::shared_ptr<UDPTerminal> udp;
  std::string name;
  {
    std::lock_guard lock(_mutex);
    // The node must be in place before frames are received or sent: SendInternal gives false
    // without one, and checked channels drop their frames.
    _serverNode = node;
    udp = _udpTerminal;
    name = _userName;
  }
  if (udp) udp->ReceiveStart();
  FrameDelivery::Attach(
      *connection, _life, _arrayPool, [this](TCPConnection& ended) { OnDisconnectedInternal(ended); },
      [this](const IPEndPoint& from, int16_t channelId, std::span<const uint8_t> payload) {
        OnTCPReceived(from, channelId, payload);
      });
  // Passing a reference to the local name is enough, since SendInternal builds the frame before it
  // returns.
  SendInternal(ToChannelId(PreservedChannelId::Login), IDataChannel::Ref(name));
  SendInternal(ToChannelId(PreservedChannelId::UdpNotify), IDataChannel::Ref(name));
  _healthLostCount = 0;
  _isConnecting = false;
}

void ComClient::OnDisconnectedInternal(TCPConnection& connection) {
  auto node = ServerNode();
  // Compares the connection itself, so the late end of an earlier connection can't tear down the
  // current one.
  if (!node || node->Connection().get() != &connection) return;
  _isConnected = false;
  // Raised while _serverNode is still set, so handlers can still query the node that is going
  // away.
  OnDisconnected.Raise(std::static_pointer_cast<ComNode>(node));
  std::shared_ptr<UDPTerminal> udp;
  {
    std::lock_guard lock(_mutex);
    // Checked again because no lock was held while the handlers ran.
    if (_serverNode == node) _serverNode = nullptr;
    udp = _udpTerminal;
  }
  node->SetUdpEndPoint(std::nullopt);
  if (udp) udp->ReceiveStop();
  _isDisconnecting = false;
}

// ---- sending ----

std::future<bool> ComClient::ReadyFalse() { return SendTask::Ready(false); }

// Gives a ready false when there is no server, channel, key or UDP socket, and a failed future
// when the frame can't be built. State is copied under the lock; encryption and sending happen
// outside it.
std::future<bool> ComClient::SendInternal(int16_t channelId, const std::any& data) {
  // The node, the channel and what the channel needs under one lock.
  std::shared_ptr<ComHallixNode> node;
  std::shared_ptr<IDataChannel> channel;
  std::shared_ptr<UDPTerminal> udp;
  std::shared_ptr<RsaEncrypter> rsa;
  {
    std::lock_guard lock(_mutex);
    node = _serverNode;
    if (!node) return ReadyFalse();
    channel = _channels.FindHeld(channelId);
    if (!channel) return ReadyFalse();
    if (channel->Qos() == QosType::Unreliable) udp = _udpTerminal;
    if (channel->Encryption() == Encryption::Rsa) rsa = _rsaEncrypter;
  }
  std::shared_ptr<const IEncrypter> encrypter;
  switch (channel->Encryption()) {
    case Encryption::Rsa:
      encrypter = rsa;
      break;
    case Encryption::Aes:
      encrypter = node->GetAesEncrypter();
      break;
    case Encryption::None:
      break;
  }
  // An encrypted channel never goes out in the clear.
  if (channel->Encryption() != Encryption::None && !encrypter) return ReadyFalse();
  FrameBuffer frame;
  std::string error;
  if (!SessionFrame::Build(*channel, data, encrypter.get(), *_arrayPool, frame, error))
    return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
  if (channel->Qos() == QosType::Reliable) {
    auto connection = node->Connection();
    return SendTask::OverTcp(connection, std::move(frame), _arrayPool);
  }
  if (!udp) {
    // No send task takes over the frame on this path, so its buffer must be given back here.
    SessionFrame::Release(*_arrayPool, std::move(frame.bytes), frame.isRent);
    return ReadyFalse();
  }
  // The target is the server's address with the configured send port, not the port from which its
  // Health frames come.
  return SendTask::OverUdp(udp, node->Ip(), _sendPortNumber, std::move(frame), _arrayPool);
}

// ---- receiving ----

void ComClient::OnTCPReceived(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload) {
  // Beacons count only when they arrive over UDP.
  if (channelId == ToChannelId(PreservedChannelId::Beacon)) return;
  std::shared_ptr<IDataChannel> channel;
  std::shared_ptr<ComHallixNode> node;
  {
    std::lock_guard lock(_mutex);
    channel = _channels.FindHeld(channelId);
    if (!channel) return;
    node = _serverNode;
  }
  // The client holds only the server's public key, which encrypts but can't decrypt.
  if (channel->Encryption() == Encryption::Rsa)
    throw InvalidOperationError("Client cant receive data via RSA channel.");
  const bool aes = channel->Encryption() == Encryption::Aes;
  // Only an AES channel asks for the key.
  std::shared_ptr<AesDecrypter> decrypter = aes && node ? node->GetAesDecrypter() : nullptr;
  // AES frames with a key and frames of Sequre channels must come from the exact TCP end point of
  // the server, port included. Of the rest, AES frames without a key are dropped and plain ones
  // are delivered with a null node.
  if ((aes && decrypter) || channel->CheckMode() == CheckMode::Sequre) {
    if (!node || node->TcpEndPoint() != endPoint.Normalized()) return;
    // Ciphertext is never decoded as plaintext: no key yet, no frame.
    if (aes && !decrypter) return;
    FrameDelivery::Dispatch(*channel, node.get(), payload, aes ? decrypter.get() : nullptr);
    return;
  }
  if (aes) return;
  FrameDelivery::Dispatch(*channel, nullptr, payload, nullptr);
}

void ComClient::OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram) {
  const IPEndPoint source = endPoint.Normalized();
  // One datagram may hold several frames, and each is handled on its own.
  SessionFrame::ForEachFrame(datagram, [&](int16_t channelId, std::span<const uint8_t> payload) {
    return OnUdpFrame(source, channelId, payload);
  });
}

bool ComClient::OnUdpFrame(const IPEndPoint& source, int16_t channelId, std::span<const uint8_t> payload) {
  if (channelId == ToChannelId(PreservedChannelId::Health)) {
    auto node = ServerNode();
    if (!node) return false;
    // The first Health frame from the server's IP fixes its UDP end point. This happens before the
    // Sequre check below, so that same frame already passes; later frames don't replace the end
    // point until a disconnect clears it.
    if (!node->UdpEndPoint() && node->TcpEndPoint().Address() == source.Address()) node->SetUdpEndPoint(source);
  }
  if (channelId == ToChannelId(PreservedChannelId::Beacon)) {
    // Handled before the channel lookup, so beacons need no registered channel.
    FrameDelivery::Logged([&] { OnBeacon(source, payload); });
    return true;
  }
  std::shared_ptr<IDataChannel> channel;
  std::shared_ptr<ComHallixNode> node;
  {
    std::lock_guard lock(_mutex);
    channel = _channels.FindHeld(channelId);
    if (!channel) return true;
    node = _serverNode;
  }
  FrameDelivery::Logged([&] {
    if (channel->Encryption() == Encryption::Rsa)
      throw InvalidOperationError("Client cant receive data via RSA channel.");
    const bool aes = channel->Encryption() == Encryption::Aes;
    std::shared_ptr<AesDecrypter> decrypter = aes && node ? node->GetAesDecrypter() : nullptr;
    if (aes && !decrypter) return;
    if (channel->CheckMode() == CheckMode::Sequre) {
      if (!node) return;
      const auto udpEndPoint = node->UdpEndPoint();
      // Only the address is compared here, whereas the TCP path compares the port as well.
      if (!udpEndPoint || udpEndPoint->Address() != source.Address()) return;
    }
    FrameDelivery::Dispatch(*channel, node.get(), payload, aes ? decrypter.get() : nullptr);
  });
  return true;
}

void ComClient::OnBeacon(const IPEndPoint& source, std::span<const uint8_t> payload) {
  if (!AcceptBeacon() || _isConnecting || IsTcpConnected()) return;
  BytePacker packer(payload);
  std::string text;
  if (!DataSerializer::Deserialize(packer, text)) return;
  const std::string ip = source.AddressText();
  BeaconAcceptFunc accept;
  {
    std::lock_guard lock(_mutex);
    // Each IP is listed once, so the event and the accept function run only for its first beacon.
    // Removing it from the list lets it be found anew.
    for (const ServerDatas& known : _foundServers)
      if (known.server_IP == ip) return;
    Util::Log("BEACON - New server found at " + ip);
    _foundServers.emplace_back(text, ip);
    accept = _beaconAccept;
  }
  newServerFound.Raise();
  if (accept && accept(text)) Connect(ip);
}

// ---- handshake and health ----

void ComClient::OnLoginAnswer(const std::string& publicKey) {
  ValidateRsaKeyFunc validate;
  {
    std::lock_guard lock(_mutex);
    validate = _validateRsaKey;
  }
  // An empty function skips the check; a refused key ends the connection.
  if (validate && !validate(publicKey)) {
    Disconnect();
    return;
  }
  auto encrypter = std::make_shared<RsaEncrypter>();
  std::string error;
  if (!encrypter->FromPublicKeyXmlString(publicKey, error)) {
    // A key that can't be imported can't carry the AES key either.
    Util::Log("ComClient: the server's key is unusable: " + error);
    Disconnect();
    return;
  }
  {
    std::lock_guard lock(_mutex);
    // From now on KeyExchange can be sent; before this, SendInternal answers false for it.
    _rsaEncrypter = std::move(encrypter);
  }
  _udpAck = false;
}

void ComClient::OnPing(const std::vector<uint8_t>& key) {
  // Each ping restarts the count that HealthCheck raises.
  _healthLostCount = 0;
  const std::vector<uint8_t> echo = EncrypteTmpKey(key);
  SendInternal(ToChannelId(PreservedChannelId::Health), IDataChannel::Ref(echo));
}

void ComClient::OnUdpNotifyAck() {
  const AesKeyPair pair = GenerateAesKey();
  SendInternal(ToChannelId(PreservedChannelId::KeyExchange), IDataChannel::Ref(pair));
}

void ComClient::OnKeyExchangeAck() {
  auto node = ServerNode();
  if (!node) return;
  // Both flags are set before the event, so handlers see a finished connection; _udpAck also ends
  // the repeated UdpNotify.
  _isConnected = true;
  _udpAck = true;
  OnConnected.Raise(std::static_pointer_cast<ComNode>(node));
}

AesKeyPair ComClient::GenerateAesKey() {
  std::string error;
  auto aes = Aes::Create(error);
  if (!aes) throw std::runtime_error("ComClient: no AES key: " + error);
  // Both directions share one key, and they are installed before the pair is sent, so an AES frame
  // that follows the server's receipt can be decoded.
  if (auto node = ServerNode()) {
    node->SetAesEncrypter(std::make_shared<AesEncrypter>(aes));
    node->SetAesDecrypter(std::make_shared<AesDecrypter>(aes));
  }
  AesKeyPair pair;
  pair.Key.assign(aes->Key().begin(), aes->Key().end());
  pair.IV.assign(aes->IV().begin(), aes->IV().end());
  return pair;
}

void ComClient::HealthCheck() {
  if (!IsOpened()) return;
  // The count goes up one interval after the tick, which leaves time for a ping to reset it. With
  // a maximum of 3, the fourth count in a row without a ping disconnects.
  PeriodicTimer::After(std::chrono::milliseconds(_healthIntervalMs), [life = _life, this] {
    FrameDelivery::Guarded(*life, [this] {
      if (!IsTcpConnected()) return;
      if (++_healthLostCount > _maxHealthLostCount.load()) Disconnect();
    });
  });
}

void ComClient::UdpCheck() {
  // A posted check may run after Close, so the state is tested again here.
  if (!IsOpened()) return;
  if (IsTcpConnected() && !_udpAck) {
    const std::string name = UserName();
    SendInternal(ToChannelId(PreservedChannelId::UdpNotify), IDataChannel::Ref(name));
  }
}

// ---- server list ----

std::vector<ServerDatas> ComClient::FoundServers() const {
  std::lock_guard lock(_mutex);
  return _foundServers;
}

bool ComClient::isServerInFoundList(const std::string& newIP) const {
  std::lock_guard lock(_mutex);
  for (const ServerDatas& known : _foundServers)
    if (known.server_IP == newIP) return true;
  return false;
}

void ComClient::RemoveServerFromList(const std::string& ip) {
  std::lock_guard lock(_mutex);
  for (auto it = _foundServers.rbegin(); it != _foundServers.rend(); ++it) {
    if (it->server_IP == ip) {
      // A reverse iterator's base is one element further on, so the next one's base points at the
      // match itself. Erasing invalidates the iterators, hence the immediate return. The last
      // match is the one removed.
      _foundServers.erase(std::next(it).base());
      return;
    }
  }
}

void ComClient::SetServerName(const std::string& name, const std::string& ip, bool forceDisconnect) {
  bool stoppedAtNamed = false;
  {
    std::lock_guard lock(_mutex);
    for (ServerDatas& known : _foundServers) {
      if (known.server_IP != ip) continue;
      // A name once set is never overwritten: an entry that has one ends the search and also
      // cancels the forced disconnect.
      if (known.server_name && !known.server_name->empty()) {
        stoppedAtNamed = true;
        break;
      }
      known.server_name = name;
    }
  }
  // Runs after the lock is released, because Disconnect locks _mutex again. It also happens when
  // no entry has this IP.
  if (forceDisconnect && !stoppedAtNamed) Disconnect();
}

void ComClient::ClearAllServersInList() {
  std::lock_guard lock(_mutex);
  _foundServers.clear();
}

}  // namespace lan
