#pragma once
// What the typed and the pass-through channel share: the six settings fixed
// at construction, the converter of T and the list of received handlers.
// `Handler` is the channel's ReceivedHandler type.
//
// Lifetime and threads: settings and converter never change; handlers are
// only added, and may be added on one thread while another runs Received.

#include <any>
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
    std::lock_guard<std::mutex> lock(_handlersMutex);
    auto next = std::make_shared<std::vector<ReceivedHandler>>(*_handlers);
    next->push_back(std::move(handler));
    _handlers = std::move(next);
  }
  bool HasOnReceived() const { return !Handlers()->empty(); }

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
        _converter(std::move(converter)),
        _handlers(std::make_shared<const std::vector<ReceivedHandler>>()) {}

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

  // The handlers as they are now; the list is replaced, never changed in
  // place, so the snapshot stays valid while handlers are added.
  std::shared_ptr<const std::vector<ReceivedHandler>> Handlers() const {
    std::lock_guard<std::mutex> lock(_handlersMutex);
    return _handlers;
  }

  const int16_t _channelID;
  const QosType _qos;
  const lan::Compression _compression;
  const lan::Encryption _encryption;
  const lan::CheckMode _checkMode;
  const std::shared_ptr<const TypedConverter<T>> _converter;

 private:
  mutable std::mutex _handlersMutex;
  std::shared_ptr<const std::vector<ReceivedHandler>> _handlers;
};

}  // namespace lan
