/*
 * Checks the extension helpers for plain values and single objects: number texts, rounding,
 * angles, seeded shuffles, layers, strings, vectors, colours, collections, transforms and
 * animators. Most tests run tables of inputs and expected results, with edge cases such as ties,
 * zero steps, empty lists and non-finite numbers beside the ordinary ones. Shuffles and random
 * picks draw from the engine's shared generator, so those tests seed it first when they depend on
 * the exact draw. Where a helper reports bad input, the log kept by the fixture is counted, also
 * to show that other inputs stay silent.
 */
#include "framework/VeskExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "tests/framework/FrameworkFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

class Extensions : public FrameworkFixture {};

// A number and the exact text expected for it, shared by the KMB and the ordinal tables.
struct TextCase {
  float num;
  const char* text;
};

// A value moves to the next unit only above the limit: 999 stays plain while 999.5 is already 1K,
// 999999 is still 1000K, and 1000000000 is still 1000M. Thousands keep one decimal (1234 gives
// 1.2K) and billions three (12.3456 gives 12.346B); trailing zeros are dropped. Negative numbers
// scale by their size and keep the sign.
TEST_F(Extensions, ToKMBFormatScalesAtStrictThresholds) {
  const TextCase cases[] = {
      {0.0f, "0"},          {999.0f, "999"},         {-999.0f, "-999"},          {999.5f, "1K"},
      {1000.0f, "1K"},      {1234.0f, "1.2K"},       {1250.0f, "1.3K"},          {-1500.0f, "-1.5K"},
      {999999.0f, "1000K"}, {1250000.0f, "1.25M"},   {1000000000.0f, "1000M"},   {-1000100000.0f, "-1B"},
      {12345600000.0f, "12.346B"}, {12.5f, "12.5"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(VeskExtensions::ToKMBFormat(c.num), c.text) << c.num;
  EXPECT_EQ(VeskExtensions::ToKMBFormat(2500), "2.5K");
  // Non-finite numbers give texts, never an integer conversion.
  const float infinity = std::numeric_limits<float>::infinity();
  // Just the presence of a text is required here, not its wording.
  EXPECT_FALSE(VeskExtensions::ToKMBFormat(infinity).empty());
  EXPECT_FALSE(VeskExtensions::ToKMBFormat(-infinity).empty());
  EXPECT_FALSE(VeskExtensions::ToKMBFormat(std::nanf("")).empty());
}

// The last two digits are tested before the last one, so 111 gives 111th although 101 gives 101st.
// Zero and negative numbers get no suffix, and a fraction gets th.
TEST_F(Extensions, ToOrdinalsFormatSuffixesByLastDigitsExceptTeens) {
  const TextCase cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},       {11, "11th"},   {12, "12th"},
      {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},     {101, "101st"}, {111, "111th"},
      {112, "112th"}, {113, "113th"}, {1001, "1001st"}, {0, "0"},       {-3, "-3"},     {1.5f, "1.5th"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(VeskExtensions::ToOrdinalsFormat(c.num), c.text) << c.num;
  EXPECT_EQ(VeskExtensions::ToOrdinalsFormat(22), "22nd");
  EXPECT_FALSE(VeskExtensions::ToOrdinalsFormat(std::numeric_limits<float>::infinity()).empty());
  EXPECT_FALSE(VeskExtensions::ToOrdinalsFormat(std::nanf("")).empty());
}

TEST_F(Extensions, OrdinalsUseTheCurrentCultureAndKmbTheInvariantOne) {
  // German writes a decimal comma, so a fraction shows which culture each helper uses.
  engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE"));
  EXPECT_EQ(VeskExtensions::ToOrdinalsFormat(1.5f), "1,5th");
  EXPECT_EQ(VeskExtensions::ToKMBFormat(1234.0f), "1.2K");
  EXPECT_EQ(VeskExtensions::ToKMBFormat(12.5f), "12.5");
}

// One value and step with the expected result of all three rounding directions.
struct RoundCase {
  float value;
  float round;
  float nearest;
  float ceiling;
  float floor;
};

// Each helper divides by the step, rounds the quotient and multiplies back. For 5 and step 2 the
// quotient 2.5 is a tie and goes to the even 2, giving 4; for 7 it is 3.5 and goes to 4, giving 8.
// For -5 the ceiling is -4 and the floor -6, so both follow the number line and not the distance
// from zero.
TEST_F(Extensions, RoundingGoesToStepsWithTiesToEven) {
  const RoundCase cases[] = {
      {7.0f, 2.0f, 8.0f, 8.0f, 6.0f},   {5.0f, 2.0f, 4.0f, 6.0f, 4.0f},     {-5.0f, 2.0f, -4.0f, -4.0f, -6.0f},
      {2.5f, 1.0f, 2.0f, 3.0f, 2.0f},   {3.5f, 1.0f, 4.0f, 4.0f, 3.0f},     {1.01f, 0.5f, 1.0f, 1.5f, 1.0f},
      {1.49f, 0.5f, 1.5f, 1.5f, 1.0f},  {0.0f, 0.25f, 0.0f, 0.0f, 0.0f},
  };
  for (const RoundCase& c : cases) {
    EXPECT_FLOAT_EQ(VeskExtensions::RoundToNearest(c.value, c.round), c.nearest) << c.value << " / " << c.round;
    EXPECT_FLOAT_EQ(VeskExtensions::RoundToCeiling(c.value, c.round), c.ceiling) << c.value << " / " << c.round;
    EXPECT_FLOAT_EQ(VeskExtensions::RoundToFloor(c.value, c.round), c.floor) << c.value << " / " << c.round;
  }
}

TEST_F(Extensions, ZeroRangesAndStepsGiveNonFiniteResultsWithoutIntegerConversion) {
  // An infinite quotient times the zero step is not a number.
  EXPECT_TRUE(std::isnan(VeskExtensions::RoundToNearest(3.0f, 0.0f)));
  // Here the quotient 0 / 0 is already not a number.
  EXPECT_TRUE(std::isnan(VeskExtensions::RoundToCeiling(0.0f, 0.0f)));
  EXPECT_TRUE(std::isnan(VeskExtensions::RoundToFloor(-3.0f, 0.0f)));
  // The tiny step makes the quotient overflow to infinity, and since the step is not zero the
  // product stays infinite.
  EXPECT_TRUE(std::isinf(VeskExtensions::RoundToNearest(3.0f, 1e-45f)));
  // An input range of zero width divides by zero. The caller gets a non-finite result, so such
  // ranges must be ruled out beforehand if that matters.
  EXPECT_FALSE(std::isfinite(VeskExtensions::Remap(1.0f, 2.0f, 2.0f, 0.0f, 1.0f)));
  EXPECT_FALSE(std::isfinite(VeskExtensions::NormalizeValue(1.0f, 2.0f, 2.0f)));
}

// 20 lies at 2.0 of the range 0 to 10, so without clamping it maps to 100 + 2 * 100 = 300; with
// clamping it stops at 200. Values below the range stop at 100 in the same way.
TEST_F(Extensions, RemapClampsOnlyWhenAsked) {
  EXPECT_FLOAT_EQ(VeskExtensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
  EXPECT_FLOAT_EQ(VeskExtensions::Remap(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 300.0f);
  EXPECT_FLOAT_EQ(VeskExtensions::Remap(20.0f, 0.0f, 10.0f, 100.0f, 200.0f, true), 200.0f);
  EXPECT_FLOAT_EQ(VeskExtensions::Remap(-5, 0.0f, 10.0f, 100.0f, 200.0f, true), 100.0f);
  EXPECT_FLOAT_EQ(VeskExtensions::NormalizeValue(15.0f, 10.0f, 20.0f), 0.5f);
  // There is no clamping here: 10 + 1.5 * 10 = 25, beyond the upper end.
  EXPECT_FLOAT_EQ(VeskExtensions::GetRangedValueFromNormalized(1.5f, 10.0f, 20.0f), 25.0f);
}

struct AngleCase {
  float angle;
  float expected;
};

TEST_F(Extensions, AngleWrappingFollowsTheSignOfTheAngle) {
  // Whole turns are removed first, then anything above 180 drops by 360: 540 becomes 180 and
  // stays, 181 becomes -179. Negative angles are not brought into that range, so -270 comes back
  // as it is.
  const AngleCase wraps[] = {{270, -90}, {540, 180}, {360, 0}, {180, 180}, {181, -179}, {-270, -270}, {-90, -90}};
  for (const AngleCase& c : wraps) EXPECT_FLOAT_EQ(VeskExtensions::WrapAngle(c.angle), c.expected) << c.angle;
  // Only negative angles change: -450 loses a turn to become -90 and then gains 360. A full
  // negative turn ends at 360 rather than 0, and 725 is not reduced.
  const AngleCase unwraps[] = {{-90, 270}, {-450, 270}, {-360, 360}, {725, 725}, {0, 0}};
  for (const AngleCase& c : unwraps) EXPECT_FLOAT_EQ(VeskExtensions::UnwrapAngle(c.angle), c.expected) << c.angle;
  // The limits are -30 and 45, but results come back without a sign: -10 is inside and returns as
  // 350, 300 counts as -60 and stops at -30, written 330.
  const AngleCase clamps[] = {{-10, 350}, {300, 330}, {100, 45}, {20, 20}, {-100, 330}};
  for (const AngleCase& c : clamps) {
    EXPECT_FLOAT_EQ(VeskExtensions::ClampAngle(c.angle, -30.0f, 45.0f), c.expected) << c.angle;
  }
}

// Gives 0 to count - 1, so sorting a shuffled list must restore it. The count must not be
// negative, since it is converted to an unsigned size.
std::vector<int> Iota(int count) {
  std::vector<int> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), 0);
  return values;
}

TEST_F(Extensions, SeededShuffleIsADeterministicPermutation) {
  struct Case {
    int count;
    std::int32_t seed;
  };
  // Includes empty and one-element lists, a negative seed and the largest 32-bit seed.
  const Case cases[] = {{1, 7}, {2, 7}, {10, 7}, {10, 8}, {10, -1}, {10, 2147483647}, {0, 3}};
  for (const Case& c : cases) {
    std::vector<int> first = Iota(c.count);
    std::vector<int> second = Iota(c.count);
    VeskExtensions::Shuffle(first, c.seed);
    VeskExtensions::Shuffle(second, c.seed);
    // Equal results from two equal lists show that the order depends on the seed alone; the sorted
    // comparison below shows that no entry is lost or doubled.
    EXPECT_EQ(first, second) << "seed " << c.seed;
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(c.count)) << "seed " << c.seed;
  }
  std::vector<int> seven = Iota(10);
  std::vector<int> eight = Iota(10);
  VeskExtensions::Shuffle(seven, 7);
  VeskExtensions::Shuffle(eight, 8);
  EXPECT_NE(seven, eight);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

// A shuffle borrows the shared generator and afterwards seeds it again with the old seed. Callers
// therefore do not continue their sequence after a shuffle: it starts over.
TEST_F(Extensions, ShuffleRestartsTheGeneratorFromTheSeedItHadBefore) {
  engine::Random& random = engine::Random::Current();
  random.Initialize(42);
  const std::int32_t firstDraw = random.Range(0, 1000000);
  random.Range(0, 1000000);  // moves the generator on: the shuffle must not restore this state
  std::vector<int> list = Iota(8);
  VeskExtensions::Shuffle(list, 7);
  EXPECT_EQ(random.Seed(), 42);
  // The first draw after the shuffle repeats the first draw for seed 42, not the third.
  EXPECT_EQ(random.Range(0, 1000000), firstDraw);
}

// Without a seed the generator's current one is used, here 5. As each shuffle starts the generator
// over from that seed, the second list gets the same order, and so does an explicit 5.
TEST_F(Extensions, SeedlessShufflesOfEqualListsAgree) {
  engine::Random::Current().Initialize(5);
  std::vector<int> first = Iota(12);
  std::vector<int> second = Iota(12);
  VeskExtensions::Shuffle(first);
  VeskExtensions::Shuffle(second);
  EXPECT_EQ(first, second);
  std::vector<int> byExplicitSeed = Iota(12);
  VeskExtensions::Shuffle(byExplicitSeed, 5);
  EXPECT_EQ(first, byExplicitSeed);
}

TEST_F(Extensions, ShuffleWithReferenceListsOfOtherLengthsWarns) {
  const std::string warning = "List & Reference List have different item count!";
  // Longer reference: only as many entries as the list holds, all from the reference.
  std::vector<int> list(3, -1);
  const std::vector<int> longer{10, 11, 12, 13, 14, 15};
  VeskExtensions::Shuffle(list, longer, 9);
  EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1);
  for (int value : list) EXPECT_TRUE(value >= 10 && value <= 15) << value;
  std::vector<int> unique = list;
  std::sort(unique.begin(), unique.end());
  // On a sorted list std::unique returns the end only if there are no duplicates, so each
  // reference entry was used at most once.
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());

  // Shorter reference: one warning, the remaining positions keep their entries.
  std::vector<int> five{-1, -2, -3, -4, -5};
  const std::vector<int> two{20, 21};
  VeskExtensions::Shuffle(five, two, 9);
  EXPECT_EQ(log.Count(LogLevel::Warning, warning), 2);
  // The order of the two drawn entries depends on the seed, so they are sorted before comparing.
  std::vector<int> head{five[0], five[1]};
  std::sort(head.begin(), head.end());
  EXPECT_EQ(head, two);
  EXPECT_EQ(five[2], -3);
  EXPECT_EQ(five[3], -4);
  EXPECT_EQ(five[4], -5);
}

