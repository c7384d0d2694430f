#pragma once
// Root of every converter. A converter encodes values of one C++ type (see
// TypedConverter<T>, which adds the value operations); this root holds what
// needs no value: the skip form and facts about the encoding.
//
// The encoding has no type tags and no field names: writer and reader must
// agree on the type.
//
// Ownership and threads: converters are immutable once built and keep no
// state between calls, so one converter may be shared (std::shared_ptr) and
// used by several threads at once, each with its own BytePacker.

#include <cstdint>
#include <memory>

namespace lan {

class BytePacker;

class Converter {
 public:
  // How the encoding spells null, for the kinds that can: a count of -1
  // (texts, byte arrays, arrays, lists, dictionaries) or a presence byte 00
  // (classes, date and time values, vectors). Kinds without a null form
  // (numbers, varints) can't be null.
  enum class NullForm { None, Count, PresenceByte };

  Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  virtual ~Converter() = default;

  // The skip form: reads just enough of one encoded value at the packer's
  // position to pass over it, leaves the position just behind it and sets
  // `size` to the bytes passed over. Malformed or truncated bytes return false
  // with the packer failed.
  bool GetDataSize(BytePacker& packer, int32_t& size) const;

  virtual NullForm GetNullForm() const { return NullForm::None; }
  // The fewest bytes any encoding of this converter takes (null included);
  // at least 1. Readers use it to refuse counts the remaining bytes can't hold
  // before allocating.
  virtual int32_t MinDataSize() const = 0;
  // The bytes every value written from a T takes when that is one constant
  // (numbers, vectors, classes of such fields), so that a sequence can be
  // sized as count times this; -1 when the size depends on the value.
  virtual int32_t FixedDataSize() const { return -1; }

 protected:
  virtual bool SkipValue(BytePacker& packer, int32_t& size) const = 0;

  // Sizes add up saturating at INT32_MAX: a value that large can't be encoded
  // anyway, and Serialize then fails.
  static int32_t AddSize(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
  }
};

}  // namespace lan
