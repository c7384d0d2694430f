/*
 * Implements a UDP peer whose sockets live from Open to Close. Open builds the receiver and sender
 * and publishes them under _mutex. A datagram then passes through the life-bound handler to
 * OnUDPReceived, which looks up a channel for each frame and dispatches the payload. Outgoing
 * values take the reverse path: SendAny picks up the sender, frames the value through its channel
 * and hands the buffer to SendTask. The accept list, the channel map and both socket pointers
 * share the one mutex.
 */
#include "lan/session/ComTerminal.h"

#include <stdexcept>
#include <utility>

#include "lan/channels/Util.h"
#include "lan/session/FrameDelivery.h"
#include "lan/session/SendTask.h"
#include "lan/session/TerminalFrame.h"
#include "lan/transport/Global.h"

namespace lan {

ComTerminal::ComTerminal() : _arrayPool(ArrayPool<uint8_t>::Create()) {}

// The receive handler captures this, so the sockets are closed and _life is ended before any
// member is destroyed.
ComTerminal::~ComTerminal() {
  ComTerminal::Close();
  _life->End();
}

void ComTerminal::SetListenPortNumber(int32_t port) {
  if (!IsOpened()) _listenPortNumber = port;
}
void ComTerminal::SetSendPortNumber(int32_t port) {
  if (!IsOpened()) _sendPortNumber = port;
}
void ComTerminal::SetBufferSize(int32_t size) {
  if (!IsOpened()) _bufferSize = size;
}

void ComTerminal::AddChannel(std::shared_ptr<IDataChannel> channel) {
  // A null channel is refused by the map.
  if (channel && channel->Qos() != QosType::Unreliable) throw std::invalid_argument("Qos type is not valid.");
  _channels.Add(std::move(channel));
}

void ComTerminal::RemoveChannel(const IDataChannel& channel) { _channels.Remove(channel); }

std::shared_ptr<IDataChannel> ComTerminal::FindChannel(int16_t id) const { return _channels.Find(id); }

void ComTerminal::AddAcceptList(const std::string& ip) {
  std::error_code error;
  const auto address = asio::ip::make_address(ip, error);
  if (error) throw std::invalid_argument("Not an IP address: " + ip);
  std::lock_guard lock(_mutex);
  // The check and the insert share one lock, so two calls with the same text cannot both pass.
  if (_nodeUdpMap.count(ip) != 0) throw std::invalid_argument("The address is listed already: " + ip);
  const auto port = static_cast<uint16_t>(_sendPortNumber);
  _nodeUdpMap.emplace(ip, std::make_shared<ComNode>(IPEndPoint(address, port)));
}

void ComTerminal::RemoveAcceptList(const std::string& ip) {
  std::lock_guard lock(_mutex);
  _nodeUdpMap.erase(ip);
}

std::shared_ptr<ComNode> ComTerminal::AcceptListNode(const std::string& ip) const {
  std::lock_guard lock(_mutex);
  auto found = _nodeUdpMap.find(ip);
  return found == _nodeUdpMap.end() ? nullptr : found->second;
}

bool ComTerminal::Open() {
  if (IsOpened()) return true;
  Global::CaptureSyncContext();
  // Stays local until Start succeeds, so a failed bind leaves the members untouched and the
  // terminal closed.
  std::unique_ptr<UDPReceiver> receiver;
  if (_listenPortNumber != 0) {
    receiver = std::make_unique<UDPReceiver>(_listenPortNumber, _bufferSize);
    receiver->SetOnReceive(FrameDelivery::DatagramHandler(
        _life, [this](const IPEndPoint& from, std::span<const uint8_t> datagram) { OnUDPReceived(from, datagram); }));
    if (!receiver->Start()) {
      Util::Log("ComTerminal: cannot bind the UDP port " + std::to_string(_listenPortNumber));
      receiver->Close();
      return false;
    }
  }
  std::shared_ptr<UDPSender> sender;
  if (_sendPortNumber != 0) sender = std::make_shared<UDPSender>(_sendPortNumber, _bufferSize);
  {
    std::lock_guard lock(_mutex);
    _udpReceiver = std::move(receiver);
    _udpSender = std::move(sender);
  }
  _isOpened = true;
  return true;
}

// Both sockets are moved out under the lock but closed outside it. From then on SendAny finds no
// sender and returns false, while a send that already copied the pointer keeps its sender alive.
// The flag drops last, so the setters stay blocked until both are closed.
void ComTerminal::Close() {
  if (!IsOpened()) return;
  std::unique_ptr<UDPReceiver> receiver;
  std::shared_ptr<UDPSender> sender;
  {
    std::lock_guard lock(_mutex);
    receiver = std::move(_udpReceiver);
    sender = std::move(_udpSender);
  }
  if (receiver) receiver->Close();
  if (sender) sender->Close();
  _isOpened = false;
}

int32_t ComTerminal::LocalListenPort() const {
  std::lock_guard lock(_mutex);
  return _udpReceiver ? _udpReceiver->LocalPort() : 0;
}

std::future<bool> ComTerminal::SendAny(const ComNode& node, int16_t channelId, const std::any& data) {
  std::shared_ptr<UDPSender> sender;
  {
    // The lock must end before FindChannel, which takes the same non-recursive mutex through the
    // channel map.
    std::lock_guard lock(_mutex);
    sender = _udpSender;
  }
  if (!sender) return SendTask::Ready(false);
  auto channel = FindChannel(channelId);
  if (!channel) return SendTask::Ready(false);
  FrameBuffer frame;
  std::string error;
  if (!TerminalFrame::Build(*channel, data, *_arrayPool, frame, error))
    return SendTask::Failed(std::make_exception_ptr(std::runtime_error(error)));
  // Only the node's IP is passed on; the port in its end point plays no part here.
  return SendTask::OverUdp(sender, node.Ip(), std::move(frame), _arrayPool);
}

void ComTerminal::OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram) {
  const std::string source = endPoint.Normalized().AddressText();
  TerminalFrame::ForEachFrame(datagram, [&](int16_t channelId, std::span<const uint8_t> payload) {
    auto channel = FindChannel(channelId);
    if (!channel) return true;
    std::shared_ptr<ComNode> node;
    // On other channels node stays null, so their handlers must not expect a sender node. On this
    // one the local shared_ptr keeps the node alive through the dispatch, even if RemoveAcceptList
    // runs meanwhile.
    if (channel->CheckMode() == CheckMode::Sequre) {
      node = AcceptListNode(source);
      if (!node) return true;
    }
    FrameDelivery::Logged([&] { FrameDelivery::Dispatch(*channel, node.get(), payload, nullptr); });
    return true;
  });
}

}  // namespace lan
