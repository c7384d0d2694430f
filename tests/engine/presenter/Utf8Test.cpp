/*
 * Checks a UTF-8 decoder that hands out one code point per call and moves a byte position along
 * the text. A helper feeds it the table of texts until each is used up, and the last test calls it
 * directly with positions at or beyond the end. Malformed input costs one replacement character
 * per byte, so decoding goes on at the very next byte.
 */
#include "engine/presenter/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    out.push_back(NextCodePoint(text, pos));
    EXPECT_GT(pos, before) << "every call moves on";
    EXPECT_LE(pos, text.size()) << "never past the end";
  }
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<char32_t> expected;
};

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachBadByte) {
  constexpr char32_t R = kReplacementCharacter;
  // E2 82 lacks its third byte and gives two replacements, while C3 before 'e' gives one and keeps
  // the 'e'.
  const Case cases[] = {
      {"ascii", "ab", {U'a', U'b'}},
      {"two bytes", "\xC3\xA9\xC3\x9F", {0xE9, 0xDF}},
      {"three bytes", "1\xE2\x80\xAF" "000", {U'1', 0x202F, U'0', U'0', U'0'}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lone lead at the end", "e\xC3", {U'e', R}},
      {"truncated three-byte sequence at the end", "\xE2\x82", {R, R}},
      {"byte that never starts a sequence", "\xFF" "e", {R, U'e'}},
      {"stray continuation byte", "\x80" "e", {R, U'e'}},
      {"lead interrupted by ascii", "\xC3" "e", {R, U'e'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte nul", "\xE0\x80\x80", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"nul is a character", std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST(Utf8Test, AtOrPastTheEndGivesTheReplacementAndStaysAtTheEnd) {
  std::size_t pos = 2;
  EXPECT_EQ(NextCodePoint("ab", pos), kReplacementCharacter);
  EXPECT_EQ(pos, 2u);
  // A position of 7 in a two-byte text is pulled back to 2.
  pos = 7;
  EXPECT_EQ(NextCodePoint("ab", pos), kReplacementCharacter);
  EXPECT_EQ(pos, 2u);
}

}  // namespace
}  // namespace engine
