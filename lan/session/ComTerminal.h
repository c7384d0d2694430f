#pragma once
// The connectionless member of the LAN library: a UDP-only peer without
// handshake, health check, encryption or server list. It sends terminal
// frames to a node's address at one fixed port and accepts frames from any
// address on Speedy channels, or only from the addresses on its accept list
// on Sequre channels.
//
// Threads: received datagrams are handled on the captured synchronization
// context (the main thread; see Global), and so are the channel handlers;
// sends build their frame on the calling thread and complete on pool
// threads. Configuration and Open/Close belong to the main thread.

#include <any>
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "lan/channels/IDataChannel.h"
#include "lan/session/ChannelMap.h"
#include "lan/session/SessionLifetime.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/ComNode.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/UDPReceiver.h"
#include "lan/transport/UDPSender.h"

namespace lan {

class ComTerminal {
 public:
  ComTerminal();
  virtual ~ComTerminal();

  ComTerminal(const ComTerminal&) = delete;
  ComTerminal& operator=(const ComTerminal&) = delete;

  // The setters change nothing while open. Port 0 means no receiver (listen)
  // or no sender (send).
  int32_t ListenPortNumber() const { return _listenPortNumber; }
  void SetListenPortNumber(int32_t port);
  int32_t SendPortNumber() const { return _sendPortNumber; }
  void SetSendPortNumber(int32_t port);
  int32_t BufferSize() const { return _bufferSize; }
  void SetBufferSize(int32_t size);
  bool IsOpened() const { return _isOpened.load(); }

  // Only Unreliable channels: any other QoS throws std::invalid_argument
  // "Qos type is not valid.", and so does a registered id.
  void AddChannel(std::shared_ptr<IDataChannel> channel);
  void RemoveChannel(const IDataChannel& channel);

  // Lists a node for `ip` at the current send port, keyed by `ip` as given;
  // throws std::invalid_argument for a text that is no address or an entry
  // already listed. Frames are matched by the source address's standard
  // text, so an address written another way (leading zeros) never matches.
  void AddAcceptList(const std::string& ip);
  void RemoveAcceptList(const std::string& ip);
  std::shared_ptr<ComNode> AcceptListNode(const std::string& ip) const;

  // Makes the sender and the receiver the ports ask for. False, logged and
  // still closed, when the receiver's port can't be bound.
  virtual bool Open();
  virtual void Close();
  virtual void Dispose() { Close(); }
  // The receiver's bound port while open (the system's choice for 0), else 0.
  int32_t LocalListenPort() const;

  // False (known at once, see SendTask) without a sender or for an
  // unregistered channel; the payload is never encrypted. Fails on a
  // transport error or a value the channel can't frame.
  template <class T>
  std::future<bool> Send(const ComNode& node, int16_t channelId, const T& data) {
    return SendAny(node, channelId, IDataChannel::Ref(data));
  }

 protected:
  void OnUDPReceived(const IPEndPoint& endPoint, std::span<const uint8_t> datagram);

 private:
  std::future<bool> SendAny(const ComNode& node, int16_t channelId, const std::any& data);
  std::shared_ptr<IDataChannel> FindChannel(int16_t id) const;

  const std::shared_ptr<SessionLifetime> _life = std::make_shared<SessionLifetime>();
  mutable std::mutex _mutex;
  ChannelMap _channels{_mutex};  // locks _mutex itself
  std::atomic<bool> _isOpened{false};
  int32_t _listenPortNumber = 59902;
  int32_t _sendPortNumber = 59901;
  int32_t _bufferSize = 8192;
  std::shared_ptr<UDPSender> _udpSender;
  std::unique_ptr<UDPReceiver> _udpReceiver;
  std::map<std::string, std::shared_ptr<ComNode>> _nodeUdpMap;
  const std::shared_ptr<ArrayPool<uint8_t>> _arrayPool;
};

}  // namespace lan
