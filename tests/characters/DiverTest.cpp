/*
 * Checks a diver's life: walking through its phases, running abilities, dying, being replaced by a
 * platform and reporting level results. Templates are built under an inactive holder and Spawn
 * clones them, so a clone wakes with its phases and flags already set. Level start events and Next
 * then drive the controller, while the recording ability and recording manager write down what
 * they were asked to do. The ability log is shared by the whole file, so a test that reads it has
 * to clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharactersFixture.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInputs.h"
#include "characters/StateAbility.h"
#include "characters/camera/BaseCameraManager.h"
#include "characters/camera/BaseVirtualCamera.h"
#include "game/BaseGameManager.h"
#include "game/DivingPlatform.h"

namespace vesk::testing {
namespace {

using engine::GameObject;

// The phase entries the recording abilities saw (copies share it).
std::vector<std::string> gEntries;

class RecordingAbility : public StateAbility {
 public:
  void Execute() override { gEntries.push_back(std::to_string(static_cast<int>(state))); }
};

// A game manager that only records the results it is handed.
class RecordingManager : public BaseGameManager {
 public:
  std::vector<std::string> calls;
  void LevelFail(bool endLevel) override { calls.push_back(endLevel ? "fail end" : "fail"); }
  void LevelComplete(bool endLevel) override { calls.push_back(endLevel ? "complete end" : "complete"); }

 protected:
  // The lifecycle hooks are emptied so that the base manager's own setup and cleanup do not run
  // alongside the recording.
  void Wake() override {}
  void Start() override {}
  void OnRemoved() override {}
};

class DiverTest : public CharactersFixture {
 protected:
  DiverTest() : data(MakeGameData()) {}

  // A diver template under an inactive holder (its components never wake).
  template <class Controller>
  GameObject* MakeTemplate(std::vector<GameplayState> phases, bool player) {
    // One holder is created on first use and shared by later templates in the same test.
    if (holder == nullptr) {
      holder = GameObject::Create("Templates");
      holder->SetActive(false);
    }
    GameObject* diver = GameObject::Create(player ? "Player" : "Bot");
    diver->GetTransform().SetParent(&holder->GetTransform(), false);
    // An input source is added up front; a controller that finds none adds its own.
    diver->AddComponent<PlayerInputs>();
    auto* controller = diver->AddComponent<Controller>();
    controller->gameplays = std::move(phases);
    controller->isPlayer = player;
    return diver;
  }

  template <class Controller>
  Controller* Spawn(GameObject* original) {
    // The clone is not placed under the inactive holder, so its components wake during this call.
    return GameObject::Instantiate(*original)->GetComponent<Controller>();
  }

  GameData& data;
  GameObject* holder = nullptr;
};

// The index and the phase are separate: Next keeps counting past the last entry, while the phase
// and the change event stay put. With three phases the index goes from 2 to 4, yet the change
// count remains 3, one each for Wait, BotAim and Aim.
TEST_F(DiverTest, NextWalksThePhasesAndStopsPastTheEnd) {
  SetGameState(data, GameState::Menu);
  auto* diver = Spawn<PlayerController>(
      MakeTemplate<PlayerController>({GameplayState::Wait, GameplayState::BotAim, GameplayState::Aim}, true));
  int changes = 0;
  diver->OnGameplayChange.Add([&changes] { ++changes; });
  EXPECT_EQ(diver->index, 0);  // not playing: waits for the level start
  // The first listed phase is Wait, so HorizontalAim here is just the field's initial value and
  // shows that no phase has been entered.
  EXPECT_EQ(diver->gameplayState, GameplayState::HorizontalAim);

  data.onLevelStart->Dispatch();
  EXPECT_EQ(diver->gameplayState, GameplayState::Wait);
  EXPECT_EQ(diver->levelState(), LevelState::Ongoing);
  diver->Next();
  diver->Next();
  EXPECT_EQ(diver->gameplayState, GameplayState::Aim);
  EXPECT_EQ(changes, 3);
  diver->Next();
  diver->Next();
  EXPECT_EQ(diver->gameplayState, GameplayState::Aim);
  EXPECT_EQ(diver->index, 4);
  EXPECT_EQ(changes, 3);

  // A level start mid-dive goes back to the first phase.
  data.onLevelStart->Dispatch();
  EXPECT_EQ(diver->index, 0);
  EXPECT_EQ(diver->gameplayState, GameplayState::Wait);
}

TEST_F(DiverTest, AbilitiesThatStartLateRunTheCurrentPhaseOnce) {
  std::vector<std::string>& entries = gEntries;
  entries.clear();
  GameObject* original = MakeTemplate<BotController>({GameplayState::Wait, GameplayState::Aim}, false);
  // There is one ability per phase, both added to the template so that the clone receives them
  // with their states set.
  for (GameplayState phase : {GameplayState::Wait, GameplayState::Aim}) {
    auto* ability = original->AddComponent<RecordingAbility>();
    ability->state = phase;
  }
  auto* bot = Spawn<BotController>(original);
  EXPECT_EQ(bot->gameplayState, GameplayState::Wait);  // entered in its wake, whatever the state
  data.onLevelStart->Dispatch();                       // before its abilities started
  EXPECT_TRUE(entries.empty());
  Step();
  // Wait was entered on waking and again at level start, but the ability had not started by then,
  // so it catches up with a single run. The entries are numeric phase values: 3 is Wait and 5 is
  // Aim.
  EXPECT_EQ(entries, (std::vector<std::string>{"3"}));
  bot->Next();
  EXPECT_EQ(entries, (std::vector<std::string>{"3", "5"}));
}

// Key 0 holds players and key 1 holds the others, chosen by the flag as the template stored it.
// The controller sets isPlayer to true as well, but that does not change the key: a false template
// lands under 1 and still becomes data.player.
TEST_F(DiverTest, PlayersAreFiledByTheStoredFlag) {
  GameObject* misfiled = MakeTemplate<PlayerController>({GameplayState::Aim}, false);
  auto* player = Spawn<PlayerController>(misfiled);
  EXPECT_TRUE(player->isPlayer);
  EXPECT_EQ(data.gameInstance->players[1].Get(), player);
  EXPECT_EQ(data.gameInstance->players.count(0), 0u);
  EXPECT_EQ(data.player.Get(), player);

  auto* second = Spawn<PlayerController>(MakeTemplate<PlayerController>({GameplayState::Aim}, true));
  EXPECT_EQ(data.gameInstance->players[0].Get(), second);
}

TEST_F(DiverTest, ControllerAddsAPlayerSourceWhenTheTemplateHasNone) {
  GameObject* original = MakeTemplate<BotController>({GameplayState::Aim}, false);
  // The removal has to be immediate, because the template is cloned on the next line and a
  // deferred removal would still be copied.
  engine::Object::DestroyImmediate(original->GetComponent<PlayerInputs>());
  auto* bot = Spawn<BotController>(original);
  EXPECT_NE(bot->inputs.Get(), nullptr);
  EXPECT_NE(bot->GetComponent<PlayerInputs>(), nullptr);
}

// The first dive starts without a camera manager, which logs a warning and raises no respawn
// event. The second starts after a rig and a camera named Aim exist, and it raises the event and
// makes that camera active.
TEST_F(DiverTest, PlayerDiveStartRaisesRespawnAndSwitchesToAimOnlyWithACameraManager) {
  int respawns = 0;
  data.onPlayerRespawn->BindListener([&respawns] { ++respawns; });
  auto* player = Spawn<PlayerController>(MakeTemplate<PlayerController>({GameplayState::Aim}, true));
  EXPECT_EQ(player->gameplayState, GameplayState::Aim);  // playing: starts at once
  EXPECT_EQ(respawns, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There are no BaseCameraManager"));

  // The rig comes before the camera so that there is a manager for the camera to register with.
  GameObject* rig = GameObject::Create("Rig");
  rig->AddComponent<BaseCameraManager>();
  GameObject* aimObject = GameObject::Create("Aim");
  auto* aim = aimObject->AddComponent<BaseVirtualCamera>();
  data.onLevelStart->Dispatch();
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(rig->GetComponent<BaseCameraManager>()->activeVirtualCamera.Get(), aim);
}

TEST_F(DiverTest, DeathHappensOnceAndTheNextDiverComesOneRealSecondLater) {
  GameObject* original = MakeTemplate<BotController>({GameplayState::Aim}, false);
  GameObject* board = GameObject::Create("Springboard");
  board->GetTransform().SetPosition({4, 2, 0});
  GameObject* platformObject = GameObject::Create("Platform");
  // The platform is activated only after its index, goal, prefab and springboards are filled in.
  platformObject->SetActive(false);
  auto* platform = platformObject->AddComponent<DivingPlatform>();
  platform->playerIndex = 1;
  platform->goal = 3;
  platform->prefab = original;
  platform->springboards = {board};
  platformObject->SetActive(true);
  platform->Respawn();
  CharacterController* first = platform->character.Get();
  ASSERT_NE(first, nullptr);
  int deaths = 0;
  first->onDeath.Add([&deaths] { ++deaths; });

  engine::Time::Current().SetTimeScale(0.1);
  first->Death();
  // The second call must do nothing; otherwise the death event would fire twice and another
  // respawn could be scheduled.
  first->Death();
  EXPECT_EQ(first->characterState, CharacterState::Dead);
  EXPECT_EQ(deaths, 1);
  // Eleven frames of 0.09 s make 0.99 s, just short of the delay, and the next 0.02 s passes it at
  // 1.01 s. At a time scale of 0.1 this is about 0.1 s of game time, so the delay must run on real
  // time.
  Step(11, 0.09);
  EXPECT_EQ(platform->character.Get(), first);
  Step(1, 0.02);
  CharacterController* next = platform->character.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(next->GetTransform().Position(), engine::Vector3(4, 2, 0));
  EXPECT_EQ(platform->score, 0);
  Step(30, 0.1);  // exactly one respawn
  EXPECT_EQ(platform->character.Get(), next);
}

// Heights of -49 and -51 bracket the limit from both sides. The check happens during a frame, so a
// step follows each move.
TEST_F(DiverTest, FallingBelowTheLimitKillsTheDiver) {
  auto* bot = Spawn<BotController>(MakeTemplate<BotController>({GameplayState::Aim}, false));
  bot->GetTransform().SetPosition({0, -49, 0});
  Step();
  EXPECT_NE(bot->characterState, CharacterState::Dead);
  bot->GetTransform().SetPosition({0, -51, 0});
  Step();
  EXPECT_EQ(bot->characterState, CharacterState::Dead);
}

TEST_F(DiverTest, LevelFinishedMovesTheStateAndReportsTheResult) {
  auto* manager = GameObject::Create("GameManager")->AddComponent<RecordingManager>();
  auto* player = Spawn<PlayerController>(MakeTemplate<PlayerController>({GameplayState::Aim}, true));
  auto* bot = Spawn<BotController>(MakeTemplate<BotController>({GameplayState::Aim}, false));
  ASSERT_EQ(player->levelState(), LevelState::Ongoing);

  player->LevelFinished(false);
  EXPECT_EQ(player->levelState(), LevelState::Ending);
  EXPECT_EQ(data.winner.Get(), player);
  // The state advances one stage per call, from Ongoing to Ending to Finished.
  player->LevelFinished(false);
  EXPECT_EQ(player->levelState(), LevelState::Finished);
  player->LevelFinished(true);
  // Three calls leave two reports, the plain one first and the level-ending one second, so a
  // finished player is not reported again.
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"complete", "complete end"}));

  bot->LevelFinished(false);
  EXPECT_EQ(data.winner.Get(), player);  // the first to finish stays the winner
  // The bot passes false, yet its result is still reported as a failure that ends the level.
  EXPECT_EQ(manager->calls.back(), "fail end");
}

TEST_F(DiverTest, KitDeathFailsTheLevelForThePlayerOnly) {
  auto* manager = GameObject::Create("GameManager")->AddComponent<RecordingManager>();
  auto* player = Spawn<PlayerController>(MakeTemplate<PlayerController>({GameplayState::Aim}, true));
  // The qualified name runs the base class version of Death directly, bypassing any override in
  // the player's class. Calling it twice must still produce a single failure report.
  player->BaseCharacterController::Death();
  player->BaseCharacterController::Death();
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"fail end"}));
}

}  // namespace
}  // namespace vesk::testing
