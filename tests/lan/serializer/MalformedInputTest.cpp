// Bytes from outside: truncated or malformed input fails cleanly, never
// reads out of bounds and never allocates more than the input can hold.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lan/serializer/DataSerializer.h"
#include "lan/serializer/DateTime.h"
#include "lan/serializer/StringUnicodeConverter.h"
#include "lan/serializer/VarLongConverter.h"
#include "lan/serializer/Vector3.h"
#include "tests/lan/serializer/ConverterCheck.h"

namespace lan {
namespace {

using test::Bytes;
using test::ConverterOf;
using test::ExpectDecodeFails;

// The inner type of the nested record. Its static DeclareFields gives each member an index,
// through which the serializer finds it.
struct Leaf {
  std::optional<std::string> label;
  Vector3 at;
  static void DeclareFields(FieldList<Leaf>& fields) {
    fields.Data(0, &Leaf::label);
    fields.Data(1, &Leaf::at);
  }
};

// Combines a variable-length number, a wide string, a list of records, a dictionary and an
// optional value, so that a cut can fall inside each of these layouts.
struct Record {
  int64_t id = 0;
  std::string wide;
  std::vector<Leaf> leaves;
  std::map<int32_t, std::vector<uint8_t>> blobs;
  std::optional<DateTime> when;
  static void DeclareFields(FieldList<Record>& fields) {
    // Naming a converter here uses it in place of the one otherwise chosen for the member's type.
    fields.Data<VarLongConverter>(0, &Record::id);
    fields.Data<StringUnicodeConverter>(1, &Record::wide);
    fields.Data(2, &Record::leaves);
    fields.Data(3, &Record::blobs);
    fields.Data(4, &Record::when);
  }
};

// Holds both a present and a missing label, and both a filled and an empty blob. Each call returns
// an equal record, so the test can compare with a new one instead of keeping the original.
Record Sample() {
  Record record;
  record.id = -123456789;
  record.wide = "w\u00E9";
  record.leaves = {Leaf{"a", {1, 2, 3}}, Leaf{std::nullopt, {}}};
  record.blobs = {{1, {9, 8, 7}}, {2, {}}};
  record.when = DateTime(637'134'336'000'000'000, DateTimeKind::Utc);
  return record;
}

TEST(SerializerMalformedInputTest, EveryTruncationOfANestedRecordFails) {
  const auto converter = ConverterOf<Record>();
  const Bytes full = test::Encode(*converter, Sample());
  ASSERT_EQ(static_cast<int32_t>(full.size()), converter->GetDataSize(Sample()));
  // Runs from the empty input to one byte short of the whole; the complete bytes are decoded after
  // the loop.
  for (size_t length = 0; length < full.size(); ++length) {
    // A copy of exactly `length` bytes, so reading one byte more is caught.
    const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    BytePacker reader(prefix);
    Record out;
    EXPECT_FALSE(converter->Deserialize(reader, out)) << length;
    EXPECT_FALSE(reader.Error().empty());
    // The skip form walks the layout without building a value and must notice the missing bytes as
    // well. It gets its own packer because the first one has failed.
    BytePacker skipper(prefix);
    int32_t size = 0;
    EXPECT_FALSE(converter->GetDataSize(skipper, size)) << length;
  }
  // The complete bytes must decode, which shows that the failures above came from the cuts and not
  // from the encoding.
  BytePacker reader(full);
  Record out;
  ASSERT_TRUE(converter->Deserialize(reader, out));
  // Record has no equality operator, so its members are compared one by one.
  EXPECT_EQ(out.id, Sample().id);
  EXPECT_EQ(out.wide, Sample().wide);
  ASSERT_EQ(out.leaves.size(), 2u);
  EXPECT_EQ(out.leaves[0].label, "a");
  EXPECT_FALSE(out.leaves[1].label.has_value());
  EXPECT_EQ(out.blobs, Sample().blobs);
  EXPECT_EQ(out.when, Sample().when);
}

TEST(SerializerMalformedInputTest, CountsLargerThanTheRemainingBytesAreRefusedBeforeAllocating) {
  // The count is 2147483647, with only four bytes behind it. Reserving space for that many int32
  // elements would take about 8 GiB, so the count has to be compared with the remaining bytes
  // first.
  const Bytes huge = {0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
  // ExpectDecodeFails also runs the skip form, so each of these types must refuse the count there
  // too.
  ExpectDecodeFails(*ConverterOf<std::vector<int32_t>>(), huge, CountedRead::kCountTooLarge);
  ExpectDecodeFails(*ConverterOf<std::vector<Leaf>>(), huge, CountedRead::kCountTooLarge);
  ExpectDecodeFails(*ConverterOf<std::vector<std::vector<uint8_t>>>(), huge, CountedRead::kCountTooLarge);
  ExpectDecodeFails(*ConverterOf<std::list<double>>(), huge, CountedRead::kCountTooLarge);
  ExpectDecodeFails(*ConverterOf<std::map<int32_t, int32_t>>(), huge, CountedRead::kCountTooLarge);
  ExpectDecodeFails(*ConverterOf<std::string>(), huge, CountedRead::kCountTooLarge);
  // Two int32 elements need 8 bytes; 7 remain.
  ExpectDecodeFails(*ConverterOf<std::vector<int32_t>>(), {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0},
                    CountedRead::kCountTooLarge);
}

TEST(SerializerMalformedInputTest, RepeatedDictionaryKeyFails) {
  using Map = std::map<uint8_t, uint8_t>;
  const auto converter = ConverterOf<Map>();
  // After the count of 2 come the pairs 01 0A and 01 0B, which share the key 1. The layout is
  // complete and only the values clash, so the last argument leaves out the check that the skip
  // form fails.
  ExpectDecodeFails(*converter, {0, 0, 0, 2, 0x01, 0x0A, 0x01, 0x0B}, IDictionaryConverter<Map>::kDuplicateKey,
                    false);
}

TEST(SerializerMalformedInputTest, FirstUsesFromManyThreadsAgree) {
  // A type local to this test can't have been used by earlier tests, so the threads below meet at
  // its first use.
  struct Shared {
    std::vector<std::string> texts;
    static void DeclareFields(FieldList<Shared>& fields) { fields.Data(0, &Shared::texts); }
  };
  constexpr int kThreads = 8;
  // Each thread writes to its own element, so no lock is needed.
  std::vector<Bytes> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&results, i] {
      Bytes buffer(64);
      BytePacker packer(buffer);
      Shared value{{"x", "yz"}};
      // A failure leaves the element empty, and the comparison after the join then reports it.
      if (DataSerializer::Serialize(packer, value)) {
        results[static_cast<size_t>(i)].assign(buffer.begin(), buffer.begin() + packer.Position());
      }
    });
  }
  // Joining all threads before reading makes their results complete and visible here.
  for (std::thread& thread : threads) thread.join();
  // After the leading 01 come the element count 2, then length 1 with x and length 2 with yz: 16
  // bytes, well within the buffer of 64.
  const Bytes expected = {0x01, 0, 0, 0, 2, 0, 0, 0, 1, 'x', 0, 0, 0, 2, 'y', 'z'};
  for (const Bytes& result : results) EXPECT_EQ(result, expected);

  // Decoding the same bytes afterwards checks that the converter set up under contention also
  // reads correctly.
  Shared out;
  BytePacker reader(expected);
  ASSERT_TRUE(DataSerializer::Deserialize(reader, out));
  EXPECT_EQ(out.texts, (std::vector<std::string>{"x", "yz"}));
}

}  // namespace
}  // namespace lan
