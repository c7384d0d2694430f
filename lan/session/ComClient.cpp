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

constexpr std::chrono::milliseconds kUdpCheckInterval{100};

}  // namespace

ComClient::ComClient()
    : beaconAccept_([](const std::string& data) { return data == kDefaultBeaconText; }),
      validateRsaKey_([](const std::string&) { return true; }),
      arrayPool_(ArrayPool<uint8_t>::Create()) {
  RegisterReservedChannels();
}

ComClient::~ComClient() {
  ComClient::Dispose();
  life_->End();
}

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
  std::unique_ptr<UDPReceiver> closing;
  {
    std::lock_guard lock(mutex_);
    acceptBeacon_ = value;
    if (value && !udpBeaconReceiver_) {
      auto receiver = std::make_unique<UDPReceiver>(beaconPortNumber_, kBeaconBufferSize);
      receiver->SetOnReceive(FrameDelivery::DatagramHandler(
          life_, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
      if (!receiver->Start()) Util::Log("BEACON - cannot listen on port " + std::to_string(beaconPortNumber_));
      udpBeaconReceiver_ = std::move(receiver);
    } else if (!value) {
      closing = std::move(udpBeaconReceiver_);
    }
  }
  if (closing) closing->Close();
}

std::string ComClient::UserName() const {
  std::lock_guard lock(mutex_);
  return userName_;
}

void ComClient::SetUserName(std::string name) {
  std::lock_guard lock(mutex_);
  userName_ = std::move(name);
}

void ComClient::SetBeaconPortNumber(int32_t port) {
  if (!IsOpened()) beaconPortNumber_ = port;
}
void ComClient::SetListenPortNumber(int32_t port) {
  if (!IsOpened()) listenPortNumber_ = port;
}
void ComClient::SetSendPortNumber(int32_t port) {
  if (!IsOpened()) sendPortNumber_ = port;
}
void ComClient::SetBufferSize(int32_t size) {
  if (!IsOpened()) bufferSize_ = size;
}
void ComClient::SetHealthIntervalMs(int32_t milliseconds) {
  if (!IsOpened() && milliseconds > 0) healthIntervalMs_ = milliseconds;
}

void ComClient::SetBeaconAcceptFunction(BeaconAcceptFunc func) {
  std::lock_guard lock(mutex_);
  beaconAccept_ = std::move(func);
}

void ComClient::SetValidateRsaKeyFunction(ValidateRsaKeyFunc func) {
  std::lock_guard lock(mutex_);
  validateRsaKey_ = std::move(func);
}

void ComClient::AddChannel(std::shared_ptr<IDataChannel> channel) { channels_.Add(std::move(channel)); }

void ComClient::RemoveChannel(const IDataChannel& channel) { channels_.Remove(channel); }

std::shared_ptr<IDataChannel> ComClient::FindChannel(int16_t id) const { return channels_.Find(id); }

std::shared_ptr<ComHallixNode> ComClient::ServerNode() const {
  std::lock_guard lock(mutex_);
  return serverNode_;
}

bool ComClient::IsTcpConnected() const { return ServerNode() != nullptr; }

int32_t ComClient::LocalUdpPort() const {
  std::lock_guard lock(mutex_);
  return udpTerminal_ ? udpTerminal_->LocalPort() : 0;
}

int32_t ComClient::LocalBeaconPort() const {
  std::lock_guard lock(mutex_);
  return udpBeaconReceiver_ ? udpBeaconReceiver_->LocalPort() : 0;
}

// ---- lifecycle ----

bool ComClient::Open() {
  if (IsOpened()) return true;
  Global::CaptureSyncContext();
  auto udp = std::make_shared<UDPTerminal>(listenPortNumber_, bufferSize_);
  if (udp->LocalPort() == 0) {
    Util::Log("ComClient: cannot bind the UDP port " + std::to_string(listenPortNumber_));
    udp->Close();
    return false;
  }
  udp->SetOnReceive(FrameDelivery::DatagramHandler(
      life_, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
  auto connector = std::make_unique<TCPConnector>(sendPortNumber_);
  connector->SetConnectionBufferSize(bufferSize_);
  connector->SetConnectTimeOutMilliSec(connectTimeOutMilliSec_);
  connector->SetOnConnected([life = life_, this](const std::string& ip, std::shared_ptr<TCPConnection> connection) {
    const bool ran = life->Run([&] { FrameDelivery::Logged([&] { OnConnectedInternal(ip, connection); }); });
    if (!ran && connection) connection->Disconnect();
  });
  {
    std::lock_guard lock(mutex_);
    udpTerminal_ = std::move(udp);
    tcpConnector_ = std::move(connector);
    openContext_ = SynchronizationContext::Current();
  }
  isOpened_ = true;
  healthLostCount_ = 0;
  healthTimer_ = std::make_unique<PeriodicTimer>(std::chrono::milliseconds(healthIntervalMs_),
                                                 [life = life_, this] { life->Run([this] { HealthCheck(); }); });
  udpCheckTimer_ = std::make_unique<PeriodicTimer>(kUdpCheckInterval, [life = life_, this] {
    life->Run([this] {
      SynchronizationContext* context = nullptr;
      {
        std::lock_guard lock(mutex_);
        context = openContext_;
      }
      auto pass = [life = life_, this] { FrameDelivery::Guarded(*life, [this] { UdpCheck(); }); };
      if (context != nullptr)
        context->Post(std::move(pass));
      else
        pass();
    });
  });
  healthTimer_->Start();
  udpCheckTimer_->Start();
  return true;
}

void ComClient::Close() {
  if (!IsOpened()) return;
  if (healthTimer_) healthTimer_->Stop();
  if (udpCheckTimer_) udpCheckTimer_->Stop();
  SetAcceptBeacon(false);
  Disconnect();
  std::shared_ptr<UDPTerminal> udp;
  std::unique_ptr<TCPConnector> connector;
  {
    std::lock_guard lock(mutex_);
    udp = std::move(udpTerminal_);
    connector = std::move(tcpConnector_);
    openContext_ = nullptr;
  }
  if (udp) udp->Close();
  connector.reset();
  isConnecting_ = false;
  isOpened_ = false;
}

void ComClient::Dispose() {
  SetAcceptBeacon(false);
  Close();
}

// ---- connection ----

bool ComClient::Connect(const std::string& ip) {
  std::lock_guard lock(mutex_);
  if (isConnecting_ || serverNode_ || !tcpConnector_) return false;
  isConnecting_ = true;
  tcpConnector_->Connect(ip);
  return true;
}

void ComClient::ServerChoosed(const ServerDatas& data) {
  BeaconAcceptFunc accept;
  {
    std::lock_guard lock(mutex_);
    accept = beaconAccept_;
  }
  if (accept && accept(data.server_beaconDatas)) Connect(data.server_IP);
}

bool ComClient::Disconnect() {
  auto node = ServerNode();
  if (!node) return false;
  if (isDisconnecting_.exchange(true)) return false;
  if (auto connection = node->Connection()) connection->Disconnect();
  return true;
}

void ComClient::OnConnectedInternal(const std::string& ip, std::shared_ptr<TCPConnection> connection) {
  if (!connection) {
    isConnecting_ = false;
    OnConnectError.Raise(ip);
    return;
  }
  if (!IsOpened()) {
    isConnecting_ = false;
    connection->Disconnect();
    return;
  }
  connection->SetSocketOption(SOL_SOCKET, SO_REUSEADDR, true);
  auto node = std::make_shared<ComHallixNode>(connection);
  std::shared_ptr<UDPTerminal> udp;
  std::string name;
  {
    std::lock_guard lock(mutex_);
    serverNode_ = node;
    udp = udpTerminal_;
    name = userName_;
  }
  if (udp) udp->ReceiveStart();
  FrameDelivery::Attach(
      *connection, life_, arrayPool_, [this](TCPConnection& ended) { OnDisconnectedInternal(ended); },
      [this](const IPEndPoint& from, int16_t channelId, std::span<const uint8_t> payload) {
        OnTCPReceived(from, channelId, payload);
      });
  SendInternal(ToChannelId(PreservedChannelId::Login), IDataChannel::Ref(name));
  SendInternal(ToChannelId(PreservedChannelId::UdpNotify), IDataChannel::Ref(name));
  healthLostCount_ = 0;
  isConnecting_ = false;
}

void ComClient::OnDisconnectedInternal(TCPConnection& connection) {
  auto node = ServerNode();
  if (!node || node->Connection().get() != &connection) return;
  isConnected_ = false;
  OnDisconnected.Raise(std::static_pointer_cast<ComNode>(node));
  std::shared_ptr<UDPTerminal> udp;
  {
    std::lock_guard lock(mutex_);
    if (serverNode_ == node) serverNode_ = nullptr;
    udp = udpTerminal_;
  }
  node->SetUdpEndPoint(std::nullopt);
  if (udp) udp->ReceiveStop();
  isDisconnecting_ = false;
}

// ---- sending ----

std::future<bool> ComClient::ReadyFalse() { return SendTask::Ready(false); }

std::future<bool> ComClient::SendInternal(int16_t channelId, const std::any& data) {
  std::shared_ptr<ComHallixNode> node;
  std::shared_ptr<UDPTerminal> udp;
  std::shared_ptr<RsaEncrypter> rsa;
  {
    std::lock_guard lock(mutex_);
    node = serverNode_;
    udp = udpTerminal_;
    rsa = rsaEncrypter_;
  }
  if (!node) return ReadyFalse();
  auto channel = FindChannel(channelId);
  if (!channel) return ReadyFalse();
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
  if (!SessionFrame::Build(*channel, data, encrypter.get(), *arrayPool_, frame, error))
    return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
  if (channel->Qos() == QosType::Reliable) {
    auto connection = node->Connection();
    return SendTask::OverTcp(connection, std::move(frame), arrayPool_);
  }
  if (!udp) {
    SessionFrame::Release(*arrayPool_, std::move(frame.bytes), frame.isRent);
    return ReadyFalse();
  }
  return SendTask::OverUdp(udp, node->Ip(), sendPortNumber_, std::move(frame), arrayPool_);
}

// ---- receiving ----

void ComClient::OnTCPReceived(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload) {
  if (channelId == ToChannelId(PreservedChannelId::Beacon)) return;
  auto channel = FindChannel(channelId);
  if (!channel) return;
  if (channel->Encryption() == Encryption::Rsa)
    throw InvalidOperationError("Client cant receive data via RSA channel.");
  auto node = ServerNode();
  const bool aes = channel->Encryption() == Encryption::Aes;
  std::shared_ptr<AesDecrypter> decrypter = node ? node->GetAesDecrypter() : nullptr;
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
  SessionFrame::ForEachFrame(datagram, [&](int16_t channelId, std::span<const uint8_t> payload) {
    return OnUdpFrame(source, channelId, payload);
  });
}

bool ComClient::OnUdpFrame(const IPEndPoint& source, int16_t channelId, std::span<const uint8_t> payload) {
  if (channelId == ToChannelId(PreservedChannelId::Health)) {
    auto node = ServerNode();
    if (!node) return false;
    if (!node->UdpEndPoint() && node->TcpEndPoint().Address() == source.Address()) node->SetUdpEndPoint(source);
  }
  if (channelId == ToChannelId(PreservedChannelId::Beacon)) {
    FrameDelivery::Logged([&] { OnBeacon(source, payload); });
    return true;
  }
  auto channel = FindChannel(channelId);
  if (!channel) return true;
  FrameDelivery::Logged([&] {
    if (channel->Encryption() == Encryption::Rsa)
      throw InvalidOperationError("Client cant receive data via RSA channel.");
    auto node = ServerNode();
    const bool aes = channel->Encryption() == Encryption::Aes;
    std::shared_ptr<AesDecrypter> decrypter = node ? node->GetAesDecrypter() : nullptr;
    if (aes && !decrypter) return;
    if (channel->CheckMode() == CheckMode::Sequre) {
      if (!node) return;
      const auto udpEndPoint = node->UdpEndPoint();
      if (!udpEndPoint || udpEndPoint->Address() != source.Address()) return;
    }
    FrameDelivery::Dispatch(*channel, node.get(), payload, aes ? decrypter.get() : nullptr);
  });
  return true;
}

void ComClient::OnBeacon(const IPEndPoint& source, std::span<const uint8_t> payload) {
  if (!AcceptBeacon() || isConnecting_ || IsTcpConnected()) return;
  BytePacker packer(payload);
  std::string text;
  if (!DataSerializer::Deserialize(packer, text)) return;
  const std::string ip = source.AddressText();
  BeaconAcceptFunc accept;
  {
    std::lock_guard lock(mutex_);
    for (const ServerDatas& known : foundServers_)
      if (known.server_IP == ip) return;
    Util::Log("BEACON - New server found at " + ip);
    foundServers_.emplace_back(text, ip);
    accept = beaconAccept_;
  }
  newServerFound.Raise();
  if (accept && accept(text)) Connect(ip);
}

// ---- handshake and health ----

void ComClient::OnLoginAnswer(const std::string& publicKey) {
  ValidateRsaKeyFunc validate;
  {
    std::lock_guard lock(mutex_);
    validate = validateRsaKey_;
  }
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
    std::lock_guard lock(mutex_);
    rsaEncrypter_ = std::move(encrypter);
  }
  udpAck_ = false;
}

void ComClient::OnPing(const std::vector<uint8_t>& key) {
  healthLostCount_ = 0;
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
  isConnected_ = true;
  udpAck_ = true;
  OnConnected.Raise(std::static_pointer_cast<ComNode>(node));
}

AesKeyPair ComClient::GenerateAesKey() {
  std::string error;
  auto aes = Aes::Create(error);
  if (!aes) throw std::runtime_error("ComClient: no AES key: " + error);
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
  PeriodicTimer::After(std::chrono::milliseconds(healthIntervalMs_), [life = life_, this] {
    FrameDelivery::Guarded(*life, [this] {
      if (!IsTcpConnected()) return;
      if (++healthLostCount_ > maxHealthLostCount_.load()) Disconnect();
    });
  });
}

void ComClient::UdpCheck() {
  if (!IsOpened()) return;
  if (IsTcpConnected() && !udpAck_) {
    const std::string name = UserName();
    SendInternal(ToChannelId(PreservedChannelId::UdpNotify), IDataChannel::Ref(name));
  }
}

// ---- server list ----

std::vector<ServerDatas> ComClient::FoundServers() const {
  std::lock_guard lock(mutex_);
  return foundServers_;
}

bool ComClient::isServerInFoundList(const std::string& newIP) const {
  std::lock_guard lock(mutex_);
  for (const ServerDatas& known : foundServers_)
    if (known.server_IP == newIP) return true;
  return false;
}

void ComClient::RemoveServerFromList(const std::string& ip) {
  std::lock_guard lock(mutex_);
  for (auto it = foundServers_.rbegin(); it != foundServers_.rend(); ++it) {
    if (it->server_IP == ip) {
      foundServers_.erase(std::next(it).base());
      return;
    }
  }
}

void ComClient::SetServerName(const std::string& name, const std::string& ip, bool forceDisconnect) {
  bool stoppedAtNamed = false;
  {
    std::lock_guard lock(mutex_);
    for (ServerDatas& known : foundServers_) {
      if (known.server_IP != ip) continue;
      if (known.server_name && !known.server_name->empty()) {
        stoppedAtNamed = true;
        break;
      }
      known.server_name = name;
    }
  }
  if (forceDisconnect && !stoppedAtNamed) Disconnect();
}

void ComClient::ClearAllServersInList() {
  std::lock_guard lock(mutex_);
  foundServers_.clear();
}

}  // namespace lan
