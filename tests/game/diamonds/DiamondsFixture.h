/*
 * Gives each test its own engine, variables and screen, and lets it drive time by hand. A test
 * writes the variables, creates a master canvas if icons should fly, then counters, then the
 * manager, and calls Step to let frames pass. The variables are shared between the fixture's
 * pointers and the data asset, so a write through either is seen by both.
 */
#pragma once
// A fresh engine with a manual clock, a game-data asset holding the three
// diamond variables and the game state, a 1000 x 2000 screen with a main
// camera, a master canvas, and builders for counters and the manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/DiamondsCount.h"
#include "game/DiamondsManager.h"
#include "game/GameData.h"
#include "ui/UICanvas.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"

namespace vesk::testing {

using Kind = DiamondsCount::DiamondsCountType;

// Whole frames of 0.05 s in `seconds`.
inline int Frames(double seconds) { return static_cast<int>(seconds / 0.05 + 0.5); }

class DiamondsFixture : public ::testing::Test {
 protected:
  DiamondsFixture() {
    // The console is silenced before the engine starts and turned on again only after it is gone,
    // which keeps its start and teardown quiet too.
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("en-US"));
    engine::Screen::SetResolution(1000, 2000);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();

    data = engine::Object::Create<GameData>("GameData");
    balance = MakeInt("diamondsOverallCount");
    level = MakeInt("diamondsLevelCount");
    multiplier = MakeInt("diamondsMultiplicator");
    data->diamondsOverallCount = balance;
    data->diamondsLevelCount = level;
    data->diamondsMultiplicator = multiplier;
    data->gameState = engine::Object::Create<VeskGameState>();
    data->gameState->value(GameState::Playing);
  }
  ~DiamondsFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  static VeskInt* MakeInt(const std::string& name) {
    VeskInt* variable = engine::Object::Create<VeskInt>();
    variable->SetName(name);
    return variable;
  }

  // Frames of `seconds` of real time each.
  void Step(int frames, double seconds = 0.05) {
    // A count of zero or less runs nothing. Delays and tweens advance frame by frame:
    // Step(Frames(0.15)) is three frames of 0.05 s.
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  // Call this before MakeManager: a manager that wakes without a master canvas logs a warning and
  // has no parent for its icons.
  engine::Canvas& MakeMasterCanvas() {
    engine::GameObject* object = engine::GameObject::Create("MasterCanvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    object->AddComponent<UICanvas>();
    return *canvas;
  }

  // A counter with its label on a child, placed at `position` (pixels).
  DiamondsCount& MakeCounter(Kind kind, const engine::Vector3& position = {500, 1000, 0},
                             bool useKMB = false) {
    engine::GameObject* object = engine::GameObject::Create("Counter");
    // The object stays inactive until the label exists and the kind and format are set, because
    // the counter writes its first text when it wakes.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    object->GetTransform().SetPosition(position);
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->GetTransform().SetParent(&object->GetTransform(), false);
    label->AddComponent<engine::TextLabel>();
    auto* counter = object->AddComponent<DiamondsCount>();
    counter->diamondsNumberType = kind;
    counter->useKMBFormat = useKMB;
    object->SetActive(true);
    return *counter;
  }

  // An interface icon template under an inactive holder, scale 2.
  engine::GameObject& MakeIconTemplate() {
    engine::GameObject* holder = engine::GameObject::Create("Templates");
    // The inactive holder keeps the template out of play while the template's own active flag
    // stays on.
    holder->SetActive(false);
    engine::GameObject* icon = engine::GameObject::Create("Diamond Icon");
    icon->GetTransform().SetParent(&holder->GetTransform(), false);
    icon->AddComponent<engine::RectTransform>();
    // A scale other than one lets tests tell the template's scale from a default: with a size
    // factor of 1.5 an icon must come out at 3.
    icon->GetTransform().SetLocalScale({2, 2, 2});
    return *icon;
  }

  // The template may be null, for tests of a manager that has nothing to fly. It is assigned while
  // the object is inactive, so it is in place when the manager wakes.
  DiamondsManager& MakeManager(engine::GameObject* iconTemplate) {
    engine::GameObject* object = engine::GameObject::Create("DiamondsManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<DiamondsManager>();
    manager->diamondPrefab = iconTemplate;
    object->SetActive(true);
    return *manager;
  }

  static std::string TextOf(const DiamondsCount& counter) { return counter.Label()->GetText(); }

  // Declared before the engine, so it is built first and destroyed last.
  engine::LogCapture log;
  // It shares its name with the namespace, but before `::` the language looks up only namespaces,
  // types and templates, so `engine::Engine` still resolves.
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
  VeskInt* balance = nullptr;
  VeskInt* level = nullptr;
  VeskInt* multiplier = nullptr;
};

}  // namespace vesk::testing
