/*
 * Gives each progress test a new engine and the variables that the displays follow, and takes the
 * engine down afterwards. Tests write to the variables, build displays from rectangles under the
 * canvas, and call Step to let time pass, since no frame runs by itself. The engine is created
 * before the services, assets and objects that need it. Console logging stays off for the engine's
 * whole life, while the log capture still lets tests look for messages.
 */
#pragma once
// A fresh engine with a manual clock, a game-data asset with the level
// number, the zone size, the level progress and the level-start event, a
// 1000 x 2000 screen and an overlay canvas for the displays.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "variables/VeskAssets.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"

namespace vesk::testing {

class ProgressFixture : public ::testing::Test {
 protected:
  ProgressFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    // A fixed culture keeps number texts the same on each machine, such as the commas in
    // "2,147,483,647".
    engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("en-US"));
    engine::Screen::SetResolution(1000, 2000);
    data = engine::Object::Create<GameData>("GameData");
    levelNumber = Var<VeskInt>(data->levelNumber, "levelNumber", 1);
    zoneSize = Var<VeskInt>(data->zoningLevelsCount, "zoningLevelsCount", 5);
    progression = Var<VeskFloat>(data->levelProgression, "levelProgression", 0.0f);
    onLevelStart = VeskAssets::Create<VeskEvent>("onLevelStart");
    data->onLevelStart = onLevelStart;
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }
  ~ProgressFixture() override {
    // The engine is reset here and not left to member destruction, which would come after the
    // console is switched on again.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // The default frame is 0.05 s, so Step(4) passes 0.2 s. A count of 0 runs no frame.
  void Step(int frames = 1, double seconds = 0.05) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  // A rectangle under `parent` (the canvas when null).
  engine::RectTransform* MakeRect(const std::string& name, const engine::Vector2& size,
                                  engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    object->GetTransform().SetParent(parent != nullptr ? parent : &canvas->GetTransform(), false);
    rect->SetSizeDelta(size);
    return rect;
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  // These pointers are borrowed: the fixture never deletes them, and they must not be used after
  // the engine is reset.
  GameData* data = nullptr;
  VeskInt* levelNumber = nullptr;
  VeskInt* zoneSize = nullptr;
  VeskFloat* progression = nullptr;
  VeskEvent* onLevelStart = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  // V is the variable type, H the type of the GameData field and T the type of the starting value.
  // The default is written before the reset, so the runtime value starts from it.
  template <class V, class H, class T>
  static V* Var(H& field, const std::string& name, T initial) {
    V* variable = VeskAssets::Create<V>(name);
    variable->_defaultValue = initial;
    variable->ResetRuntimeToDefault();
    field = variable;
    return variable;
  }
};

}  // namespace vesk::testing
