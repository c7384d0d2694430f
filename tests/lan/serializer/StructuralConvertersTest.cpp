// Transferable classes, arrays, lists and dictionaries: known bytes, nulls
// and empties, nesting, field order.

#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lan/serializer/DataSerializer.h"
#include "lan/serializer/VarIntConverter.h"
#include "lan/serializer/VarShortConverter.h"
#include "tests/lan/serializer/ConverterCheck.h"

namespace lan {
namespace {

using test::Bytes;
using test::ConverterOf;
using test::ExpectBytes;
using test::ExpectDecodeFails;
using test::ExpectDecodes;

// Both arrays are optional so that a null one (count FF FF FF FF) stays distinct from an empty one
// (count 00 00 00 00).
struct KeyRecord {
  std::optional<std::vector<uint8_t>> Key;
  std::optional<std::vector<uint8_t>> IV;
  static void DeclareFields(FieldList<KeyRecord>& fields) {
    fields.Data(0, &KeyRecord::Key);
    fields.Data(1, &KeyRecord::IV);
  }
  friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

// Declared out of order, two fields sharing an index.
struct Ordered {
  // Aggregate initialization follows this member order, not the field indexes: Ordered{0x0102,
  // 0x0A, 0x0B} sets second to 0x0102, yet firstA and firstB come first in the bytes.
  int16_t second = 0;
  uint8_t firstA = 0;
  uint8_t firstB = 0;
  static void DeclareFields(FieldList<Ordered>& fields) {
    // Index 1 is declared ahead of both zeros on purpose: a list that kept plain declaration order
    // would write second first and fail the test.
    fields.Data(1, &Ordered::second);
    fields.Data(0, &Ordered::firstA);
    fields.Data(0, &Ordered::firstB);
  }
  friend bool operator==(const Ordered&, const Ordered&) = default;
};

enum class Mood : int32_t { Calm = 0, Angry = 5 };
// High is 300 because its zigzag code, 600, needs two varint bytes: 600 = 4 * 128 + 88, so 0x58
// with the continuation bit gives D8, then 04.
enum class Small : int16_t { Low = -1, High = 300 };

struct Nested {
  Mood mood = Mood::Calm;
  Small small = Small::Low;
  std::optional<Ordered> inner;
  // The unique_ptr makes Nested move-only, and a defaulted comparison would compare addresses,
  // which is why operator== is written by hand.
  std::unique_ptr<Ordered> pointer;
  std::vector<Ordered> items;
  std::string name;
  static void DeclareFields(FieldList<Nested>& fields) {
    fields.Data(0, &Nested::mood);
    // Naming a converter overrides the one chosen by type. With the plain int16 form this field
    // would be the two bytes 01 2C instead of D8 04.
    fields.Data<VarShortConverter>(1, &Nested::small);
    fields.Data(2, &Nested::inner);
    fields.Data(3, &Nested::pointer);
    fields.Data(4, &Nested::items);
    fields.Data(5, &Nested::name);
  }
  // Compares what the pointers hold. The null states are matched first, so once a.pointer is known
  // to be set, b.pointer can be dereferenced as well.
  friend bool operator==(const Nested& a, const Nested& b) {
    return a.mood == b.mood && a.small == b.small && a.inner == b.inner &&
           (a.pointer == nullptr) == (b.pointer == nullptr) && (!a.pointer || *a.pointer == *b.pointer) &&
           a.items == b.items && a.name == b.name;
  }
};

TEST(StructuralConvertersTest, TransferableClassWritesFieldsByIndex) {
  const auto keys = ConverterOf<KeyRecord>();
  // The leading 01 marks the object as present; then each array follows as a four-byte big-endian
  // count and its bytes, Key (index 0) before IV (index 1).
  ExpectBytes(*keys, KeyRecord{std::vector<uint8_t>{0x0A, 0x0B}, std::vector<uint8_t>{0x0C}},
              {0x01, 0x00, 0x00, 0x00, 0x02, 0x0A, 0x0B, 0x00, 0x00, 0x00, 0x01, 0x0C});
  // A record whose fields are both null is still a present object: 01, then two counts of -1.
  ExpectBytes(*keys, KeyRecord{}, {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

  // Index 0 first; equal indexes keep their declaration order.
  ExpectBytes(*ConverterOf<Ordered>(), Ordered{0x0102, 0x0A, 0x0B}, {0x01, 0x0A, 0x0B, 0x01, 0x02});

  // The optional adds no byte of its own. It uses the class's presence byte, so null is a single
  // 00 and a present record has the same bytes as the plain class.
  const auto nullable = ConverterOf<std::optional<KeyRecord>>();
  ExpectBytes(*nullable, std::optional<KeyRecord>{}, {0x00});
  // Any presence byte but 00 means present.
  ExpectDecodes(*nullable, {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                std::optional<KeyRecord>{KeyRecord{std::nullopt, std::vector<uint8_t>{}}});
  // A null object read into a plain class gives a default object.
  ExpectDecodes(*keys, {0x00}, KeyRecord{});
}

TEST(StructuralConvertersTest, NestedClassesEnumsAndNamedConverters) {
  // pointer is left unset in the first round, so that a null object is written between two present
  // fields and shifts what follows if it takes more than its one byte.
  Nested value;
  value.mood = Mood::Angry;
  value.small = Small::High;
  value.inner = Ordered{1, 2, 3};
  value.items = {Ordered{4, 5, 6}};
  value.name = "A";
  // Objects inside a list carry their own presence byte: items is the count 1, then 01 for the
  // element, then 05 06 00 04 for firstA, firstB and second.
  ExpectBytes(*ConverterOf<Nested>(), value,
              {0x01,                                            // present
               0x00, 0x00, 0x00, 0x05,                          // mood as int32
               0xD8, 0x04,                                      // small as zigzag varint (600)
               0x01, 0x02, 0x03, 0x00, 0x01,                    // inner
               0x00,                                            // null pointer
               0x00, 0x00, 0x00, 0x01, 0x01, 0x05, 0x06, 0x00, 0x04,  // items
               0x00, 0x00, 0x00, 0x01, 0x41});                  // name

  // The second round swaps the roles: pointer is set, inner is null and items is empty. A set
  // unique_ptr takes the same form as a set optional, here 01 08 09 00 07.
  value.pointer = std::make_unique<Ordered>(Ordered{7, 8, 9});
  value.inner.reset();
  value.items.clear();
  // After D8 04 come 00 for the null inner, the five bytes of pointer, four zero bytes for the
  // empty list, and the name. An empty list has a count of zero, not a presence byte.
  ExpectBytes(*ConverterOf<Nested>(), value,
              {0x01, 0x00, 0x00, 0x00, 0x05, 0xD8, 0x04, 0x00, 0x01, 0x08, 0x09, 0x00, 0x07, 0x00, 0x00, 0x00,
               0x00, 0x00, 0x00, 0x00, 0x01, 0x41});

  // An enumeration on its own travels as its underlying integer.
  ExpectBytes(*ConverterOf<Mood>(), Mood::Angry, {0x00, 0x00, 0x00, 0x05});
  // No enumerator has the value 7. Decoding keeps the number instead of refusing it, so code that
  // reads an enum must be ready for unnamed values.
  ExpectDecodes(*ConverterOf<Mood>(), {0x00, 0x00, 0x00, 0x07}, static_cast<Mood>(7));
}

TEST(StructuralConvertersTest, ArraysListsAndDictionaries) {
  using Ints = std::vector<int32_t>;
  const auto ints = ConverterOf<Ints>();
  ExpectBytes(*ints, Ints{}, {0x00, 0x00, 0x00, 0x00});
  // Elements follow the count directly. Plain integers have no presence byte, so three of them
  // take 4 + 3 * 4 = 16 bytes.
  ExpectBytes(*ints, Ints{1, 2, 3},
              {0x00, 0x00, 0x00, 0x03, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3});  // skip form: 16
  // The elements are IEEE 754 singles with the high byte first: 1.0f is 3F 80 00 00 and -2.0f is
  // C0 00 00 00.
  ExpectBytes(*ConverterOf<std::vector<float>>(), std::vector<float>{1.0f, -2.0f},
              {0x00, 0x00, 0x00, 0x02, 0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00});
  // Eight different byte values make a swapped byte order visible, which a small number such as 1
  // would show less clearly.
  ExpectBytes(*ConverterOf<std::vector<uint64_t>>(), std::vector<uint64_t>{0x0102030405060708},
              {0x00, 0x00, 0x00, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  const auto nullableInts = ConverterOf<std::optional<Ints>>();
  // A null array is written as a count of -1, with no presence byte in front.
  ExpectBytes(*nullableInts, std::optional<Ints>{}, {0xFF, 0xFF, 0xFF, 0xFF});
  // 80 00 00 00 is the lowest int32. Any negative count reads as null although -1 is the form
  // written, so this case is checked for decoding alone.
  ExpectDecodes(*nullableInts, {0x80, 0x00, 0x00, 0x00}, std::optional<Ints>{});
  ExpectBytes(*nullableInts, std::optional<Ints>{Ints{}}, {0x00, 0x00, 0x00, 0x00});

  using Texts = std::vector<std::optional<std::string>>;
  // A null and an empty text next to each other: both are just a count, -1 and 0, and neither has
  // content behind it.
  ExpectBytes(*ConverterOf<Texts>(), Texts{std::nullopt, ""},
              {0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00});
  using Grid = std::vector<std::vector<bool>>;
  // std::vector<bool> stores packed bits and hands out proxies instead of bool references, yet
  // each element must still travel as a full byte. The second row is empty and adds its zero
  // count.
  ExpectBytes(*ConverterOf<Grid>(), Grid{{true}, {}},
              {0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});

  // Lists and deques share the array form, so the container type on either side can change without
  // changing the bytes.
  ExpectBytes(*ConverterOf<std::list<int16_t>>(), std::list<int16_t>{-1, 2},
              {0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x00, 0x02});
  ExpectBytes(*ConverterOf<std::deque<uint8_t>>(), std::deque<uint8_t>{9}, {0x00, 0x00, 0x00, 0x01, 0x09});
  // A unique_ptr to a list takes the list's null form, a count of -1, unlike the pointer to a
  // class in Nested, whose null is a single 00.
  ExpectBytes(*ConverterOf<std::unique_ptr<std::list<int16_t>>>(), std::unique_ptr<std::list<int16_t>>{},
              {0xFF, 0xFF, 0xFF, 0xFF}, std::unique_ptr<std::list<int16_t>>{});

  using Map = std::map<std::string, std::vector<uint8_t>>;
  // std::map iterates in key order, which makes these bytes predictable. Each key is followed at
  // once by its value: "a" with one byte, then "b" with an empty array.
  ExpectBytes(*ConverterOf<Map>(), Map{{"a", {1}}, {"b", {}}},
              {0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x61, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
               0x00, 0x01, 0x62, 0x00, 0x00, 0x00, 0x00});
  ExpectBytes(*ConverterOf<std::optional<Map>>(), std::optional<Map>{}, {0xFF, 0xFF, 0xFF, 0xFF});
  using Lookup = std::unordered_map<int32_t, Mood>;
  // A single entry, because the iteration order of an unordered_map is unspecified and two entries
  // could be written either way round.
  ExpectBytes(*ConverterOf<Lookup>(), Lookup{{7, Mood::Angry}}, {0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 5});
}

// A base class's fields, inherited as they are or extended.
struct BaseRecord {
  int32_t id = 0;
  static void DeclareFields(FieldList<BaseRecord>& fields) { fields.Data(1, &BaseRecord::id); }
};
// Declares no fields of its own, so the lookup finds the inherited DeclareFields, which takes a
// list for BaseRecord and not for SameAsBase.
struct SameAsBase : BaseRecord {};
struct Extended : BaseRecord {
  uint8_t extra = 0;
  // This hides the inherited DeclareFields, so the base's fields have to be brought in through
  // Base<BaseRecord>(). extra has index 0 and id has index 1, and the bytes follow that order.
  static void DeclareFields(FieldList<Extended>& fields) {
    fields.Data(0, &Extended::extra);
    fields.Base<BaseRecord>();
  }
};

// Private fields, declared by the class itself.
class Sealed {
 public:
  Sealed() = default;
  explicit Sealed(int16_t value) : _value(value) {}
  int16_t Value() const { return _value; }
  // As a static member this may name the private _value, so the serializer needs no friend
  // declaration.
  static void DeclareFields(FieldList<Sealed>& fields) { fields.Data(0, &Sealed::_value); }

 private:
  int16_t _value = 0;
};

TEST(StructuralConvertersTest, PrivateAndInheritedFields) {
  // -2 as a big-endian int16 is FF FE, behind the presence byte.
  const Bytes sealed = test::Encode(*ConverterOf<Sealed>(), Sealed(-2));
  EXPECT_EQ(sealed, (Bytes{0x01, 0xFF, 0xFE}));

  SameAsBase same;
  same.id = 2;
  EXPECT_EQ(test::Encode(*ConverterOf<SameAsBase>(), same), (Bytes{0x01, 0x00, 0x00, 0x00, 0x02}));
  Extended extended;
  extended.id = 2;
  extended.extra = 9;
  const Bytes bytes = test::Encode(*ConverterOf<Extended>(), extended);
  EXPECT_EQ(bytes, (Bytes{0x01, 0x09, 0x00, 0x00, 0x00, 0x02}));
  // Extended has no operator==, so the value is read back by hand and compared field by field.
  BytePacker reader(bytes);
  Extended out;
  ASSERT_TRUE(ConverterOf<Extended>()->Deserialize(reader, out));
  EXPECT_EQ(out.id, 2);
  EXPECT_EQ(out.extra, 9);
}

// Has no DeclareFields and no registered converter, which makes it the unsupported type of the
// tests below.
struct Foo {
  int32_t x = 0;
};
struct HoldsFoo {
  Foo foo;
  static void DeclareFields(FieldList<HoldsFoo>& fields) { fields.Data(0, &HoldsFoo::foo); }
};
// A vector of the class being defined is legal C++, but building its converter would need the
// converter for SelfContaining itself first.
struct SelfContaining {
  std::vector<SelfContaining> children;
  static void DeclareFields(FieldList<SelfContaining>& fields) { fields.Data(0, &SelfContaining::children); }
};

TEST(StructuralConvertersTest, UnsupportedClassesFailWithTheirName) {
  EXPECT_EQ(DataSerializer::GetConverter<Foo>().error, "The class Foo is not supported.");
  // The error names the innermost class that has no converter, not the HoldsFoo or the vector that
  // was asked for.
  EXPECT_EQ(DataSerializer::GetConverter<HoldsFoo>().error, "The class Foo is not supported.");
  EXPECT_EQ(DataSerializer::GetConverter<std::vector<Foo>>().error, "The class Foo is not supported.");
  // A plain int32 has neither a presence byte nor a count in which a null could travel, so the
  // optional itself is reported, without namespace or argument.
  EXPECT_EQ(DataSerializer::GetConverter<std::optional<int32_t>>().error, "The class optional is not supported.");
  // A class that contains itself can't be built: it fails instead of recursing.
  EXPECT_EQ(DataSerializer::GetConverter<SelfContaining>().error, "The class SelfContaining is not supported.");

  // Eight bytes would be room enough for Foo's int32, so the failure comes from the type and not
  // from the buffer. The packer takes over the lookup's error and stays at position 0.
  Bytes buffer(8);
  BytePacker packer(buffer);
  EXPECT_FALSE(DataSerializer::Serialize(packer, Foo{}));
  EXPECT_EQ(packer.Error(), "The class Foo is not supported.");
  EXPECT_EQ(packer.Position(), 0);
}

struct Registered {
  int32_t value = 0;
  friend bool operator==(const Registered&, const Registered&) = default;
};
// Writes a Registered as one byte.
class RegisteredConverter final : public TypedConverter<Registered> {
 public:
  // The tag is written in place of the value, so the encoded byte tells which factory built the
  // converter.
  explicit RegisteredConverter(uint8_t tag) : _tag(tag) {}
  int32_t MinDataSize() const override { return 1; }

 protected:
  bool SerializeValue(BytePacker& packer, const Registered&) const override { return packer.Write(_tag); }
  // Puts the byte read into value. With tag 1 a default Registered would read back as 1 and not 0,
  // so the test compares encoded bytes instead of a round trip.
  bool DeserializeValue(BytePacker& packer, Registered& out) const override {
    uint8_t byte = 0;
    if (!packer.ReadByte(byte)) return false;
    out.value = byte;
    return true;
  }
  int32_t ValueDataSize(const Registered&) const override { return 1; }
  // size is set before the skip and is therefore 1 even when no byte is left; the return value
  // tells whether the skip worked.
  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    size = 1;
    return packer.Skip(1);
  }

 private:
  uint8_t _tag;
};

// The registrations go to shared static state, so the steps build on each other: add, refuse a
// second factory, use, remove, and find the type unsupported again.
TEST(StructuralConvertersTest, RegistrationsKeepTheFirstFactory) {
  EXPECT_TRUE(DataSerializer::AddConverterConstructor<Registered>(
      [] { return std::make_shared<RegisteredConverter>(1); }));
  EXPECT_FALSE(DataSerializer::AddConverterConstructor<Registered>(
      [] { return std::make_shared<RegisteredConverter>(2); }));
  EXPECT_EQ(test::Encode(*ConverterOf<Registered>(), Registered{}), (Bytes{0x01}));
  // Built-ins are registered before any caller's registration.
  EXPECT_FALSE(DataSerializer::AddConverterConstructor<int32_t>(
      [] { return std::make_shared<RegisteredConverter>(3); }));
  // Four bytes show that the built-in converter still serves int32_t; the refused factory would
  // have written a single 03.
  EXPECT_EQ(test::Encode(*ConverterOf<int32_t>(), 1), (Bytes{0x00, 0x00, 0x00, 0x01}));

  EXPECT_TRUE(DataSerializer::RemoveConverterConstructor<Registered>());
  // The second removal finds nothing left and reports false, so the result tells whether a
  // registration existed.
  EXPECT_FALSE(DataSerializer::RemoveConverterConstructor<Registered>());
  EXPECT_EQ(DataSerializer::GetConverter<Registered>().error, "The class Registered is not supported.");

  // A factory registered for a type whose converter converts another type.
  struct Mismatched {};
  // Registering doesn't check what the factory builds, so this returns true. The mismatch surfaces
  // at the lookup, which then yields no converter.
  EXPECT_TRUE(DataSerializer::AddConverterConstructor<Mismatched>(
      [] { return std::make_shared<RegisteredConverter>(4); }));
  EXPECT_FALSE(DataSerializer::GetConverter<Mismatched>());
}

}  // namespace
}  // namespace lan
