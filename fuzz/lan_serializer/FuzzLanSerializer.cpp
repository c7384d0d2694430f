// Decodes arbitrary bytes as a nested record (or one of its parts). Whatever the bytes, decoding
// and skipping must fail cleanly or succeed without reading out of bounds;
// when decoding succeeds, the skip form must pass the same bytes, and the
// value must re-encode to exactly its announced size and round-trip to the
// same bytes.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lan/serializer/DataSerializer.h"
#include "lan/serializer/DateTime.h"
#include "lan/serializer/Quaternion.h"
#include "lan/serializer/StringASCIIConverter.h"
#include "lan/serializer/StringUnicodeConverter.h"
#include "lan/serializer/TimeSpan.h"
#include "lan/serializer/VarIntConverter.h"
#include "lan/serializer/VarLongConverter.h"
#include "lan/serializer/VarShortConverter.h"
#include "lan/serializer/VarUIntConverter.h"
#include "lan/serializer/VarULongConverter.h"
#include "lan/serializer/VarUShortConverter.h"
#include "lan/serializer/Vector2.h"
#include "lan/serializer/Vector3.h"
#include "lan/serializer/Vector4.h"

namespace {

using lan::FieldList;

enum class Kind : uint8_t { A = 0, B = 1 };

struct Leaf {
  bool flag = false;
  char16_t unit = 0;
  int8_t tiny = 0;
  std::optional<std::string> label;
  std::string ascii;
  std::string wide;
  lan::Vector2 v2;
  std::optional<lan::Quaternion> rotation;
  int16_t varShort = 0;
  uint16_t varUShort = 0;
  static void DeclareFields(FieldList<Leaf>& fields) {
    fields.Data(0, &Leaf::flag);
    fields.Data(1, &Leaf::unit);
    fields.Data(2, &Leaf::tiny);
    fields.Data(3, &Leaf::label);
    fields.Data<lan::StringASCIIConverter>(4, &Leaf::ascii);
    fields.Data<lan::StringUnicodeConverter>(5, &Leaf::wide);
    fields.Data(6, &Leaf::v2);
    fields.Data(7, &Leaf::rotation);
    fields.Data<lan::VarShortConverter>(8, &Leaf::varShort);
    fields.Data<lan::VarUShortConverter>(9, &Leaf::varUShort);
  }
};

struct Record {
  uint8_t byte = 0;
  int16_t s16 = 0;
  uint16_t u16 = 0;
  int32_t s32 = 0;
  uint32_t u32 = 0;
  int64_t s64 = 0;
  uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  std::string text;
  std::vector<uint8_t> bytes;
  std::optional<std::vector<uint8_t>> maybeBytes;
  lan::DateTime when;
  std::optional<lan::TimeSpan> span;
  lan::Vector3 v3;
  lan::Vector4 v4;
  int32_t varInt = 0;
  uint32_t varUInt = 0;
  int64_t varLong = 0;
  uint64_t varULong = 0;
  Kind kind = Kind::A;
  Leaf leaf;
  std::unique_ptr<Leaf> maybeLeaf;
  std::vector<Leaf> leaves;
  std::list<int16_t> list;
  std::deque<std::optional<std::string>> texts;
  std::map<std::string, std::optional<Leaf>> named;
  std::optional<std::vector<std::vector<int32_t>>> grid;
  static void DeclareFields(FieldList<Record>& fields) {
    fields.Data(0, &Record::byte);
    fields.Data(1, &Record::s16);
    fields.Data(2, &Record::u16);
    fields.Data(3, &Record::s32);
    fields.Data(4, &Record::u32);
    fields.Data(5, &Record::s64);
    fields.Data(6, &Record::u64);
    fields.Data(7, &Record::f);
    fields.Data(8, &Record::d);
    fields.Data(9, &Record::text);
    fields.Data(10, &Record::bytes);
    fields.Data(11, &Record::maybeBytes);
    fields.Data(12, &Record::when);
    fields.Data(13, &Record::span);
    fields.Data(14, &Record::v3);
    fields.Data(15, &Record::v4);
    fields.Data<lan::VarIntConverter>(16, &Record::varInt);
    fields.Data<lan::VarUIntConverter>(17, &Record::varUInt);
    fields.Data<lan::VarLongConverter>(18, &Record::varLong);
    fields.Data<lan::VarULongConverter>(19, &Record::varULong);
    fields.Data(20, &Record::kind);
    fields.Data(21, &Record::leaf);
    fields.Data(22, &Record::maybeLeaf);
    fields.Data(23, &Record::leaves);
    fields.Data(24, &Record::list);
    fields.Data(25, &Record::texts);
    fields.Data(26, &Record::named);
    fields.Data(27, &Record::grid);
  }
};

// Encodes `value` into exactly its announced size.
template <class T>
std::vector<uint8_t> Encode(const lan::TypedConverter<T>& converter, const T& value) {
  const int32_t size = converter.GetDataSize(value);
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  lan::BytePacker writer(buffer);
  if (!converter.Serialize(writer, value) || writer.Position() != size) std::abort();
  return buffer;
}

template <class T>
void Check(std::span<const uint8_t> input) {
  static const auto converter = lan::DataSerializer::GetConverter<T>().converter;
  if (!converter) std::abort();

  lan::BytePacker reader(input);
  T value{};
  const bool decoded = converter->Deserialize(reader, value);
  lan::BytePacker skipper(input);
  int32_t skipped = 0;
  const bool skippedOk = converter->GetDataSize(skipper, skipped);
  if (!decoded) return;
  if (!skippedOk || skipped != reader.Position()) std::abort();

  // The first re-encoding may differ from the input (a presence byte 02
  // becomes 01, any negative count -1); from then on the bytes are fixed.
  const std::vector<uint8_t> first = Encode(*converter, value);
  lan::BytePacker again(first);
  T copy{};
  if (!converter->Deserialize(again, copy) || again.Position() != static_cast<int32_t>(first.size())) {
    std::abort();
  }
  if (Encode(*converter, copy) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Local times convert through the host's zone; a fixed one keeps runs
  // reproducible.
  setenv("TZ", "UTC", 1);
  tzset();
  return 0;
}

// The first byte picks the shape: the whole record, or one of its parts on
// its own, so that short inputs reach deep decoding too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> input(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      Check<Record>(input);
      break;
    case 1:
      Check<Leaf>(input);
      break;
    case 2:
      Check<std::vector<std::optional<Leaf>>>(input);
      break;
    default:
      Check<std::map<std::string, std::list<int16_t>>>(input);
      break;
  }
  return 0;
}
