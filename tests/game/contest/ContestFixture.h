#pragma once
// A fresh engine with a manual clock, a game data holding the contest's
// variables and events, and recording stand-ins for what the contest calls
// in the characters subsystem (diver, ragdoll, jump), the interface (name
// list) and the game manager.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterController.h"
#include "characters/abilities/JumpAbility.h"
#include "characters/abilities/RagdollAbility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "ui/UsernamesAndFlags.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {

// Counts deaths in place of carrying them out; being told that the level has finished leaves no
// trace.
class FakeDiver : public CharacterController {
 public:
  int deaths = 0;
  void Death() override { ++deaths; }
  void LevelFinished(bool) override {}
};

class FakeRagdoll : public RagdollAbility {
 public:
  int ragdolls = 0;
  void Ragdoll() override { ++ragdolls; }
};

class FakeJump : public JumpAbility {
 public:
  // Angle and target of the jumps in call order. The target is stored by value, so later changes
  // to the caller's vector don't alter the record.
  std::vector<std::pair<float, engine::Vector3>> jumps;
  void Jump(float angle, const engine::Vector3& target) override { jumps.emplace_back(angle, target); }
};

// Never woken (its object stays inactive): only the recorded calls matter.
class RecordingManager : public GameManager {
 public:
  int starts = 0;
  // Wins and losses share one list, so a test can check their order as well as the endLevel flag
  // that came with them.
  std::vector<std::string> results;
  void StartLevel() override { ++starts; }
  void LevelComplete(bool endLevel) override { results.push_back(endLevel ? "complete(true)" : "complete(false)"); }
  void LevelFail(bool endLevel) override { results.push_back(endLevel ? "fail(true)" : "fail(false)"); }
};

// Float draws from a queue (then the range's minimum), each asked range
// recorded; integer draws as the engine's.
class QueuedRandom : public engine::Random {
 public:
  std::deque<float> floats;
  std::vector<std::pair<float, float>> ranges;
  using engine::Random::Range;
  // The range is recorded before the queue is looked at, so draws that fall back to the minimum
  // are listed too. A queued value is returned as it is, without clamping to the range. The
  // using-declaration keeps the integer overloads from being hidden by this override.
  float Range(float minInclusive, float maxInclusive) override {
    ranges.emplace_back(minInclusive, maxInclusive);
    if (floats.empty()) return minInclusive;
    const float value = floats.front();
    floats.pop_front();
    return value;
  }
};

class ContestFixture : public ::testing::Test {
 protected:
  ContestFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    auto random = std::make_unique<QueuedRandom>();
    // The local variable hides the member of the same name, hence `this->`. The pointer must be
    // taken before the move below leaves the local one empty.
    this->random = random.get();
    engine::Services::Current().SetGenerator(std::move(random));

    data = engine::Object::Create<GameData>("GameData");
    data->firstTo = MakeVar<VeskInt>("firstTo");
    data->levelNumber = MakeVar<VeskInt>("levelNumber");
    data->winCount = MakeVar<VeskInt>("winCount");
    data->failCount = MakeVar<VeskInt>("failCount");
    data->targetWinrate = MakeVar<VeskFloat>("targetWinrate");
    data->menuState = MakeVar<VeskMenuState>("menuState");
    data->playerLayerMask = MakeVar<VeskLayerMask>("playerLayerMask");
    data->startMatchmaking = MakeVar<VeskEvent>("startMatchmaking");
    data->onLevelStart = MakeVar<VeskEvent>("onLevelStart");
    data->onPlayerScoreAndRespawn = MakeVar<VeskEvent>("onPlayerScoreAndRespawn");
    names = engine::Object::Create<UsernamesAndFlags>("names");
    data->usernamesAndFlags = names;
    // Starting values for the tests: first to 3, level 2 and a target win rate of one half; a test
    // that needs others overwrites them.
    data->firstTo->value(3);
    data->levelNumber->value(2);
    data->targetWinrate->value(0.5f);

    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    // Must come before the component is added, or the manager would wake and run its start-up.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<RecordingManager>();
    data->gameManager = manager;
  }
  ~ContestFixture() override {
    // Shut down before console output returns, so messages from the teardown stay silent.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  template <class T>
  T* MakeVar(const std::string& name) {
    T* variable = engine::Object::Create<T>();
    variable->SetName(name);
    return variable;
  }

  void Step(int frames = 1, double seconds = 0.02) {
    // The seconds apply to each frame, not to the whole call: Step(5) advances the clock by 5 *
    // 0.02 = 0.1 s.
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  // A template under an inactive holder: its components never wake.
  engine::GameObject* MakeTemplate(const std::string& name) {
    // The holder is made on first use and shared by later templates.
    if (_holder == nullptr) {
      _holder = engine::GameObject::Create("Templates");
      _holder->SetActive(false);
    }
    engine::GameObject* original = engine::GameObject::Create(name);
    // Parented before the caller adds components, so these find themselves under an inactive
    // object and stay asleep.
    original->GetTransform().SetParent(&_holder->GetTransform(), false);
    return original;
  }

  // A diver template: FakeDiver on the root, a ragdoll ability on it.
  engine::GameObject* MakeDiverTemplate() {
    engine::GameObject* diver = MakeTemplate("Diver");
    diver->AddComponent<FakeDiver>();
    diver->AddComponent<FakeRagdoll>();
    return diver;
  }

  // Declared ahead of the engine, so it is constructed before it and destroyed after it.
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  QueuedRandom* random = nullptr;
  GameData* data = nullptr;
  UsernamesAndFlags* names = nullptr;
  RecordingManager* manager = nullptr;

 private:
  engine::GameObject* _holder = nullptr;
};

}  // namespace vesk::testing
