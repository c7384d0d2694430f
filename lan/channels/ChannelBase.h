#pragma once
// What the typed and the pass-through channel share: the six settings fixed
// at construction, the converter of T and the list of received handlers.
// `Handler` is the channel's ReceivedHandler type.
//
// Lifetime and threads: settings and converter never change; handlers are
// only added, and may be added on one thread while another runs Received.
// Running the handlers takes no lock: they sit in nodes that never move
// once linked, and a count published after each link says how many a run
// may walk.

#include <any>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "lan/channels/IDataChannel.h"
#include "lan/serializer/DataSerializer.h"

namespace lan {

template <class T, class Handler>
class ChannelBase : public IDataChannel {
  struct HandlerNode;

 public:
  using ReceivedHandler = Handler;

  int16_t ChannelID() const override { return _channelID; }
  QosType Qos() const override { return _qos; }
  lan::Compression Compression() const override { return _compression; }
  lan::Encryption Encryption() const override { return _encryption; }
  lan::CheckMode CheckMode() const override { return _checkMode; }

  // Handlers run in the order they were added. A handler added while
  // Received runs is called from the next Received on. An empty one is not
  // added.
  void AddOnReceived(ReceivedHandler handler) {
    if (!handler) return;
    auto node = std::make_unique<HandlerNode>(std::move(handler));
    std::lock_guard<std::mutex> lock(_handlersMutex);
    HandlerNode* linked = node.get();
    if (_last == nullptr)
      _first = std::move(node);
    else
      _last->next = std::move(node);
    _last = linked;
    _handlerCount.fetch_add(1, std::memory_order_release);
  }
  bool HasOnReceived() const { return _handlerCount.load(std::memory_order_acquire) != 0; }

  ~ChannelBase() override {
    // Unlinked one by one rather than by a chain of destructors.
    for (auto node = std::move(_first); node;) node = std::move(node->next);
  }

 protected:
  // Passkey: channels are made only through their Create.
  struct Token {};

  ChannelBase(int16_t channelID, QosType qos, lan::Compression compression, lan::Encryption encryption,
              lan::CheckMode checkMode, std::shared_ptr<const TypedConverter<T>> converter)
      : _channelID(channelID),
        _qos(qos),
        _compression(compression),
        _encryption(encryption),
        _checkMode(checkMode),
        _converter(std::move(converter)) {}

  // Builds the converter of T, then the channel with `onReceived` as its
  // first handler. Null, with the reason in `error` when given, when the
  // converter can't be built ("The class X is not supported.").
  template <class Channel>
  static std::shared_ptr<Channel> Make(int16_t channelID, QosType qos, lan::Compression compression,
                                       lan::Encryption encryption, ReceivedHandler onReceived,
                                       lan::CheckMode checkMode, std::string* error) {
    ConverterResult<T> converter = DataSerializer::GetConverter<T>();
    if (!converter) {
      if (error != nullptr) *error = converter.error;
      return nullptr;
    }
    auto channel = std::make_shared<Channel>(Token{}, channelID, qos, compression, encryption, checkMode,
                                             std::move(converter.converter));
    channel->AddOnReceived(std::move(onReceived));
    return channel;
  }

  // The handlers as they are now, a snapshot: a run of Received holds on to
  // it, so that a handler added meanwhile runs from the next one on.
  class HandlerList {
   public:
    bool empty() const { return _count == 0; }
    // Calls `call` with each handler in order.
    template <class Call>
    void ForEach(Call&& call) const {
      if (_count == 0) return;
      const HandlerNode* node = _first;
      for (size_t i = 0;;) {
        call(node->handler);
        if (++i == _count) return;
        // Linked before the count that covers it was published.
        node = node->next.get();
      }
    }

   private:
    friend class ChannelBase;
    HandlerList(const HandlerNode* first, size_t count) : _first(first), _count(count) {}
    const HandlerNode* _first;
    size_t _count;
  };
  HandlerList Handlers() const {
    const size_t count = _handlerCount.load(std::memory_order_acquire);
    // _first is set before the first count is published and never again.
    return HandlerList(count == 0 ? nullptr : _first.get(), count);
  }

  const int16_t _channelID;
  const QosType _qos;
  const lan::Compression _compression;
  const lan::Encryption _encryption;
  const lan::CheckMode _checkMode;
  const std::shared_ptr<const TypedConverter<T>> _converter;

 private:
  struct HandlerNode {
    explicit HandlerNode(ReceivedHandler h) : handler(std::move(h)) {}
    const ReceivedHandler handler;
    std::unique_ptr<HandlerNode> next;  // set once, before the count covers it
  };

  std::mutex _handlersMutex;  // orders the appends
  std::unique_ptr<HandlerNode> _first;
  HandlerNode* _last = nullptr;
  std::atomic<size_t> _handlerCount{0};
};

}  // namespace lan
