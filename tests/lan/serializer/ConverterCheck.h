#pragma once
// Test helpers: encode a value through a converter and compare with known
// bytes, checking that the size, the skip form and the decoding agree.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "lan/serializer/BytePacker.h"
#include "lan/serializer/DataSerializer.h"
#include "lan/serializer/TypedConverter.h"

namespace lan::test {

using Bytes = std::vector<uint8_t>;

template <class T>
std::shared_ptr<const TypedConverter<T>> ConverterOf() {
  ConverterResult<T> result = DataSerializer::GetConverter<T>();
  EXPECT_TRUE(result) << result.error;
  return result.converter;
}

template <class T>
Bytes Encode(const TypedConverter<T>& converter, const T& value) {
  Bytes buffer(static_cast<size_t>(converter.GetDataSize(value)) + 8, 0xEE);
  BytePacker packer(buffer);
  EXPECT_TRUE(converter.Serialize(packer, value)) << packer.Error();
  buffer.resize(static_cast<size_t>(packer.Position()));
  return buffer;
}

// Encodes `value`, expects `expected`, then checks GetDataSize, the skip form
// and that decoding the bytes gives `decoded` and consumes all of them.
template <class T>
void ExpectBytes(const TypedConverter<T>& converter, const T& value, const Bytes& expected, const T& decoded) {
  const Bytes bytes = Encode(converter, value);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(converter.GetDataSize(value), static_cast<int32_t>(expected.size()));

  BytePacker skipper(expected);
  int32_t skipped = -1;
  EXPECT_TRUE(converter.GetDataSize(skipper, skipped)) << skipper.Error();
  EXPECT_EQ(skipped, static_cast<int32_t>(expected.size()));
  EXPECT_EQ(skipper.Position(), static_cast<int32_t>(expected.size()));

  BytePacker reader(expected);
  T out{};
  EXPECT_TRUE(converter.Deserialize(reader, out)) << reader.Error();
  EXPECT_EQ(reader.Position(), static_cast<int32_t>(expected.size()));
  EXPECT_TRUE(out == decoded);
}

template <class T>
void ExpectBytes(const TypedConverter<T>& converter, const T& value, const Bytes& expected) {
  ExpectBytes(converter, value, expected, value);
}

// Decoding `bytes` (which no value encodes to) gives `decoded` and consumes
// all of them, and the skip form passes them all.
template <class T>
void ExpectDecodes(const TypedConverter<T>& converter, const Bytes& bytes, const T& decoded) {
  BytePacker reader(bytes);
  T out{};
  EXPECT_TRUE(converter.Deserialize(reader, out)) << reader.Error();
  EXPECT_EQ(reader.Position(), static_cast<int32_t>(bytes.size()));
  EXPECT_TRUE(out == decoded);
  BytePacker skipper(bytes);
  int32_t skipped = -1;
  EXPECT_TRUE(converter.GetDataSize(skipper, skipped)) << skipper.Error();
  EXPECT_EQ(skipped, static_cast<int32_t>(bytes.size()));
}

// Decoding `bytes` fails with `error` (empty: any error), and so does the
// skip form unless the failure is in the value rather than the layout.
template <class T>
void ExpectDecodeFails(const TypedConverter<T>& converter, const Bytes& bytes, std::string_view error = {},
                       bool skipFails = true) {
  BytePacker reader(bytes);
  T out{};
  EXPECT_FALSE(converter.Deserialize(reader, out));
  EXPECT_TRUE(reader.Failed());
  if (!error.empty()) {
    EXPECT_EQ(reader.Error(), error);
  }
  if (skipFails) {
    BytePacker skipper(bytes);
    int32_t size = 0;
    EXPECT_FALSE(converter.GetDataSize(skipper, size));
  }
}

}  // namespace lan::test
