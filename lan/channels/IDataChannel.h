#pragma once
// A channel: the settings and the payload encoding of one channel id, shared
// by both ends of a connection. Sessions keep one map from id to channel; to
// send they ask GetDataSize, write the frame header and call ToStream; to
// receive they call FromStream on the frame's payload and, when it succeeds,
// hand the value to Received.
//
// Values pass type-erased as std::any. A sender's any holds the channel's
// value type T, or std::reference_wrapper<const T> (see Ref) to avoid a copy;
// FromStream's any holds a T.
//
// Threads: a channel keeps no state between calls, so ToStream may run on
// several sending tasks while FromStream runs on a receive loop. Received,
// and with it the handlers, runs on the thread that calls it (the sessions
// call it on the main thread).

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "lan/channels/CheckMode.h"
#include "lan/channels/Compression.h"
#include "lan/channels/Encryption.h"
#include "lan/channels/IDecrypter.h"
#include "lan/channels/IEncrypter.h"
#include "lan/channels/QosType.h"
#include "lan/serializer/BytePacker.h"

namespace lan {

class ComNode;

class IDataChannel {
 public:
  virtual ~IDataChannel() = default;

  virtual int16_t ChannelID() const = 0;
  virtual QosType Qos() const = 0;
  virtual lan::Compression Compression() const = 0;
  virtual lan::Encryption Encryption() const = 0;

  // Calls the channel's handlers with `node` (null when the session names no
  // node) and the value. A value of another type is misuse: logged, and no
  // handler runs.
  virtual void Received(ComNode* node, const std::any& data) = 0;

  virtual lan::CheckMode CheckMode() const = 0;

  // Reads one payload at the packer's position into `out`, decrypting it
  // exactly when `decrypter` is given. The bytes are outside input: false
  // with `error` set when they are truncated, no valid pickle, fail to
  // decrypt or do not decode; the session then drops the frame.
  virtual bool FromStream(BytePacker& packer, const IDecrypter* decrypter, std::any& out,
                          std::string& error) const = 0;

  // FromStream, then Received with `node` when it succeeds: what a session
  // does with a received payload. False with `error` set exactly when
  // FromStream is, and no handler runs then. This version passes the value
  // through an any; the channels override it to keep the value on the stack
  // (a channel that overrides Received must override this one too).
  virtual bool ReceiveFrom(BytePacker& packer, const IDecrypter* decrypter, ComNode* node, std::string& error) {
    std::any value;
    if (!FromStream(packer, decrypter, value, error)) return false;
    Received(node, value);
    return true;
  }

  // Writes the payload of `data` at the packer's position and advances past
  // it, encrypting exactly when `encrypter` is given. False with `error` set
  // when the value is of another type, does not fit the packer, or the
  // cipher refuses it (an RSA value longer than one block); nothing is sent
  // then.
  virtual bool ToStream(const std::any& data, BytePacker& packer, const IEncrypter* encrypter,
                        std::string& error) const = 0;

  // The size estimate for renting a frame buffer, given the encrypter that
  // ToStream will get (or null). It leaves out the framing ToStream adds
  // around a transformed value: the payload is at most the estimate plus 4
  // on an encrypted, uncompressed channel and plus 5 on an LZ4 channel, and
  // exactly the estimate otherwise. -1 when the value can't be sent (of
  // another type, or no valid encoding).
  virtual int32_t GetDataSize(const std::any& data, const IEncrypter* encrypter) const = 0;

  // An any that refers to `value` without copying it; it must outlive the call
  // it is passed to.
  template <class T>
  static std::any Ref(const T& value) {
    return std::any(std::cref(value));
  }

  // The T held by `data` (by value or through Ref), or null.
  template <class T>
  static const T* ValueOf(const std::any& data) {
    // Sends pass a Ref: tried first, as every miss costs a type comparison.
    if (const auto* ref = std::any_cast<std::reference_wrapper<const T>>(&data)) return &ref->get();
    if (const T* value = std::any_cast<T>(&data)) return value;
    if (const auto* ref = std::any_cast<std::reference_wrapper<T>>(&data)) return &ref->get();
    return nullptr;
  }
};

}  // namespace lan