TEST_F(Extensions, LayerTestsTakeUnknownNamesAsTheyAreWritten) {
  engine::Layers::Current().SetLayerName(8, "Player");
  engine::Layers::Current().SetLayerName(9, "Water");
  engine::GameObject* object = engine::GameObject::Create("diver");
  object->SetLayer(8);

  // Names are turned into layers through the table filled above, and a list matches if any one of
  // its names is the object's layer.
  EXPECT_TRUE(VeskExtensions::IsInLayerMask(*object, "Player"));
  EXPECT_FALSE(VeskExtensions::IsInLayerMask(*object, "Unknown"));
  EXPECT_TRUE(VeskExtensions::IsInLayerMask(*object, std::vector<std::string>{"Water", "Player"}));
  EXPECT_FALSE(VeskExtensions::IsInLayerMask(*object, std::vector<std::string>{"Water", "Unknown"}));
  // Bit n of a mask stands for layer n, so layer 8 is 1 << 8.
  EXPECT_TRUE(VeskExtensions::IsInLayerMask(*object, std::uint32_t{1u << 8}));
  EXPECT_FALSE(VeskExtensions::IsInLayerMask(*object, std::uint32_t{1u << 9}));

  EXPECT_TRUE(VeskExtensions::Contains(1u << 31, "Unknown")) << "an unknown name tests layer 31";
  EXPECT_FALSE(VeskExtensions::Contains(1u << 8, "Unknown"));
  // A single name needs just its own bit, and other bits may be set. The list form below is
  // stricter and wants the mask to equal the named layers, so an extra bit 0 or a missing bit 9
  // makes it false.
  EXPECT_TRUE(VeskExtensions::Contains((1u << 8) | 1u, "Player"));
  const std::vector<std::string> both{"Player", "Water"};
  EXPECT_TRUE(VeskExtensions::Contains((1u << 8) | (1u << 9), both));
  EXPECT_FALSE(VeskExtensions::Contains((1u << 8) | (1u << 9) | 1u, both)) << "only the exact mask";
  EXPECT_FALSE(VeskExtensions::Contains(1u << 8, both));
  EXPECT_TRUE(VeskExtensions::Contains(MaskFromBits((1u << 8) | (1u << 9)), both));
  EXPECT_TRUE(VeskExtensions::IsInLayerMask(*object, MaskFromBits(1u << 8)));

  // A null object is ignored and must not crash.
  VeskExtensions::SetLayerRecursively(nullptr, 3);
  engine::GameObject* child = engine::GameObject::Create("child");
  child->GetTransform().SetParent(&object->GetTransform());
  child->SetActive(false);
  VeskExtensions::SetLayerRecursively(object, 9);
  EXPECT_EQ(object->Layer(), 9);
  EXPECT_EQ(child->Layer(), 9) << "inactive objects included";
}

