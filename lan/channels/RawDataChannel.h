#pragma once
// The pass-through channel: the sender hands bytes that already hold exactly
// one encoded T, and the receiver gets the bytes of one encoded T back,
// undecoded. The converter of T only finds where an encoded T ends. It never
// encrypts; with LZ4 the bytes travel as a byte array (int32 length, then
// the bytes) and are not compressed.
//
// A sender's any holds a std::vector<uint8_t> (by value or through Ref) or
// a std::span<const uint8_t>; FromStream's any holds a std::vector<uint8_t>.
//
// Lifetime and threads: as DataChannel.

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "lan/channels/ByteArrayFraming.h"
#include "lan/channels/ChannelBase.h"
#include "lan/channels/IDataChannel.h"
#include "lan/channels/Util.h"

namespace lan {

template <class T>
class RawDataChannel : public ChannelBase<T, std::function<void(ComNode* node, const std::vector<uint8_t>& data)>> {
  using Base = ChannelBase<T, std::function<void(ComNode* node, const std::vector<uint8_t>& data)>>;
  using Base::_compression;
  using Base::_converter;

 public:
  using typename Base::ReceivedHandler;

  // Null, with the reason in `error` when given, when the converter of T
  // can't be built. The encryption setting is kept but never applied.
  static std::shared_ptr<RawDataChannel> Create(int16_t channelID, QosType qos, lan::Compression compression,
                                                lan::Encryption encryption, ReceivedHandler onReceived,
                                                lan::CheckMode checkMode, std::string* error = nullptr) {
    return Base::template Make<RawDataChannel>(channelID, qos, compression, encryption, std::move(onReceived),
                                               checkMode, error);
  }

  RawDataChannel(typename Base::Token, int16_t channelID, QosType qos, lan::Compression compression,
                 lan::Encryption encryption, lan::CheckMode checkMode,
                 std::shared_ptr<const TypedConverter<T>> converter)
      : Base(channelID, qos, compression, encryption, checkMode, std::move(converter)) {}

  void Received(ComNode* node, const std::any& data) override {
    const auto handlers = this->Handlers();
    if (handlers.empty()) return;
    const std::vector<uint8_t>* bytes = IDataChannel::ValueOf<std::vector<uint8_t>>(data);
    if (bytes == nullptr) {
      Util::Log("Received: the value is not of the channel's type.");
      return;
    }
    handlers.ForEach([&](const ReceivedHandler& handler) { handler(node, *bytes); });
  }

  // With LZ4 the array's size plus 4; otherwise the size of the encoded T at
  // the array's start, or -1 when the array does not start with one.
  int32_t GetDataSize(std::span<const uint8_t> bytes) const {
    if (bytes.size() > static_cast<size_t>(INT32_MAX - 4)) return -1;
    if (_compression == lan::Compression::LZ4) return static_cast<int32_t>(bytes.size()) + 4;
    BytePacker packer(bytes);
    int32_t size = 0;
    return _converter->GetDataSize(packer, size) ? size : -1;
  }

  int32_t GetDataSize(const std::any& data, const IEncrypter*) const override {
    std::span<const uint8_t> bytes;
    return BytesOf(data, bytes) ? GetDataSize(bytes) : -1;
  }

  bool ToStream(std::span<const uint8_t> bytes, BytePacker& packer, std::string& error) const {
    if (_compression == lan::Compression::LZ4) return ByteArrayFraming::Write(packer, bytes, error);
    if (packer.Write(bytes)) return true;
    error = packer.Error();
    return false;
  }

  bool ToStream(const std::any& data, BytePacker& packer, const IEncrypter*, std::string& error) const override {
    std::span<const uint8_t> bytes;
    if (!BytesOf(data, bytes)) {
      error = "The value is not of the channel's type.";
      return false;
    }
    return ToStream(bytes, packer, error);
  }

  // Without LZ4 the bytes of exactly one encoded T, even when more follow;
  // the packer ends just behind them.
  bool FromStream(BytePacker& packer, std::vector<uint8_t>& out, std::string& error) const {
    std::span<const uint8_t> bytes;
    if (_compression == lan::Compression::LZ4) {
      if (!ByteArrayFraming::Read(packer, bytes, error)) return false;
    } else {
      const int32_t start = packer.Position();
      int32_t size = 0;
      if (!_converter->GetDataSize(packer, size)) {
        error = packer.Error();
        return false;
      }
      bytes = packer.Buffer().subspan(static_cast<size_t>(start), static_cast<size_t>(size));
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
  }

  bool FromStream(BytePacker& packer, const IDecrypter*, std::any& out, std::string& error) const override {
    std::vector<uint8_t> bytes;
    if (!FromStream(packer, bytes, error)) return false;
    out = std::move(bytes);
    return true;
  }

  bool ReceiveFrom(BytePacker& packer, const IDecrypter*, ComNode* node, std::string& error) override {
    std::vector<uint8_t> bytes;
    if (!FromStream(packer, bytes, error)) return false;
    this->Handlers().ForEach([&](const ReceivedHandler& handler) { handler(node, bytes); });
    return true;
  }

 private:
  static bool BytesOf(const std::any& data, std::span<const uint8_t>& bytes) {
    if (const auto* vector = IDataChannel::ValueOf<std::vector<uint8_t>>(data)) {
      bytes = *vector;
      return true;
    }
    if (const auto* span = std::any_cast<std::span<const uint8_t>>(&data)) {
      bytes = *span;
      return true;
    }
    return false;
  }
};

}  // namespace lan
