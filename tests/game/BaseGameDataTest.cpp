/*
 * Exercises the game data object: its lookup of managers by type, its named actions, its state
 * queries and its global instance. The fixture builds an engine and one GameData for each test,
 * and a log capture counts the warnings that lookups produce. Most lookup tests run in stages,
 * changing the scene between calls to tell a cached answer from a fresh search.
 */
#include "game/BaseGameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/VeskBehavior.h"
#include "game/GameData.h"
#include "variables/VeskGameState.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Object;

// Stand-ins with the managers' class names: the warnings carry the name.
class LevelManager : public VeskBehavior {};
// A second type, needed to show that a failed lookup of one manager leaves the other's untouched.
class ColorsManager : public VeskBehavior {};

class GameDataRegistry : public ::testing::Test {
 protected:
  // The console is silenced before the engine starts, and the engine exists before any object is
  // created.
  GameDataRegistry() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = Object::Create<GameData>("GameData");
  }
  // The engine is reset by hand so that it shuts down while the console is still silent. Left to
  // member destruction, it would go after the console was switched back on.
  ~GameDataRegistry() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  // Not deleted by the fixture, and one test destroys it early, so the destructor must not touch
  // it.
  GameData* data = nullptr;
};

TEST_F(GameDataRegistry, SeveralManagersWarnOnceAndTheFirstServesFromTheCache) {
  auto* first = GameObject::Create("first")->AddComponent<LevelManager>();
  GameObject::Create("second")->AddComponent<LevelManager>();
  LevelManager* found = nullptr;
  EXPECT_TRUE(data->TryGetManager(found));
  EXPECT_EQ(found, first);
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are 2 LevelManager"), 1);
  EXPECT_EQ(log.Entries().front().context, nullptr) << "the warnings carry no context";

  // A separate variable starting at null proves that the second call fills in the result itself.
  LevelManager* again = nullptr;
  EXPECT_TRUE(data->TryGetManager(again));
  EXPECT_EQ(again, first);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "served from the cache without a warning";
}

TEST_F(GameDataRegistry, ACachedManagerThatWasDestroyedIsSearchedAgain) {
  // The manager gets a scene of its own so that unloading the scene destroys it while the cache
  // still refers to it.
  engine::Scene& level = engine::SceneManager::Current().CreateScene("Level", "Levels/Level");
  auto* manager = GameObject::Create("manager", level)->AddComponent<LevelManager>();
  LevelManager* found = nullptr;
  ASSERT_TRUE(data->TryGetManager(found));
  EXPECT_EQ(found, manager);

  engine::SceneManager::Current().UnloadScene(level);
  EXPECT_FALSE(data->TryGetManager(found));
  // Before this call found still held the destroyed manager, so a failed lookup must also clear
  // the caller's pointer.
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no LevelManager"), 1);
  EXPECT_FALSE(data->TryGetManager(found)) << "nothing is cached for a failed lookup";
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no LevelManager"), 2);

  // A failure must not be remembered either: once a manager exists, the next lookup finds it.
  auto* replacement = GameObject::Create("replacement")->AddComponent<LevelManager>();
  EXPECT_TRUE(data->TryGetManager(found));
  EXPECT_EQ(found, replacement);
  // The same staleness reached by another route, destroying the object directly. The third manager
  // exists before the next lookup, which must skip the cached one and search again.
  engine::Object::DestroyImmediate(&replacement->GetGameObject());
  auto* third = GameObject::Create("third")->AddComponent<LevelManager>();
  EXPECT_TRUE(data->TryGetManager(found));
  EXPECT_EQ(found, third);
}

TEST_F(GameDataRegistry, OnlyActiveManagersCountAndEachTypeHasItsOwnEntry) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->AddComponent<LevelManager>();
  // The component still exists, but its inactive object keeps it out of the search, so the lookup
  // reports none rather than one.
  hidden->SetActive(false);
  auto* colors = GameObject::Create("colors")->AddComponent<ColorsManager>();
  LevelManager* level = nullptr;
  ColorsManager* found = nullptr;
  EXPECT_FALSE(data->TryGetManager(level));
  EXPECT_TRUE(data->TryGetManager(found));
  EXPECT_EQ(found, colors);
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no LevelManager"), 1);
}

TEST_F(GameDataRegistry, AFailedLookupWhileQuittingIsSilent) {
  // Quitting silences the warning only; the lookup still returns false.
  data->IsQuitting = true;
  LevelManager* found = nullptr;
  EXPECT_FALSE(data->TryGetManager(found));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(GameDataRegistry, RegisterActionKeepsTheFirstActionOfAName) {
  std::vector<std::string> calls;
  // The actions capture a local vector by reference, so they may be run only within this test
  // body.
  data->RegisterAction("Win", [&] { calls.push_back("first"); });
  data->RegisterAction("Win", [&] { calls.push_back("second"); });
  data->RegisterAction("Lose", [&] { calls.push_back("lose"); });
  // Three registrations leave two entries, since the second "Win" is dropped rather than replacing
  // the first or being appended.
  ASSERT_EQ(data->globalActions.size(), 2u);
  EXPECT_EQ(data->globalActions[0].first, "Win");
  data->globalActions[0].second();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(GameDataRegistry, IsPlayingAndIsMenuFollowTheGameState) {
  auto* state = Object::Create<VeskGameState>();
  state->SetName("gameState");
  data->gameState = state;
  struct Case {
    GameState value;
    bool playing;
    bool menu;
  };
  // Loading and Loaded are neither playing nor menu, so one query is not simply the opposite of
  // the other.
  const Case cases[] = {{GameState::Playing, true, false},
                        {GameState::Loading, false, false},
                        {GameState::Loaded, false, false},
                        {GameState::Menu, false, true}};
  for (const Case& c : cases) {
    state->value(c.value);
    EXPECT_EQ(data->IsPlaying(), c.playing) << static_cast<int>(c.value);
    EXPECT_EQ(data->IsMenu(), c.menu) << static_cast<int>(c.value);
  }
}

TEST_F(GameDataRegistry, InstanceIsTheFirstGameDataInMemoryAndFollowsItsEnd) {
  // The fixture's object was created earlier and is a GameData, so the search accepts derived
  // types and prefers the older object.
  auto* second = Object::Create<BaseGameData>("second");
  EXPECT_EQ(BaseGameData::Instance(), data);
  // From here data dangles. The instance moves on to the survivor, and to null once that is gone
  // too.
  Object::DestroyImmediate(data);
  EXPECT_EQ(BaseGameData::Instance(), second);
  Object::DestroyImmediate(second);
  EXPECT_EQ(BaseGameData::Instance(), nullptr);
}

TEST_F(GameDataRegistry, ANewRecordStartsEmpty) {
  const GameInstance record;
  EXPECT_TRUE(record.players.empty());
  EXPECT_TRUE(record.platforms.empty());
  EXPECT_FALSE(record.isLevelWon);
  EXPECT_FALSE(record.isMultiplayerLevel);
  EXPECT_EQ(record.consecutiveFailCount, 0);
  // Concerns the fixture's object, not the local record: a new GameData already has a game
  // instance without any setup.
  EXPECT_NE(data->gameInstance, nullptr);
}

}  // namespace
}  // namespace vesk::testing