// The text matches if it holds any run of count characters from compare: cde from abcdef is enough
// for 3, cd is not. If compare is shorter than count, all of it is looked for. An empty compare or
// a count of zero or less is true for these texts.
TEST_F(Extensions, ContainsSubstringLooksForRunsOfTheGivenLength) {
  struct Case {
    const char* str;
    const char* compare;
    int count;
    bool expected;
  };
  const Case cases[] = {
      {"abcdef", "abcdef", 4, true}, {"xxcdexx", "abcdef", 3, true}, {"xxcdxx", "abcdef", 3, false},
      {"xxabxx", "ab", 4, true},     {"xxaxx", "ab", 4, false},      {"anything", "", 4, true},
      {"anything", "zzz", 0, true},  {"anything", "zzz", -2, true},  {"", "a", 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VeskExtensions::ContainsSubstring(c.str, c.compare, c.count), c.expected)
        << c.str << " / " << c.compare << " / " << c.count;
  }
}

TEST_F(Extensions, TextHelpers) {
  EXPECT_TRUE(VeskExtensions::IsNullOrEmpty(""));
  // Text made of blanks, tabs and line breaks counts as empty.
  EXPECT_TRUE(VeskExtensions::IsNullOrEmpty(" \t\n"));
  EXPECT_FALSE(VeskExtensions::IsNullOrEmpty(" a "));
  EXPECT_EQ(VeskExtensions::ToUpperFirstCharacter("level"), "Level");
  EXPECT_EQ(VeskExtensions::ToUpperFirstCharacter(""), "");
  EXPECT_EQ(VeskExtensions::SpaceBeforeCapitalLetters("levelNumber"), "level Number");
  // A capital at the very start gets no space before it.
  EXPECT_EQ(VeskExtensions::SpaceBeforeCapitalLetters("LevelNumber"), "Level Number");
  EXPECT_EQ(VeskExtensions::SpaceBeforeCapitalLetters("ABc"), "A Bc");
  // Commas become dots and existing dots stay, the reverse of what the name suggests.
  EXPECT_EQ(VeskExtensions::ReplaceDotByComma("1,5.2,0"), "1.5.2.0");
}

