#pragma once
// The typed channel: values of T encoded with the serializer's converter of
// T, optionally wrapped in an LZ4 pickle and encrypted by the session's
// encrypter. The payload, by case:
//   LZ4, no encrypter:   int32 length | pickle of the encoding
//   LZ4 and encrypter:   int32 length | pickle of the ciphertext of the encoding
//   encrypter only:      int32 length | ciphertext of the encoding
//   neither:             the encoding, written straight into the frame
//
// Lifetime and threads: settings and converters are fixed at construction;
// only handlers can be added. ToStream, FromStream and GetDataSize may run on
// any threads at once. Handlers run on the thread that calls Received.

#include <algorithm>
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
#include "lan/channels/Lz4Pickle.h"
#include "lan/channels/ScratchBuffer.h"
#include "lan/channels/Util.h"

namespace lan {

template <class T>
class DataChannel : public ChannelBase<T, std::function<void(ComNode* node, const T& data)>> {
  using Base = ChannelBase<T, std::function<void(ComNode* node, const T& data)>>;
  using Base::_compression;
  using Base::_converter;
  using Base::_encryption;

 public:
  // `node` is null when the session names no node; both arguments are valid
  // for the call only.
  using typename Base::ReceivedHandler;

  // The estimate's floor for RSA when no encrypter tells the key's size: one
  // block of a 1024-bit key.
  static constexpr int32_t kDefaultRsaBlock = 128;

  // Null, with the reason in `error` when given, when the converter of T
  // can't be built ("The class X is not supported."). An empty `onReceived`
  // adds no handler.
  static std::shared_ptr<DataChannel> Create(int16_t channelID, QosType qos, lan::Compression compression,
                                             lan::Encryption encryption, ReceivedHandler onReceived,
                                             lan::CheckMode checkMode, std::string* error = nullptr) {
    return Base::template Make<DataChannel>(channelID, qos, compression, encryption, std::move(onReceived),
                                            checkMode, error);
  }

  DataChannel(typename Base::Token, int16_t channelID, QosType qos, lan::Compression compression,
              lan::Encryption encryption, lan::CheckMode checkMode,
              std::shared_ptr<const TypedConverter<T>> converter)
      : Base(channelID, qos, compression, encryption, checkMode, std::move(converter)) {}

  void Received(ComNode* node, const T& data) {
    this->Handlers().ForEach([&](const ReceivedHandler& handler) { handler(node, data); });
  }

  void Received(ComNode* node, const std::any& data) override {
    const auto handlers = this->Handlers();
    if (handlers.empty()) return;
    const T* value = IDataChannel::ValueOf<T>(data);
    if (value == nullptr) {
      Util::Log("Received: the value is not of the channel's type.");
      return;
    }
    handlers.ForEach([&](const ReceivedHandler& handler) { handler(node, *value); });
  }

  int32_t GetDataSize(const T& data, const IEncrypter* encrypter) const {
    const int32_t size = _converter->GetDataSize(data);
    switch (_encryption) {
      case lan::Encryption::Rsa: {
        // Sized from the key that will encrypt, so a peer's larger key can't
        // outgrow the buffer; 128 when nothing says otherwise.
        const int32_t block = encrypter != nullptr ? encrypter->MaxEncryptedSize(size) : kDefaultRsaBlock;
        return std::max(size, block);
      }
      case lan::Encryption::Aes: {
        // The smallest power of two above the size, from 16: never below the
        // ciphertext length 16 * (size / 16 + 1).
        int64_t estimate = 16;
        while (estimate <= size) estimate <<= 1;
        return static_cast<int32_t>(std::min<int64_t>(estimate, INT32_MAX));
      }
      case lan::Encryption::None:
        break;
    }
    return size;
  }

  int32_t GetDataSize(const std::any& data, const IEncrypter* encrypter) const override {
    const T* value = IDataChannel::ValueOf<T>(data);
    if (value == nullptr) return -1;
    return GetDataSize(*value, encrypter);
  }

  bool ToStream(const T& data, BytePacker& packer, const IEncrypter* encrypter, std::string& error) const {
    if (_compression != lan::Compression::LZ4 && encrypter == nullptr) {
      if (_converter->Serialize(packer, data)) return true;
      error = packer.Error();
      return false;
    }
    const int32_t size = _converter->GetDataSize(data);
    if (size == INT32_MAX) {
      error = "The value is too large to encode.";
      return false;
    }
    // Where an uncompressed ciphertext will land, behind its count.
    const uint8_t* target = nullptr;
    if (_compression != lan::Compression::LZ4 && packer.Remaining() > 4) {
      target = packer.Buffer().data() + packer.Position() + 4;
    }
    ScratchBuffer encodedScratch;
    std::span<uint8_t> window = encodedScratch.Window(static_cast<size_t>(size), target);
    BytePacker inner{window};
    if (!_converter->Serialize(inner, data)) {
      error = inner.Error();
      return false;
    }
    const std::span<const uint8_t> encoded = window.first(static_cast<size_t>(inner.Position()));
    if (_compression != lan::Compression::LZ4) return WriteCiphertext(encoded, *encrypter, packer, error);
    std::span<const uint8_t> body = encoded;
    ScratchBuffer ciphertextScratch;
    std::vector<uint8_t>& ciphertext = ciphertextScratch.Bytes();
    if (encrypter != nullptr) {
      if (!encrypter->Encrypt(encoded, ciphertext, error)) return false;
      body = ciphertext;
    }
    return WritePickle(body, packer, error);
  }

