/*
 * Checks the game-data asset by itself, in a bare engine context. One test builds it from JSON
 * text and looks at which fields get filled; the other creates it in code and goes through manager
 * lookup, weak references and the shared per-run record. Every test has its own engine and log
 * capture, and the fakes count calls so that a call made through a base type can be traced to the
 * object the test made.
 */
#include "game/GameData.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/BaseCharacterController.h"
#include "characters/CharacterController.h"
#include "characters/abilities/JumpAbility.h"
#include "characters/abilities/RagdollAbility.h"
#include "characters/movement/BaseSplineAbility.h"
#include "devtools/tuning/DebugPopulate.h"
#include "devtools/tuning/TweakProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "feedback/FeedbacksList.h"
#include "feedback/sequence/TweenSequence.h"
#include "ui/ClickableBehavior.h"
#include "ui/EventSystemSelection.h"
#include "ui/SubmitBehavior.h"
#include "ui/UIColorListener.h"
#include "ui/UITheme.h"
#include "ui/UsernamesAndFlags.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::LogLevel;

// Fakes of the neighbouring subsystems' parts the game data refers to.
class FakeDebugPopulate : public DebugPopulate {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

class FakeDiver : public CharacterController {
 public:
  int deaths = 0;
  void Death() override { ++deaths; }
  void LevelFinished(bool) override {}
};

class FakeProfile : public TweakProfile {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

class GameDataAsset : public ::testing::Test {
 protected:
  GameDataAsset() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
  }
  // Takes the engine down while the log capture is still alive, and turns the console back on only
  // afterwards, so that anything logged during teardown stays off the console.
  ~GameDataAsset() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(GameDataAsset, DesignerDataFillsTheFieldsByTheirNames) {
  VeskAssets::RegisterClass<GameData>("GameData");
  // The referenced assets are loaded before the game data that names them, so every "asset" entry
  // below has something to resolve to.
  ASSERT_NE(VeskAssets::LoadFromText("isLoadingLevel", R"({"class": "VeskBool"})"), nullptr);
  ASSERT_NE(VeskAssets::LoadFromText("firstTo", R"({"class": "VeskInt", "_defaultValue": 3})"), nullptr);
  ASSERT_NE(VeskAssets::LoadFromText("onGameQuit", R"({"class": "VeskEvent"})"), nullptr);
  auto* data = dynamic_cast<GameData*>(VeskAssets::LoadFromText("GameData", R"({
    "class": "GameData",
    "isLoadingLevel": {"asset": "isLoadingLevel"},
    "onGameQuit": {"asset": "onGameQuit"},
    "firstTo": {"asset": "firstTo"},
    "IsQuitting": true
  })"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(data->isLoadingLevel.Get(), VeskAssets::Find<VeskBool>("isLoadingLevel"));
  EXPECT_EQ(data->onGameQuit.Get(), VeskAssets::Find<VeskEvent>("onGameQuit"));
  ASSERT_TRUE(data->firstTo.Exists());
  // The text gives firstTo only a _defaultValue, so reading 3 shows that a loaded variable starts
  // from its default.
  EXPECT_EQ(data->firstTo->value(), 3);
  EXPECT_TRUE(data->IsQuitting) << "stored with the asset";
  // The text does not mention levelNumber, so its handle stays empty; loading does not create
  // missing variables.
  EXPECT_FALSE(data->levelNumber.Exists());
  EXPECT_EQ(BaseGameData::Instance(), data);
}

TEST_F(GameDataAsset, NeighbourManagersAreFoundByTheirInterface) {
  auto* data = engine::Object::Create<GameData>("GameData");
  DebugPopulate* builder = nullptr;
  // The type of the pointer passed in selects what is looked for. A failed lookup returns false
  // and logs a warning naming that type.
  EXPECT_FALSE(data->TryGetManager(builder));
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no DebugPopulate"), 1);
  auto* fake = GameObject::Create("Debug")->AddComponent<FakeDebugPopulate>();
  ASSERT_TRUE(data->TryGetManager(builder));
  EXPECT_EQ(builder, fake);
  builder->Init();
  EXPECT_EQ(fake->inits, 1);

  // References to neighbours are weak: a diver that is gone reads as absent.
  auto* diver = GameObject::Create("Diver")->AddComponent<FakeDiver>();
  diver->isPlayer = true;
  data->player = diver;
  data->gameInstance->players[0] = diver;
  auto profile = engine::Object::Create<FakeProfile>();
  data->tweakProfile = profile;
  data->tweakProfile->Init();
  EXPECT_EQ(profile->inits, 1);
  engine::Object::DestroyImmediate(&diver->GetGameObject());
  EXPECT_FALSE(data->player.Exists());
  // Slot 0 is read with at(), so the entry itself is expected to remain and only its reference to
  // be gone.
  EXPECT_FALSE(data->gameInstance->players.at(0).Exists());

  // A replaced per-run record lives on while something holds it.
  const std::shared_ptr<GameInstance> held = data->gameInstance;
  held->botUsername = "You";
  data->gameInstance = std::make_shared<GameInstance>();
  EXPECT_EQ(held->botUsername, "You");
  EXPECT_TRUE(data->gameInstance->botUsername.empty());
}

}  // namespace
}  // namespace vesk::testing
