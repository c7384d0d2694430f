// The shipped game started on a data folder whose stored level number is of
// the wrong type or below 1 (a damaged or edited settings file): it plays
// level 1 with a warning naming the key, instead of never playing again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

using testsupport::ShippedGame;

TEST(StoredLevelNumber, AWrongTypedOrTooSmallLevelNumberPlaysLevelOne) {
  engine::Log::SetConsoleEnabled(false);
  struct Case {
    const char* name;
    std::function<void(engine::SettingsStore&)> store;
    const char* warning;
  };
  const std::string key = "VeskVarlevelNumber";
  const std::vector<Case> cases = {
      {"text", [&](engine::SettingsStore& s) { s.SetString(key, "7"); },
       "The saved value under VeskVarlevelNumber is not an integer; levelNumber reads its default"},
      {"float", [&](engine::SettingsStore& s) { s.SetFloat(key, 3.0f); },
       "The saved value under VeskVarlevelNumber is not an integer; levelNumber reads its default"},
      {"zero", [&](engine::SettingsStore& s) { s.SetInt(key, 0); },
       "The saved level number 0 under VeskVarlevelNumber is below 1; level 1 is played"},
      {"negative", [&](engine::SettingsStore& s) { s.SetInt(key, -5); },
       "The saved level number -5 under VeskVarlevelNumber is below 1; level 1 is played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedGame game("stored-level");
    std::filesystem::create_directories(game.folder);
    {
      engine::SettingsStore file(game.folder / std::string(engine::SettingsStore::kFileName));
      c.store(file);
      ASSERT_TRUE(file.Flush());
    }
    engine::LogCapture log;
    ASSERT_TRUE(game.Open());
    int loads = 0;
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([&] { ++loads; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([&] { return loads == 1; }));
    EXPECT_EQ(game.CurrentLevel(), "Level 1");
    EXPECT_EQ(game.data->levelNumber->value(), 1);
    // Each read of the key warns (the remote values' arrival reads it again).
    EXPECT_GE(log.Count(engine::LogLevel::Warning, c.warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LevelManager - Level number is negative or zero: 0"), 0);
  }
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace vesk::testing
