/*
 * Compares every swizzle function with a rule that is written out here independently. RuleNames
 * generates the expected names in order, and CheckFamily walks a table beside them, calling each
 * function and checking each result component against the character that spells it. A few
 * hand-worked calls and compile-time checks cover direct use by name and names that must not
 * exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "tests/framework/tools/SwizzleTable.h"

namespace vesk::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An index past the end yields the last component, so callers must stay within the vector's size.
float Component(const Vector2& v, int i) { return i == 0 ? v.x : v.y; }
float Component(const Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float Component(const Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

// The names of one class and length, in the order the rule gives: the name
// read as a number whose first character is the least significant digit.
std::vector<std::string> RuleNames(int sourceSize, int length) {
  // The digit 1 comes before 0 in the counting order. For two components the alphabet is "10xy"
  // with base 4, giving 16 names of length 2: number 0 spells _11, number 1 spells _01, and number
  // 6 (2 + 1*4) spells x0.
  const std::string alphabet = std::string("10") + std::string("xyzw").substr(0, sourceSize);
  const int base = static_cast<int>(alphabet.size());
  int count = 1;
  for (int i = 0; i < length; ++i) count *= base;
  std::vector<std::string> names;
  for (int number = 0; number < count; ++number) {
    std::string spelled;
    for (int i = 0, rest = number; i < length; ++i, rest /= base) spelled += alphabet[rest % base];
    // A C++ identifier cannot begin with a digit, so such names get an underscore that stands for
    // no component.
    names.push_back(std::isdigit(static_cast<unsigned char>(spelled[0])) ? "_" + spelled : spelled);
  }
  return names;
}

// The rule's value of one result component from one name character.
template <class Source>
float Spelled(char c, const Source& a) {
  switch (c) {
    case '1': return 1.0f;
    case '0': return 0.0f;
    default: return Component(a, std::string_view("xyzw").find(c));
  }
}

// The parameter is unused and serves only to pick the overload for the source type.
Vector2 Awkward(const Vector2&) { return {-2.5f, kNaN}; }
Vector3 Awkward(const Vector3&) { return {-2.5f, kNaN, kInf}; }
Vector4 Awkward(const Vector4&) { return {-2.5f, kNaN, kInf, -0.0f}; }

// Plain equality would fail for NaN against NaN and would accept 0 for -0, so both are handled
// apart.
bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

template <class Source, class Result, std::size_t N>
void CheckFamily(const SwizzleMember<Source, Result> (&members)[N], int sourceSize, int length) {
  const std::vector<std::string> expected = RuleNames(sourceSize, length);
  // A failed assertion leaves this function but not the calling test, so the remaining families
  // are still checked.
  ASSERT_EQ(N, expected.size()) << "source " << sourceSize << " length " << length;
  // Distinct, awkward values: a wrong component, a computed one or a
  // replaced constant shows, and NaN, infinity and -0 must pass unchanged.
  const Source sources[] = {Source(), Awkward(Source())};
  for (std::size_t m = 0; m < N; ++m) {
    const std::string_view name = members[m].name;
    // Has to stop on a mismatch, because the loop below indexes the name by component and relies
    // on its length.
    ASSERT_EQ(name, expected[m]) << "member " << m;
    const std::string_view spelled = name.front() == '_' ? name.substr(1) : name;
    for (const Source& a : sources) {
      const Result result = members[m].function(a);
      for (int i = 0; i < length; ++i) {
        EXPECT_TRUE(SameFloat(Component(result, i), Spelled(spelled[i], a))) << name << " component " << i;
      }
    }
  }
}

TEST(Swizzles, EveryMemberFollowsTheRuleInTheRuleOrder) {
  // Arguments are the table, the source size and the result length. Each table must hold (size +
  // 2) to the power of length members, from 16 for the first up to 6^4 = 1296 for the last.
  CheckFamily(kVector2Swizzles2, 2, 2);
  CheckFamily(kVector2Swizzles3, 2, 3);
  CheckFamily(kVector2Swizzles4, 2, 4);
  CheckFamily(kVector3Swizzles2, 3, 2);
  CheckFamily(kVector3Swizzles3, 3, 3);
  CheckFamily(kVector3Swizzles4, 3, 4);
  CheckFamily(kVector4Swizzles2, 4, 2);
  CheckFamily(kVector4Swizzles3, 4, 3);
  CheckFamily(kVector4Swizzles4, 4, 4);
}

// These calls go by name rather than through the tables, so they also show that the members are
// reachable that way.
TEST(Swizzles, WorkedNames) {
  const Vector2 a2(3, 4);
  const Vector3 a3(5, 6, 7);
  const Vector4 a4(8, 9, 10, 11);
  EXPECT_EQ(Vector3Swizzles::zx1(a3), Vector3(7, 5, 1));
  EXPECT_EQ(Vector2Swizzles::_0y01(a2), Vector4(0, 4, 0, 1));
  EXPECT_EQ(Vector4Swizzles::ww(a4), Vector2(11, 11));
  EXPECT_EQ(Vector2Swizzles::xy0(a2), Vector3(3, 4, 0));
  EXPECT_EQ(Vector2Swizzles::xy(a2), a2);
  EXPECT_EQ(Vector4Swizzles::xyzw(a4), a4);
  EXPECT_EQ(Vector3Swizzles::_00(a3), Vector2(0, 0));
  EXPECT_EQ(Vector4Swizzles::_1111(a4), Vector4(1, 1, 1, 1));
  static_assert(Vector3Swizzles::zx1(Vector3(1, 2, 3)).x == 3.0f, "usable in constant expressions");
}

// The call depends on T, so a missing member makes the concept false. Written directly against the
// class, it would be a compile error.
template <class T>
concept HasXw = requires(const Vector3& a) { T::xw(a); };
template <class T>
concept HasXz = requires(const Vector2& a) { T::xz(a); };
template <class T>
concept HasUnderscoredLetterName = requires(const Vector2& a) { T::_xy(a); };
template <class T>
concept HasBareDigitName = requires(const Vector2& a) { T::x1(a); };

TEST(Swizzles, NoMemberOutsideTheAlphabetAndOneSpellingPerName) {
  static_assert(!HasXw<Vector3Swizzles>);
  static_assert(!HasXz<Vector2Swizzles>);
  static_assert(!HasUnderscoredLetterName<Vector2Swizzles>);
  // Only a leading digit needs the underscore; x1 begins with a letter and is spelled as it is.
  static_assert(HasBareDigitName<Vector2Swizzles>);
  SUCCEED();
}

}  // namespace
}  // namespace vesk::testing
