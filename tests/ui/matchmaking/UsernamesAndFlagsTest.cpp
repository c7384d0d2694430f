/*
 * Exercises the asset that hands out random user names and country flags, with the draws scripted
 * through the fixture's generator. Small lists and 2x2 flags built in each test cover the drawing
 * order, the region and name lookups with their fallback, and the debug-only warnings. The last
 * two tests go through VeskAssets instead, so there the flag dictionary is filled from swatches
 * during loading and not by AddFlag.
 */
#include "ui/UsernamesAndFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"
#include "engine/services/Region.h"
#include "tests/ui/matchmaking/MatchmakingFixture.h"
#include "variables/VeskAssets.h"

namespace vesk::testing {
namespace {

using engine::LogLevel;
using engine::Sprite;

class NamesAndFlags : public MatchmakingFixture {
 protected:
  NamesAndFlags() { asset = engine::Object::Create<UsernamesAndFlags>("UsernamesAndFlags"); }

  // The country becomes the dictionary key and the image name becomes the sprite's own name, which
  // are the two things a lookup by name can match.
  Sprite* AddFlag(const std::string& country, const std::string& imageName) {
    auto* texture = engine::Object::Create<engine::Texture2D>(2, 2);
    Sprite* flag = engine::Object::Create<Sprite>(texture, imageName);
    asset->flagsCountries.Add(country, flag);
    return flag;
  }

  // Dereferences the optional without a check, so the culture name must be one that Region knows.
  static engine::Region RegionOf(const char* culture) { return *engine::Region::FromName(culture); }

