#pragma once
// A fresh engine with a manual clock for each test, every log line captured,
// a game data with the variables the dive abilities read, a feedback list
// whose assets record the order they are raised in, and a diver builder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/BaseInputs.h"
#include "characters/CharacterController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "feedback/FeedbackData.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbackType.h"
#include "feedback/FeedbacksList.h"
#include "game/GameData.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"

namespace vesk::testing {

// The names of the feedback assets raised so far, in order.
inline std::vector<std::string>& RaisedFeedbacks() {
  static std::vector<std::string> raised;
  return raised;
}

class RecordingFeedback : public FeedbackData {
 public:
  void PreExecute(BaseGameData*, FeedbackType type) override {
    RaisedFeedbacks().emplace_back(VeskEnumMembers<FeedbackType>::kMembers[static_cast<std::size_t>(type)].name);
  }
  void Execute(BaseGameData*, FeedbackType) override {}
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<RecordingFeedback>(*this); }
};

// An input source the test presses and releases itself.
class TestInputs : public BaseInputs {};

class TestDiver : public CharacterController {};

class DiveFixture : public ::testing::Test {
 protected:
  DiveFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    RaisedFeedbacks().clear();
    data = engine::Object::Create<GameData>("GameData");
    data->gameState = Make<VeskGameState>("gameState");
    data->gameState->value(GameState::Playing);
    data->levelNumber = Make<VeskInt>("levelNumber");
    data->levelNumber->value(1);
    data->instructions = Make<VeskInt>("instructions");
    data->instructions->value(-1);
    data->walkableLayerMask = Make<VeskLayerMask>("walkableLayerMask");
    data->walkableLayerMask->value(MaskFromBits(1u << kGroundLayer));
    data->feedbacks = engine::Object::Create<FeedbacksList>("Feedbacks");
    for (const auto& member : VeskEnumMembers<FeedbackType>::kMembers) {
      auto* asset = engine::Object::Create<FeedbackObject>(std::string(member.name));
      asset->feedbacks.push_back(std::make_shared<RecordingFeedback>());
      data->feedbacks->objects.emplace_back(asset);
    }
  }
  ~DiveFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  static constexpr int kGroundLayer = 8;

  template <class T>
  static T* Make(const std::string& name) {
    T* asset = engine::Object::Create<T>();
    asset->SetName(name);
    return asset;
  }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  // A diver at `position` with its input source, a body without gravity
  // and a capsule; `phases` become its gameplays.
  TestDiver& MakeDiver(const engine::Vector3& position = {}, bool player = true,
                       std::vector<GameplayState> phases = {GameplayState::Aim, GameplayState::Flipping}) {
    engine::GameObject* object = engine::GameObject::Create(player ? "Player" : "Bot");
    object->GetTransform().SetPosition(position);
    inputs = object->AddComponent<TestInputs>();
    body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    capsule = object->AddComponent<engine::CapsuleCollider>();
    auto* diver = object->AddComponent<TestDiver>();
    diver->isPlayer = player;
    diver->gameplays = std::move(phases);
    return *diver;
  }

  // Enters the diver's phases from the first one.
  static void Begin(CharacterController& diver) { diver.OnLevelStart(); }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
  TestInputs* inputs = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
};

}  // namespace vesk::testing
