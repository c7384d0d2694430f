#pragma once
// A fresh engine with a manual clock, a game-data asset with the vibration
// switch, a scene to put widgets in, and helpers that build widget objects
// whose fields are set before they wake.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"

namespace vesk::testing {

class WidgetsFixture : public ::testing::Test {
 protected:
  WidgetsFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    vibration = VeskAssets::Create<VeskBool>("vibrationEnabled");
    data->vibrationEnabled = vibration;
    vibration->value(true);
    scene = &engine::SceneManager::Current().CreateScene("Main", "Scenes/Main.scene");
  }
  ~WidgetsFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // An inactive object with a rect under `parent` (a scene root without one).
  engine::GameObject* Rect(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, *scene);
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform(), false);
    object->AddComponent<engine::RectTransform>();
    return object;
  }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  // Long enough for every widget tween (0.2 s and 0.3 s) to end.
  void Settle() { Step(30); }

  const std::vector<engine::Haptics::Call>& Haptics() {
    return engine::Services::Current().HapticsOutput().Calls();
  }

  std::unique_ptr<engine::Engine> engine;
  engine::LogCapture log;
  GameData* data = nullptr;
  VeskBool* vibration = nullptr;
  engine::Scene* scene = nullptr;
};

}  // namespace vesk::testing