  bool ToStream(const std::any& data, BytePacker& packer, const IEncrypter* encrypter,
                std::string& error) const override {
    const T* value = IDataChannel::ValueOf<T>(data);
    if (value == nullptr) {
      error = "The value is not of the channel's type.";
      return false;
    }
    return ToStream(*value, packer, encrypter, error);
  }

  bool FromStream(BytePacker& packer, const IDecrypter* decrypter, T& out, std::string& error) const {
    if (_compression == lan::Compression::LZ4) {
      std::span<const uint8_t> pickle;
      if (!ByteArrayFraming::Read(packer, pickle, error)) return false;
      ScratchBuffer unpickledScratch;
      std::vector<uint8_t>& unpickled = unpickledScratch.Bytes();
      if (!Lz4Pickle::Unpickle(pickle, unpickled, error)) return false;
      if (decrypter == nullptr) return Decode(unpickled, out, error);
      ScratchBuffer plaintextScratch;
      std::vector<uint8_t>& plaintext = plaintextScratch.Bytes();
      if (!decrypter->Decrypt(unpickled, plaintext, error)) return false;
      return Decode(plaintext, out, error);
    }
    if (decrypter != nullptr) {
      std::span<const uint8_t> ciphertext;
      ScratchBuffer plaintextScratch;
      std::vector<uint8_t>& plaintext = plaintextScratch.Bytes();
      if (!ByteArrayFraming::Read(packer, ciphertext, error) || !decrypter->Decrypt(ciphertext, plaintext, error)) {
        Util::Log("FromStream:" + error);
        return false;
      }
      return Decode(plaintext, out, error);
    }
    if (_converter->Deserialize(packer, out)) return true;
    error = packer.Error();
    return false;
  }

  bool FromStream(BytePacker& packer, const IDecrypter* decrypter, std::any& out,
                  std::string& error) const override {
    T value{};
    if (!FromStream(packer, decrypter, value, error)) return false;
    out = std::move(value);
    return true;
  }

  bool ReceiveFrom(BytePacker& packer, const IDecrypter* decrypter, ComNode* node, std::string& error) override {
    T value{};
    if (!FromStream(packer, decrypter, value, error)) return false;
    Received(node, value);
    return true;
  }

 private:
  bool Decode(std::span<const uint8_t> bytes, T& out, std::string& error) const {
    BytePacker inner(bytes);
    if (_converter->Deserialize(inner, out)) return true;
    error = inner.Error();
    return false;
  }

  // Encrypts straight into the packer when it has room for the largest
  // ciphertext, else through a separate array.
  static bool WriteCiphertext(std::span<const uint8_t> plaintext, const IEncrypter& encrypter, BytePacker& packer,
                              std::string& error) {
    const int32_t maxCiphertext = encrypter.MaxEncryptedSize(static_cast<int32_t>(plaintext.size()));
    if (ByteArrayFraming::HasRoom(packer, maxCiphertext)) {
      return ByteArrayFraming::WriteInPlace(
          packer, maxCiphertext,
          [&](std::span<uint8_t> room, int32_t& length, std::string& failure) {
            return encrypter.EncryptTo(plaintext, room, length, failure);
          },
          error);
    }
    ScratchBuffer ciphertextScratch;
    std::vector<uint8_t>& ciphertext = ciphertextScratch.Bytes();
    if (!encrypter.Encrypt(plaintext, ciphertext, error)) return false;
    return ByteArrayFraming::Write(packer, ciphertext, error);
  }

  // Pickles straight into the packer when it has room for the largest
  // pickle, else through a separate array.
  static bool WritePickle(std::span<const uint8_t> body, BytePacker& packer, std::string& error) {
    if (body.size() >= static_cast<size_t>(INT32_MAX - 5)) {
      error = "The payload is too large.";
      return false;
    }
    const int32_t maxPickle = Lz4Pickle::MaxPickleSize(static_cast<int32_t>(body.size()));
    if (ByteArrayFraming::HasRoom(packer, maxPickle)) {
      return ByteArrayFraming::WriteInPlace(
          packer, maxPickle,
          [&](std::span<uint8_t> room, int32_t& length, std::string&) {
            length = Lz4Pickle::PickleInto(body, room);
            return true;
          },
          error);
    }
    return ByteArrayFraming::Write(packer, Lz4Pickle::Pickle(body), error);
  }
};

}  // namespace lan
