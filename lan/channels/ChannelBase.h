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

  int16_t ChannelID() const override { return channelID_; }
  QosType Qos() const override { return qos_; }
  lan::Compression Compression() const override { return compression_; }
  lan::Encryption Encryption() const override { return encryption_; }
  lan::CheckMode CheckMode() const override { return checkMode_; }

  // Handlers run in the order they were added. A handler added while
  // Received runs is called from the next Received on. An empty one is not
  // added.
  void AddOnReceived(ReceivedHandler handler) {
    if (!handler) return;
    std::lock_guard<std::mutex> lock(handlersMutex_);
    auto next = std::make_shared<std::vector<ReceivedHandler>>(*handlers_);
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }
  bool HasOnReceived() const { return !Handlers()->empty(); }

 protected:
  // Passkey: channels are made only through their Create.
  struct Token {};

  ChannelBase(int16_t channelID, QosType qos, lan::Compression compression, lan::Encryption encryption,
              lan::CheckMode checkMode, std::shared_ptr<const TypedConverter<T>> converter)
      : channelID_(channelID),
        qos_(qos),
        compression_(compression),
        encryption_(encryption),
        checkMode_(checkMode),
        converter_(std::move(converter)),
        handlers_(std::make_shared<const std::vector<ReceivedHandler>>()) {}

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
    std::lock_guard<std::mutex> lock(handlersMutex_);
    return handlers_;
  }

  const int16_t channelID_;
  const QosType qos_;
  const lan::Compression compression_;
  const lan::Encryption encryption_;
  const lan::CheckMode checkMode_;
  const std::shared_ptr<const TypedConverter<T>> converter_;

 private:
  mutable std::mutex handlersMutex_;
  std::shared_ptr<const std::vector<ReceivedHandler>> handlers_;
};

}  // namespace lan
