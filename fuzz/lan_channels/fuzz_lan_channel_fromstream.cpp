// Reads arbitrary bytes as the payload of each kind of channel: plain, LZ4,
// AES, RSA, LZ4 with AES, and the pass-through channel with and without LZ4.
// The first byte picks the kind. Reading must fail cleanly or yield a value;
// a value read from a plain or LZ4 channel must write back and read again
// to the same value.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lan/channels/AesDecrypter.h"
#include "lan/channels/DataChannel.h"
#include "lan/channels/RawDataChannel.h"
#include "lan/channels/RsaDecrypter.h"
#include "lan/channels/Util.h"

namespace {

struct Record {
  std::optional<std::string> name;
  int32_t count = 0;
  std::vector<int16_t> values;
  std::map<std::string, std::vector<uint8_t>> blobs;

  // CheckRoundTrip relies on this memberwise comparison. The optional keeps an absent name
  // distinct from an empty one, so a channel that turned one into the other would be caught.
  bool operator==(const Record&) const = default;

  static void DeclareFields(lan::FieldList<Record>& fields) {
    fields.Data(0, &Record::name);
    fields.Data(1, &Record::count);
    fields.Data(2, &Record::values);
    fields.Data(3, &Record::blobs);
  }
};

// Holds one channel per kind and the decrypters for the encrypted ones. It is built once and
// reused for all inputs, so the keys are not made again on each run.
struct Kinds {
  std::shared_ptr<lan::DataChannel<Record>> plain, lz4, aes, rsa, lz4Aes;
  std::shared_ptr<lan::RawDataChannel<Record>> raw, rawLz4;
  std::unique_ptr<lan::AesDecrypter> aesDecrypter;
  std::unique_ptr<lan::RsaDecrypter> rsaDecrypter;

  Kinds() {
    using lan::Compression;
    using lan::Encryption;
    // These five channels differ only in compression and encryption; id, delivery and check mode
    // are the same for all.
    auto make = [](Compression c, Encryption e) {
      return lan::DataChannel<Record>::Create(1, lan::QosType::Reliable, c, e, {}, lan::CheckMode::Sequre);
    };
    plain = make(Compression::None, Encryption::None);
    lz4 = make(Compression::LZ4, Encryption::None);
    aes = make(Compression::None, Encryption::Aes);
    rsa = make(Compression::None, Encryption::Rsa);
    lz4Aes = make(Compression::LZ4, Encryption::Aes);
    raw = lan::RawDataChannel<Record>::Create(2, lan::QosType::Unreliable, Compression::None, Encryption::None, {},
                                              lan::CheckMode::Speedy);
    rawLz4 = lan::RawDataChannel<Record>::Create(2, lan::QosType::Unreliable, Compression::LZ4, Encryption::None,
                                                 {}, lan::CheckMode::Speedy);
    std::string error;
    // 32 bytes is the key size of AES-256 and 16 bytes the AES block size, which the IV has to
    // match. Fixed bytes make an AES input decrypt the same way in each run.
    const std::vector<uint8_t> key(32, 0x42);
    const std::vector<uint8_t> iv(16, 0x24);
    aesDecrypter = std::make_unique<lan::AesDecrypter>(lan::Aes::FromKeyPair(key, iv, error));
    lan::RsaParameters publicKey;
    lan::RsaParameters privateKey;
    if (!lan::RsaParameters::GenerateKeyPair(publicKey, privateKey, error)) std::abort();
    rsaDecrypter = std::make_unique<lan::RsaDecrypter>(privateKey);
  }
};

void CheckRoundTrip(const lan::DataChannel<Record>& channel, const Record& value) {
  const int32_t estimate = channel.GetDataSize(value, nullptr);
  // Leaves five bytes beyond the channel's own estimate: an estimate of 20 gives a buffer of 25. A
  // write that still fails aborts below.
  std::vector<uint8_t> buffer(static_cast<size_t>(estimate) + 5);
  lan::BytePacker packer{std::span<uint8_t>(buffer)};
  std::string error;
  if (!channel.ToStream(value, packer, nullptr, error)) std::abort();
  // The reader sees only the bytes written, not the whole buffer, so reading past the end of the
  // value cannot succeed on the spare zeros.
  lan::BytePacker reader{std::span<const uint8_t>(buffer.data(), static_cast<size_t>(packer.Position()))};
  Record again;
  if (!channel.FromStream(reader, nullptr, again, error) || !(again == value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Kinds kinds;
  if (size == 0) return 0;
  const std::span<const uint8_t> payload(data + 1, size - 1);
  lan::BytePacker packer(payload);
  std::string error;
  std::any out;
  Record value;
  // The remainder picks the kind, so a first byte of 9 selects case 2, AES. The byte itself is not
  // part of the payload, and a one-byte input gives an empty payload.
  switch (data[0] % 7) {
    case 0:
      if (kinds.plain->FromStream(packer, nullptr, value, error)) CheckRoundTrip(*kinds.plain, value);
      break;
    case 1:
      if (kinds.lz4->FromStream(packer, nullptr, value, error)) CheckRoundTrip(*kinds.lz4, value);
      break;
    case 2:
      // The encrypted kinds are only read: the result is dropped, and success and refusal are both
      // accepted.
      kinds.aes->FromStream(packer, kinds.aesDecrypter.get(), out, error);
      break;
    case 3:
      kinds.rsa->FromStream(packer, kinds.rsaDecrypter.get(), out, error);
      break;
    case 4:
      kinds.lz4Aes->FromStream(packer, kinds.aesDecrypter.get(), out, error);
      break;
    case 5:
      // Without compression the bytes pass through, so the result can't be longer than the
      // payload. The LZ4 case below has no such check, as decompressed data may well be longer.
      if (kinds.raw->FromStream(packer, nullptr, out, error) &&
          std::any_cast<std::vector<uint8_t>&>(out).size() > payload.size()) {
        std::abort();
      }
      break;
    default:
      kinds.rawLz4->FromStream(packer, nullptr, out, error);
      break;
  }
  // Holds for each kind, after a refused read as well as a successful one: the position must not
  // end up beyond the payload.
  if (packer.Position() > static_cast<int32_t>(payload.size())) std::abort();
  return 0;
}