TEST_F(Extensions, VectorsFromTexts) {
  // Brackets and blanks around the parts are optional, and exponents are accepted.
  EXPECT_EQ(VeskExtensions::ToVector3("(1.5, -2, 3e2)"), Vector3(1.5f, -2.0f, 300.0f));
  EXPECT_EQ(VeskExtensions::ToVector3(" 4 ,5,6 "), Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(VeskExtensions::ToVector3("(1, x, 3)"), Vector3(1.0f, 0.0f, 3.0f)) << "one bad part gives 0";
  // A part that cannot be read is replaced by 0 without a message. The warning is kept for a wrong
  // number of parts, which makes the whole vector zero.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
  EXPECT_EQ(VeskExtensions::ToVector3("1;2;3"), Vector3::zero);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Wrong Vector3 format!"), 1);
  EXPECT_EQ(VeskExtensions::ToVector2("(0.5, 2)"), engine::Vector2(0.5f, 2.0f));
  EXPECT_EQ(VeskExtensions::ToVector2("1, 2, 3"), engine::Vector2::zero);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Wrong Vector2 format!"), 1);

  const float nan = std::nanf("");
  // Each component is treated by itself, so the valid 2 survives next to two replaced ones.
  const Vector3 cleaned = VeskExtensions::ZeroNaN(Vector3(nan, 2.0f, nan));
  EXPECT_EQ(cleaned.x, 0.0f);
  EXPECT_EQ(cleaned.y, 2.0f);
  EXPECT_EQ(cleaned.z, 0.0f);
}

TEST_F(Extensions, HsvSettersMakeTheColourOpaque) {
  Color color(1.0f, 0.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(VeskExtensions::GetHue(color), 0.0f);
  EXPECT_FLOAT_EQ(VeskExtensions::GetSaturation(color), 1.0f);
  EXPECT_FLOAT_EQ(VeskExtensions::GetValue(color), 1.0f);
  // A hue of one third is green. The setter rebuilds the colour from its HSV values, and the alpha
  // of 0.5 is lost and becomes 1.
  VeskExtensions::SetHue(color, 1.0f / 3.0f);
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(color, Color(0.0f, 1.0f, 0.0f, 1.0f), 1e-5f));
  VeskExtensions::SetValue(color, 0.5f);
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(color, Color(0.0f, 0.5f, 0.0f, 1.0f), 1e-5f));
  Color grey(0.5f, 0.5f, 0.5f, 0.2f);
  VeskExtensions::SetSaturation(grey, 0.0f);
  EXPECT_FLOAT_EQ(grey.a, 1.0f);
  // Alpha takes part in the comparison, and a difference of 0.001 there already exceeds the
  // default tolerance.
  EXPECT_FALSE(VeskExtensions::EqualsApproximately(Color(0, 0, 0, 0), Color(0, 0, 0, 0.001f)));
}

