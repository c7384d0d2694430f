/*
 * Checks the facts gathered for a desktop machine from the app's identifier, version and culture,
 * then how haptic calls are recorded and haptic kinds are looked up by text. Values that depend on
 * the machine are tested by bounds or a prefix, the others exactly.
 */
#include "engine/services/DeviceFacts.h"

#include <gtest/gtest.h>

#include "engine/services/HapticKind.h"
#include "engine/services/Haptics.h"

namespace engine {
namespace {

TEST(DeviceFactsTest, DesktopFactsFollowTheCultureAndTheMachine) {
  const DeviceFacts facts = DeviceFacts::Desktop("com.example.dive", "1.4", Cultures::FromLocaleName("de_DE.UTF-8"));
  EXPECT_EQ(facts.identifier, "com.example.dive");
  EXPECT_EQ(facts.version, "1.4");
  EXPECT_EQ(facts.platform, "Linux");
  EXPECT_EQ(facts.language, "German");
  EXPECT_EQ(facts.region, "DE");
  EXPECT_FALSE(facts.model.empty());
  // A search limited to position 0 makes this a prefix test.
  EXPECT_EQ(facts.operatingSystem.rfind("Linux ", 0), 0u) << facts.operatingSystem;
  EXPECT_GE(facts.processorCount, 1);
  EXPECT_GT(facts.screenWidth, 0);
  EXPECT_GT(facts.screenDpi, 0.0f);

  const DeviceFacts plain = DeviceFacts::Desktop("id", "v", Cultures::FromLocaleName("C"));
  EXPECT_EQ(plain.language, "Unknown");
  EXPECT_EQ(plain.region, "IV");
}

TEST(HapticsTest, CallsAreRecordedInOrder) {
  Haptics haptics;
  haptics.Play(HapticKind::Selection);
  haptics.StopContinuous();
  // The first two numbers are clamped to 0..1, so 1.5 and -0.25 are recorded as 1.0 and 0.0; the
  // duration stays 0.4.
  haptics.PlayContinuous(1.5f, -0.25f, 0.4f, HapticKind::LightImpact);
  haptics.PlayContinuous(0.5f, 0.5f, 0.0f, HapticKind::HeavyImpact);  // no duration: nothing
  using T = Haptics::Call::Type;
  const std::vector<Haptics::Call> expected = {
      {T::OneShot, HapticKind::Selection},
      {T::Stop},
      {T::Continuous, HapticKind::LightImpact, 1.0f, 0.0f, 0.4f},
  };
  EXPECT_EQ(haptics.Calls(), expected);
}

TEST(HapticsTest, KindsByNameOrNumber) {
  struct Case {
    const char* text;
    std::optional<HapticKind> kind;
  };
  // Names match case exactly. Digits are read as a number, leading zero allowed, so "09" is 9,
  // while "10", a sign or a trailing space gives nothing.
  const Case cases[] = {
      {"LightImpact", HapticKind::LightImpact}, {"None", HapticKind::None}, {"lightimpact", std::nullopt},
      {"4", HapticKind::LightImpact},           {"09", HapticKind::None},   {"10", std::nullopt},
      {"", std::nullopt},                       {"-1", std::nullopt},       {"4 ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HapticKindFromName(c.text), c.kind) << c.text;
  EXPECT_EQ(HapticKindName(HapticKind::SoftImpact), "SoftImpact");
  EXPECT_EQ(HapticKindName(static_cast<HapticKind>(42)), "");
}

}  // namespace
}  // namespace engine
