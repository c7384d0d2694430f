#include "lan/session/ComTerminal.h"

#include <stdexcept>
#include <utility>

#include "lan/channels/Util.h"
#include "lan/session/FrameDelivery.h"
#include "lan/session/SendTask.h"
#include "lan/session/TerminalFrame.h"
#include "lan/transport/Global.h"

namespace lan {

ComTerminal::ComTerminal() : arrayPool_(ArrayPool<uint8_t>::Create()) {}

ComTerminal::~ComTerminal() {
  ComTerminal::Close();
  life_->End();
}

void ComTerminal::SetListenPortNumber(int32_t port) {
  if (!IsOpened()) listenPortNumber_ = port;
}
void ComTerminal::SetSendPortNumber(int32_t port) {
  if (!IsOpened()) sendPortNumber_ = port;
}
void ComTerminal::SetBufferSize(int32_t size) {
  if (!IsOpened()) bufferSize_ = size;
}

void ComTerminal::AddChannel(std::shared_ptr<IDataChannel> channel) {
  // A null channel is refused by the map.
  if (channel && channel->Qos() != QosType::Unreliable) throw std::invalid_argument("Qos type is not valid.");
  channels_.Add(std::move(channel));
}

void ComTerminal::RemoveChannel(const IDataChannel& channel) { channels_.Remove(channel); }

std::shared_ptr<IDataChannel> ComTerminal::FindChannel(int16_t id) const { return channels_.Find(id); }

void ComTerminal::AddAcceptList(const std::string& ip) {
  std::error_code error;
  const auto address = asio::ip::make_address(ip, error);
  if (error) throw std::invalid_argument("Not an IP address: " + ip);
  std::lock_guard lock(mutex_);
  if (nodeUdpMap_.count(ip) != 0) throw std::invalid_argument("The address is listed already: " + ip);
  const auto port = static_cast<uint16_t>(sendPortNumber_);
  nodeUdpMap_.emplace(ip, std::make_shared<ComNode>(IPEndPoint(address, port)));
}

void ComTerminal::RemoveAcceptList(const std::string& ip) {
  std::lock_guard lock(mutex_);
  nodeUdpMap_.erase(ip);
}

std::shared_ptr<ComNode> ComTerminal::AcceptListNode(const std::string& ip) const {
  std::lock_guard lock(mutex_);
  auto found = nodeUdpMap_.find(ip);
  return found == nodeUdpMap_.end() ? nullptr : found->second;
}

bool ComTerminal::Open() {
  if (IsOpened()) return true;
  Global::CaptureSyncContext();
  std::unique_ptr<UDPReceiver> receiver;
  if (listenPortNumber_ != 0) {
    receiver = std::make_unique<UDPReceiver>(listenPortNumber_, bufferSize_);
    receiver->SetOnReceive(FrameDelivery::DatagramHandler(
        life_, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
    if (!receiver->Start()) {
      Util::Log("ComTerminal: cannot bind the UDP port " + std::to_string(listenPortNumber_));
      receiver->Close();
      return false;
    }
  }
  std::shared_ptr<UDPSender> sender;
  if (sendPortNumber_ != 0) sender = std::make_shared<UDPSender>(sendPortNumber_, bufferSize_);
  {
    std::lock_guard lock(mutex_);
    udpReceiver_ = std::move(receiver);
    udpSender_ = std::move(sender);
  }
  isOpened_ = true;
  return true;
}

void ComTerminal::Close() {
  if (!IsOpened()) return;
  std::unique_ptr<UDPReceiver> receiver;
  std::shared_ptr<UDPSender> sender;
  {
    std::lock_guard lock(mutex_);
    receiver = std::move(udpReceiver_);
    sender = std::move(udpSender_);
  }
  if (receiver) receiver->Close();
  if (sender) sender->Close();
  isOpened_ = false;
}

int32_t ComTerminal::LocalListenPort() const {
  std::lock_guard lock(mutex_);
  return udpReceiver_ ? udpReceiver_->LocalPort() : 0;
}

std::future<bool> ComTerminal::SendAny(const ComNode& node, int16_t channelId, const std::any& data) {
  std::shared_ptr<UDPSender> sender;
  {
    std::lock_guard lock(mutex_);
    sender = udpSender_;
  }
  if (!sender) return SendTask::Ready(false);
  auto channel = FindChannel(channelId);
  if (!channel) return SendTask::Ready(false);
  FrameBuffer frame;
  std::string error;
  if (!TerminalFrame::Build(*channel, data, *arrayPool_, frame, error))
    return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
  return SendTask::OverUdp(sender, node.Ip(), std::move(frame), arrayPool_);
}

void ComTerminal::OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram) {
  const std::string source = endPoint.Normalized().AddressText();
  TerminalFrame::ForEachFrame(datagram, [&](int16_t channelId, std::span<const uint8_t> payload) {
    auto channel = FindChannel(channelId);
    if (!channel) return true;
    std::shared_ptr<ComNode> node;
    if (channel->CheckMode() == CheckMode::Sequre) {
      node = AcceptListNode(source);
      if (!node) return true;
    }
    FrameDelivery::Logged([&] { FrameDelivery::Dispatch(*channel, node.get(), payload, nullptr); });
    return true;
  });
}

}  // namespace lan
