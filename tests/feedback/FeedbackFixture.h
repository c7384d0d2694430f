#pragma once
// A fresh engine context with a manual clock, every log line captured, a
// game data with its feedback list and the two player switches, and
// helpers to add designer assets and scene managers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "feedback/FeedbackData.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbacksList.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"

namespace vesk::testing {

class FeedbackFixture : public ::testing::Test {
 protected:
  FeedbackFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    data->feedbacks = engine::Object::Create<FeedbacksList>("Feedbacks");
    data->screenshakeEnabled = MakeSwitch("screenshakeEnabled", true);
    data->vibrationEnabled = MakeSwitch("vibrationEnabled", true);
  }
  ~FeedbackFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  static VeskBool* MakeSwitch(const std::string& name, bool on) {
    auto* variable = engine::Object::Create<VeskBool>();
    variable->SetName(name);
    variable->value(on);
    return variable;
  }

  // An asset named `name` in the feedback list, holding `records`.
  FeedbackObject& AddAsset(const std::string& name, std::vector<std::shared_ptr<FeedbackData>> records) {
    auto* asset = engine::Object::Create<FeedbackObject>(name);
    asset->feedbacks = std::move(records);
    data->feedbacks->objects.emplace_back(asset);
    return *asset;
  }

  template <class Manager>
  Manager& AddManager() {
    return *engine::GameObject::Create(engine::TypeNameOf<Manager>())->template AddComponent<Manager>();
  }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  // Steps frames of `frame` seconds until `seconds` of real time have passed.
  void StepSeconds(double seconds, double frame = 0.02) {
    const int frames = static_cast<int>(seconds / frame + 0.5);
    Step(frames, frame);
  }
  double TimeScale() const { return engine::Time::Current().TimeScale(); }
  double FixedStep() const { return engine::Time::Current().FixedDeltaTime(); }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
};

}  // namespace vesk::testing
