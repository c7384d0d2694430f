#pragma once
// A fresh engine context with a manual clock, every log line captured and a
// game data whose game state is Playing; helpers that make a TweenSequence
// configured before it wakes and make steps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/EaseKind.h"
#include "feedback/sequence/TweenSequence.h"
#include "game/GameData.h"
#include "variables/VeskGameState.h"

namespace vesk::testing {

class SequenceFixture : public ::testing::Test {
 protected:
  using AnimationType = TweenSequence::AnimationType;
  using TargetType = TweenSequence::TargetType;

  SequenceFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    state = engine::Object::Create<VeskGameState>();
    state->SetName("gameState");
    state->value(GameState::Playing);
    data->gameState = state;
  }
  ~SequenceFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // An object with a TweenSequence that `configure` sets up before the
  // component wakes (the object is activated afterwards). The component's
  // default step is removed first.
  TweenSequence& MakeSequence(engine::GameObject& object, const std::function<void(TweenSequence&)>& configure,
                              bool activate = true) {
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    auto* sequence = object.AddComponent<TweenSequence>();
    sequence->tweens.clear();
    configure(*sequence);
    if (activate && wasActive) object.SetActive(true);
    return *sequence;
  }

  // A valid, linear step of one second.
  static TweenSequenceData Step(AnimationType animation, TargetType target, engine::Component* component,
                                float duration = 1.0f) {
    TweenSequenceData step;
    step.title = "step";
    step.isValid = true;
    step.animationType = animation;
    step.targetType = target;
    step.target = component;
    step.duration = duration;
    step.easeType = engine::EaseKind::Linear;
    return step;
  }

  void Frames(int frames = 1, double seconds = 0.05) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  // Steps 0.05 s frames until `seconds` have passed.
  void Advance(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
  VeskGameState* state = nullptr;
};

// Vector comparison within `tolerance` per component.
inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-3f) {
  if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace vesk::testing