  UsernamesAndFlags* asset = nullptr;
};

TEST_F(NamesAndFlags, NoNameRepeatsBeforeTheListIsUsedUp) {
  asset->userNames = {"Ada", "Bo", "Cy"};
  for (int cycle = 0; cycle < 20; ++cycle) {
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(asset->GetRandomUsername());
    // userNames is already in sorted order, so the sorted draws equal it only if each name came up
    // exactly once in the cycle.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, asset->userNames) << "cycle " << cycle;
  }
  // The 20 cycles above end with nothing left, so this draw refills the list with three names and
  // takes one, leaving two.
  asset->GetRandomUsername();
  EXPECT_EQ(asset->RemainingUserNames().size(), 2u) << "the fourth draw starts a new cycle";
}

TEST_F(NamesAndFlags, ADrawRemovesTheFirstEqualEntry) {
  asset->userNames = {"Ada", "Bo", "Ada"};
  // Index 2 picks the last "Ada", but removal goes by value and takes the one at the front,
  // leaving {"Bo", "Ada"}. Index 0 then gives "Bo".
  random->indices = {2, 0};
  EXPECT_EQ(asset->GetRandomUsername(), "Ada");
  EXPECT_EQ(asset->RemainingUserNames(), (std::vector<std::string>{"Bo", "Ada"}));
  EXPECT_EQ(asset->GetRandomUsername(), "Bo");
  EXPECT_EQ(asset->RemainingUserNames(), (std::vector<std::string>{"Ada"}));
}

TEST_F(NamesAndFlags, AnEmptyListGivesNothingAndWarnsOnlyInDebug) {
  EXPECT_EQ(asset->GetRandomUsername(), "");
  EXPECT_EQ(asset->GetRandomFlag(), nullptr);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
  asset->debug = true;
  // With debug on, each empty draw warns again: two name draws give two warnings, and the flag
  // draw gives one.
  EXPECT_EQ(asset->GetRandomUsername(), "");
  EXPECT_EQ(asset->GetRandomUsername(), "");
  EXPECT_EQ(asset->GetRandomFlag(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Username to return!"), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Flag to return!"), 1);
  EXPECT_EQ(log.Entries().front().context, asset);
}

TEST_F(NamesAndFlags, ARandomFlagIsDrawnInTheDictionarysOrder) {
  AddFlag("France", "FlagFrance");
  Sprite* germany = AddFlag("Germany", "FlagGermany");
  // Index 1 is the second flag added, so the result depends on the dictionary keeping a stable
  // order.
  random->indices = {1};
  EXPECT_EQ(asset->GetRandomFlag(), germany);
}

TEST_F(NamesAndFlags, FlagsByRegionFallBackToTheUnitedStates) {
  Sprite* france = AddFlag("France", "FlagFrance");
  Sprite* unitedStates = AddFlag("United States", "FlagUnitedStates");
  const engine::Region frenchRegion = RegionOf("fr-FR");
  const engine::Region japan = RegionOf("ja-JP");
  EXPECT_EQ(asset->GetFlag(&frenchRegion), france);
  EXPECT_EQ(asset->GetFlag(&japan), unitedStates) << "a country without a flag gets the en-US region's";
  // The cast spells out the region overload. A null region gives null even though the fallback
  // flag is present.
  EXPECT_EQ(asset->GetFlag(static_cast<const engine::Region*>(nullptr)), nullptr);

  // GetUserFlag takes its region from the culture service, so the current region has to be set
  // before the call.
  engine::Services::Current().Culture().SetCurrentRegion(frenchRegion);
  EXPECT_EQ(asset->GetUserFlag(), france);

  asset->flagsCountries.Clear();
  AddFlag("France", "FlagFrance");
  EXPECT_EQ(asset->GetFlag(&japan), nullptr) << "no fallback entry either";
}

TEST_F(NamesAndFlags, FlagsByNameTryTheKeyThenTheImageName) {
  asset->debug = true;
  Sprite* france = AddFlag("France", "FlagFrance");
  Sprite* unitedStates = AddFlag("United States", "FlagUnitedStates");
  EXPECT_EQ(asset->GetFlag(std::string("France")), france);
  // "FlagFrance" is not a key, so this match comes from the sprite's name. It counts as found, and
  // no warning is logged although debug is on.
  EXPECT_EQ(asset->GetFlag(std::string("FlagFrance")), france);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
  EXPECT_EQ(asset->GetFlag(std::string("Atlantis")), unitedStates);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No flag found with the country name: Atlantis"), 1);
  asset->debug = false;
  // With debug off the same fallback is returned silently, so the warning count stays at 1.
  EXPECT_EQ(asset->GetFlag(std::string("Atlantis")), unitedStates);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(NamesAndFlags, TheShippedDataLoadsNamesAndEveryFlag) {
  const char* source = std::getenv("VESK_SOURCE_DIR");
  // The test reads the real content folder and fails here if the environment variable is not set.
  ASSERT_NE(source, nullptr);
  VeskAssets::SetFolder(std::filesystem::path(source) / "content" / "assets");
  auto* shipped = VeskAssets::Load<UsernamesAndFlags>("UsernamesAndFlags");
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  ASSERT_GE(shipped->userNames.size(), 10u);
  const std::set<std::string> unique(shipped->userNames.begin(), shipped->userNames.end());
  EXPECT_EQ(unique.size(), shipped->userNames.size());
  // Equal sizes also rule out duplicate countries, because a repeated country keeps one entry and
  // would leave the dictionary smaller than the swatch list.
  EXPECT_EQ(shipped->flagsCountries.size(), shipped->flagSwatches.size()) << "every swatch made an image";
  const std::optional<engine::Region> fallback = engine::Region::FromName("en-US");
  EXPECT_NE(shipped->flagsCountries.Find(fallback->displayName), nullptr) << "the fallback flag is there";
  for (const FlagSwatch& swatch : shipped->flagSwatches) {
    SCOPED_TRACE(swatch.country);
    // The lookup uses the image name, not the country. Comparing the name afterwards catches a
    // missing flag, since an unknown name would return the fallback flag rather than null.
    const Sprite* flag = shipped->GetFlag(std::string(swatch.name));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Name(), swatch.name);
  }
}

TEST_F(NamesAndFlags, LoadedSwatchesKeepTheFirstEntryOfACountry) {
  auto* loaded = dynamic_cast<UsernamesAndFlags*>(VeskAssets::LoadFromText("Flags", R"({
    "class": "UsernamesAndFlags",
    "flagSwatches": [
      {"country": "Italy", "name": "First", "colors": [{"r": 0, "g": 1, "b": 0, "a": 1}]},
      {"country": "Italy", "name": "Second", "colors": [{"r": 1, "g": 0, "b": 0, "a": 1}]},
      {"country": "Empty", "name": "None", "colors": []}
    ]})"));
  ASSERT_NE(loaded, nullptr);
  // Three swatches leave one entry: the second "Italy" is dropped as a duplicate, and "Empty" has
  // no stripes and so makes no image.
  ASSERT_EQ(loaded->flagsCountries.size(), 1u);
  EXPECT_EQ(loaded->GetFlag(std::string("Italy"))->Name(), "First");
}

}  // namespace
}  // namespace vesk::testing