TEST_F(Extensions, CollectionHelpers) {
  const std::vector<int> empty;
  const std::vector<int> three{4, 5, 6};
  // An empty collection gives the default value of its type, 0 here and an empty string for the
  // map below, which a caller cannot tell from a stored one.
  EXPECT_EQ(VeskExtensions::FirstItem(empty), 0);
  EXPECT_EQ(VeskExtensions::LastItem(empty), 0);
  EXPECT_EQ(VeskExtensions::RandomItem(empty), 0);
  EXPECT_EQ(VeskExtensions::FirstItem(three), 4);
  EXPECT_EQ(VeskExtensions::LastItem(three), 6);
  EXPECT_TRUE(VeskExtensions::IsIndexOutOfRange(three, -1));
  EXPECT_TRUE(VeskExtensions::IsIndexOutOfRange(three, 3));
  EXPECT_FALSE(VeskExtensions::IsIndexOutOfRange(three, 2));
  // The draw is random, so only its range is checked.
  const int drawn = VeskExtensions::RandomItem(three);
  EXPECT_TRUE(drawn >= 4 && drawn <= 6);
  const std::map<int, std::string> none;
  EXPECT_EQ(VeskExtensions::GetRandomValue(none), "");

  engine::GameObject* kept = engine::GameObject::Create("kept");
  engine::GameObject* destroyed = engine::GameObject::Create("destroyed");
  // The second and third entries refer to nothing at all, while the last refers to an object
  // destroyed before the cleanup. Just the former are removed, so handles left in the list may
  // still fail Exists.
  std::vector<engine::Handle<engine::GameObject>> handles{kept, nullptr, engine::Handle<engine::GameObject>(),
                                                          destroyed};
  engine::Object::DestroyImmediate(destroyed);
  VeskExtensions::RemoveNulls(handles);
  ASSERT_EQ(handles.size(), 2u) << "a destroyed object that is still referenced stays";
  EXPECT_TRUE(handles[0].Exists());
  EXPECT_FALSE(handles[1].IsNone());
}

