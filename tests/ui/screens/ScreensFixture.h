#pragma once
// A fresh engine with a manual clock, a game-data asset with the menu state,
// the loading flag, the start-of-run event and a level list, a "Main" scene
// to put screens in, and a builder for screens with a canvas, canvas group
// and raycaster whose settings are applied before they wake.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/GameData.h"
#include "game/LevelList.h"
#include "ui/UIView.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class ScreensFixture : public ::testing::Test {
 protected:
  ScreensFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    menu = VeskAssets::Create<VeskMenuState>("menuState");
    data->menuState = menu;
    loading = VeskAssets::Create<VeskBool>("isLoadingLevel");
    data->isLoadingLevel = loading;
    data->levelNumber = VeskAssets::Create<VeskInt>("levelNumber");
    gameStart = VeskAssets::Create<VeskEvent>("onGameStart");
    data->onGameStart = gameStart;
    levels = engine::Object::Create<LevelList>("Levels");
    data->levels = levels;
    main = &engine::SceneManager::Current().CreateScene("Main", "Scenes/Main.scene");
  }
  ~ScreensFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A screen for `state`; `configure` sets its fields before it wakes.
  UIView& View(MenuState state, const std::function<void(UIView&)>& configure = {}) {
    engine::GameObject* object = engine::GameObject::Create(std::string(NameOf(state)) + " Screen", *main);
    object->SetActive(false);
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::CanvasGroup>();
    object->AddComponent<engine::GraphicRaycaster>();
    UIView* view = object->AddComponent<UIView>();
    view->viewName = state;
    if (configure) configure(*view);
    object->SetActive(true);
    return *view;
  }
  static std::string_view NameOf(MenuState state) {
    for (const auto& member : VeskEnumMembers<MenuState>::kMembers) {
      if (member.value == static_cast<int>(state)) return member.name;
    }
    return "?";
  }

  void Step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  void Assign(MenuState state) { menu->value(state); }

  // Shown in every observable way: visible, active, canvas and raycaster on.
  static bool Shown(const UIView& view) {
    const engine::GameObject& object = view.GetGameObject();
    return view.IsVisible() && object.ActiveSelf() && object.GetComponent<engine::Canvas>()->Enabled() &&
           object.GetComponent<engine::GraphicRaycaster>()->Enabled();
  }
  static bool Hidden(const UIView& view) {
    const engine::GameObject& object = view.GetGameObject();
    return !view.IsVisible() && !object.ActiveSelf() && !object.GetComponent<engine::Canvas>()->Enabled() &&
           !object.GetComponent<engine::GraphicRaycaster>()->Enabled();
  }
  static bool RaycasterOn(const UIView& view) {
    return view.GetGameObject().GetComponent<engine::GraphicRaycaster>()->Enabled();
  }

  std::unique_ptr<engine::Engine> engine;
  engine::LogCapture log;
  GameData* data = nullptr;
  VeskMenuState* menu = nullptr;
  VeskBool* loading = nullptr;
  VeskEvent* gameStart = nullptr;
  LevelList* levels = nullptr;
  engine::Scene* main = nullptr;
};

}  // namespace vesk::testing
