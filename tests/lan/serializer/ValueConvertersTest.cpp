// Known bytes of every registered and named value converter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "lan/serializer/BoolConverter.h"
#include "lan/serializer/ByteArrayConverter.h"
#include "lan/serializer/DateTime.h"
#include "lan/serializer/DateTimeConverter.h"
#include "lan/serializer/Quaternion.h"
#include "lan/serializer/StringASCIIConverter.h"
#include "lan/serializer/StringUnicodeConverter.h"
#include "lan/serializer/StringUtf8Converter.h"
#include "lan/serializer/TimeSpan.h"
#include "lan/serializer/Vector2.h"
#include "lan/serializer/Vector3.h"
#include "lan/serializer/Vector4.h"
#include "tests/lan/serializer/ConverterCheck.h"

namespace lan {
namespace {

using test::Bytes;
using test::ConverterOf;
using test::ExpectBytes;
using test::ExpectDecodeFails;
using test::ExpectDecodes;

TEST(ValueConvertersTest, FixedWidthValuesAreBigEndian) {
  ExpectBytes(*ConverterOf<bool>(), true, {0x01});
  ExpectBytes(*ConverterOf<bool>(), false, {0x00});
  // A char16_t travels as its UTF-16 code unit with the high byte first, unlike the text form of
  // StringUnicodeConverter, which puts the low byte first.
  ExpectBytes(*ConverterOf<char16_t>(), u'\u20AC', {0x20, 0xAC});
  ExpectBytes(*ConverterOf<int8_t>(), int8_t{-128}, {0x80});
  ExpectBytes(*ConverterOf<uint8_t>(), uint8_t{0xFE}, {0xFE});
  ExpectBytes(*ConverterOf<int16_t>(), int16_t{-2}, {0xFF, 0xFE});
  ExpectBytes(*ConverterOf<uint16_t>(), uint16_t{0x1234}, {0x12, 0x34});
  ExpectBytes(*ConverterOf<int32_t>(), int32_t{1}, {0x00, 0x00, 0x00, 0x01});
  // The lowest value has just the sign bit set, which lands in the first byte.
  ExpectBytes(*ConverterOf<int32_t>(), std::numeric_limits<int32_t>::min(), {0x80, 0x00, 0x00, 0x00});
  ExpectBytes(*ConverterOf<uint32_t>(), uint32_t{0xDEADBEEF}, {0xDE, 0xAD, 0xBE, 0xEF});
  ExpectBytes(*ConverterOf<int64_t>(), int64_t{-1}, Bytes(8, 0xFF));
  ExpectBytes(*ConverterOf<uint64_t>(), uint64_t{0x0102030405060708},
              {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  // -2.5 is -1.25 * 2^1: the sign bit, the biased exponent 128 and the fraction .25 give C0 20 00
  // 00.
  ExpectBytes(*ConverterOf<float>(), -2.5f, {0xC0, 0x20, 0x00, 0x00});
  ExpectBytes(*ConverterOf<double>(), 1.0, {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

  // This differs from a presence byte, where any value but 00 counts as present.
  ExpectDecodes(*ConverterOf<bool>(), {0x02}, false);  // only 01 reads as true
  // Three bytes are one short of an int32, so the read fails with the packer's own error.
  ExpectDecodeFails(*ConverterOf<int32_t>(), {0x00, 0x00, 0x01}, BytePacker::kEndOfData);
}

TEST(ValueConvertersTest, TextsInTheirCharacterSets) {
  // The converters are built directly because all three convert std::string, so the type alone
  // can't tell them apart.
  const StringUtf8Converter utf8;
  const StringUnicodeConverter unicode;
  const StringASCIIConverter ascii;
  ExpectBytes<std::string>(utf8, "", {0x00, 0x00, 0x00, 0x00});
  // The count is in encoded bytes, not characters: one accented letter counts as 2.
  ExpectBytes<std::string>(utf8, "\u00E9", {0x00, 0x00, 0x00, 0x02, 0xC3, 0xA9});
  // Two byte orders meet here: the count is big-endian, while the UTF-16 units behind it are
  // little-endian.
  ExpectBytes<std::string>(unicode, "A", {0x00, 0x00, 0x00, 0x02, 0x41, 0x00});
  // A character above U+FFFF becomes the surrogate pair D83D DE00, so the count is 4 and each unit
  // has its low byte first.
  ExpectBytes<std::string>(unicode, "\U0001F600", {0x00, 0x00, 0x00, 0x04, 0x3D, 0xD8, 0x00, 0xDE});
  // Writing ASCII loses information, so the last argument gives the text that is read back: "a?"
  // and not the original.
  ExpectBytes<std::string>(ascii, "a\u00E9", {0x00, 0x00, 0x00, 0x02, 0x61, 0x3F}, "a?");
  // One '?' stands for the whole character, though it takes four UTF-8 bytes in the source string.
  ExpectBytes<std::string>(ascii, "\U0001F600", {0x00, 0x00, 0x00, 0x01, 0x3F}, "?");

  // Reading: invalid input becomes U+FFFD (one per maximal invalid part), a
  // high byte becomes '?' in ASCII, and a null count reads as the empty text.
  const std::string replacement = "\uFFFD";
  ExpectDecodes<std::string>(utf8, {0xFF, 0xFF, 0xFF, 0xFF}, "");
  // E2 82 is the start of a three-byte sequence cut short by 41, so both bytes become one
  // replacement and the A survives. ED can't be followed by A0, so in the third case each of the
  // three bytes is replaced by itself.
  for (const auto& [bytes, text] : std::vector<std::pair<Bytes, std::string>>{
           {{0x00, 0x00, 0x00, 0x02, 0x41, 0xFF}, "A" + replacement},
           {{0x00, 0x00, 0x00, 0x03, 0xE2, 0x82, 0x41}, replacement + "A"},
           {{0x00, 0x00, 0x00, 0x03, 0xED, 0xA0, 0x80}, replacement + replacement + replacement},
       }) {
    BytePacker reader(bytes);
    std::string out;
    ASSERT_TRUE(utf8.Deserialize(reader, out));
    EXPECT_EQ(out, text);
  }
  // The byte left over after an odd count is replaced, not ignored: 41 00 gives A, and the lone 42
  // gives U+FFFD.
  for (const auto& [converter, bytes, text] : std::vector<std::tuple<const TextConverter*, Bytes, std::string>>{
           {&unicode, {0x00, 0x00, 0x00, 0x02, 0x00, 0xD8}, replacement},       // lone surrogate
           {&unicode, {0x00, 0x00, 0x00, 0x03, 0x41, 0x00, 0x42}, "A" + replacement},  // odd byte
           {&ascii, {0x00, 0x00, 0x00, 0x02, 0x80, 0x41}, "?A"},
       }) {
    BytePacker reader(bytes);
    std::string out;
    ASSERT_TRUE(converter->Deserialize(reader, out));
    EXPECT_EQ(out, text);
  }
  // The count promises five bytes and one is left, which is reported as a wrong count; a count
  // that is itself cut short, as in the next line, is reported as the end of the data.
  ExpectDecodeFails(utf8, {0x00, 0x00, 0x00, 0x05, 0x41}, CountedRead::kCountTooLarge);
  ExpectDecodeFails(utf8, {0x00, 0x00, 0x00}, BytePacker::kEndOfData);
}

TEST(ValueConvertersTest, NullTextsStayDistinctFromEmpty) {
  using Text = std::optional<std::string>;
  const auto text = ConverterOf<Text>();
  ExpectBytes(*text, Text{}, {0xFF, 0xFF, 0xFF, 0xFF});
  ExpectBytes(*text, Text{""}, {0x00, 0x00, 0x00, 0x00});
  {
    const Bytes anyNegative = {0x80, 0x00, 0x00, 0x00};
    BytePacker reader(anyNegative);
    // out starts with a value, so a decode that returned true without resetting it would be
    // noticed.
    Text out = "x";
    ASSERT_TRUE(text->Deserialize(reader, out));
    EXPECT_FALSE(out.has_value());
    // Just the four count bytes are consumed; a negative count has no content behind it.
    EXPECT_EQ(reader.Position(), 4);
  }
  for (const auto& converter : std::vector<std::shared_ptr<const TypedConverter<std::string>>>{
           std::make_shared<StringUtf8Converter>(), std::make_shared<StringASCIIConverter>(),
           std::make_shared<StringUnicodeConverter>()}) {
    // The null form comes from the wrapper and doesn't depend on the character set: four bytes of
    // FF for each of the three converters.
    const NullableConverter<Text> nullable(converter);
    EXPECT_EQ(nullable.GetDataSize(Text{}), 4);
    EXPECT_EQ(test::Encode(nullable, Text{}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  }
}

TEST(ValueConvertersTest, ByteArrays) {
  using Array = std::vector<uint8_t>;
  ExpectBytes(*ConverterOf<Array>(), Array{}, {0x00, 0x00, 0x00, 0x00});
  ExpectBytes(*ConverterOf<Array>(), Array{0x0A, 0x0B}, {0x00, 0x00, 0x00, 0x02, 0x0A, 0x0B});
  const auto nullable = ConverterOf<std::optional<Array>>();
  ExpectBytes(*nullable, std::optional<Array>{}, {0xFF, 0xFF, 0xFF, 0xFF});
  ExpectBytes(*nullable, std::optional<Array>{Array{}}, {0x00, 0x00, 0x00, 0x00});
  // The count claims 2,147,483,647 bytes with one behind it. It has to be refused as a count,
  // since believing it would mean making room for 2 GB.
  ExpectDecodeFails(*ConverterOf<Array>(), {0x7F, 0xFF, 0xFF, 0xFF, 0x01}, CountedRead::kCountTooLarge);
}

// Runs a test body with the host time zone fixed, then puts the old one back.
class FixedTimeZone {
 public:
  explicit FixedTimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    // The text is copied because the pointer from getenv may become invalid with the setenv below.
    if (old != nullptr) _old = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; a changed variable alone need not affect its time
    // functions.
    tzset();
  }
  ~FixedTimeZone() {
    // A variable that wasn't set is removed again instead of being set to an empty text, which is
    // a different state.
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

TEST(ValueConvertersTest, DateTimeKeepsItsKindBits) {
  // In the POSIX form the offset is what must be added to local time to get UTC, so a zone east of
  // Greenwich has a minus sign.
  const FixedTimeZone zone("XST-02:00");  // UTC+2, no daylight saving
  const auto converter = ConverterOf<DateTime>();
  constexpr int64_t kTicks = 637'134'336'000'000'000;  // 2020-01-01 00:00
  constexpr int64_t kTwoHours = 2 * 3600 * DateTime::kTicksPerSecond;
  // Builds the expected bytes: 01 for present, then the 64 bits from the highest byte (shift 56)
  // down to the lowest (shift 0).
  const auto bytesOf = [](uint64_t binary) {
    Bytes bytes = {0x01};
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(binary >> shift));
    return bytes;
  };
  ExpectBytes(*converter, DateTime(kTicks, DateTimeKind::Unspecified), bytesOf(kTicks));
  // The ticks fill the low 62 bits and the kind sits in the top two: neither bit for unspecified,
  // bit 62 for UTC, bit 63 for local.
  ExpectBytes(*converter, DateTime(kTicks, DateTimeKind::Utc), bytesOf(kTicks | (uint64_t{1} << 62)));
  // A local time travels as its UTC ticks and reads back as local time.
  ExpectBytes(*converter, DateTime(kTicks, DateTimeKind::Local),
              bytesOf((kTicks - kTwoHours) | (uint64_t{1} << 63)));
  // Local ticks that fall before year 1 in UTC wrap into the top of the range.
  ExpectBytes(*converter, DateTime(0, DateTimeKind::Local),
              bytesOf(((uint64_t{1} << 62) - kTwoHours) | (uint64_t{1} << 63)));

  const auto nullable = ConverterOf<std::optional<DateTime>>();
  ExpectBytes(*nullable, std::optional<DateTime>{}, {0x00});
  // A null read into a plain DateTime gives the default value, as it does for classes.
  ExpectDecodes(*converter, {0x00}, DateTime());
  // One tick past the maximum still fits in 62 bits, so it is the range check that refuses it and
  // not the encoding.
  ExpectDecodeFails(*converter, bytesOf(uint64_t{DateTime::kMaxTicks} + 1), DateTimeConverter::kBadDate, false);
  ExpectDecodeFails(*converter, {0x01, 0x00, 0x00});
}

TEST(ValueConvertersTest, TimeSpanAndVectors) {
  // A TimeSpan has a presence byte in front of its int64 ticks; that byte is what lets the
  // optional below express null as a single 00.
  ExpectBytes(*ConverterOf<TimeSpan>(), TimeSpan(-1), {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  ExpectBytes(*ConverterOf<std::optional<TimeSpan>>(), std::optional<TimeSpan>{}, {0x00});
  ExpectBytes(*ConverterOf<Vector2>(), Vector2{1, -2}, {0x01, 0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00});
  ExpectBytes(*ConverterOf<Vector3>(), Vector3{1, 0, 0},
              {0x01, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // The components are written in declaration order, so the 1 given last ends up in the last four
  // bytes. Quaternion uses the same layout.
  ExpectBytes(*ConverterOf<Vector4>(), Vector4{0, 0, 0, 1},
              {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0x00, 0x00});
  ExpectBytes(*ConverterOf<Quaternion>(), Quaternion{0, 0, 0, 1},
              {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0x00, 0x00});
  ExpectBytes(*ConverterOf<std::optional<Quaternion>>(), std::optional<Quaternion>{}, {0x00});
  // Any presence byte but 00 means present.
  {
    const Bytes present = {0x07, 0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00};
    BytePacker reader(present);
    Vector2 out;
    ASSERT_TRUE(ConverterOf<Vector2>()->Deserialize(reader, out));
    EXPECT_EQ(out, (Vector2{1, -2}));
  }
  // The data ends inside the first component, so a present vector must fail instead of being
  // filled with zeros.
  ExpectDecodeFails(*ConverterOf<Vector3>(), {0x01, 0x3F, 0x80});
}

}  // namespace
}  // namespace lan