TEST_F(Extensions, RandomVector3IgnoresTheVectorItIsCalledOn) {
  engine::Random::Current().Initialize(3);
  const Vector3 a = VeskExtensions::RandomVector3(Vector3(100, 100, 100), 1.0f, 2.0f, false);
  // Seeding again before the second call gives both the same draws, so any difference could come
  // only from the vector passed in.
  engine::Random::Current().Initialize(3);
  const Vector3 b = VeskExtensions::RandomVector3(Vector3::zero, 1.0f, 2.0f, false);
  EXPECT_EQ(a, b);
  // With the last argument false one draw fills all three components; with true each has its own.
  EXPECT_EQ(a.x, a.y);
  EXPECT_EQ(a.y, a.z);
  EXPECT_TRUE(a.x >= 1.0f && a.x <= 2.0f);
  const Vector3 separate = VeskExtensions::RandomVector3(Vector3::zero, 1.0f, 2.0f, true);
  EXPECT_FALSE(separate.x == separate.y && separate.y == separate.z);
}

TEST_F(Extensions, SmoothLookAtTurnsAtOnceForZeroAndOne) {
  engine::GameObject* object = engine::GameObject::Create("looker");
  engine::Transform& transform = object->GetTransform();
  transform.SetPosition(Vector3(1, 0, 0));
  // From (1, 0, 0) this target lies straight along +z, which is the identity rotation.
  VeskExtensions::SmoothLookAt(transform, Vector3(1, 0, 5), 0.0f);
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(transform.Rotation(), Quaternion::identity, 0.99999f));

  VeskExtensions::SmoothLookAt(transform, Vector3(6, 0, 0), 0.0f);
  EXPECT_LT((transform.Forward() - Vector3(1, 0, 0)).magnitude(), 1e-4f);
  // Turned back first, because the rotation from the call above would already satisfy the next
  // check.
  transform.SetRotation(Quaternion::identity);
  VeskExtensions::LookAt(transform, Vector3(6, 0, 0));
  EXPECT_LT((transform.Forward() - Vector3(1, 0, 0)).magnitude(), 1e-4f);

  // Back: the transform's back axis faces the target.
  VeskExtensions::LookAt(transform, Vector3(6, 0, 0), Direction::Back);
  EXPECT_LT((transform.Forward() - Vector3(-1, 0, 0)).magnitude(), 1e-4f);
  // onlyYAxis drops the height difference.
  VeskExtensions::LookAt(transform, Vector3(1, 10, 5), Direction::Forward, 0.0f, true);
  EXPECT_LT((transform.Forward() - Vector3(0, 0, 1)).magnitude(), 1e-4f);
  // Target at its own position: only roll and axis correction.
  VeskExtensions::LookAt(transform, Vector3(1, 0, 0), Direction::Up, 30.0f);
  // With no direction to look in, what remains is the 30 degree roll followed by the 90 degree
  // turn about x that Up needs. The product is not commutative, so the order matters.
  const Quaternion expected = Quaternion::AngleAxis(30.0f, Vector3::forward) * Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(transform.Rotation(), expected, 0.99999f));
  // Halfway.
  transform.SetRotation(Quaternion::identity);
  // The full turn from +z to +x is 90 degrees, so a factor of 0.5 leaves 45.
  VeskExtensions::SmoothLookAt(transform, Vector3(6, 0, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(transform.Rotation(), Quaternion::identity), 45.0f, 0.01f);
}

