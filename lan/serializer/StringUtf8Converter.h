#pragma once
// Text as UTF-8: the int32 byte count, then the bytes (é is 00 00 00 02 C3
// A9). The registered converter of std::string. The text's bytes are written
// as they are; on reading, invalid UTF-8 becomes U+FFFD.

#include <climits>
#include <cstring>
#include <memory>

#include "lan/serializer/CountedRead.h"
#include "lan/serializer/TextConverter.h"
#include "lan/serializer/TextEncoding.h"

namespace lan {

class StringUtf8Converter final : public TextConverter {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<StringUtf8Converter>(); }

 // What the converter writes and reads, for callers that found it and skip
  // the indirect calls (a class field).
  static bool Write(BytePacker& packer, const std::string& text) {
    if (text.size() > static_cast<size_t>(INT32_MAX) - 4) return packer.Fail(CountedRead::kTooMany);
    if (!packer.Write(static_cast<int32_t>(text.size()))) return false;
    uint8_t* out = packer.Reserve(static_cast<int32_t>(text.size()));
    if (out == nullptr) return false;
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return true;
  }
  static bool Read(BytePacker& packer, std::string& out) {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, 1, count)) return false;
    if (count <= 0) {
      out.clear();
      return true;
    }
    const uint8_t* bytes = packer.Take(count);
    if (bytes == nullptr) return false;
    TextEncoding::AssignUtf8({bytes, static_cast<size_t>(count)}, out);
    return true;
  }

 protected:
  bool SerializeValue(BytePacker& packer, const std::string& data) const override { return Write(packer, data); }
  bool DeserializeValue(BytePacker& packer, std::string& out) const override { return Read(packer, out); }
  void DecodeInto(std::span<const uint8_t> bytes, std::string& out) const override {
    TextEncoding::AssignUtf8(bytes, out);
  }
  size_t EncodedLength(const std::string& text) const override;
  void Encode(const std::string& text, uint8_t* out) const override;
  std::string Decode(std::span<const uint8_t> bytes) const override;
};

}  // namespace lan