// Position is reset in world space but rotation and scale in local space. Under a parent at (5, 5,
// 5) the child therefore ends with local position (-5, -5, -5), not zero.
TEST_F(Extensions, ResetTransformSetsWorldPositionAndLocalRotationAndScale) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->GetTransform().SetPosition(Vector3(5, 5, 5));
  engine::GameObject* child = engine::GameObject::Create("child");
  child->GetTransform().SetParent(&parent->GetTransform());
  child->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  child->GetTransform().SetLocalRotation(Quaternion::Euler(0, 40, 0));
  engine::Transform& reset = VeskExtensions::ResetTransform(child->GetTransform());
  EXPECT_EQ(&reset, &child->GetTransform());
  EXPECT_EQ(reset.Position(), Vector3::zero);
  EXPECT_EQ(reset.LocalPosition(), Vector3(-5, -5, -5));
  EXPECT_EQ(reset.LocalScale(), Vector3::one);
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(reset.LocalRotation(), Quaternion::identity));
}

TEST_F(Extensions, AnimatorQueriesAndARandomStartOfTheClipPlaying) {
  auto* idle = engine::Object::Create<engine::AnimationClip>("Idle");
  idle->AddKey("", {0.0f, {0, 0, 0}});
  idle->AddKey("", {2.0f, {0, 4, 0}});
  auto* controller = engine::Object::Create<engine::AnimatorController>("Diver");
  controller->parameters = {{"Velocity", engine::AnimatorControllerParameterType::Float, 0.5f}};
  engine::AnimatorControllerLayer base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  // The second state has no clip, which the queries at the end have to cope with.
  base.states = {engine::AnimatorState{"Idle", idle}, engine::AnimatorState{"Empty"}};
  controller->layers.push_back(base);
  auto* animator = engine::GameObject::Create("Diver")->AddComponent<engine::Animator>();
  animator->SetController(controller);
  Step();

  EXPECT_TRUE(VeskExtensions::HasParameter(*animator, "Velocity"));
  // Parameter names are matched with their case.
  EXPECT_FALSE(VeskExtensions::HasParameter(*animator, "velocity"));
  EXPECT_EQ(VeskExtensions::GetCurrentClipName(*animator), "Idle");
  EXPECT_EQ(VeskExtensions::GetCurrentClipInfo(*animator).clip, idle);

  engine::Random::Current().Initialize(11);
  // Predicts the start time by taking the first draw for seed 11; the seed is then set again so
  // that the helper gets the same number.
  const float expected = engine::Random::Current().Range(0.0f, 1.0f);
  engine::Random::Current().Initialize(11);
  // This clip is not the one playing, so the call must do nothing, not even draw a number;
  // otherwise the next call would get the second draw and miss the expected time.
  VeskExtensions::PlayAtRandomTime(*animator, "Walk");
  VeskExtensions::PlayAtRandomTime(*animator, "Idle");
  // A step of zero seconds lets the animator apply the new start without moving past it.
  Step(1, 0.0);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, expected, 1e-4f);

  animator->Play("Empty", 0);
  Step();
  EXPECT_EQ(VeskExtensions::GetCurrentClipName(*animator), "") << "a state that plays no clip";
  EXPECT_EQ(VeskExtensions::GetCurrentClipInfo(*animator).weight, 0.0f);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace vesk::testing
